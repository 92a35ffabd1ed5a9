// Names: what the file declares, declarations and private fields never used,
// and uses that resolve to nothing.

#include <QSet>

#include "services/intel/dart_diagnostics.h"
#include "services/intel/dart_known_names.h"
#include "services/intel/dart_symbol_index.h"

namespace {

bool is(const QList<DartTok>& t, qsizetype i, const char* text) { return tokText(t, i) == QLatin1String(text); }

// Collects names without duplicates. The list keeps the order of first declaration, the set makes
// the duplicate test cheap; both must be filled together, as add() does.
class NameList {
 public:
  void add(const QList<DartTok>& t, qsizetype i) {
    // Indexes outside the list and tokens that are no identifier are dropped here, so callers may
    // pass i + 1 or k - 1 unchecked.
    if (i < 0 || i >= t.size() || !dartIsIdent(t[i].text) || set_.contains(t[i].text)) return;
    set_.insert(t[i].text);
    list_.append(t[i].text);
  }
  QStringList list_;
  QSet<QString> set_;
};

// Identifiers interpolated in string tokens: "$name" and those inside "${...}".
QSet<QString> interpolatedNames(const QList<DartTok>& tokens) {
  QSet<QString> out;
  for (qsizetype ti = 0; ti < tokens.size(); ++ti) {
    const QString& s = tokens[ti].text;
    // Other tokens, and strings without a "$", can't interpolate anything.
    if (s.isEmpty() || (s[0] != QLatin1Char('\'') && s[0] != QLatin1Char('"')) || !s.contains(QLatin1Char('$'))) continue;
    // An "r" that touches the quote makes the string raw, where "$" is plain text. The offsets are
    // compared because an "r" further away is just a name.
    if (tokText(tokens, ti - 1) == QLatin1String("r") && tokens[ti - 1].offset + 1 == tokens[ti].offset) continue;
    for (qsizetype i = 0; i < s.size(); ++i) {
      // The character after a backslash is skipped, so "\$total" doesn't count as a use of total.
      if (s[i] == QLatin1Char('\\')) {
        ++i;
        continue;
      }
      if (s[i] != QLatin1Char('$') || i + 1 >= s.size()) continue;
      if (s[i + 1] == QLatin1Char('{')) {
        // Depth counts braces opened inside the interpolation. In "${ {a: 1} }" the first "}"
        // brings it from 1 to 0, and the second finds 0 and ends the search. An unclosed one runs
        // to the end of the token.
        int depth = 0;
        qsizetype k = i + 2;
        for (; k < s.size(); ++k) {
          if (s[k] == QLatin1Char('{')) ++depth;
          else if (s[k] == QLatin1Char('}') && depth-- == 0) break;
        }
        // The inner text is tokenized as code, so "${a + b.c}" yields a, b and c.
        for (const DartTok& inner : dartCodeTokens(s.mid(i + 2, k - i - 2)))
          if (dartIsIdent(inner.text)) out.insert(inner.text);
        i = k;
      } else {
        qsizetype k = i + 1;
        while (k < s.size() && (s[k].isLetterOrNumber() || s[k] == QLatin1Char('_')) && s[k].unicode() < 128) ++k;
        if (k > i + 1) out.insert(s.mid(i + 1, k - i - 1));
        // One back, because the loop's own increment steps onto the character after the name.
        i = k - 1;
      }
    }
  }
  return out;
}

// Without kind and arg the diagnostic carries no fix.
DartDiagnostic diag(DiagSeverity s, const QString& message, int offset, int length,
                    std::optional<QString> kind = std::nullopt, std::optional<QString> arg = std::nullopt) {
  return DartDiagnostic{s, message, offset, length, std::move(kind), std::move(arg)};
}

}  // namespace

// Runs a set of independent patterns at each token and gathers whatever one of them takes for a
// declared name, without regard to scope. Several may match the same token; NameList removes the
// repeats. The result feeds undefinedNames, both as known names and as candidates for a
// suggestion.
QStringList DartDiagnostics::declaredNames(const QList<DartTok>& t) {
  NameList names;
  const int count = static_cast<int>(t.size());
  // What may follow a declared name; the end of the tokens counts too. With withLess a "<" is
  // accepted, without it a ")", which lets the last typed parameter in "(int a, int b)" through.
  auto endsDecl = [&](int k, bool withLess) {
    const QStringView w = tokText(t, k);
    return w.isEmpty() || w == QLatin1String("=") || w == QLatin1String(";") || w == QLatin1String(",") ||
           (withLess ? w == QLatin1String("<") : w == QLatin1String(")"));
  };
  for (int i = 0; i < count; ++i) {
    const QStringView w = t[i].text;
    if (dartnames::isDeclStarter(w)) {
      // Two starters may stand together: in "late final x" the name is at i + 2.
      const int n = dartnames::isDeclStarter(tokText(t, i + 1)) ? i + 2 : i + 1;
      if (n < count && dartIsIdent(t[n].text)) {
        if (endsDecl(n + 1, true)) names.add(t, n);
        // In "final Foo x" the first identifier is the type and the second is the name.
        if (n + 1 < count && dartIsIdent(t[n + 1].text)) names.add(t, n + 1);
      }
      // "var (a, b) = ..." destructures into new names.
      if (is(t, n, "(")) {
        // A name counts when a "," or the closing bracket follows, so "(x: a, y: b)" gives a and b
        // but not the labels x and y.
        if (const auto c = dartMatching(t, n)) {
          for (int k = n + 1; k < *c; ++k)
            if (dartIsIdent(t[k].text) && (is(t, k + 1, ",") || k + 1 == *c)) names.add(t, k);
        }
      }
    }
    if (dartnames::isTypeKeyword(w)) {
      const auto n = dartNameAfterType(t, i);
      if (n && endsDecl(*n + 1, false)) names.add(t, *n);
    }
    if (w == QLatin1String("class") || w == QLatin1String("mixin") || w == QLatin1String("enum")) names.add(t, i + 1);
    if (w == QLatin1String("enum")) {
      int k = i + 2;
      while (k < count && !is(t, k, "{")) ++k;
      // Identifiers directly inside the enum's braces are taken; bodies of its methods lie at
      // depth 2 and are passed over.
      int depth = 0;
      for (; k < count; ++k) {
        if (is(t, k, "{")) ++depth;
        else if (is(t, k, "}") && --depth == 0) break;
        else if (depth == 1 && dartIsIdent(t[k].text)) names.add(t, k);
      }
    }
    if (dartIsIdent(w) && is(t, i + 1, "(") && dartIsFunctionDecl(t, i)) names.add(t, i);
    // A generic function: "T first<T>(List<T> xs) {".
    if (dartIsIdent(w) && is(t, i + 1, "<")) {
      int depth = 0;
      // The bound keeps a "<" that is really a comparison from scanning far; "i < n;" already
      // stops at the ";".
      for (int k = i + 1; k < count && k < i + 64; ++k) {
        if (is(t, k, "<")) ++depth;
        else if (is(t, k, ">") && --depth == 0) {
          if (is(t, k + 1, "(")) {
            const auto c = dartMatching(t, k + 1);
            // What follows the parameters tells a declaration from a call: "first<int>(xs);" has a
            // ";" there and adds nothing.
            const QStringView after = c ? tokText(t, *c + 1) : QStringView();
            if (after == QLatin1String("{") || after == QLatin1String("async") || after == QLatin1String("=")) names.add(t, i);
          }
          break;
        } else if (is(t, k, ";") || is(t, k, "{") || is(t, k, "(")) break;
      }
    }
    // A label: "outer:" at the start of a statement.
    if (dartIsIdent(w) && is(t, i + 1, ":") && (i == 0 || is(t, i - 1, ";") || is(t, i - 1, "{") || is(t, i - 1, "}")))
      names.add(t, i);
    // Type aliases and extensions name themselves.
    if (w == QLatin1String("typedef")) {
      // With "=" or type parameters the alias comes right after the keyword. In the older form,
      // "typedef int Compare(int a);", it stands before the first "(".
      if (is(t, i + 2, "=") || is(t, i + 2, "<")) {
        names.add(t, i + 1);
      } else {
        for (int k = i + 1; k < count && !is(t, k, ";"); ++k)
          if (is(t, k, "(")) {
            names.add(t, k - 1);
            break;
          }
      }
    }
    // "extension on String" has no name; without the test "on" would be tried as one.
    if (w == QLatin1String("extension") && !is(t, i + 1, "on")) names.add(t, i + 1);
    if (w == QLatin1String("catch") && is(t, i + 1, "(")) {
      names.add(t, i + 2);
      // "catch (e, stack)" names the stack trace too.
      if (is(t, i + 3, ",")) names.add(t, i + 4);
    }
    if (w == QLatin1String("for")) {
      int j = is(t, i + 1, "(") ? i + 2 : i + 1;
      if (dartnames::isDeclStarter(tokText(t, j))) ++j;
      names.add(t, j);
    }
    // Getters and setters: "int get total", "set total(...)".
    if ((w == QLatin1String("get") || w == QLatin1String("set")) && i > 0 && i + 1 < count &&
        dartIsIdent(t[i + 1].text) && !is(t, i - 1, "."))
      names.add(t, i + 1);
  }
  return names.list_;
}

// Reports top-level classes and functions, and functions starting with "_" at any depth, whose
// name occurs just once among the tokens. The count goes by text alone, so a second occurrence
// counts as a use even where it means something else.
QList<DartDiagnostic> DartDiagnostics::unusedDeclarations(const QString& source, const QList<DartTok>& t) {
  struct Candidate {
    int tokIdx;
    QString name;
  };
  QList<Candidate> candidates;
  int depth = 0;
  for (int i = 0; i < t.size(); ++i) {
    const QStringView w = t[i].text;
    if (w == QLatin1String("class") && depth == 0) {
      if (i + 1 < t.size() && dartIsIdent(t[i + 1].text)) candidates.append({i + 1, t[i + 1].text});
    } else if (dartIsIdent(w) && dartIsFunctionDecl(t, i) && (depth == 0 || w.startsWith(QLatin1Char('_')))) {
      candidates.append({i, t[i].text});
    }
    if (w == QLatin1String("{")) ++depth;
    else if (w == QLatin1String("}")) depth = std::max(0, depth - 1);
  }
  QList<DartDiagnostic> out;
  if (candidates.isEmpty()) return out;
  QHash<QString, int> counts;
  for (const DartTok& tok : t) ++counts[tok.text];
  const QSet<QString> inStrings = interpolatedNames(t);
  const QList<int> lineStarts = dartLineStarts(source);
  for (const Candidate& c : candidates) {
    // A string is a single token here, so names used only by interpolation are missing from counts
    // and are looked up separately. main is called by the runtime.
    if (c.name == QLatin1String("main") || counts.value(c.name) > 1 || inStrings.contains(c.name)) continue;
    // The mark starts at the beginning of the line, not at the name, and is two longer than the
    // name: 8 for "hitung".
    out.append(diag(DiagSeverity::warning, QStringLiteral("The declaration '") + c.name + QStringLiteral("' isn't referenced."),
                    dartLineStartOf(lineStarts, t[c.tokIdx].offset), static_cast<int>(c.name.size()) + 2,
                    fix_kinds::removeDeclaration, c.name));
  }
  return out;
}

// Goes through the references the index couldn't tie to a declaration and drops those that have
// another explanation. The index must have been built from this same source, since its offsets are
// used to read characters of it.
QList<DartDiagnostic> DartDiagnostics::undefinedNames(const QString& source, const QStringList& declaredList,
                                                      const DartSymbolIndex& index, const QSet<QString>& extraKnown) {
  QSet<QString> prefixes;
  for (const DartImportLine& imp : dartParseImports(source))
    if (imp.prefix) prefixes.insert(*imp.prefix);
  const QSet<QString> declared(declaredList.begin(), declaredList.end());

  const QList<IndexToken>& toks = index.tokens();
  // References carry offsets but no token index, and the label test needs the neighbouring tokens.
  QHash<int, int> tokenAt;  // offset -> token index, for the named-argument test
  for (int k = 0; k < toks.size(); ++k) tokenAt.insert(toks[k].offset, k);
  auto tokenText = [&](int k) { return (k >= 0 && k < toks.size()) ? QStringView(toks[k].text) : QStringView(); };

  // Inside an extension, members of the extended type are used without a
  // receiver; they are not names of this file.
  QList<std::pair<int, int>> extensionBodies;
  for (int k = 0; k + 1 < toks.size(); ++k) {
    if (toks[k].text != QLatin1String("extension")) continue;
    int open = k + 1;
    while (open < toks.size() && toks[open].text != QLatin1String("{") && toks[open].text != QLatin1String(";")) ++open;
    // An extension whose brace is never closed has no pair and is left out of the bodies.
    const auto close = index.bracketPairs().constFind(open);
    if (open < toks.size() && toks[open].text == QLatin1String("{") && close != index.bracketPairs().constEnd())
      extensionBodies.append({toks[open].offset, toks[*close].offset});
  }
  auto inExtension = [&](int offset) {
    for (const auto& b : extensionBodies)
      if (b.first < offset && offset < b.second) return true;
    return false;
  };

  QSet<QString> reported;
  QList<DartDiagnostic> out;
  for (const DartSymRef& r : index.refs()) {
    // A name is reported once, at its first unresolved use; names of one or two characters are
    // never reported.
    if (r.declId || reported.contains(r.name) || r.name.size() < 3) continue;
    if (dartnames::isKnownTopLevelName(r.name) || prefixes.contains(r.name) || declared.contains(r.name) ||
        extraKnown.contains(r.name))
      continue;
    if (r.offset > 0) {
      // After "." stands a member of some receiver, which includes "?." and "..", and after "@" an
      // annotation.
      const QChar before = source[r.offset - 1];
      if (before == QLatin1Char('.') || before == QLatin1Char('@')) continue;
    }
    // A named argument's label ("f(nama: 1)") names a parameter of the callee.
    const int k = tokenAt.value(r.offset, -1);
    const QStringView prev = tokenText(k - 1);
    if (tokenText(k + 1) == QLatin1String(":") && (prev == QLatin1String("(") || prev == QLatin1String(","))) continue;
    if (inExtension(r.offset)) continue;
    reported.insert(r.name);
    const auto suggestion = dartSuggest(r.name, declaredList);
    DartDiagnostic d = diag(DiagSeverity::error, QStringLiteral("Undefined name '") + r.name + QStringLiteral("'."), r.offset,
                            static_cast<int>(r.name.size()));
    // The rename fix is attached only when a declared name was suggested.
    if (suggestion) {
      d.message = QStringLiteral("Undefined name '") + r.name + QStringLiteral("'. Try '") + *suggestion + QStringLiteral("'.");
      d.fixKind = fix_kinds::rename;
      d.fixArg = *suggestion;
    }
    out.append(d);
  }
  return out;
}

// Uses are counted by declaration id, so fields of the same name in two classes are kept apart.
// Getters are checked as well, since the index stores them as properties.
QList<DartDiagnostic> DartDiagnostics::unusedFields(const QString& source, const DartSymbolIndex& index) {
  QList<DartDiagnostic> out;
  QHash<int, int> uses;
  for (const DartSymRef& r : index.refs())
    if (r.declId) ++uses[*r.declId];
  for (const DartSymDecl& d : index.decls()) {
    // The index records the declaration itself as a reference, so a count of 1 means no use and 2
    // means one.
    if (d.kind != DartSymKind::property || !d.name.startsWith(QLatin1Char('_')) || uses.value(d.id) >= 2) continue;
    // At offset 0 the search would start from -1, which Qt takes as the last character of the
    // text. With no line break before the field, lastIndexOf gives -1 and the start becomes 0.
    const int start = d.offset > 0 ? static_cast<int>(source.lastIndexOf(QLatin1Char('\n'), d.offset - 1)) + 1 : 0;
    out.append(diag(DiagSeverity::warning, QStringLiteral("The field '") + d.name + QStringLiteral("' isn't referenced."),
                    start, static_cast<int>(d.name.size()) + 2));
  }
  return out;
}
