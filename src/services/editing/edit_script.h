#pragma once
// A small command language for driving the editor's logic from a test table
// or a shell (qrv text-edit): a text with its caret and selection marked, a
// list of commands, and the marked text that results.
//
// Marks: "‸" is a caret; "⟦" and "⟧" enclose a selection whose base is at "⟦"
// and extent at "⟧"; "⟦‸...⟧" is the same selection made backwards (base at
// "⟧", extent at "⟦"). A text without marks has no valid selection.
//
// Commands, separated by ";" (write "\;" for a typed ";"):
//   enter, shift-enter, tab, shift-tab, backspace   keys, through the key table
//   type:X        types the characters of X one by one through the key table
//   comment, block-comment, select-line, format
//   find:Q, next, prev, close-find, replace-all:Q=>R
//   goto:N        go to line N;  caret:N  selection:A-B  the caret or selection
//   width:N       indent unit of N spaces
//   key:NAME      another key by its Qt name ("Escape", "F12", "Ctrl+S", ...)

#include <QString>
#include <QStringList>

#include "services/editing/text_edit.h"

struct MarkedText {
  QString text;
  TextSelection selection;  // invalid when the text has no marks
};

MarkedText parseMarkedText(const QString& marked);
QString markText(const QString& text, TextSelection selection);

struct ScriptResult {
  QString marked;         // the text with its caret or selection marked
  QStringList messages;   // notifications the commands showed ("3 diganti", ...)
  QString error;          // a command that could not be read; empty when all ran
};

// Runs the commands on a marked text in a file named fileName (which also
// gives the language unless `language` is set).
ScriptResult runEditScript(const QString& marked, const QString& fileName, const QString& commands,
                           const QString& language = {}, int indentWidth = 4);
