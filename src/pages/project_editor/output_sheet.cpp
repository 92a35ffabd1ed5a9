/*
 * Shows a program's console in a sheet that slides over the bottom of the host page, and collects
 * the input the program asks for. Lines pass from the state's ConsoleModel through
 * ConsoleLineFilter to ConsoleLinesView, which has ConsoleLineDelegate draw the visible ones.
 * Buttons and the input field only call the state; refresh() reads the result back and decides
 * between the lines, the busy ring and the input row. place() then derives the panel's height from
 * what is visible, so it has to run after those choices. A row is the font's height plus 8
 * wherever it is computed, and those places must agree.
 */
#include "pages/project_editor/output_sheet.h"

#include <QApplication>

#include "controllers/project_editor/console_model.h"

#include <QConicalGradient>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QAbstractScrollArea>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollBar>
#include <QAbstractListModel>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include "controllers/project_editor/project_editor_state.h"
#include "pages/project_editor/workspace_style.h"
#include "painters/icons.h"
#include "services/projects/stdin_prompts.h"
#include "services/runners/console_style.h"
#include "widgets/mono_font.h"

namespace {

// Errors and warnings keep one colour in both themes; suggestions and normal lines depend on the
// background. Normal lines leave the switch and share the final return, which also covers a kind
// that has no case.
QColor kindColor(ConsoleKind kind, bool dark) {
  switch (kind) {
    case ConsoleKind::error: return QColor(0xFFF14C4C);
    case ConsoleKind::warning: return QColor(0xFFE8930C);
    case ConsoleKind::suggestion: return dark ? QColor(0xFFE1E4E8) : QColor(0xFF57606A);
    case ConsoleKind::normal: break;
  }
  return dark ? QColor(0xFFD4D4D4) : QColor(0xFF24292F);
}

// The turning ring of the busy notice. It holds a pointer to its owner's theme flag, so a theme
// change shows at the next paint without a call; the flag must stay at the same address while the
// ring paints.
class Ring : public QWidget {
 public:
  Ring(bool* dark, QWidget* parent) : QWidget(parent), dark_(dark) {
    setFixedSize(26, 26);
    anim_.setStartValue(0.0);
    anim_.setEndValue(360.0);
    anim_.setDuration(1000);
    // A loop count of -1 repeats without end, one turn per second, until the ring is hidden.
    anim_.setLoopCount(-1);
    connect(&anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
      angle_ = v.toDouble();
      update();
    });
  }

 protected:
  // The animation runs only while the ring is shown, so a hidden one causes no repaints.
  void showEvent(QShowEvent*) override { anim_.start(); }
  void hideEvent(QHideEvent*) override { anim_.stop(); }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // With the origin at the centre, the rotation turns the ring in place, and the circle and the
    // gradient can both be given around 0, 0.
    p.translate(width() / 2.0, height() / 2.0);
    p.rotate(angle_);
    // At 26 pixels this gives 13 - 2.5 = 10.5. The 3-pixel pen reaches 1.5 further out, to 12,
    // which leaves one pixel for the smoothed edge.
    const double r = qMin(width(), height()) / 2.0 - 2.5;
    const QRectF box(-r, -r, 2 * r, 2 * r);
    p.setPen(QPen(*dark_ ? QColor(255, 255, 255, 61) : QColor(0, 0, 0, 31), 3));
    p.drawEllipse(box);
    // Qt's conical gradient runs counter-clockwise from 3 o'clock: started at
    // 12 o'clock and read backwards it sweeps clockwise from the top.
    QConicalGradient g(0, 0, 90);
    g.setColorAt(0.0, QColor(0xFFFFC107));
    g.setColorAt(0.5, QColor(0xFF2196F3));
    g.setColorAt(1.0, QColor(0xFFFFC107));
    p.setPen(QPen(QBrush(g), 3, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arcs in sixteenths of a degree, and a negative span runs clockwise. Three quarters
    // are drawn from the top; the faint full circle stays visible in the remaining quarter.
    p.drawArc(box, 90 * 16, -270 * 16);
  }

 private:
  bool* dark_;
  QVariantAnimation anim_;
  double angle_ = 0;
};

}  // namespace

// The sheet's rows: the console's lines without the debug ones unless they
// are shown. The console only ever appends or starts over, so the accepted
// lines are kept as a list of line numbers that grows at its end; a generic
// sorting proxy rebuilt its mappings on every append, which grew with the
// console and stalled long outputs.
class ConsoleLineFilter : public QAbstractListModel {
 public:
  explicit ConsoleLineFilter(ConsoleModel& console, QObject* parent) : QAbstractListModel(parent), console_(console) {
    connect(&console_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    // The numbers are collected again only after the console has its new content; the reset
    // announced in the handler above stays open until then.
    connect(&console_, &QAbstractItemModel::modelReset, this, [this] {
      rebuild();
      endResetModel();
    });
    // Passes on the accepted lines among the new ones. With 10 console lines of which 8 are shown,
    // inserting 10 to 12 with 11 a debug line adds 10 and 12, announced as rows 8 and 9. Appending
    // is right only because the console inserts at its end.
    connect(&console_, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
      QList<int> added;
      for (int row = first; row <= last; ++row)
        if (accepts(row)) added.append(row);
      // Qt does not allow announcing an empty range, which would happen when all the new lines are
      // hidden debug lines.
      if (added.isEmpty()) return;
      beginInsertRows({}, int(rows_.size()), int(rows_.size() + added.size() - 1));
      rows_.append(added);
      endInsertRows();
    });
    rebuild();
  }
  void setShowDebug(bool on) {
    // refresh() calls this each time; without the early return each refresh would reset the model
    // and make the view start over.
    if (on == showDebug_) return;
    // A full reset, since debug lines come back between the others and not at the end.
    beginResetModel();
    showDebug_ = on;
    rebuild();
    endResetModel();
  }
  // A flat list must report no children under a valid index, as Qt's model rules require.
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() < 0 || index.row() >= rows_.size() || role != Qt::DisplayRole) return {};
    // Gives the console's raw text. Translation happens in the delegate and in visibleTexts(), so
    // a language change needs no model reset.
    return console_.line(rows_[index.row()]);
  }

 private:
  // Reads the line in place: this runs for every line after each replacement.
  bool accepts(int row) const { return showDebug_ || !console_.lineView(row).startsWith(u"DBG:"); }
  // Announces nothing itself: callers wrap it in beginResetModel() and endResetModel(), apart from
  // the constructor, where no view is attached yet.
  void rebuild() {
    rows_.clear();
    rows_.reserve(console_.lineCount());
    for (int row = 0; row < console_.lineCount(); ++row)
      if (accepts(row)) rows_.append(row);
  }

  ConsoleModel& console_;
  // Console line numbers in rising order; row r of this model shows line rows_[r].
  QList<int> rows_;
  bool showDebug_ = false;
};

// Draws one console line. The language, theme and font are public fields that refresh() fills in
// before it asks for a repaint.
class ConsoleLineDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QString lang = QStringLiteral("id");
  bool dark = false;
  QFont font;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QString line = index.data().toString();
    const QString shown = localizeConsoleLine(line, lang);
    // Debug lines are recognised from the raw text, the other kinds from the translated text that
    // is drawn.
    const QColor colour = projects::isDebugLine(line) ? QColor(0xFF757575) : kindColor(classifyConsoleLine(shown), dark);
    // One painter serves all the rows of a paint, so each row puts back the font and pen it
    // changes.
    painter->save();
    if (option.state & QStyle::State_Selected) painter->fillRect(option.rect, option.palette.highlight());
    painter->setFont(font);
    painter->setPen(colour);
    painter->drawText(option.rect.adjusted(8, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, expandConsoleTabs(shown));
    painter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    // The same height as refresh() gives the view and place() uses for the panel; change the three
    // together.
    return QSize(200, QFontMetrics(font).height() + 8);
  }
};

// The sheet's lines: rows of one height drawn straight from the model, so a
// console of any length costs only the rows on screen. Item views keep
// per-row layout that they rebuild or extend on every append, which stalled
// the interface once a program printed tens of thousands of lines.
class ConsoleLinesView : public QAbstractScrollArea {
 public:
  ConsoleLinesView(ConsoleLineFilter* model, ConsoleLineDelegate* delegate, QWidget* parent)
      : QAbstractScrollArea(parent), model_(model), delegate_(delegate) {
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Follows the filter and not the console, so the range is computed from rows that the filter
    // has already taken in.
    connect(model_, &QAbstractItemModel::modelReset, this, &ConsoleLinesView::changed);
    connect(model_, &QAbstractItemModel::rowsInserted, this, &ConsoleLinesView::changed);
  }
  void setRowHeight(int height) {
    if (height == rowHeight_) return;
    // At least 1, because paintEvent() divides by it.
    rowHeight_ = qMax(1, height);
    changed();
  }
  void scrollToBottom() {
    // The range is brought up to date first; otherwise the maximum could still belong to a shorter
    // console.
    updateRange();
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
  }

 protected:
  // Turns the dirty area into row numbers. With rows of 24, scrolled to 100 and an area from 0 to
  // 199, it draws rows 4 (100 / 24) to 12 (299 / 24). Row 4 starts at 96 - 100 = -4, partly cut
  // off at the top. An empty model gives last = -1, and the loop does not run.
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(viewport());
    const int top = verticalScrollBar()->value();
    const int first = qMax(0, (top + event->rect().top()) / rowHeight_);
    const int last = qMin(model_->rowCount() - 1, (top + event->rect().bottom()) / rowHeight_);
    QStyleOptionViewItem option;
    option.initFrom(viewport());
    for (int row = first; row <= last; ++row) {
      option.rect = QRect(0, row * rowHeight_ - top, viewport()->width(), rowHeight_);
      delegate_->paint(&painter, option, model_->index(row, 0));
    }
  }
  void resizeEvent(QResizeEvent* event) override {
    QAbstractScrollArea::resizeEvent(event);
    // The viewport's height is part of the range, so a taller view has less to scroll.
    updateRange();
  }

 private:
  void changed() {
    updateRange();
    viewport()->update();
  }
  void updateRange() {
    QScrollBar* bar = verticalScrollBar();
    bar->setSingleStep(rowHeight_);
    bar->setPageStep(qMax(rowHeight_, viewport()->height()));
    // The scroll value counts pixels: 100 rows of 24 in a viewport of 300 scroll from 0 to 2100.
    // When everything fits, the maximum is 0.
    bar->setRange(0, qMax(0, model_->rowCount() * rowHeight_ - viewport()->height()));
  }

  ConsoleLineFilter* model_;
  ConsoleLineDelegate* delegate_;
  int rowHeight_ = 20;
};

ThinkingIndicator::ThinkingIndicator(QString text, bool dark, QWidget* parent) : QWidget(parent), dark_(dark) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 28, 0, 28);
  row->setSpacing(12);
  row->addStretch(1);
  // The ring reads the theme through this address, so setDark() only has to change the member.
  ring_ = new Ring(&dark_, this);
  row->addWidget(ring_);
  label_ = new QLabel(std::move(text), this);
  label_->setWordWrap(true);
  row->addWidget(label_);
  row->addStretch(1);
  setDark(dark);
}

// Sets the label's font and colour directly; the ring picks up the new flag by itself at its next
// frame.
void ThinkingIndicator::setDark(bool dark) {
  dark_ = dark;
  QFont f = label_->font();
  f.setPixelSize(13);
  f.setWeight(QFont::DemiBold);
  label_->setFont(f);
  setStyleSheetIfChanged(label_, QStringLiteral("color: %1;").arg(dark ? QStringLiteral("rgba(255,255,255,179)")
                                                              : QStringLiteral("rgba(0,0,0,222)")));
}

// The sheet is a translucent layer over the whole host, with the panel as its child at the bottom.
// Its texts, icons and line font come from refresh(), which open() calls.
OutputSheet::OutputSheet(ProjectEditorState& state, QWidget* host, QString languageCode, bool dark)
    : QWidget(host), state_(state), host_(host), lang_(std::move(languageCode)), dark_(dark) {
  setObjectName(QStringLiteral("outputSheet"));
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(QStringLiteral("#outputSheet { background: rgba(0,0,0,90); }"));
  // Hidden explicitly, so that showing the host later does not bring the sheet up with it.
  hide();
  // The filter on the host lets the sheet follow its size, as no layout manages the sheet. The one
  // on the panel below handles dragging, including presses on labels that let the mouse event
  // through to their parent.
  host_->installEventFilter(this);

  panel_ = new QWidget(this);
  panel_->setObjectName(QStringLiteral("outputSheetPanel"));
  panel_->setAttribute(Qt::WA_StyledBackground);
  panel_->installEventFilter(this);
  auto* v = new QVBoxLayout(panel_);
  v->setContentsMargins(20, 8, 20, 12);
  v->setSpacing(0);

  auto* handle = new QWidget(panel_);
  handle->setFixedSize(36, 4);
  handle->setObjectName(QStringLiteral("sheetHandle"));
  handle->setAttribute(Qt::WA_StyledBackground);
  v->addWidget(handle, 0, Qt::AlignHCenter);
  v->addSpacing(8);

  auto* header = new QHBoxLayout;
  auto* title = new QLabel(QStringLiteral("Output"), panel_);
  QFont tf = title->font();
  tf.setPixelSize(16);
  tf.setWeight(QFont::ExtraBold);
  title->setFont(tf);
  header->addWidget(title);
  header->addStretch(1);
  down_ = new QToolButton(panel_);
  down_->setObjectName(QStringLiteral("sheetFontDown"));
  up_ = new QToolButton(panel_);
  up_->setObjectName(QStringLiteral("sheetFontUp"));
  fontSize_ = new QLabel(panel_);
  clear_ = new QPushButton(QStringLiteral("Clear"), panel_);
  clear_->setProperty("variant", "text");
  debug_ = new QPushButton(panel_);
  debug_->setObjectName(QStringLiteral("sheetDebugToggle"));
  debug_->setProperty("variant", "text");
  for (QToolButton* b : {down_, up_}) {
    b->setAutoRaise(true);
    b->setIconSize(QSize(18, 18));
  }
  header->addWidget(down_);
  header->addWidget(fontSize_);
  header->addWidget(up_);
  header->addWidget(clear_);
  header->addSpacing(8);
  header->addWidget(debug_);
  v->addLayout(header);
  v->addSpacing(8);

  filter_ = new ConsoleLineFilter(state_.console(), this);
  delegate_ = new ConsoleLineDelegate(this);
  list_ = new ConsoleLinesView(filter_, delegate_, panel_);
  list_->setObjectName(QStringLiteral("sheetLines"));
  v->addWidget(list_, 1);
  busy_ = new ThinkingIndicator(QString(), dark_, panel_);
  v->addWidget(busy_);

  inputRow_ = new QWidget(panel_);
  auto* in = new QHBoxLayout(inputRow_);
  in->setContentsMargins(0, 8, 0, 0);
  in->setSpacing(8);
  prompt_ = new QLabel(inputRow_);
  prompt_->setObjectName(QStringLiteral("sheetPrompt"));
  // The label reflects a program's prompt; with QLabel's automatic detection, text resembling HTML
  // would be rendered and not shown literally.
  prompt_->setTextFormat(Qt::PlainText);
  input_ = new QLineEdit(inputRow_);
  input_->setObjectName(QStringLiteral("sheetInput"));
  input_->setPlaceholderText(QStringLiteral("Ketik input, lalu Enter"));
  stop_ = new QPushButton(QStringLiteral("Stop"), inputRow_);
  stop_->setProperty("variant", "text");
  in->addWidget(prompt_);
  in->addWidget(input_, 1);
  in->addWidget(stop_);
  v->addWidget(inputRow_);
  v->addSpacing(10);

  connect(down_, &QToolButton::clicked, this, [this] { state_.changeConsoleFontSize(-1); });
  connect(up_, &QToolButton::clicked, this, [this] { state_.changeConsoleFontSize(+1); });
  connect(clear_, &QPushButton::clicked, this, [this] { state_.clearConsole(); });
  connect(debug_, &QPushButton::clicked, this, [this] { state_.setShowDebugLines(!state_.showDebugLines()); });
  connect(input_, &QLineEdit::returnPressed, this, [this] {
    const QString text = input_->text();
    // Cleared before the text is submitted, so a prompt that comes up during the call meets an
    // empty field.
    input_->clear();
    state_.submitTerminalInput(text);
  });
  connect(stop_, &QPushButton::clicked, this, [this] { state_.cancelTerminalInput(); });
  // More lines can make the panel taller, up to its limit. While the sheet is hidden this is
  // skipped, since open() places it anyway.
  connect(&state_.console(), &ConsoleModel::linesChanged, this, [this] {
    if (isVisible()) place();
  });
  connect(&state_.console(), &QAbstractItemModel::modelReset, this, &OutputSheet::scrollToEnd);
  connect(&state_.console(), &QAbstractItemModel::rowsInserted, this, &OutputSheet::scrollToEnd);
  connect(&state_, &ProjectEditorState::inputRequested, this, [this] {
    // Waits for the next turn of the event loop, so that a refresh in between can show the input
    // row; a field still hidden then is left alone.
    QTimer::singleShot(0, this, [this] {
      if (isVisible() && input_->isVisible()) input_->setFocus();
    });
  });
}

void OutputSheet::setLanguage(const QString& code, bool dark) {
  lang_ = code;
  dark_ = dark;
  refresh();
}

// On a sheet that is already open this only refreshes and scrolls, and keeps the remembered focus.
void OutputSheet::open() {
  if (!isVisible()) {
    // Where the keys went before: closing gives them back there.
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus != this && !isAncestorOf(focus)) returnFocus_ = focus;
    // Gives the sheet its geometry before it appears. The children still count as invisible here,
    // so the height is provisional; refresh() places the panel again once they are shown.
    place();
    show();
    raise();
  }
  refresh();
  scrollToEnd();
}

// Does nothing on a hidden sheet, so a second call neither moves the focus nor cancels input
// again.
void OutputSheet::close() {
  if (!isVisible()) return;
  // The focus goes back before the sheet hides; hidden with the focus inside,
  // Qt would hand it to whatever widget comes next, and the first key or
  // click after closing would not reach what the user aims at.
  QWidget* focus = QApplication::focusWidget();
  const bool focusInside = focus && (focus == this || isAncestorOf(focus));
  if (focusInside) {
    // The remembered widget may have been hidden or disabled in the meantime; the host then takes
    // the focus.
    if (returnFocus_ && returnFocus_->isVisible() && returnFocus_->isEnabled()) returnFocus_->setFocus(Qt::OtherFocusReason);
    else host_->setFocus(Qt::OtherFocusReason);
  }
  hide();
  // A waiting program can get no more typing once the field is gone, so this ends the request as
  // the Stop button does. With the sheet already hidden, console changes that follow cause no
  // placing or scrolling.
  state_.cancelTerminalInput();
}

void OutputSheet::place() {
  setGeometry(host_->rect());
  // As tall as its content: the list grows with its lines up to 55% of the page.
  const int rowHeight = QFontMetrics(delegate_->font).height() + 8;
  const int listHeight = qBound(rowHeight + 6, int(filter_->rowCount()) * rowHeight + 6, int(height() * 0.55));
  // Adds up the constructor's margins and spacings around the list or the busy notice, with 36 for
  // the title row. On a host 800 high, 10 lines of 24 give a list of 246, under the limit of 440,
  // and a panel of 64 + 246 + 22 = 332 that starts at y = 468.
  int h = 8 + 4 + 8 + 36 + 8 + (list_->isVisible() ? listHeight : busy_->sizeHint().height()) +
          (inputRow_->isVisible() ? inputRow_->sizeHint().height() : 0) + 10 + 12;
  // Keeps at least 24 pixels of the dimmed page free above the panel, where a press closes the
  // sheet.
  h = qMin(h, height() - 24);
  panel_->setGeometry(0, height() - h, width(), h);
}

// Handled drag events return true, so neither the panel nor the sheet behind it sees them; the
// rest take the normal way.
bool OutputSheet::eventFilter(QObject* watched, QEvent* event) {
  if (watched == host_ && event->type() == QEvent::Resize && isVisible()) place();
  if (watched == panel_) {
    // The handle and the title row drag the sheet: pulled down far enough it
    // closes, otherwise it springs back.
    const auto type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // Measured on the screen, because the panel moves under the pointer during the drag.
      const double y = mouse->globalPosition().y();
      if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton && mouse->position().y() < kDragZone) {
        dragFrom_ = y;
        return true;
      }
      if (type == QEvent::MouseMove && dragFrom_) {
        // Pulling upwards counts as 0, so the panel never rises above its place.
        const int pulled = qMax(0, int(y - *dragFrom_));
        panel_->move(0, height() - panel_->height() + pulled);
        return true;
      }
      if (type == QEvent::MouseButtonRelease && dragFrom_) {
        const int pulled = qMax(0, int(y - *dragFrom_));
        // The drag ends before the sheet closes or springs back, so a later move without a new
        // press is not taken for a drag.
        dragFrom_.reset();
        // More than a third closes: a panel of 330 springs back at 110 and closes at 111. The
        // offset left by closing is undone by place() at the next open().
        if (pulled > panel_->height() / 3) close();
        else place();
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

// A press on the dimmed area closes the sheet. Presses that the panel's children let through also
// arrive here, but they lie inside its geometry and do nothing.
void OutputSheet::mousePressEvent(QMouseEvent* event) {
  if (!panel_->geometry().contains(event->position().toPoint())) close();
}

void OutputSheet::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void OutputSheet::paintEvent(QPaintEvent* event) { QWidget::paintEvent(event); }

void OutputSheet::scrollToEnd() {
  if (!isVisible()) return;
  // Put off until the event loop runs again, when the other handlers of the same console change
  // have finished and the list has its new size.
  QTimer::singleShot(0, this, [this] { list_->scrollToBottom(); });
}

// Covers all rows that pass the filter, including those scrolled out of view, translated as on
// screen but with tabs left unexpanded.
QStringList OutputSheet::visibleTexts() const {
  QStringList out;
  for (int i = 0; i < filter_->rowCount(); ++i) out << localizeConsoleLine(filter_->index(i, 0).data().toString(), lang_);
  return out;
}

// Brings the whole sheet in line with the state, language and theme. The order matters: filter and
// font first, then the choice of visible parts, and the placing last.
void OutputSheet::refresh() {
  const bool pending = state_.stdinPromptLabel().has_value();
  const QColor surface = dark_ ? QColor(0xFF23232F) : QColor(0xFFFFFFFF);
  const QColor onSurface = dark_ ? QColor(0xFFE6E6EE) : QColor(0xFF1C1B1F);
  setStyleSheetIfChanged(panel_, QStringLiteral("#outputSheetPanel { background: %1; border-top-left-radius: 16px; "
                                       "border-top-right-radius: 16px; } QLabel { color: %2; }"
                                       "#sheetHandle { background: %3; border-radius: 2px; }")
                            .arg(surface.name(), onSurface.name(), dark_ ? QStringLiteral("#5A5A6A") : QStringLiteral("#C4C4CC")));
  setStyleSheetIfChanged(list_, QStringLiteral("#sheetLines { background: %1; border: 1px solid rgba(0,0,0,31); border-radius: 12px; }")
                           .arg(surface.name()));
  const bool id = lang_ == u"id";
  down_->setIcon(iconSet(Icon::textDecrease, onSurface, 18, IconSetKind::doubleOnly, kIconLight));
  down_->setToolTip(id ? QStringLiteral("Perkecil font") : QStringLiteral("Decrease font size"));
  up_->setIcon(iconSet(Icon::textIncrease, onSurface, 18, IconSetKind::doubleOnly, kIconLight));
  up_->setToolTip(id ? QStringLiteral("Perbesar font") : QStringLiteral("Increase font size"));
  fontSize_->setText(QString::number(qRound(state_.consoleFontSize())));
  debug_->setText(state_.showDebugLines() ? QStringLiteral("Hide DBG") : QStringLiteral("Show DBG"));
  // Must come before the row count is read below, because switching debug lines changes that
  // count.
  filter_->setShowDebug(state_.showDebugLines());
  delegate_->lang = lang_;
  delegate_->dark = dark_;
  delegate_->font = monoFont(state_.consoleFontSize());
  list_->setFont(delegate_->font);
  // Computed from the font just set, so text size and row height change together.
  list_->setRowHeight(QFontMetrics(delegate_->font).height() + 8);
  busy_->setText(id ? QStringLiteral("Tunggu... Quorvane sedang berpikir")
                    : QStringLiteral("Please wait... Quorvane is thinking"));
  busy_->setDark(dark_);
  // The busy notice appears only while a program runs, has no visible lines and is not waiting for
  // input. Hidden debug lines do not count, so a program that printed nothing else still shows the
  // ring.
  const bool showList = filter_->rowCount() > 0 || !state_.running() || pending;
  list_->setVisible(showList);
  busy_->setVisible(!showList);
  inputRow_->setVisible(pending);
  // The optional is read only when it holds a value; a blank prompt hides the label and leaves the
  // field the full width.
  const QString label = pending ? *state_.stdinPromptLabel() : QString();
  prompt_->setVisible(!label.trimmed().isEmpty());
  prompt_->setText(label);
  prompt_->setFont(monoFont(state_.consoleFontSize()));
  input_->setFont(monoFont(state_.consoleFontSize()));
  // place() asks which parts are visible, so it follows the choices above.
  if (isVisible()) place();
  update();
}

// Returned as the base class, since ConsoleLinesView is defined only in this source file.
QAbstractScrollArea* OutputSheet::list() const { return list_; }
