/*
 * Shows learning progress as a widget tree that rebuild() throws away and makes again; no widget
 * is updated in place. Changes of the tracker, the module marks or the theme lead to rebuild(), as
 * does a width that crosses kWideFrom. It then puts either buildSidebar() beside the scroll area
 * or buildHeader() inside it, in both cases around the same buildSections(). These three builders
 * each ask progress_summary for the figures themselves, so the order in which they run does not
 * matter. Between rebuilds only desktop_ and the guarded pointers to the current body and scroll
 * area remain.
 */
#include "pages/gamification/progress_page.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "models/progress_model.h"
#include "pages/gamification/gami_widgets.h"
#include "painters/icons.h"
#include "services/gamification/progress_summary.h"
#include "services/learning/module_state.h"
#include "shell/app_scope.h"
#include "shell/app_theme.h"
#include "shell/router.h"
#include "widgets/page_frame.h"

namespace {

// These accents are the same in the light and the dark theme; card, border and body text colours
// come from the colour scheme instead.
const QColor kPurple(0x6C, 0x63, 0xFF);
const QColor kPink(0xFF, 0x65, 0x84);
const QColor kOrange(0xFF, 0xB7, 0x4D);
const QColor kGreen(0x43, 0xE9, 0x7B);
const QColor kTeal(0x1D, 0xE9, 0xB6);
const QColor kAmber(0xFF, 0xC1, 0x07);

// The colour goes into the style sheet as #AARRGGBB because callers pass translucent whites, whose
// alpha a plain name() would drop. Plain text format keeps a module title with angle brackets or
// ampersands from being read as markup. The transparent background lets the gradient or card
// behind the text show through.
QLabel* label(const QString& text, QWidget* parent, int size, int weight, const QColor& color, const char* name = nullptr) {
  auto* l = new QLabel(text, parent);
  l->setFont(AppTheme::font(size, weight));
  l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name(QColor::HexArgb)));
  l->setTextFormat(Qt::PlainText);
  if (name) l->setObjectName(QLatin1String(name));
  return l;
}

// The tile's ground is the icon's own colour at alpha 40 of 255, about 16 percent, so one accent
// serves for both. The glyph must be smaller than the box to leave a rim: 22 in 40, for instance.
QLabel* iconTile(Icon icon, const QColor& color, int box, int glyph, QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setFixedSize(box, box);
  l->setAlignment(Qt::AlignCenter);
  l->setPixmap(iconPixmap(icon, color, glyph));
  l->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px;").arg(withAlpha(color, 40).name(QColor::HexArgb)));
  return l;
}

// The caller connects clicked. Auto-raise and the borderless style remove the usual frame, so the
// translucent white ground on hover and focus is what shows a keyboard user where the focus is.
QToolButton* backButton(QWidget* parent, const QColor& color) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QStringLiteral("progressBack"));
  b->setIcon(iconSet(Icon::back, color, 24, IconSetKind::sharp));
  b->setIconSize(QSize(24, 24));
  b->setAutoRaise(true);
  b->setFocusPolicy(Qt::StrongFocus);
  b->setToolTip(QStringLiteral("Kembali"));
  b->setAccessibleName(QStringLiteral("Kembali"));
  b->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 18px; padding: 6px; background: transparent; }"
                                  "QToolButton:hover, QToolButton:focus { background: rgba(255,255,255,40); }"));
  return b;
}

}  // namespace

// The marks are loaded before the signals are connected, so a change announced during the load
// cannot rebuild a half-made page; the rebuild() at the end reads the result. A plain QWidget
// subclass needs WA_StyledBackground, or the background rule set in rebuild() would not be
// painted.
ProgressPage::ProgressPage(AppScope& scope, QWidget* parent) : QWidget(parent), scope_(scope) {
  setObjectName(QStringLiteral("progressPage"));
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_StyledBackground);
  scope_.moduleState().load();
  connect(&scope_.progressTracker(), &ProgressTracker::changed, this, &ProgressPage::rebuild);
  connect(&scope_.moduleState(), &ModuleState::changed, this, &ProgressPage::rebuild);
  connect(&scope_, &AppScope::themeChanged, this, &ProgressPage::rebuild);
  // The page has no real size yet, so the parent's width stands in for it. Without a parent 1280
  // is assumed, which is above 900 and gives the desktop layout. The resize and show handlers
  // check the real width later.
  desktop_ = (parent ? parent->width() : 1280) >= kWideFrom;
  rebuild();
}

void ProgressPage::close() {
  // The router is asked to pop only while this page is its current screen, otherwise some other
  // screen would be removed. If there is no router or the pop is refused, the page closes as an
  // ordinary window. The qualified call matters: an unqualified close() would call this method
  // again.
  if (Router* router = scope_.router(); router && router->currentScreen() == this && router->pop()) return;
  QWidget::close();
}

// Ordinary resizing only lays the existing widgets out again; the costly rebuild is kept for a
// change of layout. Because rebuild() picks the layout from desktop_, that flag has to hold the
// new side before it runs.
void ProgressPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (page_frame::crossedWidth(desktop_, width(), kWideFrom)) rebuild();
}

// The width is checked again here because it may differ from the one guessed in the constructor.
// The page takes the focus itself if no child has it, since the keys are handled in its own
// keyPressEvent().
void ProgressPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (page_frame::crossedWidth(desktop_, width(), kWideFrom)) rebuild();
  if (!focusWidget()) setFocus();
}

// Back keys are tested first, then the scrolling keys; whatever neither takes goes to QWidget,
// which lets it travel on to the parent.
void ProgressPage::keyPressEvent(QKeyEvent* event) {
  if (page_frame::isBackKey(event)) {
    close();
    return;
  }
  if (page_frame::scrollByKey(scroll_, event, true)) return;
  QWidget::keyPressEvent(event);
}

void ProgressPage::rebuild() {
  // True only if a child holds the focus, because isAncestorOf() does not count the page itself
  // and returns false for null. That child is about to be deleted. A page that holds the focus
  // itself keeps it and needs no help.
  const bool hadFocus = isAncestorOf(QApplication::focusWidget());
  // The offset has to be read now, because the scroll area dies with the body below. On the first
  // build there is none and the offset is 0.
  const int scrolled = scroll_ ? scroll_->verticalScrollBar()->value() : 0;
  // A widget can have one layout at a time, and a new one would be refused while the old is
  // installed. Deleting the layout leaves its widgets alive, so the body is deleted separately.
  // That takes all its children along and clears scroll_, which is a QPointer.
  delete layout();
  if (body_) delete body_;
  const AppTheme& theme = AppTheme::forDark(scope_.isDark());
  setStyleSheet(QStringLiteral("#progressPage { background: %1; }").arg(theme.background().name()));
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  body_ = new QWidget(this);
  body_->setObjectName(desktop_ ? QStringLiteral("progressDesktop") : QStringLiteral("progressMobile"));
  outer->addWidget(body_);
  auto* row = new QHBoxLayout(body_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  scroll_ = new QScrollArea(body_);
  scroll_->setObjectName(QStringLiteral("progressScroll"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  // Without focus of its own the scroll area does not take the arrow keys for itself; they reach
  // the page, which scrolls through scrollByKey().
  scroll_->setFocusPolicy(Qt::NoFocus);
  scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  // Made without a parent on purpose: setWidget() further down hands it to the scroll area, which
  // then owns it.
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("progressContent"));
  content->setAutoFillBackground(false);
  // The id selector keeps the rule to this widget. A bare declaration would also apply to the
  // cards and labels inside.
  content->setStyleSheet(QStringLiteral("#progressContent { background: transparent; }"));
  auto* column = new QVBoxLayout(content);
  column->setSpacing(0);
  if (desktop_) {
    row->addWidget(buildSidebar(body_));
    column->setContentsMargins(24, 24, 24, 24);
    auto* centred = new QHBoxLayout;
    centred->addStretch(1);
    QWidget* sections = buildSections(content);
    sections->setMaximumWidth(900);
    // The stretch of 100 against 1 on each side gives the sections nearly all the width until they
    // reach their maximum of 900, after which the sides share the rest. In a 1280 px page, leaving
    // out the scroll bar, 1280 - 280 - 48 = 952 px remain: 900 for the sections and 26 on each
    // side.
    centred->addWidget(sections, 100);
    centred->addStretch(1);
    column->addLayout(centred);
  } else {
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(buildHeader(content));
    auto* padded = new QVBoxLayout;
    padded->setContentsMargins(16, 16, 16, 16);
    padded->addWidget(buildSections(content));
    column->addLayout(padded);
  }
  // Takes up the spare height when the content is shorter than the window, so the cards stay at
  // the top and are not pulled apart.
  column->addStretch(1);
  scroll_->setWidget(content);
  row->addWidget(scroll_, 1);
  scroll_->verticalScrollBar()->setValue(scrolled);
  // The page takes over from the deleted child, so that Escape and the scrolling keys go on
  // working after a rebuild.
  if (hadFocus) setFocus();
  // A child made under a page that is already on screen starts out hidden.
  body_->show();
}

// The band of the narrow layout. It is placed in the scrolled content, so it moves away with the
// text, unlike the sidebar, which stands outside the scroll area.
QWidget* ProgressPage::buildHeader(QWidget* parent) {
  const ProgressFigures f = progress_summary::figures(scope_.progressTracker());
  auto* band = new RoundCard(parent, 0);
  band->setObjectName(QStringLiteral("progressHeader"));
  band->setGradient(kPurple, QColor(0x8E, 0x7C, 0xFF));
  auto* col = new QVBoxLayout(band);
  col->setContentsMargins(12, 12, 20, 24);
  QToolButton* back = backButton(band, Qt::white);
  connect(back, &QToolButton::clicked, this, &ProgressPage::close);
  col->addWidget(back, 0, Qt::AlignLeft);
  auto* row = new QHBoxLayout;
  // The extra 8 px on top of the band's 12 put the ring 20 px from the left edge, the same as the
  // margin on the right, while the back button stays further out.
  row->setContentsMargins(8, 4, 0, 0);
  row->setSpacing(20);
  auto* ring = new ProgressRingWidget(80, 8, band);
  ring->setObjectName(QStringLiteral("progressRing"));
  ring->setFraction(f.fraction);
  ring->setColors(progress_summary::headerColor(f.percent), withAlpha(Qt::white, 60));
  ring->setTexts(QString::number(f.percent) + u'%');
  ring->setMainFont(AppTheme::font(18, QFont::Bold));
  row->addWidget(ring);
  auto* text = new QVBoxLayout;
  text->setSpacing(6);
  // This stretch and the one after the two lines keep the text centred on the height of the ring.
  text->addStretch(1);
  text->addWidget(label(QStringLiteral("Progress Belajar"), band, 22, QFont::Bold, Qt::white));
  text->addWidget(label(QStringLiteral("%1/%2 modul selesai").arg(f.completed).arg(f.total), band, 14, QFont::Normal,
                        withAlpha(Qt::white, 220), "progressHeaderLine"));
  text->addStretch(1);
  row->addLayout(text, 1);
  col->addLayout(row);
  return band;
}

// The column of the wide layout. Its fixed 280 px leave 620 px for the scrolled content at the
// narrowest desktop width of 900, so changing either number changes the room the sections get.
QWidget* ProgressPage::buildSidebar(QWidget* parent) {
  const ProgressFigures f = progress_summary::figures(scope_.progressTracker());
  auto* side = new RoundCard(parent, 0);
  side->setObjectName(QStringLiteral("progressSidebar"));
  side->setFixedWidth(280);
  side->setGradient(QColor(0x2B, 0x27, 0x5E), QColor(0x16, 0x16, 0x2B));
  auto* col = new QVBoxLayout(side);
  col->setContentsMargins(16, 16, 20, 24);
  col->setSpacing(0);
  QToolButton* back = backButton(side, Qt::white);
  connect(back, &QToolButton::clicked, this, &ProgressPage::close);
  col->addWidget(back, 0, Qt::AlignLeft);
  col->addSpacing(12);
  auto* ring = new ProgressRingWidget(120, 10, side);
  ring->setObjectName(QStringLiteral("progressRing"));
  ring->setFraction(f.fraction);
  ring->setColors(progress_summary::sidebarColor(f.percent), withAlpha(Qt::white, 40));
  ring->setTexts(QString::number(f.percent) + u'%', {}, QStringLiteral("Progres"));
  ring->setMainFont(AppTheme::font(26, QFont::Bold));
  col->addWidget(ring, 0, Qt::AlignHCenter);
  col->addSpacing(18);
  QLabel* title = label(QStringLiteral("Progress Belajar"), side, 20, QFont::Bold, Qt::white);
  title->setAlignment(Qt::AlignCenter);
  col->addWidget(title);
  col->addSpacing(6);
  QLabel* line = label(QStringLiteral("%1/%2 modul selesai").arg(f.completed).arg(f.total), side, 13, QFont::Normal,
                       withAlpha(Qt::white, 180), "progressHeaderLine");
  line->setAlignment(Qt::AlignCenter);
  col->addWidget(line);
  col->addSpacing(20);
  auto* divider = new QFrame(side);
  divider->setFixedHeight(1);
  divider->setStyleSheet(QStringLiteral("background: rgba(255,255,255,36);"));
  col->addWidget(divider);
  col->addSpacing(16);
  // Appends one figure to the column, with the value above its name. It captures the locals by
  // reference and must not outlive this call. The object name goes on the value label, the part
  // that differs from one build to the next.
  auto stat = [&](Icon icon, const QString& name, const QString& value, const QColor& accent, const char* object) {
    auto* r = new QHBoxLayout;
    r->setSpacing(12);
    r->addWidget(iconTile(icon, accent, 40, 22, side));
    auto* t = new QVBoxLayout;
    t->setSpacing(1);
    t->addWidget(label(value, side, 18, QFont::Bold, Qt::white, object));
    t->addWidget(label(name, side, 12, QFont::Normal, withAlpha(Qt::white, 150)));
    r->addLayout(t, 1);
    col->addLayout(r);
    col->addSpacing(14);
  };
  stat(Icon::book, QStringLiteral("Modul"), QStringLiteral("%1/%2").arg(f.completed).arg(f.total), kTeal, "sideModules");
  // The count is the length of the quiz history, the same list buildSections() counts and prints,
  // so the sidebar, the card and the history agree.
  stat(Icon::quiz, QStringLiteral("Kuis Selesai"), QString::number(f.quizRows.size()), kAmber, "sideQuizzes");
  stat(Icon::trophy, QStringLiteral("Rata-rata"), f.average, kGreen, "sideAverage");
  col->addStretch(1);
  return side;
}

// The part both layouts share; the caller decides on width and margins. The sections are appended
// to one column from top to bottom, with the gaps as explicit spacing because the column's own
// spacing is 0.
QWidget* ProgressPage::buildSections(QWidget* parent) {
  const AppTheme& theme = AppTheme::forDark(scope_.isDark());
  const ColorScheme& s = theme.scheme();
  const QColor card = theme.cardColor(), border = s.outlineVariant, text = s.onSurface, muted = s.onSurfaceVariant;
  const ProgressFigures f = progress_summary::figures(scope_.progressTracker());
  ModuleState& modules = scope_.moduleState();
  auto* box = new QWidget(parent);
  box->setObjectName(QStringLiteral("progressSections"));
  auto* col = new QVBoxLayout(box);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);

  // The overall card: the bar and the count, no percentage.
  auto* overall = new RoundCard(box);
  overall->setObjectName(QStringLiteral("overallCard"));
  overall->setColors(card, border);
  auto* oc = new QVBoxLayout(overall);
  oc->setContentsMargins(20, 18, 20, 18);
  oc->setSpacing(12);
  auto* head = new QHBoxLayout;
  head->setSpacing(10);
  head->addWidget(iconTile(Icon::progress, kPurple, 36, 20, overall));
  head->addWidget(label(QStringLiteral("Progress Keseluruhan"), overall, 17, QFont::Bold, text), 1);
  oc->addLayout(head);
  auto* bar = new LinearBarWidget(8, overall);
  bar->setObjectName(QStringLiteral("overallBar"));
  bar->setFraction(f.fraction);
  // White on a white card would vanish: the band's low colour sits on a tinted track.
  bar->setColors(progress_summary::headerColor(f.percent), withAlpha(kPurple, scope_.isDark() ? 90 : 60));
  oc->addWidget(bar);
  oc->addWidget(label(QStringLiteral("%1 dari %2 modul selesai").arg(f.completed).arg(f.total), overall, 13, QFont::Normal,
                      muted, "overallLine"));
  col->addWidget(overall);
  col->addSpacing(16);

  // Three figures.
  auto* stats = new QHBoxLayout;
  stats->setSpacing(12);
  // Appends a card to the row; the equal stretch gives the three cards the same share of the
  // width. The accent colours both the tile and the number.
  auto statCard = [&](const QColor& colour, Icon icon, const QString& name, const QString& value, const char* object) {
    auto* c = new RoundCard(box);
    c->setColors(card, border);
    auto* v = new QVBoxLayout(c);
    v->setContentsMargins(16, 16, 16, 16);
    v->setSpacing(6);
    v->addWidget(iconTile(icon, colour, 40, 22, c));
    v->addWidget(label(value, c, 24, QFont::Bold, colour, object));
    v->addWidget(label(name, c, 12, QFont::Normal, muted));
    stats->addWidget(c, 1);
  };
  statCard(kPurple, Icon::book, QStringLiteral("Modul Selesai"), QStringLiteral("%1/%2").arg(f.completed).arg(f.total),
           "statModules");
  statCard(kPink, Icon::quiz, QStringLiteral("Kuis Selesai"), QString::number(f.quizRows.size()), "statQuizzes");
  statCard(kOrange, Icon::trophy, QStringLiteral("Rata-rata"), f.average, "statAverage");
  col->addLayout(stats);
  col->addSpacing(24);

  // One row per module of the course.
  col->addWidget(label(QStringLiteral("Detail Modul"), box, 18, QFont::Bold, text));
  col->addSpacing(10);
  const QList<Module> list = modules.modules();
  // Whether a module is done is asked of the module marks through the callback, while the tracker
  // is handed over beside it. Both sources therefore matter here, which is why the page listens to
  // both.
  const QList<ProgressModuleRow> rows =
      progress_summary::moduleRows(list, scope_.progressTracker(), [&](qint64 id) { return modules.isCompleted(id); });
  for (const ProgressModuleRow& m : rows) {
    auto* r = new RoundCard(box, 12);
    r->setObjectName(QStringLiteral("moduleRow_%1").arg(m.id));
    r->setProperty("done", m.done);
    r->setColors(card, border);
    auto* h = new QHBoxLayout(r);
    h->setContentsMargins(14, 12, 16, 12);
    h->setSpacing(12);
    // The done mark wins over the score. A module marked done without a quiz is green, an open one
    // with a best score of 45 is orange, and an open one with 0 is grey.
    const QColor tint = m.done ? kGreen : m.score < 1 ? QColor(0x9E, 0x9E, 0x9E) : kOrange;
    auto* mark = new QLabel(r);
    mark->setObjectName(QStringLiteral("moduleMark"));
    mark->setPixmap(iconPixmap(m.done ? Icon::checkCircle : Icon::circleOutline, tint, 26));
    mark->setProperty("tint", tint.name());
    h->addWidget(mark);
    auto* t = new QVBoxLayout;
    t->setSpacing(2);
    QLabel* title = label(m.title, r, 14, QFont::DemiBold, text, "moduleTitle");
    title->setWordWrap(true);
    t->addWidget(title);
    // A score of 0 counts as no result: neither this line nor the bar on the right is made, and
    // the title has the row to itself.
    if (m.score > 0) t->addWidget(label(QStringLiteral("Skor terbaik: %1%").arg(m.score), r, 12, QFont::Normal, muted, "moduleScore"));
    h->addLayout(t, 1);
    if (m.score > 0) {
      auto* b = new LinearBarWidget(6, r);
      b->setObjectName(QStringLiteral("moduleBar"));
      b->setFixedWidth(60);
      // The bar wants a fraction from 0 to 1 and the score is in percent, so 75 becomes 0.75.
      // Dividing by 100.0 avoids integer division, which would give 0 for anything below 100.
      b->setFraction(m.score / 100.0);
      b->setColors(progress_summary::scoreBarColor(m.score), withAlpha(muted, 50));
      h->addWidget(b, 0, Qt::AlignVCenter);
    }
    col->addWidget(r);
    col->addSpacing(8);
  }
  // Together with the 8 px after the last row this makes 24 px, the same gap as above the module
  // heading.
  col->addSpacing(16);

  // Quiz history.
  col->addWidget(label(QStringLiteral("Riwayat Kuis"), box, 18, QFont::Bold, text));
  col->addSpacing(10);
  // The empty card and the loop after it read the same list, so either the card or the rows
  // appear.
  if (f.quizRows.isEmpty()) {
    auto* empty = new RoundCard(box);
    empty->setObjectName(QStringLiteral("historyEmpty"));
    empty->setColors(card, border);
    auto* v = new QVBoxLayout(empty);
    v->setContentsMargins(20, 28, 20, 28);
    v->setSpacing(8);
    auto* icon = new QLabel(empty);
    icon->setPixmap(iconPixmap(Icon::quiz, muted, 44));
    icon->setAlignment(Qt::AlignCenter);
    v->addWidget(icon);
    QLabel* a = label(QStringLiteral("Belum ada riwayat kuis"), empty, 15, QFont::DemiBold, text);
    a->setAlignment(Qt::AlignCenter);
    v->addWidget(a);
    QLabel* b = label(QStringLiteral("Mulai kuis untuk melihat progress!"), empty, 13, QFont::Normal, muted);
    b->setAlignment(Qt::AlignCenter);
    v->addWidget(b);
    col->addWidget(empty);
  }
  for (const ModuleProgress& q : f.quizRows) {
    // Stays null for a result whose module is not in the course list; the row is then still shown,
    // titled by its number. The pointer leads into list, which must stay alive and unchanged until
    // the row is built.
    const Module* module = nullptr;
    for (const Module& m : list)
      if (m.id == q.moduleId) {
        module = &m;
        break;
      }
    auto* r = new RoundCard(box, 12);
    r->setObjectName(QStringLiteral("historyRow_%1").arg(q.moduleId));
    r->setColors(card, border);
    auto* h = new QHBoxLayout(r);
    h->setContentsMargins(12, 10, 16, 10);
    h->setSpacing(12);
    const QColor tone = progress_summary::historyTextColor(q.bestPercent);
    auto* badge = new QLabel(QString::number(q.bestPercent) + u'%', r);
    badge->setObjectName(QStringLiteral("historyBadge"));
    badge->setFixedSize(44, 44);
    badge->setAlignment(Qt::AlignCenter);
    badge->setFont(AppTheme::font(13, QFont::Bold));
    // The text takes the tone's opaque name, the ground the same tone at alpha 40, which needs the
    // #AARRGGBB form to keep its transparency.
    badge->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 10px;")
                             .arg(tone.name(), withAlpha(tone, 40).name(QColor::HexArgb)));
    h->addWidget(badge);
    auto* t = new QVBoxLayout;
    t->setSpacing(2);
    t->addWidget(label(module ? module->title : QStringLiteral("Modul %1").arg(q.moduleId), r, 14, QFont::DemiBold, text));
    t->addWidget(label(QStringLiteral("Kuis Modul %1 • skor terbaik").arg(q.moduleId), r, 12, QFont::Normal, muted));
    h->addLayout(t, 1);
    col->addWidget(r);
    col->addSpacing(8);
  }
  return box;
}
