/*
 * Builds the widgets that surround the code view: the find bar, the completion popup, the hover
 * card, the breadcrumb and the minimap. The owner pushes data and colours in through setters,
 * which store them and ask for a repaint; user actions go out through std::function members that
 * are tested before each call, so an unset one is simply ignored. The find bar is made of Qt
 * controls, while the others paint themselves and find the item under the mouse by arithmetic that
 * must agree with their painting. The minimap also puts off its costly text layout until the next
 * paint and reuses the lines that did not change.
 */
#include "widgets/editor/editor_parts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "services/editing/completion_insert.h"
#include "services/editing/editor_palette.h"
#include "painters/icons.h"

namespace {

// The button takes no focus, so a click on it leaves the caret in the search or replace field and
// typing can go on. The parent owns the button.
QToolButton* smallButton(QWidget* parent, const QString& tip) {
  auto* b = new QToolButton(parent);
  b->setToolTip(tip);
  b->setAutoRaise(true);
  b->setFocusPolicy(Qt::NoFocus);
  b->setIconSize(QSize(16, 16));
  b->setFixedSize(26, 26);
  return b;
}

QColor alpha(QColor c, double a) {
  c.setAlphaF(a);
  return c;
}

// Colours are written as #AARRGGBB so that their alpha survives in the style sheet; the plain
// name() would drop it.
QString fieldStyle(const QColor& text, const QColor& border, const QColor& focus) {
  return QStringLiteral(
             "QLineEdit{background:transparent;color:%1;border:1px solid %2;border-radius:6px;padding:3px 6px;"
             "font-size:13px;}QLineEdit:focus{border-color:%3;}")
      .arg(text.name(QColor::HexArgb), border.name(QColor::HexArgb), focus.name(QColor::HexArgb));
}

}  // namespace

// ---------------------------------------------------------------- find bar

EditorFindBar::EditorFindBar(QWidget* parent) : QWidget(parent) {
  // Controls are created first and the callbacks wired last. The lambdas read the std::function
  // members when a signal arrives, so the owner may set or replace them at any time after
  // construction.
  setObjectName(QStringLiteral("findBar"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(8, 5, 8, 5);
  outer->setSpacing(4);
  auto* row = new QHBoxLayout;
  row->setSpacing(4);
  icon_ = new QLabel(this);
  icon_->setFixedWidth(18);
  find_ = new QLineEdit(this);
  find_->setObjectName(QStringLiteral("findField"));
  find_->setPlaceholderText(QStringLiteral("Cari (Enter = berikutnya, Shift+Enter = sebelumnya)"));
  count_ = new QLabel(this);
  count_->setObjectName(QStringLiteral("findMatchCount"));
  count_->setMinimumWidth(34);
  count_->setAlignment(Qt::AlignCenter);
  prev_ = smallButton(this, QStringLiteral("Sebelumnya"));
  next_ = smallButton(this, QStringLiteral("Berikutnya"));
  caseBtn_ = smallButton(this, QStringLiteral("Match case: off"));
  caseBtn_->setText(QStringLiteral("Aa"));
  replaceToggle_ = smallButton(this, QStringLiteral("Ganti (Ctrl+H)"));
  row->addWidget(icon_);
  row->addWidget(find_, 1);
  row->addWidget(count_);
  row->addWidget(prev_);
  row->addWidget(next_);
  row->addWidget(caseBtn_);
  row->addWidget(replaceToggle_);
  outer->addLayout(row);
  replaceRow_ = new QWidget(this);
  auto* r2 = new QHBoxLayout(replaceRow_);
  // The left margin of 22 is the 18-pixel icon plus the 4-pixel spacing of the row above, which
  // lines the replace field up with the search field.
  r2->setContentsMargins(22, 0, 0, 0);
  r2->setSpacing(6);
  replace_ = new QLineEdit(replaceRow_);
  replace_->setObjectName(QStringLiteral("replaceField"));
  replace_->setPlaceholderText(QStringLiteral("Ganti dengan…"));
  replaceBtn_ = new QPushButton(QStringLiteral("Ganti"), replaceRow_);
  replaceAllBtn_ = new QPushButton(QStringLiteral("Ganti semua"), replaceRow_);
  for (QPushButton* b : {replaceBtn_, replaceAllBtn_}) {
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
  }
  r2->addWidget(replace_, 1);
  r2->addWidget(replaceBtn_);
  r2->addWidget(replaceAllBtn_);
  outer->addWidget(replaceRow_);
  // An explicit hide keeps the row closed when the bar itself is shown; only setReplaceVisible
  // opens it.
  replaceRow_->hide();

  // Both fields send their key presses through eventFilter, which is how Enter and Escape are
  // caught before QLineEdit handles them.
  find_->installEventFilter(this);
  replace_->installEventFilter(this);
  // textEdited fires for the user's typing but not for setText, so filling the field from code
  // does not come back as a new query.
  connect(find_, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (onQueryEdited) onQueryEdited(t);
  });
  connect(replace_, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (onReplacementEdited) onReplacementEdited(t);
  });
  connect(prev_, &QToolButton::clicked, this, [this] {
    if (onStep) onStep(-1);
  });
  connect(next_, &QToolButton::clicked, this, [this] {
    if (onStep) onStep(+1);
  });
  connect(caseBtn_, &QToolButton::clicked, this, [this] {
    if (onToggleCase) onToggleCase();
  });
  connect(replaceToggle_, &QToolButton::clicked, this, [this] {
    if (onToggleReplace) onToggleReplace();
  });
  connect(replaceBtn_, &QPushButton::clicked, this, [this] {
    if (onReplace) onReplace();
  });
  connect(replaceAllBtn_, &QPushButton::clicked, this, [this] {
    if (onReplaceAll) onReplaceAll();
  });
}

// Shows or hides the replace row and turns the toggle into its opposite action. The icon is tinted
// with text_, so setPalette calls this again after a colour change.
void EditorFindBar::setReplaceVisible(bool on) {
  replaceRow_->setVisible(on);
  replaceToggle_->setToolTip(on ? QStringLiteral("Tutup") : QStringLiteral("Ganti (Ctrl+H)"));
  replaceToggle_->setIcon(iconSet(on ? Icon::close : Icon::findReplace, text_, 16, IconSetKind::fadedDisabled));
}

// Takes the result of a search worked out elsewhere. The two flags are kept because eventFilter
// needs hasMatches_ and setPalette replays both to recolour the case button.
void EditorFindBar::setState(const QString& countText, bool hasMatches, bool matchCase) {
  count_->setText(countText);
  hasMatches_ = hasMatches;
  matchCase_ = matchCase;
  prev_->setEnabled(hasMatches);
  next_->setEnabled(hasMatches);
  replaceBtn_->setEnabled(hasMatches);
  replaceAllBtn_->setEnabled(hasMatches);
  caseBtn_->setToolTip(matchCase ? QStringLiteral("Match case: on (Aa)") : QStringLiteral("Match case: off"));
  const QColor caseColor = matchCase ? QColor(0xFF, 0x98, 0x00) : alpha(text_, 0.55);
  caseBtn_->setStyleSheet(QStringLiteral("QToolButton{color:%1;font-size:12px;font-weight:800;border:none;}")
                              .arg(caseColor.name(QColor::HexArgb)));
}

// Stores the colours before anything else, since setReplaceVisible and setState at the end read
// text_ to rebuild their icon and style.
void EditorFindBar::setPalette(const EditorPalette& p) {
  text_ = p.chromeText;
  background_ = alpha(p.toolbarBackground, 0.9);
  border_ = p.divider;
  accent_ = p.accent;
  // A border with alpha below 40 of 255 would hardly show, so the text colour at a quarter opacity
  // stands in for it.
  const QString field = fieldStyle(p.chromeText, p.cardBorder.alpha() < 40 ? alpha(p.chromeText, 0.25) : p.cardBorder,
                                   p.accent);
  find_->setStyleSheet(field);
  replace_->setStyleSheet(field);
  count_->setStyleSheet(QStringLiteral("color:%1;font-size:12px;").arg(p.chromeTextMuted.name(QColor::HexArgb)));
  icon_->setPixmap(iconPixmap(Icon::search, p.chromeTextMuted, 16));
  prev_->setIcon(iconSet(Icon::arrowUp, p.chromeText, 16, IconSetKind::fadedDisabled));
  next_->setIcon(iconSet(Icon::arrowDown, p.chromeText, 16, IconSetKind::fadedDisabled));
  const QString button =
      QStringLiteral(
          "QPushButton{color:%1;background:%2;border:none;border-radius:6px;padding:4px 12px;font-size:12px;}"
          "QPushButton:disabled{color:%3;background:transparent;}")
          .arg(p.chromeText.name(QColor::HexArgb), alpha(p.accent, 0.25).name(QColor::HexArgb),
               alpha(p.chromeText, 0.35).name(QColor::HexArgb));
  replaceBtn_->setStyleSheet(button);
  replaceAllBtn_->setStyleSheet(button);
  // isVisibleTo(this) asks whether the row would show if the bar did. Plain isVisible is false
  // while the bar is hidden, and a palette change would then close an open replace row.
  setReplaceVisible(replaceRow_->isVisibleTo(this));
  setState(count_->text(), hasMatches_, matchCase_);
  update();
}

// Handles Escape and Enter for both fields; returning true stops the key from reaching the field.
// Other keys, and Enter when there are no matches, go on to normal handling.
bool EditorFindBar::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == find_ || watched == replace_) && event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    // A held key reaches this filter again and again. Leaving the repeats to the field means that
    // one press of Enter moves by one match only.
    if (k->isAutoRepeat()) return false;
    if (k->key() == Qt::Key_Escape) {
      if (onClose) onClose();
      return true;
    }
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && hasMatches_) {
      if (onStep) onStep(k->modifiers().testFlag(Qt::ShiftModifier) ? -1 : +1);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// The background is slightly translucent. The divider goes on afterwards, over the bottom pixel
// row.
void EditorFindBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), background_);
  p.fillRect(QRect(0, height() - 1, width(), 1), border_);
}

// ---------------------------------------------------------- completion popup

namespace {
struct KindStyle {
  QChar letter;
  QRgb color;
};
// Gives the badge letter and colour for a suggestion. The switch has no default label, so a
// compiler can warn about an enumerator without a case; the return after it covers values outside
// the enum.
KindStyle kindStyle(SuggestionKind k) {
  switch (k) {
    case SuggestionKind::keyword: return {u'k', 0xFF569CD6};
    case SuggestionKind::snippet: return {u's', 0xFFE5C07B};
    case SuggestionKind::member: return {u'm', 0xFF9CDCFE};
    case SuggestionKind::import: return {u'i', 0xFF98C379};
    case SuggestionKind::type: return {u'T', 0xFF4EC9B0};
    case SuggestionKind::variable: return {u'v', 0xFFD19A66};
    case SuggestionKind::function: return {u'f', 0xFFC586C0};
    case SuggestionKind::class_: return {u'C', 0xFF4EC9B0};
  }
  return {u'?', 0xFF888888};
}
// Row height and inner padding in pixels. Size, hit testing, scrolling and painting all use them,
// so they have to change together.
constexpr int kRow = 30;
constexpr int kPad = 4;
}  // namespace

// The popup refuses focus so that the keyboard stays with the code view while it is open. Mouse
// tracking delivers move events with no button held, which hover selection needs, and propagation
// is off so that mouse events do not pass on to the parent.
CompletionPopup::CompletionPopup(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("completionPopup"));
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
  setAttribute(Qt::WA_NoMousePropagation);
  hide();
}

// Rows plus padding and a one-pixel border at top and bottom, up to 260. Three items give 3 * 30 +
// 8 + 2 = 100; ten would need 310 and are capped, so the list scrolls.
QSize CompletionPopup::sizeHint() const {
  return {340, std::min(260, int(items_.size()) * kRow + 2 * kPad + 2)};
}

// Resets the scroll and resizes before keepSelectedVisible, because that method measures the
// visible part from the current height.
void CompletionPopup::setItems(const QList<CompletionItem>& items, int selected) {
  items_ = items;
  selected_ = selected;
  scrollTop_ = 0;
  resize(sizeHint());
  keepSelectedVisible();
  update();
}

// Returns early for the same row, so repeated calls cause no repaint.
void CompletionPopup::setSelected(int row) {
  if (row == selected_) return;
  selected_ = row;
  keepSelectedVisible();
  update();
}

// The visible height leaves out padding and border: 260 becomes 250. The helper gives a new offset
// only when one is needed; without a value the scroll position stays as it is.
void CompletionPopup::keepSelectedVisible() {
  const double view = height() - 2 * kPad - 2;
  if (auto top = completion_popup::scrollToSelected(selected_, scrollTop_, view)) scrollTop_ = *top;
}

// The list font is one pixel smaller than the size passed in, held between 10 and 16: 14 gives 13,
// and 20 gives 16.
void CompletionPopup::setPalette(const EditorPalette& p, double fontSize) {
  dark_ = p.isDark;
  fontSize_ = std::clamp(fontSize - 1, 10.0, 16.0);
  // White when the palette has no surface colour; otherwise the card colour if it is fully opaque,
  // and the toolbar colour if it is not, since code lies beneath the popup.
  background_ = p.surface.isValid() ? p.cardBackground.alpha() == 255 ? p.cardBackground : p.toolbarBackground
                                    : QColor(Qt::white);
  border_ = p.border.alpha() < 30 ? alpha(p.chromeText, 0.2) : p.border;
  text_ = p.text;
  muted_ = p.textMuted;
  update();
}

// Undoes the layout of paintEvent: y = 40 with no scroll gives (40 - 1 - 4) / 30 = 1.17, so row 1.
// floor matters above the first row, where y = 2 gives -0.1 and so -1; a plain cast would round
// that to row 0.
int CompletionPopup::rowAt(const QPoint& pos) const {
  const int row = int(std::floor((pos.y() - 1 - kPad + scrollTop_) / kRow));
  return row >= 0 && row < items_.size() ? row : -1;
}

// Paints back to front for each row: selection, badge, detail, label. The detail comes before the
// label because its width decides how much room the label gets.
void CompletionPopup::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(QPen(border_, 1));
  p.setBrush(background_);
  p.drawRoundedRect(box, 8, 8);
  // Clipping inside the border keeps half-scrolled rows from painting over the frame.
  p.setClipRect(rect().adjusted(1, 1, -1, -1));
  QFont mono(QStringLiteral("monospace"));
  QFont badge = mono;
  badge.setPixelSize(10);
  badge.setWeight(QFont::ExtraBold);
  QFont detail = mono;
  detail.setPixelSize(10);
  for (int i = 0; i < items_.size(); ++i) {
    const double y = 1 + kPad + i * kRow - scrollTop_;
    // Rows wholly above or below the popup are skipped, so a long list costs little more than its
    // visible rows.
    if (y + kRow < 0 || y > height()) continue;
    const CompletionItem& it = items_[i];
    const KindStyle ks = kindStyle(it.kind);
    const QColor kc = QColor::fromRgba(ks.color);
    if (i == selected_) {
      QColor bg = kc;
      // The highlight takes the suggestion's own colour, stronger on a dark palette (71 of 255)
      // than on a light one (46).
      bg.setAlpha(dark_ ? 71 : 46);
      p.setPen(Qt::NoPen);
      p.setBrush(bg);
      p.drawRoundedRect(QRectF(4, y, width() - 8, kRow), 4, 4);
    }
    QColor badgeBg = kc;
    badgeBg.setAlpha(64);
    const QRectF b(10, y + (kRow - 16) / 2.0, 16, 16);
    p.setPen(Qt::NoPen);
    p.setBrush(badgeBg);
    p.drawRoundedRect(b, 4, 4);
    p.setPen(kc);
    p.setFont(badge);
    p.drawText(b, Qt::AlignCenter, QString(ks.letter));
    QFont label = mono;
    label.setPixelSize(int(std::lround(fontSize_)));
    label.setWeight(i == selected_ ? QFont::Bold : QFont::Normal);
    p.setFont(label);
    p.setPen(text_);
    double right = width() - 10;
    if (it.detail && !it.detail->isEmpty()) {
      const QFontMetricsF dm(detail);
      // The detail is cut to at most 120 pixels and its width plus a gap of 8 comes off the
      // label's space. In a popup 340 wide a full detail moves right from 330 to 202, leaving 168
      // for the label, which starts at 34.
      const QString d = dm.elidedText(*it.detail, Qt::ElideRight, 120);
      const double dw = dm.horizontalAdvance(d);
      p.setFont(detail);
      p.setPen(muted_);
      p.drawText(QRectF(right - dw, y, dw, kRow), Qt::AlignVCenter | Qt::AlignRight, d);
      right -= dw + 8;
      p.setFont(label);
      p.setPen(text_);
    }
    const double lx = 34;
    const QString l = QFontMetricsF(label).elidedText(it.label, Qt::ElideRight, right - lx);
    p.drawText(QRectF(lx, y, right - lx, kRow), Qt::AlignVCenter | Qt::AlignLeft, l);
  }
}

// Reports the hovered row without changing selected_ itself; the highlight moves when setSelected
// is called.
void CompletionPopup::mouseMoveEvent(QMouseEvent* e) {
  const int row = rowAt(e->position().toPoint());
  if (row >= 0 && row != selected_ && onHoverRow) onHoverRow(row);
}

void CompletionPopup::mousePressEvent(QMouseEvent* e) {
  const int row = rowAt(e->position().toPoint());
  if (row >= 0 && onActivate) onActivate(row);
}

void CompletionPopup::wheelEvent(QWheelEvent* e) {
  const double content = items_.size() * kRow;
  const double view = height() - 2 * kPad - 2;
  // A usual wheel notch is 120 units, so dividing by 4 scrolls 30 pixels, exactly one row. The
  // inner max keeps the upper limit from going negative when the whole list fits, as std::clamp
  // requires.
  scrollTop_ = std::clamp(scrollTop_ - e->angleDelta().y() / 4.0, 0.0, std::max(0.0, content - view));
  update();
}

// ---------------------------------------------------------------- hover card

HoverCard::HoverCard(QWidget* window) : QWidget(window) {
  // The card lets mouse events through to whatever lies beneath, so it cannot catch clicks or
  // hover meant for the code.
  setObjectName(QStringLiteral("hoverCard"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

namespace {
struct HoverLayout {
  QFont message, explanation, title, kind, doc;
};
// Both measuring and painting take their fonts from here, which keeps the heights found in
// setContent valid in paintEvent.
HoverLayout hoverFonts() {
  HoverLayout f;
  f.message = QFont(QStringLiteral("monospace"));
  f.message.setPixelSize(12);
  f.explanation = QFont();
  f.explanation.setPixelSize(11);
  f.title = QFont(QStringLiteral("monospace"));
  f.title.setPixelSize(12);
  f.title.setBold(true);
  f.kind = QFont();
  f.kind.setPixelSize(10);
  f.doc = QFont();
  f.doc.setPixelSize(11);
  return f;
}
constexpr int kCardWidth = 360;
constexpr int kCardPad = 10;

// Counts the wrapped lines and gives each the font height times lineFactor. Three lines at a
// height of 14 and a factor of 1.35 make 56.7. Empty text still counts as one line.
double textHeight(const QFont& f, const QString& t, double width, double lineFactor) {
  const QFontMetricsF fm(f);
  const QRectF r = fm.boundingRect(QRectF(0, 0, width, 10000), Qt::TextWordWrap, t);
  const int lines = std::max(1, int(std::lround(r.height() / fm.lineSpacing())));
  return lines * fm.height() * lineFactor;
}
}  // namespace

void HoverCard::setContent(const QList<HoverRow>& rows, const std::optional<HoverSymbol>& symbol,
                           const EditorPalette& p) {
  // Walks through the rows and the symbol in the order paintEvent draws them and adds up the same
  // heights and gaps. A change to a width, factor or gap in one of the two methods has to be made
  // in the other, or text will be cut off or leave a hole.
  rows_ = rows;
  symbol_ = symbol;
  background_ = p.cardBackground.alpha() == 255 ? p.cardBackground : p.toolbarBackground;
  border_ = p.border.alpha() < 30 ? alpha(p.chromeText, 0.2) : p.border;
  text_ = p.text;
  muted_ = p.textMuted;
  accent_ = p.accent;
  const HoverLayout f = hoverFonts();
  const double inner = kCardWidth - 2 * kCardPad;
  double h = kCardPad;
  for (const HoverRow& r : rows_) {
    // The 21 pixels are the 15-pixel severity icon and a gap of 6, so row text wraps at 340 - 21 =
    // 319.
    h += textHeight(f.message, r.message, inner - 21, 1.35);
    if (!r.explanation.isEmpty()) h += 4 + textHeight(f.explanation, QStringLiteral("💡 ") + r.explanation, inner - 21, 1.3);
    h += 6;
  }
  if (symbol_) {
    h += textHeight(f.title, symbol_->title, inner, 1.2);
    h += textHeight(f.kind, symbol_->kindLine, inner, 1.2);
    if (!symbol_->doc.isEmpty()) h += 6 + textHeight(f.doc, symbol_->doc, inner, 1.3);
  } else if (!rows_.isEmpty()) {
    // Each row adds a gap of 6 after itself. With no symbol below, the last gap is taken back so
    // that only the normal padding remains.
    h -= 6;
  }
  h += kCardPad;
  resize(kCardWidth, int(std::ceil(h)));
  update();
}

void HoverCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // A soft shadow under the card.
  for (int i = 3; i >= 1; --i) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 18));
    p.drawRoundedRect(QRectF(rect()).adjusted(i - 1, i + 1, -(i - 1), 0), 8, 8);
  }
  // The card ends three pixels above the widget's bottom edge, which leaves a strip where the
  // shadow shows.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -3.5);
  p.setPen(QPen(border_, 1));
  p.setBrush(background_);
  p.drawRoundedRect(box, 8, 8);
  const HoverLayout f = hoverFonts();
  const double inner = kCardWidth - 2 * kCardPad;
  double y = kCardPad;
  for (const HoverRow& r : rows_) {
    // Severity 0 is an error and 1 a warning; other values get the info icon. The tint comes from
    // the row, not from the severity.
    const Icon icon =
        r.severity == 0 ? Icon::error : r.severity == 1 ? Icon::warning : Icon::info;
    p.drawPixmap(QPointF(kCardPad, y + 1), iconPixmap(icon, r.color, 15));
    const double mh = textHeight(f.message, r.message, inner - 21, 1.35);
    p.setFont(f.message);
    p.setPen(text_);
    p.drawText(QRectF(kCardPad + 21, y, inner - 21, mh), Qt::TextWordWrap | Qt::AlignVCenter, r.message);
    y += mh;
    if (!r.explanation.isEmpty()) {
      y += 4;
      const QString t = QStringLiteral("💡 ") + r.explanation;
      const double eh = textHeight(f.explanation, t, inner - 21, 1.3);
      p.setFont(f.explanation);
      p.setPen(muted_);
      p.drawText(QRectF(kCardPad + 21, y, inner - 21, eh), Qt::TextWordWrap | Qt::AlignVCenter, t);
      y += eh;
    }
    y += 6;
  }
  // The symbol follows the rows, so y already stands below the last row's gap, or at the top
  // padding when there are none.
  if (symbol_) {
    const double th = textHeight(f.title, symbol_->title, inner, 1.2);
    p.setFont(f.title);
    p.setPen(accent_);
    p.drawText(QRectF(kCardPad, y, inner, th), Qt::TextWordWrap | Qt::AlignVCenter, symbol_->title);
    y += th;
    const double kh = textHeight(f.kind, symbol_->kindLine, inner, 1.2);
    p.setFont(f.kind);
    p.setPen(muted_);
    p.drawText(QRectF(kCardPad, y, inner, kh), Qt::AlignVCenter, symbol_->kindLine);
    y += kh;
    if (!symbol_->doc.isEmpty()) {
      y += 6;
      const double dh = textHeight(f.doc, symbol_->doc, inner, 1.3);
      p.setFont(f.doc);
      p.setPen(text_);
      p.drawText(QRectF(kCardPad, y, inner, dh), Qt::TextWordWrap, symbol_->doc);
    }
  }
}

// ---------------------------------------------------------------- breadcrumb

EditorBreadcrumb::EditorBreadcrumb(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("breadcrumb"));
  setFixedHeight(28);
  setMouseTracking(true);
}

// An unchanged path returns early, so callers can send it often without causing repaints.
void EditorBreadcrumb::setItems(const QList<BreadcrumbItem>& items) {
  if (items == items_) return;
  items_ = items;
  update();
}

void EditorBreadcrumb::setColors(const QColor& background, const QColor& text, const QColor& primary,
                                 const QColor& tertiary, const QColor& outline, const QColor& hover) {
  background_ = background;
  text_ = text;
  primary_ = primary;
  tertiary_ = tertiary;
  outline_ = outline;
  hover_ = hover;
  update();
}

// Lays the chips out from left to right and is the one source of their positions for painting,
// clicks and hover. A label 50 pixels wide makes a chip of 4 + 13 + 3 + 50 + 4 = 74: the first
// covers 8 to 82, and the next starts at 106 after the 24 pixels kept for the chevron.
QList<QRectF> EditorBreadcrumb::chipRects() const {
  QList<QRectF> rects;
  double x = 8;
  for (int i = 0; i < items_.size(); ++i) {
    if (i > 0) x += 4 + 16 + 4;
    QFont f;
    f.setPixelSize(12);
    // A label with a dot in it is treated as a file name and set heavier. paintEvent uses the same
    // test and weights; otherwise the text would not fit its measured chip.
    f.setWeight(items_[i].label.contains(u'.') ? QFont::DemiBold : QFont::Medium);
    const double w = 4 + 13 + 3 + QFontMetricsF(f).horizontalAdvance(items_[i].label) + 4;
    rects.append(QRectF(x, 3, w, 22));
    x += w;
  }
  return rects;
}

void EditorBreadcrumb::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), background_);
  const QList<QRectF> rects = chipRects();
  for (int i = 0; i < items_.size(); ++i) {
    const QRectF r = rects[i];
    if (i > 0) {
      QPen pen(outline_, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
      p.setPen(pen);
      // This is the middle of the gap between two chips: a chip starting at 106 puts the chevron
      // at 94, halfway between 82 and 106.
      const double cx = r.left() - 4 - 8;
      QPainterPath chevron;
      chevron.moveTo(cx - 2.5, 14 - 4.5);
      chevron.lineTo(cx + 2.5, 14);
      chevron.lineTo(cx - 2.5, 14 + 4.5);
      p.drawPath(chevron);
    }
    if (i == hovered_) {
      p.setPen(Qt::NoPen);
      p.setBrush(hover_);
      p.drawRoundedRect(r, 4, 4);
    }
    const BreadcrumbItem& it = items_[i];
    const bool file = it.label.contains(u'.');
    const Icon icon = it.icon == BreadcrumbItem::file    ? Icon::file
                            : it.icon == BreadcrumbItem::klass ? Icon::klass
                                                               : Icon::function;
    p.drawPixmap(QPointF(r.left() + 4, r.top() + (r.height() - 13) / 2), iconPixmap(icon, file ? primary_ : tertiary_, 13));
    QFont f;
    f.setPixelSize(12);
    f.setWeight(file ? QFont::DemiBold : QFont::Medium);
    p.setFont(f);
    p.setPen(text_);
    p.drawText(QRectF(r.left() + 4 + 13 + 3, r.top(), r.width() - 20, r.height()), Qt::AlignVCenter, it.label);
  }
}

void EditorBreadcrumb::mousePressEvent(QMouseEvent* e) {
  const QList<QRectF> rects = chipRects();
  for (int i = 0; i < rects.size(); ++i)
    if (rects[i].contains(e->position()) && onJump) onJump(items_[i].line);
}

// Finds the chip under the pointer, or -1 between chips, and touches cursor and display only when
// that changes. This depends on the mouse tracking switched on in the constructor.
void EditorBreadcrumb::mouseMoveEvent(QMouseEvent* e) {
  int h = -1;
  const QList<QRectF> rects = chipRects();
  for (int i = 0; i < rects.size(); ++i)
    if (rects[i].contains(e->position())) h = i;
  if (h != hovered_) {
    hovered_ = h;
    setCursor(h >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
  }
}

// No move event arrives once the pointer is outside, so the highlight has to be cleared here.
void EditorBreadcrumb::leaveEvent(QEvent*) {
  hovered_ = -1;
  update();
}

// ------------------------------------------------------------------- minimap

EditorMinimap::EditorMinimap(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("minimap"));
  setFixedWidth(int(minimap::width));
  setCursor(Qt::PointingHandCursor);
}

void EditorMinimap::setContent(const QString& text, const QSet<int>& errorLines, const QSet<int>& warningLines,
                               const EditorPalette& p, double lineHeight) {
  // Looks up a token class in the palette and falls back when it has no valid colour. The plain
  // colour is resolved first because it serves as the fallback for the other classes.
  auto colorOf = [&](const char* cls, const QColor& fallback) {
    const QColor c = p.style(QString::fromLatin1(cls)).color;
    return c.isValid() ? c : fallback;
  };
  const QColor plain = colorOf("root", QColor::fromRgba(0xFFC8C8C8));
  MinimapColors colors{plain, colorOf("keyword", plain), colorOf("string", plain), colorOf("number", plain),
                       colorOf("comment", plain)};
  const bool colorsChanged = colors.plain != colors_.plain || colors.keyword != colors_.keyword ||
                             colors.string != colors_.string || colors.number != colors_.number ||
                             colors.comment != colors_.comment || dark_ != p.isDark;
  // Cached lines hold finished colours and their key does not include them, so a palette change
  // must empty the cache or old colours would stay.
  if (colorsChanged) cache_.clear();
  colors_ = colors;
  dark_ = p.isDark;
  errors_ = errorLines;
  warnings_ = warningLines;
  if (std::abs(lineHeight - lineHeight_) > 0.01) dirty_ = true;
  lineHeight_ = lineHeight;
  // Only the drawn lines are kept; the rest only counts.
  lineCount_ = int(text.count(u'\n')) + 1;
  // Finds the newline that ends the last drawable line. If the limit were 3, "a, b, c, d" on four
  // lines would be cut after c; a text with fewer newlines than the limit leaves cut at -1 and is
  // kept whole. lineCount_ still covers the full text, so the scale fits the whole document.
  int cut = -1;
  for (int i = 0, from = 0; i < minimap::maxDrawnLines; ++i) {
    cut = int(text.indexOf(u'\n', from));
    if (cut < 0) break;
    from = cut + 1;
  }
  lines_ = (cut < 0 ? text : text.left(cut)).split(u'\n');
  dirty_ = true;
  update();
}

void EditorMinimap::setScrollState(const MinimapState& state) {
  if (state == state_) return;
  state_ = state;
  update();
}

// Rebuilds only after a change of at least 4 pixels. The comparison is with the height of the last
// rebuild, so several small steps add up until they count.
void EditorMinimap::resizeEvent(QResizeEvent*) {
  if (std::abs(height() - lastHeight_) >= 4) dirty_ = true;
}

// Does the work that setContent and resizeEvent merely mark as due, so several changes before a
// paint cost one rebuild. It ends with one glyph entry per drawn line, in order.
void EditorMinimap::ensureGlyphs() {
  if (!dirty_) return;
  dirty_ = false;
  lastHeight_ = height();
  const double content = std::max(lineCount_ * lineHeight_, 1.0);
  // Shrinks the document to the widget's height but does not enlarge it: 1000 lines of 20 in a
  // height of 600 give 0.03, while 10 such lines stay at 1. The lower limit of 1.0 on content
  // avoids a division by zero.
  scale_ = std::min(height() / content, 1.0);
  const int count = std::min<int>(int(lines_.size()), minimap::maxDrawnLines);
  glyphs_.clear();
  glyphs_.reserve(count);
  QFont f(QStringLiteral("monospace"));
  f.setPixelSize(int(minimap::fontPixels));
  const QFontMetricsF fm(f);
  QHash<QString, Glyph> next;
  for (int i = 0; i < count; ++i) {
    const QString& line = lines_[i];
    // Line numbers in the sets count from 1. A line in both sets is marked as an error.
    const int mark = errors_.contains(i + 1) ? 1 : warnings_.contains(i + 1) ? 2 : 0;
    // The mark is part of the key, so a line that gains or loses an error gets a new layout
    // although its text is the same. The line number is left out, so lines that only moved are
    // still found.
    const QString key = QString::number(mark) + u'\x1f' + line;
    auto hit = cache_.constFind(key);
    if (hit != cache_.constEnd()) {
      glyphs_.push_back(*hit);
      next.insert(key, *hit);
      continue;
    }
    Glyph g;
    QList<MinimapSpan> spans;
    if (mark == 1)
      spans = {{line, QColor::fromRgba(0xFFF14C4C)}};
    else if (mark == 2)
      spans = {{line, QColor::fromRgba(0xFFE8930C)}};
    else
      spans = minimap::tokenizeLine(line, colors_);
    // Each piece stores its own x offset, the summed widths of the pieces before it, because a
    // static text is drawn in a single pen colour.
    double x = 0;
    for (const MinimapSpan& s : spans) {
      QStaticText st(s.text);
      st.setTextFormat(Qt::PlainText);
      st.prepare(QTransform(), f);
      g.pieces.append(st);
      g.colors.append(s.color);
      g.xs.append(x);
      x += fm.horizontalAdvance(s.text);
    }
    ++layoutsMade_;
    glyphs_.push_back(g);
    next.insert(key, g);
  }
  // Replacing the cache with the entries used this time drops lines that have left the text, so it
  // cannot grow beyond the drawn lines.
  cache_ = std::move(next);
}

void EditorMinimap::paintEvent(QPaintEvent*) {
  ensureGlyphs();
  QPainter p(this);
  const QSizeF size = this->size();
  p.fillRect(rect(), minimap::background(dark_));
  // Text is painted in document units under the scale; the 4-pixel left margin is applied before
  // scaling and so keeps its width.
  p.save();
  p.setClipRect(QRectF(4, 0, size.width() - 4, size.height()));
  p.translate(4, 0);
  p.scale(scale_, scale_);
  QFont f(QStringLiteral("monospace"));
  f.setPixelSize(int(minimap::fontPixels));
  p.setFont(f);
  const double visibleTop = 0;
  // Converts the widget height back to document units for the test below: 600 pixels at a scale of
  // 0.03 reach down to 20000.
  const double visibleBottom = size.height() / std::max(scale_, 1e-6);
  for (size_t i = 0; i < glyphs_.size(); ++i) {
    const double y = i * lineHeight_;
    if (y + lineHeight_ < visibleTop || y > visibleBottom) continue;
    const Glyph& g = glyphs_[i];
    for (int k = 0; k < g.pieces.size(); ++k) {
      p.setPen(g.colors[k]);
      p.drawStaticText(QPointF(g.xs[k], y), g.pieces[k]);
    }
  }
  // The thumb and the left edge are in widget pixels, so scale and clip have to be removed first.
  p.restore();
  MinimapPaintInput in;
  in.lineCount = lineCount_;
  in.lineHeight = lineHeight_;
  in.state = state_;
  in.scale = scale_;
  in.isDark = dark_;
  // The thumb is optional; without a rectangle none is drawn. It is painted after the text and
  // lies over it.
  if (auto thumb = minimap::thumbRect(in, size)) {
    p.fillRect(*thumb, minimap::thumbFill(dark_));
    p.setPen(QPen(minimap::thumbOutline(dark_), 1));
    p.drawRect(thumb->adjusted(0.5, 0.5, -0.5, -0.5));
  }
  p.fillRect(QRectF(0, 0, 1, size.height()), dark_ ? QColor(255, 255, 255, 18) : QColor(0, 0, 0, 20));
}

// Passes the click on as a fraction of the height and does not scroll by itself; the thumb moves
// when setScrollState brings the new state. A zero height is ruled out before the fraction is
// computed.
void EditorMinimap::mousePressEvent(QMouseEvent* e) {
  if (onSeek && height() > 0) onSeek(minimap::seekFraction(e->position().y(), height()));
}

// Dragging with the left button held keeps seeking, by the same fraction as a click.
void EditorMinimap::mouseMoveEvent(QMouseEvent* e) {
  if ((e->buttons() & Qt::LeftButton) && onSeek && height() > 0)
    onSeek(minimap::seekFraction(e->position().y(), height()));
}
