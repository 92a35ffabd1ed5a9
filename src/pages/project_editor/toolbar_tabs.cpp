/*
 * Builds the top of the workspace: a toolbar with the open file's title and six actions, and below
 * it a strip of file tabs. Neither widget watches the state, so a change shows after refresh() is
 * called, which reads ProjectEditorState again and updates the widgets. Clicks go the other way,
 * either straight into a state method or out as a signal for the owner to handle. The toolbar
 * keeps its child widgets and restyles them, while the tab strip throws its tabs away and builds
 * new ones when a key string of what they show has changed.
 */
#include "pages/project_editor/toolbar_tabs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVariantAnimation>

#include "controllers/project_editor/project_editor_state.h"
#include "pages/project_editor/workspace_style.h"
#include "painters/icons.h"
#include "services/editing/editor_palette.h"
#include "services/projects/project_rules.h"
#include "widgets/mono_font.h"
#include "widgets/spinner.h"

namespace {

// One tab: icon, name, badges, "*", close mark.
class TabItem : public QWidget {
 public:
  // `wasActive`: how the tab looked before this rebuild; the change of look
  // (background and accent line) fades over 200 ms.
  TabItem(const QString& name, bool active, bool wasActive, bool entry, bool dirty, const EditorPalette& p,
          std::function<void()> onTap, std::function<void()> onClose, QWidget* parent)
      : QWidget(parent), active_(active), level_(wasActive ? 1.0 : 0.0), palette_(p), onTap_(std::move(onTap)) {
    // level_ is the strength of the active look. A tab that has just become active starts at 0 and
    // runs to 1, so about 100 ms in it is painted at half opacity; one that has just lost the
    // focus runs from 1 to 0. When both flags agree there is no animation and level_ stays as
    // initialised.
    if (wasActive != active) {
      auto* fade = new QVariantAnimation(this);
      fade->setDuration(200);
      fade->setStartValue(level_);
      fade->setEndValue(active ? 1.0 : 0.0);
      connect(fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        level_ = v.toDouble();
        update();
      });
      // The animation frees itself at the end. It is also a child of the tab, so a rebuild in the
      // middle of a fade takes it away with the tab and its callback cannot reach a dead widget.
      fade->start(QAbstractAnimation::DeleteWhenStopped);
    }
    setObjectName(QStringLiteral("tab:") + name);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(36);
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(12, 0, 6, 0);
    h->setSpacing(6);
    const QColor fg = active ? p.accent : p.chromeTextMuted;
    auto* icon = new QLabel(this);
    icon->setPixmap(iconPixmap(fileIcon(name), fg, 14, 2.0, kIconLight));
    h->addWidget(icon);
    auto* label = new QLabel(name, this);
    label->setTextFormat(Qt::PlainText);
    label->setFont(monoFont(12));
    setStyleSheetIfChanged(label, QStringLiteral("color: %1;").arg((active ? p.chromeText : p.chromeTextMuted).name()));
    h->addWidget(label);
    // A name without a short language label gets no badge, rather than an empty one.
    const QString shortLabel = projects::fileLangShort(name);
    if (!shortLabel.isEmpty()) h->addWidget(makeBadge(shortLabel, QColor::fromRgba(projects::fileLangColor(shortLabel)), this));
    if (entry) h->addWidget(makeEntryBadge(this));
    if (dirty) {
      auto* star = new QLabel(QStringLiteral("*"), this);
      star->setObjectName(QStringLiteral("dirtyMark"));
      star->setFont(monoFont(13));
      setStyleSheetIfChanged(star, QStringLiteral("color: %1;").arg(fg.name()));
      h->addWidget(star);
    }
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("closeTab"));
    close->setAutoRaise(true);
    close->setIcon(iconSet(Icon::close, p.chromeTextMuted, 12, IconSetKind::doubleOnly, kIconLight));
    close->setIconSize(QSize(12, 12));
    close->setFixedSize(20, 20);
    setStyleSheetIfChanged(close, QStringLiteral("QToolButton { border: none; border-radius: 4px; } QToolButton:hover { background: %1; }")
                             .arg(p.hoverBackground.name(QColor::HexArgb)));
    // The button takes the left press itself, so closing a tab does not also run the tab's own
    // mousePressEvent() and switch to it first.
    QObject::connect(close, &QToolButton::clicked, this, [onClose] { onClose(); });
    h->addWidget(close);
  }

 protected:
  // Switches on the press, not the release. The labels inside let mouse presses through to the
  // tab, so a press on the icon or the name counts too.
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) onTap_();
  }
  void paintEvent(QPaintEvent*) override {
    // At level 0 the tab paints nothing and the bar's own background shows through, which is the
    // whole look of an inactive tab.
    if (level_ <= 0) return;
    QPainter p(this);
    p.setOpacity(level_);
    p.fillRect(rect(), palette_.background);
    p.fillRect(QRect(0, 0, width(), 2), palette_.accent);
  }

 private:
  bool active_;
  double level_;
  // Held by reference, so the palette passed in has to outlive the tab.
  const EditorPalette& palette_;
  std::function<void()> onTap_;
};

}  // namespace

// One colour in three strengths: the text takes it without its alpha, while fill and border set
// how strongly rgba() tints the background and the outline.
QLabel* makeBadge(const QString& text, const QColor& colour, QWidget* parent, double fill, double border) {
  auto* badge = new QLabel(text, parent);
  badge->setTextFormat(Qt::PlainText);
  QFont f = badge->font();
  f.setPixelSize(9);
  f.setBold(true);
  badge->setFont(f);
  setStyleSheetIfChanged(badge, QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid %3; border-radius: 4px; padding: 0px 4px; }")
                           .arg(colour.name(), rgba(colour, fill), rgba(colour, border)));
  badge->setFixedHeight(16);
  // Fixed both ways, so a layout with spare room leaves the badge as wide as its text and padding.
  badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  return badge;
}

// Like makeBadge() but with its own gold text, no outline and an object name, so that it can be
// found and told from a language badge.
QLabel* makeEntryBadge(QWidget* parent) {
  auto* badge = new QLabel(QStringLiteral("entry"), parent);
  badge->setObjectName(QStringLiteral("entryBadge"));
  QFont f = badge->font();
  f.setPixelSize(9);
  f.setBold(true);
  badge->setFont(f);
  setStyleSheetIfChanged(badge, QStringLiteral("QLabel { color: #FFD54F; background: %1; border-radius: 4px; padding: 0px 4px; }")
                           .arg(rgba(QColor(0xFFFFC107), 0.15)));
  badge->setFixedHeight(16);
  badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  return badge;
}

// ---- Toolbar ----------------------------------------------------------------

WorkspaceToolbar::WorkspaceToolbar(ProjectEditorState& state, QWidget* parent) : QWidget(parent), state_(state) {
  setObjectName(QStringLiteral("workspaceToolbar"));
  setFixedHeight(44);
  // A narrow window cuts the title, never the actions.
  setMinimumWidth(260);
  auto* h = new QHBoxLayout(this);
  // The bottom margin of 1 keeps the children off the last pixel row, where paintEvent() draws the
  // divider.
  h->setContentsMargins(12, 0, 10, 1);
  h->setSpacing(4);
  titleBox_ = new QWidget(this);
  titleBox_->setObjectName(QStringLiteral("titleBox"));
  titleBox_->setAttribute(Qt::WA_StyledBackground);
  auto* t = new QHBoxLayout(titleBox_);
  t->setContentsMargins(10, 4, 10, 4);
  t->setSpacing(8);
  dot_ = new QLabel(titleBox_);
  dot_->setFixedSize(8, 8);
  title_ = new QLabel(titleBox_);
  title_->setObjectName(QStringLiteral("toolbarTitle"));
  title_->setTextFormat(Qt::PlainText);
  title_->setFont(monoFont(12));
  title_->setMinimumWidth(40);
  // Its whole text when there is room; it may shrink to 40 px when narrow.
  title_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  titleBox_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  entry_ = makeEntryBadge(titleBox_);
  t->addWidget(dot_);
  t->addWidget(title_);
  t->addWidget(entry_);
  h->addWidget(titleBox_);
  h->addStretch(1);
  // The position in this list is the action's index everywhere else: in the connects below, in
  // action(), and in the icons and tips of refresh(), which also picks out 5 as the run button. A
  // new or moved action has to change in all of those places.
  const char* names[] = {"paletteAction", "tutorialAction", "saveAction", "importAction", "functionsAction", "runAction"};
  for (const char* name : names) {
    auto* b = new QToolButton(this);
    b->setObjectName(QLatin1String(name));
    b->setAutoRaise(true);
    b->setIconSize(QSize(18, 18));
    b->setFixedSize(32, 32);
    b->setCursor(Qt::PointingHandCursor);
    h->addWidget(b);
    actions_.append(b);
  }
  spinner_ = new SpinnerWidget(16, this);
  spinner_->setColor(QColor(0xFFFFC107));
  h->addWidget(spinner_);
  connect(actions_[0], &QToolButton::clicked, this, &WorkspaceToolbar::paletteRequested);
  connect(actions_[1], &QToolButton::clicked, this, &WorkspaceToolbar::tutorialRequested);
  // Save and run go directly to the state; the other four actions need something outside the
  // toolbar and leave as signals.
  connect(actions_[2], &QToolButton::clicked, this, [this] { state_.saveFile(); });
  connect(actions_[3], &QToolButton::clicked, this, &WorkspaceToolbar::importRequested);
  connect(actions_[4], &QToolButton::clicked, this, &WorkspaceToolbar::functionsRequested);
  connect(actions_[5], &QToolButton::clicked, this, [this] { state_.runProject(); });
}

// isHidden() asks about the box itself and not its ancestors, so once refresh() has shown the box
// its text is returned even while the window is not on screen. With no file open the result is
// empty.
QString WorkspaceToolbar::titleText() const { return titleBox_->isVisible() || !titleBox_->isHidden() ? title_->text() : QString(); }
bool WorkspaceToolbar::showsEntryBadge() const { return !entry_->isHidden(); }

void WorkspaceToolbar::refresh(bool id) {
  const EditorPalette& p = state_.editorPalette();
  const auto& file = state_.currentFile();
  // Without a file the whole box is hidden, so the title and the entry badge inside it keep their
  // last values until a file is open again.
  titleBox_->setVisible(file.has_value());
  if (file) {
    title_->setText(QStringLiteral("Quorvane - ") + state_.currentProject().value_or(QString()) + QStringLiteral(" [") +
                    projects::langLabelForFile(*file, state_.lang()) + QStringLiteral("]"));
    // Both sides are optionals and this one holds a value here, so a project without an entry file
    // compares unequal and shows no badge.
    entry_->setVisible(file == state_.entryFile());
  }
  setStyleSheetIfChanged(titleBox_, QStringLiteral("#titleBox { background: %1; border-radius: 6px; }")
                               .arg(p.cardBackground.name(QColor::HexArgb)));
  setStyleSheetIfChanged(title_, QStringLiteral("color: %1;").arg(p.chromeText.name()));
  setStyleSheetIfChanged(dot_, QStringLiteral("background: %1; border-radius: 4px;").arg(p.accent.name()));
  const Icon icons[] = {Icon::searchList, Icon::book, Icon::save, Icon::importFile, Icon::bulb, Icon::play};
  const QString tips[] = {QStringLiteral("Command Palette (Ctrl+Shift+P)"),
                          id ? QStringLiteral("Tutorial (di sidebar)") : QStringLiteral("Tutorial (in the sidebar)"),
                          id ? QStringLiteral("Simpan (Ctrl+S)") : QStringLiteral("Save (Ctrl+S)"),
                          id ? QStringLiteral("Impor File") : QStringLiteral("Import File"),
                          id ? QStringLiteral("Lihat Fungsi") : QStringLiteral("View Functions"),
                          id ? QStringLiteral("Jalankan") : QStringLiteral("Run")};
  // Runs over the buttons, so icons and tips need an entry for each name in the constructor's
  // list, in the same order.
  for (int i = 0; i < actions_.size(); ++i) {
    QColor c = p.chromeIcon;
    // The run button alone departs from the palette: amber while a program runs, green otherwise.
    if (i == 5) c = state_.running() ? QColor(0xFFFFC107) : QColor(0xFF69F0AE);
    actions_[i]->setIcon(iconSet(icons[i], c, 18, IconSetKind::doubleOnly, kIconLight));
    actions_[i]->setToolTip(tips[i]);
    setStyleSheetIfChanged(actions_[i], QStringLiteral("QToolButton { border: none; border-radius: 6px; } QToolButton:hover { background: %1; }")
                                   .arg(p.hoverBackground.name(QColor::HexArgb)));
  }
  spinner_->setVisible(state_.running());
  update();
}

void WorkspaceToolbar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const EditorPalette& pal = state_.editorPalette();
  p.fillRect(rect(), pal.toolbarBackground);
  p.setPen(pal.divider);
  p.drawLine(0, height() - 1, width(), height() - 1);
}

// ---- Tab bar ------------------------------------------------------------------

WorkspaceTabBar::WorkspaceTabBar(ProjectEditorState& state, QWidget* parent) : QWidget(parent), state_(state) {
  setObjectName(QStringLiteral("workspaceTabBar"));
  // 36 for a tab plus 1 for the divider line, which the layout's bottom margin leaves free.
  setFixedHeight(37);
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 1);
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  // Lets the row fill the bar when the tabs are few; when they need more width than that, the area
  // scrolls sideways.
  scroll->setWidgetResizable(true);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setStyleSheetIfChanged(scroll, QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
  row_ = new QWidget(scroll);
  layout_ = new QHBoxLayout(row_);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  // This stretch takes the spare width and keeps the tabs packed to the left. refresh() inserts by
  // index, so it stays behind them.
  layout_->addStretch(1);
  scroll->setWidget(row_);
  outer->addWidget(scroll);
}

void WorkspaceTabBar::refresh() {
  const ProjectTabs& t = state_.tabs();
  // The key holds what a tab's look depends on. With palette "night", entry a.py, active tab 1, an
  // unsaved a.py and a saved b.py it reads "night|a.py|1|a.py*|b.py ". More typing in a file that
  // is already unsaved leaves it equal, so the tabs are not rebuilt on each keystroke.
  QString key = state_.editorPalette().name + u'|' + state_.entryFile().value_or(QString()) + u'|' +
                QString::number(t.activeTab);
  for (const QString& name : t.openTabs) key += u'|' + name + (t.isDirty(name) ? u'*' : u' ');
  if (key == key_) return;
  key_ = key;
  // The press or close click that led here may still be running inside one of these tabs, so they
  // are deleted once control is back in the event loop. Until then they stay in the layout, behind
  // the new ones.
  for (QWidget* w : tabs_) w->deleteLater();
  tabs_.clear();
  for (int i = 0; i < t.openTabs.size(); ++i) {
    const QString name = t.openTabs.at(i);
    // Going from a.py to b.py, a.py is built as was-active and fades out while b.py fades in. With
    // animation off, the new state is passed for both flags and no fade starts. The callbacks keep
    // the index i, which holds because a change in the tabs' order or number alters the key and
    // rebuilds them.
    auto* item = new TabItem(name, i == t.activeTab, animated_ ? name == lastActive_ : i == t.activeTab, name == state_.entryFile(), t.isDirty(name),
                             state_.editorPalette(), [this, i] { state_.switchTab(i); },
                             [this, i] { Q_EMIT closeRequested(i); }, row_);
    layout_->insertWidget(i, item);
    tabs_.append(item);
  }
  // An active index outside the list, as with no open tab, stores an empty name, so the next tab
  // to become active fades in from nothing.
  lastActive_ = t.activeTab >= 0 && t.activeTab < t.openTabs.size() ? t.openTabs.at(t.activeTab) : QString();
  update();
}

void WorkspaceTabBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const EditorPalette& pal = state_.editorPalette();
  p.fillRect(rect(), pal.tabBarBackground);
  p.setPen(pal.divider);
  p.drawLine(0, height() - 1, width(), height() - 1);
}
