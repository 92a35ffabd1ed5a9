// The pipeline of the Dart checks and its shared finish (merge, de-duplicate).

#include "services/intel/dart_diagnostics.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>

#include "services/dart/dart_unit.h"
#include "services/intel/dart_editing.h"
#include "services/intel/dart_symbol_index.h"

// The token list and declared names are computed once and shared by the passes that need them.
// Each pass only appends, so the order of the passes acts as a tie-break: when two findings of one
// severity start at the same offset, the stable sort keeps the earlier pass first and
// mergeOverlapping keeps its wording.
QList<DartDiagnostic> DartDiagnostics::analyze(const QString& source, const QSet<QString>& projectFiles,
                                               const QSet<QString>& extraKnownNames) {
  if (source.isEmpty()) return {};
  if (source.size() > kMaxSourceLength) {
    // Saying nothing would read as "no problems".
    return {DartDiagnostic{DiagSeverity::info, tooLongMessage(), 0, 1, std::nullopt, std::nullopt}};
  }
  QList<DartDiagnostic> all = mergeOverlapping(syntaxErrors(source));
  const QList<DartTok> tokens = dartCodeTokens(source);
  // Kept in two forms: undefinedNames takes the ordered list, missingImports takes the set for
  // lookups.
  const QStringList declaredList = declaredNames(tokens);
  const QSet<QString> declared(declaredList.begin(), declaredList.end());
  all += missingImports(tokens, source, declared);
  all += unusedImports(tokens, source);
  all += missingProjectFiles(source, projectFiles);
  all += unknownMembers(tokens);
  all += literalTypeMismatches(tokens);
  all += functionReturnTypeMismatches(tokens);
  all += binaryOpTypeMismatches(tokens);
  all += callArgTypeMismatches(tokens);
  all += nullSafety(tokens);
  all += unusedDeclarations(source, tokens);
  const DartSymbolIndex index = DartSymbolIndex::analyze(source);
  all += undefinedNames(source, declaredList, index, extraKnownNames);
  all += unusedFields(source, index);
  QList<DartDiagnostic> result = dedupe(mergeOverlapping(all));
  sortByOffset(result);
  // Has to follow the merge, which widens ranges and drops fixes, so that the recorded text
  // belongs to the range handed out.
  recordRangeTexts(result, source);
  return result;
}

QList<DartDiagnostic> DartDiagnostics::syntaxErrors(const QString& source) {
  QList<DartDiagnostic> out;
  if (source.isEmpty() || source.size() > kMaxSourceLength) return out;
  const auto unit = dart::parseUnit(source);
  const int size = static_cast<int>(source.size());
  for (const dart::SyntaxDiagnostic& d : unit->diagnostics()) {
    if (d.severity != dart::Severity::Error || d.offset < 0 || d.offset > size) continue;
    // An empty range could not be underlined, so it is widened to one character: offset 4, length
    // 0 becomes 4..5. An error at the very end of a 10-character text has nothing after it, so it
    // moves back to 9..10.
    int end = d.offset < size ? d.offset + std::max(d.length, 1) : size;
    end = std::clamp(end, 0, size);
    const int start = d.offset == size ? size - 1 : d.offset;
    if (start < end)
      out.append(DartDiagnostic{DiagSeverity::error, d.message, start, end - start, std::nullopt, std::nullopt});
  }
  return out;
}

// Returns a changed copy of the whole text. A fix without a recorded rangeText is checked only
// against the bounds of the source.
std::optional<QString> DartDiagnostics::applyFix(const QString& source, const DartDiagnostic& d) {
  if (!d.fixKind) return std::nullopt;
  const QString& kind = *d.fixKind;
  // Handled before the range checks because adding an import does not use the diagnostic's range,
  // so it still works after that text has moved or changed.
  if (kind == fix_kinds::addImport) {
    if (!d.fixArg) return std::nullopt;
    return dartAddMissingImports(source, {*d.fixArg});
  }
  const bool inside = d.offset >= 0 && d.length >= 0 && d.offset + d.length <= source.size();
  // A fix computed on another text would change the wrong characters.
  if (d.rangeText && (!inside || QStringView(source).mid(d.offset, d.length) != *d.rangeText)) return std::nullopt;
  if (kind == fix_kinds::removeImport) {
    if (d.offset < 0 || d.offset > source.size()) return std::nullopt;
    return dartRemoveLineAt(source, d.offset);
  }
  if (kind == fix_kinds::rename) {
    if (!inside || !d.fixArg) return std::nullopt;
    QString out = source;
    out.replace(d.offset, d.length, *d.fixArg);
    return out;
  }
  if (kind == fix_kinds::removeRange) {
    if (!inside) return std::nullopt;
    QString out = source;
    out.remove(d.offset, d.length);
    return out;
  }
  if (kind == fix_kinds::removeDeclaration) {
    if (d.offset < 0 || d.offset > source.size()) return std::nullopt;
    return dartRemoveDeclaration(source, d.offset);
  }
  return std::nullopt;
}

QString DartDiagnostics::tooLongMessage() {
  return QStringLiteral("File terlalu panjang untuk diperiksa (lebih dari 200.000 karakter).");
}

QList<DartDiagnostic> DartDiagnostics::mergeOverlapping(const QList<DartDiagnostic>& list) {
  if (list.size() < 2) return list;
  QList<DartDiagnostic> sorted = list;
  sortByOffset(sorted);
  QList<DartDiagnostic> out;
  out.reserve(sorted.size());
  // Only findings of one severity merge, so an error is never hidden inside
  // a warning's range or worded as one.
  std::array<qsizetype, 3> lastOf{-1, -1, -1};
  // Because the list is sorted, one open entry per severity is enough. Errors at 5..8 and 8..10
  // touch, so they become 5..10, even if a warning at 6 lies between them.
  for (const DartDiagnostic& d : sorted) {
    const auto sev = static_cast<std::size_t>(d.severity);
    if (lastOf[sev] >= 0) {
      DartDiagnostic& last = out[lastOf[sev]];
      const int lastEnd = last.offset + last.length;
      if (d.offset <= lastEnd) {
        last.length = std::max(lastEnd, d.offset + d.length) - last.offset;
        // The fix was meant for the first range alone; a rename applied to the widened range would
        // overwrite the neighbour's text too.
        last.fixKind.reset();
        last.fixArg.reset();
        continue;
      }
    }
    lastOf[sev] = out.size();
    out.append(d);
  }
  return out;
}

QList<DartDiagnostic> DartDiagnostics::dedupe(const QList<DartDiagnostic>& list) {
  // The same message at another place is another finding: only exact
  // repeats of message and range go.
  QList<DartDiagnostic> out;
  QSet<QString> seen;
  out.reserve(list.size());
  for (const DartDiagnostic& d : list) {
    // Offset and length come before the message, so a colon inside the message cannot make two
    // different findings share a key. Severity and fix are not compared; the first of two repeats
    // stays.
    const QString key = QString::number(d.offset) + QLatin1Char(':') + QString::number(d.length) + QLatin1Char(':') + d.message;
    if (seen.contains(key)) continue;
    seen.insert(key);
    out.append(d);
  }
  return out;
}
