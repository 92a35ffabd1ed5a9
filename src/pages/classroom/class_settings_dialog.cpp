/*
 * Builds the settings form and shows, under the class code, what the checker says about that code.
 * Edits to the code or the endpoint feed the checker, its changed signal runs showStatus(), and
 * the first check is started from the first showEvent(). The fields are filled before the signals
 * are connected, so presetting them starts no check. done() stops the checker when the dialog
 * finishes, and the free functions then hand the trimmed fields, or nothing, to the caller's
 * callback.
 */
#include "pages/classroom/class_settings_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "pages/classroom/classroom_widgets.h"
#include "shell/app_scope.h"
#include "shell/app_theme.h"
#include "widgets/spinner.h"

namespace {

// Without a current AppScope the dialog takes the light colours.
bool darkNow() { return AppScope::current() && AppScope::current()->isDark(); }

QLineEdit* field(QWidget* parent, QVBoxLayout* layout, const QString& label, const QString& objectName) {
  auto* caption = new QLabel(label, parent);
  caption->setTextFormat(Qt::PlainText);
  caption->setFont(AppTheme::font(12, QFont::DemiBold));
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(objectName);
  edit->setMinimumHeight(36);
  // As the caption's buddy the edit takes the focus from a mnemonic, should a label carry one, and
  // assistive tools can name the field by its caption.
  caption->setBuddy(edit);
  layout->addWidget(caption);
  layout->addWidget(edit);
  return edit;
}

// Overrides whatever interaction plainLabel() allows, so the hint text cannot be selected, and
// mutes the colour through this label's own palette.
QLabel* note(const QString& text, QWidget* parent) {
  QLabel* label = classroom_ui::plainLabel(text, parent);
  label->setTextInteractionFlags(Qt::NoTextInteraction);
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, classroom_ui::muted(darkNow()));
  label->setPalette(pal);
  return label;
}

}  // namespace

ClassSettingsDialog::ClassSettingsDialog(QWidget* parent, const std::optional<QString>& classCode,
                                         const QString& endpoint, const std::optional<QString>& currentName,
                                         const std::optional<QString>& currentNis, ClassroomTimers& timers,
                                         ClassCodeChecker::Lookup lookup)
    : QDialog(parent) {
  // The code is checked on the server the endpoint field names, which is
  // where it will be used once saved.
  if (!lookup)
    lookup = [this](const QString& code, QObject* context, std::function<void(std::optional<ClassInfo>)> done) {
      // endpoint_ is read when a lookup runs, not when the lambda is made: the field does not
      // exist yet at this point of the constructor, and later edits to it have to count.
      QuizServerClient::fetchClassInfoAt(endpoint_->text(), code, context, std::move(done));
    };
  // The checker is made before the fields, but its changed signal is connected only at the end,
  // once the widgets that showStatus() touches exist.
  checker_ = new ClassCodeChecker(timers, std::move(lookup), this);
  setObjectName(QStringLiteral("classSettingsDialog"));
  setWindowTitle(QStringLiteral("Pengaturan (Profil & Server)"));
  setModal(true);
  setStyleSheet(classroom_ui::fieldStyle(darkNow()));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(24, 20, 24, 16);
  outer->setSpacing(12);
  auto* title = new QLabel(windowTitle(), this);
  title->setFont(AppTheme::font(TypeScale::titleLarge, QFont::Bold));
  outer->addWidget(title);

  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget(scroll);
  // The content is 420 wide and the scroll area at least 440, which leaves 20 pixels for the
  // vertical bar; the horizontal one is switched off.
  content->setFixedWidth(420);
  auto* v = new QVBoxLayout(content);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(6);
  v->addWidget(note(QStringLiteral("Profil Siswa — dipakai untuk rekap nilai di guru. Isi sekali."), content));
  v->addSpacing(4);
  name_ = field(content, v, QStringLiteral("Nama lengkap"), QStringLiteral("nameField"));
  name_->setInputMethodHints(Qt::ImhNoPredictiveText);
  name_->setText(currentName.value_or(QString()));
  v->addSpacing(4);
  nis_ = field(content, v, QStringLiteral("NIS / No. Absen (opsional)"), QStringLiteral("nisField"));
  nis_->setText(currentNis.value_or(QString()));
  v->addSpacing(8);
  auto* divider = new QFrame(content);
  divider->setFrameShape(QFrame::HLine);
  divider->setFrameShadow(QFrame::Plain);
  divider->setStyleSheet(QStringLiteral("color: rgba(128,128,128,90);"));
  v->addWidget(divider);
  v->addSpacing(8);
  v->addWidget(note(
      QStringLiteral("Kode Kelas — diberikan guru sekali di awal; semua siswa sekelas memakai kode yang sama."),
      content));
  v->addSpacing(4);
  classCode_ = field(content, v, QStringLiteral("Kode Kelas"), QStringLiteral("classCodeField"));
  classCode_->setPlaceholderText(QStringLiteral("RPL-SC123"));
  classCode_->setInputMethodHints(Qt::ImhPreferUppercase);
  classCode_->setText(classCode.value_or(QString()));

  statusRow_ = new QWidget(content);
  auto* statusLayout = new QHBoxLayout(statusRow_);
  statusLayout->setContentsMargins(0, 2, 0, 2);
  statusLayout->setSpacing(8);
  spinner_ = new SpinnerWidget(16, statusRow_);
  spinner_->setColor(AppTheme::forDark(darkNow()).scheme().primary);
  status_ = new QLabel(statusRow_);
  status_->setObjectName(QStringLiteral("classCodeStatus"));
  status_->setTextFormat(Qt::PlainText);
  status_->setWordWrap(true);
  statusLayout->addWidget(spinner_);
  statusLayout->addWidget(status_, 1);
  v->addWidget(statusRow_);
  v->addSpacing(8);
  v->addWidget(note(QStringLiteral("Alamat server ulangan — sudah terisi otomatis. Ganti hanya bila situs Quorvane "
                                   "pindah domain."),
                    content));
  v->addSpacing(4);
  endpoint_ = field(content, v, QStringLiteral("Endpoint"), QStringLiteral("endpointField"));
  endpoint_->setPlaceholderText(QuizServerClient::defaultEndpoint());
  endpoint_->setInputMethodHints(Qt::ImhUrlCharactersOnly | Qt::ImhNoAutoUppercase);
  endpoint_->setText(endpoint);
  scroll->setWidget(content);
  scroll->setMinimumWidth(440);
  // Tall enough for the whole form plus 4 pixels, but at most 560: a hint of 500 gives 504, a hint
  // of 700 gives 560 and the form scrolls. It has to come after the last widget is added, or the
  // hint would be too small.
  scroll->setMinimumHeight(std::min(560, content->sizeHint().height() + 4));
  outer->addWidget(scroll, 1);

  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  cancel_ = new QPushButton(QStringLiteral("Batal"), this);
  cancel_->setProperty("variant", QStringLiteral("text"));
  save_ = new QPushButton(QStringLiteral("Simpan"), this);
  // Enter in one of the line edits presses the default button, so it saves.
  save_->setDefault(true);
  buttons->addWidget(cancel_);
  buttons->addWidget(save_);
  outer->addLayout(buttons);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  // Saving never waits for the check: an unknown code can still be saved.
  connect(save_, &QPushButton::clicked, this, &QDialog::accept);

  connect(classCode_, &QLineEdit::textChanged, checker_, &ClassCodeChecker::textChanged);
  // Another server may know the code otherwise: a typed code is checked again.
  connect(endpoint_, &QLineEdit::textChanged, this, [this] {
    // The trimmed text only decides whether there is a code to check; the checker gets the text as
    // typed. With a blank code, editing the endpoint starts nothing.
    if (!classCode_->text().trimmed().isEmpty()) checker_->textChanged(classCode_->text());
  });
  connect(checker_, &ClassCodeChecker::changed, this, &ClassSettingsDialog::showStatus);
  // Brings the status row in line with the checker before the dialog is first shown; otherwise an
  // idle spinner would stand there.
  showStatus();
}

// Nothing is validated here: a blank field comes back as an empty string, and " RPL-SC123 " as
// "RPL-SC123".
ClassSettings ClassSettingsDialog::settings() const {
  return ClassSettings{classCode_->text().trimmed(), endpoint_->text().trimmed(), name_->text().trimmed(),
                       nis_->text().trimmed()};
}

// isHidden() asks whether the row itself was hidden, so the answer also holds before the dialog is
// on screen, when isVisible() would be false.
QString ClassSettingsDialog::statusText() const { return statusRow_->isHidden() ? QString() : status_->text(); }

// Hiding the row leaves the spinner's own flag as it was, so both have to be asked.
bool ClassSettingsDialog::spinnerShown() const { return !statusRow_->isHidden() && !spinner_->isHidden(); }

// A running check wins over a message, so the verdict on an earlier text is not shown while a new
// one is awaited. With neither, the whole row goes and the form closes up.
void ClassSettingsDialog::showStatus() {
  const bool dark = darkNow();
  if (checker_->checking()) {
    spinner_->show();
    status_->setText(ClassCodeChecker::kCheckingText);
    classroom_ui::restyle(status_, QStringLiteral("color: %1;").arg(classroom_ui::muted(dark).name(QColor::HexArgb)));
    statusRow_->show();
  } else if (!checker_->statusMessage().isEmpty()) {
    spinner_->hide();
    status_->setText(checker_->statusMessage());
    const QColor c = checker_->valid() ? classroom_ui::green(dark) : classroom_ui::red(dark);
    classroom_ui::restyle(status_, QStringLiteral("color: %1; font-weight: 600;").arg(c.name(QColor::HexArgb)));
    statusRow_->show();
  } else {
    statusRow_->hide();
  }
}

void ClassSettingsDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A dialog that is hidden and shown again gets another show event; only the first one starts the
  // check.
  if (started_) return;
  started_ = true;
  // A code already there is checked at once, after the first frame.
  QTimer::singleShot(0, this, [this] { checker_->start(classCode_->text()); });
}

// accept(), reject() and closing the window all arrive here, so this one place stops the checker
// before finished is emitted.
void ClassSettingsDialog::done(int result) {
  checker_->stop();
  QDialog::done(result);
}

// The dialog deletes itself once closed, so the returned pointer may be used only until then.
ClassSettingsDialog* showClassSettingsDialog(QWidget* parent, const std::optional<QString>& classCode,
                                             const QString& endpoint, const std::optional<QString>& currentName,
                                             const std::optional<QString>& currentNis,
                                             std::function<void(std::optional<ClassSettings>)> done) {
  auto* dialog = new ClassSettingsDialog(parent, classCode, endpoint, currentName, currentNis);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // finished is emitted while the dialog still exists, so settings() can read its fields. An empty
  // callback is accepted and simply gets no result.
  QObject::connect(dialog, &QDialog::finished, dialog, [dialog, done = std::move(done)](int result) {
    if (!done) return;
    if (result == QDialog::Accepted) {
      done(dialog->settings());
    } else {
      done(std::nullopt);
    }
  });
  dialog->open();
  // Typing starts in the first field, as a keyboard user expects.
  dialog->nameField()->setFocus();
  return dialog;
}

ClassSettingsDialog* showClassSettingsDialog(QWidget* parent, const ClassSettings& shown,
                                             std::function<void(std::optional<ClassSettings>)> done) {
  // Only a string of length zero becomes nullopt: "" is unset, while " " is passed on as it is.
  const auto given = [](const QString& text) { return text.isEmpty() ? std::nullopt : std::optional<QString>(text); };
  return showClassSettingsDialog(parent, given(shown.classCode), shown.endpoint, given(shown.name), given(shown.nis),
                                 std::move(done));
}
