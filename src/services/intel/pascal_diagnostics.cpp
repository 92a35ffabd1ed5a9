/*
 * Reports the names the symbol index could not tie to a declaration, leaving out words the
 * language itself knows.
 */
#include "services/intel/pascal_diagnostics.h"

#include <QHash>

#include "services/intel/token_helpers.h"

std::optional<QString> PascalDiagnostics::suggest(const QStringList& candidates, const QString& name) {
  const QString low = name.toLower();
  // A match that differs only in case beats the nearest spelling. It occurs when "total" is used
  // before "Total" is declared.
  for (const QString& c : candidates)
    if (c.size() == low.size() && c.toLower() == low) return c;
  return nearestSpelling(candidates, name);
}

QList<DartDiagnostic> PascalDiagnostics::analyze(const QString& text) {
  const PascalSymbolIndex index = PascalSymbolIndex::analyze(text);
  const QStringList candidates = spellingCandidates(index.decls());
  // Token index by offset, to see what stands before a reference.
  QHash<int, int> tokenAt;
  const QList<PascalTok>& tokens = index.tokens();
  for (int i = 0; i < tokens.size(); ++i) tokenAt.insert(tokens[i].offset, i);

  QList<DartDiagnostic> out;
  QHash<QString, std::optional<QString>> suggestions;
  for (const DartSymRef& r : index.refs()) {
    if (r.declId) continue;
    if (pascalwords::isKeyword(r.name) || pascalwords::isBuiltin(r.name) || pascalwords::isTypeName(r.name)) continue;
    const int t = tokenAt.value(r.offset, -1);
    // In "p.x" the token before x is ".", so x is skipped while p is still checked.
    if (t > 0 && tokens[t - 1].text == QLatin1String(".")) continue;
    // Cached by exact spelling, so a name used many times is searched for once.
    auto found = suggestions.constFind(r.name);
    if (found == suggestions.cend()) found = suggestions.insert(r.name, suggest(candidates, r.name));
    out.append(unknownNameError(
        r, QStringLiteral("Nama '") + r.name + QStringLiteral("' belum dideklarasikan — tambahkan di bagian var."), *found));
  }
  return out;
}
