#pragma once
// Charting a Dart project: the texts of its files go in, a FlowchartAnalysis
// (flowchart_analysis.h) comes out.
//
//   QHash<QString, QString> files{{"main.dart", mainText}, {"util.dart", utilText}};
//   FlowchartAnalysis a = CodeFlowAnalyzer(files, "main.dart", 200000).analyze();
//   FlowChart shown = a.buildDisplay(expandCalls);   // then lay it out
//
// The analyzer parses the entry file and every file it reaches through local
// imports (dart: and package: imports are not followed), indexes their
// functions, methods, getters, setters and classes, finds import cycles,
// checks top-level setters, and charts the entry function (main, else the
// first plain top-level function). Pure computation: no file access, never
// throws; every problem becomes a finding.

#include <QHash>
#include <QString>

#include "services/dartchart/flowchart_analysis.h"

class CodeFlowAnalyzer {
 public:
  CodeFlowAnalyzer(QHash<QString, QString> files, QString entryPath, int maxFileChars);

  FlowchartAnalysis analyze();

  const QHash<QString, QString> files;  // file key -> source text
  const QString entryPath;
  const int maxFileChars;  // longer sources are not parsed (the workspace passes 200000)
};

namespace dartchart {
// The project key an import URI names, or an empty text: leading "./" and
// "../" are dropped, then the rest or its last path segment must be a key.
QString resolveImport(const QString& uri, const QHash<QString, QString>& files);
}  // namespace dartchart
