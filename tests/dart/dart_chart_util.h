#pragma once
// Helpers of the project chart tests: analyse a few in-memory files and write
// charts as short texts that a test compares whole.

#include <QHash>
#include <QString>
#include <QStringList>
#include <ostream>

#include "services/dartchart/code_flow_analyzer.h"

// Readable gtest output for Qt texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) {
  *os << "[";
  for (const QString& s : l) *os << '"' << s.toStdString() << "\", ";
  *os << "]";
}

namespace charttest {

inline FlowchartAnalysis analyze(const QHash<QString, QString>& files, const QString& entry = QStringLiteral("main.dart")) {
  return CodeFlowAnalyzer(files, entry, 200000).analyze();
}

inline FlowchartAnalysis analyzeMain(const QString& source) { return analyze({{QStringLiteral("main.dart"), source}}); }

inline QString meta(const FlowNode& n, const char* key) {
  return n.metadata ? n.metadata->value(QString::fromLatin1(key), QString()) : QString();
}

// "1 start Start" per node, in list order.
inline QStringList nodeLines(const QList<FlowNode>& nodes) {
  QStringList out;
  for (const FlowNode& n : nodes) out << QString::number(n.id) + u' ' + meta(n, "nodeType") + u' ' + n.title;
  return out;
}

// "1>2", "2>3 TRUE" per edge, in list order.
inline QStringList edgeLines(const QList<Edge>& edges) {
  QStringList out;
  for (const Edge& e : edges)
    out << QString::number(e.from) + u'>' + QString::number(e.to) + (e.label ? u' ' + *e.label : QString());
  return out;
}

// Every finding as "warning main.dart:3 message".
inline QStringList findingLines(const FlowchartAnalysis& a) {
  QStringList out;
  for (const FlowDiagnostic& d : a.diagnostics)
    out << (d.level == FlowDiagLevel::error ? QStringLiteral("error ") : QStringLiteral("warning ")) + d.file + u':' +
               QString::number(d.line) + u' ' + d.message;
  return out;
}

inline const FlowNode* nodeTitled(const QList<FlowNode>& nodes, const QString& title) {
  for (const FlowNode& n : nodes)
    if (n.title == title) return &n;
  return nullptr;
}

}  // namespace charttest
