/*
 * Holds the list of learning modules and the page that shows one of them. A card reports its
 * module id, openModule() puts a detail page on the router, and there the learner reads the text,
 * marks the module done or writes it as a PDF. Completion lives in ModuleState and quiz scores in
 * the progress tracker; the widgets only mirror them, and their refresh methods run on the changed
 * signals. Theme changes go through applyTheme(), which ends in refresh(), since colours and
 * states are set together.
 */
#include "pages/learning/learning_page.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "models/progress_model.h"
#include "painters/icons.h"
#include "pages/learning/pdf_composer.h"
#include "services/learning/learning_documents.h"
#include "services/learning/module_state.h"
#include "services/projects/project_storage.h"
#include "shell/app_scope.h"
#include "shell/app_theme.h"
#include "shell/platform_plugins.h"
#include "widgets/app_bar.h"
#include "widgets/markdown_view.h"
#include "widgets/snack_bar.h"
#include "widgets/spinner.h"

namespace {

// Pops the router only if this page is on top of it, so a late call cannot remove another screen.
// In every other case the page is closed as a window of its own.
void closeScreen(AppScope& scope, QWidget* page) {
  if (Router* router = scope.router(); router && router->currentScreen() == page && router->pop()) return;
  page->close();
}

}  // namespace

// ---- ModuleCard ---------------------------------------------------------------------------------

ModuleCard::ModuleCard(const Module& module, QWidget* parent)
    : QWidget(parent), id_(module.id), title_(module.title), summary_(module.summary) {
  // Builds the fixed parts only. Colours, the shortened summary, the score and the check mark come
  // from setState(), which has to run before the card is shown; LearningPage does this at the end
  // of its constructor.
  setObjectName(QStringLiteral("moduleCard_%1").arg(module.id));
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(module.title);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 14, 12, 14);
  row->setSpacing(14);
  badge_ = new QLabel(QString::number(module.id), this);
  badge_->setObjectName(QStringLiteral("moduleBadge"));
  badge_->setAlignment(Qt::AlignCenter);
  badge_->setFixedSize(44, 44);
  badge_->setFont(AppTheme::font(18, QFont::Bold));
  row->addWidget(badge_, 0, Qt::AlignTop);
  auto* text = new QVBoxLayout;
  text->setSpacing(4);
  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(6);
  titleLabel_ = new QLabel(module.title, this);
  titleLabel_->setObjectName(QStringLiteral("moduleTitle"));
  titleLabel_->setFont(AppTheme::font(16, QFont::DemiBold));
  check_ = new QLabel(this);
  check_->setObjectName(QStringLiteral("moduleDoneCheck"));
  check_->setFixedSize(18, 18);
  titleRow->addWidget(titleLabel_);
  titleRow->addWidget(check_);
  titleRow->addStretch(1);
  text->addLayout(titleRow);
  summaryLabel_ = new QLabel(this);
  summaryLabel_->setObjectName(QStringLiteral("moduleSummary"));
  summaryLabel_->setFont(AppTheme::font(13));
  summaryLabel_->setWordWrap(true);
  // With the Ignored policy the label takes whatever width the layout gives it. Otherwise the text
  // set by elide() would influence the width from which elide() works out that text.
  summaryLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  text->addWidget(summaryLabel_);
  score_ = new QLabel(this);
  score_->setObjectName(QStringLiteral("moduleScore"));
  score_->setFont(AppTheme::font(12, QFont::DemiBold));
  text->addWidget(score_);
  row->addLayout(text, 1);
  chevron_ = new QLabel(this);
  chevron_->setFixedSize(20, 20);
  row->addWidget(chevron_, 0, Qt::AlignVCenter);
}

// isVisible() is false while the window is not on screen, so isHidden() decides: the text is
// returned unless setState() has hidden the label.
QString ModuleCard::scoreText() const { return score_->isVisible() || !score_->isHidden() ? score_->text() : QString(); }

// Called for every change of completion, score or theme, and sets everything that depends on them.
// The badge shows completion by swapping solid and tinted: the full primary colour when done, the
// same colour at alpha 36 when not.
void ModuleCard::setState(bool done, int bestPercent, bool dark) {
  done_ = done;
  dark_ = dark;
  const ColorScheme& s = AppTheme::forDark(dark).scheme();
  badge_->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 12px;")
                            .arg(done ? s.primary.name(QColor::HexArgb) : withAlpha(s.primary, 36).name(QColor::HexArgb),
                                 done ? s.onPrimary.name() : s.primary.name()));
  titleLabel_->setStyleSheet(QStringLiteral("color: %1;").arg(s.onSurface.name()));
  summaryLabel_->setStyleSheet(QStringLiteral("color: %1;").arg(s.onSurfaceVariant.name()));
  score_->setStyleSheet(QStringLiteral("color: %1;").arg(s.primary.name()));
  check_->setPixmap(iconPixmap(Icon::checkCircleCut, dark ? QColor(0x81, 0xC7, 0x84) : QColor(0x2E, 0x7D, 0x32), 18));
  check_->setVisible(done);
  chevron_->setPixmap(iconPixmap(Icon::chevronRight, s.onSurfaceVariant, 20));
  // A best score of 0 means there is no result yet. The label is then emptied and hidden, so it
  // takes no room in the card.
  score_->setText(bestPercent > 0 ? QStringLiteral("Nilai kuis terbaik: %1%").arg(bestPercent) : QString());
  score_->setVisible(bestPercent > 0);
  // Assistive tools get the whole summary, not the shortened one on the label, and the done state
  // in words, since the check mark is only a picture.
  setAccessibleDescription(summary_ + (done ? QStringLiteral(" (selesai)") : QString()));
  elide();
  update();
}

void ModuleCard::elide() {
  // At most two lines of summary, the second cut with an ellipsis.
  const QFontMetrics fm(summaryLabel_->font());
  // Before the first layout the label may have no useful width; the floor of 40 keeps the
  // measuring below meaningful until resizeEvent() calls again.
  const int width = qMax(40, summaryLabel_->width());
  QString shown;
  QString rest = summary_;
  for (int line = 0; line < 2 && !rest.isEmpty(); ++line) {
    if (line == 1 || fm.horizontalAdvance(rest) <= width) {
      shown += (line ? QStringLiteral("\n") : QString()) + fm.elidedText(rest, Qt::ElideRight, width);
      break;
    }
    // The cut moves back from the end, one space at a time, until the text before it fits. If only
    // the first two words of "Belajar membuat flowchart" fit, it goes from 25 to the space at 15;
    // the first line is "Belajar membuat" and "flowchart" is left for the second.
    int cut = rest.size();
    while (cut > 0 && fm.horizontalAdvance(rest.left(cut)) > width) cut = rest.lastIndexOf(u' ', cut - 1);
    // No space was left to break at, so the first word alone is too wide. The text then goes in
    // whole and nothing remains for a second line.
    if (cut <= 0) cut = rest.size();
    shown += rest.left(cut);
    rest = rest.mid(cut).trimmed();
    if (!rest.isEmpty()) shown += u'\n' + fm.elidedText(rest, Qt::ElideRight, width);
    break;
  }
  // The label may hold a shortened text, so summary_ stays the source for each new measurement and
  // the tooltip shows it in full.
  summaryLabel_->setText(shown);
  summaryLabel_->setToolTip(summary_);
}

void ModuleCard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The line break depends on the width, so each new size needs a new measurement, starting from
  // the full text.
  elide();
}

void ModuleCard::paintEvent(QPaintEvent*) {
  const AppTheme& theme = AppTheme::forDark(dark_);
  const ColorScheme& s = theme.scheme();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QColor ground = theme.cardColor();
  if (hover_) ground = blend(s.primary, ground, 0.06);
  p.setBrush(ground);
  p.setPen(QPen(hasFocus() ? s.primary : s.outlineVariant, hasFocus() ? 2 : 1));
  // The outline is centred on the rectangle's edge. Pulled in by 1 px, the 2 px focus outline
  // covers pixels 0 to 2 and is not clipped at the widget's border.
  p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 14, 14);
}

void ModuleCard::mouseReleaseEvent(QMouseEvent* event) {
  // Acts on release and only inside the card, so a press can be taken back by moving the pointer
  // off before letting go.
  if (rect().contains(event->position().toPoint())) Q_EMIT activated(id_);
}

void ModuleCard::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
    Q_EMIT activated(id_);
    return;
  }
  QWidget::keyPressEvent(event);
}

void ModuleCard::enterEvent(QEnterEvent*) {
  hover_ = true;
  update();
}
void ModuleCard::leaveEvent(QEvent*) {
  hover_ = false;
  update();
}

// ---- LearningPage -------------------------------------------------------------------------------

LearningPage::LearningPage(AppScope& scope, QWidget* parent) : QWidget(parent), scope_(scope) {
  // Builds the cards once; from then on the signals only change the state of those cards.
  // applyTheme() comes after the loop because it gives the cards their first state, and the focus
  // proxy needs a first card to exist.
  setObjectName(QStringLiteral("learningPage"));
  setAttribute(Qt::WA_StyledBackground);
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);
  bar_ = new AppBar(this);
  bar_->setTitle(QStringLiteral("Modul Belajar"));
  bar_->setBackVisible(true);
  connect(bar_, &AppBar::backRequested, this, [this] { closeScreen(scope_, this); });
  page->addWidget(bar_);
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("moduleList"));
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* body = new QWidget(scroll_);
  body->setObjectName(QStringLiteral("moduleListBody"));
  auto* centre = new QHBoxLayout(body);
  centre->setContentsMargins(16, 16, 16, 24);
  // The cards keep a readable width on wide windows.
  auto* column = new QWidget(body);
  column->setObjectName(QStringLiteral("moduleListColumn"));
  column->setMaximumWidth(820);
  centre->addStretch(1);
  // The large stretch lets the column take nearly all the width up to its maximum of 820, then the
  // sides share the rest. In a 1200 px window 1168 px lie inside the margins: 820 for the cards
  // and about 174 on each side.
  centre->addWidget(column, 1000);
  centre->addStretch(1);
  auto* list = new QVBoxLayout(column);
  list->setContentsMargins(0, 0, 0, 0);
  list->setSpacing(12);
  for (const Module& m : scope_.moduleState().modules()) {
    auto* card = new ModuleCard(m, column);
    connect(card, &ModuleCard::activated, this, [this](qint64 id) { openModule(id); });
    cards_ << card;
    list->addWidget(card);
  }
  list->addStretch(1);
  scroll_->setWidget(body);
  // Up and Down move between the cards rather than scroll.
  scroll_->installEventFilter(this);
  page->addWidget(scroll_, 1);
  connect(&scope_.moduleState(), &ModuleState::changed, this, &LearningPage::refresh);
  connect(&scope_.progressTracker(), &ProgressTracker::changed, this, &LearningPage::refresh);
  connect(&scope_, &AppScope::themeChanged, this, &LearningPage::applyTheme);
  applyTheme();
  // Setting the focus on the page lands on the first card, so the arrow keys and Enter work
  // without a click. With no modules the page has no proxy.
  if (!cards_.isEmpty()) setFocusProxy(cards_.first());
}

void LearningPage::applyTheme() {
  const AppTheme& theme = AppTheme::forDark(scope_.isDark());
  // The rule names each layer between the page and the cards, because the scroll area and its body
  // would otherwise show their own ground. The cards paint themselves in paintEvent().
  setStyleSheet(QStringLiteral("#learningPage, #moduleList, #moduleListBody, #moduleListColumn { background: %1; }").arg(theme.background().name()));
  refresh();
}

// Brings the cards in line with both sources: completion from the module marks, the best score
// from the tracker.
void LearningPage::refresh() {
  const ModuleState& modules = scope_.moduleState();
  const ProgressTracker& tracker = scope_.progressTracker();
  for (ModuleCard* card : std::as_const(cards_))
    card->setState(modules.isCompleted(card->moduleId()), tracker.quizBestScore(card->moduleId()), scope_.isDark());
}

// With a router the page becomes its next screen. Without one it is a separate window with no
// parent, so it has to delete itself when closed. The focus is set last and goes on to the text
// view, the page's proxy.
QWidget* LearningPage::openModule(qint64 id) {
  auto* page = new ModuleDetailPage(scope_, id);
  if (Router* router = scope_.router()) {
    router->push(page, QStringLiteral("module"));
  } else {
    page->setAttribute(Qt::WA_DeleteOnClose);
    page->show();
  }
  page->setFocus();
  return page;
}

void LearningPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The states are read again on each showing, for instance on the way back from a module. The
  // first card takes the focus only if no card has it, so the learner's place in the list is kept.
  refresh();
  if (!cards_.isEmpty() && !cards_.contains(QApplication::focusWidget())) cards_.first()->setFocus();
}

// A card passes the arrow keys up through its parents, and the scroll area would use them to
// scroll. They are caught before it sees them and sent to the page's key handler; returning true
// stops the scrolling.
bool LearningPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == scroll_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      keyPressEvent(static_cast<QKeyEvent*>(event));
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void LearningPage::keyPressEvent(QKeyEvent* event) {
  // The index is -1 when the focus is not on a card, and either arrow then goes to the first one.
  const int at = cards_.indexOf(qobject_cast<ModuleCard*>(QApplication::focusWidget()));
  switch (event->key()) {
    case Qt::Key_Escape:
      closeScreen(scope_, this);
      return;
    case Qt::Key_Down:
    case Qt::Key_Up: {
      if (cards_.isEmpty()) break;
      // The ends hold and do not wrap: with five cards, Down on index 4 asks for 5 and is bound
      // back to 4, and Up on index 0 stays at 0.
      const int next = at < 0 ? 0 : qBound(0, at + (event->key() == Qt::Key_Down ? 1 : -1), int(cards_.size()) - 1);
      cards_[next]->setFocus();
      scroll_->ensureWidgetVisible(cards_[next], 0, 16);
      return;
    }
    default:
      break;
  }
  QWidget::keyPressEvent(event);
}

// ---- ModuleDetailPage ---------------------------------------------------------------------------

ModuleDetailPage::ModuleDetailPage(AppScope& scope, qint64 moduleId, QWidget* parent)
    : QWidget(parent), scope_(scope), id_(moduleId) {
  setObjectName(QStringLiteral("moduleDetailPage"));
  setAttribute(Qt::WA_StyledBackground);
  // The module is copied, so the page keeps its title and text whatever becomes of the pointer. An
  // unknown id leaves module_ at its defaults.
  if (const Module* m = scope_.moduleState().module(moduleId)) module_ = *m;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  bar_ = new AppBar(this);
  bar_->setTitle(module_.title);
  bar_->setBackVisible(true);
  connect(bar_, &AppBar::backRequested, this, [this] { closeScreen(scope_, this); });
  doneIcon_ = new QLabel;
  doneIcon_->setObjectName(QStringLiteral("doneIcon"));
  doneIcon_->setToolTip(QStringLiteral("Selesai"));
  doneIcon_->setFixedSize(40, 40);
  doneIcon_->setAlignment(Qt::AlignCenter);
  bar_->addTrailing(doneIcon_);
  pdf_ = new QToolButton;
  pdf_->setObjectName(QStringLiteral("pdfButton"));
  pdf_->setToolTip(QStringLiteral("Download PDF"));
  pdf_->setAccessibleName(QStringLiteral("Download PDF"));
  pdf_->setFixedSize(40, 40);
  pdf_->setIconSize(QSize(24, 24));
  pdf_->setAutoRaise(true);
  pdf_->setCursor(Qt::PointingHandCursor);
  connect(pdf_, &QToolButton::clicked, this, &ModuleDetailPage::exportPdf);
  bar_->addTrailing(pdf_);
  // Shares its place in the bar with the PDF button: refresh() shows the one or the other,
  // depending on exporting_.
  spinner_ = new SpinnerWidget(22);
  spinner_->setObjectName(QStringLiteral("pdfProgress"));
  spinner_->setFixedSize(22, 22);
  spinner_->setContentsMargins(0, 0, 0, 0);
  spinner_->hide();
  bar_->addTrailing(spinner_);
  column->addWidget(bar_);

  view_ = new MarkdownView(this);
  view_->setObjectName(QStringLiteral("moduleText"));
  column->addWidget(view_, 1);

  // The button is not in the layout; it floats over the text, and placeMarkButton() has to
  // position it after each change of size.
  mark_ = new QPushButton(this);
  mark_->setObjectName(QStringLiteral("markDoneButton"));
  mark_->setProperty("fab", true);
  mark_->setCursor(Qt::PointingHandCursor);
  mark_->setIconSize(QSize(22, 22));
  connect(mark_, &QPushButton::clicked, this, &ModuleDetailPage::toggleDone);

  connect(&scope_.moduleState(), &ModuleState::changed, this, &ModuleDetailPage::refresh);
  connect(&scope_, &AppScope::themeChanged, this, &ModuleDetailPage::applyTheme);
  applyTheme();
  // The text view gets the focus, so the keys scroll the text at once.
  setFocusProxy(view_);
}

// The colours are part of the rendered text, so a new theme means rendering it again. The offset
// is read first because loading the text may move the view.
void ModuleDetailPage::applyTheme() {
  const AppTheme& theme = AppTheme::forDark(scope_.isDark());
  setStyleSheet(QStringLiteral("#moduleDetailPage, #moduleText { background: %1; }").arg(theme.background().name()));
  const int scroll = view_->verticalScrollBar()->value();
  view_->setMarkdownText(module_.content, moduleMarkdownStyle(scope_.isDark()));
  view_->verticalScrollBar()->setValue(scroll);
  refresh();
}

// Derives the bar and the button from completion, exporting_ and the theme, so code that changes
// one of these only has to call this. It also renews wasDone_, which toggleDone() relies on.
void ModuleDetailPage::refresh() {
  const bool done = scope_.moduleState().isCompleted(id_);
  wasDone_ = done;
  const ColorScheme& s = AppTheme::forDark(scope_.isDark()).scheme();
  const QColor onBar = scope_.isDark() ? s.onSurface : s.onPrimary;
  doneIcon_->setPixmap(iconPixmap(Icon::check, onBar, 24));
  doneIcon_->setVisible(done);
  pdf_->setIcon(iconSet(Icon::pdf, onBar, 24, IconSetKind::fadedDisabled));
  pdf_->setVisible(!exporting_);
  pdf_->setEnabled(!exporting_);
  spinner_->setColor(onBar);
  spinner_->setVisible(exporting_);
  mark_->setText(done ? QStringLiteral("Tandai Belum Selesai") : QStringLiteral("Tandai Selesai"));
  mark_->setIcon(iconSet(done ? Icon::checkCircleCut : Icon::checkCircleOutline, s.onPrimary, 22, IconSetKind::fadedDisabled));
  mark_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 16px; padding: 14px 24px;"
                                      " font-weight: 600; font-size: 15px; }"
                                      "QPushButton:hover { background: %3; }"
                                      "QPushButton:focus { border: 2px solid %4; }")
                           .arg(s.primary.name(), s.onPrimary.name(), blend(s.onPrimary, s.primary, 0.12).name(),
                                s.onPrimaryContainer.name()));
  placeMarkButton();
}

// The width is the page's less 32, held between 160 and 420: a 360 px page gives 328, a 1000 px
// page 420 and a 180 px page 160. The button sits 20 px above the lower edge and is raised, since
// it overlaps the text view.
void ModuleDetailPage::placeMarkButton() {
  const int wide = qMin(width() - 32, 420);
  mark_->setFixedSize(qMax(160, wide), 52);
  mark_->move((this->width() - mark_->width()) / 2, height() - mark_->height() - 20);
  mark_->raise();
}

void ModuleDetailPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Lines stay readable on wide windows: the text keeps to about 820 px.
  const int side = qMax(24, (width() - 820) / 2);
  // The bottom margin keeps the last lines clear of the floating button: 52 px of button and 20 px
  // below it leave 24 px of air. For the sides, 1400 px gives 290 each, while at 800 px the
  // difference is negative and the minimum of 24 applies.
  view_->setPageMargins(QMargins(side, 20, side, 96));
  placeMarkButton();
}

void ModuleDetailPage::toggleDone() {
  // The tracker is told only when marking: unmarking leaves it done.
  const bool marking = !wasDone_;
  // The old state must be noted before this call: a changed signal sent from it runs refresh(),
  // which overwrites wasDone_.
  scope_.moduleState().toggleCompleted(id_);
  if (marking) scope_.progressTracker().markModuleCompleted(id_);
}

QString ModuleDetailPage::pdfPath() const { return learning_docs::modulePdfPath(ProjectStorage::baseDir(), module_.title); }

// One export at a time: while the flag is set further calls return at once, and refresh() shows
// the spinner in place of the button. exportWritten() clears the flag.
void ModuleDetailPage::exportPdf() {
  if (exporting_) return;
  exporting_ = true;
  refresh();
  // The application, not the page, waits for the PDF: a page closed
  // meanwhile still gets its file written.
  const QString path = pdfPath();
  // The callback may run after the page is gone. The file is therefore written using only the
  // captured path and the bytes, and the page is touched only if the guarded pointer is still set.
  QPointer<ModuleDetailPage> self(this);
  PdfComposer::composeAsync(learning_docs::modulePdfBlocks(module_), QCoreApplication::instance(),
                            [self, path](const QByteArray& bytes) {
                              // An empty text means the file was written; anything else is the
                              // reason shown to the learner.
                              const QString why = PdfComposer::writeFile(bytes, path);
                              if (self) self->exportWritten(path, why);
                            });
}

void ModuleDetailPage::exportWritten(const QString& path, const QString& why) {
  // Cleared before the result is looked at, so that the button comes back after a failure too and
  // the learner can try again.
  exporting_ = false;
  refresh();
  if (!why.isEmpty()) {
    SnackBar::showOn(this, QStringLiteral("Gagal export PDF: ") + why, SnackOptions{3000});
    // Listeners hear about a failure as well, as an empty path.
    Q_EMIT exportFinished(QString());
    return;
  }
  SnackOptions options;
  // The message stays until it is dealt with, because it carries the path and the button for
  // sharing the file; the failure message goes after three seconds.
  options.persistent = true;
  options.actionText = QStringLiteral("Bagikan");
  options.action = [this, path] { share(path); };
  SnackBar::showOn(this, QStringLiteral("PDF tersimpan: ") + path, options);
  Q_EMIT exportFinished(path);
}

void ModuleDetailPage::share(const QString& path) {
  // The desktop has no share sheet: the folder opens in the file manager and
  // the path goes to the clipboard, ready to paste into a message.
  PlatformPlugins::instance().sharing().shareFiles({path}, path);
}

void ModuleDetailPage::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    closeScreen(scope_, this);
    return;
  }
  QWidget::keyPressEvent(event);
}
