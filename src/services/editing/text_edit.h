#pragma once
// The editor's text model: a QString with "\n" as the only line break, offsets
// in UTF-16 code units, and a selection of base and extent. Every editing
// command is a function of an EditContext returning a TextEdit: one range of
// the old text replaced and the selection after it, so a view changes only
// that range (and can make it one undo step).
//
//   const EditContext ctx{text, selection, "c", QString(4, u' ')};
//   if (auto edit = insertNewlineIndent(ctx)) text = edit->applyTo(text);

#include <QString>
#include <optional>

class SourceScan;

struct TextSelection {
  int base = -1;
  int extent = -1;

  static TextSelection collapsed(int offset) { return {offset, offset}; }
  static TextSelection range(int base, int extent) { return {base, extent}; }
  // Both ends at 0 or more.
  bool isValid() const { return base >= 0 && extent >= 0; }
  bool isCollapsed() const { return base == extent; }
  int start() const { return base < extent ? base : extent; }
  int end() const { return base < extent ? extent : base; }
  friend bool operator==(const TextSelection&, const TextSelection&) = default;
};

// A half-open range [start, end) of a text.
struct TextRange {
  int start = 0;
  int end = 0;
  friend bool operator==(const TextRange&, const TextRange&) = default;
};

struct TextEdit {
  int start = 0;  // text[start, end) of the old text is replaced by `text`
  int end = 0;
  QString text;
  TextSelection selection;  // in the new text
  bool closesPopup = true;  // the completion popup closes with this edit
  bool focusesEditor = true;

  bool changesText() const { return start != end || !text.isEmpty(); }
  QString applyTo(const QString& old) const;

  static TextEdit select(TextSelection selection, bool closesPopup = false);
  // The smallest single replacement that turns oldText into newText.
  static TextEdit between(const QString& oldText, const QString& newText, TextSelection selection);
};

// What a command works on. `scan`, when given, follows `text` (see SourceScan)
// and makes the language-aware questions cheap; without it they scan anew.
struct EditContext {
  const QString& text;
  TextSelection selection;
  QString language = QStringLiteral("dart");  // the editor's language key
  QString indentUnit = QString(8, u' ');
  const SourceScan* scan = nullptr;

  // The caret: the selection's base, or the text's end without a valid
  // selection; clamped to the text.
  int caret() const;
};

// Start of the line holding `offset`: an offset at a "\n" belongs to the line
// that "\n" ends.
int lineStartAt(const QString& text, int offset);
// The first "\n" at or after `offset`, or the text's length.
int lineEndFrom(const QString& text, int offset);
// The white space the editor removes when it dedents (the set a text trim uses).
bool isTrimSpace(QChar c);
// A text whose first code unit is a digit, an ASCII letter or "_".
bool isWordChar(QStringView s);
inline bool isWordChar(QChar c) { return isWordChar(QStringView(&c, 1)); }
// "#" for Python, "//" for every other language.
QString commentMarker(const QString& language);
