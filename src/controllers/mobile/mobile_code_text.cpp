/*
 * Prepares generated source text for a phone screen in two independent ways. One pass rescales the
 * leading blanks of each line by the language's indent width. The other walks the text from its
 * first character to its last, cutting one token at a time with a regular expression and classing
 * it, with the language's keyword list deciding which words are keywords. Nothing is kept between
 * calls except function-local constants, built on first use.
 */
#include "controllers/mobile/mobile_code_text.h"

#include <QRegularExpression>

QString mobileIndentCode(const QString& code, TargetLang lang) {
  const int width = generatedIndentWidth(lang);
  // Widths of 4 or less need no narrowing, so the text comes back unchanged.
  if (width <= 4) return code;
  QStringList lines = code.split(u'\n');
  for (QString& line : lines) {
    int lead = 0;
    while (lead < line.size() && line[lead].isSpace()) ++lead;
    // Whole levels shrink to 4 blanks and the rest is kept: with width 8 and 19 leading characters
    // there are 2 levels and 3 left over, so the line gets 3 + 8 = 11 blanks.
    const int levels = lead / width;
    // A line indented by less than one level keeps its lead as it is, tabs included. From one
    // level up the lead is rebuilt from spaces.
    if (levels == 0) continue;
    line = QString(lead % width + 4 * levels, u' ') + line.mid(lead);
  }
  return lines.join(u'\n');
}

QString mobileTokenClassName(MobileTokenClass c) {
  switch (c) {
    case MobileTokenClass::base: return QStringLiteral("base");
    case MobileTokenClass::keyword: return QStringLiteral("keyword");
    case MobileTokenClass::string: return QStringLiteral("string");
    case MobileTokenClass::comment: return QStringLiteral("comment");
    case MobileTokenClass::number: return QStringLiteral("number");
    case MobileTokenClass::capitalised: return QStringLiteral("capitalised");
  }
  // Reached only by a value outside the enum, which yields a null QString.
  return {};
}

// The lists are static, so the returned reference stays valid after the call. An entry takes
// effect only when it equals a whole token.
const QStringList& mobileKeywords(TargetLang lang) {
  static const QStringList dart = {"if", "else", "for", "while", "return", "var", "final", "const",
                                   "void", "int", "double", "bool", "String", "import", "class", "new"};
  static const QStringList java = {"if", "else", "for", "while", "return", "int", "double", "boolean",
                                   "String", "class", "import", "new", "public", "static", "void"};
  static const QStringList cpp = {"if", "else", "for", "while", "return", "int", "double", "bool", "std", "cout",
                                  "include"};
  static const QStringList c = {"if", "else", "for", "while", "return", "int", "double", "char", "printf", "scanf",
                                "include"};
  static const QStringList js = {"if", "else", "for", "while", "return", "function", "const", "let", "var",
                                 "console", "require"};
  static const QStringList php = {"if", "else", "for", "while", "return", "echo", "function", "<?php", "?>"};
  static const QStringList pascal = {"begin", "end", "if", "then", "else", "for", "while", "program", "var",
                                     "procedure", "function"};
  static const QStringList python = {"if", "else", "elif", "for", "while", "return", "def", "import", "from", "as",
                                     "print"};
  static const QStringList ruby = {"if", "else", "elsif", "end", "def", "class", "puts", "require", "return"};
  static const QStringList vb = {"If", "Then", "Else", "End", "Sub", "Module", "Dim", "As", "Function"};
  static const QStringList csharp = {"if", "else", "for", "while", "return", "using", "namespace", "class", "void",
                                     "int", "string"};
  switch (lang) {
    case TargetLang::dart: return dart;
    case TargetLang::java: return java;
    case TargetLang::cpp: return cpp;
    case TargetLang::c: return c;
    case TargetLang::js: return js;
    case TargetLang::php: return php;
    case TargetLang::pascal: return pascal;
    case TargetLang::python: return python;
    case TargetLang::ruby: return ruby;
    case TargetLang::vb: return vb;
    case TargetLang::csharp: return csharp;
  }
  // A value that no case handles falls back to the Dart list, so a reference can be returned in
  // every case.
  return dart;
}

QList<MobileCodeSpan> mobileSyntaxSpans(const QString& code, TargetLang lang) {
  // At each place the first alternative that matches is taken: a double-
  // quoted text, a single-quoted one, a line comment, a block comment, a
  // number, a word, white space, any one character.
  static const QRegularExpression token(
      QStringLiteral(R"("[^"]*"|'[^']*'|//[^\n]*|/\*[\s\S]*?\*/|\b[0-9]+(?:\.[0-9]+)?\b|\b[A-Za-z_][A-Za-z0-9_]*\b|\s+|[\s\S])"));
  static const QRegularExpression number(QStringLiteral(R"(^[0-9]+(?:\.[0-9]+)?$)"));
  static const QRegularExpression capitalised(QStringLiteral(R"(^[A-Z][A-Za-z0-9_]*$)"));
  const QStringList& keywords = mobileKeywords(lang);
  QList<MobileCodeSpan> spans;
  qsizetype at = 0;
  while (at < code.size()) {
    // The match is anchored at the offset, so no text between tokens can be skipped. Passing the
    // whole text with an offset, not a cut-off rest, lets \b still see the character before the
    // token.
    const QRegularExpressionMatch m =
        token.match(code, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
    // The length is at least 1, which guarantees that the loop advances and that front() and
    // back() below have a character to read.
    const qsizetype length = m.hasMatch() && m.capturedLength() > 0 ? m.capturedLength() : 1;
    const QStringView text = QStringView(code).mid(at, length);
    MobileTokenClass cls = MobileTokenClass::base;
    const QChar first = text.front(), last = text.back();
    // The order of these tests matters: keywords come before capitalised words, so in Dart
    // "String" is a keyword while "Text" is capitalised.
    if (text.trimmed().isEmpty()) cls = MobileTokenClass::base;
    else if (text.startsWith(u"//") || text.startsWith(u"/*") || text.startsWith(u"*/")) cls = MobileTokenClass::comment;
    else if ((first == u'"' && last == u'"') || (first == u'\'' && last == u'\'')) cls = MobileTokenClass::string;
    else if (number.match(text).hasMatch()) cls = MobileTokenClass::number;
    else if (keywords.contains(text.toString())) cls = MobileTokenClass::keyword;
    else if (capitalised.match(text).hasMatch()) cls = MobileTokenClass::capitalised;
    // Spans touch without gaps or overlaps: each starts where the one before ended, and their
    // lengths add up to the size of the code.
    spans.append({int(at), int(length), cls});
    at += length;
  }
  return spans;
}

const QList<TargetLang>& mobileCodeLanguages() {
  static const QList<TargetLang> langs = {TargetLang::dart, TargetLang::python, TargetLang::c, TargetLang::cpp,
                                          TargetLang::pascal};
  return langs;
}
