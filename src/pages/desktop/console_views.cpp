/*
 * Shows the console lines of a run and, in a second view, the texts its output nodes printed. The
 * console widget stacks a hint, a list and a colour legend; the console's reset and appended
 * signals lead to noteLines, which feeds the legend, and to refresh, which swaps the hint for the
 * list. The output view is a scroll area around one hand-painted child. That child measures its
 * cards with textRect both for its height and for painting, so a change of texts or font size has
 * to go through the setters, which renew the minimum height.
 */
#include "pages/desktop/console_views.h"

#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "controllers/desktop/workbench_console.h"
#include "widgets/console_legend.h"
#include "widgets/fc_buttons.h"
#include "widgets/fc_theme.h"
#include "widgets/mono_font.h"

// ---- console ---------------------------------------------------------------------------------------

WorkbenchConsoleView::WorkbenchConsoleView(WorkbenchConsole& console, QWidget* parent)
    : QWidget(parent), console_(console) {
  setObjectName(QStringLiteral("consoleView"));
  model_ = new ConsoleLineModel(console_, this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(8, 8, 8, 8);
  column->setSpacing(8);
  hint_ = new QLabel(this);
  hint_->setObjectName(QStringLiteral("consoleHint"));
  QFont hf = hint_->font();
  hf.setPixelSize(12);
  hint_->setFont(hf);
  hint_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  column->addWidget(hint_);
  list_ = new QListView(this);
  list_->setObjectName(QStringLiteral("consoleList"));
  list_->setModel(model_);
  // The view measures one row and reuses its size for the others, which keeps long output cheap to
  // lay out but rules out rows of different heights.
  list_->setUniformItemSizes(true);
  list_->setSpacing(1);  // 2 px between lines
  list_->setFrameShape(QFrame::NoFrame);
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setFocusPolicy(Qt::NoFocus);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  list_->setAttribute(Qt::WA_TranslucentBackground);
  // With the viewport unfilled, the colour painted by this widget's own paintEvent shows behind
  // the rows.
  list_->viewport()->setAutoFillBackground(false);
  column->addWidget(list_, 1);
  legend_ = new ConsoleColorLegend(this);
  legend_->setObjectName(QStringLiteral("consoleLegend"));
  column->addWidget(legend_);
  column->addStretch(0);

  connect(&console_, &WorkbenchConsole::reset, this, [this] {
    // Cleared before the rescan, as kinds seen before the reset may no longer occur. Starting
    // noteLines at 0 also makes it replace the legend's text when only normal lines are left.
    for (bool& s : seen_) s = false;
    noteLines(0, console_.size());
    refresh();
  });
  connect(&console_, &WorkbenchConsole::appended, this, [this](int first, int count) {
    // An append that starts at index 0 went into an empty console, so the hint has to give way to
    // the list.
    const bool wasEmpty = first == 0;
    noteLines(first, count);
    if (wasEmpty) refresh();
  });
  setFontSize(12);
  setLanguage(language_);
  setDark(true);
  // The console may already hold lines whose signals came before the connections above, so they
  // are scanned by hand. noteLines goes first because refresh reads the legend's chips.
  noteLines(0, console_.size());
  refresh();
}

void WorkbenchConsoleView::noteLines(int first, int count) {
  // The legend names the kinds among the raw lines; it changes only when a new kind appears.
  bool changed = false;
  for (int i = first; i < first + count; ++i) {
    const ConsoleKind k = classifyConsoleLine(console_.lines().at(i));
    if (k != ConsoleKind::normal && !seen_[int(k)]) {
      seen_[int(k)] = true;
      changed = true;
    }
  }
  // A scan from 0 sets the text even without a new kind; otherwise the legend would keep the text
  // of the console before a reset.
  if (changed || first == 0) legend_->setText(console_.joined());
}

void WorkbenchConsoleView::refresh() {
  const bool empty = console_.isEmpty();
  hint_->setVisible(empty);
  list_->setVisible(!empty);
  legend_->setVisible(!empty && !legend_->chips().isEmpty());
  auto* column = static_cast<QVBoxLayout*>(layout());
  // While empty, the hint takes the column's spare height and its top alignment keeps the text at
  // the top. With lines present it drops to 0 and the list, at stretch 1, gets the room.
  column->setStretch(column->indexOf(hint_), empty ? 1 : 0);
}

void WorkbenchConsoleView::setDark(bool dark) {
  dark_ = dark;
  model_->setDark(dark);
  legend_->setDark(dark);
  QPalette hp = hint_->palette();
  hp.setColor(QPalette::WindowText, FcTheme::textFaint(dark));
  hint_->setPalette(hp);
  QPalette lp = list_->palette();
  lp.setColor(QPalette::Base, FcTheme::editorBgOuter(dark));
  lp.setColor(QPalette::Text, ConsoleLineModel::kindColor(ConsoleKind::normal, dark));
  list_->setPalette(lp);
  update();
}

void WorkbenchConsoleView::setLanguage(const QString& code) {
  language_ = code;
  model_->setLanguage(code);
  // Chosen from the language the model reports, not from `code`, so hint and lines agree. Anything
  // but "en" gives the Indonesian text.
  hint_->setText(model_->language() == QLatin1String("en") ? QStringLiteral("Run flowchart to see console output")
                                                           : QStringLiteral("Jalankan flowchart untuk melihat output console"));
}

void WorkbenchConsoleView::setFontSize(double size) {
  // Only the lines follow `size`; the legend stays at 10.5.
  list_->setFont(monoFont(size));
  legend_->setFontSize(10.5);
}

void WorkbenchConsoleView::scrollToEnd(bool animate) {
  // Calls made while one is pending are dropped, so a burst of new lines costs one scroll, and the
  // first call's `animate` counts.
  if (scrollQueued_) return;
  scrollQueued_ = true;
  // After the next frame, so the rows just added are laid out.
  QTimer::singleShot(0, this, [this, animate] {
    // Cleared before the early returns below, or a scroll skipped on a hidden list would block
    // later ones.
    scrollQueued_ = false;
    if (!list_->isVisible()) return;
    QScrollBar* bar = list_->verticalScrollBar();
    // scrollToBottom lays out the rows just added first: it finds the true end.
    const int from = bar->value();
    list_->scrollToBottom();
    const int to = bar->value();
    if (!animate || from == to) return;
    // scrollToBottom was needed to learn the end position; the bar goes back to its start so that
    // the animation covers the distance.
    bar->setValue(from);
    auto* anim = new QPropertyAnimation(bar, "value", bar);
    anim->setDuration(80);
    anim->setEasingCurve(QEasingCurve::OutCubic);
    anim->setStartValue(from);
    anim->setEndValue(to);
    anim->start(QAbstractAnimation::DeleteWhenStopped);
  });
}

void WorkbenchConsoleView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), FcTheme::editorBgOuter(dark_));
}

// ---- output cards --------------------------------------------------------------------------------------

class OutputCardsView::Cards : public QWidget {
 public:
  explicit Cards(OutputCardsView* owner) : QWidget(owner), owner_(owner) {}
  bool dark = true;
  double fontSize = 12;

  QFont font() const { return monoFont(fontSize); }
  QRectF textRect(const QString& text, int width) const {
    const QFontMetricsF fm(font());
    const double lineH = fm.height() * 1.4;
    // Outer margins take 32 px; inside the card the text starts 14 + 18 + 8 = 40 px in and leaves
    // 14 px at the right, together 54. A width of 400 gives 314 px for text.
    const double avail = std::max(40.0, double(width) - 32 - 28 - 26);
    const QRectF r = fm.boundingRect(QRectF(0, 0, avail, 1e6), Qt::TextWrapAnywhere, text);
    // The 0.01 absorbs rounding: two rows measured as 30.1 px at a font height of 15 give 2.007,
    // which would otherwise round up to 3. Empty text counts as one row.
    const int lines = std::max(1, int(std::ceil(r.height() / fm.height() - 0.01)));
    return QRectF(0, 0, avail, std::max(lines * lineH, 18.0));
  }
  int heightFor(int width) const {
    double y = 16;
    // Adds up what paintEvent steps through: 16 px on top, then 20 px of padding and a 6 px gap
    // per card. One 42 px text gives 16 + 42 + 20 + 6 = 84, and 94 with the bottom margin.
    for (const QString& t : owner_->outputs_) y += textRect(t, width).height() + 20 + 6;
    return int(std::ceil(y + 10));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), FcTheme::editorBgOuter(dark));
    const QColor accent = QColor::fromRgba(0xFF6C63FF);
    if (owner_->outputs_.isEmpty()) {
      const QRectF icon(width() / 2.0 - 20, height() / 2.0 - 34, 40, 40);
      paintIcon(p, Icon::output, icon, FcTheme::textFaint(dark), kIconPanel);
      // Qualified because this class's own font() hides the widget's and returns the monospaced
      // one.
      QFont f = QWidget::font();
      f.setPixelSize(13);
      p.setFont(f);
      p.setPen(FcTheme::textFaint(dark));
      p.drawText(QRectF(0, icon.bottom() + 8, width(), 24), Qt::AlignHCenter | Qt::AlignTop, emptyText());
      return;
    }
    const QFont mono = font();
    const QFontMetricsF fm(mono);
    double y = 16;
    for (const QString& t : owner_->outputs_) {
      const QRectF tr = textRect(t, width());
      const QRectF card(16, y, width() - 32, tr.height() + 20);
      QPainterPath path;
      path.addRoundedRect(card, 8, 8);
      p.fillPath(path, FcTheme::editorBg(dark));
      p.save();
      // The clip lets the 3 px accent stripe follow the card's rounded corners.
      p.setClipPath(path);
      p.fillRect(QRectF(card.left(), card.top(), 3, card.height()), accent);
      p.restore();
      // A right-pointing arrow, 18 px.
      const QRectF ic(card.left() + 14, card.top() + 10 + (std::min(tr.height(), fm.height() * 1.4) - 18) / 2, 18, 18);
      QPainterPath arrow;
      arrow.moveTo(ic.left() + 3, ic.center().y());
      arrow.lineTo(ic.right() - 3, ic.center().y());
      arrow.moveTo(ic.right() - 8, ic.top() + 4);
      arrow.lineTo(ic.right() - 3, ic.center().y());
      arrow.lineTo(ic.right() - 8, ic.bottom() - 4);
      p.setPen(QPen(accent, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.setBrush(Qt::NoBrush);
      p.drawPath(arrow);
      p.setFont(mono);
      p.setPen(FcTheme::editorCodeText(dark));
      const double lineH = fm.height() * 1.4;
      // Line height 1.4: each wrapped line drawn on its own row.
      double ly = card.top() + 10;
      const double x = ic.right() + 8;
      for (const QString& para : t.split(u'\n')) {
        QString line = para;
        do {
          // Takes the longest prefix that fits, breaking anywhere as textRect does. At least one
          // character goes per pass, so the loop ends even in a very narrow row, and an empty
          // paragraph still uses up one row.
          int n = line.size();
          while (n > 1 && fm.horizontalAdvance(line.left(n)) > tr.width()) --n;
          p.drawText(QRectF(x, ly, tr.width(), lineH), Qt::AlignLeft | Qt::AlignVCenter, line.left(n));
          ly += lineH;
          line = line.mid(n);
        } while (!line.isEmpty());
      }
      y += card.height() + 6;
    }
  }

 private:
  OutputCardsView* owner_;
};

OutputCardsView::OutputCardsView(QWidget* parent) : QScrollArea(parent) {
  setObjectName(QStringLiteral("outputView"));
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  cards_ = new Cards(this);
  setWidget(cards_);
}

void OutputCardsView::setOutputs(const QStringList& outputs) {
  if (outputs == outputs_) return;
  outputs_ = outputs;
  // The child is resized to fill the viewport and grows beyond it only through this minimum. Zero
  // while empty keeps the message centred in the visible area.
  cards_->setMinimumHeight(outputs_.isEmpty() ? 0 : cards_->heightFor(viewport()->width()));
  cards_->update();
}

void OutputCardsView::setDark(bool dark) {
  dark_ = dark;
  cards_->dark = dark;
  QPalette pal = palette();
  pal.setColor(QPalette::Window, FcTheme::editorBgOuter(dark));
  setPalette(pal);
  viewport()->setPalette(pal);
  cards_->update();
}

void OutputCardsView::setFontSize(double size) {
  cards_->fontSize = size;
  cards_->setMinimumHeight(outputs_.isEmpty() ? 0 : cards_->heightFor(viewport()->width()));
  cards_->update();
}
