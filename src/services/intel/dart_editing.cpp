/*
 * Edits Dart source as plain strings for the editor commands, working from line patterns or token
 * offsets without a syntax tree. Apart from compiled patterns nothing is kept between calls, so
 * the functions can be used alone and in any order. The import functions share two patterns: one
 * reads a single line, the other finds whole statements across the text. Where several stretches
 * are replaced by offset, the work runs from the back so that earlier offsets stay valid. The last
 * function edits nothing: it sorts a diagnostic into a kind by its words and returns a fixed text.
 */
#include "services/intel/dart_editing.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "services/intel/dart_code_tokens.h"
#include "services/intel/dart_symbol_index.h"

namespace {

// Meant for one line at a time: without the multiline option "^" matches just the start of the
// string passed in. The ";" is optional, so for "import 'a.dart' as a;" the match stops before
// "as" and the remainder can be inspected.
const QRegularExpression& importPattern() {
  static const QRegularExpression re(QStringLiteral("^\\s*import\\s+['\"]([^'\"]+)['\"]\\s*;?"));
  return re;
}

// A whole import statement as organizeImports moves it: leading white space
// (group 1), the URI (group 2 or 3), the rest up to the first ";".
const QRegularExpression& importStatement() {
  // With the multiline option "^" matches at every line start, and both \s* and [^;]* may cross
  // line breaks. So group 1 can hold blank lines before the statement, and a show list spread over
  // several lines is still taken up to its ";".
  static const QRegularExpression re(
      QStringLiteral("^(\\s*)import\\s+(?:'([^']*)'|\"([^\"]*)\")([^;]*);"), QRegularExpression::MultilineOption);
  return re;
}

// The words are passed with a trailing blank, so an identifier such as "partial" does not count as
// a directive.
bool startsWithWord(QStringView line, const char* word) { return line.startsWith(QLatin1String(word)); }

}  // namespace

// The first pass collects the header's URIs and how each is to be written; the second puts the
// header together again around a sorted import block. Lines from headerEnd on are copied as they
// are.
QString dartAddMissingImports(const QString& source, const QStringList& uris) {
  const QStringList lines = source.split(QLatin1Char('\n'));
  QStringList existing;  // URIs in header order
  QHash<QString, QString> formOf;  // URI -> the line to write for it
  // Keeps this value when no other line follows the directives, so a source of directives and
  // blank lines is header throughout.
  qsizetype headerEnd = lines.size();
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString trimmed = lines[i].trimmed();
    if (trimmed.isEmpty()) continue;
    if (startsWithWord(trimmed, "library ") || startsWithWord(trimmed, "import ") || startsWithWord(trimmed, "export ") ||
        startsWithWord(trimmed, "part ")) {
      const QRegularExpressionMatch m = importPattern().match(lines[i]);
      if (m.hasMatch()) {
        const QString uri = m.captured(1);
        if (!existing.contains(uri)) {
          existing.append(uri);
          // A line with a prefix or show/hide keeps its own form.
          const QString rest = lines[i].mid(m.capturedEnd(0)).trimmed();
          // An empty form means the line is rebuilt from its URI. For "import 'a.dart';" the rest
          // is empty and so plain; for "import 'a.dart' as a;" the rest is "as a;", so the trimmed
          // line is stored and written back with its prefix.
          const bool plain = rest.isEmpty() || rest.startsWith(QLatin1String("//"));
          formOf.insert(uri, plain ? QString() : trimmed);
        }
      }
      continue;
    }
    headerEnd = i;
    break;
  }
  QStringList missing;
  for (const QString& uri : uris)
    if (!existing.contains(uri) && !missing.contains(uri)) missing.append(uri);
  // Returns before any sorting, so an unsorted header alone is no reason to change the text.
  if (missing.isEmpty()) return source;

  QStringList all = existing + missing;
  // Plain string order: adding "dart:math" to "package:x/x.dart" and "dart:io" gives dart:io,
  // dart:math, package:x/x.dart, while a relative "a.dart" would come before them all.
  std::sort(all.begin(), all.end());
  QStringList block;
  for (const QString& uri : all) {
    // value() gives an empty string for a URI that was not in the header, so new imports and plain
    // old ones take the same path.
    const QString form = formOf.value(uri);
    block.append(form.isEmpty() ? QStringLiteral("import '") + uri + QStringLiteral("';") : form);
  }
  QStringList kept;
  qsizetype lastLibrary = -1;
  for (qsizetype i = 0; i < headerEnd; ++i) {
    if (importPattern().match(lines[i]).hasMatch()) continue;
    // Taken before the append, so it is the index this line gets in kept, which the output loop
    // compares with. Dart wants the library directive ahead of the imports; without one the block
    // goes to the top.
    if (startsWithWord(lines[i].trimmed(), "library ")) lastLibrary = kept.size();
    kept.append(lines[i]);
  }
  QStringList out;
  if (lastLibrary < 0) out += block;
  for (qsizetype i = 0; i < kept.size(); ++i) {
    out.append(kept[i]);
    if (i == lastLibrary) out += block;
  }
  for (qsizetype i = headerEnd; i < lines.size(); ++i) out.append(lines[i]);
  return out.join(QLatin1Char('\n'));
}

QString dartRemoveLineAt(const QString& source, int offset) {
  offset = std::clamp(offset, 0, static_cast<int>(source.size()));
  // Starts one before offset because a line break at offset itself ends the line being removed. In
  // "a\nb\nc" offset 2 gives start 2 and end 4, leaving "a\nc"; offset 1, on the first break,
  // removes "a\n".
  const qsizetype before = source.lastIndexOf(QLatin1Char('\n'), std::max(offset - 1, 0));
  // At offset 0 the search still looks at index 0, so a break found there has to be ignored.
  const qsizetype start = (offset == 0 || before < 0) ? 0 : before + 1;
  const qsizetype nl = source.indexOf(QLatin1Char('\n'), offset);
  const qsizetype end = nl < 0 ? source.size() : nl + 1;
  QString out = source;
  out.remove(start, end - start);
  return out;
}

// Walks the tokens from offset to find where the declaration ends, then cuts whole lines,
// including whatever else stands on the last one. Without a clear end the result is nullopt rather
// than a partial cut.
std::optional<QString> dartRemoveDeclaration(const QString& source, int offset) {
  const QList<DartTok> t = dartCodeTokens(source);
  qsizetype k = 0;
  while (k < t.size() && t[k].offset < offset) ++k;
  // The header runs to the first "{", "=>" or ";" outside its brackets.
  int depth = 0;
  int end = -1;
  bool afterParams = false;  // only a body may follow a closed parameter list
  for (; k < t.size(); ++k) {
    const QString& w = t[k].text;
    // In "foo(1).bar();" the "." after ")" shows a call, not a header, and stops the scan here.
    // "=" has to pass because "=>" arrives as two tokens, "=" and ">".
    if (afterParams && depth == 0 && w != QLatin1String("{") && w != QLatin1String(";") && w != QLatin1String("=") &&
        w != QLatin1String("async") && w != QLatin1String("sync") && w != QLatin1String("*"))
      return std::nullopt;
    if (w == QLatin1String("(") || w == QLatin1String("[")) {
      // Braces of named parameters, as in "f({int a})", lie at depth 1 and so are not mistaken for
      // the body.
      ++depth;
    } else if (w == QLatin1String(")") || w == QLatin1String("]")) {
      // A closing bracket with no opening one since offset means the scan began inside brackets.
      if (--depth < 0) return std::nullopt;
      if (depth == 0 && w == QLatin1String(")")) afterParams = true;
    } else if (depth == 0 && w == QLatin1String("{")) {
      const auto close = dartMatching(t, static_cast<int>(k));
      if (!close) return std::nullopt;
      end = t[*close].offset + 1;
      break;
    } else if (depth == 0 && (w == QLatin1String(";") || (w == QLatin1String("=") && tokText(t, k + 1) == QLatin1String(">")))) {
      // An arrow or abstract body ends at its ";": never take the next body.
      const int stop = w == QLatin1String(";") ? static_cast<int>(k) : dartStatementEnd(t, static_cast<int>(k) + 2);
      // The end counts only when it is a ";" token; running out of tokens or stopping at anything
      // else gives up.
      if (stop >= t.size() || t[stop].text != QLatin1String(";")) return std::nullopt;
      end = t[stop].offset + 1;
      break;
    } else if (depth == 0 && w == QLatin1String("}")) {
      // The enclosing block closed before a body or ";" was seen.
      return std::nullopt;
    }
  }
  if (end < 0) return std::nullopt;
  const qsizetype nl = source.indexOf(QLatin1Char('\n'), end);
  const qsizetype stop = nl < 0 ? source.size() : nl + 1;
  // lastIndexOf counts a negative position from the end, so offset 0 must not be passed on as -1:
  // that would find the last break of the text.
  const qsizetype before = offset > 0 ? source.lastIndexOf(QLatin1Char('\n'), offset - 1) : -1;
  const qsizetype start = before < 0 ? 0 : before + 1;
  QString out = source;
  out.remove(start, stop - start);
  return out;
}

// Notes each stretch from "print" up to its "(", so white space between them goes and the
// arguments stay untouched: in "print ('a')" the pair is 0 and 6, giving "stdout.writeln('a')".
QString convertPrintToWriteln(const QString& source) {
  const QList<IndexToken> toks = DartSymbolIndex::tokenize(source);
  QList<std::pair<int, int>> stretches;
  for (qsizetype i = 0; i + 1 < toks.size(); ++i) {
    if (!toks[i].isIdent || toks[i].text != QLatin1String("print") || toks[i + 1].text != QLatin1String("(")) continue;
    // After "." or "?." the word is a member of some object, not the top-level function.
    if (i > 0 && (toks[i - 1].text == QLatin1String(".") || toks[i - 1].text == QLatin1String("?."))) continue;
    stretches.append({toks[i].offset, toks[i + 1].offset});
  }
  if (stretches.isEmpty()) return source;
  QString out = source;
  // From the last stretch to the first, because a replacement of another length shifts every
  // offset behind it.
  for (auto it = stretches.rbegin(); it != stretches.rend(); ++it)
    out.replace(it->first, it->second - it->first, QStringLiteral("stdout.writeln"));
  static const QRegularExpression hasIo(QStringLiteral("^\\s*import\\s+['\"]dart:io['\"]"),
                                        QRegularExpression::MultilineOption);
  if (hasIo.match(out).hasMatch()) return out;
  const QRegularExpressionMatch first = importStatement().match(out);
  if (first.hasMatch()) return out.insert(first.capturedEnd(0), QStringLiteral("\nimport 'dart:io';"));
  return QStringLiteral("import 'dart:io';\n") + out;
}

QString organizeImports(const QString& source) {
  struct Stmt {
    qsizetype start, end;  // of the statement itself, without its leading white space
    qsizetype matchStart;
    QString uri, text;
  };
  QList<Stmt> stmts;
  auto it = importStatement().globalMatch(source);
  while (it.hasNext()) {
    const QRegularExpressionMatch m = it.next();
    // Tests the position, not the text: a group that took no part has start -1, while an empty URI
    // in single quotes has a real one.
    const QString uri = m.capturedStart(2) >= 0 ? m.captured(2) : m.captured(3);
    const qsizetype s = m.capturedEnd(1);
    stmts.append({s, m.capturedEnd(0), m.capturedStart(0), uri, source.mid(s, m.capturedEnd(0) - s)});
  }
  if (stmts.isEmpty()) return source;
  QSet<QString> seen;
  QList<Stmt> kept;
  QList<qsizetype> dropped;  // indexes into stmts
  for (qsizetype i = 0; i < stmts.size(); ++i) {
    if (seen.contains(stmts[i].uri)) {
      dropped.append(i);
      continue;
    }
    seen.insert(stmts[i].uri);
    kept.append(stmts[i]);
  }
  QList<Stmt> order = kept;
  // "dart:" URIs come first, and within each group string order decides: "package:a/a.dart",
  // "dart:io", "a.dart" become dart:io, a.dart, package:a/a.dart.
  std::stable_sort(order.begin(), order.end(), [](const Stmt& a, const Stmt& b) {
    const bool da = a.uri.startsWith(QLatin1String("dart:")), db = b.uri.startsWith(QLatin1String("dart:"));
    if (da != db) return da;
    return a.uri < b.uri;
  });
  bool same = dropped.isEmpty();
  for (qsizetype i = 0; same && i < kept.size(); ++i) same = kept[i].uri == order[i].uri;
  if (same) return source;
  // Each kept statement's place takes the next statement of the new order;
  // a dropped duplicate goes with its leading white space. Text between the
  // statements (comments, export and part lines) stays where it stood.
  QString out = source;
  // Counts down the kept statements while i counts all of them. For URIs b, a, b the last is
  // removed, the place of a gets order[1], which is b, and the first place gets order[0], which is
  // a.
  qsizetype slot = kept.size();
  for (qsizetype i = stmts.size() - 1; i >= 0; --i) {
    if (dropped.contains(i)) {
      // The repeat goes with its own line break.
      qsizetype end = stmts[i].end;
      if (end < out.size() && out[end] == QLatin1Char('\n') && stmts[i].matchStart == stmts[i].start) ++end;
      out.remove(stmts[i].matchStart, end - stmts[i].matchStart);
      continue;
    }
    --slot;
    out.replace(stmts[i].start, stmts[i].end - stmts[i].start, order[slot].text);
  }
  return out;
}

// Word lists are tested as substrings of the lower-cased message and the first match decides, so
// the order of the tests is part of the result. Any language code but "en" gets the second set of
// lists and the Indonesian texts.
QString friendlyExplainDiagnostic(const QString& message, const std::optional<QString>& fixKind,
                                  const QString& languageCode) {
  const bool en = languageCode == QLatin1String("en");
  const QString m = message.toLower();
  auto has = [&](std::initializer_list<const char*> words) {
    for (const char* w : words)
      if (m.contains(QString::fromUtf8(w))) return true;
    return false;
  };
  enum { missingImport, undefinedName, notUsed, syntax, generic } kind = generic;
  // This fix kind settles the matter whatever the message says; other kinds leave it to the words.
  if (fixKind && *fixKind == QLatin1String("addImport")) kind = missingImport;
  else if (en) {
    // Must come before the undefined test: "Undefined name 'sqrt'. Try adding `import
    // 'dart:math';`." contains both "import" and "undefined" and would otherwise be explained as a
    // plain undefined name.
    if (has({"import"}) && has({"undefined", "tidak"})) kind = missingImport;
    else if (has({"undefined", "tidak dikenal", "tidak ditemukan", "belum didefinisikan", "belum dideklarasikan"}))
      kind = undefinedName;
    else if (has({"unused", "isn't referenced", "tidak pernah dipakai"})) kind = notUsed;
    else if (has({"expected", "is not closed", "tidak ditutup", "tidak seimbang", "kurang tanda titik koma", "missing"}))
      kind = syntax;
  } else {
    if (has({"import"}) && has({"tidak", "undefined"})) kind = missingImport;
    else if (has({"tidak dikenal", "tidak ditemukan", "undefined"})) kind = undefinedName;
    else if (has({"unused", "tidak digunakan"})) kind = notUsed;
    else if (has({"sintaks", "expected", "kurang"})) kind = syntax;
  }
  switch (kind) {
    case missingImport:
      return en ? QStringLiteral("This code uses a symbol from a library that is not imported yet. Add the matching import "
                                 "line at the top of the file (the Quick Fix can do it for you).")
                : QStringLiteral("Kode ini memakai simbol dari library yang belum diimpor. Tambahkan baris import yang "
                                 "sesuai di bagian atas file (bisa lewat Quick Fix).");
    case undefinedName:
      return en ? QStringLiteral("A name is used but never defined. Check the spelling, or declare the variable/function "
                                 "before using it.")
                : QStringLiteral("Ada nama yang dipakai tetapi belum didefinisikan. Periksa ejaannya, atau deklarasikan "
                                 "variabel/fungsinya lebih dulu sebelum dipakai.");
    case notUsed:
      return en ? QStringLiteral("This symbol is never used anywhere in the file. You can remove it or put it to use "
                                 "\u2014 unused declarations make code harder to read.")
                : QStringLiteral("Simbol ini tidak dipakai di mana pun di file. Anda bisa menghapusnya atau "
                                 "memanfaatkannya \u2014 deklarasi yang tidak terpakai membuat kode sulit dibaca.");
    case syntax:
      return en ? QStringLiteral("There is a syntax error near this position \u2014 most likely an unclosed bracket, "
                                 "semicolon, or brace. Re-check the marked line.")
                : QStringLiteral("Ada kesalahan sintaks di dekat posisi ini \u2014 kemungkinan tanda kurung, titik koma, "
                                 "atau kurung kurawal yang tidak lengkap. Periksa kembali baris yang ditandai.");
    case generic: break;
  }
  return en ? QStringLiteral("Read the error message at this position. Fix the spelling, data type, or statement "
                             "structure, then run the program again.")
            : QStringLiteral("Periksa pesan error pada posisi ini. Perbaiki ejaan, tipe data, atau struktur kalimatnya, "
                             "lalu jalankan lagi.");
}
