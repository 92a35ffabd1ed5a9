#pragma once
// Small helpers for the code-intelligence tests: positions by text, and
// diagnostics and declarations written out as one comparable line each.

#include <QList>
#include <QString>
#include <QStringList>
#include <ostream>

#include "services/intel/dart_diagnostic.h"
#include "services/intel/symbol_index.h"

namespace intel_test {

// Offset of the nth (0-based) occurrence of needle; -1 when absent.
inline int at(const QString& text, const QString& needle, int nth = 0) {
  int pos = -1;
  for (int k = 0; k <= nth; ++k) {
    pos = static_cast<int>(text.indexOf(needle, pos + 1));
    if (pos < 0) return -1;
  }
  return pos;
}

// "warning `5` Kemungkinan ... [rename 5;]": severity, the covered text,
// the message and the fix.
inline QString describe(const DartDiagnostic& d, const QString& text) {
  QString s = diagSeverityName(d.severity) + QStringLiteral(" `") + text.mid(d.offset, d.length) + QStringLiteral("` ") + d.message;
  if (d.fixKind) s += QStringLiteral(" [") + *d.fixKind + (d.fixArg ? QLatin1Char(' ') + *d.fixArg : QString()) + QLatin1Char(']');
  return s;
}

inline QStringList describeAll(const QList<DartDiagnostic>& list, const QString& text) {
  QStringList out;
  for (const DartDiagnostic& d : list) out << describe(d, text);
  return out;
}

// The nth declaration named `name`; nullptr when there is none.
inline const DartSymDecl* decl(const CodeSymbolIndex& index, const QString& name, int nth = 0) {
  for (const DartSymDecl& d : index.decls())
    if (d.name == name && nth-- == 0) return &d;
  return nullptr;
}

inline int declCount(const CodeSymbolIndex& index, const QString& name) {
  int n = 0;
  for (const DartSymDecl& d : index.decls()) n += d.name == name;
  return n;
}

// The reference at an offset (exactly there); nullptr when none starts there.
inline const DartSymRef* refAtOffset(const CodeSymbolIndex& index, int offset) {
  for (const DartSymRef& r : index.refs())
    if (r.offset == offset) return &r;
  return nullptr;
}

// The declaration the occurrence starting at `offset` resolves to.
inline const DartSymDecl* resolved(const CodeSymbolIndex& index, int offset) {
  const DartSymRef* r = refAtOffset(index, offset);
  if (!r || !r->declId) return nullptr;
  return &index.decls()[*r->declId];
}

inline QStringList tokenTexts(const QList<IndexToken>& tokens) {
  QStringList out;
  for (const IndexToken& t : tokens) out << t.text;
  return out;
}

}  // namespace intel_test

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) {
  *os << "\n";
  for (const QString& s : l) *os << "  " << s.toStdString() << "\n";
}
