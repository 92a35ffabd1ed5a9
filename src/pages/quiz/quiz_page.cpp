/*
 * Shows the quiz screen: modules with five levels each, and the player while a level runs.
 * QuizPage holds one of two views, a sidebar with a detail panel when wide or a single column of
 * cards when narrow, and swaps them as its width changes. What is being played lives in the shared
 * QuizState, not in the views. Clicks and keys only call startQuiz() or reset() there; its changed
 * signal then runs the view's refresh(), which brings up a QuizPlayer or takes it away. That is
 * why a view can be deleted and rebuilt in the middle of a level.
 */
#include "pages/quiz/quiz_page.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "pages/quiz/quiz_page_parts.h"
#include "pages/quiz/quiz_player.h"
#include "pages/quiz/quiz_widgets.h"
#include "painters/icons.h"
#include "services/learning/module_state.h"
#include "services/quiz/quiz_state.h"
#include "shell/app_scope.h"
#include "shell/app_theme.h"
#include "shell/router.h"

namespace {

// The sidebar keeps this dark ground in both themes, so the texts on it use fixed light colours
// too, not those of QuizColors.
const QColor kSidebar(0x0D, 0x11, 0x17);

// A fresh snapshot of the five levels, in order: level n stands at index n - 1, which the chips
// and refreshPanel() count on.
QList<LevelLook> levelsOf(const QuizState& quiz, int moduleId) {
  QList<LevelLook> levels;
  for (int level = 1; level <= 5; ++level)
    levels << LevelLook{level, quiz.isLevelUnlocked(moduleId, level), quiz.isLevelPassed(moduleId, level),
                        quiz.bestScoreForModuleLevel(moduleId, level)};
  return levels;
}

// The button shows just an icon, so the tip also serves as its name for screen readers. A radius
// of 20 on a 40 pixel square makes the highlight round, and it also appears on keyboard focus. The
// caller connects the click.
QToolButton* makeBackButton(QWidget* parent, const QColor& ink, const QString& tip) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QStringLiteral("quizBack"));
  b->setIcon(iconSet(Icon::back, ink, 22, IconSetKind::doubleOnly));
  b->setIconSize(QSize(22, 22));
  b->setFixedSize(40, 40);
  b->setAutoRaise(true);
  b->setCursor(Qt::PointingHandCursor);
  b->setToolTip(tip);
  b->setAccessibleName(tip);
  b->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 20px; } "
                                  "QToolButton:hover, QToolButton:focus { background: %1; }")
                       .arg(QuizColors::css(withAlpha(ink, 40))));
  return b;
}

// The fixed size holds the place in the layout while the label is still empty; the caller sets the
// pixmap.
QLabel* iconLabel(QWidget* parent, int size) {
  auto* l = new QLabel(parent);
  l->setFixedSize(size, size);
  return l;
}

}  // namespace

// ---- QuizPage -------------------------------------------------------------------------------------

QuizPage::QuizPage(AppScope& scope, QWidget* parent) : QWidget(parent), scope_(scope), quiz_(scope.quizState()) {
  setObjectName(QStringLiteral("quizPage"));
  setFocusPolicy(Qt::StrongFocus);
  // The modules have to be loaded before chooseLayout() below, because both views build their
  // cards from that list in their constructors.
  scope_.moduleState().load();
  quiz_.load();  // the splash loads it; a page opened without one loads it here
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  installPageKeys(this, kOptionKeys + QList<int>{Qt::Key_Return, Qt::Key_Escape, Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right},
                  [this](int key) { onKey(key); });
  // Rebuilt in the new colours or language (the player's twins); a level in progress carries on.
  auto rebuild = [this] {
    // Both go first, since chooseLayout() keeps a view whose pointer is still set and would
    // otherwise return without building anything. The pointers must therefore read as null after
    // the delete.
    delete desktop_;
    delete mobile_;
    chooseLayout();
  };
  connect(&scope_, &AppScope::themeChanged, this, rebuild);
  connect(&scope_, &AppScope::languageChanged, this, rebuild);
  // No layout has sized the page yet, so this choice is provisional; resizeEvent() and showEvent()
  // choose again with the real width.
  chooseLayout();
}

// Null while no level is played, which onKey() uses to tell a running level from the overview.
QuizPlayer* QuizPage::player() const {
  if (desktop_) return desktop_->player();
  if (mobile_) return mobile_->player();
  return nullptr;
}

// Keeps the present view while the width stays on its side of kWideFrom (that width itself counts
// as wide), so calling it on each resize is cheap. Otherwise the old view is deleted and the other
// one built. The module and level selected in a desktop view go with it, but a level being played
// is in quiz_, and the new view's refresh() makes a new player for it.
void QuizPage::chooseLayout() {
  const bool wide = width() >= kWideFrom;
  if (wide && desktop_) return;
  if (!wide && mobile_) return;
  // Read before the deletes: once the focused child is gone, there is no telling that the focus
  // was inside the page.
  const bool hadFocus = isAncestorOf(QApplication::focusWidget());
  delete desktop_;
  delete mobile_;
  QWidget* view = nullptr;
  if (wide) view = desktop_ = new DesktopQuizView(scope_, *this);
  else view = mobile_ = new MobileQuizView(scope_, *this);
  layout()->addWidget(view);
  // Takes the focus back after the swap so the keys go on working, but a hidden page that did not
  // have it leaves the focus where it is.
  if (hadFocus || isVisible()) setFocus();
}

void QuizPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  chooseLayout();
}

void QuizPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  chooseLayout();
  // The page's keys work at once, without a click into it first.
  setFocus();
}

// Goes back one step at a time: out of a running level to the overview first, and out of the quiz
// screen only when no level runs. Escape and the back buttons of both views come here.
void QuizPage::goBack() {
  if (quiz_.currentModule()) {
    quiz_.reset();  // the level is abandoned: nothing is recorded
    setFocus();
    return;
  }
  closeQuizScreen(scope_, this);
}

// Escape, the letters and Enter work in both views; the arrows move the selection, which just the
// desktop view has, and only while no level runs.
void QuizPage::onKey(int key) {
  QuizPlayer* p = player();
  switch (key) {
    case Qt::Key_Escape:
      goBack();
      return;
    case Qt::Key_A: case Qt::Key_B: case Qt::Key_C: case Qt::Key_D: case Qt::Key_E:
      // The codes of A to E follow each other, so the difference is the option's index: A gives 0,
      // C gives 2, E gives 4.
      if (p) p->answerKey(key - Qt::Key_A);
      return;
    case Qt::Key_Return:
      // A focused button of the page takes Enter (Tab reaches every control).
      if (clickFocusedButton(this)) return;
      // Within a level Enter goes to the player; on the desktop overview it starts the selected
      // level. The narrow overview has no selection, so there Enter does nothing unless a button
      // took it above.
      if (p) p->pressOn();
      else if (desktop_) desktop_->startSelected();
      return;
    default:
      break;
  }
  if (!desktop_ || p) return;
  // The index may step outside the list here; selectModule() clamps it, so Up on the first module
  // stays there.
  if (key == Qt::Key_Up) desktop_->selectModule(desktop_->selectedModuleIndex() - 1);
  if (key == Qt::Key_Down) desktop_->selectModule(desktop_->selectedModuleIndex() + 1);
  if (key == Qt::Key_Left || key == Qt::Key_Right) {
    // To the next unlocked level that way.
    const int step = key == Qt::Key_Left ? -1 : 1;
    // Walks past locked levels: from level 2 with 3 locked and 4 unlocked, Right lands on 4. When
    // no unlocked level lies that way, the selection stays.
    for (int level = desktop_->selectedLevel() + step; level >= 1 && level <= 5; level += step) {
      const LevelSelectorChip* chip = desktop_->levelChips().value(level - 1);
      if (chip && chip->look().unlocked) {
        desktop_->selectLevel(level);
        break;
      }
    }
  }
}

// ---- DesktopQuizView ------------------------------------------------------------------------------

DesktopQuizView::DesktopQuizView(AppScope& scope, QuizPage& page)
    : QWidget(&page), scope_(scope), page_(page), quiz_(scope.quizState()), modules_(scope.moduleState().modules()) {
  // The order matters: refresh() writes to the cards, chips and labels, so the sidebar and the
  // panel are built before it, and slidePanel() needs the panel with its layout.
  setObjectName(QStringLiteral("desktopQuiz"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  auto* sidebar = new QWidget(this);
  sidebar->setObjectName(QStringLiteral("quizSidebar"));
  sidebar->setFixedWidth(320);
  sidebar->setAttribute(Qt::WA_StyledBackground);
  // The #name selector keeps the background to this widget; a bare rule would also reach its
  // children.
  sidebar->setStyleSheet(QStringLiteral("#quizSidebar { background: %1; }").arg(kSidebar.name()));
  row->addWidget(sidebar);
  // The right side is a stack: the detail panel, and on top of it the player while a level runs.
  // The sidebar with its back button stays visible beside both.
  right_ = new QStackedWidget(this);
  row->addWidget(right_, 1);
  buildSidebar(sidebar);
  panelHolder_ = new QWidget(right_);
  panelHolder_->setObjectName(QStringLiteral("quizPanelHolder"));
  panelHolder_->setAttribute(Qt::WA_StyledBackground);
  panelHolder_->setStyleSheet(QStringLiteral("#quizPanelHolder { background: %1; }").arg(QuizColors::of(scope.isDark()).ground.name()));
  right_->addWidget(panelHolder_);
  buildPanel(panelHolder_);
  connect(&quiz_, &QuizState::changed, this, &DesktopQuizView::refresh);
  connect(&scope_.moduleState(), &ModuleState::changed, this, &DesktopQuizView::refresh);
  refresh();
  slidePanel();
}

QWidget* DesktopQuizView::backButton() const { return backButton_; }

// Makes one card per module in the order of modules_, so that one index serves for both lists;
// refresh() relies on it.
void DesktopQuizView::buildSidebar(QWidget* sidebar) {
  auto* column = new QVBoxLayout(sidebar);
  column->setContentsMargins(10, 16, 6, 16);
  column->setSpacing(10);
  auto* header = new QHBoxLayout;
  header->setSpacing(10);
  auto* back = makeBackButton(sidebar, QColor(0xC9, 0xD1, 0xD9), QStringLiteral("Kembali ke Quorvane"));
  connect(back, &QToolButton::clicked, &page_, &QuizPage::goBack);
  backButton_ = back;
  header->addWidget(back);
  auto* icon = iconLabel(sidebar, 36);
  icon->setPixmap(iconPixmap(Icon::quiz, QColor(0x4D, 0xD0, 0xC1), 30));
  icon->setAlignment(Qt::AlignCenter);
  header->addWidget(icon);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(0);
  auto* title = new QLabel(QStringLiteral("Kuis"), sidebar);
  title->setFont(AppTheme::font(20, QFont::Bold));
  title->setStyleSheet(QStringLiteral("color: white;"));
  moduleCount_ = new QLabel(QStringLiteral("%1 Modul").arg(modules_.size()), sidebar);
  moduleCount_->setObjectName(QStringLiteral("moduleCount"));
  moduleCount_->setFont(AppTheme::font(12));
  moduleCount_->setStyleSheet(QStringLiteral("color: #8B949E;"));
  titles->addWidget(title);
  titles->addWidget(moduleCount_);
  header->addLayout(titles, 1);
  column->addLayout(header);
  auto* rule = new QFrame(sidebar);
  rule->setFixedHeight(1);
  rule->setStyleSheet(QStringLiteral("background: #21262D;"));
  column->addWidget(rule);
  // Made without a parent, because setWidget() below hands it to the scroll area, which then owns
  // it.
  auto* list = new QWidget;
  list->setStyleSheet(QStringLiteral("background: transparent;"));
  auto* cards = new QVBoxLayout(list);
  cards->setContentsMargins(6, 8, 10, 8);
  cards->setSpacing(6);
  for (int i = 0; i < modules_.size(); ++i) {
    auto* card = new DesktopSidebarCard(modules_[i], i, list);
    connect(card, &QAbstractButton::clicked, this, [this, i] {
      // Another module cannot be picked while a level of one runs.
      if (quiz_.currentModule() && *quiz_.currentModule() != modules_[i].id) return;
      selectModule(i);
    });
    cards->addWidget(card);
    cards_ << card;
  }
  // The stretch takes the spare height, so a few cards stay together at the top.
  cards->addStretch(1);
  auto* scroll = new QScrollArea(sidebar);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  scroll->setWidget(list);
  column->addWidget(scroll, 1);
}

// Builds the fixed parts of the panel once and keeps pointers to those that change; refreshPanel()
// fills in their texts and pictures. The theme's colours are read here, which is enough because a
// theme change rebuilds the whole view.
void DesktopQuizView::buildPanel(QWidget* holder) {
  const QuizColors c = QuizColors::of(scope_.isDark());
  auto* holderLayout = new QVBoxLayout(holder);
  holderLayout->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(holder);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  holderLayout->addWidget(scroll);
  panel_ = new QWidget;
  panel_->setObjectName(QStringLiteral("quizDetailPanel"));
  panel_->setStyleSheet(QStringLiteral("#quizDetailPanel { background: %1; }").arg(c.ground.name()));
  scroll->setWidget(panel_);
  auto* column = new QVBoxLayout(panel_);
  column->setContentsMargins(32, 28, 32, 28);
  column->setSpacing(20);
  const QString cardStyle = QStringLiteral("background: %1; border: 1px solid %2; border-radius: 18px;").arg(c.card.name(), c.border.name());
  // The rule is bound to the frame's object name. A QLabel is a QFrame too, so a bare or type-wide
  // rule would put the border around the labels inside as well.
  auto card = [&](const char* name) {
    auto* w = new QFrame(panel_);
    w->setObjectName(QString::fromLatin1(name));
    w->setStyleSheet(QStringLiteral("#%1 { %2 }").arg(QString::fromLatin1(name), cardStyle));
    return w;
  };

  // Module header: icon tile, title and summary, the progress ring.
  auto* header = card("quizModuleHeader");
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(20, 18, 20, 18);
  headerRow->setSpacing(18);
  headerIcon_ = iconLabel(header, 64);
  headerRow->addWidget(headerIcon_, 0, Qt::AlignTop);
  auto* headerText = new QVBoxLayout;
  headerText->setSpacing(4);
  headerTitle_ = new QLabel(header);
  headerTitle_->setObjectName(QStringLiteral("moduleTitle"));
  headerTitle_->setFont(AppTheme::font(22, QFont::Bold));
  headerTitle_->setStyleSheet(QStringLiteral("color: %1;").arg(c.text.name()));
  headerSummary_ = new QLabel(header);
  headerSummary_->setFont(AppTheme::font(14));
  headerSummary_->setWordWrap(true);
  headerSummary_->setStyleSheet(QStringLiteral("color: %1;").arg(c.muted.name()));
  headerText->addWidget(headerTitle_);
  headerText->addWidget(headerSummary_);
  headerRow->addLayout(headerText, 1);
  headerRing_ = new ModuleRing(72, header);
  headerRow->addWidget(headerRing_, 0, Qt::AlignVCenter);
  column->addWidget(header);

  // Level selector.
  auto* levels = new QHBoxLayout;
  levels->setSpacing(10);
  for (int level = 1; level <= 5; ++level) {
    auto* chip = new LevelSelectorChip(level, panel_);
    connect(chip, &QAbstractButton::clicked, this, [this, level] { selectLevel(level); });
    levels->addWidget(chip);
    // Chip n - 1 belongs to level n; selectLevel() and the arrow keys look chips up that way.
    chips_ << chip;
  }
  column->addLayout(levels);

  // Level card (two fifths) beside the question list (three fifths).
  auto* lower = new QHBoxLayout;
  lower->setSpacing(20);
  auto* info = card("quizLevelInfo");
  auto* infoColumn = new QVBoxLayout(info);
  infoColumn->setContentsMargins(20, 20, 20, 20);
  infoColumn->setSpacing(14);
  auto* pills = new QHBoxLayout;
  levelPill_ = new QLabel(info);
  levelPill_->setObjectName(QStringLiteral("levelPill"));
  levelPill_->setFont(AppTheme::font(14, QFont::Bold));
  passedTag_ = new QLabel(QStringLiteral("✓ Lulus"), info);
  passedTag_->setObjectName(QStringLiteral("passedTag"));
  passedTag_->setFont(AppTheme::font(12, QFont::Bold));
  passedTag_->setStyleSheet(QStringLiteral("QLabel#passedTag { color: white; background: #43A047; border: 1px solid #43A047; border-radius: 9px; padding: 3px 10px; }"));
  pills->addWidget(levelPill_);
  pills->addWidget(passedTag_);
  pills->addStretch(1);
  infoColumn->addLayout(pills);
  // Makes one line of icon and text and hands both labels back through the pointers, so that the
  // members are set for refreshPanel(). `name` becomes the text's object name.
  auto infoRow = [&](QLabel** icon, QLabel** text, const char* name) {
    auto* rowLayout = new QHBoxLayout;
    rowLayout->setSpacing(10);
    *icon = iconLabel(info, 22);
    *text = new QLabel(info);
    (*text)->setObjectName(QString::fromLatin1(name));
    (*text)->setFont(AppTheme::font(14));
    (*text)->setStyleSheet(QStringLiteral("color: %1;").arg(c.text.name()));
    (*text)->setWordWrap(true);
    rowLayout->addWidget(*icon);
    rowLayout->addWidget(*text, 1);
    infoColumn->addLayout(rowLayout);
  };
  infoRow(&countIcon_, &countRow_, "countRow");
  infoRow(&bestIcon_, &bestRow_, "bestRow");
  infoRow(&lockIcon_, &lockRow_, "lockRow");
  // These two pictures are the same for every level and are set once. The lock's picture depends
  // on the level, so refreshPanel() sets it.
  countIcon_->setPixmap(iconPixmap(Icon::help, c.muted, 22));
  bestIcon_->setPixmap(iconPixmap(Icon::star, QColor(0xF9, 0xA8, 0x25), 22));
  infoColumn->addSpacing(8);
  start_ = new QuizBigButton(info);
  start_->setObjectName(QStringLiteral("startLevel"));
  start_->setFixedHeight(48);
  // The button and the Enter key share this slot.
  connect(start_, &QAbstractButton::clicked, this, &DesktopQuizView::startSelected);
  infoColumn->addWidget(start_);
  // Aligned to the top, the card keeps its own height instead of stretching to that of a long
  // question list beside it.
  lower->addWidget(info, 2, Qt::AlignTop);

  auto* list = card("quizQuestionList");
  auto* listLayout = new QVBoxLayout(list);
  listLayout->setContentsMargins(20, 18, 20, 18);
  listLayout->setSpacing(10);
  auto* listHead = new QHBoxLayout;
  auto* listTitle = new QLabel(QStringLiteral("Daftar Soal"), list);
  listTitle->setFont(AppTheme::font(16, QFont::Bold));
  listTitle->setStyleSheet(QStringLiteral("color: %1;").arg(c.text.name()));
  listCount_ = new QLabel(list);
  listCount_->setFont(AppTheme::font(13, QFont::DemiBold));
  listCount_->setStyleSheet(QStringLiteral("color: %1;").arg(c.muted.name()));
  listHead->addWidget(listTitle);
  listHead->addStretch(1);
  listHead->addWidget(listCount_);
  listLayout->addLayout(listHead);
  // The host of the rows and the empty notice below take turns: refreshPanel() shows one and hides
  // the other.
  listHost_ = new QWidget(list);
  listColumn_ = new QVBoxLayout(listHost_);
  listColumn_->setContentsMargins(0, 0, 0, 0);
  listColumn_->setSpacing(6);
  listLayout->addWidget(listHost_);
  emptyList_ = new QLabel(QStringLiteral("Belum ada soal untuk level ini"), list);
  emptyList_->setObjectName(QStringLiteral("emptyList"));
  emptyList_->setAlignment(Qt::AlignCenter);
  emptyList_->setStyleSheet(QStringLiteral("color: %1; padding: 40px;").arg(c.muted.name()));
  listLayout->addWidget(emptyList_);
  listLayout->addStretch(1);
  lower->addWidget(list, 3);
  column->addLayout(lower, 1);
  cardsToTheme_ = {header, info, list};
}

// Takes any index and clamps it: with 6 modules, -1 gives 0 and 6 gives 5. The empty list is ruled
// out first because std::clamp is undefined when the upper bound is below the lower one. While a
// level runs, only its own module is accepted. The selected level is kept even if it is locked in
// the new module; the panel then shows the lock and disables the start button.
void DesktopQuizView::selectModule(int index) {
  if (modules_.isEmpty()) return;
  index = std::clamp(index, 0, int(modules_.size()) - 1);
  if (quiz_.currentModule() && *quiz_.currentModule() != modules_[index].id) return;
  selectedModule_ = index;
  refresh();
  slidePanel();
}

void DesktopQuizView::selectLevel(int level) {
  // Asks the chip for the state it was last given by refreshPanel(). A number outside 1 to 5 finds
  // no chip and is ignored like a locked level.
  if (const LevelSelectorChip* chip = chips_.value(level - 1); !chip || !chip->look().unlocked) return;
  selectedLevel_ = level;
  refresh();
}

// Does nothing without modules or while a level runs. It does not switch to the player itself;
// that follows from the state's changed signal through refresh().
void DesktopQuizView::startSelected() {
  if (modules_.isEmpty() || quiz_.currentModule()) return;
  quiz_.startQuiz(int(modules_[selectedModule_].id), selectedLevel_);
}

// Fades the panel in while it slides to the left into place; run when the view is built and
// whenever a module is selected.
void DesktopQuizView::slidePanel() {
  auto* effect = new QGraphicsOpacityEffect(panel_);
  panel_->setGraphicsEffect(effect);
  QPointer<QWidget> panel = panel_;
  animate(panel_, 400, QEasingCurve::OutCubic, scope_.reduceMotion(), [panel, effect](double v) {
    if (!panel) return;
    effect->setOpacity(v);
    // The slide is made with the left margin, which shrinks to its normal 32. On a panel 800 wide,
    // half way (v = 0.5) adds 0.5 * 0.05 * 800 = 20, so the margin is 52. At v = 1 nothing is
    // added, which matches the margins set in buildPanel().
    panel->layout()->setContentsMargins(32 + int((1 - v) * 0.05 * panel->width()), 28, 32, 28);
    if (v >= 1.0) panel->setGraphicsEffect(nullptr);
  });
}

// Brings the whole view in line with the quiz state, whatever changed: the sidebar cards first,
// then either the player or the panel. It can be called at any time once the view is built, and
// repeated calls do no harm to a running level.
void DesktopQuizView::refresh() {
  if (modules_.isEmpty()) return;
  selectedModule_ = std::clamp(selectedModule_, 0, int(modules_.size()) - 1);
  const std::optional<int> playing = quiz_.currentModule();
  for (int i = 0; i < cards_.size(); ++i) {
    const int id = int(modules_[i].id);
    // The last two flags tell the card whether its own module is being played and whether another
    // one is. During a level of module 3, its card gets true and false and the others false and
    // true; with no level running, all get false twice.
    cards_[i]->setState(quiz_.passedLevelCount(id), i == selectedModule_, playing && *playing == id, playing && *playing != id);
  }
  if (playing) {
    // Made once per level. Later changes during the level find it in place and keep it.
    if (!player_) {
      player_ = new QuizPlayer(scope_, quiz_, true, right_);
      right_->addWidget(player_);
    }
    right_->setCurrentWidget(player_);
    // The panel is left alone while it is covered; it is brought up to date on the return from the
    // level.
    return;
  }
  if (player_) {
    // Back from a level: the panel, with the level selected before it.
    right_->setCurrentWidget(panelHolder_);
    // Deleted later, not at once, because the change that led here may come from a click inside
    // the player, whose code is then still running. The pointer is cleared right away so that the
    // next level gets a new player.
    player_->deleteLater();
    player_ = nullptr;
    // The focus may have been inside the player, so the page takes it back for its keys.
    page_.setFocus();
  }
  refreshPanel();
}

// Fills the panel for the selected module and level. Call it through refresh(), which makes sure
// that there is a module and that the index is in range; nothing here checks that again.
void DesktopQuizView::refreshPanel() {
  const bool dark = scope_.isDark();
  const QuizColors c = QuizColors::of(dark);
  const Module& module = modules_[selectedModule_];
  const int id = int(module.id);
  // The look goes by the module's place in the list, not by its id, so it matches the place in the
  // sidebar.
  const QuizModuleLook look = QuizModuleLook::at(selectedModule_);
  headerIcon_->setPixmap(look.tile(64));
  headerTitle_->setText(module.title);
  headerSummary_->setText(module.summary);
  // headerRing_ is created as a ModuleRing in buildPanel(); the unchecked cast depends on that
  // staying so.
  static_cast<ModuleRing*>(headerRing_)->setValue(quiz_.passedLevelCount(id), look.dark, withAlpha(look.light, 60), c.text);

  const QList<LevelLook> levels = levelsOf(quiz_, id);
  for (int i = 0; i < chips_.size(); ++i) chips_[i]->setState(levels[i], levels[i].level == selectedLevel_, look.light, look.dark, dark);
  const LevelLook& level = levels[selectedLevel_ - 1];
  levelPill_->setText(QStringLiteral("Level %1").arg(selectedLevel_));
  levelPill_->setStyleSheet(QStringLiteral("QLabel#levelPill { color: white; background: %1; border: 1px solid %1; border-radius: 10px; padding: 4px 14px; }").arg(look.dark.name()));
  passedTag_->setVisible(level.passed);
  const QList<QuizQuestion> questions = quiz_.questionsForModuleLevel(id, selectedLevel_);
  countRow_->setText(QStringLiteral("%1 soal").arg(questions.size()));
  bestRow_->setText(QStringLiteral("Skor terbaik: %1%").arg(level.best));
  lockRow_->setText(level.unlocked ? QStringLiteral("Terbuka") : QStringLiteral("Selesaikan level sebelumnya"));
  lockIcon_->setPixmap(iconPixmap(level.unlocked ? Icon::lockOpen : Icon::lock, level.unlocked ? QuizColors::green() : c.muted, 22));
  // An unlocked level without questions cannot be started either; the notice in the list tells
  // why.
  const bool canStart = level.unlocked && !questions.isEmpty();
  start_->setLook(level.passed ? QStringLiteral("Kerjakan Ulang") : QStringLiteral("Mulai Kuis"),
                  level.passed ? Icon::refresh : Icon::play, look.dark);
  start_->setEnabled(canStart);
  start_->setFocusPolicy(canStart ? Qt::StrongFocus : Qt::NoFocus);

  listCount_->setText(QStringLiteral("%1 soal").arg(questions.size()));
  // The rows are made anew on each refresh. Deleting a widget also takes it out of its layout, so
  // listColumn_ needs no clearing, but the list of pointers does, or the next refresh would delete
  // the same rows twice.
  qDeleteAll(listRows_);
  listRows_.clear();
  rowTexts_.clear();
  for (int i = 0; i < questions.size(); ++i) {
    const QuizQuestion& q = questions[i];
    auto* row = new QWidget(listHost_);
    row->setObjectName(QStringLiteral("questionRow"));
    row->setAttribute(Qt::WA_StyledBackground);
    row->setStyleSheet(QStringLiteral("#questionRow { background: %1; border-radius: 10px; }").arg(QuizColors::mix(c.card, c.ground, 0.4).name()));
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(10, 8, 10, 8);
    rowLayout->setSpacing(10);
    auto* number = new QLabel(QString::number(i + 1), row);
    number->setFixedSize(28, 28);
    number->setAlignment(Qt::AlignCenter);
    number->setFont(AppTheme::font(12, QFont::Bold));
    // The number takes the module's light shade on a dark theme and the dark shade on a light one,
    // so it stands out from the tint behind it.
    number->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 8px;")
                              .arg((dark ? look.light : look.dark).name(), QuizColors::css(withAlpha(look.light, 50))));
    auto* text = new QLabel(row);
    text->setFont(AppTheme::font(13));
    text->setStyleSheet(QStringLiteral("color: %1;").arg(c.text.name()));
    text->setWordWrap(true);
    // Ignoring the text's own width keeps a long question from widening the panel; the label gets
    // whatever the row has left.
    text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // At most two lines, the second cut with an ellipsis.
    const QFontMetrics fm(text->font());
    const int width = 420;
    QString shown = q.question;
    // Reckons with two lines of 420 pixels. A question up to 840 wide is shown whole; one of 1000
    // is cut to 820, the 20 spare making up for the room lost where the first line breaks between
    // words.
    if (fm.horizontalAdvance(shown) > width * 2) shown = fm.elidedText(shown, Qt::ElideRight, width * 2 - 20);
    text->setText(shown);
    text->setMaximumHeight(fm.lineSpacing() * 2 + 2);
    // The tooltip holds the full question, as the label may be cut.
    text->setToolTip(q.question);
    auto* choices = new QLabel(QStringLiteral("%1 pilihan").arg(q.options.size()), row);
    choices->setFont(AppTheme::font(11, QFont::DemiBold));
    choices->setStyleSheet(QStringLiteral("color: %1; border: 1px solid %2; border-radius: 9px; padding: 2px 8px;").arg(c.muted.name(), c.border.name()));
    rowLayout->addWidget(number, 0, Qt::AlignTop);
    rowLayout->addWidget(text, 1);
    rowLayout->addWidget(choices, 0, Qt::AlignVCenter);
    listColumn_->addWidget(row);
    listRows_ << row;
    // The full text is kept apart from the label, so questionRows() gives questions without an
    // ellipsis.
    rowTexts_ << q.question;
  }
  listHost_->setVisible(!questions.isEmpty());
  emptyList_->setVisible(questions.isEmpty());
}

QString DesktopQuizView::lockRowText() const { return lockRow_->text(); }
QString DesktopQuizView::bestRowText() const { return bestRow_->text(); }
// isHidden() tells whether the tag itself was hidden. isVisible() would also be false whenever a
// parent is not on the screen, for example while the player covers the panel.
bool DesktopQuizView::passedTagShown() const { return !passedTag_->isHidden(); }
QStringList DesktopQuizView::questionRows() const { return rowTexts_; }
// Gives an empty string while the level has questions, since the notice is then hidden.
QString DesktopQuizView::emptyListText() const { return emptyList_->isHidden() ? QString() : emptyList_->text(); }

// ---- MobileQuizView -------------------------------------------------------------------------------

MobileQuizView::MobileQuizView(AppScope& scope, QuizPage& page)
    : QWidget(&page), scope_(scope), page_(page), quiz_(scope.quizState()) {
  // Builds a bar on top and a stack below it, which holds the module list and, during a level, the
  // player. The bar lies outside the stack, so the back button stays in reach in both. As in the
  // desktop view, the closing refresh() fills in the state.
  setObjectName(QStringLiteral("mobileQuiz"));
  const bool dark = scope.isDark();
  const QuizColors c = QuizColors::of(dark);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  bar_ = new QWidget(this);
  bar_->setObjectName(QStringLiteral("quizBar"));
  bar_->setAttribute(Qt::WA_StyledBackground);
  bar_->setFixedHeight(56);
  bar_->setStyleSheet(QStringLiteral("#quizBar { background: %1; border-bottom: 1px solid %2; }").arg(c.card.name(), c.border.name()));
  auto* barRow = new QHBoxLayout(bar_);
  barRow->setContentsMargins(8, 0, 16, 0);
  barRow->setSpacing(8);
  auto* back = makeBackButton(bar_, c.text, QStringLiteral("Kembali"));
  connect(back, &QToolButton::clicked, &page_, &QuizPage::goBack);
  back_ = back;
  title_ = new QLabel(QStringLiteral("Kuis Interaktif"), bar_);
  title_->setObjectName(QStringLiteral("quizTitle"));
  title_->setFont(AppTheme::font(19, QFont::Bold));
  title_->setStyleSheet(QStringLiteral("color: %1;").arg(c.text.name()));
  // The title and this chip share one place in the bar; refresh() shows the chip during a level
  // and the title otherwise.
  chip_ = new LevelChip(bar_);
  barRow->addWidget(back);
  barRow->addWidget(title_);
  barRow->addWidget(chip_);
  barRow->addStretch(1);
  column->addWidget(bar_);
  body_ = new QStackedWidget(this);
  column->addWidget(body_, 1);

  auto* list = new QWidget;
  list->setObjectName(QStringLiteral("quizModuleList"));
  list->setStyleSheet(QStringLiteral("#quizModuleList { background: %1; }").arg(c.ground.name()));
  auto* listColumn = new QVBoxLayout(list);
  listColumn->setContentsMargins(16, 16, 16, 24);
  listColumn->setSpacing(16);
  auto* header = new QLabel(list);
  header->setObjectName(QStringLiteral("quizHeader"));
  header->setMinimumHeight(120);
  header->setTextFormat(Qt::RichText);
  header->setText(QStringLiteral("<div style='font-size:22px; font-weight:700;'>Kuis Interaktif</div>"
                                 "<div style='font-size:14px; margin-top:6px;'>Uji pemahamanmu tentang logika &amp; algoritma!</div>"));
  header->setStyleSheet(QStringLiteral("#quizHeader { color: white; border-radius: 20px; padding: 20px 20px 20px 96px; "
                                       "background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #26A69A, stop:1 #00796B); }"));
  auto* headerIcon = new QLabel(header);
  headerIcon->setPixmap(iconPixmap(Icon::quiz, Qt::white, 48));
  // Placed by hand, not by a layout: the icon ends at 28 + 52 = 80 pixels, clear of the text,
  // which starts after the header's left padding of 96. Change the two together.
  headerIcon->setGeometry(28, 34, 52, 52);
  listColumn->addWidget(header);
  const QList<Module> modules = scope.moduleState().modules();
  for (int i = 0; i < modules.size(); ++i) {
    auto* card = new MobileModuleCard(modules[i], i, list);
    const int id = int(modules[i].id);
    // A tap on a level starts it directly; there is no selection step as on the desktop. The id is
    // captured by value, so the handler does not depend on the local module list.
    connect(card, &MobileModuleCard::levelChosen, this, [this, id](int level) { quiz_.startQuiz(id, level); });
    listColumn->addWidget(card);
    cards_ << card;
  }
  listColumn->addStretch(1);
  listScroll_ = new QScrollArea(body_);
  listScroll_->setFrameShape(QFrame::NoFrame);
  listScroll_->setWidgetResizable(true);
  listScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  listScroll_->setWidget(list);
  body_->addWidget(listScroll_);
  connect(&quiz_, &QuizState::changed, this, &MobileQuizView::refresh);
  connect(&scope_.moduleState(), &ModuleState::changed, this, &MobileQuizView::refresh);
  refresh();
}

// Gives what the bar shows at the moment: the chip's text during a level, the title otherwise.
QString MobileQuizView::title() const { return title_->isHidden() ? chip_->text() : title_->text(); }
bool MobileQuizView::levelChipShown() const { return !chip_->isHidden(); }
QWidget* MobileQuizView::backButton() const { return back_; }

// The narrow counterpart of DesktopQuizView::refresh(): it sets the bar, then shows either the
// player or the list.
void MobileQuizView::refresh() {
  const bool dark = scope_.isDark();
  const std::optional<int> playing = quiz_.currentModule();
  title_->setVisible(!playing);
  chip_->setVisible(bool(playing));
  if (playing) {
    chip_->setLevel(quiz_.currentLevel());
    if (!player_) {
      // The third argument is false here and true in the desktop view; it is what the two players
      // are built with differently.
      player_ = new QuizPlayer(scope_, quiz_, false, body_);
      body_->addWidget(player_);
    }
    body_->setCurrentWidget(player_);
    return;
  }
  if (player_) {
    body_->setCurrentWidget(listScroll_);
    // Deleted later for the same reason as in the desktop view: the player may be the sender of
    // the change being handled.
    player_->deleteLater();
    player_ = nullptr;
    page_.setFocus();
  }
  // Reached only when no level runs, so the cards take in new scores and unlocked levels on the
  // return from one. as_const keeps the loop from detaching the list.
  for (MobileModuleCard* card : std::as_const(cards_)) card->setState(levelsOf(quiz_, int(card->moduleId())), dark);
}
