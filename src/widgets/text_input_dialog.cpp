/*
 * askText() builds the dialog from a TextRequest, opens it and returns while it is still showing.
 * Each kind of field fills the same three slots (read, focus and onSubmit), so the code after the
 * switch need not know which field it has. The OK button and the field's confirming key share one
 * lambda that checks the text, stores it and accepts; the handler of finished() then passes on the
 * stored text, or none.
 */
#include "widgets/text_input_dialog.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "widgets/auto_close_text_field.h"
#include "widgets/dialog_frame.h"
#include "widgets/fc_theme.h"

namespace {

// A few lines: Enter makes a new line; Ctrl+Enter confirms.
class LinesField : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;
  std::function<void()> submit;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    // Return is the main key and Enter the one on the keypad; both confirm.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && (e->modifiers() & Qt::ControlModifier)) {
      if (submit) submit();
      return;
    }
    QPlainTextEdit::keyPressEvent(e);
  }
};

}  // namespace

QDialog* askText(QWidget* parent, const TextRequest& r, std::function<void(std::optional<QString>)> done) {
  QVBoxLayout* column = nullptr;
  QDialog* dialog = dialogFrame(parent, r.dark, r.title, column);
  dialog->setObjectName(r.name);
  // A run's question can be long: its heading wraps.
  if (auto* heading = dialog->findChild<QLabel*>(QStringLiteral("dialogTitle"))) heading->setWordWrap(true);
  if (!r.prompt.isEmpty()) {
    auto* prompt = new QLabel(r.prompt, dialog);
    prompt->setObjectName(r.parts + QStringLiteral("Prompt"));
    prompt->setWordWrap(true);
    // Asks whether a theme was given, not whether it is dark: a light theme, false, comes in here
    // as well.
    if (r.dark) {
      QPalette pp = prompt->palette();
      pp.setColor(QPalette::WindowText, FcTheme::textDim(*r.dark));
      prompt->setPalette(pp);
    }
    column->addWidget(prompt);
  }

  // The field, and how to read it, confirm from it and focus it.
  std::function<QString()> read;
  // Each case below must set all three, as they are used unchecked: calling an empty std::function
  // throws, and focus is dereferenced.
  QWidget* focus = nullptr;
  std::function<void(std::function<void()>)> onSubmit;
  const QString fieldName = r.parts + QStringLiteral("Field");
  switch (r.field) {
    case TextRequest::Field::line: {
      auto* line = new QLineEdit(r.initial, dialog);
      line->setObjectName(fieldName);
      line->setPlaceholderText(r.placeholder);
      line->setMinimumWidth(r.minWidth);
      column->addWidget(line);
      read = [line] { return line->text(); };
      focus = line;
      onSubmit = [line](std::function<void()> submit) { QObject::connect(line, &QLineEdit::returnPressed, line, submit); };
      if (r.selectAll) line->selectAll();
      break;
    }
    case TextRequest::Field::bracketLine: {
      auto* field = new AutoCloseTextField(1, dialog);
      field->setObjectName(fieldName);
      field->setText(r.initial);
      field->setPlaceholderText(r.placeholder);
      field->setMinimumWidth(r.minWidth);
      column->addWidget(field);
      read = [field] { return field->text(); };
      // The line edit inside the wrapper is what takes the typing and sends returnPressed.
      focus = field->lineEdit();
      onSubmit = [field](std::function<void()> submit) {
        QObject::connect(field->lineEdit(), &QLineEdit::returnPressed, field, submit);
      };
      if (r.selectAll) field->lineEdit()->selectAll();
      break;
    }
    case TextRequest::Field::lines: {
      auto* lines = new LinesField(dialog);
      lines->setObjectName(fieldName);
      lines->setPlainText(r.initial);
      lines->setPlaceholderText(r.placeholder);
      // Tab would otherwise put a tab character into the text and never reach the buttons.
      lines->setTabChangesFocus(true);
      const int lineH = lines->fontMetrics().lineSpacing();
      lines->setMinimumHeight(lineH + 14);
      // With a line spacing of 16 the field is between 16 + 14 = 30 and 48 + 14 = 62 pixels high,
      // one to three lines.
      lines->setMaximumHeight(lineH * 3 + 14);
      lines->setMinimumWidth(r.minWidth);
      column->addWidget(lines);
      read = [lines] { return lines->toPlainText(); };
      focus = lines;
      onSubmit = [lines](std::function<void()> submit) { lines->submit = std::move(submit); };
      if (r.selectAll) lines->selectAll();
      break;
    }
  }

  QLabel* error = nullptr;
  // Made only along with a check; confirm touches the label only when there is one.
  if (r.problem) {
    error = new QLabel(dialog);
    error->setObjectName(r.parts + QStringLiteral("Error"));
    error->setWordWrap(true);
    error->setStyleSheet(QStringLiteral("color: #B3261E;"));
    error->hide();
    column->addWidget(error);
  }

  auto* row = new QHBoxLayout();
  row->addStretch(1);
  QPushButton* cancel = dialogButton(dialog, r.dark, {r.cancelText});
  cancel->setObjectName(r.cancelName.isEmpty() ? r.parts + QStringLiteral("Cancel") : r.cancelName);
  QPushButton* ok = dialogButton(dialog, r.dark, {r.okText, DialogButton::Role::raised});
  ok->setObjectName(r.okName.isEmpty() ? r.parts + QStringLiteral("Ok") : r.okName);
  row->addWidget(cancel);
  row->addWidget(ok);
  column->addLayout(row);

  // The answer goes out once, whichever way the dialog closes.
  auto answer = std::make_shared<std::optional<QString>>();
  // Shared so that the handler of finished() can empty it: what a lambda captures by value is
  // const inside it.
  auto shared = std::make_shared<std::function<void(std::optional<QString>)>>(std::move(done));
  // Takes copies of the request's parts, because r is a reference that may be gone once askText()
  // returns.
  auto confirm = [dialog, read, error, answer, trimmed = r.trimmed, problem = r.problem] {
    // The check sees the text exactly as the caller will get it, trimmed or not.
    const QString text = trimmed ? read().trimmed() : read();
    if (problem) {
      const QString why = problem(text);
      if (!why.isEmpty()) {
        error->setText(why);
        error->show();
        return;
      }
    }
    *answer = text;
    // accept() sends finished() before it returns, so the answer has to be stored first.
    dialog->accept();
  };
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  QObject::connect(ok, &QPushButton::clicked, dialog, confirm);
  onSubmit(confirm);
  QObject::connect(dialog, &QDialog::finished, dialog, [answer, shared](int result) {
    if (!*shared) return;
    // Taken out before the call, so a finished() that comes while the callback runs finds nothing
    // left to call.
    auto done = std::move(*shared);
    *shared = nullptr;
    // An empty text that was confirmed arrives as an empty string, not as none.
    done(result == QDialog::Accepted ? *answer : std::nullopt);
  });
  dialog->open();
  focus->setFocus();
  return dialog;
}
