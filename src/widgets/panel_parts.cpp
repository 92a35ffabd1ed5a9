/*
 * Builds the widgets, style sheets, frame and snack messages that team cards have in common, and
 * reads back the texts a card shows. The functions keep no state: colours are looked up from the
 * `dark` flag on each call, so a caller has to fetch the sheets again after a theme change. Both
 * sheet builders fill numbered placeholders with theme colours in one `arg` call.
 */
#include "widgets/panel_parts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

#include "widgets/fc_theme.h"
#include "widgets/snack_bar.h"

namespace panelparts {

// The labels become children of `card`, but the returned row has no parent yet, so the caller must
// add it to a layout. `icon` and `titleLabel` are outputs; their earlier values are overwritten.
QHBoxLayout* teamTitleRow(QWidget* card, const QString& title, int titleSize, QLabel*& icon, QLabel*& titleLabel) {
  auto* row = new QHBoxLayout;
  row->setSpacing(6);
  icon = plainLabel(QStringLiteral("🤝"), card, 15, QFont::Normal, false);
  titleLabel = plainLabel(title, card, titleSize, QFont::Bold, false);
  row->addWidget(icon);
  row->addWidget(titleLabel);
  row->addStretch(1);
  return row;
}

void showMessage(QWidget* card, const QString& text, int ms) {
  SnackOptions options;
  options.durationMs = ms;
  SnackBar::showOn(card->window(), text, options);
}

QColor onAccent(bool dark) { return dark ? QColor(0x00, 0x2B, 0x24) : QColor(Qt::white); }

QString filledButtonSheet(bool dark, bool inkWhenDisabled) {
  const QColor accent = FcTheme::accent(dark);
  const QString disabled = inkWhenDisabled ? QStringLiteral("QPushButton:disabled { background: %5; color: %2; }")
                                           : QStringLiteral("QPushButton:disabled { background: %5; }");
  // The parts are joined before `arg` runs, so `%5` and an optional second `%2` in the disabled
  // rule are filled too.
  return QString(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 8px; padding: 6px 12px; }"
                                 "QPushButton:hover { background: %3; }"
                                 "QPushButton:focus { border: 2px solid %4; }") +
                 disabled)
      .arg(accent.name(), onAccent(dark).name(), accent.lighter(110).name(), FcTheme::text(dark).name(QColor::HexArgb),
           withAlpha(accent, 0.55).name(QColor::HexArgb));
}

QString outlinedButtonSheet(bool dark, const QString& padding) {
  const QColor accent = FcTheme::accent(dark);
  // Placeholders are matched by number, not position: `%6`, the padding, stands in the first rule
  // although it is the last argument.
  return QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %2; border-radius: 8px;"
                        " padding: %6; }"
                        "QPushButton:hover, QPushButton:focus { background: %3; border-color: %1; }"
                        "QPushButton:disabled { color: %4; border-color: %5; }")
      .arg(accent.name(QColor::HexArgb), withAlpha(accent, 0.6).name(QColor::HexArgb),
           withAlpha(accent, 0.12).name(QColor::HexArgb), FcTheme::textFaint(dark).name(QColor::HexArgb),
           FcTheme::border(dark).name(QColor::HexArgb), padding);
}

void paintCardFrame(QWidget* w, const QColor& fill, bool dark) {
  QPainter p(w);
  p.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset keeps the one-pixel border inside the widget: at width 100 the line is
  // centred on 0.5 and 99.5, covering 0 to 1 and 99 to 100.
  const QRectF r = QRectF(w->rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setBrush(fill);
  p.setPen(QPen(FcTheme::border(dark), 1));
  p.drawRoundedRect(r, 10, 10);
}

QStringList shownTexts(const QWidget* root) {
  QStringList out;
  for (const QLabel* l : root->findChildren<QLabel*>()) {
    // `isVisibleTo` ignores whether `root` itself is shown, so a hidden card still reports its
    // texts.
    if (!l->isVisibleTo(root) || l->text().isEmpty() || l->property("stale").toBool()) continue;
    out << l->text();
  }
  for (const QPushButton* b : root->findChildren<QPushButton*>())
    if (b->isVisibleTo(root) && !b->text().isEmpty()) out << b->text();
  return out;
}

}  // namespace panelparts
