#pragma once
// The code editor's syntax colouring: one hand-written mode per language
// (C, C++, Java, JavaScript, Dart, Python, Pascal, HTML) that turns one line
// into spans of the palette's highlight classes ("keyword", "string", ...).
// Comments and strings that run over a line end are carried by a
// HighlightState, so a view highlights line by line and re-highlights a line
// only when the state it starts in changed.
//
// The brace, Python and Pascal modes sit on the editor's source scanner
// (source_lexer.h): it decides what is a comment or a literal, the mode only
// names the words. HTML has a small scanner of its own (tags, attributes,
// comments).
//
//   HighlightState st;
//   for (const QString& line : lines) spans = highlightLine(highlightModeForKey("c"), line, st);

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include "services/core/source_lexer.h"

// One coloured piece of a line; offsets from the line's start.
struct HighlightSpan {
  int start = 0;
  int length = 0;
  QString cls;  // a highlight class of the palette
  friend bool operator==(const HighlightSpan&, const HighlightSpan&) = default;
};

struct HighlightState {
  LexState lex;
  // HTML: 0 text, 1 inside "<!-- ... -->", 2 inside a tag, 3 inside a tag's
  // quoted value ('"' or '\'' in htmlQuote).
  quint8 html = 0;
  quint8 htmlQuote = 0;
  friend bool operator==(const HighlightState&, const HighlightState&) = default;
};

// A language mode: the scanner language and the words it colours, each
// class with its own word list.
struct HighlightMode {
  QString name;        // "c", "cpp", "java", "javascript", "dart", "python", "pascal", "html"
  QStringList aliases;
  LexLanguage lex = LexLanguage::plain;
  bool caseInsensitive = false;  // Pascal
  bool preprocessor = false;     // "#..." lines are directives (C, C++)
  bool html = false;
  // Class name -> words: "keyword", "built_in", "literal", "type".
  QHash<QString, QSet<QString>> words;
  // Words the mode knows in any class ("keyword" first, then "literal",
  // "built_in", "type"); empty when it is none of them.
  QString classOf(const QString& word) const;
};

// The mode of an editor language key; unknown keys highlight as Dart, the
// editor's default language.
const HighlightMode& highlightModeForKey(const QString& languageKey);
// The C++ mode and the C mode derived from it: the C++ mode with the C word
// lists in place of its own. Both are built once and shared.
const HighlightMode& cppLang();
const HighlightMode& cLang();

// The spans of one line (without its line break) starting in `state`, which
// becomes the state at the start of the next line. Spans are in order, do not
// overlap, and leave out plain text ("root").
QVector<HighlightSpan> highlightLine(const HighlightMode& mode, const QString& line,
                                     HighlightState& state);
// Every line of a text, for tools and tests: (line index, span) in order.
struct TextSpan {
  int line = 0;
  HighlightSpan span;
};
QVector<TextSpan> highlightText(const HighlightMode& mode, const QString& text);
