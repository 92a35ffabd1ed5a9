/*
 * Builds the project editor screen around one state object and keeps its views in a stacked
 * layout: a loading view, a wide layout, a narrow layout and a narrow tutorial. Views send
 * requests by signal, either straight to the state or to the page's methods, which ask about
 * unsaved or replaced work first. The state's change signal leads back to refresh(), which picks
 * the view by loading state, width and tutorial, redraws it and then brings the editor in line
 * with the current file. A single text editor is moved between the layouts' hosts rather than
 * built for each. Views and connections must exist before the state is started, since its signals
 * reach straight into them.
 */
#include "pages/project_editor/project_editor_page.h"
#include "pages/project_editor/drawer_veil.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "controllers/project_editor/project_editor_state.h"
#include "models/flowchart_model.h"
#include "pages/desktop/desktop_flowchart_page.h"
#include "pages/mobile/flowchart_page.h"
#include "pages/project_editor/code_chart_tab.h"
#include "pages/project_editor/console_panel.h"
#include "pages/project_editor/examples_tab.h"
#include "pages/project_editor/explorer_list.h"
#include "pages/project_editor/explorer_sidebar.h"
#include "pages/project_editor/output_sheet.h"
#include "pages/project_editor/toolbar_tabs.h"
#include "pages/project_editor/tutorial_views.h"
#include "pages/project_editor/workspace_dialogs.h"
#include "pages/project_editor/workspace_style.h"
#include "painters/icons.h"
#include "services/editing/editor_palette.h"
#include "services/l10n/app_localizations.h"
#include "services/projects/code_chart_rules.h"
#include "services/projects/program_runners.h"
#include "services/projects/project_rules.h"
#include "shell/app_scope.h"
#include "shell/app_theme.h"
#include "shell/device.h"
#include "shell/router.h"
#include "widgets/editor/text_file_editor.h"
#include "widgets/snack_bar.h"
#include "widgets/spinner.h"

namespace {

// Widths below this use the narrow layout: 719 is narrow, 720 is wide.
constexpr int kWideFrom = 720;

// The invisible strip between the editor and the console.
class ConsoleHandle : public QWidget {
 public:
  // The handle moves nothing itself. A drag only writes a new size to the state, and refresh() is
  // where that size becomes the console's fixed width or height.
  ConsoleHandle(ProjectEditorState& state, QWidget* parent) : QWidget(parent), state_(state) {
    setObjectName(QStringLiteral("consoleHandle"));
  }
  // Fixing one dimension sets both its minimum and its maximum, so the other one has to be
  // released by hand. Without that, a handle moved from below the editor to its right would keep
  // its old height of 5 and end up 5 by 5.
  void arrange(bool right) {
    right_ = right;
    setCursor(right ? Qt::SizeHorCursor : Qt::SizeVerCursor);
    if (right) {
      setFixedWidth(5);
      setMinimumHeight(0);
      setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
      setFixedHeight(5);
      setMinimumWidth(0);
      setMaximumWidth(QWIDGETSIZE_MAX);
    }
  }

 protected:
  // Global coordinates are needed because the handle moves along with the drag; positions relative
  // to it would shift under the pointer.
  void mousePressEvent(QMouseEvent* e) override { last_ = e->globalPosition(); }
  void mouseMoveEvent(QMouseEvent* e) override {
    const QPointF p = e->globalPosition();
    // The difference is taken from the previous move, not from the press. Dragging a right-hand
    // handle from x 900 to 880 gives -20, so a console of 300 becomes 320.
    const double delta = right_ ? p.x() - last_.x() : p.y() - last_.y();
    last_ = p;
    // The console grows as the handle moves away from it.
    state_.setConsoleSize(state_.consoleSize() - delta);
  }
  // Saving waits for the release, so a drag saves once and not at each move.
  void mouseReleaseEvent(QMouseEvent*) override { state_.saveConsolePanel(); }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), state_.editorPalette().consoleBackground);
  }

 private:
  ProjectEditorState& state_;
  bool right_ = false;
  QPointF last_;
};

}  // namespace

ProjectEditorPage::ProjectEditorPage(AppScope& scope, ProgramRunners* runners, QWidget* parent)
    : QWidget(parent), scope_(scope) {
  setObjectName(QStringLiteral("projectEditorPage"));
  // Null runners select the real ones; a caller can pass its own set instead. The page is the
  // parent and so owns the state.
  state_ = new ProjectEditorState(scope_.preferences(), runners ? *runners : ProgramRunners::real(), this);
  root_ = new QStackedLayout(this);

  // A stacked layout shows the first widget added to it, so this view stands until refresh()
  // chooses another.
  loadingView_ = new QWidget(this);
  auto* lv = new QVBoxLayout(loadingView_);
  auto* spinner = new SpinnerWidget(36, loadingView_);
  lv->addWidget(spinner, 0, Qt::AlignCenter);
  root_->addWidget(loadingView_);

  buildWide();
  buildNarrow();
  mobileTutorial_ = new MobileTutorialView(*state_, this);
  root_->addWidget(mobileTutorial_);
  // The output sheet is created further down. The lambda reads the member only when the signal
  // arrives, so connecting earlier works, here and in buildNarrow().
  connect(mobileTutorial_, &MobileTutorialView::outputRequested, this, [this] { sheet_->open(); });
  connect(mobileTutorial_, &MobileTutorialView::runProjectRequested, state_, &ProjectEditorState::runProject);
  connect(mobileTutorial_, &MobileTutorialView::runFileRequested, state_, &ProjectEditorState::runCurrentFile);
  connect(mobileTutorial_->lesson(), &LessonView::loadCodeRequested, this, [this](const QString& code) { loadTutorialCode(code); });
  connect(mobileTutorial_->lesson(), &LessonView::simulateRequested, this, &ProjectEditorPage::openTutorialSimulation);
  connect(mobileTutorial_->lesson(), &LessonView::examRequested, this, &ProjectEditorPage::startPhaseQuiz);
  sheet_ = new OutputSheet(*state_, this, scope_.localizations().localeName(), scope_.isDark());

  connect(state_, &ProjectEditorState::changed, this, &ProjectEditorPage::refresh);
  // The toolbar, the narrow title bar and the key shortcuts raise this signal instead of opening
  // the palette themselves, so the different ways in meet at one point.
  connect(this, &ProjectEditorPage::commandPaletteRequested, this, &ProjectEditorPage::openCommandPalette);
  connect(state_, &ProjectEditorState::message, this, &ProjectEditorPage::showMessage);
  connect(state_, &ProjectEditorState::outputSheetRequested, this, [this] { sheet_->open(); });
  // The sheet needs telling separately because refresh() touches it only while it is open. Its one
  // setter takes language and theme together, which is why both handlers pass both values.
  connect(&scope_, &AppScope::languageChanged, this, [this] {
    sheet_->setLanguage(scope_.localizations().localeName(), scope_.isDark());
    refresh();
  });
  connect(&scope_, &AppScope::themeChanged, this, [this] {
    sheet_->setLanguage(scope_.localizations().localeName(), scope_.isDark());
    refresh();
  });

  auto* save = new QShortcut(QKeySequence::Save, this);
  // This context limits the keys to times when the focus is in the page or one of its children, so
  // other screens in the same window keep them for themselves.
  save->setContext(Qt::WidgetWithChildrenShortcut);
  connect(save, &QShortcut::activated, this, [this] { state_->saveFile(); });
  // On macOS Qt maps Ctrl to the Command key and Meta to the Control key, so the pair covers both
  // keys there.
  for (const QKeySequence& keys : {QKeySequence(QStringLiteral("Ctrl+Shift+P")), QKeySequence(QStringLiteral("Meta+Shift+P"))}) {
    auto* palette = new QShortcut(keys, this);
    palette->setContext(Qt::WidgetWithChildrenShortcut);
    connect(palette, &QShortcut::activated, this, [this] {
      // In the narrow layout the keys do nothing; the palette is reached there through its title
      // bar button.
      if (!narrow_) Q_EMIT commandPaletteRequested();
    });
  }
  auto* back = new QShortcut(QKeySequence(QStringLiteral("Alt+Left")), this);
  back->setContext(Qt::WidgetWithChildrenShortcut);
  connect(back, &QShortcut::activated, this, &ProjectEditorPage::requestLeave);

  // Starting comes after the views and connections, so messages and changes raised while starting
  // already find their receivers. The refresh that follows draws the page even if no change was
  // signalled.
  state_->start();
  refresh();
}

ProjectEditorPage::~ProjectEditorPage() {
  // The window can outlive this page, so the page takes back its filter as it goes.
  if (watchedWindow_) watchedWindow_->removeEventFilter(this);
}

// Only the exact name "id" counts; a longer name such as "id_ID" would give the other texts.
bool ProjectEditorPage::indonesian() const { return scope_.localizations().localeName() == u"id"; }

// Creates the wide view as three parts side by side: sidebar, centre column and tutorial panel.
// The column's own parts are only created here, with the column as parent. They get their layout
// in arrangeConsole(), because it depends on the side the console is on.
void ProjectEditorPage::buildWide() {
  wideView_ = new QWidget(this);
  wideView_->setObjectName(QStringLiteral("wideView"));
  auto* h = new QHBoxLayout(wideView_);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(0);
  sidebar_ = new ExplorerSidebar(*state_, wideView_);
  h->addWidget(sidebar_);
  column_ = new QWidget(wideView_);
  h->addWidget(column_, 1);
  tutorialPanel_ = new TutorialPanelView(*state_, wideView_);
  tutorialPanel_->setFixedWidth(361);
  tutorialPanel_->hide();
  h->addWidget(tutorialPanel_);

  toolbar_ = new WorkspaceToolbar(*state_, column_);
  tabBar_ = new WorkspaceTabBar(*state_, column_);
  editorArea_ = new QWidget(column_);
  editorArea_->setObjectName(QStringLiteral("editorArea"));
  editorArea_->setAttribute(Qt::WA_StyledBackground);
  // Small windows still fit: the editor area yields its height first.
  editorArea_->setMinimumSize(200, 120);
  // Holds two pages, the hint and the editor's host. syncEditor() shows the hint when no file is
  // open, and placeEditor() shows the host.
  editorStack_ = new QStackedLayout(editorArea_);
  emptyHint_ = new QWidget(editorArea_);
  auto* ev = new QVBoxLayout(emptyHint_);
  ev->addStretch(1);
  emptyIcon_ = new QLabel(emptyHint_);
  emptyIcon_->setAlignment(Qt::AlignCenter);
  emptyText_ = new QLabel(QStringLiteral("Pilih file dari sidebar untuk mulai coding"), emptyHint_);
  emptyText_->setObjectName(QStringLiteral("emptyEditorHint"));
  emptyText_->setAlignment(Qt::AlignCenter);
  ev->addWidget(emptyIcon_);
  ev->addSpacing(12);
  ev->addWidget(emptyText_);
  ev->addStretch(1);
  editorHost_ = new QWidget(editorArea_);
  // The host needs a layout although it is empty now: placeEditor() adds the editor through
  // host->layout(), so a host without one would crash it.
  auto* eh = new QVBoxLayout(editorHost_);
  eh->setContentsMargins(0, 0, 0, 0);
  editorStack_->addWidget(emptyHint_);
  editorStack_->addWidget(editorHost_);
  consoleHandle_ = new ConsoleHandle(*state_, column_);
  console_ = new ConsolePanel(*state_, column_);
  connect(console_, &ConsolePanel::copied, this, [this] {
    SnackOptions o;
    o.bottomMargin = 60;
    SnackBar::showOn(this, QStringLiteral("Output disalin ke clipboard"), o);
  });

  connect(toolbar_, &WorkspaceToolbar::paletteRequested, this, &ProjectEditorPage::commandPaletteRequested);
  connect(toolbar_, &WorkspaceToolbar::tutorialRequested, this, [this] { state_->selectSidebarTab(2); });
  connect(toolbar_, &WorkspaceToolbar::importRequested, this, &ProjectEditorPage::showImportDialog);
  connect(toolbar_, &WorkspaceToolbar::functionsRequested, this, &ProjectEditorPage::showFunctionsDialog);
  // The tab bar, sidebar and dialogs only request changes. Closing, switching, renaming and
  // deleting go through the page's ask methods, which put a question to the learner where one is
  // due before the state is changed.
  connect(tabBar_, &WorkspaceTabBar::closeRequested, this, &ProjectEditorPage::askCloseTab);
  connect(sidebar_, &ExplorerSidebar::backRequested, this, &ProjectEditorPage::requestLeave);
  connect(sidebar_, &ExplorerSidebar::teacherPanelRequested, this, &ProjectEditorPage::teacherPanelRequested);
  connect(state_, &ProjectEditorState::notificationsWaiting, this, &ProjectEditorPage::showNotificationsWaiting);
  connect(sidebar_, &ExplorerSidebar::createProjectRequested, this, &ProjectEditorPage::showCreateProjectDialog);
  connect(sidebar_, &ExplorerSidebar::createFileRequested, this, &ProjectEditorPage::showCreateFileDialog);
  connect(sidebar_, &ExplorerSidebar::projectTapped, this, &ProjectEditorPage::askSelectProject);
  connect(sidebar_, &ExplorerSidebar::renameRequested, this, &ProjectEditorPage::askRenameProject);
  connect(sidebar_, &ExplorerSidebar::deleteProjectRequested, this, &ProjectEditorPage::askDeleteProject);
  connect(sidebar_, &ExplorerSidebar::deleteFileRequested, this, &ProjectEditorPage::askDeleteFile);
  chartTab_ = new CodeChartTab(*state_, sidebar_);
  // The tab numbers are a contract with the rest of the page: 1 is the examples, 2 the tutorial
  // and 3 the chart. refresh(), tutorialCommand() and the command palette use the same numbers, so
  // moving a tab means changing them together.
  sidebar_->setTabContent(3, chartTab_);
  connect(chartTab_, &CodeChartTab::openRequested, this, &ProjectEditorPage::openChartInWorkbench);
  tutorialTab_ = new TutorialTabView(*state_, sidebar_);
  sidebar_->setTabContent(2, tutorialTab_);
  // Running from this panel loads the lesson's code first and then runs it. The narrow tutorial's
  // run signals are instead tied directly to the state and run what is already there.
  connect(tutorialPanel_, &TutorialPanelView::runRequested, this, &ProjectEditorPage::runTutorialExample);
  connect(tutorialPanel_->lesson(), &LessonView::loadCodeRequested, this, [this](const QString& code) { loadTutorialCode(code); });
  connect(tutorialPanel_->lesson(), &LessonView::simulateRequested, this, &ProjectEditorPage::openTutorialSimulation);
  connect(tutorialPanel_->lesson(), &LessonView::examRequested, this, &ProjectEditorPage::startPhaseQuiz);
  examplesTab_ = new ExamplesTab(*state_, sidebar_);
  sidebar_->setTabContent(1, examplesTab_);
  connect(examplesTab_, &ExamplesTab::exampleChosen, this, &ProjectEditorPage::loadExample);
  root_->addWidget(wideView_);
}

// Lays out the column with the console below the editor or to its right. refresh() calls this each
// time, so it returns early while the side is unchanged; arranged_ lets the very first call
// through whatever arrangedRight_ holds.
void ProjectEditorPage::arrangeConsole() {
  const bool right = state_->consoleOnRight();
  if (arranged_ && right == arrangedRight_) return;
  arranged_ = true;
  arrangedRight_ = right;
  // A widget accepts only one layout, so the old one must go before a new one is installed.
  // Deleting it also removes its nested layout but leaves the widgets, which belong to the column.
  // On the first call there is none, and deleting null does nothing.
  delete column_->layout();
  // The cast relies on buildWide() having created this member as a ConsoleHandle.
  static_cast<ConsoleHandle*>(consoleHandle_)->arrange(right);
  if (right) {
    auto* h = new QHBoxLayout(column_);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    auto* left = new QVBoxLayout;
    left->setSpacing(0);
    left->addWidget(toolbar_);
    left->addWidget(tabBar_);
    left->addWidget(editorArea_, 1);
    // The editor side takes the spare width; the console keeps the fixed size that refresh() gives
    // it.
    h->addLayout(left, 1);
    h->addWidget(consoleHandle_);
    h->addWidget(console_);
  } else {
    auto* v = new QVBoxLayout(column_);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(toolbar_);
    v->addWidget(tabBar_);
    v->addWidget(editorArea_, 1);
    v->addWidget(consoleHandle_);
    v->addWidget(console_);
  }
}

// Builds the narrow view: a title bar over a stack of hint and editor, with a drawer lying across
// both. Texts, icons and most colours are left to refresh(), which knows the current project, file
// and language.
void ProjectEditorPage::buildNarrow() {
  narrowView_ = new QWidget(this);
  narrowView_->setObjectName(QStringLiteral("narrowView"));
  auto* v = new QVBoxLayout(narrowView_);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);
  titleBar_ = new QWidget(narrowView_);
  titleBar_->setObjectName(QStringLiteral("narrowTitleBar"));
  titleBar_->setAttribute(Qt::WA_StyledBackground);
  titleBar_->setFixedHeight(52);
  auto* th = new QHBoxLayout(titleBar_);
  th->setContentsMargins(6, 0, 8, 0);
  th->setSpacing(2);
  drawerButton_ = new QToolButton(titleBar_);
  drawerButton_->setObjectName(QStringLiteral("openDrawer"));
  drawerButton_->setAutoRaise(true);
  connect(drawerButton_, &QToolButton::clicked, this, &ProjectEditorPage::openDrawer);
  th->addWidget(drawerButton_);
  narrowTitle_ = new QLabel(titleBar_);
  narrowTitle_->setObjectName(QStringLiteral("narrowTitle"));
  // Plain text keeps a project name that contains markup characters from being read as rich text.
  narrowTitle_->setTextFormat(Qt::PlainText);
  // Without an explicit minimum the label would ask for the width of its whole text, and a long
  // project name would hold the window wide.
  narrowTitle_->setMinimumWidth(40);
  th->addWidget(narrowTitle_, 1);
  // The order matters: the connections below, the icon and tooltip arrays in refresh() and
  // narrowAction() address these buttons by position.
  const char* names[] = {"narrowPalette", "narrowTutorial", "narrowOutput", "narrowEntry", "narrowLanguage"};
  for (const char* name : names) {
    auto* b = new QToolButton(titleBar_);
    b->setObjectName(QLatin1String(name));
    b->setAutoRaise(true);
    b->setIconSize(QSize(20, 20));
    th->addWidget(b);
    narrowActions_.append(b);
  }
  connect(narrowActions_[0], &QToolButton::clicked, this, &ProjectEditorPage::commandPaletteRequested);
  connect(narrowActions_[1], &QToolButton::clicked, this, [this] { state_->openTutorial(); });
  connect(narrowActions_[2], &QToolButton::clicked, this, [this] { sheet_->open(); });
  connect(narrowActions_[3], &QToolButton::clicked, this, [this] { state_->setAsEntry(); });
  auto* langMenu = new QMenu(narrowActions_[4]);
  narrowActions_[4]->setMenu(langMenu);
  narrowActions_[4]->setPopupMode(QToolButton::InstantPopup);
  narrowActions_[4]->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // The menu is refilled each time it is about to show, so the check mark follows the language
  // even when it was changed elsewhere. Clearing first keeps the entries from piling up.
  connect(langMenu, &QMenu::aboutToShow, this, [this, langMenu] {
    langMenu->clear();
    for (const QString& l : projects::workspaceLanguages()) {
      QAction* a = langMenu->addAction(languageDot(l), projects::langLabel(l), this, [this, l] { state_->setLang(l); });
      a->setCheckable(true);
      a->setChecked(l == state_->lang());
    }
  });
  v->addWidget(titleBar_);

  auto* body = new QWidget(narrowView_);
  narrowStack_ = new QStackedLayout(body);
  narrowHint_ = new QLabel(body);
  narrowHint_->setObjectName(QStringLiteral("narrowHint"));
  narrowHint_->setAlignment(Qt::AlignCenter);
  narrowStack_->addWidget(narrowHint_);
  narrowBody_ = new QWidget(body);
  auto* nb = new QVBoxLayout(narrowBody_);
  nb->setContentsMargins(10, 8, 10, 10);
  nb->setSpacing(8);
  auto* header = new QHBoxLayout;
  narrowHeader_ = new QLabel(narrowBody_);
  narrowHeader_->setObjectName(QStringLiteral("narrowHeader"));
  narrowHeader_->setTextFormat(Qt::PlainText);
  QFont hf = narrowHeader_->font();
  hf.setBold(true);
  hf.setPixelSize(15);
  narrowHeader_->setFont(hf);
  narrowLangChip_ = new QLabel(narrowBody_);
  header->addWidget(narrowHeader_, 1);
  header->addWidget(narrowLangChip_);
  nb->addLayout(header);
  narrowEditorHost_ = new QWidget(narrowBody_);
  narrowEditorHost_->setObjectName(QStringLiteral("narrowEditorFrame"));
  // Like the wide host, this one needs its layout ready before placeEditor() moves the editor in.
  auto* ne = new QVBoxLayout(narrowEditorHost_);
  ne->setContentsMargins(0, 0, 0, 0);
  nb->addWidget(narrowEditorHost_, 1);
  narrowStack_->addWidget(narrowBody_);
  v->addWidget(body, 1);

  // The narrow layout's drawer: a veil and a panel on the left.
  auto* drawer = new DrawerVeil(narrowView_, [this] { closeDrawer(); });
  drawer->setObjectName(QStringLiteral("drawer"));
  drawer_ = drawer;
  drawerPanel_ = new QWidget(drawer_);
  drawerPanel_->setObjectName(QStringLiteral("drawerPanel"));
  drawerPanel_->setAttribute(Qt::WA_StyledBackground);
  drawer->panel = drawerPanel_;
  // The constructor installs the layout on the panel. rebuildDrawer() fetches it from there, casts
  // it to this type and relies on it being present.
  new QVBoxLayout(drawerPanel_);
  root_->addWidget(narrowView_);
}

// An index outside the list gives null instead of an invalid access, so 5 returns null while 0 to
// 4 return buttons.
QToolButton* ProjectEditorPage::narrowAction(int index) const { return narrowActions_.value(index); }

// Fills the drawer before showing it and raises it above its siblings. resizeEvent() calls this
// again to fit an open drawer to a new size.
void ProjectEditorPage::openDrawer() {
  rebuildDrawer();
  drawer_->setGeometry(narrowView_->rect());
  // The panel is at most 304 wide and leaves at least 56 pixels of veil uncovered. A view 400 wide
  // gives 304, one 340 wide gives 284.
  drawerPanel_->setGeometry(0, 0, qMin(304, narrowView_->width() - 56), narrowView_->height());
  drawer_->show();
  drawer_->raise();
}

void ProjectEditorPage::closeDrawer() { drawer_->hide(); }

// Rebuilds the drawer's rows only when the key, a string of values they are drawn from, differs
// from the last one. refresh() calls this on each change while the drawer is open, and skipping an
// equal key keeps a half-typed project or file name from being wiped.
void ProjectEditorPage::rebuildDrawer() {
  QString key = scope_.theme().isDark() ? QStringLiteral("d") : QStringLiteral("l");
  key += state_->currentProject().value_or(QString()) + u'|' + state_->currentFile().value_or(QString()) + u'|' +
         state_->entryFile().value_or(QString());
  for (const QString& p : state_->projects()) key += u'/' + p + state_->projectLang(p);
  for (const QString& f : state_->files()) key += u'/' + f;
  // The count check forces the first build, when the panel's layout is still empty.
  if (key == drawerKey_ && drawerPanel_->layout()->count() > 0) return;
  drawerKey_ = key;
  auto* layout = static_cast<QVBoxLayout*>(drawerPanel_->layout());
  // takeAt() hands over the item, which must be deleted here. The widget is deleted later instead,
  // because a rebuild can start from a click on one of these very rows or buttons, and destroying
  // it at once would pull it away inside its own signal.
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (item->widget()) item->widget()->deleteLater();
    delete item;
  }
  const ColorScheme& cs = scope_.theme().scheme();
  setStyleSheetIfChanged(drawerPanel_, QStringLiteral("#drawerPanel { background: %1; }").arg(cs.surface.name()));
  auto* scroll = new QScrollArea(drawerPanel_);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  auto* content = new QWidget(scroll);
  auto* v = new QVBoxLayout(content);
  v->setContentsMargins(12, 12, 12, 12);
  v->setSpacing(6);
  // Captures by reference, which holds because the helper is only called within this method. A
  // null trailing widget leaves a heading with just its label.
  auto headingRow = [&](const QString& text, QWidget* trailing) {
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(text, content);
    QFont f = label->font();
    f.setBold(true);
    f.setPixelSize(15);
    label->setFont(f);
    row->addWidget(label, 1);
    if (trailing) row->addWidget(trailing);
    v->addLayout(row);
  };
  auto* refreshButton = new QToolButton(content);
  refreshButton->setObjectName(QStringLiteral("drawerRefresh"));
  refreshButton->setAutoRaise(true);
  refreshButton->setIcon(iconSet(Icon::refresh, cs.onSurface, 18, IconSetKind::doubleOnly, kIconLight));
  connect(refreshButton, &QToolButton::clicked, this, [this] { state_->refreshProjects(); });
  headingRow(QStringLiteral("Projects"), refreshButton);
  auto* createRow = new QHBoxLayout;
  auto* nameField = new QLineEdit(content);
  nameField->setObjectName(QStringLiteral("drawerProjectName"));
  nameField->setPlaceholderText(QStringLiteral("Project name"));
  auto* create = new QPushButton(QStringLiteral("Create"), content);
  create->setObjectName(QStringLiteral("drawerCreate"));
  connect(create, &QPushButton::clicked, this, [this, nameField] {
    // The name is read at the click and copied, because by the time the question about unsaved
    // changes is answered the drawer may have been rebuilt and the field deleted. The new project
    // takes the language currently set.
    const QString name = nameField->text();
    withSavedOrDiscarded(QStringLiteral("Proyek belum disimpan"),
                         QStringLiteral("Ada perubahan yang belum disimpan. Simpan perubahan sebelum pindah project?"),
                         [this, name] { state_->createProject(name, state_->lang()); });
  });
  createRow->addWidget(nameField, 1);
  createRow->addWidget(create);
  v->addLayout(createRow);
  for (const QString& project : state_->projects()) {
    const bool current = project == state_->currentProject();
    auto* row = new QPushButton(content);
    row->setObjectName(QStringLiteral("drawerProject:") + project);
    row->setIcon(iconSet(current ? Icon::folderOpen : Icon::folder, current ? QColor(0xFFFFB300) : cs.onSurfaceVariant, 18, IconSetKind::doubleOnly, kIconLight));
    row->setText(project + QStringLiteral("  ·  ") + projects::langLabel(state_->projectLang(project)));
    setStyleSheetIfChanged(row, QStringLiteral("QPushButton { text-align: left; border: none; padding: 8px; border-radius: 8px; background: %1; color: %2; }")
                           .arg(current ? rgba(cs.primary, 0.14) : QStringLiteral("transparent"), cs.onSurface.name()));
    // The project name is captured by copy since the row outlives the loop. The drawer closes
    // whatever the learner answers to a question about unsaved changes, also on cancel.
    connect(row, &QPushButton::clicked, this, [this, project] {
      askSelectProject(project);
      closeDrawer();
    });
    auto* line = new QHBoxLayout;
    line->addWidget(row, 1);
    auto* rename = new QToolButton(content);
    rename->setAutoRaise(true);
    rename->setToolTip(indonesian() ? QStringLiteral("Ganti Nama") : QStringLiteral("Rename"));
    rename->setIcon(iconSet(Icon::document, cs.onSurfaceVariant, 16, IconSetKind::doubleOnly, kIconLight));
    connect(rename, &QToolButton::clicked, this, [this, project] { askRenameProject(project); });
    auto* remove = new QToolButton(content);
    remove->setAutoRaise(true);
    remove->setToolTip(indonesian() ? QStringLiteral("Hapus") : QStringLiteral("Delete"));
    remove->setIcon(iconSet(Icon::close, cs.error, 16, IconSetKind::doubleOnly, kIconLight));
    connect(remove, &QToolButton::clicked, this, [this, project] { askDeleteProject(project); });
    line->addWidget(rename);
    line->addWidget(remove);
    v->addLayout(line);
  }
  auto* divider = new QFrame(content);
  divider->setFrameShape(QFrame::HLine);
  v->addWidget(divider);
  // The file section needs a project; without one the drawer ends at the divider.
  if (state_->currentProject()) {
    headingRow(QStringLiteral("Files"), nullptr);
    auto* fileRow = new QHBoxLayout;
    auto* fileField = new QLineEdit(content);
    fileField->setObjectName(QStringLiteral("drawerFileName"));
    fileField->setPlaceholderText(QStringLiteral("New file (main.dart)"));
    auto* add = new QToolButton(content);
    add->setObjectName(QStringLiteral("drawerAddFile"));
    add->setIcon(iconSet(Icon::plus, cs.primary, 18, IconSetKind::doubleOnly, kIconLight));
    connect(add, &QToolButton::clicked, this, [this, fileField] {
      // The field is cleared only when the file was created, so a refused name stays there to be
      // corrected.
      if (state_->createFile(fileField->text())) fileField->clear();
    });
    fileRow->addWidget(fileField, 1);
    fileRow->addWidget(add);
    v->addLayout(fileRow);
    for (const QString& file : state_->files()) {
      auto* row = new QPushButton(content);
      row->setObjectName(QStringLiteral("drawerFile:") + file);
      // Files for which the rules give no colour get a grey icon. A given colour is read with its
      // alpha part.
      const auto colour = projects::fileRowIconColor(file);
      row->setIcon(iconSet(Icon::document, colour ? QColor::fromRgba(*colour) : QColor(0xFF9E9E9E), 18, IconSetKind::doubleOnly, kIconLight));
      row->setText(file + (file == state_->entryFile() ? QStringLiteral("   Entry") : QString()));
      const bool current = file == state_->currentFile();
      setStyleSheetIfChanged(row, QStringLiteral("QPushButton { text-align: left; border: none; padding: 8px; border-radius: 8px; background: %1; color: %2; }")
                             .arg(current ? rgba(cs.primary, 0.14) : QStringLiteral("transparent"), cs.onSurface.name()));
      connect(row, &QPushButton::clicked, this, [this, file] {
        state_->openFile(file);
        closeDrawer();
      });
      auto* more = new QToolButton(content);
      more->setAutoRaise(true);
      more->setIcon(iconSet(Icon::more, cs.onSurfaceVariant, 16, IconSetKind::doubleOnly, kIconLight));
      more->setPopupMode(QToolButton::InstantPopup);
      auto* menu = new QMenu(more);
      // Setting the entry takes effect at once, while deleting goes through a question first.
      menu->addAction(QStringLiteral("Set entry"), this, [this, file] { state_->setEntryFor(file); });
      menu->addAction(QStringLiteral("Delete"), this, [this, file] { askDeleteFile(file); });
      more->setMenu(menu);
      auto* line = new QHBoxLayout;
      line->addWidget(row, 1);
      line->addWidget(more);
      v->addLayout(line);
    }
  }
  // The stretch takes the spare height, so a short list stays at the top.
  v->addStretch(1);
  scroll->setWidget(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll);
}

void ProjectEditorPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The choice between narrow and wide depends on the width, so each resize has to run the
  // refresh. It comes before the drawer check: once the narrow view is hidden, its drawer no
  // longer counts as visible and is not opened again over the wide layout.
  refresh();
  if (drawer_->isVisible()) openDrawer();
}

void ProjectEditorPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  QWidget* win = window();
  // The page learns its top-level window only once it is shown, and a later show may find it in
  // another one. The filter then moves along, so that the old window's close is no longer
  // intercepted.
  if (win != watchedWindow_) {
    if (watchedWindow_) watchedWindow_->removeEventFilter(this);
    watchedWindow_ = win;
    if (win && win != this) win->installEventFilter(this);
  }
}

bool ProjectEditorPage::eventFilter(QObject* watched, QEvent* event) {
  // Closing the window with unsaved tabs asks first, like the back action.
  if (watched == watchedWindow_ && event->type() == QEvent::Close && !leaving_ && state_->hasUnsavedChanges() &&
      isVisible()) {
    // Ignoring the event refuses the close, and returning true keeps the window from handling it
    // after all. If the learner agrees, leave() closes the window again with leaving_ set, and
    // that second close passes this filter. A hidden page does not hold the window up.
    event->ignore();
    confirmExit(true);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// Redraws the page from the state: it settles the width mode, shows the right view, refreshes only
// the branch in use, and last syncs the editor and an open output sheet. State changes, resizes,
// and language and theme changes all come through here. narrow_ must be set first, since
// syncEditor() and placeEditor() read it.
void ProjectEditorPage::refresh() {
  const bool id = indonesian();
  narrow_ = width() < kWideFrom;
  // On a narrow page the open tutorial takes the whole screen; on a wide one it is a panel beside
  // the editor. While loading, the loading view wins over both.
  QWidget* narrowScreen = state_->tutorialOpen() ? static_cast<QWidget*>(mobileTutorial_) : narrowView_;
  QWidget* wanted = state_->loading() ? loadingView_ : (narrow_ ? narrowScreen : wideView_);
  if (root_->currentWidget() != wanted) root_->setCurrentWidget(wanted);
  const EditorPalette& p = state_->editorPalette();
  if (!narrow_) {
    arrangeConsole();
    sidebar_->explorerList()->setAnimated(!scope_.reduceMotion());
    tabBar_->setAnimated(!scope_.reduceMotion());
    sidebar_->refresh(id);
    tutorialPanel_->setVisible(state_->tutorialOpen());
    if (state_->tutorialOpen()) tutorialPanel_->refresh();
    // Only the sidebar tab in view is refreshed, and none while the sidebar is collapsed. Another
    // tab catches up at the refresh that finds it selected.
    if (!state_->sidebarCollapsed()) {
      if (state_->sidebarTab() == 1) examplesTab_->refresh();
      if (state_->sidebarTab() == 2) tutorialTab_->refresh();
      if (state_->sidebarTab() == 3) chartTab_->refresh(scope_.localizations().localeName());
    }
    toolbar_->refresh(id);
    tabBar_->setVisible(!state_->tabs().openTabs.isEmpty());
    tabBar_->refresh();
    console_->refresh();
    if (state_->consoleOnRight()) {
      // The size applies across the handle, so the other dimension must be freed from the limits
      // left by the previous side. A console moved from below to the right would otherwise keep
      // its old fixed height.
      console_->setFixedWidth(qRound(state_->consoleSize()));
      console_->setMinimumHeight(0);
      console_->setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
      console_->setFixedHeight(qRound(state_->consoleSize()));
      console_->setMinimumWidth(120);
      console_->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    setStyleSheetIfChanged(editorArea_, QStringLiteral("#editorArea { background: %1; }").arg(p.background.name()));
    emptyIcon_->setPixmap(iconPixmap(Icon::sourceFile, p.chromeTextMuted, 56, 2.0, kIconLight));
    setStyleSheetIfChanged(emptyText_, QStringLiteral("color: %1; font-size: 14px;").arg(p.chromeTextMuted.name()));
  } else if (state_->tutorialOpen()) {
    mobileTutorial_->refresh(id);
  } else {
    const ColorScheme& cs = scope_.theme().scheme();
    setStyleSheetIfChanged(titleBar_, QStringLiteral("#narrowTitleBar { background: %1; border-bottom: 1px solid %2; } QLabel { color: %3; }")
                                 .arg(cs.surface.name(), cs.outlineVariant.name(), cs.onSurface.name()));
    setStyleSheetIfChanged(narrowView_, QStringLiteral("#narrowView { background: %1; }").arg(scope_.theme().background().name()));
    QFont tf = narrowTitle_->font();
    tf.setPixelSize(16);
    tf.setBold(true);
    narrowTitle_->setFont(tf);
    // With a project the title shows its name and a language label worked out from the current
    // file. When no file is open, an empty name goes in along with the state's language. Without a
    // project a general title is shown.
    const auto& project = state_->currentProject();
    narrowTitle_->setText(project ? QStringLiteral("Quorvane - ") + *project + QStringLiteral(" [") +
                                        projects::langLabelForFile(state_->currentFile().value_or(QString()), state_->lang()) +
                                        QStringLiteral("]")
                                  : QStringLiteral("Project Editor"));
    drawerButton_->setIcon(iconSet(Icon::menu, cs.onSurface, 22, IconSetKind::doubleOnly, kIconLight));
    // These two arrays run parallel to the five buttons named in buildNarrow(). A sixth button
    // without an icon and a tooltip here would make the loop read past their ends.
    const Icon icons[] = {Icon::searchList, Icon::book, Icon::terminal, Icon::flag, Icon::sourceFile};
    const QString tips[] = {QStringLiteral("Command Palette"), QStringLiteral("Tutorial"), QStringLiteral("Output"),
                            id ? QStringLiteral("Tetapkan entry") : QStringLiteral("Set entry"),
                            id ? QStringLiteral("Bahasa Pemrograman") : QStringLiteral("Programming Language")};
    for (int i = 0; i < narrowActions_.size(); ++i) {
      narrowActions_[i]->setIcon(iconSet(icons[i], i == 4 ? QColor::fromRgba(projects::langColor(state_->lang())) : cs.onSurface, 20, IconSetKind::doubleOnly, kIconLight));
      narrowActions_[i]->setToolTip(tips[i]);
    }
    narrowActions_[3]->setEnabled(state_->currentProject() && state_->currentFile());
    const QColor lc = QColor::fromRgba(projects::langColor(state_->lang()));
    narrowActions_[4]->setText(projects::langLabel(state_->lang()) + QStringLiteral(" ▾"));
    setStyleSheetIfChanged(narrowActions_[4], QStringLiteral("QToolButton { background: %1; border: 1px solid %2; border-radius: 14px; padding: 3px 8px; color: %3; }"
                                                    "QToolButton::menu-indicator { image: none; }")
                                         .arg(rgba(lc, 0.16), rgba(lc, 0.55), cs.onSurface.name()));
    const auto& file = state_->currentFile();
    // The cast gives both branches of the conditional the common type QWidget*.
    narrowStack_->setCurrentWidget(file ? narrowBody_ : static_cast<QWidget*>(narrowHint_));
    narrowHint_->setText(project ? QStringLiteral("Open drawer untuk pilih file") : QStringLiteral("Open drawer untuk pilih project"));
    setStyleSheetIfChanged(narrowHint_, QStringLiteral("color: #9E9E9E; font-size: 14px;"));
    if (file) {
      QString title = *file;
      // The star marks a file with unsaved edits and also one with no saved content on record. An
      // entry file with edits reads "main.dart* (Entry)".
      if (state_->isDirty(*file) || !state_->tabs().savedContent.contains(*file)) title += u'*';
      if (file == state_->entryFile()) title += QStringLiteral(" (Entry)");
      narrowHeader_->setText(title);
    }
    narrowLangChip_->setText(projects::capitalizeFirst(projects::langLabel(state_->lang()).toLower()));
    setStyleSheetIfChanged(narrowLangChip_, QStringLiteral("QLabel { color: %1; background: %2; border-radius: 10px; padding: 2px 10px; font-size: 11px; }")
                                       .arg(cs.primary.name(), rgba(cs.primary, 0.12)));
    setStyleSheetIfChanged(narrowEditorHost_, QStringLiteral("#narrowEditorFrame { border-radius: 12px; }"));
    // An open drawer follows the state here; the key in rebuildDrawer() makes this call cheap when
    // nothing in it changed.
    if (drawer_->isVisible()) rebuildDrawer();
  }
  syncEditor();
  if (sheet_->isOpen()) sheet_->refresh();
}

// Moves the one editor into the host of the layout in use. When the window crosses the width limit
// the same widget changes its parent, so the text and any edits in it come along.
void ProjectEditorPage::placeEditor() {
  if (!editor_) return;
  QWidget* host = narrow_ ? (state_->tutorialOpen() ? mobileTutorial_->editorHost() : narrowEditorHost_) : editorHost_;
  if (editor_->parentWidget() != host) {
    editor_->setParent(host);
    host->layout()->addWidget(editor_);
    // Changing the parent hides a widget in Qt, so it has to be shown again.
    editor_->show();
  }
  // The narrow layout needs no such switch, because refresh() already chooses between its hint and
  // its body.
  if (!narrow_) editorStack_->setCurrentWidget(editorHost_);
}

// Handles three cases: no file removes the editor, a different file builds a new one, and the same
// file updates the text only if the state's buffer was changed from outside. After the last two
// the palette, language, symbols and file list are brought up to date.
void ProjectEditorPage::syncEditor() {
  const auto& file = state_->currentFile();
  if (!file) {
    if (editor_) {
      // Deletion is deferred because this can run inside a signal from the editor itself: typing
      // reaches the state, and the state's change signal leads back here through refresh().
      editor_->deleteLater();
      editor_ = nullptr;
    }
    editorFile_.reset();
    if (!narrow_) editorStack_->setCurrentWidget(emptyHint_);
    return;
  }
  if (!editor_ || editorFile_ != file) {
    // Another file gets a fresh editor; typing in the same file keeps it.
    if (editor_) editor_->deleteLater();
    // The editor starts without a parent. placeEditor() below sees that it is not yet in the
    // wanted host and puts it there.
    editor_ = new TextFileEditor(nullptr, &scope_.preferences());
    editor_->setObjectName(QStringLiteral("workspaceEditor"));
    // The editor's own minimum would hold the window taller than small screens.
    editor_->setMinimumSize(160, 120);
    editor_->setFileName(*file);
    editor_->setPalette(state_->editorPalette());
    editor_->setThemeLocked(false);
    editor_->setInitialText(state_->buffer());
    // Connected after the initial text is set, so filling a new editor is not reported to the
    // state as an edit.
    connect(editor_, &TextFileEditor::textChanged, state_, &ProjectEditorState::onEditorChanged);
    connect(editor_, &TextFileEditor::saveRequested, state_, [this] { state_->saveFile(); });
    connect(editor_, &TextFileEditor::runRequested, state_, &ProjectEditorState::runProject);
    connect(editor_, &TextFileEditor::themePicked, state_, [this](const EditorPalette* palette) {
      if (palette) state_->onThemeChanged(*palette);
    });
    editorFile_ = file;
    seenRevision_ = state_->bufferRevision();
  } else if (seenRevision_ != state_->bufferRevision()) {
    seenRevision_ = state_->bufferRevision();
    // A new revision alone does not replace the text. If the editor already holds what the buffer
    // holds, as after typing, it is left untouched.
    if (editor_->text() != state_->buffer()) editor_->setInitialText(state_->buffer());
  }
  placeEditor();
  // This compares addresses, not colours: the palette is set again only when the state points to a
  // different palette object.
  if (&editor_->palette() != &state_->editorPalette()) editor_->setPalette(state_->editorPalette());
  editor_->setUiLanguage(scope_.localizations().localeName());
  editor_->setExternalSymbols(state_->externalSymbolsFor(state_->buffer()));
  const QStringList& files = state_->files();
  editor_->setProjectFiles(QSet<QString>(files.begin(), files.end()));
  // An offset is a position in the text, so it is passed on only after the text above is up to
  // date.
  editor_->setJumpOffset(state_->jumpToOffset());
}

void ProjectEditorPage::showNotificationsWaiting(int count) {
  // Stays until closed or "Lihat" is pressed.
  SnackOptions o;
  o.durationMs = 5000;
  o.persistent = true;
  o.actionText = QStringLiteral("Lihat");
  o.action = [this] { Q_EMIT teacherPanelRequested(); };
  SnackBar::showOn(this, QStringLiteral("🔔 %1 notifikasi baru — token aktif / nilai tersimpan").arg(count), o);
}

void ProjectEditorPage::showMessage(const QString& text, int ms) {
  SnackOptions o;
  o.durationMs = ms;
  SnackBar::showOn(this, text, o);
}

// Runs proceed at once when nothing is unsaved, otherwise after the learner's answer. Callers must
// therefore put the work that depends on the answer into proceed and not after this call.
// Cancelling runs nothing, saving runs it only if the save succeeded, and discarding runs it
// without saving.
void ProjectEditorPage::withSavedOrDiscarded(const QString& title, const QString& text, std::function<void()> proceed) {
  if (!state_->hasUnsavedChanges()) {
    proceed();
    return;
  }
  QPointer<ProjectEditorPage> self(this);
  showUnsavedDialog(this, title, text, [self, proceed](UnsavedAnswer answer) {
    // Nothing runs once the page has gone. That is why callers can capture a plain this in
    // proceed, as askSelectProject() does.
    if (!self || answer == UnsavedAnswer::cancel) return;
    if (answer == UnsavedAnswer::save && !self->state_->saveDirtyBuffers()) return;
    proceed();
  });
}

// ---- Leaving ---------------------------------------------------------------

void ProjectEditorPage::requestLeave() {
  // Leaving by the back action asks only with unsaved changes; the false stands for leaving this
  // screen while the window stays open.
  if (state_->hasUnsavedChanges()) {
    confirmExit(false);
    return;
  }
  leave(false);
}

void ProjectEditorPage::confirmExit(bool closeWindow) {
  // A second close or back action while the question is open is ignored, so dialogs do not stack
  // up.
  if (exitDialogOpen_) return;
  exitDialogOpen_ = true;
  QPointer<ProjectEditorPage> self(this);
  showUnsavedDialog(this, QStringLiteral("Proyek belum disimpan"),
                    QStringLiteral("Ada perubahan yang belum disimpan. Simpan perubahan sebelum keluar?"),
                    [self, closeWindow](UnsavedAnswer answer) {
                      if (!self) return;
                      // The flag is cleared before the answer is looked at, so that the question
                      // can come again after a cancel or a failed save.
                      self->exitDialogOpen_ = false;
                      if (answer == UnsavedAnswer::cancel) return;
                      // A failed save keeps the page and its tabs.
                      if (answer == UnsavedAnswer::save && !self->state_->saveDirtyBuffers()) return;
                      self->leave(closeWindow);
                    });
}

void ProjectEditorPage::leave(bool closeWindow) {
  // Set before closing because close() runs through eventFilter() again. After "discard" the tabs
  // are still unsaved, and without the flag the same question would appear a second time.
  leaving_ = true;
  if (closeWindow) {
    if (watchedWindow_) watchedWindow_->close();
    // The window may still refuse to close, so the flag goes back and a later attempt asks again.
    leaving_ = false;
    return;
  }
  Router* router = scope_.router();
  // With a screen underneath, the page is popped. As the only screen it is replaced by the home
  // screen, since popping would leave nothing to show. If another screen is on top, nothing
  // happens and the flag is reset.
  if (router && router->currentScreen() == this && router->depth() > 1) {
    router->pop();
    return;
  }
  if (router && router->currentScreen() == this) {
    router->replaceNamed(QStringLiteral("/home"));
    return;
  }
  leaving_ = false;
}

// ---- Dialogs ---------------------------------------------------------------

void ProjectEditorPage::askCloseTab(int index) {
  const ProjectTabs& tabs = state_->tabs();
  if (index < 0 || index >= tabs.openTabs.size()) return;
  if (!tabs.isDirty(tabs.openTabs.at(index))) {
    state_->closeTab(index);
    return;
  }
  // The name is kept instead of the index, because tabs can close or move while the question is
  // open.
  const QString name = tabs.openTabs.at(index);
  QPointer<ProjectEditorPage> self(this);
  showUnsavedDialog(this, QStringLiteral("File belum disimpan"),
                    QStringLiteral("Ada perubahan di \"") + name + QStringLiteral("\" yang belum disimpan. Simpan sebelum menutup?"),
                    [self, name](UnsavedAnswer answer) {
                      if (!self) return;
                      // The index is looked up again by name. If tab 0 was closed meanwhile, the
                      // file that was at 2 is now at 1; if the file's own tab has gone, there is
                      // nothing left to do.
                      const int i = int(self->state_->tabs().openTabs.indexOf(name));
                      if (i < 0) return;
                      if (answer == UnsavedAnswer::save) self->state_->saveAndCloseTab(i);
                      else if (answer == UnsavedAnswer::ignore) self->state_->closeTab(i, true);
                    });
}

void ProjectEditorPage::askSelectProject(const QString& project) {
  // The state decides whether this switch needs a question; if not, the project is selected and
  // opened directly.
  if (!state_->switchNeedsConfirm(project)) {
    state_->selectProjectAndOpen(project, true);
    return;
  }
  withSavedOrDiscarded(QStringLiteral("Proyek belum disimpan"),
                       QStringLiteral("Ada perubahan yang belum disimpan. Simpan perubahan sebelum pindah project?"),
                       [this, project] { state_->selectProjectAndOpen(project, true); });
}

void ProjectEditorPage::showCreateProjectDialog() {
  // The dialog function shares its name with this method, so the call below needs the leading ::
  // to reach it. Without it the name would resolve to the member.
  QPointer<ProjectEditorPage> self(this);
  ::showCreateProjectDialog(this, state_->lang(), [self](std::optional<std::pair<QString, QString>> result) {
    // An empty result means the dialog gave no project. The question about unsaved changes comes
    // only after the name and language are known, so abandoning the dialog asks nothing further.
    if (!self || !result) return;
    // The two bindings are captured below as name = name and lang = lang because C++17 does not
    // let a lambda capture structured bindings directly.
    const auto [name, lang] = *result;
    self->withSavedOrDiscarded(QStringLiteral("Proyek belum disimpan"),
                               QStringLiteral("Ada perubahan yang belum disimpan. Simpan perubahan sebelum pindah project?"),
                               [self, name = name, lang = lang] {
                                 if (self) self->state_->createProject(name, lang);
                               });
  });
}

void ProjectEditorPage::showCreateFileDialog() {
  // The project is dereferenced just below to find the default extension of its language, so this
  // check must stay first.
  if (!state_->currentProject()) return;
  QPointer<ProjectEditorPage> self(this);
  ::showNewFileDialog(this, projects::defaultExtensionFor(state_->projectLang(*state_->currentProject())),
                      [self](std::optional<QString> name) {
                        if (self && name) self->state_->createFile(*name);
                      });
}

void ProjectEditorPage::askDeleteProject(const QString& project) {
  QPointer<ProjectEditorPage> self(this);
  showDeleteDialog(this, QStringLiteral("Hapus Project"),
                   QStringLiteral("Kamu mau menghapus project \"") + project + QStringLiteral("\"?"), [self, project] {
                     if (self) self->state_->deleteProject(project);
                   });
}

void ProjectEditorPage::askDeleteFile(const QString& file) {
  if (!state_->currentProject()) return;
  QPointer<ProjectEditorPage> self(this);
  showDeleteDialog(this, QStringLiteral("Hapus File"), QStringLiteral("Kamu mau menghapus file \"") + file + QStringLiteral("\"?"),
                   [self, file] {
                     if (self) self->state_->deleteFile(file);
                   });
}

void ProjectEditorPage::askRenameProject(const QString& project) {
  QPointer<ProjectEditorPage> self(this);
  // The result is empty when no new name was given. The old name is captured, so the rename
  // applies to the project the dialog was opened for, even if another has been selected since.
  showRenameDialog(this, project, [self, project](std::optional<QString> name) {
    if (self && name) self->state_->renameProject(project, *name);
  });
}

void ProjectEditorPage::showFunctionsDialog() {
  if (!state_->currentProject()) return;
  const QStringList suggestions = state_->functionSuggestions();
  QPointer<ProjectEditorPage> self(this);
  ::showFunctionsDialog(this, suggestions, [self](const QString& suggestion) {
    if (!self) return;
    // The suggestion is turned into the text of a call; one that gives an empty text inserts
    // nothing.
    const QString call = projects::callForSuggestion(suggestion);
    if (!call.isEmpty()) self->state_->insertAtCursor(call);
  });
}

void ProjectEditorPage::showImportDialog() {
  // An import is written into the open file, so both a project and a file are needed. With no
  // candidates the dialog is not shown either.
  if (!state_->currentProject() || !state_->currentFile()) return;
  state_->functionSuggestions();  // refreshes the headers the rows summarise
  const QStringList candidates = state_->importCandidates();
  if (candidates.isEmpty()) return;
  QList<ImportRow> rows;
  for (const QString& file : candidates) {
    ImportRow row;
    row.file = file;
    // A file counts as imported when the buffer contains this exact text, for example import
    // 'util.dart' with one space and single quotes.
    row.imported = state_->buffer().contains(QStringLiteral("import '") + file + u'\'');
    // The summary takes up to three function headers of the file: one with five shows the first
    // three, one with two shows both, and one not in the list keeps an empty summary.
    for (const auto& [f, headers] : state_->projectFunctions())
      if (f == file) row.summary = headers.mid(0, 3).join(QStringLiteral(", "));
    rows.append(row);
  }
  QPointer<ProjectEditorPage> self(this);
  ::showImportDialog(this, rows, [self](const QString& file) {
    if (self) self->state_->insertImport(file);
  });
}

// ---- Sidebar tabs -------------------------------------------------------------

void ProjectEditorPage::tutorialCommand() {
  // The narrow layout has no sidebar, so the tutorial opens on its own screen; the wide one
  // selects the sidebar tab.
  if (narrow_) state_->openTutorial();
  else state_->selectSidebarTab(2);
}

// ---- Code to flowchart ---------------------------------------------------------

void ProjectEditorPage::openChartInWorkbench() {
  auto chart = state_->chartForWorkbench();
  if (!chart) return;
  QPointer<ProjectEditorPage> self(this);
  // The chart is copied into the lambda because the replace question may be answered after this
  // method has returned.
  auto proceed = [self, chart = *chart] {
    if (!self) return;
    // The model is filled before the flowchart page is pushed, so that page opens on the new
    // chart. A missing router stops only the navigation, not the replacement.
    self->scope_.flowchartModel().restoreSnapshot(projects::chartSnapshot(chart.first, chart.second));
    Router* router = self->scope_.router();
    if (!router) return;
    // A phone edits the chart in its own editor.
    if (detectDeviceType(self) == DeviceFormFactor::phone)
      router->push(new FlowchartPage(self->scope_), QStringLiteral("/flowchart"));
    else
      router->push(new DesktopFlowchartPage(self->scope_, projects::targetLangForWorkspace(self->state_->lang())),
                   QStringLiteral("/flowchart"));
  };
  // Replacing the document also restarts its undo history: a chart the
  // learner has there would be gone for good.
  if (scope_.flowchartModel().nodes().isEmpty()) {
    // An empty flowchart has nothing to lose, so it is replaced without a question.
    proceed();
    return;
  }
  showReplaceDialog(this, QStringLiteral("Ganti flowchart?"),
                    QStringLiteral("Halaman flowchart masih berisi flowchart lain. Flowchart itu akan diganti dengan "
                                   "flowchart dari kode ini dan tidak bisa dikembalikan dengan Undo."),
                    QStringLiteral("Ganti"), proceed);
}

QWidget* makeProjectEditorPage(AppScope& scope) { return new ProjectEditorPage(scope); }
