// The key table: which rule takes an event, and what it does.

#include <gtest/gtest.h>

#include "qt_print.h"
#include "services/editing/edit_script.h"
#include "services/editing/key_table.h"

namespace {

// One key event with the state it meets and the outcome expected. The rows fill the fields by
// position, so a new field or a changed order affects each row of the table.
struct Row {
  const char* what;
  int key;
  Qt::KeyboardModifiers mods;
  const char* text;
  bool repeat;
  // In the order used below: find bar open, match present, number of popup rows, selected popup
  // row (-1 for none).
  KeyState state;
  const char* marked;  // the editor's text and selection
  KeyAction action;
  // The number of the rule that must take the event. The action alone is not enough, since
  // "ignored" is expected from rules 18, 22 and 23.
  int rule;
};

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kMeta = Qt::MetaModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
const KeyState kPlain{};
// The two find states differ only in whether there is a match. With one, Enter steps through the
// matches (rule 10); without one, it falls through to an ordinary newline (rule 16).
const KeyState kFindWithMatch{true, true, 0, -1};
const KeyState kFindNoMatch{true, false, 0, -1};
// Twenty popup rows with the last one, index 19, selected, so that arrow down is tried at the end
// of the list.
const KeyState kPopup{false, false, 20, 19};

// The same key lands on different rules depending on state and selection, which is what fixes the
// order. Tab indents a selection by rule 15, indents a line by rule 17 and applies a suggestion by
// rule 21 when the popup is open. A held Backspace between "(" and ")" skips rule 12 and ends at
// rule 18, while a held Ctrl+S still saves.
TEST(KeyTable, RulesInOrder) {
  const Row rows[] = {
      {"ctrl+space", Qt::Key_Space, kCtrl, " ", false, kPlain, "a‸", KeyAction::completion, 1},
      {"ctrl+s", Qt::Key_S, kCtrl, "\x13", false, kPlain, "a‸", KeyAction::save, 2},
      {"cmd+s", Qt::Key_S, kMeta, "s", false, kPlain, "a‸", KeyAction::save, 2},
      {"ctrl+s held saves again", Qt::Key_S, kCtrl, "", true, kPlain, "a‸", KeyAction::save, 2},
      {"ctrl+shift+f", Qt::Key_F, kCtrl | kShift, "", false, kPlain, "a‸", KeyAction::format, 3},
      {"ctrl+g", Qt::Key_G, kCtrl, "", false, kPlain, "a‸", KeyAction::goToLine, 4},
      {"ctrl+l", Qt::Key_L, kCtrl, "", false, kPlain, "a‸", KeyAction::selectLine, 5},
      {"f12", Qt::Key_F12, kNone, "", false, kPlain, "a‸", KeyAction::goToDefinition, 6},
      {"shift+f12", Qt::Key_F12, kShift, "", false, kPlain, "a‸", KeyAction::goToDefinition, 6},
      {"ctrl+f", Qt::Key_F, kCtrl, "", false, kPlain, "a‸", KeyAction::openFind, 7},
      {"ctrl+h", Qt::Key_H, kCtrl, "", false, kPlain, "a‸", KeyAction::openReplace, 8},
      {"ctrl+/", Qt::Key_Slash, kCtrl, "/", false, kPlain, "a‸", KeyAction::toggleLineComment, 9},
      {"ctrl+shift+/", Qt::Key_Question, kCtrl | kShift, "?", false, kPlain, "a‸",
       KeyAction::toggleBlockComment, 9},
      {"enter with a match", Qt::Key_Return, kNone, "\r", false, kFindWithMatch, "a‸",
       KeyAction::nextMatch, 10},
      {"shift+enter with a match", Qt::Key_Return, kShift, "\r", false, kFindWithMatch, "a‸",
       KeyAction::previousMatch, 10},
      {"enter, bar open without match", Qt::Key_Return, kNone, "\r", false, kFindNoMatch, "a‸",
       KeyAction::newline, 16},
      {"escape closes the bar", Qt::Key_Escape, kNone, "\x1b", false, kFindNoMatch, "a‸",
       KeyAction::closeFind, 11},
      {"escape with nothing open", Qt::Key_Escape, kNone, "\x1b", false, kPlain, "a‸",
       KeyAction::closePopup, 11},
      {"backspace in a pair", Qt::Key_Backspace, kNone, "\b", false, kPlain, "(‸)",
       KeyAction::deleteEmptyPair, 12},
      {"held backspace deletes normally", Qt::Key_Backspace, kNone, "\b", true, kPlain, "(‸)",
       KeyAction::ignored, 18},
      {"( over a selection", Qt::Key_ParenLeft, kNone, "(", false, kPlain, "⟦ab⟧",
       KeyAction::wrapSelection, 13},
      {"letter over a selection", Qt::Key_X, kNone, "x", false, kPlain, "⟦ab⟧", KeyAction::ignored, 18},
      {"( at a caret", Qt::Key_ParenLeft, kNone, "(", false, kPlain, "a ‸", KeyAction::autoPair, 14},
      {"letter at a caret", Qt::Key_X, kNone, "x", false, kPlain, "a‸", KeyAction::ignored, 18},
      {"tab over a selection", Qt::Key_Tab, kNone, "\t", false, kPlain, "⟦ab⟧",
       KeyAction::indentSelection, 15},
      {"shift+tab over a selection", Qt::Key_Backtab, kShift, "", false, kPlain, "⟦ab⟧",
       KeyAction::dedentSelection, 15},
      {"enter", Qt::Key_Return, kNone, "\r", false, kPlain, "a‸", KeyAction::newline, 16},
      {"tab", Qt::Key_Tab, kNone, "\t", false, kPlain, "a‸", KeyAction::indentLine, 17},
      {"shift+tab", Qt::Key_Backtab, kShift, "", false, kPlain, "a‸", KeyAction::dedentLine, 17},
      {"arrow up in the popup", Qt::Key_Up, kNone, "", false, kPopup, "a‸", KeyAction::popupUp, 19},
      {"arrow down on the last row", Qt::Key_Down, kNone, "", false, kPopup, "a‸", KeyAction::popupDown, 20},
      {"tab in the popup applies", Qt::Key_Tab, kNone, "\t", false, kPopup, "a‸",
       KeyAction::applySuggestion, 21},
      {"enter in the popup without a row", Qt::Key_Return, kNone, "\r", false, KeyState{false, false, 3, -1},
       "a‸", KeyAction::ignored, 22},
      {"letter in the popup", Qt::Key_B, kNone, "b", false, kPopup, "a‸", KeyAction::ignored, 23},
  };
  for (const Row& r : rows) {
    // The marks are taken out here: "(‸)" becomes the text "()" with a caret at 1, and "⟦ab⟧"
    // becomes "ab" with both letters selected.
    const MarkedText m = parseMarkedText(QString::fromUtf8(r.marked));
    KeyInput k;
    k.key = r.key;
    k.modifiers = r.mods;
    // Latin-1 is enough for the key text, control characters such as "\x13" included. The marked
    // text needs UTF-8 because of its caret and selection signs.
    k.text = QString::fromLatin1(r.text);
    k.repeat = r.repeat;
    const KeyOutcome o = routeKey(k, r.state, EditContext{m.text, m.selection, QStringLiteral("c")});
    // Comparing names instead of enum values makes a failure say which action was taken.
    EXPECT_EQ(keyActionName(o.action), keyActionName(r.action)) << r.what;
    EXPECT_EQ(o.rule, r.rule) << r.what;
  }
}

TEST(KeyTable, PopupRowsStayInRangeAndReleasesAreIgnored) {
  const QString text = QStringLiteral("a");
  const EditContext ctx{text, TextSelection::collapsed(1)};
  KeyInput down;
  down.key = Qt::Key_Down;
  // Row 19 is the last of 20, so Down keeps it there instead of wrapping to 0 or running past the
  // list. Up at row 0 stays at 0 in the same way, and from 12 it moves to 11.
  EXPECT_EQ(routeKey(down, KeyState{false, false, 20, 19}, ctx).selectedRow, 19);
  KeyInput up;
  up.key = Qt::Key_Up;
  EXPECT_EQ(routeKey(up, KeyState{false, false, 20, 0}, ctx).selectedRow, 0);
  EXPECT_EQ(routeKey(up, KeyState{false, false, 20, 12}, ctx).selectedRow, 11);
  KeyInput release;
  release.key = Qt::Key_S;
  release.modifiers = Qt::ControlModifier;
  // The press of Ctrl+S is taken by rule 2. Its release must not be handled, or one stroke would
  // save twice.
  release.release = true;
  EXPECT_FALSE(routeKey(release, KeyState{}, ctx).handled());
}

}  // namespace
