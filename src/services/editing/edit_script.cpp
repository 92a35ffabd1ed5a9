/*
 * Plays a list of editing commands against an EditorBuffer without any view. runEditScript parses
 * the marked text and hands it to a Runner, which splits the commands and carries them out in
 * order. Key commands go through routeKey and fall back to fieldDefault, while the others call the
 * editing functions directly. The buffer, find state and messages live in the Runner, so each
 * command works on what earlier ones left. A command that cannot be read ends the run, and the
 * result still holds the text and messages reached so far.
 */
#include "services/editing/edit_script.h"

#include <QKeySequence>

#include "services/editing/comment_toggle.h"
#include "services/editing/editor_buffer.h"
#include "services/editing/editor_settings.h"
#include "services/editing/find_replace.h"
#include "services/editing/key_table.h"
#include "services/editing/navigation.h"

namespace {

constexpr QChar kCaret(0x2038);  // ‸
constexpr QChar kOpen(0x27E6);   // ⟦
constexpr QChar kClose(0x27E7);  // ⟧

QStringList splitCommands(const QString& s) {
  QStringList out;
  QString cur;
  for (int i = 0; i < s.size(); ++i) {
    // Only a backslash right before ";" is an escape; any other backslash stays. So
    // "type:a\;b;enter" splits into "type:a;b" and "enter".
    if (s[i] == u'\\' && i + 1 < s.size() && s[i + 1] == u';') {
      cur += u';';
      ++i;
    } else if (s[i] == u';') {
      out << cur;
      cur.clear();
    } else {
      cur += s[i];
    }
  }
  // The last piece is added even when empty, as after a trailing ";"; run() skips blank commands.
  out << cur;
  return out;
}

class Runner {
 public:
  Runner(const MarkedText& start, const QString& fileName, const QString& language, int width)
      : fileName_(fileName), buffer_(start.text, language, width), width_(width) {
    // A start without marks passes on an invalid selection in place of the buffer's default caret
    // at 0, so the result also stays unmarked until a command sets a selection.
    buffer_.setSelection(start.selection);
  }

  ScriptResult run(const QString& commands) {
    ScriptResult r;
    for (const QString& raw : splitCommands(commands)) {
      // "type: " types a space, so only other commands lose their trailing blanks.
      QString cmd = raw;
      while (!cmd.isEmpty() && cmd.front().isSpace()) cmd.remove(0, 1);
      if (!cmd.startsWith(u"type:")) cmd = cmd.trimmed();
      if (cmd.isEmpty()) continue;
      if (!command(cmd)) {
        r.error = QStringLiteral("unknown command: ") + cmd;
        break;
      }
    }
    r.marked = markText(buffer_.text(), buffer_.selection());
    r.messages = messages_;
    return r;
  }

 private:
  void apply(const std::optional<TextEdit>& e) {
    if (e) buffer_.apply(*e);
  }
  void select(const std::optional<TextSelection>& s) {
    if (s) buffer_.setSelection(*s);
  }

  // What the text field does with a key no rule took.
  void fieldDefault(const KeyInput& k) {
    const QString& t = buffer_.text();
    const TextSelection sel = buffer_.selection();
    // Without a valid selection both ends fall at the end of the text, so typing appends.
    const int s = sel.isValid() ? sel.start() : t.size();
    const int e = sel.isValid() ? sel.end() : t.size();
    if (k.key == Qt::Key_Backspace) {
      if (s != e) apply(TextEdit{s, e, {}, TextSelection::collapsed(s)});
      else if (s > 0) apply(TextEdit{s - 1, s, {}, TextSelection::collapsed(s - 1)});
      return;
    }
    if (k.key == Qt::Key_Return || k.key == Qt::Key_Enter) {
      apply(TextEdit{s, e, QStringLiteral("\n"), TextSelection::collapsed(s + 1)});
      return;
    }
    // A tab is not printable, so one that no rule took inserts nothing.
    if (!k.text.isEmpty() && k.text.front().isPrint() &&
        !isPrimaryModifierPressed(k.modifiers))
      apply(TextEdit{s, e, k.text, TextSelection::collapsed(s + int(k.text.size()))});
  }

  void press(const KeyInput& k) {
    const EditContext ctx = buffer_.context();
    const KeyOutcome o = routeKey(k, KeyState{find_.open, find_.current >= 0, 0, -1}, ctx);
    switch (o.action) {
      case KeyAction::ignored: fieldDefault(k); return;
      case KeyAction::openFind: select(openFind(find_, ctx)); return;
      case KeyAction::openReplace: select(openFind(find_, ctx, true)); return;
      case KeyAction::nextMatch: select(jumpMatch(find_, 1)); return;
      case KeyAction::previousMatch: select(jumpMatch(find_, -1)); return;
      case KeyAction::closeFind: closeFind(find_); return;
      case KeyAction::selectLine: select(selectCurrentLine(ctx.text, ctx.selection)); return;
      case KeyAction::format:
      case KeyAction::save: format(); return;
      default: break;
    }
    // An edit takes precedence. Without one, an unhandled key gets the field's default, and a
    // handled action that this runner cannot perform is recorded by its name in parentheses;
    // dedentLine and closePopup leave no message.
    if (o.edit) apply(o.edit);
    else if (!o.handled()) fieldDefault(k);
    else if (o.action != KeyAction::dedentLine && o.action != KeyAction::closePopup)
      messages_ << QStringLiteral("(") + keyActionName(o.action) + u')';
  }

  void format() {
    const FormatOutcome f = formatCommand(fileName_, buffer_.text(),
                                          width_, false);
    if (f.newText) {
      // The caret keeps its offset rather than its place in the code, limited to the new length:
      // offset 40 in a result of 30 characters becomes 30.
      const int caret = std::min<int>(buffer_.context().caret(), f.newText->size());
      apply(TextEdit::between(buffer_.text(), *f.newText, TextSelection::collapsed(caret)));
    }
    messages_ << f.message;
  }

  static KeyInput keyOf(int key, const QString& text = {}, Qt::KeyboardModifiers m = {}) {
    KeyInput k;
    k.key = key;
    k.text = text;
    k.modifiers = m;
    return k;
  }

  // Returns false when the name or argument cannot be read, which run() reports before stopping. A
  // readable command with nothing to do, such as a goto whose line has no offset, still returns
  // true.
  bool command(const QString& cmd) {
    // Everything after the first colon is the argument, so "find:a:b" searches for "a:b".
    const QString arg = cmd.section(u':', 1);
    if (cmd == u"enter") press(keyOf(Qt::Key_Return, QStringLiteral("\r")));
    else if (cmd == u"shift-enter") press(keyOf(Qt::Key_Return, QStringLiteral("\r"), Qt::ShiftModifier));
    else if (cmd == u"tab") press(keyOf(Qt::Key_Tab, QStringLiteral("\t")));
    else if (cmd == u"shift-tab") press(keyOf(Qt::Key_Backtab, {}, Qt::ShiftModifier));
    else if (cmd == u"backspace") press(keyOf(Qt::Key_Backspace, QStringLiteral("\b")));
    else if (cmd.startsWith(u"type:")) {
      // Qt's codes for Latin letters equal their upper-case characters, so "a" is sent as
      // Qt::Key_A with the text "a". Each press sees the text and caret the previous one left.
      for (QChar c : arg) press(keyOf(c.toUpper().unicode(), QString(c)));
    } else if (cmd == u"comment") apply(toggleLineComment(buffer_.context()));
    else if (cmd == u"block-comment") apply(toggleBlockComment(buffer_.context()));
    else if (cmd == u"select-line") select(selectCurrentLine(buffer_.text(), buffer_.selection()));
    else if (cmd == u"format") format();
    else if (cmd.startsWith(u"find:")) {
      find_.query = arg;
      find_.open = true;
      select(runFind(find_, buffer_.context()));
    } else if (cmd == u"next") select(jumpMatch(find_, 1));
    else if (cmd == u"prev") select(jumpMatch(find_, -1));
    else if (cmd == u"close-find") closeFind(find_);
    else if (cmd.startsWith(u"replace-all:")) {
      // The first arrow splits the argument: "a=>b=>c" replaces "a" with "b=>c".
      const int arrow = arg.indexOf(QStringLiteral("=>"));
      if (arrow < 0) return false;
      find_.query = arg.left(arrow);
      find_.replacement = arg.mid(arrow + 2);
      const ReplaceAllResult r = replaceAll(find_, buffer_.context());
      apply(r.edit);
      if (!r.message.isEmpty()) messages_ << r.message;
    } else if (cmd.startsWith(u"goto:")) {
      bool ok = false;
      const int n = arg.toInt(&ok);
      if (!ok) return false;
      if (const auto at = lineOffset(buffer_.text(), n)) buffer_.setSelection(TextSelection::collapsed(*at));
    } else if (cmd.startsWith(u"caret:")) {
      bool ok = false;
      const int n = arg.toInt(&ok);
      if (!ok) return false;
      buffer_.setSelection(TextSelection::collapsed(std::clamp<int>(n, 0, buffer_.text().size())));
    } else if (cmd.startsWith(u"selection:")) {
      bool okA = false, okB = false;
      // "7-3" gives base 7 and extent 3, a backward selection. The dash is the separator, so a
      // negative number leaves the first part empty and the command fails.
      const int a = arg.section(u'-', 0, 0).toInt(&okA);
      const int b = arg.section(u'-', 1, 1).toInt(&okB);
      if (!okA || !okB) return false;
      buffer_.setSelection(TextSelection::range(a, b));
    } else if (cmd.startsWith(u"width:")) {
      bool ok = false;
      const int n = arg.toInt(&ok);
      if (!ok || n < 1) return false;
      // The width is held twice: format() reads width_, while the buffer's copy gives the indent
      // unit in context(). Both must change together.
      width_ = n;
      buffer_.setIndentWidth(n);
    } else if (cmd.startsWith(u"key:")) {
      const QKeySequence seq = QKeySequence::fromString(arg);
      if (seq.isEmpty()) return false;
      // Only the first chord of a sequence is pressed, and without text, so fieldDefault cannot
      // insert a character for it.
      const QKeyCombination kc = seq[0];
      press(keyOf(kc.key(), {}, kc.keyboardModifiers()));
    } else {
      return false;
    }
    return true;
  }

  QString fileName_;
  EditorBuffer buffer_;
  int width_;
  FindState find_;
  QStringList messages_;
};

}  // namespace

MarkedText parseMarkedText(const QString& marked) {
  MarkedText out;
  // Positions count only the unmarked text: "a⟦bc⟧" gives open 1 and close 3. If a mark is
  // repeated, its last place wins.
  int caret = -1, open = -1, close = -1;
  for (QChar c : marked) {
    if (c == kCaret) caret = out.text.size();
    else if (c == kOpen) open = out.text.size();
    else if (c == kClose) close = out.text.size();
    else out.text += c;
  }
  if (open >= 0 && close >= 0) {
    // Marks add no length, so a caret mark right after the opening one has the same position and
    // means a backward selection: "⟦‸ab⟧" gives base 2 and extent 0. A caret mark elsewhere is
    // ignored when both brackets are present.
    out.selection = caret == open ? TextSelection::range(close, open) : TextSelection::range(open, close);
  } else if (caret >= 0) {
    out.selection = TextSelection::collapsed(caret);
  }
  return out;
}

QString markText(const QString& text, TextSelection sel) {
  if (!sel.isValid()) return text;
  const int n = text.size();
  const int s = std::min(sel.start(), n), e = std::min(sel.end(), n);
  if (s == e) return text.left(s) + kCaret + text.mid(s);
  // The inverse of parseMarkedText: base 3 and extent 1 in "abcd" give "a⟦‸bc⟧d".
  const QString open = sel.base <= sel.extent ? QString(kOpen) : QString(kOpen) + kCaret;
  return text.left(s) + open + text.mid(s, e - s) + kClose + text.mid(e);
}

ScriptResult runEditScript(const QString& marked, const QString& fileName, const QString& commands,
                           const QString& language, int indentWidth) {
  const QString lang = language.isEmpty() ? languageFor(fileName) : language;
  return Runner(parseMarkedText(marked), fileName, lang, indentWidth).run(commands);
}
