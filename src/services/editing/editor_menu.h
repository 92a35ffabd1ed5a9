#pragma once
// The editor's context menu as data: which entries it holds for a language,
// selection and diagnostics, which are enabled, the quick-fix labels, and the
// text actions behind some entries (extract variable, the line text of a
// reference). Also the breadcrumb's entries: where the caret is (file, class,
// function).

#include <QList>
#include <QString>
#include <optional>

#include "services/editing/text_edit.h"
#include "services/intel/dart_diagnostic.h"
#include "services/intel/symbol_index.h"

namespace editor_menu {

struct Entry {
  QString value;  // "copy", "fix:0", ...; empty for a divider or the header
  QString label;
  QString icon;   // a name of the icon set: "copy", "paste", ...
  bool enabled = true;
  bool divider = false;
  bool header = false;           // the disabled "Quick Fix" header
  std::optional<DiagSeverity> fixSeverity;  // quick-fix entries
};

struct MenuInput {
  QString language;
  QString text;
  TextSelection selection;
  QList<DartDiagnostic> diagnostics;
  const CodeSymbolIndex* index = nullptr;
  int pointerLine = 1;                // 1-based line under the pointer
  std::optional<int> pointerOffset;   // text offset under the pointer
  bool hasSymbolIntelligence = false;
  bool fixesAvailable = true;         // a quick-fix engine exists
};

struct Menu {
  QList<Entry> entries;
  QList<DartDiagnostic> fixes;   // "fix:N" refers to fixes[N]
  std::optional<int> offset;     // where the symbol actions apply
  int line = 1;                  // the pointer line
};

// The pointer's 1-based line from its y in the code area, the scroll offset
// and the line height.
int pointerLine(double y, double scrollOffset, double lineHeight);
Menu buildMenu(const MenuInput& in);
QString fixLabel(const DartDiagnostic& d);
// The first diagnostic (of any severity) on a 1-based line.
std::optional<DartDiagnostic> diagnosticForLine(const QList<DartDiagnostic>& diagnostics, const QString& text,
                                                int line);
// The trimmed text of the line holding an offset.
QString lineTextAt(const QString& text, int offset);

struct ExtractResult {
  std::optional<QString> text;  // the new text
  QString message;              // "Pilih ekspresi satu baris" when refused
};
ExtractResult extractVariable(const QString& text, TextSelection selection);

// The explanation text of "Jelaskan Kode" without a symbol index.
QString explainWithoutIndex(const QString& text, TextSelection selection);

}  // namespace editor_menu

struct BreadcrumbItem {
  enum Icon { file, klass, function };
  QString label;
  int line = 1;
  Icon icon = file;
  friend bool operator==(const BreadcrumbItem&, const BreadcrumbItem&) = default;
};

// File, then the nearest class-like declaration at or above the caret line,
// then the nearest function after it. `decls` in document order.
QList<BreadcrumbItem> breadcrumbItems(const QString& fileName, const QList<DartSymDecl>& decls, int caretLine);
