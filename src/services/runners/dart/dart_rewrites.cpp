// The source rewrites of a Dart run, made in the worker before the program
// compiles: real division, empty statements, and the console prelude in
// place of dart:io, with the entry wrapper that calls the learner's main.

#include <QRegularExpression>
#include <algorithm>

#include "services/dart/dart_unit.h"
#include "services/runners/dart/dart_runner.h"
#include "services/runners/stdin_eof.h"

namespace dart_runner {

QString applyDoubleDivisionCompat(const QString& source) {
  auto unit = dart::parseUnit(source);
  std::vector<std::pair<int, int>> ranges;
  dart::walk(unit->root(), [&](const dart::Node* n) {
    if (const auto* b = n->as<dart::Binary>(); b && b->op == dart::BinaryOp::Div && b->length > 0)
      ranges.emplace_back(b->offset, b->end());
    return true;
  });
  if (ranges.empty()) return source;
  std::sort(ranges.begin(), ranges.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : a.second > b.second;
  });
  std::vector<std::pair<int, int>> kept;
  for (const auto& r : ranges) {
    if (!kept.empty() && kept.back().first <= r.first && kept.back().second >= r.second) continue;
    kept.push_back(r);
  }
  QString out = source;
  // Back to front, and the end before the start, because an insert shifts every offset behind it.
  for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
    out.insert(it->second, QStringLiteral(").toDouble()"));
    out.insert(it->first, u'(');
  }
  return out;
}

// Turns `while (x);` into `while (x){}`; semicolons that end other statements are not
// EmptyStatement nodes and stay.
QString applyEmptyStatementCompat(const QString& source) {
  auto unit = dart::parseUnit(source);
  std::vector<std::pair<int, int>> ranges;
  dart::walk(unit->root(), [&](const dart::Node* n) {
    if (n->kind == dart::NodeKind::EmptyStatement && n->length > 0) ranges.emplace_back(n->offset, n->end());
    return true;
  });
  QString out = source;
  // `{}` is longer than `;`, so the last range goes first to keep earlier offsets valid. Nothing
  // is sorted here: this relies on the walk reporting statements in source order.
  for (auto it = ranges.rbegin(); it != ranges.rend(); ++it) out.replace(it->first, it->second - it->first, QStringLiteral("{}"));
  return out;
}

// Builds a single-quoted Dart literal that evaluates to exactly the given text. Raw line breaks
// would end such a literal, so they are written as escapes.
QString stdinLiteral(const QString& stdinText) {
  if (stdinText.isEmpty()) return QStringLiteral("''");
  QString s;
  s.reserve(stdinText.size() + 8);
  s += u'\'';
  for (QChar c : stdinText) {
    switch (c.unicode()) {
      case u'\\': s += QStringLiteral("\\\\"); break;
      case u'\'': s += QStringLiteral("\\'"); break;
      case u'\n': s += QStringLiteral("\\n"); break;
      case u'\r': s += QStringLiteral("\\r"); break;
      // An unescaped `$` would start string interpolation: the input `a$b` has to become `'a\$b'`.
      case u'$': s += QStringLiteral("\\$"); break;
      default: s += c;
    }
  }
  s += u'\'';
  return s;
}

// Dart's print ends the line itself, so the prelude puts this prefix on text that came from a
// write, to tell it from a plain print.
QString stdoutMarker() { return QStringLiteral("__QRV_STDOUT__:"); }
QString stderrMarker() { return QStringLiteral("__QRV_STDERR__:"); }

// The literal is pasted in as Dart code, so it must already be quoted and escaped, as stdinLiteral
// returns it. In the prelude, input `a\nb\n` gives two lines, not three, since the empty piece
// after a final line break is dropped. Reading past the end prints the end-of-input marker once
// and returns null each time; the non-null variant throws instead.
QString preludeSource(const QString& literal) {
  return QStringLiteral("const String __qrvStdoutMarker = '") + stdoutMarker() +
         QStringLiteral("';\nconst String __qrvStderrMarker = '") + stderrMarker() +
         QStringLiteral(
             "';\n"
             "final String _qrvStdinText = ") +
         literal +
         QStringLiteral(
             ";\n"
             "final List<String> _qrvStdinLines = (() {\n"
             "  final String t = _qrvStdinText.replaceAll('\\r\\n', '\\n').replaceAll('\\r', '\\n');\n"
             "  if (t.isEmpty) return <String>[];\n"
             "  final List<String> parts = t.split('\\n');\n"
             "  if (parts.last.isEmpty && (_qrvStdinText.endsWith('\\n') || _qrvStdinText.endsWith('\\r'))) {\n"
             "    parts.removeLast();\n"
             "  }\n"
             "  return parts;\n"
             "})();\n"
             "int _qrvStdinIndex = 0;\n"
             "bool __qrvStdinEof = false;\n"
             "String? __qrvStdinReadLineSync([Object? _]) {\n"
             "  if (_qrvStdinIndex >= _qrvStdinLines.length) {\n"
             "    if (!__qrvStdinEof) {\n"
             "      __qrvStdinEof = true;\n"
             "      print('") +
         QString::fromUtf16(kQrvStdinEofMarker) +
         QStringLiteral(
             "');\n"
             "    }\n"
             "    return null;\n"
             "  }\n"
             "  return _qrvStdinLines[_qrvStdinIndex++];\n"
             "}\n"
             "class __QrvStdinExhausted implements Exception {\n"
             "  const __QrvStdinExhausted();\n"
             "}\n"
             "String __qrvStdinReadLineSyncNonNull() {\n"
             "  final String? line = __qrvStdinReadLineSync();\n"
             "  if (line == null) throw const __QrvStdinExhausted();\n"
             "  return line;\n"
             "}\n"
             "void __qrvStdoutWrite([Object? value]) {\n"
             "  print('$__qrvStdoutMarker${value ?? ''}');\n"
             "}\n"
             "void __qrvStdoutWriteln([Object? value]) {\n"
             "  if (value != null) __qrvStdoutWrite(value);\n"
             "  print('');\n"
             "}\n"
             "void __qrvStderrWrite([Object? value]) {\n"
             "  print('$__qrvStderrMarker${value ?? ''}');\n"
             "}\n"
             "void __qrvStderrWriteln([Object? value]) {\n"
             "  if (value != null) __qrvStderrWrite(value);\n"
             "  print('');\n"
             "}\n");
}

QString applyIoShim(const QString& source, const QString& literal, int* linesAdded, int* insertLine) {
  // `\s*` also matches line breaks, so one match can swallow the blank lines around the import.
  // That is why the line breaks inside each match are counted, before the removal, rather than one
  // per import.
  static const QRegularExpression importRe(QStringLiteral(R"(^\s*import\s+['"]dart:io['"]\s*;\s*\n?)"),
                                           QRegularExpression::MultilineOption);
  QString s = source;
  int removedLines = 0;
  for (auto it = importRe.globalMatch(s); it.hasNext();) removedLines += static_cast<int>(it.next().captured(0).count(u'\n'));
  s.remove(importRe);
  // The pattern with the trailing `!` must run before the plain readLineSync one, which would
  // otherwise rewrite the call first and leave a bare null check in place of the prelude's own
  // exception. Each pattern consumes the opening parenthesis and its replacement puts one back.
  static const std::pair<QRegularExpression, QString> calls[] = {
      {QRegularExpression(QStringLiteral(R"(\bstdout\.write\s*\()")), QStringLiteral("__qrvStdoutWrite(")},
      {QRegularExpression(QStringLiteral(R"(\bstdout\.writeln\s*\()")), QStringLiteral("__qrvStdoutWriteln(")},
      {QRegularExpression(QStringLiteral(R"(\bstderr\.write\s*\()")), QStringLiteral("__qrvStderrWrite(")},
      {QRegularExpression(QStringLiteral(R"(\bstderr\.writeln\s*\()")), QStringLiteral("__qrvStderrWriteln(")},
      {QRegularExpression(QStringLiteral(R"(\bstdin\.readLineSync\s*\(\s*\)\s*!)")), QStringLiteral("__qrvStdinReadLineSyncNonNull()")},
      {QRegularExpression(QStringLiteral(R"(\bstdin\.readLineSync\s*\()")), QStringLiteral("__qrvStdinReadLineSync(")},
  };
  for (const auto& [re, repl] : calls) s.replace(re, repl);
  // Without a value __qrvStdoutWriteln just prints an empty line, so the output stays the same.
  s.replace(QStringLiteral("print('');"), QStringLiteral("__qrvStdoutWriteln();"));
  s.replace(QStringLiteral("print(\"\");"), QStringLiteral("__qrvStdoutWriteln();"));

  // The prelude joins the source only after the replacements above. It contains `print('');`
  // itself, and rewriting that would make __qrvStdoutWriteln call itself without end.
  QString prelude = preludeSource(literal);
  while (!prelude.isEmpty() && prelude.back().isSpace()) prelude.chop(1);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QStringList lines = s.split(u'\n');
  // Skips a byte order mark as well as spaces, so a directive on the very first line is still
  // recognised.
  const auto trimmedStart = [&](qsizetype i) {
    QString t = lines[i];
    while (!t.isEmpty() && (t.front().isSpace() || t.front() == QChar(0xFEFF))) t.remove(0, 1);
    return t;
  };
  const auto isDirective = [](const QString& t) {
    return t.startsWith(u"library ") || t.startsWith(u"import ") || t.startsWith(u"export ") || t.startsWith(u"part ");
  };
  // The prelude's declarations go after the last directive: a comment at the
  // top of the file (a "///" header) may stand before the remaining imports.
  qsizetype from = 0;
  for (qsizetype i = 0; i < lines.size(); ++i)
    if (isDirective(trimmedStart(i))) from = i + 1;
  qsizetype at = lines.size();
  for (qsizetype i = from; i < lines.size(); ++i) {
    const QString t = trimmedStart(i);
    if (t.isEmpty() || isDirective(t)) continue;
    at = i;
    break;
  }
  const QStringList preludeLines = prelude.split(u'\n');
  QStringList inserted = preludeLines;
  inserted << QString();
  for (qsizetype k = 0; k < inserted.size(); ++k) lines.insert(at + k, inserted[k]);
  // The net growth: prelude lines plus one blank separator, less the line breaks removed with the
  // imports. Either out pointer may be null.
  if (linesAdded) *linesAdded = static_cast<int>(inserted.size()) - removedLines;
  // One-based, and counted in the text after the dart:io imports were taken out.
  if (insertLine) *insertLine = static_cast<int>(at) + 1;
  return lines.join(u'\n');
}

// The `app` prefix keeps the learner's main apart from the wrapper's own. The path is relative to
// the package root, without a leading slash.
QString entryWrapper(const QString& mainPath) {
  return QStringLiteral("import 'package:default/") + mainPath + QStringLiteral("' as app;\n\nvoid main() {\n  app.main();\n}\n");
}

}  // namespace dart_runner
