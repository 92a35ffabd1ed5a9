#pragma once
// The code field's key handler as a table: each key-down or key-repeat event,
// with the editor's state, goes to the first of 23 rules that applies, and
// becomes a command (handled) or is left to the text field (ignored). The
// primary modifier is Control or Command. Text commands come back with their
// edit computed; the others (save, dialogs, popup, find bar) name the action
// for the view to perform.

#include <Qt>
#include <QString>
#include <optional>

#include "services/editing/text_edit.h"

struct KeyInput {
  int key = 0;  // Qt::Key
  Qt::KeyboardModifiers modifiers;
  QString text;         // the characters the key produces
  bool repeat = false;  // an auto-repeat of a held key
  bool release = false; // key-up events are never handled
};

struct KeyState {
  bool findOpen = false;
  bool hasCurrentMatch = false;  // the find bar has a current match
  int popupCount = 0;            // items of the completion popup; open when > 0
  int selectedRow = -1;          // its highlighted row
  bool popupOpen() const { return popupCount > 0; }
};

enum class KeyAction {
  ignored,
  completion,          // open or refresh the popup, forced
  save,
  format,
  goToLine,
  selectLine,
  goToDefinition,
  openFind,
  openReplace,
  toggleBlockComment,
  toggleLineComment,
  nextMatch,
  previousMatch,
  closeFind,
  closePopup,
  deleteEmptyPair,
  wrapSelection,
  autoPair,
  indentSelection,
  dedentSelection,
  newline,
  indentLine,
  dedentLine,
  popupUp,
  popupDown,
  applySuggestion,
};

struct KeyOutcome {
  KeyAction action = KeyAction::ignored;
  int rule = 0;                   // 1..23; 0 for events no rule looks at
  std::optional<TextEdit> edit;   // the text commands' edit (none: nothing to change)
  int selectedRow = -1;           // popupUp / popupDown: the new highlighted row
  bool handled() const { return action != KeyAction::ignored; }
};

bool isPrimaryModifierPressed(Qt::KeyboardModifiers modifiers);
KeyOutcome routeKey(const KeyInput& key, const KeyState& state, const EditContext& ctx);
// A readable name of an action ("newline", "autoPair", ...).
QString keyActionName(KeyAction action);
