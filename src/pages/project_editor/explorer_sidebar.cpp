/*
 * Builds every widget of the column once in the constructor and afterwards only pushes values into
 * them. refresh() takes the palette, open tab, collapsed flag and width from ProjectEditorState,
 * then hands over to rebuildExplorer(), which turns projects and files into ExplorerRow records
 * for the list. Actions run the other way: choosing a tab, collapsing, resizing, reloading,
 * opening a file and setting the entry file go straight to the state, while opening a project and
 * creating, renaming or deleting things leave as signals for the owner. Nothing here listens to
 * the state, so a change in it shows after the next refresh().
 */
#include "pages/project_editor/explorer_sidebar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "controllers/project_editor/project_editor_state.h"
#include "pages/project_editor/explorer_list.h"
#include "pages/project_editor/toolbar_tabs.h"
#include "pages/project_editor/workspace_style.h"
#include "painters/icons.h"
#include "services/editing/editor_palette.h"
#include "services/projects/project_rules.h"

namespace {

// Background of the panel. The palette is read at each paint instead of being stored, so a theme
// change needs no setter, just a repaint. The state is held by reference and must outlive the
// widget.
class Panel : public QWidget {
 public:
  Panel(ProjectEditorState& state, QWidget* parent) : QWidget(parent), state_(state) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    const EditorPalette& p = state_.editorPalette();
    QPainter painter(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, p.sidebarGradientTop);
    g.setColorAt(1, p.sidebarGradientBottom);
    painter.fillRect(rect(), g);
  }

 private:
  ProjectEditorState& state_;
};

// The strip at the panel's right edge that resizes it. It never changes a width itself: it reports
// each step to the state, and refresh() applies the result to the panel.
class Handle : public QWidget {
 public:
  Handle(ProjectEditorState& state, QWidget* parent) : QWidget(parent), state_(state) {
    setFixedWidth(5);
    setCursor(Qt::SizeHorCursor);
    setObjectName(QStringLiteral("sidebarHandle"));
  }

 protected:
  // Global coordinates are needed because the strip moves along with the panel it resizes; a
  // position local to the strip would shift under the pointer.
  void mousePressEvent(QMouseEvent* e) override { last_ = e->globalPosition().x(); }
  void mouseMoveEvent(QMouseEvent* e) override {
    const double x = e->globalPosition().x();
    // Adds only the distance since the previous event: pressed at 300 and moved to 310 adds 10,
    // then moved to 315 adds 5. last_ has to follow on each move, or the same distance would be
    // counted again.
    state_.setSidebarWidth(state_.sidebarWidth() + (x - last_));
    last_ = x;
  }
  // Preferences are saved once, when the button is let go, and not on each step of the drag.
  void mouseReleaseEvent(QMouseEvent*) override { state_.saveSidebarPrefs(); }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), state_.editorPalette().sidebarGradientBottom);
    p.setPen(state_.editorPalette().divider);
    // The line sits on the strip's last pixel column, x = 4 at the fixed width of 5, so it marks
    // the outer border of the whole column.
    p.drawLine(width() - 1, 0, width() - 1, height());
  }

 private:
  ProjectEditorState& state_;
  double last_ = 0;
};

}  // namespace

// Lays out rail, panel and handle from left to right. Icons, most colours and the tooltips are
// left to refresh(), so the owner has to call it before the column looks complete.
ExplorerSidebar::ExplorerSidebar(ProjectEditorState& state, QWidget* parent) : QWidget(parent), state_(state) {
  setObjectName(QStringLiteral("explorerSidebar"));
  auto* h = new QHBoxLayout(this);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(0);

  railWidget_ = new QWidget(this);
  railWidget_->setObjectName(QStringLiteral("rail"));
  railWidget_->setFixedWidth(48);
  // Asks Qt to paint the background given by the style sheet that refresh() addresses to this
  // object name.
  railWidget_->setAttribute(Qt::WA_StyledBackground);
  auto* rail = new QVBoxLayout(railWidget_);
  rail->setContentsMargins(6, 8, 6, 10);
  rail->setSpacing(6);
  // Buttons land in the rail from top to bottom in the order of the calls, so moving a call moves
  // its button.
  auto railButton = [&](const QString& name) {
    auto* b = new QToolButton(railWidget_);
    b->setObjectName(name);
    b->setFixedSize(36, 36);
    b->setIconSize(QSize(20, 20));
    b->setCursor(Qt::PointingHandCursor);
    rail->addWidget(b, 0, Qt::AlignHCenter);
    return b;
  };
  back_ = railButton(QStringLiteral("railBack"));
  connect(back_, &QToolButton::clicked, this, &ExplorerSidebar::backRequested);
  rail->addSpacing(6);
  // The number i, captured by value, is the tab number everywhere: the position in rail_, the page
  // in pages_ and the index into the icon, tooltip and title arrays of refresh(). A new tab has to
  // be added to all of them.
  for (int i = 0; i < 4; ++i) {
    QToolButton* b = railButton(QStringLiteral("railTab%1").arg(i));
    connect(b, &QToolButton::clicked, this, [this, i] { state_.selectSidebarTab(i); });
    rail_.append(b);
  }
  rail->addStretch(1);
  teacher_ = railButton(QStringLiteral("railTeacher"));
  connect(teacher_, &QToolButton::clicked, this, &ExplorerSidebar::teacherPanelRequested);
  h->addWidget(railWidget_);

  panel_ = new Panel(state_, this);
  panel_->setObjectName(QStringLiteral("sidebarPanel"));
  auto* pv = new QVBoxLayout(panel_);
  pv->setContentsMargins(0, 0, 0, 0);
  pv->setSpacing(0);
  auto* header = new QWidget(panel_);
  auto* hh = new QHBoxLayout(header);
  hh->setContentsMargins(14, 10, 8, 8);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(0);
  panelTitle_ = new QLabel(header);
  panelSub_ = new QLabel(QStringLiteral("Quorvane"), header);
  titles->addWidget(panelTitle_);
  titles->addWidget(panelSub_);
  hh->addLayout(titles, 1);
  collapse_ = new QToolButton(header);
  collapse_->setObjectName(QStringLiteral("collapseSidebar"));
  collapse_->setAutoRaise(true);
  connect(collapse_, &QToolButton::clicked, this, [this] { state_.collapseSidebar(); });
  hh->addWidget(collapse_);
  pv->addWidget(header);
  auto* divider = new QWidget(panel_);
  // Both divider lines share this object name, so one rule in the panel's style sheet colours the
  // two.
  divider->setObjectName(QStringLiteral("panelDivider"));
  divider->setFixedHeight(1);
  divider->setAttribute(Qt::WA_StyledBackground);
  pv->addWidget(divider);
  auto* pagesHost = new QWidget(panel_);
  pages_ = new QStackedLayout(pagesHost);
  pv->addWidget(pagesHost, 1);

  explorer_ = new QWidget(pagesHost);
  auto* ev = new QVBoxLayout(explorer_);
  ev->setContentsMargins(0, 0, 0, 0);
  ev->setSpacing(0);
  auto* eh = new QHBoxLayout;
  eh->setContentsMargins(14, 6, 8, 6);
  explorerHeading_ = new QLabel(QStringLiteral("EXPLORER"), explorer_);
  QFont hf = explorerHeading_->font();
  hf.setPixelSize(11);
  hf.setBold(true);
  hf.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
  explorerHeading_->setFont(hf);
  eh->addWidget(explorerHeading_, 1);
  // The order is relied on twice: the connections below pick buttons by position, and refresh()
  // pairs them with its icon and tooltip arrays.
  for (const char* name : {"newProjectButton", "newFileButton", "refreshButton"}) {
    auto* b = new QToolButton(explorer_);
    b->setObjectName(QLatin1String(name));
    b->setAutoRaise(true);
    b->setIconSize(QSize(16, 16));
    b->setCursor(Qt::PointingHandCursor);
    eh->addWidget(b);
    explorerActions_.append(b);
  }
  connect(explorerActions_[0], &QToolButton::clicked, this, &ExplorerSidebar::createProjectRequested);
  connect(explorerActions_[1], &QToolButton::clicked, this, [this] {
    // A new file needs a project to go into; without a current one the click does nothing.
    if (state_.currentProject()) Q_EMIT createFileRequested();
  });
  connect(explorerActions_[2], &QToolButton::clicked, this, [this] { state_.refreshProjects(); });
  ev->addLayout(eh);
  auto* div2 = new QWidget(explorer_);
  div2->setObjectName(QStringLiteral("panelDivider"));
  div2->setFixedHeight(1);
  div2->setAttribute(Qt::WA_StyledBackground);
  ev->addWidget(div2);
  auto* scroll = new QScrollArea(explorer_);
  scroll->setFrameShape(QFrame::NoFrame);
  // Lets the host take the viewport's width, so the rows fill the panel and follow when it is
  // resized.
  scroll->setWidgetResizable(true);
  // The rule covers the area itself and, one level below the viewport, listHost_, so that the
  // gradient painted by the panel shows behind the rows.
  setStyleSheetIfChanged(scroll, QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
  listHost_ = new QWidget(scroll);
  list_ = new QVBoxLayout(listHost_);
  list_->setContentsMargins(0, 0, 0, 0);
  list_->setSpacing(0);
  rows_ = new ExplorerList(listHost_);
  connect(rows_, &ExplorerList::rowActivated, this, &ExplorerSidebar::rowActivated);
  connect(rows_, &ExplorerList::menuChosen, this, &ExplorerSidebar::rowMenuChosen);
  list_->addWidget(rows_);
  // The stretch takes up spare height and keeps a short list at the top. rebuildExplorer() later
  // inserts the empty notice above both.
  list_->addStretch(1);
  scroll->setWidget(listHost_);
  ev->addWidget(scroll, 1);
  pages_->addWidget(explorer_);
  // Placeholders for tabs 1 to 3, in tab order because a page's position in the stack is its tab
  // number. The Explorer, added just before, is page 0.
  const char* soon[] = {"Contoh project tampil di sini.", "Tutorial tampil di sini.", "Flowchart kode tampil di sini."};
  for (const char* text : soon) {
    auto* label = new QLabel(QString::fromUtf8(text), pagesHost);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setObjectName(QStringLiteral("sidebarPlaceholder"));
    pages_->addWidget(label);
  }
  h->addWidget(panel_);
  handle_ = new Handle(state_, this);
  h->addWidget(handle_);
}

// Swaps one page without disturbing the numbers of the others. The Explorer's index 0, indexes
// above 3 and a null widget are ignored.
void ExplorerSidebar::setTabContent(int index, QWidget* content) {
  if (index < 1 || index > 3 || !content) return;
  QWidget* old = pages_->widget(index);
  // The new page goes in before the old one comes out. With pages E, A, B, C, putting X at 2 gives
  // E, A, X, B, C and then E, A, X, C. The layout's current index moves along with the old page,
  // so after replacing the open tab refresh() is needed to select the page from the state again.
  pages_->insertWidget(index, content);
  if (old) {
    pages_->removeWidget(old);
    // Deleting from the event loop lets a caller swap pages even from a handler of the old page.
    old->deleteLater();
  }
}


// Can be called as often as needed, since it creates no widgets of its own and only sets
// properties again. The flag picks Indonesian or English for the texts that exist in both.
void ExplorerSidebar::refresh(bool id) {
  const EditorPalette& p = state_.editorPalette();
  setStyleSheetIfChanged(railWidget_, QStringLiteral("#rail { background: %1; }").arg(p.activityBarBackground.name()));
  back_->setIcon(iconSet(Icon::back, p.sidebarIcon, 20, IconSetKind::doubleOnly, kIconLight));
  back_->setToolTip(QStringLiteral("Kembali"));
  const Icon icons[] = {Icon::folder, Icon::bulb, Icon::book, Icon::tree};
  const QString tips[] = {id ? QStringLiteral("Penjelajah File") : QStringLiteral("Explorer"),
                          id ? QStringLiteral("Contoh") : QStringLiteral("Examples"), QStringLiteral("Tutorial"),
                          QStringLiteral("Code to Flowchart")};
  const QString buttonStyle = QStringLiteral("QToolButton { border: none; border-radius: 8px; background: %1; }"
                                             "QToolButton:hover { background: %2; }");
  for (int i = 0; i < rail_.size(); ++i) {
    const bool active = state_.sidebarTab() == i;
    rail_[i]->setIcon(iconSet(icons[i], active ? p.accent : p.sidebarIcon, 20, IconSetKind::doubleOnly, kIconLight));
    rail_[i]->setToolTip(tips[i]);
    // The open tab keeps a light accent tint that deepens under the pointer, 0.12 to 0.18; the
    // others start transparent and reach 0.08.
    setStyleSheetIfChanged(rail_[i], buttonStyle.arg(active ? rgba(p.accent, 0.12) : QStringLiteral("transparent"),
                                            rgba(p.accent, active ? 0.18 : 0.08)));
  }
  setStyleSheetIfChanged(back_, buttonStyle.arg(QStringLiteral("transparent"), rgba(p.accent, 0.08)));
  teacher_->setIcon(iconSet(Icon::admin, QColor(0xFFFFC107), 20, IconSetKind::doubleOnly, kIconLight));
  teacher_->setToolTip(id ? QStringLiteral("Panel Guru — password, laporan & reset")
                          : QStringLiteral("Teacher Panel — password, reports & reset"));
  setStyleSheetIfChanged(teacher_, buttonStyle.arg(QStringLiteral("transparent"), rgba(QColor(0xFFFFC107), 0.12)));

  // Collapsing hides the panel together with its handle; the rail stays, so the tabs remain within
  // reach.
  const bool open = !state_.sidebarCollapsed();
  panel_->setVisible(open);
  handle_->setVisible(open);
  // The state's width is a floating-point number and is rounded only here, 260.4 to 260 and 260.5
  // to 261.
  panel_->setFixedWidth(qRound(state_.sidebarWidth()));
  const QString titles[] = {QStringLiteral("Explorer"), QStringLiteral("Contoh Project"), QStringLiteral("Tutorial"),
                            QStringLiteral("Code to Flowchart")};
  // The clamp keeps a tab number outside 0 to 3 from reading past the array; the page selection
  // below uses the same clamp, so title and page agree.
  panelTitle_->setText(titles[qBound(0, state_.sidebarTab(), 3)]);
  QFont tf = panelTitle_->font();
  tf.setPixelSize(14);
  tf.setBold(true);
  panelTitle_->setFont(tf);
  setStyleSheetIfChanged(panelTitle_, QStringLiteral("color: %1;").arg(p.chromeText.name()));
  QFont sf = panelSub_->font();
  sf.setPixelSize(10);
  panelSub_->setFont(sf);
  setStyleSheetIfChanged(panelSub_, QStringLiteral("color: %1;").arg(p.chromeTextMuted.name()));
  collapse_->setIcon(iconSet(Icon::chevronLeft, p.chromeIcon, 18, IconSetKind::doubleOnly, kIconLight));
  collapse_->setToolTip(id ? QStringLiteral("Ciutkan Panel") : QStringLiteral("Collapse Panel"));
  // Set on the panel, the rules reach the dividers and placeholders inside it. HexArgb keeps the
  // divider's transparency, which the plain name() would drop.
  setStyleSheetIfChanged(panel_, QStringLiteral("#panelDivider { background: %1; } #sidebarPlaceholder { color: %2; padding: 16px; }")
                            .arg(p.divider.name(QColor::HexArgb), p.chromeTextMuted.name()));
  pages_->setCurrentIndex(qBound(0, state_.sidebarTab(), 3));
  setStyleSheetIfChanged(explorerHeading_, QStringLiteral("color: %1;").arg(p.chromeTextMuted.name()));
  const Icon actionIcons[] = {Icon::newFolder, Icon::newFile, Icon::refresh};
  const QString actionTips[] = {id ? QStringLiteral("Proyek Baru") : QStringLiteral("New Project"),
                                id ? QStringLiteral("File Baru") : QStringLiteral("New File"),
                                id ? QStringLiteral("Segarkan") : QStringLiteral("Refresh")};
  for (int i = 0; i < explorerActions_.size(); ++i) {
    explorerActions_[i]->setIcon(iconSet(actionIcons[i], p.chromeIcon, 16, IconSetKind::doubleOnly, kIconLight));
    explorerActions_[i]->setToolTip(actionTips[i]);
  }
  rebuildExplorer(id);
  update();
}

// Joins what the rows depend on into one text key and stops when it equals the last one, so
// frequent refreshes cost little. For palette Dark, English, project demo, file and entry a.py it
// begins "Darkedemo|a.py|a.py|"; each file name is followed by a star when unsaved and a space
// otherwise. Anything new that a row displays must join the key, or the list keeps showing the old
// value.
void ExplorerSidebar::rebuildExplorer(bool id) {
  QString key = state_.editorPalette().name + (id ? u'i' : u'e') + state_.currentProject().value_or(QString()) + u'|' +
                state_.currentFile().value_or(QString()) + u'|' + state_.entryFile().value_or(QString()) + u'|' +
                state_.lang();
  for (const QString& project : state_.projects()) key += u'/' + project + u':' + state_.projectLang(project);
  for (const QString& file : state_.files()) key += u'/' + file + (state_.isDirty(file) ? u'*' : u' ');
  if (key == key_) return;
  key_ = key;
  const EditorPalette& p = state_.editorPalette();
  const bool none = state_.projects().isEmpty();
  // The notice is built the first time there are no projects and then kept, hidden or shown as
  // needed.
  if (none && !empty_) {
    empty_ = new QWidget(listHost_);
    auto* v = new QVBoxLayout(empty_);
    v->setContentsMargins(16, 40, 16, 16);
    v->setSpacing(10);
    emptyIcon_ = new QLabel(empty_);
    emptyIcon_->setAlignment(Qt::AlignCenter);
    emptyText_ = new QLabel(QStringLiteral("Belum ada project"), empty_);
    emptyText_->setAlignment(Qt::AlignCenter);
    emptyButton_ = new QPushButton(QStringLiteral("Buat Project Baru"), empty_);
    emptyButton_->setObjectName(QStringLiteral("emptyCreateProject"));
    emptyButton_->setProperty("variant", "text");
    connect(emptyButton_, &QPushButton::clicked, this, &ExplorerSidebar::createProjectRequested);
    v->addWidget(emptyIcon_);
    v->addWidget(emptyText_);
    v->addWidget(emptyButton_, 0, Qt::AlignHCenter);
    list_->insertWidget(0, empty_);
  }
  // Recoloured even while hidden. The palette's name is part of the key, so a theme change gets
  // this far.
  if (empty_) {
    empty_->setVisible(none);
    emptyIcon_->setPixmap(iconPixmap(Icon::folderOpen, p.chromeTextMuted, 40, 2.0, kIconLight));
    setStyleSheetIfChanged(emptyText_, QStringLiteral("color: %1;").arg(p.chromeTextMuted.name()));
    emptyButton_->setIcon(iconSet(Icon::plus, p.accent, 16, IconSetKind::doubleOnly, kIconLight));
    setStyleSheetIfChanged(emptyButton_, QStringLiteral("color: %1;").arg(p.accent.name()));
  }
  rows_->setVisible(!none);
  QList<ExplorerRow> rows;
  // Files follow directly after the current project: projects a, b and c with b current and files
  // x and y give a, b, x, y, c. The indexes that the list reports back refer to this order.
  for (const QString& project : state_.projects()) {
    ExplorerRow row;
    row.kind = ExplorerRow::Kind::project;
    row.name = project;
    // An empty optional equals no string, so without a current project no row is marked and no
    // files are listed.
    row.current = project == state_.currentProject();
    const QString lang = state_.projectLang(project);
    row.badge = projects::langLabel(lang);
    row.badgeColour = QColor::fromRgba(projects::langColor(lang));
    // The second text of each pair is the key that rowMenuChosen() compares; the first is just the
    // label shown.
    row.menu = {{QStringLiteral("Rename"), QStringLiteral("rename")}, {QStringLiteral("Delete"), QStringLiteral("delete")}};
    rows.append(row);
    if (!row.current) continue;
    for (const QString& file : state_.files()) {
      ExplorerRow f;
      f.name = file;
      f.current = file == state_.currentFile();
      f.icon = fileIcon(file);
      // A file type without a colour leaves iconColour as the default, invalid QColor.
      if (const auto colour = projects::fileRowIconColor(file)) f.iconColour = QColor::fromRgba(*colour);
      f.badge = projects::fileLangShort(file);
      // The short label doubles as the key for its colour, so the lookup is skipped when there is
      // none.
      if (!f.badge.isEmpty()) f.badgeColour = QColor::fromRgba(projects::fileLangColor(f.badge));
      f.dirty = state_.isDirty(file);
      f.entry = file == state_.entryFile();
      f.menu = {{QStringLiteral("Set as Entry"), QStringLiteral("entry")}, {QStringLiteral("Delete"), QStringLiteral("delete")}};
      rows.append(f);
    }
  }
  // The colours are matched by position to the fields of ExplorerListColours. All are QColor, so
  // the compiler would not notice two being swapped.
  rows_->setRows(std::move(rows), {p.text, p.chromeText, p.chromeTextMuted, p.accent, p.hoverBackground, p.chromeIcon});
}

void ExplorerSidebar::rowActivated(int index) {
  const QList<ExplorerRow>& rows = rows_->rows();
  if (index < 0 || index >= rows.size()) return;
  // A copy, because the signal or openFile() may lead to a refresh that replaces the list's rows
  // while the name is still in use.
  const ExplorerRow row = rows[index];
  if (row.kind == ExplorerRow::Kind::project) Q_EMIT projectTapped(row.name);
  else state_.openFile(row.name);
}

// Turns a menu key into an action. "delete" occurs in both menus, so the row's kind decides which
// signal goes out; an unknown key or an index outside the rows does nothing.
void ExplorerSidebar::rowMenuChosen(int index, const QString& action) {
  const QList<ExplorerRow>& rows = rows_->rows();
  if (index < 0 || index >= rows.size()) return;
  const ExplorerRow row = rows[index];
  if (row.kind == ExplorerRow::Kind::project) {
    if (action == QLatin1String("rename")) Q_EMIT renameRequested(row.name);
    else if (action == QLatin1String("delete")) Q_EMIT deleteProjectRequested(row.name);
  } else {
    if (action == QLatin1String("entry")) state_.setEntryFor(row.name);
    else if (action == QLatin1String("delete")) Q_EMIT deleteFileRequested(row.name);
  }
}
