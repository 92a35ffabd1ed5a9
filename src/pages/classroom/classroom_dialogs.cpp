/*
 * Builds three modal dialogs and hands their answers to the caller's callbacks. Two helpers supply
 * shared parts: one makes the shell with its heading, the other the button row, whose accept
 * button each dialog must wire itself. Answers travel through QDialog::accepted, so Cancel and
 * Escape, which reject, never reach a callback. The question form puts a check between its button
 * and accept(), so it can refuse to close. Dialogs delete themselves on close, so a returned
 * pointer must not be kept past that.
 */
#include "pages/classroom/classroom_dialogs.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "pages/classroom/classroom_widgets.h"
#include "shell/app_scope.h"
#include "shell/app_theme.h"

namespace classroom_ui {

namespace {

// Counts as light when there is no current AppScope. The dialogs read this while they are being
// built and bake the colours into style sheets.
bool darkNow() { return AppScope::current() && AppScope::current()->isDark(); }

// Returns a dialog that is not yet shown and writes its layout to `body`, which must not be null.
// Callers add their widgets below the heading and then call open().
QDialog* makeDialog(QWidget* parent, const QString& title, const QString& objectName, QVBoxLayout** body) {
  auto* d = new QDialog(parent);
  d->setObjectName(objectName);
  d->setWindowTitle(title);
  d->setModal(true);
  d->setAttribute(Qt::WA_DeleteOnClose);
  d->setStyleSheet(fieldStyle(darkNow()));
  auto* v = new QVBoxLayout(d);
  v->setContentsMargins(24, 20, 24, 16);
  v->setSpacing(12);
  auto* heading = new QLabel(title, d);
  // Keeps markup in a caller's title literal: "<b>" shows as typed instead of turning the text
  // bold.
  heading->setTextFormat(Qt::PlainText);
  heading->setFont(AppTheme::font(TypeScale::titleLarge, QFont::Bold));
  v->addWidget(heading);
  *body = v;
  return d;
}

// "Batal" and the answer button at the bottom right.
QPushButton* answerRow(QDialog* d, QVBoxLayout* v, const QString& acceptText, bool danger) {
  // Connects only "Batal". The accept button is returned unconnected because confirmations close
  // at once while the question form must run its check first.
  auto* row = new QHBoxLayout();
  row->addStretch(1);
  auto* cancel = new QPushButton(QStringLiteral("Batal"), d);
  cancel->setObjectName(QStringLiteral("cancelButton"));
  cancel->setProperty("variant", QStringLiteral("text"));
  auto* accept = new QPushButton(acceptText, d);
  accept->setObjectName(QStringLiteral("acceptButton"));
  // Makes Enter in a single-line field press this button; in the question form that means
  // trySave().
  accept->setDefault(true);
  if (danger) {
    // This local `red` hides the red() function called further down, so that function cannot be
    // used inside this block.
    const QColor red = darkNow() ? QColor(0xFFEF5350) : QColor(0xFFC62828);
    accept->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; }"
                                         "QPushButton:focus { border: 2px solid %2; }")
                              .arg(red.name(), AppTheme::forDark(darkNow()).scheme().onSurface.name()));
  }
  row->addWidget(cancel);
  row->addWidget(accept);
  v->addLayout(row);
  QObject::connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
  return accept;
}

}  // namespace

QDialog* confirmDialog(QWidget* parent, const QString& title, const QString& message, const QString& confirmLabel,
                       std::function<void()> yes, bool danger) {
  QVBoxLayout* v = nullptr;
  QDialog* d = makeDialog(parent, title, QStringLiteral("confirmDialog"), &v);
  QLabel* text = plainLabel(message, d);
  text->setMinimumWidth(360);
  v->addWidget(text);
  QPushButton* accept = answerRow(d, v, confirmLabel, danger);
  QObject::connect(accept, &QPushButton::clicked, d, &QDialog::accept);
  // Listens to accepted rather than to the button, so the callback runs once the dialog has been
  // accepted. An empty `yes` is allowed and just closes it.
  QObject::connect(d, &QDialog::accepted, d, [yes] {
    if (yes) yes();
  });
  d->open();
  return d;
}

QDialog* createClassDialog(QWidget* parent, std::function<void(const QString&)> done) {
  QVBoxLayout* v = nullptr;
  QDialog* d = makeDialog(parent, QStringLiteral("Buat Kelas Baru"), QStringLiteral("createClassDialog"), &v);
  auto* caption = new QLabel(QStringLiteral("Nama kelas"), d);
  caption->setFont(AppTheme::font(12, QFont::DemiBold));
  auto* name = new QLineEdit(d);
  name->setObjectName(QStringLiteral("classNameField"));
  name->setMinimumWidth(360);
  name->setMinimumHeight(36);
  caption->setBuddy(name);
  v->addWidget(caption);
  v->addWidget(name);
  QPushButton* create = answerRow(d, v, QStringLiteral("Buat"), false);
  QObject::connect(create, &QPushButton::clicked, d, &QDialog::accept);
  QObject::connect(name, &QLineEdit::returnPressed, d, &QDialog::accept);
  // Reading `name` here is fine because WA_DeleteOnClose defers the deletion to the event loop. A
  // name of only spaces trims to empty: the dialog closes and `done` is not called.
  QObject::connect(d, &QDialog::accepted, d, [name, done] {
    const QString text = name->text().trimmed();
    if (!text.isEmpty() && done) done(text);
  });
  d->open();
  name->setFocus();
  return d;
}

AddQuestionDialog::AddQuestionDialog(QWidget* parent, Check check) : QDialog(parent), check_(std::move(check)) {
  setObjectName(QStringLiteral("addQuestionDialog"));
  setWindowTitle(QStringLiteral("Tambah Soal (PG)"));
  setModal(true);
  setAttribute(Qt::WA_DeleteOnClose);
  setStyleSheet(fieldStyle(darkNow()));
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(24, 20, 24, 16);
  v->setSpacing(10);
  auto* heading = new QLabel(windowTitle(), this);
  heading->setFont(AppTheme::font(TypeScale::titleLarge, QFont::Bold));
  v->addWidget(heading);
  auto* caption = new QLabel(QStringLiteral("Pertanyaan"), this);
  caption->setFont(AppTheme::font(12, QFont::DemiBold));
  question_ = new QPlainTextEdit(this);
  question_->setObjectName(QStringLiteral("questionField"));
  // Without this, Tab would insert a tab character and keyboard users could not move on to the
  // options.
  question_->setTabChangesFocus(true);
  // Room for two lines plus 20 pixels: a line spacing of 16 gives a height of 52.
  question_->setFixedHeight(QFontMetrics(question_->font()).lineSpacing() * 2 + 20);
  question_->setMinimumWidth(420);
  caption->setBuddy(question_);
  v->addWidget(caption);
  v->addWidget(question_);
  auto* group = new QButtonGroup(this);
  for (int row = 0; row < 4; ++row) {
    // Row 2 gives "C", hence the object names "radioC" and "optionC".
    const QString letter(QChar(u'A' + row));
    auto* line = new QHBoxLayout();
    auto* radio = new QRadioButton(this);
    radio->setObjectName(QStringLiteral("radio") + letter);
    radio->setAccessibleName(QStringLiteral("Jawaban benar: opsi ") + letter);
    group->addButton(radio, row);
    auto* option = new QLineEdit(this);
    option->setObjectName(QStringLiteral("option") + letter);
    option->setPlaceholderText(QStringLiteral("Opsi ") + letter);
    option->setAccessibleName(QStringLiteral("Opsi ") + letter);
    option->setMinimumHeight(34);
    line->addWidget(radio);
    line->addWidget(option, 1);
    v->addLayout(line);
    radios_ << radio;
    options_ << option;
  }
  // Together with the exclusive group, this guarantees that one row is marked from the start.
  radios_.first()->setChecked(true);
  auto* hint = plainLabel(QStringLiteral("Pilih titik radio pada jawaban benar."), this);
  // HexArgb keeps the colour's alpha, which plain name() would drop.
  hint->setStyleSheet(QStringLiteral("color: %1;").arg(muted(darkNow()).name(QColor::HexArgb)));
  v->addWidget(hint);
  problem_ = plainLabel(QString(), this);
  problem_->setObjectName(QStringLiteral("questionProblem"));
  problem_->setStyleSheet(QStringLiteral("color: %1; font-weight: 600;").arg(red(darkNow()).name(QColor::HexArgb)));
  problem_->hide();
  v->addWidget(problem_);
  QPushButton* save = answerRow(this, v, QStringLiteral("Simpan"), false);
  connect(save, &QPushButton::clicked, this, &AddQuestionDialog::trySave);
}

QString AddQuestionDialog::question() const { return question_->toPlainText(); }

// Texts come back as typed, untrimmed and in row order, so chosenRow() indexes straight into this
// list: row 2 is option C.
QStringList AddQuestionDialog::options() const {
  QStringList out;
  for (const QLineEdit* o : options_) out << o->text();
  return out;
}

int AddQuestionDialog::chosenRow() const {
  for (int i = 0; i < radios_.size(); ++i)
    if (radios_[i]->isChecked()) return i;
  return 0;
}

// isHidden() tests the label's own hide flag, so the result does not depend on whether the dialog
// is on screen.
QString AddQuestionDialog::problemText() const { return problem_->isHidden() ? QString() : problem_->text(); }

// A text from `check_` is shown and the dialog stays open; nullopt, or no check at all, accepts.
void AddQuestionDialog::trySave() {
  if (check_) {
    if (const std::optional<QString> problem = check_(question(), options(), chosenRow())) {
      problem_->setText(*problem);
      problem_->show();
      return;
    }
  }
  accept();
}

// The constructor only builds the form; reporting to `done` and opening are added here. `done`
// reads the same getters as the check, so it receives exactly the values that passed.
AddQuestionDialog* addQuestionDialog(QWidget* parent, AddQuestionDialog::Check check,
                                     std::function<void(const QString&, const QStringList&, int)> done) {
  auto* d = new AddQuestionDialog(parent, std::move(check));
  QObject::connect(d, &QDialog::accepted, d, [d, done] {
    if (done) done(d->question(), d->options(), d->chosenRow());
  });
  d->open();
  d->questionField()->setFocus();
  return d;
}

}  // namespace classroom_ui
