/*
 * Offers the interface languages in a sheet over the bottom of the window and passes the chosen
 * one to the scope's locale controller. open() makes the sheet a direct child of the host's
 * window, or returns the one already there. A click on a row and the Enter key both end in
 * choose(), which closes the sheet before it sets the locale. An option's position in
 * langOptions() is the shared key: the row index, the check mark and the chosen locale are all
 * looked up by it.
 */
#include "pages/desktop/language_selector.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include "pages/desktop/sim_widgets.h"
#include "shell/app_scope.h"
#include "widgets/fc_theme.h"

// Built on the first call and kept until exit, so returned references stay valid. The order
// matters: the first entry is the fallback of localeShortCode() and the row focused when nothing
// is checked.
const QList<LangOption>& langOptions() {
  static const QList<LangOption> options{
      {QStringLiteral("id"), QStringLiteral("Bahasa Indonesia"), QStringLiteral("ID")},
      {QStringLiteral("en"), QStringLiteral("English"), QStringLiteral("EN")},
  };
  return options;
}

QString localeShortCode(const std::optional<AppLocale>& chosen, const AppLocale& system) {
  const AppLocale resolved = resolveAppLocale(chosen ? *chosen : system);
  // A resolved language that is not in the list falls through to the first option's code, ID.
  for (const LangOption& o : langOptions())
    if (o.locale == resolved.languageCode) return o.shortCode;
  return langOptions().first().shortCode;
}

std::optional<int> checkedLangOption(const std::optional<AppLocale>& chosen) {
  if (!chosen) return std::nullopt;
  // Language and country must both match: a chosen id with an empty country gives row 0, while id
  // with a country gives no row at all.
  for (int i = 0; i < langOptions().size(); ++i)
    if (*chosen == AppLocale{langOptions()[i].locale, QString()}) return i;
  return std::nullopt;
}

namespace {

constexpr int kRowHeight = 56;
constexpr int kHeaderHeight = 72;

// One language row: check mark, name, code under it.
class LangRow : public QAbstractButton {
 public:
  LangRow(const LangOption& option, bool checked, bool dark, QWidget* parent)
      : QAbstractButton(parent), option_(option), checked_(checked), dark_(dark) {
    setText(option.displayName);
    setAccessibleName(option.displayName);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || hasFocus()) {
      QPainterPath bg;
      bg.addRoundedRect(QRectF(rect()).adjusted(8, 2, -8, -2), 8, 8);
      QColor tint = FcTheme::accent(dark_);
      tint.setAlpha(hasFocus() ? 34 : 20);
      p.fillPath(bg, tint);
    }
    // The icon spans x 24 to 46, so the texts start at 62 whether or not the mark is drawn, and
    // the names stay aligned.
    const QRectF icon(24, (height() - 22) / 2.0, 22, 22);
    if (checked_) paintIcon(p, Icon::checkCircle, icon, FcTheme::accent(dark_), kIconPanel);
    QFont name = font();
    name.setPixelSize(15);
    name.setWeight(checked_ ? QFont::DemiBold : QFont::Normal);
    p.setFont(name);
    p.setPen(checked_ ? FcTheme::accent(dark_) : FcTheme::textMuted(dark_));
    const double x = icon.right() + 16;
    p.drawText(QRectF(x, 8, width() - x - 16, 22), Qt::AlignLeft | Qt::AlignVCenter, option_.displayName);
    QFont code = font();
    code.setPixelSize(12);
    p.setFont(code);
    p.setPen(FcTheme::textFaint(dark_));
    p.drawText(QRectF(x, 30, width() - x - 16, 18), Qt::AlignLeft | Qt::AlignVCenter, option_.locale);
  }

 private:
  LangOption option_;
  bool checked_;
  bool dark_;
};

}  // namespace

LanguageSheet::LanguageSheet(AppScope& scope, QWidget* window) : QWidget(window), scope_(scope) {
  setObjectName(QStringLiteral("languageSheet"));
  dark_ = scope_.isDark();
  checked_ = checkedLangOption(scope_.localeController().value());  // read once
  setGeometry(window->rect());
  setFocusPolicy(Qt::StrongFocus);
  for (int i = 0; i < langOptions().size(); ++i) {
    auto* row = new LangRow(langOptions()[i], checked_ == i, dark_, this);
    row->setObjectName(QStringLiteral("languageRow%1").arg(i));
    connect(row, &QAbstractButton::clicked, this, [this, i] { choose(i); });
    // The rows hold the keyboard focus, so the sheet has to filter their key presses to handle the
    // arrows and Enter itself.
    row->installEventFilter(this);
    rows_ << row;
  }
  // The sheet is in no layout, so it follows the window's size by watching its resize events.
  window->installEventFilter(this);
  layoutRows();
}

LanguageSheet* LanguageSheet::current(QWidget* host) {
  QWidget* w = host ? host->window() : nullptr;
  return w ? w->findChild<LanguageSheet*>(QStringLiteral("languageSheet"), Qt::FindDirectChildrenOnly) : nullptr;
}

LanguageSheet* LanguageSheet::open(AppScope& scope, QWidget* host) {
  if (LanguageSheet* old = current(host)) return old;
  auto* sheet = new LanguageSheet(scope, host->window());
  sheet->show();
  sheet->raise();
  sheet->rows_.value(sheet->checked_.value_or(0))->setFocus();
  return sheet;
}

QRect LanguageSheet::sheetRect() const {
  // Two rows give 72 + 8 + 2 x 56 + 16 = 208, below the cap of 400. In a window of 1280 x 800 the
  // sheet is 560 wide and starts at x 360, y 592.
  const int h = std::min(400, kHeaderHeight + 8 + kRowHeight * int(rows_.size()) + 16);
  const int w = std::min(width(), 560);
  return QRect((width() - w) / 2, height() - h, w, h);
}

void LanguageSheet::layoutRows() {
  const QRect s = sheetRect();
  for (int i = 0; i < rows_.size(); ++i)
    rows_[i]->setGeometry(s.left(), s.top() + kHeaderHeight + 8 + i * kRowHeight, s.width(), kRowHeight);
}

void LanguageSheet::choose(int row) {
  if (row < 0 || row >= langOptions().size()) return;
  // dismiss() schedules the sheet's deletion, so the scope and the locale are taken into locals
  // first and the locale change needs no member of the sheet.
  AppScope& scope = scope_;
  const AppLocale locale{langOptions()[row].locale, QString()};
  // The sheet closes first, then the language changes.
  dismiss();
  scope.localeController().setLocale(locale);
}

void LanguageSheet::dismiss() {
  hide();
  deleteLater();
}

void LanguageSheet::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), QColor(0, 0, 0, 110));
  const QRectF s = sheetRect();
  QPainterPath path;
  // The shape reaches 16 pixels below the widget, so its lower round corners are cut off and only
  // the upper ones show.
  path.addRoundedRect(s.adjusted(0, 0, 0, 16), 16, 16);
  p.fillPath(path, FcTheme::pageBg(dark_));
  // Drag handle 36 x 4.
  QPainterPath handle;
  handle.addRoundedRect(QRectF(s.center().x() - 18, s.top() + 10, 36, 4), 2, 2);
  p.fillPath(handle, FcTheme::borderStrong(dark_));
  const QRectF globe(s.left() + 24, s.top() + 30, 22, 22);
  paintIcon(p, Icon::globe, globe, FcTheme::accent(dark_), kIconPanel);
  QFont title = font();
  title.setPixelSize(17);
  title.setWeight(QFont::Bold);
  p.setFont(title);
  p.setPen(FcTheme::text(dark_));
  p.drawText(QRectF(globe.right() + 12, globe.top() - 2, s.width() - 80, 26), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Pilih Bahasa"));
  p.setPen(QPen(FcTheme::border(dark_), 1));
  p.drawLine(QPointF(s.left(), s.top() + kHeaderHeight - 0.5), QPointF(s.right(), s.top() + kHeaderHeight - 0.5));
}

void LanguageSheet::mousePressEvent(QMouseEvent* e) {
  if (!sheetRect().contains(e->position().toPoint())) dismiss();
}

void LanguageSheet::keyPressEvent(QKeyEvent* e) {
  // Stays -1 when no row has the focus; Up and Down then both lead to row 0. The ends do not wrap:
  // Down on the last of two rows gives min(1, 2) = 1.
  int at = -1;
  for (int i = 0; i < rows_.size(); ++i)
    if (rows_[i]->hasFocus()) at = i;
  switch (e->key()) {
    case Qt::Key_Escape: dismiss(); return;
    case Qt::Key_Up: rows_.value(std::max(0, at - 1))->setFocus(); return;
    case Qt::Key_Down: rows_.value(std::min(int(rows_.size()) - 1, at + 1))->setFocus(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      if (at >= 0) choose(at);
      return;
    default: QWidget::keyPressEvent(e);
  }
}

bool LanguageSheet::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parent() && event->type() == QEvent::Resize) {
    setGeometry(parentWidget()->rect());
    layoutRows();
  }
  // Returning true keeps these keys from the row. Space is not among them, so the button turns it
  // into a click itself, which reaches choose() as well.
  if (event->type() == QEvent::KeyPress && rows_.contains(static_cast<QAbstractButton*>(watched))) {
    auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() == Qt::Key_Escape || k->key() == Qt::Key_Up || k->key() == Qt::Key_Down ||
        k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      keyPressEvent(k);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
