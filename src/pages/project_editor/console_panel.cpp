/*
 * Shows the lines of the state's console model in a read-only text view, under a header of small
 * buttons that act on the state. A model reset empties the view and starts over, while inserted
 * rows just wake a timer; each timer tick then copies a short slice of the waiting lines until
 * fed_ reaches the model's line count. refresh() does no feeding: it re-reads palette, font size
 * and dock side from the state and restyles the widgets, so it has to run after any of these
 * change.
 */
#include "pages/project_editor/console_panel.h"

#include <QGuiApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "controllers/project_editor/project_editor_state.h"
#include "pages/project_editor/workspace_style.h"
#include "painters/icons.h"
#include "services/editing/editor_palette.h"
#include "services/runners/console_style.h"
#include "widgets/mono_font.h"

ConsolePanel::ConsolePanel(ProjectEditorState& state, QWidget* parent) : QWidget(parent), state_(state) {
  setObjectName(QStringLiteral("consolePanel"));
  auto* outer = new QVBoxLayout(this);
  // The one-pixel left and top margins keep the children off the edge where paintEvent draws the
  // border line.
  outer->setContentsMargins(1, 1, 0, 0);
  outer->setSpacing(0);

  header_ = new QWidget(this);
  header_->setObjectName(QStringLiteral("consoleHeader"));
  header_->setFixedHeight(32);
  header_->setAttribute(Qt::WA_StyledBackground);
  auto* h = new QHBoxLayout(header_);
  h->setContentsMargins(10, 0, 8, 0);
  h->setSpacing(6);
  icon_ = new QLabel(header_);
  title_ = new QLabel(QStringLiteral("Console"), header_);
  h->addWidget(icon_);
  h->addWidget(title_);
  h->addStretch(1);
  // Each chip is added to the header and to buttons_ in the same step, so creation order sets both
  // its place on screen and its index. refresh() picks icons by that index: 0 font down, 1 font
  // up, 2 dock, 3 copy, 4 clear.
  auto chip = [&](const QString& name) {
    auto* b = new QToolButton(header_);
    b->setObjectName(name);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedHeight(22);
    b->setFocusPolicy(Qt::TabFocus);
    h->addWidget(b);
    buttons_.append(b);
    return b;
  };
  connect(chip(QStringLiteral("consoleFontDown")), &QToolButton::clicked, this, [this] { state_.changeConsoleFontSize(-1); });
  fontLabel_ = new QLabel(header_);
  fontLabel_->setObjectName(QStringLiteral("consoleFontSize"));
  h->insertWidget(h->count(), fontLabel_);
  connect(chip(QStringLiteral("consoleFontUp")), &QToolButton::clicked, this, [this] { state_.changeConsoleFontSize(+1); });
  connect(chip(QStringLiteral("consoleDock")), &QToolButton::clicked, this, [this] { state_.toggleConsolePosition(); });
  connect(chip(QStringLiteral("consoleCopy")), &QToolButton::clicked, this, [this] {
    const QString text = state_.console().joined();
    // With nothing to copy, the clipboard keeps its content and copied() is not emitted.
    if (text.isEmpty()) return;
    QGuiApplication::clipboard()->setText(text);
    Q_EMIT copied();
  });
  QToolButton* clear = chip(QStringLiteral("consoleClear"));
  clear->setText(QStringLiteral("Clear"));
  connect(clear, &QToolButton::clicked, this, [this] { state_.clearConsole(); });
  outer->addWidget(header_);

  auto* body = new QWidget(this);
  stack_ = new QStackedLayout(body);
  empty_ = new QLabel(QStringLiteral("Jalankan program untuk melihat output"), body);
  empty_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  empty_->setContentsMargins(8, 8, 8, 8);
  text_ = new QPlainTextEdit(body);
  text_->setObjectName(QStringLiteral("consoleText"));
  text_->setReadOnly(true);
  text_->setFrameShape(QFrame::NoFrame);
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Without this the document would record an undo step for the appended output, which costs
  // memory on long runs.
  text_->setUndoRedoEnabled(false);
  text_->document()->setDocumentMargin(8);
  stack_->addWidget(empty_);
  stack_->addWidget(text_);
  outer->addWidget(body, 1);

  // A zero interval fires once per pass of the event loop, after pending events, so input and
  // painting get their turn between slices.
  feedTimer_.setInterval(0);
  connect(&feedTimer_, &QTimer::timeout, this, &ConsolePanel::feedSlice);
  connect(&state_.console(), &QAbstractItemModel::modelReset, this, &ConsolePanel::restartFeed);
  // Inserted rows leave fed_ alone, since the lines already copied are still valid; the timer just
  // resumes from there. The text view is raised here because the empty label may still be showing
  // from the last reset.
  connect(&state_.console(), &QAbstractItemModel::rowsInserted, this, [this] {
    if (!feedTimer_.isActive()) feedTimer_.start();
    stack_->setCurrentWidget(text_);
  });
  refresh();
  restartFeed();
}

int ConsolePanel::linesFed() const { return state_.console().lineCount(); }

void ConsolePanel::restartFeed() {
  text_->clear();
  fed_ = 0;
  stack_->setCurrentWidget(state_.console().isEmpty() ? static_cast<QWidget*>(empty_) : text_);
  if (!state_.console().isEmpty()) feedTimer_.start();
}

void ConsolePanel::feedSlice() {
  // A slice of about 4 ms leaves room in the turn for painting the sheet and
  // the panel, so no turn of the event loop runs long.
  QElapsedTimer clock;
  clock.start();
  const ConsoleModel& lines = state_.console();
  // Measured before appending, since new lines raise the maximum. A user within 2 steps of the
  // bottom follows the output; one who has scrolled up keeps their place.
  const bool atEnd = text_->verticalScrollBar()->value() >= text_->verticalScrollBar()->maximum() - 2;
  while (fed_ < lines.lineCount() && clock.elapsed() < 3) {
    // Inserting lines costs about a microsecond each plus layout: small steps let
    // the clock stop the slice in time.
    const int count = qMin(50, lines.lineCount() - fed_);
    // With 120 lines waiting and time to spare, the steps are 50, 50 and 20. The clock is read
    // between steps, not inside one.
    text_->appendPlainText(expandConsoleTabs(lines.range(fed_, count)));
    fed_ += count;
  }
  if (atEnd) text_->verticalScrollBar()->setValue(text_->verticalScrollBar()->maximum());
  if (fed_ >= lines.lineCount()) feedTimer_.stop();
}

void ConsolePanel::refresh() {
  const EditorPalette& p = state_.editorPalette();
  const bool right = state_.consoleOnRight();
  setStyleSheetIfChanged(header_, QStringLiteral("#consoleHeader { background: %1; border-bottom: 1px solid %2; }")
                             .arg(p.consoleHeaderBackground.name(QColor::HexArgb), p.divider.name(QColor::HexArgb)));
  icon_->setPixmap(iconPixmap(Icon::terminal, p.chromeText, 14, 2.0, kIconLight));
  QFont tf = title_->font();
  tf.setPixelSize(11);
  tf.setWeight(QFont::DemiBold);
  title_->setFont(tf);
  setStyleSheetIfChanged(title_, QStringLiteral("color: %1;").arg(p.chromeText.name()));
  fontLabel_->setText(QString::number(qRound(state_.consoleFontSize())));
  QFont ff = fontLabel_->font();
  ff.setPixelSize(10);
  fontLabel_->setFont(ff);
  setStyleSheetIfChanged(fontLabel_, QStringLiteral("color: %1; padding: 0 2px;").arg(p.chromeText.name()));
  const QString chipStyle =
      QStringLiteral("QToolButton { background: %1; border: none; border-radius: 4px; padding: 2px 6px; color: %2; font-size: 10px; }"
                     "QToolButton:hover { background: %3; }")
          .arg(p.toolbarButtonBackground.name(QColor::HexArgb), p.chromeTextMuted.name(QColor::HexArgb),
               p.hoverBackground.name(QColor::HexArgb));
  // Listed in the order the chips were created. The dock icon shows where a click would move the
  // console, not where it is now. The fifth button, Clear, carries text and so gets no icon below.
  const Icon icons[] = {Icon::textDecrease, Icon::textIncrease, right ? Icon::dockBottom : Icon::dockRight,
                          Icon::copy};
  for (int i = 0; i < buttons_.size(); ++i) {
    setStyleSheetIfChanged(buttons_[i], chipStyle);
    if (i < 4) {
      buttons_[i]->setIcon(iconSet(icons[i], p.chromeTextMuted, 14, IconSetKind::doubleOnly, kIconLight));
      buttons_[i]->setIconSize(QSize(14, 14));
    }
  }
  empty_->setFont(QFont(font().family(), -1));
  // The size is set in pixels on a fresh font of the panel's family, so the hint follows the
  // console's font size just as the output does.
  QFont ef = empty_->font();
  ef.setPixelSize(qRound(state_.consoleFontSize()));
  empty_->setFont(ef);
  setStyleSheetIfChanged(empty_, QStringLiteral("color: %1; padding: 8px;").arg(p.chromeTextMuted.name()));
  text_->setFont(monoFont(state_.consoleFontSize()));
  setStyleSheetIfChanged(text_, QStringLiteral("QPlainTextEdit { background: %1; color: %2; border: none; }")
                           .arg(p.consoleBackground.name(), p.text.name()));
  update();
}

void ConsolePanel::paintEvent(QPaintEvent*) {
  const EditorPalette& p = state_.editorPalette();
  QPainter painter(this);
  painter.fillRect(rect(), p.consoleBackground);
  painter.setPen(p.border);
  // The line goes on the side that faces the editor: the left edge when docked right, otherwise
  // the top edge.
  if (state_.consoleOnRight()) painter.drawLine(0, 0, 0, height());
  else painter.drawLine(0, 0, width(), 0);
}
