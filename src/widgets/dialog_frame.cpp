/*
 * Builds the frame and the buttons of small dialogs. A caller asks dialogFrame for a dialog and
 * gets back the column to fill below the heading, then makes its buttons with dialogButton on that
 * dialog. Both must be given the same `dark` value, or frame and buttons take their colours from
 * different sources. The new buttons are neither placed in a layout nor connected; both are left
 * to the caller.
 */
#include "widgets/dialog_frame.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/fc_theme.h"

QDialog* dialogFrame(QWidget* host, std::optional<bool> dark, const QString& title, QVBoxLayout*& column) {
  auto* dialog = new QDialog(host);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(title);
  dialog->setModal(true);
  // Tests whether a theme was given, not which one: `false` is the light theme and still sets the
  // palette.
  if (dark) {
    QPalette pal = dialog->palette();
    pal.setColor(QPalette::Window, FcTheme::panelBg(*dark));
    pal.setColor(QPalette::WindowText, FcTheme::text(*dark));
    pal.setColor(QPalette::Base, FcTheme::pageBg(*dark));
    pal.setColor(QPalette::Text, FcTheme::text(*dark));
    pal.setColor(QPalette::Button, FcTheme::tabBg(*dark));
    pal.setColor(QPalette::ButtonText, FcTheme::text(*dark));
    dialog->setPalette(pal);
    dialog->setAutoFillBackground(true);
  }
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

QPushButton* dialogButton(QDialog* dialog, std::optional<bool> dark, const DialogButton& spec) {
  // "&" is shown as written, not taken as a mnemonic.
  auto* b = new QPushButton(QString(spec.text).replace(QLatin1Char('&'), QStringLiteral("&&")), dialog);
  b->setCursor(Qt::PointingHandCursor);
  // In a QDialog push buttons are auto-default, so Enter could press one the user never chose.
  b->setAutoDefault(false);
  if (!dark) {
    // The application's style sheet draws text buttons by this property.
    if (spec.role != DialogButton::Role::raised) b->setProperty("variant", "text");
    return b;
  }
  b->setMinimumHeight(32);
  const QColor accent = FcTheme::accent(*dark);
  QString css;
  switch (spec.role) {
    case DialogButton::Role::plain:
      // HexArgb keeps the muted colour's alpha, which a plain name() would drop.
      css = QStringLiteral("color:%1;background:transparent;border:none;padding:4px 12px;").arg(FcTheme::textMuted(*dark).name(QColor::HexArgb));
      break;
    case DialogButton::Role::destructive:
      css = QStringLiteral("color:#E53935;background:transparent;border:none;padding:4px 12px;font-weight:600;");
      break;
    case DialogButton::Role::accent:
      css = QStringLiteral("color:%1;background:transparent;border:none;padding:4px 12px;font-weight:600;").arg(accent.name());
      break;
    case DialogButton::Role::raised:
      css = QStringLiteral("color:%1;background:%2;border:none;border-radius:6px;padding:4px 16px;font-weight:600;")
                .arg(*dark ? QStringLiteral("#10241F") : QStringLiteral("#FFFFFF"), accent.name());
      break;
  }
  b->setStyleSheet(QStringLiteral("QPushButton{") + css + QStringLiteral("}"));
  return b;
}
