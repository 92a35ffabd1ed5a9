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

#include "pages/project_editor/project_editor_state.h"
#include "pages/project_editor/toolbar_tabs.h"
#include "pages/project_editor/workspace_icons.h"
#include "services/editing/editor_palette.h"
#include "services/projects/project_rules.h"

namespace {

QColor withAlpha(QColor c, double alpha) {
  c.setAlphaF(float(alpha));
  return c;
}

QString rgba(const QColor& c, double alpha) {
  return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(qRound(alpha * 255));
}

WsIcon fileIcon(const QString& name) {
  switch (projects::fileIconFor(name)) {
    case projects::FileIcon::document: return WsIcon::document;
    case projects::FileIcon::code: return WsIcon::code;
    case projects::FileIcon::terminal: return WsIcon::terminal;
    case projects::FileIcon::article: return WsIcon::article;
    case projects::FileIcon::generic: break;
  }
  return WsIcon::file;
}

// A row that tracks the pointer and reports taps.
class Row : public QWidget {
 public:
  Row(QColor current, QColor hover, bool isCurrent, std::function<void()> onTap, QWidget* parent)
      : QWidget(parent), current_(current), hover_(hover), isCurrent_(isCurrent), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(28);
    setAttribute(Qt::WA_Hover);
  }

 protected:
  void enterEvent(QEnterEvent*) override {
    hovered_ = true;
    update();
  }
  void leaveEvent(QEvent*) override {
    hovered_ = false;
    update();
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) onTap_();
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (isCurrent_) p.fillRect(rect(), current_);
    else if (hovered_) p.fillRect(rect(), hover_);
  }

 private:
  QColor current_, hover_;
  bool isCurrent_;
  bool hovered_ = false;
  std::function<void()> onTap_;
};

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

class Handle : public QWidget {
 public:
  Handle(ProjectEditorState& state, QWidget* parent) : QWidget(parent), state_(state) {
    setFixedWidth(5);
    setCursor(Qt::SizeHorCursor);
    setObjectName(QStringLiteral("sidebarHandle"));
  }

 protected:
  void mousePressEvent(QMouseEvent* e) override { last_ = e->globalPosition().x(); }
  void mouseMoveEvent(QMouseEvent* e) override {
    const double x = e->globalPosition().x();
    state_.setSidebarWidth(state_.sidebarWidth() + (x - last_));
    last_ = x;
  }
  void mouseReleaseEvent(QMouseEvent*) override { state_.saveSidebarPrefs(); }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), state_.editorPalette().sidebarGradientBottom);
    p.setPen(state_.editorPalette().divider);
    p.drawLine(width() - 1, 0, width() - 1, height());
  }

 private:
  ProjectEditorState& state_;
  double last_ = 0;
};

}  // namespace

ExplorerSidebar::ExplorerSidebar(ProjectEditorState& state, QWidget* parent) : QWidget(parent), state_(state) {
  setObjectName(QStringLiteral("explorerSidebar"));
  auto* h = new QHBoxLayout(this);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(0);

  railWidget_ = new QWidget(this);
  railWidget_->setObjectName(QStringLiteral("rail"));
  railWidget_->setFixedWidth(48);
  railWidget_->setAttribute(Qt::WA_StyledBackground);
  auto* rail = new QVBoxLayout(railWidget_);
  rail->setContentsMargins(6, 8, 6, 10);
  rail->setSpacing(6);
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
  scroll->setWidgetResizable(true);
  scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
  listHost_ = new QWidget(scroll);
  list_ = new QVBoxLayout(listHost_);
  list_->setContentsMargins(0, 4, 0, 4);
  list_->setSpacing(0);
  scroll->setWidget(listHost_);
  ev->addWidget(scroll, 1);
  pages_->addWidget(explorer_);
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

void ExplorerSidebar::setTabContent(int index, QWidget* content) {
  if (index < 1 || index > 3 || !content) return;
  QWidget* old = pages_->widget(index);
  pages_->insertWidget(index, content);
  if (old) {
    pages_->removeWidget(old);
    old->deleteLater();
  }
}

QWidget* ExplorerSidebar::row(const QString& objectName) const { return listHost_->findChild<QWidget*>(objectName); }

void ExplorerSidebar::refresh(bool id) {
  const EditorPalette& p = state_.editorPalette();
  railWidget_->setStyleSheet(QStringLiteral("#rail { background: %1; }").arg(p.activityBarBackground.name()));
  back_->setIcon(wsIcon(WsIcon::back, p.sidebarIcon, 20));
  back_->setToolTip(QStringLiteral("Kembali"));
  const WsIcon icons[] = {WsIcon::folder, WsIcon::bulb, WsIcon::book, WsIcon::tree};
  const QString tips[] = {id ? QStringLiteral("Penjelajah File") : QStringLiteral("Explorer"),
                          id ? QStringLiteral("Contoh") : QStringLiteral("Examples"), QStringLiteral("Tutorial"),
                          QStringLiteral("Code to Flowchart")};
  const QString buttonStyle = QStringLiteral("QToolButton { border: none; border-radius: 8px; background: %1; }"
                                             "QToolButton:hover { background: %2; }");
  for (int i = 0; i < rail_.size(); ++i) {
    const bool active = state_.sidebarTab() == i;
    rail_[i]->setIcon(wsIcon(icons[i], active ? p.accent : p.sidebarIcon, 20));
    rail_[i]->setToolTip(tips[i]);
    rail_[i]->setStyleSheet(buttonStyle.arg(active ? rgba(p.accent, 0.12) : QStringLiteral("transparent"),
                                            rgba(p.accent, active ? 0.18 : 0.08)));
  }
  back_->setStyleSheet(buttonStyle.arg(QStringLiteral("transparent"), rgba(p.accent, 0.08)));
  teacher_->setIcon(wsIcon(WsIcon::admin, QColor(0xFFFFC107), 20));
  teacher_->setToolTip(id ? QStringLiteral("Panel Guru — password, laporan & reset")
                          : QStringLiteral("Teacher Panel — password, reports & reset"));
  teacher_->setStyleSheet(buttonStyle.arg(QStringLiteral("transparent"), rgba(QColor(0xFFFFC107), 0.12)));

  const bool open = !state_.sidebarCollapsed();
  panel_->setVisible(open);
  handle_->setVisible(open);
  panel_->setFixedWidth(qRound(state_.sidebarWidth()));
  const QString titles[] = {QStringLiteral("Explorer"), QStringLiteral("Contoh Project"), QStringLiteral("Tutorial"),
                            QStringLiteral("Code to Flowchart")};
  panelTitle_->setText(titles[qBound(0, state_.sidebarTab(), 3)]);
  QFont tf = panelTitle_->font();
  tf.setPixelSize(14);
  tf.setBold(true);
  panelTitle_->setFont(tf);
  panelTitle_->setStyleSheet(QStringLiteral("color: %1;").arg(p.chromeText.name()));
  QFont sf = panelSub_->font();
  sf.setPixelSize(10);
  panelSub_->setFont(sf);
  panelSub_->setStyleSheet(QStringLiteral("color: %1;").arg(p.chromeTextMuted.name()));
  collapse_->setIcon(wsIcon(WsIcon::chevronLeft, p.chromeIcon, 18));
  collapse_->setToolTip(id ? QStringLiteral("Ciutkan Panel") : QStringLiteral("Collapse Panel"));
  panel_->setStyleSheet(QStringLiteral("#panelDivider { background: %1; } #sidebarPlaceholder { color: %2; padding: 16px; }")
                            .arg(p.divider.name(QColor::HexArgb), p.chromeTextMuted.name()));
  pages_->setCurrentIndex(qBound(0, state_.sidebarTab(), 3));
  explorerHeading_->setStyleSheet(QStringLiteral("color: %1;").arg(p.chromeTextMuted.name()));
  const WsIcon actionIcons[] = {WsIcon::newFolder, WsIcon::newFile, WsIcon::refresh};
  const QString actionTips[] = {id ? QStringLiteral("Proyek Baru") : QStringLiteral("New Project"),
                                id ? QStringLiteral("File Baru") : QStringLiteral("New File"),
                                id ? QStringLiteral("Segarkan") : QStringLiteral("Refresh")};
  for (int i = 0; i < explorerActions_.size(); ++i) {
    explorerActions_[i]->setIcon(wsIcon(actionIcons[i], p.chromeIcon, 16));
    explorerActions_[i]->setToolTip(actionTips[i]);
  }
  rebuildExplorer(id);
  update();
}

void ExplorerSidebar::rebuildExplorer(bool id) {
  QString key = state_.editorPalette().name + (id ? u'i' : u'e') + state_.currentProject().value_or(QString()) + u'|' +
                state_.currentFile().value_or(QString()) + u'|' + state_.entryFile().value_or(QString()) + u'|' +
                state_.lang();
  for (const QString& project : state_.projects()) key += u'/' + project + u':' + state_.projectLang(project);
  for (const QString& file : state_.files()) key += u'/' + file + (state_.isDirty(file) ? u'*' : u' ');
  if (key == key_) return;
  key_ = key;
  while (QLayoutItem* item = list_->takeAt(0)) {
    if (item->widget()) item->widget()->deleteLater();
    delete item;
  }
  const EditorPalette& p = state_.editorPalette();
  if (state_.projects().isEmpty()) {
    auto* empty = new QWidget(listHost_);
    auto* v = new QVBoxLayout(empty);
    v->setContentsMargins(16, 40, 16, 16);
    v->setSpacing(10);
    auto* icon = new QLabel(empty);
    icon->setPixmap(wsPixmap(WsIcon::folderOpen, p.chromeTextMuted, 40));
    icon->setAlignment(Qt::AlignCenter);
    auto* text = new QLabel(QStringLiteral("Belum ada project"), empty);
    text->setAlignment(Qt::AlignCenter);
    text->setStyleSheet(QStringLiteral("color: %1;").arg(p.chromeTextMuted.name()));
    auto* button = new QPushButton(wsIcon(WsIcon::plus, p.accent, 16), QStringLiteral("Buat Project Baru"), empty);
    button->setObjectName(QStringLiteral("emptyCreateProject"));
    button->setProperty("variant", "text");
    button->setStyleSheet(QStringLiteral("color: %1;").arg(p.accent.name()));
    connect(button, &QPushButton::clicked, this, &ExplorerSidebar::createProjectRequested);
    v->addWidget(icon);
    v->addWidget(text);
    v->addWidget(button, 0, Qt::AlignHCenter);
    list_->addWidget(empty);
    list_->addStretch(1);
    return;
  }
  const QString moreStyle = QStringLiteral("QToolButton { border: none; } QToolButton::menu-indicator { image: none; }");
  for (const QString& project : state_.projects()) {
    const bool current = project == state_.currentProject();
    auto* row = new Row(withAlpha(p.accent, 0.18), p.hoverBackground, current, [this, project] { Q_EMIT projectTapped(project); },
                        listHost_);
    row->setObjectName(QStringLiteral("project:") + project);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(8, 0, 4, 0);
    h->setSpacing(6);
    auto* arrow = new QLabel(row);
    arrow->setPixmap(wsPixmap(current ? WsIcon::chevronRight : WsIcon::chevronRight, p.chromeTextMuted, 12)
                         .transformed(QTransform().rotate(current ? 90 : 0)));
    h->addWidget(arrow);
    auto* folder = new QLabel(row);
    folder->setPixmap(wsPixmap(current ? WsIcon::folderOpen : WsIcon::folder, current ? QColor(0xFFFFD54F) : p.chromeIcon, 16));
    h->addWidget(folder);
    auto* name = new QLabel(project, row);
    name->setTextFormat(Qt::PlainText);
    QFont nf = name->font();
    nf.setPixelSize(13);
    nf.setWeight(current ? QFont::DemiBold : QFont::Normal);
    name->setFont(nf);
    name->setStyleSheet(QStringLiteral("color: %1;").arg((current ? p.text : p.chromeText).name()));
    name->setMinimumWidth(20);
    h->addWidget(name, 1);
    const QString lang = state_.projectLang(project);
    h->addWidget(makeBadge(projects::langLabel(lang), QColor::fromRgba(projects::langColor(lang)), row));
    auto* more = new QToolButton(row);
    more->setObjectName(QStringLiteral("more"));
    more->setIcon(wsIcon(WsIcon::more, p.chromeTextMuted, 14));
    more->setPopupMode(QToolButton::InstantPopup);
    more->setStyleSheet(moreStyle);
    auto* menu = new QMenu(more);
    menu->addAction(QStringLiteral("Rename"), this, [this, project] { Q_EMIT renameRequested(project); })
        ->setData(QStringLiteral("rename"));
    menu->addAction(QStringLiteral("Delete"), this, [this, project] { Q_EMIT deleteProjectRequested(project); })
        ->setData(QStringLiteral("delete"));
    more->setMenu(menu);
    h->addWidget(more);
    list_->addWidget(row);
    if (!current) continue;
    for (const QString& file : state_.files()) {
      const bool isCurrent = file == state_.currentFile();
      auto* frow = new Row(withAlpha(p.accent, 0.25), p.hoverBackground, isCurrent, [this, file] { state_.openFile(file); },
                           listHost_);
      frow->setObjectName(QStringLiteral("file:") + file);
      auto* fh = new QHBoxLayout(frow);
      fh->setContentsMargins(34, 0, 4, 0);
      fh->setSpacing(6);
      auto* icon = new QLabel(frow);
      const auto colour = projects::fileRowIconColor(file);
      icon->setPixmap(wsPixmap(fileIcon(file), colour ? QColor::fromRgba(*colour) : p.chromeTextMuted, 14));
      fh->addWidget(icon);
      auto* fname = new QLabel(file, frow);
      fname->setTextFormat(Qt::PlainText);
      QFont ff(QStringLiteral("DejaVu Sans Mono"));
      ff.setPixelSize(12);
      fname->setFont(ff);
      fname->setStyleSheet(QStringLiteral("color: %1;").arg((isCurrent ? p.text : p.chromeText).name()));
      fname->setMinimumWidth(20);
      fh->addWidget(fname, 1);
      const QString shortLabel = projects::fileLangShort(file);
      if (!shortLabel.isEmpty())
        fh->addWidget(makeBadge(shortLabel, QColor::fromRgba(projects::fileLangColor(shortLabel)), frow));
      if (state_.isDirty(file)) {
        auto* star = new QLabel(QStringLiteral("*"), frow);
        star->setObjectName(QStringLiteral("dirtyMark"));
        star->setStyleSheet(QStringLiteral("color: %1; font-family: 'DejaVu Sans Mono';")
                                .arg((isCurrent ? p.accent : p.chromeTextMuted).name()));
        fh->addWidget(star);
      }
      if (file == state_.entryFile()) fh->addWidget(makeEntryBadge(frow));
      auto* fmore = new QToolButton(frow);
      fmore->setObjectName(QStringLiteral("more"));
      fmore->setIcon(wsIcon(WsIcon::more, p.chromeTextMuted, 14));
      fmore->setPopupMode(QToolButton::InstantPopup);
      fmore->setStyleSheet(moreStyle);
      auto* fmenu = new QMenu(fmore);
      fmenu->addAction(QStringLiteral("Set as Entry"), this, [this, file] { state_.setEntryFor(file); })
          ->setData(QStringLiteral("entry"));
      fmenu->addAction(QStringLiteral("Delete"), this, [this, file] { Q_EMIT deleteFileRequested(file); })
          ->setData(QStringLiteral("delete"));
      fmore->setMenu(fmenu);
      fh->addWidget(fmore);
      list_->addWidget(frow);
    }
  }
  list_->addStretch(1);
}
