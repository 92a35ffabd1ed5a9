/*
 * Turns the catalogue into a scrolling column of rows and a press on a row into a message, a
 * signal or a callback. The constructor, a theme change, a new closing widget, the first show and
 * two catalogue signals lead to rebuild(), which discards the old rows and makes new ones instead
 * of updating them. A row keeps the unlocked state it was made with, so its look and the effect of
 * a press agree until the next rebuild. An event filter on the rows handles Up and Down and moves
 * the single Tab stop along with the focus.
 */
#include "widgets/challenge_list_body.h"

#include <QAbstractButton>
#include <algorithm>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "painters/icons.h"
#include "services/challenges/challenge_service.h"
#include "shell/app_theme.h"
#include "widgets/fc_theme.h"
#include "widgets/snack_bar.h"

namespace {

const QColor kTeal(0x00, 0x89, 0x7B);

void setInk(QLabel* l, const QColor& c) {
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, c);
  l->setPalette(pal);
}

QLabel* plainLabel(const QString& s, QWidget* parent, int size, int weight = QFont::Normal) {
  auto* l = new QLabel(s, parent);
  l->setTextFormat(Qt::PlainText);
  l->setFont(AppTheme::font(size, weight));
  l->setWordWrap(true);
  // Mouse events pass through the label, so a press on the text lands on the row button around it.
  l->setAttribute(Qt::WA_TransparentForMouseEvents);
  return l;
}

// One challenge: a row that is pressed as a whole.
class ChallengeTile : public QAbstractButton {
 public:
  // A tile has no setters: its texts, inks and mark are fixed here, so a change of state or theme
  // needs a new tile.
  ChallengeTile(const FlowchartChallenge& c, bool open, bool done, bool dark, QWidget* parent)
      : QAbstractButton(parent), open_(open), dark_(dark) {
    setObjectName(QStringLiteral("challengeTile_") + c.id);
    // rowFor() and the focus handling in rebuild() find a row again by this property.
    setProperty("challengeId", c.id);
    setProperty("open", open);
    setProperty("done", done);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Gives a repaint when the pointer enters or leaves, which the hover background in
    // paintEvent() depends on.
    setAttribute(Qt::WA_Hover);
    // A button's height is fixed by default; a row grows with its wrapped texts.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The visible texts sit in child labels and the button itself has none, so assistive tools
    // need the name set here.
    setAccessibleName(c.title);
    const QColor faint = FcTheme::textFaint(dark);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(10);
    QLabel* emoji = plainLabel(c.emoji, this, 24);
    emoji->setWordWrap(false);
    emoji->setObjectName(QStringLiteral("tileEmoji"));
    emoji->setFixedWidth(34);
    emoji->setAlignment(Qt::AlignCenter);
    // A locked row's emoji is drawn faint: the glyph is painted at a lower opacity.
    if (!open) {
      // 68 by 68 real pixels at ratio 2 give a 34 by 34 logical area, the same width as the label,
      // so the drawing stays sharp on dense screens.
      QPixmap pm(QSize(34, 34) * 2);
      pm.setDevicePixelRatio(2);
      pm.fill(Qt::transparent);
      QPainter p(&pm);
      p.setOpacity(0.38);
      p.setFont(AppTheme::font(24));
      p.drawText(QRectF(0, 0, 34, 34), Qt::AlignCenter, c.emoji);
      p.end();
      // Setting the pixmap replaces the text that plainLabel() put in the label, so the emoji is
      // not drawn twice.
      emoji->setPixmap(pm);
    }
    row->addWidget(emoji, 0, Qt::AlignVCenter);
    auto* middle = new QVBoxLayout;
    middle->setSpacing(3);
    QLabel* title = plainLabel(c.title, this, 13, QFont::Bold);
    title->setObjectName(QStringLiteral("tileTitle"));
    setInk(title, open ? FcTheme::text(dark) : faint);
    middle->addWidget(title);
    if (c.langTag) {
      QLabel* tag = plainLabel(c.langTag->toUpper(), this, 10, QFont::Bold);
      tag->setWordWrap(false);
      tag->setObjectName(QStringLiteral("tileLangTag"));
      QColor accent = open ? FcTheme::accent(dark) : faint;
      QColor tint = accent;
      tint.setAlphaF(0.14f);
      // HexArgb keeps the alpha of the 0.14 tint; the default form of name() would drop it and
      // give a solid chip.
      tag->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 4px; padding: 1px 5px; }")
                             .arg(accent.name(QColor::HexArgb), tint.name(QColor::HexArgb)));
      middle->addWidget(tag, 0, Qt::AlignLeft);
    }
    QLabel* line = plainLabel(ChallengeListBody::detailLine(c), this, 11);
    line->setObjectName(QStringLiteral("tileDetail"));
    setInk(line, open ? FcTheme::textMuted(dark) : faint);
    middle->addWidget(line);
    row->addLayout(middle, 1);
    auto* mark = new QLabel(this);
    mark->setObjectName(QStringLiteral("tileMark"));
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The lock is tested first, so a challenge that is both completed and locked shows the lock
    // and not the check.
    const Icon icon = !open ? Icon::lock : done ? Icon::checkCircleCut : Icon::chevronRight;
    const QColor ink = !open ? faint : done ? kTeal : FcTheme::textMuted(dark);
    mark->setPixmap(iconPixmap(icon, ink, 20, 2.0, kIconLight));
    mark->setProperty("mark", QString::fromLatin1(!open ? "lock" : done ? "check" : "chevron"));
    row->addWidget(mark, 0, Qt::AlignVCenter);
  }
  QSize sizeHint() const override { return layout()->sizeHint(); }
  QSize minimumSizeHint() const override { return layout()->minimumSize(); }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int w) const override { return layout()->totalHeightForWidth(w); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards keeps the one-pixel outline inside the widget. With focus the pen is 2
    // wide, so the rectangle moves in by another half, 1 in all.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor bg = open_ ? FcTheme::panelBg(dark_) : FcTheme::tabBg(dark_);
    // A locked row already has this background, so it gives no hover or press response.
    if (open_ && (underMouse() || isDown())) bg = FcTheme::tabBg(dark_);
    p.setBrush(bg);
    p.setPen(QPen(hasFocus() ? FcTheme::accent(dark_) : FcTheme::border(dark_), hasFocus() ? 2 : 1));
    p.drawRoundedRect(hasFocus() ? r.adjusted(0.5, 0.5, -0.5, -0.5) : r, 10, 10);
  }
  void keyPressEvent(QKeyEvent* e) override {
    // Enter clicks on the key press. Repeats from a held key go to the base class instead, so
    // holding Enter does not choose again and again.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !e->isAutoRepeat()) {
      click();
      return;
    }
    QAbstractButton::keyPressEvent(e);
  }

 private:
  bool open_;
  bool dark_;
};

// The how-to-play card on its teal gradient.
class IntroCard : public QFrame {
 public:
  explicit IntroCard(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("challengeIntro"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 14, 16, 14);
    col->setSpacing(6);
    QLabel* title = plainLabel(QStringLiteral("🎯 Cara bermain"), this, 15, QFont::Bold);
    setInk(title, Qt::white);
    col->addWidget(title);
    for (const char* s : {"1. Baca tugas, lalu susun flowchart-mu sendiri.",
                          "2. Tekan Cek Jawaban — diuji dengan beberapa kasus input.",
                          "3. Semua lulus? Tantangan selesai dan kamu dapat Poin Jago!"}) {
      QLabel* l = plainLabel(QString::fromUtf8(s), this, 13);
      setInk(l, QColor(255, 255, 255, 235));
      col->addWidget(l);
    }
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(rect().topLeft(), rect().bottomRight());
    g.setColorAt(0, QColor(0x00, 0x4D, 0x40));
    g.setColorAt(1, QColor(0x26, 0xA6, 0x9A));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(rect()), 14, 14);
  }
};

}  // namespace

// rebuild() comes last because it needs scroll_, content_ and column_. It shows the catalogue as
// it stands now; loading waits for the first show.
ChallengeListBody::ChallengeListBody(ChallengeService& catalogue, Options options, QWidget* parent)
    : QWidget(parent), catalogue_(catalogue), options_(std::move(options)) {
  setObjectName(QStringLiteral("challengeListBody"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("challengeListScroll"));
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->viewport()->setAutoFillBackground(false);
  content_ = new QWidget;
  content_->setObjectName(QStringLiteral("challengeListContent"));
  content_->setAutoFillBackground(false);
  // As wide as the view, never wider: rows wrap their texts in a narrow sidebar.
  content_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  column_ = new QVBoxLayout(content_);
  column_->setContentsMargins(10, 10, 10, 14);
  column_->setSpacing(6);
  scroll_->setWidget(content_);
  outer->addWidget(scroll_);
  // content_ owns the widget from here on, so it is destroyed together with the list.
  if (options_.trailing) options_.trailing->setParent(content_);
  connect(&catalogue_, &ChallengeService::completedChanged, this, &ChallengeListBody::rebuild);
  connect(&catalogue_, &ChallengeService::serverRevisionChanged, this, &ChallengeListBody::rebuild);
  rebuild();
}

QString ChallengeListBody::phaseHeading(qint64 phase) {
  static const char* const signs[] = {"🌱", "🔀", "🔁", "🧩"};
  // The range test guards the index: phase 1 reads signs[0] and phase 4 reads signs[3], while 0 or
  // 5 takes the star without touching the array.
  const QString sign = phase >= 1 && phase <= 4 ? QString::fromUtf8(signs[phase - 1]) : QStringLiteral("⭐");
  return sign + QStringLiteral(" Fase %1 — ").arg(phase) + challengePhaseTitle(phase);
}

QString ChallengeListBody::detailLine(const FlowchartChallenge& c) {
  return QStringLiteral("%1 test case · +%2 Poin Jago").arg(c.tests.size()).arg(c.xp);
}

void ChallengeListBody::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (started_) return;
  // Set before the timer is queued, so hiding and showing again before it fires cannot start a
  // second load.
  started_ = true;
  // After the first frame: the stored completions once, then the server's list.
  QPointer<ChallengeListBody> self(this);
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    self->catalogue_.load();
    self->catalogue_.fetchServerChallenges();
    self->rebuild();
  });
}

// Colours are fixed when a row is made, so a new theme means a rebuild; an unchanged value returns
// early to spare that work.
void ChallengeListBody::setDark(bool dark) {
  if (dark_ == dark) return;
  dark_ = dark;
  rebuild();
}

void ChallengeListBody::setTrailing(QWidget* trailing) {
  // Without this test, passing the current widget again would delete it and then put the dead
  // pointer back in the list.
  if (trailing == options_.trailing) return;
  delete options_.trailing;
  // Stored before rebuild(), which compares against this pointer to know which widget must survive
  // the clearing.
  options_.trailing = trailing;
  if (trailing) trailing->setParent(content_);
  rebuild();
}

QList<QAbstractButton*> ChallengeListBody::rows() const { return rows_; }

// Gives null when no row has the id, for example after the challenge has left the catalogue.
QAbstractButton* ChallengeListBody::rowFor(const QString& challengeId) const {
  for (QAbstractButton* r : rows_)
    if (r->property("challengeId").toString() == challengeId) return r;
  return nullptr;
}

QStringList ChallengeListBody::phaseHeadings() const {
  QStringList out;
  // Discarded headings remain children of content_ until their deferred deletion, so the "stale"
  // mark keeps them out of the answer.
  for (const QLabel* l : content_->findChildren<QLabel*>(QStringLiteral("phaseHeading"), Qt::FindDirectChildrenOnly))
    if (!l->property("stale").toBool()) out << l->text();
  return out;
}

// Notes focus and scroll position, empties the column, fills it from the catalogue, then restores
// both. The two notes must be taken first, since hiding the old rows takes the focus away and an
// emptied column can pull the scroll bar back.
void ChallengeListBody::rebuild() {
  // The focused row keeps the focus across the rebuild.
  QString focusedId;
  for (QAbstractButton* r : std::as_const(rows_))
    if (r->hasFocus()) focusedId = r->property("challengeId").toString();
  const int scrollY = scroll_->verticalScrollBar()->value();

  // takeAt() hands over the layout item but not its widget, so the two are disposed of separately.
  // Spacers have no widget and only their item is deleted.
  while (QLayoutItem* item = column_->takeAt(0)) {
    if (QWidget* w = item->widget(); w && w != options_.trailing) {
      w->hide();
      w->setProperty("stale", true);
      // Deferred, so that a row whose own click leads back here is not destroyed while its handler
      // is still running.
      w->deleteLater();
    }
    delete item;
  }
  // The pointers lead to rows about to be destroyed; they must be gone before rowFor() searches
  // the new list.
  rows_.clear();

  if (options_.showIntro) {
    auto* intro = new IntroCard(content_);
    column_->addWidget(intro);
    intro->show();
    // The column spacing of 6 applies here as well, so 14 - 6 = 8 more pixels make a gap of 14
    // below the card.
    column_->addSpacing(14 - column_->spacing());
  }
  const QList<FlowchartChallenge> all = catalogue_.allChallenges();
  QList<qint64> phases;
  // Collects each phase once and then sorts: phases 2, 1, 2 become 2, 1 and then 1, 2. Within a
  // phase the catalogue's order stays, and rows_ follows this displayed order, which Up and Down
  // rely on.
  for (const FlowchartChallenge& c : all)
    if (!phases.contains(c.phase)) phases << c.phase;
  std::sort(phases.begin(), phases.end());
  for (qint64 phase : phases) {
    QLabel* heading = plainLabel(phaseHeading(phase), content_, 13, QFont::Bold);
    heading->setObjectName(QStringLiteral("phaseHeading"));
    heading->setContentsMargins(2, 6, 2, 2);
    setInk(heading, FcTheme::text(dark_));
    column_->addWidget(heading);
    heading->show();
    for (const FlowchartChallenge& c : all) {
      if (c.phase != phase) continue;
      const bool open = catalogue_.isUnlocked(c);
      auto* tile = new ChallengeTile(c, open, catalogue_.isCompleted(c.id), dark_, content_);
      tile->installEventFilter(this);
      // The lambda holds its own copy of the challenge, because the list it came from ends with
      // this function.
      connect(tile, &QAbstractButton::clicked, this, [this, c, open] { choose(c, open); });
      rows_ << tile;
      column_->addWidget(tile);
      tile->show();
    }
    column_->addSpacing(8);
  }
  column_->addSpacing(8);
  if (options_.trailing) {
    // The clearing loop took this widget out of the column without deleting it, so it is added
    // again below the new rows.
    column_->addWidget(options_.trailing);
    options_.trailing->show();
  }
  // Takes up spare height, so a short list stays at the top of a tall view.
  column_->addStretch(1);

  // Tab reaches the first row, arrows the rest.
  for (QAbstractButton* r : std::as_const(rows_)) r->setFocusPolicy(Qt::ClickFocus);
  QAbstractButton* focusTarget = nullptr;
  if (!focusedId.isEmpty()) focusTarget = rowFor(focusedId);
  // One row accepts Tab: the one that had the focus, or else the first. An empty list has no such
  // row.
  if (!rows_.isEmpty()) (focusTarget ? focusTarget : rows_.first())->setFocusPolicy(Qt::StrongFocus);
  // Done only if a row had the focus before, so a rebuild caused by the catalogue does not take it
  // from another widget.
  if (focusTarget) focusTarget->setFocus();
  // The scroll range is right only after the new rows are laid out, so the old position is set on
  // a later turn of the event loop. This also overrides the scrolling that setFocus() above may
  // cause. If the list became shorter, the bar limits the value to its new end.
  QTimer::singleShot(0, scroll_, [bar = QPointer<QScrollBar>(scroll_->verticalScrollBar()), scrollY] {
    if (bar) bar->setValue(scrollY);
  });
}

void ChallengeListBody::choose(const FlowchartChallenge& challenge, bool open) {
  if (!open) {
    SnackOptions options;
    options.durationMs = kLockedMessageMs;
    // messageHost_ turns null when the host is destroyed, and the message then falls back to the
    // window.
    SnackBar::showOn(messageHost_ ? messageHost_.data() : window(), kLockedMessage, options);
    return;
  }
  if (options_.popOnSelect) {
    Q_EMIT closeRequested(challenge);
    return;
  }
  if (options_.onSelect) options_.onSelect(challenge);
}

void ChallengeListBody::moveFocus(QAbstractButton* from, int step) {
  const qsizetype at = rows_.indexOf(from);
  if (at < 0) return;
  const qsizetype to = at + step;
  // There is no wrapping: with five rows, Down on index 4 gives 5 and nothing moves.
  if (to < 0 || to >= rows_.size()) return;
  QAbstractButton* next = rows_[to];
  // The row in focus is the one Tab comes back to.
  from->setFocusPolicy(Qt::ClickFocus);
  next->setFocusPolicy(Qt::StrongFocus);
  next->setFocus(Qt::OtherFocusReason);
  // The 12 pixels of vertical margin keep the row off the very edge of the view.
  scroll_->ensureWidgetVisible(next, 0, 12);
}

bool ChallengeListBody::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    auto* row = qobject_cast<QAbstractButton*>(watched);
    // A discarded row awaiting deletion can still receive events; it is no longer in rows_ and is
    // passed over.
    if (row && rows_.contains(row)) {
      if (key->key() == Qt::Key_Down) {
        moveFocus(row, 1);
        // Consumed even at the end of the list, so neither the button's own arrow handling nor the
        // scroll area acts on the key.
        return true;
      }
      if (key->key() == Qt::Key_Up) {
        moveFocus(row, -1);
        return true;
      }
    }
  }
  // Covers focus that arrives by Tab or click as well. The event is passed on, so the row still
  // draws its focus frame.
  if (event->type() == QEvent::FocusIn) {
    if (auto* row = qobject_cast<QAbstractButton*>(watched); row && rows_.contains(row))
      scroll_->ensureWidgetVisible(row, 0, 12);
  }
  return QWidget::eventFilter(watched, event);
}
