#pragma once
// A short text field for expressions (node titles and payloads, arrow labels)
// that closes brackets and quotes as they are typed, steps over a closer typed
// in front of the same closer, and removes an empty pair's partner when one
// half is deleted. It looks at the text before and after each change rather
// than at keys, so it behaves the same with a hardware keyboard, an on-screen
// keyboard and an input method. One line is a QLineEdit; more lines a
// QPlainTextEdit that never grows beyond them. Corrections are ordinary edits,
// so undo takes them back.

#include <QWidget>

#include "services/editing/text_edit.h"

class QLineEdit;
class QPlainTextEdit;

class AutoCloseTextField : public QWidget {
  Q_OBJECT
 public:
  explicit AutoCloseTextField(int maxLines = 1, QWidget* parent = nullptr);

  QString text() const;
  // Sets the text without correcting it; the next edit compares against it.
  void setText(const QString& text);
  void setPlaceholderText(const QString& text);
  void setAutofocus(bool on) { autofocus_ = on; }
  int maxLines() const { return maxLines_; }

  TextSelection selection() const;
  void setSelection(TextSelection selection);

  // The editor inside: a QLineEdit for one line, else a QPlainTextEdit.
  QWidget* editor() const;
  QLineEdit* lineEdit() const { return line_; }
  QPlainTextEdit* textEdit() const { return plain_; }

 Q_SIGNALS:
  // After every edit of the user, with the text as corrected.
  void textChanged(const QString& text);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void onEdited();
  void replace(int start, int end, const QString& text, int caret);

  int maxLines_;
  QLineEdit* line_ = nullptr;
  QPlainTextEdit* plain_ = nullptr;
  QString lastText_;
  bool applying_ = false;
  bool autofocus_ = false;
};
