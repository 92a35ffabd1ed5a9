#pragma once
// The dialogs of the teacher panel. Each opens without a nested event loop
// (open()), is a child of the panel (tests find it with findChild) and
// reports through a callback that runs only for an explicit answer.

#include <QDialog>
#include <QStringList>
#include <functional>
#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QLabel;

namespace classroom_ui {

// The panel's confirmation: the title, the message, "Batal" and a filled red
// button with `confirmLabel`. Only that button calls `yes`; every other way
// out counts as no.
QDialog* confirmDialog(QWidget* parent, const QString& title, const QString& message, const QString& confirmLabel,
                       std::function<void()> yes, bool danger = true);

// "Buat Kelas Baru": one field "Nama kelas", focused; "Buat" gives the
// trimmed text (nothing for an empty one).
QDialog* createClassDialog(QWidget* parent, std::function<void(const QString& name)> done);

// "Tambah Soal (PG)": the question, four options A-D with one radio group (on
// A at first) marking the correct one. "Simpan" checks the entry and keeps
// the dialog open with the reason when it cannot be sent, so nothing typed is
// lost; `done` gets the question, the four option texts and the marked row.
class AddQuestionDialog : public QDialog {
  Q_OBJECT
 public:
  using Check = std::function<std::optional<QString>(const QString&, const QStringList&, int)>;
  AddQuestionDialog(QWidget* parent, Check check);
  QString question() const;
  QStringList options() const;
  int chosenRow() const;
  QPlainTextEdit* questionField() const { return question_; }
  QLineEdit* optionField(int row) const { return options_.value(row); }
  QRadioButton* radio(int row) const { return radios_.value(row); }
  QString problemText() const;

  void trySave();

 private:
  Check check_;
  QPlainTextEdit* question_;
  QList<QLineEdit*> options_;
  QList<QRadioButton*> radios_;
  QLabel* problem_;
};
AddQuestionDialog* addQuestionDialog(QWidget* parent, AddQuestionDialog::Check check,
                                     std::function<void(const QString&, const QStringList&, int)> done);

}  // namespace classroom_ui
