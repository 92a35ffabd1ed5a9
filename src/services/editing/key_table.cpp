#include "services/editing/key_table.h"

#include <algorithm>
#include <functional>

#include "services/editing/comment_toggle.h"
#include "services/editing/indent_commands.h"
#include "services/editing/pairing.h"

bool isPrimaryModifierPressed(Qt::KeyboardModifiers m) {
  return m.testFlag(Qt::ControlModifier) || m.testFlag(Qt::MetaModifier);
}

namespace {

struct Event {
  const KeyInput& key;
  const KeyState& state;
  const EditContext& ctx;
  bool primary() const { return isPrimaryModifierPressed(key.modifiers); }
  bool shift() const { return key.modifiers.testFlag(Qt::ShiftModifier); }
  bool is(int k) const { return key.key == k; }
  bool enter() const { return key.key == Qt::Key_Return || key.key == Qt::Key_Enter; }
  bool down() const { return !key.repeat; }
  // The one code unit the key produces, if it produces exactly one.
  std::optional<QChar> ch() const {
    if (key.text.size() != 1) return std::nullopt;
    return key.text.front();
  }
  bool collapsed() const { return ctx.selection.isValid() && ctx.selection.isCollapsed(); }
  bool hasSelection() const { return ctx.selection.isValid() && !ctx.selection.isCollapsed(); }
};

bool isOpener(QChar c) { return !closingFor(QStringView(&c, 1)).isEmpty(); }

// A rule looks at the event and either decides (an outcome) or passes.
using Rule = std::function<std::optional<KeyOutcome>(const Event&)>;

KeyOutcome act(KeyAction a, std::optional<TextEdit> edit = std::nullopt) {
  KeyOutcome o;
  o.action = a;
  o.edit = std::move(edit);
  return o;
}

const std::vector<Rule>& rules() {
  static const std::vector<Rule> table = {
      // 1  primary+Space: completion, forced
      [](const Event& e) -> std::optional<KeyOutcome> {
        if (e.is(Qt::Key_Space) && e.primary()) return act(KeyAction::completion);
        return std::nullopt;
      },
      // 2  primary+S: save (again on every repeat)
      [](const Event& e) -> std::optional<KeyOutcome> {
        if (e.is(Qt::Key_S) && e.primary()) return act(KeyAction::save);
        return std::nullopt;
      },
      // 3  primary+Shift+F: format
      [](const Event& e) -> std::optional<KeyOutcome> {
        if (e.is(Qt::Key_F) && e.primary() && e.shift()) return act(KeyAction::format);
        return std::nullopt;
      },
      // 4  primary+G: go to line
      [](const Event& e) -> std::optional<KeyOutcome> {
        if (e.is(Qt::Key_G) && e.primary()) return act(KeyAction::goToLine);
        return std::nullopt;
      },
      // 5  primary+L: select the line
      [](const Event& e) -> std::optional<KeyOutcome> {
        if (e.is(Qt::Key_L) && e.primary()) return act(KeyAction::selectLine);
        return std::nullopt;
      },
      // 6  F12: go to definition, whatever the modifiers
      [](const Event& e) -> std::optional<KeyOutcome> {
        if (e.is(Qt::Key_F12)) return act(KeyAction::goToDefinition);
        return std::nullopt;
      },
      // 7  primary+F: find
      [](const Event& e) -> std::optional<KeyOutcome> {
        if (e.is(Qt::Key_F) && e.primary() && !e.shift()) return act(KeyAction::openFind);
        return std::nullopt;
      },
      // 8  primary+H: find and replace
      [](const Event& e) -> std::optional<KeyOutcome> {
        if (e.is(Qt::Key_H) && e.primary()) return act(KeyAction::openReplace);
        return std::nullopt;
      },
      // 9  primary+"/": line comment, with Shift block comment ("?" on layouts
      //    where Shift+"/" produces it)
      [](const Event& e) -> std::optional<KeyOutcome> {
        if (!e.primary() || !(e.is(Qt::Key_Slash) || e.is(Qt::Key_Question))) return std::nullopt;
        if (e.shift() || e.is(Qt::Key_Question))
          return act(KeyAction::toggleBlockComment, toggleBlockComment(e.ctx));
        return act(KeyAction::toggleLineComment, toggleLineComment(e.ctx));
      },
      // 10 Enter while the find bar has a current match: step through matches
      [](const Event& e) -> std::optional<KeyOutcome> {
        if (e.enter() && e.state.findOpen && e.state.hasCurrentMatch)
          return act(e.shift() ? KeyAction::previousMatch : KeyAction::nextMatch);
        return std::nullopt;
      },
      // 11 Escape: close the find bar, else the popup; handled either way
      [](const Event& e) -> std::optional<KeyOutcome> {
        if (e.is(Qt::Key_Escape))
          return act(e.state.findOpen ? KeyAction::closeFind : KeyAction::closePopup);
        return std::nullopt;
      },
      // 12 Backspace (down only) between an opener and its closer
      [](const Event& e) -> std::optional<KeyOutcome> {
        if (!e.is(Qt::Key_Backspace) || !e.down() || !e.collapsed()) return std::nullopt;
        const QString& t = e.ctx.text;
        const int c = e.ctx.selection.base;
        if (c <= 0 || c >= t.size()) return std::nullopt;
        const QString closer = closingFor(QStringView(t).mid(c - 1, 1));
        if (closer.isEmpty() || t[c] != closer.front()) return std::nullopt;
        return act(KeyAction::deleteEmptyPair, deleteEmptyPair(e.ctx, c));
      },
      // 13 an opener typed (down only) over a selection wraps it
      [](const Event& e) -> std::optional<KeyOutcome> {
        const auto ch = e.ch();
        if (!ch || !e.down() || !e.hasSelection() || !isOpener(*ch)) return std::nullopt;
        return act(KeyAction::wrapSelection, wrapSelection(e.ctx, *ch, closingFor(QStringView(&*ch, 1)).front()));
      },
      // 14 a character typed (down only) at a caret: pairing; passes on when
      //    the character is to be typed as usual
      [](const Event& e) -> std::optional<KeyOutcome> {
        const auto ch = e.ch();
        if (!ch || !e.down() || !e.collapsed()) return std::nullopt;
        if (auto edit = handleAutoPair(e.ctx, *ch)) return act(KeyAction::autoPair, edit);
        return std::nullopt;
      },
      // 15 Tab over a selection (popup closed)
      [](const Event& e) -> std::optional<KeyOutcome> {
        if (!e.is(Qt::Key_Tab) && !e.is(Qt::Key_Backtab)) return std::nullopt;
        if (e.state.popupOpen() || !e.hasSelection()) return std::nullopt;
        const bool back = e.shift() || e.is(Qt::Key_Backtab);
        return back ? act(KeyAction::dedentSelection, dedentSelection(e.ctx))
                    : act(KeyAction::indentSelection, indentSelection(e.ctx));
      },
      // 16 Enter at a caret (popup closed), with or without Shift
      [](const Event& e) -> std::optional<KeyOutcome> {
        if (e.enter() && !e.state.popupOpen() && e.collapsed())
          return act(KeyAction::newline, insertNewlineIndent(e.ctx));
        return std::nullopt;
      },
      // 17 Tab at a caret (popup closed)
      [](const Event& e) -> std::optional<KeyOutcome> {
        if (!e.is(Qt::Key_Tab) && !e.is(Qt::Key_Backtab)) return std::nullopt;
        if (e.state.popupOpen() || !e.collapsed()) return std::nullopt;
        const bool back = e.shift() || e.is(Qt::Key_Backtab);
        return back ? act(KeyAction::dedentLine, dedentLine(e.ctx))
                    : act(KeyAction::indentLine, insertIndentUnit(e.ctx));
      },
      // 18 anything else while the popup is closed goes to the text field
      [](const Event& e) -> std::optional<KeyOutcome> {
        if (!e.state.popupOpen()) return act(KeyAction::ignored);
        return std::nullopt;
      },
      // 19 Arrow Up in the popup, no wrap-around
      [](const Event& e) -> std::optional<KeyOutcome> {
        if (!e.is(Qt::Key_Up)) return std::nullopt;
        KeyOutcome o = act(KeyAction::popupUp);
        o.selectedRow = std::clamp(e.state.selectedRow - 1, 0, e.state.popupCount - 1);
        return o;
      },
      // 20 Arrow Down in the popup, no wrap-around
      [](const Event& e) -> std::optional<KeyOutcome> {
        if (!e.is(Qt::Key_Down)) return std::nullopt;
        KeyOutcome o = act(KeyAction::popupDown);
        o.selectedRow = std::clamp(e.state.selectedRow + 1, 0, e.state.popupCount - 1);
        return o;
      },
      // 21 Enter or Tab on a highlighted row applies it
      [](const Event& e) -> std::optional<KeyOutcome> {
        if (!(e.enter() || e.is(Qt::Key_Tab))) return std::nullopt;
        if (e.state.selectedRow >= 0 && e.state.selectedRow < e.state.popupCount)
          return act(KeyAction::applySuggestion);
        return std::nullopt;
      },
      // 22 Enter or Tab without a valid row
      [](const Event& e) -> std::optional<KeyOutcome> {
        if (e.enter() || e.is(Qt::Key_Tab)) return act(KeyAction::ignored);
        return std::nullopt;
      },
      // 23 anything else: typing goes on, the popup refreshes from the change
      [](const Event&) -> std::optional<KeyOutcome> { return act(KeyAction::ignored); },
  };
  return table;
}

}  // namespace

KeyOutcome routeKey(const KeyInput& key, const KeyState& state, const EditContext& ctx) {
  if (key.release) return {};
  const Event e{key, state, ctx};
  const auto& table = rules();
  for (int i = 0; i < int(table.size()); ++i) {
    if (auto o = table[i](e)) {
      o->rule = i + 1;
      return *o;
    }
  }
  return {};
}

QString keyActionName(KeyAction a) {
  static const char* const names[] = {
      "ignored",         "completion",      "save",           "format",
      "goToLine",        "selectLine",      "goToDefinition", "openFind",
      "openReplace",     "toggleBlockComment", "toggleLineComment", "nextMatch",
      "previousMatch",   "closeFind",       "closePopup",     "deleteEmptyPair",
      "wrapSelection",   "autoPair",        "indentSelection", "dedentSelection",
      "newline",         "indentLine",      "dedentLine",     "popupUp",
      "popupDown",       "applySuggestion"};
  return QString::fromLatin1(names[static_cast<int>(a)]);
}
