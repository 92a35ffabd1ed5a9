/*
 * Builds the modal message, text and recent-file dialogs and hands each result to a callback
 * instead of blocking. A shared helper makes the themed window and heading, another styles the
 * buttons, and each builder adds its own rows. A result travels through a button handler that
 * marks the dialog answered, closes it and then calls the callback; a rejected dialog reports
 * std::nullopt. The make functions return a dialog that is not yet shown, and the member functions
 * that use them open it.
 */
#include "pages/desktop/workbench_dialogs.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/app_scope.h"
#include "widgets/auto_close_text_field.h"
#include "widgets/fc_theme.h"

namespace {

// Returns the dialog hidden, with the heading already in its layout. `column` is an output: the
// dialog owns that layout, and the caller appends its content below the heading.
QDialog* frame(QWidget* host, bool dark, const QString& title, QVBoxLayout*& column) {
  auto* dialog = new QDialog(host);
  // The dialog frees itself once closed, so a pointer to it must not be used after control has
  // returned to the event loop.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(title);
  dialog->setModal(true);
  QPalette pal = dialog->palette();
  pal.setColor(QPalette::Window, FcTheme::panelBg(dark));
  pal.setColor(QPalette::WindowText, FcTheme::text(dark));
  pal.setColor(QPalette::Base, FcTheme::pageBg(dark));
  pal.setColor(QPalette::Text, FcTheme::text(dark));
  pal.setColor(QPalette::Button, FcTheme::tabBg(dark));
  pal.setColor(QPalette::ButtonText, FcTheme::text(dark));
  dialog->setPalette(pal);
  dialog->setAutoFillBackground(true);
  column = new QVBoxLayout(dialog);
  column->setContentsMargins(22, 18, 22, 16);
  column->setSpacing(12);
  auto* heading = new QLabel(title, dialog);
  heading->setObjectName(QStringLiteral("dialogTitle"));
  QFont f = heading->font();
  f.setPixelSize(17);
  f.setWeight(QFont::DemiBold);
  heading->setFont(f);
  column->addWidget(heading);
  return dialog;
}

// Turns a role into a style sheet. Colours written with HexArgb keep their alpha, while a plain
// name() gives #RRGGBB and drops it.
QPushButton* button(QDialog* dialog, bool dark, const DialogButton& spec) {
  // "&" is shown as written, not taken as a mnemonic.
  auto* b = new QPushButton(QString(spec.text).replace(QLatin1Char('&'), QStringLiteral("&&")), dialog);
  b->setCursor(Qt::PointingHandCursor);
  b->setMinimumHeight(32);
  // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
  // whichever came first. With this off, Enter has a target just where a caller sets a default
  // button.
  b->setAutoDefault(false);
  const QColor accent = FcTheme::accent(dark);
  QString css;
  switch (spec.role) {
    case DialogButton::Role::plain:
      css = QStringLiteral("color:%1;background:transparent;border:none;padding:4px 12px;").arg(FcTheme::textMuted(dark).name(QColor::HexArgb));
      break;
    case DialogButton::Role::destructive:
      css = QStringLiteral("color:#E53935;background:transparent;border:none;padding:4px 12px;font-weight:600;");
      break;
    case DialogButton::Role::accent:
      css = QStringLiteral("color:%1;background:transparent;border:none;padding:4px 12px;font-weight:600;").arg(accent.name());
      break;
    case DialogButton::Role::raised:
      css = QStringLiteral("color:%1;background:%2;border:none;border-radius:6px;padding:4px 16px;font-weight:600;")
                .arg(dark ? QStringLiteral("#10241F") : QStringLiteral("#FFFFFF"), accent.name());
      break;
  }
  b->setStyleSheet(QStringLiteral("QPushButton{") + css + QStringLiteral("}"));
  return b;
}

}  // namespace

// Reports the pressed button as its position in `buttons`: with three buttons the last one gives
// 2. An empty list still makes a usable dialog, which can then end just in std::nullopt.
QDialog* QtWorkbenchDialogs::makeChoice(QWidget* host, bool dark, const QString& title, const QString& text,
                                        const QList<DialogButton>& buttons,
                                        std::function<void(std::optional<int>)> done) {
  QVBoxLayout* column = nullptr;
  QDialog* dialog = frame(host, dark, title, column);
  dialog->setObjectName(QStringLiteral("choiceDialog"));
  auto* body = new QLabel(text, dialog);
  body->setWordWrap(true);
  body->setMinimumWidth(320);
  QPalette bp = body->palette();
  bp.setColor(QPalette::WindowText, FcTheme::textMuted(dark));
  body->setPalette(bp);
  column->addWidget(body);
  column->addSpacing(4);
  auto* row = new QHBoxLayout();
  row->addStretch(1);
  // The handlers run long after this function has returned, so the flag and the callback live on
  // the heap and are shared by the lambdas. They are released along with the dialog's connections.
  auto answered = std::make_shared<bool>(false);
  auto shared = std::make_shared<std::function<void(std::optional<int>)>>(std::move(done));
  for (int i = 0; i < buttons.size(); ++i) {
    QPushButton* b = button(dialog, dark, buttons[i]);
    b->setObjectName(QStringLiteral("choice%1").arg(i));
    row->addWidget(b);
    QObject::connect(b, &QPushButton::clicked, dialog, [dialog, i, answered, shared] {
      *answered = true;
      // Closing comes first, so the callback runs with this dialog already hidden and may open
      // another. Deletion is deferred to the event loop, so the handler can still finish.
      dialog->accept();
      if (*shared) (*shared)(i);
    });
  }
  column->addLayout(row);
  // Escape and the window's close button end up here. The flag keeps a cancel from being reported
  // on top of an answer.
  QObject::connect(dialog, &QDialog::rejected, dialog, [answered, shared] {
    if (!*answered && *shared) (*shared)(std::nullopt);
  });
  return dialog;
}

// Offers one clickable row per path and passes the full path to `done`, not the shortened text on
// screen. An empty list leaves just the Close button.
QDialog* QtWorkbenchDialogs::makeRecent(QWidget* host, bool dark, const QStringList& paths,
                                        std::function<void(std::optional<QString>)> done) {
  QVBoxLayout* column = nullptr;
  QDialog* dialog = frame(host, dark, QStringLiteral("Recent Files"), column);
  dialog->setObjectName(QStringLiteral("recentDialog"));
  // The 44 is the left and right margin of 22 set in frame(), which leaves 300 pixels for the
  // rows.
  dialog->setFixedWidth(300 + 44);
  auto answered = std::make_shared<bool>(false);
  auto shared = std::make_shared<std::function<void(std::optional<QString>)>>(std::move(done));
  for (const QString& path : paths) {
    auto* row = new QPushButton(dialog);
    row->setObjectName(QStringLiteral("recentRow"));
    row->setCursor(Qt::PointingHandCursor);
    auto* lines = new QVBoxLayout(row);
    lines->setContentsMargins(10, 6, 10, 6);
    lines->setSpacing(1);
    // Takes what follows the last slash: "/home/docs/loop.txt" shows "loop.txt". A path without a
    // slash is shown whole.
    auto* name = new QLabel(path.section(QLatin1Char('/'), -1), row);
    QFont nf = name->font();
    nf.setPixelSize(13);
    nf.setWeight(QFont::Medium);
    name->setFont(nf);
    name->setStyleSheet(QStringLiteral("color:%1;").arg(FcTheme::textMuted(dark).name(QColor::HexArgb)));
    auto* full = new QLabel(row);
    QFont ff = full->font();
    ff.setPixelSize(10);
    full->setFont(ff);
    full->setStyleSheet(QStringLiteral("color:%1;").arg(FcTheme::textFaint(dark).name(QColor::HexArgb)));
    // The 280 is the row's 300 pixels less its side margins of 10 and 10. Eliding in the middle
    // keeps both the start of the path and the file name. The small font must be set before this,
    // because the metrics are taken from the label's current font.
    full->setText(full->fontMetrics().elidedText(path, Qt::ElideMiddle, 280));
    full->setToolTip(path);
    // The labels cover the button, so mouse events are passed through to it and the whole row acts
    // as one click target.
    for (QLabel* l : {name, full}) l->setAttribute(Qt::WA_TransparentForMouseEvents);
    lines->addWidget(name);
    lines->addWidget(full);
    // A push button works out its size hint from its own text and icon, not from a layout placed
    // on it, so the minimum height is set by hand.
    row->setMinimumHeight(row->sizeHint().height() + 12);
    row->setStyleSheet(QStringLiteral("QPushButton{background:%1;border:none;border-radius:6px;text-align:left;}"
                                      "QPushButton:hover{background:%2;}")
                           .arg(FcTheme::overlaySoft(dark).name(QColor::HexArgb), FcTheme::tabBg(dark).name(QColor::HexArgb)));
    column->addWidget(row);
    // The path is captured by value, since the caller's list may be gone by the time a row is
    // clicked.
    QObject::connect(row, &QPushButton::clicked, dialog, [dialog, path, answered, shared] {
      *answered = true;
      dialog->accept();
      if (*shared) (*shared)(path);
    });
  }
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  QPushButton* close = button(dialog, dark, {QStringLiteral("Close"), DialogButton::Role::accent});
  close->setObjectName(QStringLiteral("recentClose"));
  buttons->addWidget(close);
  column->addLayout(buttons);
  // Close goes through reject(), so it gives the same std::nullopt as Escape.
  QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
  QObject::connect(dialog, &QDialog::rejected, dialog, [answered, shared] {
    if (!*answered && *shared) (*shared)(std::nullopt);
  });
  return dialog;
}

// Returns as soon as the dialog is open; the answer comes later through `done`.
void QtWorkbenchDialogs::choose(const QString& title, const QString& text, const QList<DialogButton>& buttons,
                                std::function<void(std::optional<int>)> done) {
  makeChoice(host_, scope_.isDark(), title, text, buttons, std::move(done))->open();
}

// Asks for one line of text. Confirming delivers a string, possibly empty, while cancelling
// delivers std::nullopt, so callers can tell a blank entry from a cancel.
void QtWorkbenchDialogs::askText(const QString& title, const QString& label, const QString& initial,
                                 const QString& okText, std::function<void(std::optional<QString>)> done) {
  const bool dark = scope_.isDark();
  QVBoxLayout* column = nullptr;
  QDialog* dialog = frame(host_, dark, title, column);
  dialog->setObjectName(QStringLiteral("textDialog"));
  auto* caption = new QLabel(label, dialog);
  QPalette cp = caption->palette();
  cp.setColor(QPalette::WindowText, FcTheme::textDim(dark));
  caption->setPalette(cp);
  column->addWidget(caption);
  auto* field = new AutoCloseTextField(1, dialog);
  field->setObjectName(QStringLiteral("textDialogField"));
  field->setText(initial);
  field->setMinimumWidth(320);
  column->addWidget(field);
  auto* row = new QHBoxLayout();
  row->addStretch(1);
  QPushButton* cancel = button(dialog, dark, {QStringLiteral("Cancel")});
  QPushButton* ok = button(dialog, dark, {okText, DialogButton::Role::raised});
  ok->setObjectName(QStringLiteral("textDialogOk"));
  // Makes Enter press this button when the key reaches the dialog itself.
  ok->setDefault(true);
  row->addWidget(cancel);
  row->addWidget(ok);
  column->addLayout(row);
  auto answered = std::make_shared<bool>(false);
  auto shared = std::make_shared<std::function<void(std::optional<QString>)>>(std::move(done));
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  QObject::connect(ok, &QPushButton::clicked, dialog, [dialog, field, answered, shared] {
    *answered = true;
    // Outer spaces are dropped: "  Loop 1 " arrives as "Loop 1", and a blank entry arrives as an
    // empty string.
    const QString text = field->text().trimmed();
    dialog->accept();
    if (*shared) (*shared)(text);
  });
  // Enter in the field goes through the button's click, so both ways of confirming share one
  // handler.
  QObject::connect(field->lineEdit(), &QLineEdit::returnPressed, ok, &QPushButton::click);
  QObject::connect(dialog, &QDialog::rejected, dialog, [answered, shared] {
    if (!*answered && *shared) (*shared)(std::nullopt);
  });
  dialog->open();
  // Puts the cursor in the field, so typing can start without a click.
  field->lineEdit()->setFocus();
}

void QtWorkbenchDialogs::pickRecent(const QStringList& paths, std::function<void(std::optional<QString>)> done) {
  makeRecent(host_, scope_.isDark(), paths, std::move(done))->open();
}
