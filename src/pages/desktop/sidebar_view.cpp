/*
 * Fills the workbench's side panel: a header row with tab buttons and a collapse arrow, and a
 * stacked body with the palette, examples, properties, videos and challenges pages. Clicks and
 * hover are passed to WorkbenchController or SidebarController, and the change signals of those
 * controllers lead back to refresh(), refreshTools() or a plain repaint. Tabs and tool rows are
 * known by their position, so the arrays, the switch and the enum values have to keep the same
 * order. The two build methods must run before refresh(), retranslate() and applyTheme(), which
 * use the widgets they create.
 */
#include "pages/desktop/sidebar_view.h"

#include <QAbstractButton>
#include <QDrag>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "controllers/desktop/canvas_controller.h"
#include "controllers/desktop/sidebar_controller.h"
#include "controllers/desktop/workbench_controller.h"
#include "models/flowchart_model.h"
#include "pages/desktop/properties_panel.h"
#include "pages/desktop/workbench_widgets.h"
#include "pages/video_library_panel.h"
#include "painters/icons.h"
#include "services/examples/example_utils.h"
#include "shell/app_scope.h"
#include "shell/router.h"
#include "widgets/challenge_list_body.h"
#include "widgets/fc_theme.h"
#include "widgets/flowchart_canvas.h"

// A header button: the tab's icon, and its label while it is current.
class SidebarTabBtn : public QAbstractButton {
 public:
  SidebarTabBtn(Icon icon, QWidget* parent) : QAbstractButton(parent), icon(icon) {
    setCursor(Qt::PointingHandCursor);
    // Without a focus policy a click on a tab leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
  }
  Icon icon;
  // Set by refresh(), which also has to call updateGeometry(), because this flag changes
  // sizeHint(). The collapse button never sets it and so stays a plain icon square.
  bool current = false;
  bool dark = true;
  // The font must match the one in paintEvent(), or the label is cut. The 40 extra pixels hold the
  // 29 before the text (margin, icon, gap) and 11 after it: a label 50 wide asks for 90.
  QSize sizeHint() const override {
    if (!current || text().isEmpty()) return {30, 30};
    QFont f = font();
    f.setPixelSize(12);
    f.setWeight(QFont::DemiBold);
    return {QFontMetrics(f).horizontalAdvance(text()) + 40, 30};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor accent = FcTheme::accent(dark);
    if (current) {
      QColor bg = accent;
      bg.setAlphaF(0.18);
      p.setPen(Qt::NoPen);
      p.setBrush(bg);
      p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    } else if (underMouse()) {
      p.setPen(Qt::NoPen);
      p.setBrush(FcTheme::tabBg(dark));
      p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }
    const QColor c = current ? accent : FcTheme::textMuted(dark);
    paintIcon(p, icon, QRectF(7, (height() - 16) / 2.0, 16, 16), c, kIconLight);
    if (current && !text().isEmpty()) {
      QFont f = font();
      f.setPixelSize(12);
      f.setWeight(QFont::DemiBold);
      p.setFont(f);
      p.setPen(c);
      p.drawText(QRectF(29, 0, width() - 31, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }
  }
  void enterEvent(QEnterEvent*) override { update(); }
  void leaveEvent(QEvent*) override { update(); }
};

namespace {

// Draws the shape stretched into box, so callers choose the proportions. It leaves its own brush
// and pen on the painter; callers set theirs again before drawing text. The terminal flag matters
// only for circles, which then become a wide ellipse.
void paintMiniShape(QPainter& p, const QRectF& box, FlowNodeShape shape, const QColor& colour, bool terminal) {
  p.setRenderHint(QPainter::Antialiasing);
  QColor outline = colour;
  outline.setAlphaF(0.6);
  p.setBrush(colour);
  p.setPen(QPen(outline, 1));
  const double w = box.width(), h = box.height(), x = box.x(), y = box.y();
  switch (shape) {
    case FlowNodeShape::rectangle: p.drawRoundedRect(box, 2, 2); break;
    case FlowNodeShape::rounded: p.drawRoundedRect(box, 0.4 * h, 0.4 * h); break;
    case FlowNodeShape::diamond:
      p.drawPolygon(QPolygonF({QPointF(x + w / 2, y), QPointF(x + w, y + h / 2), QPointF(x + w / 2, y + h), QPointF(x, y + h / 2)}));
      break;
    case FlowNodeShape::circle:
      if (terminal) {
        p.drawEllipse(box);
      } else {
        // A true circle uses the shorter side and is centred on the longer one: in a 32 x 20 box
        // the diameter is 20 and the left edge moves in by 6.
        const double d = std::min(w, h);
        p.drawEllipse(QRectF(x + (w - d) / 2, y + (h - d) / 2, d, d));
      }
      break;
    case FlowNodeShape::parallelogram:
      // The slant is 18 percent of the width: in a box 100 wide the top edge runs from 18 to 100
      // and the bottom edge from 0 to 82.
      p.drawPolygon(QPolygonF({QPointF(x + 0.18 * w, y), QPointF(x + w, y), QPointF(x + 0.82 * w, y + h), QPointF(x, y + h)}));
      break;
    case FlowNodeShape::hexagon:
      p.drawPolygon(QPolygonF({QPointF(x + 0.25 * w, y), QPointF(x + 0.75 * w, y), QPointF(x + w, y + h / 2),
                               QPointF(x + 0.75 * w, y + h), QPointF(x + 0.25 * w, y + h), QPointF(x, y + h / 2)}));
      break;
  }
}

}  // namespace

// One palette entry: a mini shape and the label; hover, click to pin, drag
// onto the canvas.
class PaletteItemRow : public QWidget {
 public:
  // The index must be valid for paletteItems(). It is also the row's identity in the controller,
  // where the hovered and the pinned row are kept as indices.
  PaletteItemRow(int index, SidebarController& side, QWidget* parent) : QWidget(parent), index(index), side(side) {
    setFixedHeight(34);
    setCursor(Qt::OpenHandCursor);
    setMouseTracking(true);
    item = paletteItems()[index];
    setObjectName(QStringLiteral("paletteItem_") + item.title);
  }
  int index;
  SidebarController& side;
  PalettePayload item;
  bool dark = true;
  // True only while startDrag() waits for the drop; the row is then painted faded to show where
  // the card came from.
  bool dragging = false;
  // Where the left button went down, in row coordinates. It serves as the origin for the drag
  // threshold, the grab offset sent to the canvas and the hot spot of the carried card.
  QPoint pressPos;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (dragging) p.setOpacity(0.3);
    // Both states live in the controller, so a row needs a repaint when another row takes them
    // over; SidebarView repaints the whole list on SidebarController::changed.
    const bool lit = side.hoveredPaletteIndex() == index || side.pinnedPaletteIndex() == index;
    const QColor accent = FcTheme::accent(dark);
    QColor bg = lit ? accent : FcTheme::overlaySoft(dark);
    if (lit) bg.setAlphaF(0.15);
    p.setPen(Qt::NoPen);
    p.setBrush(bg);
    p.drawRoundedRect(QRectF(rect()), 8, 8);
    // Compared with the exact titles, so renaming either entry in the palette data also changes
    // how its circle is drawn here and on the dragged card.
    const bool terminal = item.title == QStringLiteral("Start") || item.title == QStringLiteral("Stop");
    paintMiniShape(p, QRectF(10, (height() - 20) / 2.0, 32, 20), item.shape, QColor::fromRgba(item.color), terminal);
    QFont f = font();
    f.setPixelSize(12);
    f.setWeight(lit ? QFont::DemiBold : QFont::Normal);
    p.setFont(f);
    p.setPen(lit ? accent : FcTheme::textMuted(dark));
    p.drawText(QRectF(52, 0, width() - 56, height()), Qt::AlignVCenter | Qt::AlignLeft, item.title);
  }
  void enterEvent(QEnterEvent*) override { side.setHoveredPalette(index); }
  // Clears the hover only if it still belongs to this row. If another row has already claimed it,
  // resetting to -1 here would wipe out the newer value.
  void leaveEvent(QEvent*) override {
    if (side.hoveredPaletteIndex() == index) side.setHoveredPalette(-1);
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) pressPos = e->position().toPoint();
  }
  // Counts as a click only if the button comes up inside the row, so moving off the row before
  // letting go cancels it.
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) side.clickPalette(index);
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (!(e->buttons() & Qt::LeftButton)) return;
    // Small movements still count as a click. The distance is the sum of both axes: from (20, 10)
    // a move to (23, 12) gives 5 and is ignored, while (23, 13) gives 6 and starts the drag.
    if ((e->position().toPoint() - pressPos).manhattanLength() < 6) return;
    startDrag();
  }

 private:
  // Packs the item and the grab point into the mime data, paints the card for the pointer, then
  // blocks in exec() until the drag ends. The drag object takes ownership of the mime data.
  void startDrag() {
    auto* mime = new QMimeData;
    mime->setData(PalettePayload::mimeType(), item.toJson());
    // The canvas places the node where the card's corner is, not where the pointer is.
    mime->setData(FlowchartCanvas::kGrabOffsetMime,
                  QByteArray::number(pressPos.x()) + ',' + QByteArray::number(pressPos.y()));
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    // The raised card the pointer carries, grabbed where the row was.
    const qreal dpr = devicePixelRatioF();
    // Six pixels are added on each side to make room for the shadow. The size is in device pixels,
    // and the ratio set next lets the painting below use the same logical units as the row.
    QPixmap card(QSize(width() + 12, height() + 12) * dpr);
    card.setDevicePixelRatio(dpr);
    card.fill(Qt::transparent);
    {
      // The braces end this painter before the pixmap is handed to the drag; a pixmap should not
      // be copied while it is still being painted on.
      QPainter p(&card);
      p.setRenderHint(QPainter::Antialiasing);
      // Six faint layers, the largest first, add up to a soft shadow that is darkest near the
      // card. The largest, at i = 6, starts at (3, 6) and is 6 wider and higher than the row, so
      // its lower edge just meets the bottom of the pixmap.
      for (int i = 6; i > 0; --i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 10));
        p.drawRoundedRect(QRectF(6 - i / 2.0, 6 - i / 2.0 + 3, width() + i, height() + i), 8 + i / 2.0, 8 + i / 2.0);
      }
      QColor fill = QColor::fromRgba(item.color);
      fill.setAlphaF(0.9);
      p.setBrush(fill);
      p.drawRoundedRect(QRectF(6, 6, width(), height()), 8, 8);
      const bool terminal = item.title == QStringLiteral("Start") || item.title == QStringLiteral("Stop");
      // The card is already filled with the item's colour, so the shape is drawn lighter to stand
      // out from it.
      paintMiniShape(p, QRectF(16, 6 + (height() - 18) / 2.0, 28, 18), item.shape, QColor::fromRgba(item.color).lighter(115), terminal);
      QFont f = font();
      f.setPixelSize(13);
      f.setWeight(QFont::DemiBold);
      p.setFont(f);
      p.setPen(FcTheme::text(dark));
      p.drawText(QRectF(52, 6, width() - 56, height()), Qt::AlignVCenter | Qt::AlignLeft, item.title);
    }
    drag->setPixmap(card);
    // Shifted by the 6 pixel margin so that the card lies exactly over the row when the drag
    // starts: a press at (40, 17) becomes (46, 23).
    drag->setHotSpot(pressPos + QPoint(6, 6));
    dragging = true;
    update();
    // Runs its own event loop until the drop or the cancel, so the faded row is painted during
    // this call and the flag can be reset right after it.
    drag->exec(Qt::CopyAction);
    dragging = false;
    update();
  }
};

// A row of the "Koneksi" box: icon and label, highlighted while on.
class ToolRow : public QAbstractButton {
 public:
  ToolRow(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setFixedHeight(30);
  }
  Icon icon = Icon::link;
  // Not painted here; the hover callback passes it on to the controller together with the label.
  QString hint;
  bool on = false;
  bool dark = true;
  // Called with true on entering and false on leaving. It may stay empty, hence the checks before
  // the calls.
  std::function<void(bool)> hover;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor accent = FcTheme::accent(dark);
    QColor bg = on ? accent : FcTheme::overlaySoft(dark);
    if (on) bg.setAlphaF(0.15);
    p.setPen(Qt::NoPen);
    p.setBrush(bg);
    p.drawRoundedRect(QRectF(rect()), 6, 6);
    paintIcon(p, icon, QRectF(8, (height() - 18) / 2.0, 18, 18), on ? accent : FcTheme::textDim(dark), kIconLight);
    QFont f = font();
    f.setPixelSize(12);
    f.setWeight(QFont::DemiBold);
    p.setFont(f);
    p.setPen(on ? accent : FcTheme::textMuted(dark));
    p.drawText(QRectF(36, 0, width() - 40, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
  }
  void enterEvent(QEnterEvent*) override {
    if (hover) hover(true);
  }
  void leaveEvent(QEvent*) override {
    if (hover) hover(false);
  }
};

// The description card under the palette.
class InfoCardView : public QWidget {
 public:
  InfoCardView(SidebarController& side, AppScope& scope, QWidget* parent) : QWidget(parent), side(side), scope(scope) {
    setFixedHeight(104);
    setObjectName(QStringLiteral("paletteInfoCard"));
  }
  SidebarController& side;
  AppScope& scope;
  bool dark = true;
  // The clickable area of the link, renewed by each paint and empty when the card has no link. An
  // empty rectangle contains no point, so clicks then do nothing.
  QRectF learnRect;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), FcTheme::overlaySoft(dark));
    p.fillRect(QRectF(0, 0, width(), 1), FcTheme::border(dark));
    // Fetched anew on each paint, so a repaint is enough to show a changed card and no copy can go
    // stale.
    const PaletteInfoCard card = side.infoCard();
    QFont tf = font();
    tf.setPixelSize(11);
    tf.setBold(true);
    p.setFont(tf);
    p.setPen(FcTheme::text(dark));
    p.drawText(QRectF(14, 10, width() - 28, 16), Qt::AlignLeft | Qt::AlignVCenter, card.title);
    QFont df = font();
    df.setPixelSize(10);
    p.setFont(df);
    p.setPen(FcTheme::textFaint(dark));
    const QFontMetricsF fm(df);
    // 10 * 1.35 + 1 is 14.5, which rounds up to 15 pixels from one baseline to the next.
    const double lineH = std::round(10 * 1.35 + 1);
    // At most four lines, the last cut with an ellipsis.
    QStringList words = card.description.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList lines;
    QString line;
    const double maxW = width() - 28;
    // Greedy wrapping. When the next word does not fit, the line is stored and the word stays in
    // the list for the next round. A word wider than the card is still accepted on an empty line;
    // otherwise the loop would store empty lines and never place it.
    while (!words.isEmpty() && lines.size() < 4) {
      const QString attempt = line.isEmpty() ? words.first() : line + QLatin1Char(' ') + words.first();
      if (fm.horizontalAdvance(attempt) <= maxW || line.isEmpty()) {
        line = attempt;
        words.removeFirst();
      } else {
        lines << line;
        line.clear();
      }
    }
    // Stores the unfinished line when the words ran out first. If the loop stopped at four lines,
    // line has just been cleared and there is nothing to add.
    if (!line.isEmpty() && lines.size() < 4) lines << line;
    // Words are left over only when four lines are full. The rest is joined to the fourth line
    // before eliding, so the ellipsis falls at the card's edge and not after the last whole word.
    if (!words.isEmpty() && !lines.isEmpty())
      lines.last() = fm.elidedText(lines.last() + QLatin1Char(' ') + words.join(QLatin1Char(' ')), Qt::ElideRight, maxW);
    for (int i = 0; i < lines.size(); ++i) p.drawText(QPointF(14, 30 + fm.ascent() + i * lineH), lines[i]);
    learnRect = QRectF();
    if (card.learnLink) {
      const QColor accent = FcTheme::accent(dark);
      const double y = height() - 20;
      paintIcon(p, Icon::book, QRectF(14, y, 13, 13), accent, kIconLight);
      QFont lf = df;
      lf.setUnderline(true);
      lf.setWeight(QFont::DemiBold);
      p.setFont(lf);
      p.setPen(accent);
      p.drawText(QRectF(31, y - 1, 60, 15), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Learn"));
      // A little larger than the icon and the word together, to make the small link easier to hit.
      learnRect = QRectF(12, y - 3, 70, 19);
    }
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (learnRect.contains(e->position())) {
      if (Router* r = scope.router()) r->pushNamed(QStringLiteral("/manual"));
    }
  }
};

// ---- the sidebar -------------------------------------------------------------------------------

SidebarView::SidebarView(WorkbenchPanel& panel, WorkbenchController& wb, SidebarController& side,
                         PropertiesPanel& props, AppScope& scope)
    : QObject(&panel), panel_(panel), wb_(wb), side_(side), props_(props), scope_(scope) {
  // Both build methods come before the connections and the first refresh, since the handlers use
  // card_, stack_ and collapse_ without checking them.
  buildHeader();
  buildBody();
  // Hover and pin changes affect only how the rows and the card are painted, so no layout or page
  // update is needed.
  connect(&side_, &SidebarController::changed, this, [this] {
    for (PaletteItemRow* r : std::as_const(items_)) r->update();
    card_->update();
  });
  connect(&wb_, &WorkbenchController::layoutChanged, this, &SidebarView::refresh);
  connect(&wb_, &WorkbenchController::selectionChanged, this, &SidebarView::refresh);
  connect(&wb_, &WorkbenchController::modesChanged, this, &SidebarView::refreshTools);
  // Model changes reach the properties panel only while it is the visible page. While it is hidden
  // they are skipped, and refresh() brings it up to date when it is shown again.
  connect(&wb_.model(), &FlowchartModel::changed, this, [this] {
    if (stack_->currentWidget() == &props_) props_.refresh();
  });
  retranslate();
  applyTheme();
  refresh();
}

// Needs a panel header that already has a QHBoxLayout; the tabs are added to that layout after
// whatever it holds.
void SidebarView::buildHeader() {
  QWidget* header = panel_.header();
  // The frame's own title label gives way to the tabs.
  for (QLabel* l : header->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) l->hide();
  auto* row = qobject_cast<QHBoxLayout*>(header->layout());
  row->setContentsMargins(6, 0, 4, 0);
  row->setSpacing(2);
  // Indexed by the value of SidebarTab, like the labels in retranslate(). The order on screen is
  // set separately by the addWidget() calls below, so a tab can be moved there without touching
  // this array.
  const Icon icons[] = {Icon::palette, Icon::book, Icon::tune, Icon::flag, Icon::video};
  for (int i = 0; i < 5; ++i) {
    auto* b = new SidebarTabBtn(icons[i], header);
    b->setObjectName(QStringLiteral("sidebarTab%1").arg(i));
    tabs_ << b;
    connect(b, &QAbstractButton::clicked, this, [this, i] {
      // The click only writes the layout; highlighting and page follow from refresh(), which is
      // connected to layoutChanged.
      wb_.updateLayout([i](WorkbenchLayout& l) { l.sidebarTab = SidebarTab(i); });
      // The guided builder waits for the palette at one of its steps.
      if (SidebarTab(i) == SidebarTab::palette) wb_.coachApply(FlowCoachAction::paletteTouched);
    });
  }
  // Properties first (only while a node is selected), then a gap.
  row->addWidget(tabs_[int(SidebarTab::properties)]);
  row->addSpacing(4);
  row->addWidget(tabs_[int(SidebarTab::palette)]);
  row->addWidget(tabs_[int(SidebarTab::examples)]);
  row->addWidget(tabs_[int(SidebarTab::challenges)]);
  row->addWidget(tabs_[int(SidebarTab::videos)]);
  row->addStretch(1);
  collapse_ = new SidebarTabBtn(Icon::chevronLeft, header);
  collapse_->setObjectName(QStringLiteral("sidebarCollapse"));
  row->addWidget(collapse_);
  connect(collapse_, &QAbstractButton::clicked, this, [this] {
    wb_.updateLayout([](WorkbenchLayout& l) { l.sidebarCollapsed = !l.sidebarCollapsed; });
  });
}

void SidebarView::buildBody() {
  auto* box = new QVBoxLayout(panel_.body());
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(0);
  stack_ = new QStackedWidget(panel_.body());
  box->addWidget(stack_);

  // Wraps a page so that it scrolls vertically and always takes the panel's width. The scroll area
  // owns the content, and gets its own parent when the caller adds it to a layout or to the stack.
  auto scrolling = [](QWidget* content) {
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    scroll->setWidget(content);
    return scroll;
  };

  // Palette: the tool box, the eight items, the card fixed below.
  palettePage_ = new QWidget;
  palettePage_->setObjectName(QStringLiteral("palettePage"));
  auto* pcol = new QVBoxLayout(palettePage_);
  pcol->setContentsMargins(0, 0, 0, 0);
  pcol->setSpacing(0);
  auto* list = new QWidget;
  auto* lcol = new QVBoxLayout(list);
  lcol->setContentsMargins(10, 10, 10, 10);
  lcol->setSpacing(4);
  auto* toolBox = new QFrame(list);
  toolBox->setObjectName(QStringLiteral("koneksiBox"));
  auto* tcol = new QVBoxLayout(toolBox);
  tcol->setContentsMargins(10, 8, 10, 10);
  tcol->setSpacing(6);
  toolsTitle_ = new QLabel(QStringLiteral("Koneksi"), toolBox);
  QFont kf = toolsTitle_->font();
  kf.setPixelSize(12);
  kf.setWeight(QFont::DemiBold);
  toolsTitle_->setFont(kf);
  tcol->addWidget(toolsTitle_);
  // The rows are created blank; refreshTools() gives them text, icon and hint. Their index ties
  // them to the switch below and to the table in refreshTools().
  for (int i = 0; i < 6; ++i) {
    auto* row = new ToolRow(toolBox);
    row->setObjectName(QStringLiteral("toolRow%1").arg(i));
    tools_ << row;
    tcol->addWidget(row);
    // Text and hint are read at the time of the hover and not captured, because both can change
    // with the state or the language.
    row->hover = [this, row](bool in) {
      if (in)
        side_.enterTool(row->text(), row->hint);
      else
        side_.leaveTool(row->text());
    };
    // Rows 0 to 2 switch modes of the controller, while rows 3 to 5 change fields of the layout.
    connect(row, &QAbstractButton::clicked, this, [this, i] {
      switch (i) {
        case 0:
          wb_.setConnectMode(!wb_.connectMode());
          wb_.coachApply(FlowCoachAction::connectModeToggled);
          break;
        case 1: wb_.setAutoConnect(!wb_.autoConnect()); break;
        case 2: wb_.setNavigateMode(!wb_.navigateMode()); break;
        case 3: wb_.updateLayout([](WorkbenchLayout& l) { l.showGrid = !l.showGrid; }); break;
        case 4: wb_.updateLayout([](WorkbenchLayout& l) { l.snapEnabled = !l.snapEnabled; }); break;
        case 5:
          wb_.updateLayout([](WorkbenchLayout& l) {
            l.edgeMode = l.edgeMode == EdgeRenderMode::elbow ? EdgeRenderMode::straight : EdgeRenderMode::elbow;
          });
          break;
      }
      // Brings icon, label and hint in line with the new state at once, while the pointer is still
      // over the row.
      refreshTools();
    });
  }
  lcol->addWidget(toolBox);
  lcol->addSpacing(10);
  // Needs at least eight entries in paletteItems(). The position in items_ equals the palette
  // index, which paletteItem() relies on.
  for (int i = 0; i < 8; ++i) {
    auto* item = new PaletteItemRow(i, side_, list);
    items_ << item;
    lcol->addWidget(item);
  }
  lcol->addStretch(1);
  // The list takes the spare height and scrolls within it, which keeps the card in view below even
  // when the panel is low.
  pcol->addWidget(scrolling(list), 1);
  card_ = new InfoCardView(side_, scope_, palettePage_);
  pcol->addWidget(card_);
  stack_->addWidget(palettePage_);

  // Examples.
  auto* exContent = new QWidget;
  auto* ecol = new QVBoxLayout(exContent);
  ecol->setContentsMargins(10, 10, 10, 10);
  ecol->setSpacing(4);
  for (const QString& key : exampleKeys()) {
    auto* row = new QPushButton(exContent);
    row->setObjectName(QStringLiteral("example_") + key);
    // Kept on the button so that retranslate() can look up the label again in another language.
    row->setProperty("exampleKey", key);
    row->setCursor(Qt::PointingHandCursor);
    row->setMinimumHeight(32);
    connect(row, &QPushButton::clicked, this, [this, key] { side_.insertExample(key); });
    exampleRows_ << row;
    ecol->addWidget(row);
  }
  ecol->addStretch(1);
  examples_ = scrolling(exContent);
  examples_->setObjectName(QStringLiteral("examplesList"));
  stack_->addWidget(examples_);

  // The stack becomes the panel's parent widget. The videos and challenges pages are missing here
  // because refresh() adds them on demand.
  stack_->addWidget(&props_);
}

// Returns null for an index outside the list, as tabButton() does.
QWidget* SidebarView::paletteItem(int index) const { return items_.value(index); }
QWidget* SidebarView::tabButton(int sidebarTab) const { return tabs_.value(sidebarTab); }

// Brings header and body in line with the layout and the selection. It can run at any time after
// the build and as often as needed; the page is chosen even while the panel is collapsed, so the
// right one is there on expanding.
void SidebarView::refresh() {
  const WorkbenchLayout& l = wb_.layout();
  const bool collapsed = l.sidebarCollapsed;
  const bool selected = wb_.selectedNodeId().has_value();
  for (int i = 0; i < tabs_.size(); ++i) {
    // Collapsing hides the tabs but not the arrow, which is the way back.
    const bool shown = !collapsed && (i != int(SidebarTab::properties) || selected);
    tabs_[i]->setVisible(shown);
  }
  collapse_->icon = collapsed ? Icon::chevronRight : Icon::chevronLeft;
  collapse_->setToolTip(collapsed ? scope_.tr2(QStringLiteral("Buka panel"), QStringLiteral("Expand panel"))
                                  : scope_.tr2(QStringLiteral("Tutup panel"), QStringLiteral("Collapse panel")));
  collapse_->update();
  panel_.body()->setVisible(!collapsed);
  SidebarTab tab = l.sidebarTab;
  QWidget* page = palettePage_;
  switch (tab) {
    case SidebarTab::palette: page = palettePage_; break;
    // Without a selected node there are no properties to show, so the examples stand in. The
    // stored tab stays as it is, and selecting a node brings the properties page back.
    case SidebarTab::properties: page = selected ? static_cast<QWidget*>(&props_) : examples_; break;
    case SidebarTab::videos:
      // Made when first shown: the library loads its catalogue.
      if (!videos_) {
        videos_ = new VideoLibraryPanel(scope_);
        stack_->addWidget(videos_);
      }
      page = videos_;
      break;
    case SidebarTab::challenges:
      // Made when first shown: the list loads the completions and asks the server.
      if (!challenges_) {
        ChallengeListBody::Options options;
        // startChallenge_ is looked up at the time of the click, so it may be set or replaced
        // after the list was made.
        options.onSelect = [this](const FlowchartChallenge& c) {
          if (startChallenge_) startChallenge_(c);
        };
        // Asked once, when the list is made; a makeTrailing_ set later has no effect on it.
        options.trailing = makeTrailing_ ? makeTrailing_() : nullptr;
        challenges_ = new ChallengeListBody(scope_.challenges(), std::move(options));
        // applyTheme() passes over the list while it does not exist, so a new one has to be given
        // the current theme here.
        challenges_->setDark(scope_.isDark());
        challenges_->setMessageHost(panel_.window());
        stack_->addWidget(challenges_);
      }
      page = challenges_;
      break;
    case SidebarTab::examples: page = examples_; break;
  }
  for (int i = 0; i < tabs_.size(); ++i) {
    // With Properties current and nothing selected, no button is highlighted.
    tabs_[i]->current = i == int(tab) && !(tab == SidebarTab::properties && !selected);
    // Gaining or losing the highlight adds or removes the label, which changes the button's width.
    tabs_[i]->updateGeometry();
    tabs_[i]->update();
  }
  stack_->setCurrentWidget(page);
  if (page == &props_) props_.refresh();
  refreshTools();
}

// Writes state, icon, label and hint into the six tool rows. It does nothing until all six exist.
void SidebarView::refreshTools() {
  if (tools_.size() < 6) return;
  const WorkbenchLayout& l = wb_.layout();
  auto tr = [this](const char* id, const char* en) { return scope_.tr2(QString::fromUtf8(id), QString::fromUtf8(en)); };
  struct Spec {
    bool on;
    Icon icon;
    QString label;
    QString hint;
  };
  const bool elbow = l.edgeMode == EdgeRenderMode::elbow;
  // Same order as the switch in buildBody(). Icons and some texts depend on the state, so the
  // table is built anew on each call.
  const Spec specs[6] = {
      {wb_.connectMode(), wb_.connectMode() ? Icon::link : Icon::linkOff, tr("Mode Panah", "Arrow Mode"),
       QStringLiteral("Aktifkan untuk menggambar panah: seret titik di tepi node, atau klik node A lalu node B.")},
      {wb_.autoConnect(), Icon::autoConnect, tr("Auto-sambung", "Auto-connect"),
       QStringLiteral("Node baru otomatis terhubung dari node yang dipilih terakhir.")},
      {wb_.navigateMode(), wb_.navigateMode() ? Icon::hand : Icon::pencil, tr("Mode Navigasi", "Navigate Mode"),
       QStringLiteral("Aktifkan untuk menavigasi area flowchart tanpa mengubah node")},
      {l.showGrid, l.showGrid ? Icon::grid : Icon::gridOff, tr("Kisi", "Grid"),
       QStringLiteral("Tampilkan grid di latar belakang untuk membantu penempatan node")},
      {l.snapEnabled, l.snapEnabled ? Icon::snapGrid : Icon::freehand, QStringLiteral("Snap"),
       l.snapEnabled ? QStringLiteral("Node menempel ke grid saat digeser")
                     : QStringLiteral("Node mengikuti pointer tepat (presisi penuh)")},
      {elbow, elbow ? Icon::elbow : Icon::straight, elbow ? QStringLiteral("Elbow") : QStringLiteral("Lurus"),
       elbow ? QStringLiteral("Garis orthogonal dengan sudut membulat") : QStringLiteral("Garis lurus langsung antar node")},
  };
  for (int i = 0; i < 6; ++i) {
    ToolRow* r = tools_[i];
    // Must be read before setText(), because the controller knows the hovered tool by its label
    // and would no longer match after the change.
    const bool hovered = side_.hoverToolLabel() == r->text() && r->underMouse();
    r->on = specs[i].on;
    r->icon = specs[i].icon;
    r->hint = specs[i].hint;
    r->setText(specs[i].label);
    // Reports the hover again under the new label. Clicking "Elbow" turns the row into "Lurus";
    // without this call the controller would keep "Elbow", while the later leaveTool() would name
    // "Lurus".
    if (hovered) side_.enterTool(r->text(), r->hint);
    r->update();
  }
}

// Sets the texts that depend on the language; the constructor calls it once to give the tabs and
// example rows their first labels.
void SidebarView::retranslate() {
  const QStringList labels{scope_.tr2(QStringLiteral("Palet"), QStringLiteral("Palette")),
                           scope_.tr2(QStringLiteral("Contoh"), QStringLiteral("Examples")),
                           scope_.tr2(QStringLiteral("Properti"), QStringLiteral("Properties")),
                           scope_.tr2(QStringLiteral("Tantangan"), QStringLiteral("Challenge")),
                           scope_.tr2(QStringLiteral("Video Belajar"), QStringLiteral("Learning Videos"))};
  // The labels follow the values of SidebarTab. Hidden labels are set too, since a tab shows its
  // text as soon as it becomes current.
  for (int i = 0; i < tabs_.size(); ++i) {
    tabs_[i]->setText(labels[i]);
    tabs_[i]->setToolTip(i == int(SidebarTab::challenges)
                             ? scope_.tr2(QStringLiteral("Tantangan flowchart"), QStringLiteral("Flowchart challenges"))
                             : labels[i]);
    tabs_[i]->updateGeometry();
  }
  for (QWidget* row : std::as_const(exampleRows_))
    static_cast<QPushButton*>(row)->setText(exampleMenuLabel(scope_.localizations(), row->property("exampleKey").toString()));
  refreshTools();
}

// Hands the current theme to the widgets, which keep their own copy of the dark flag for painting.
// Call it again whenever the theme changes.
void SidebarView::applyTheme() {
  const bool dark = scope_.isDark();
  for (SidebarTabBtn* t : std::as_const(tabs_)) {
    t->dark = dark;
    t->update();
  }
  collapse_->dark = dark;
  for (PaletteItemRow* r : std::as_const(items_)) r->dark = dark;
  for (ToolRow* r : std::as_const(tools_)) r->dark = dark;
  card_->dark = dark;
  // The selector names the frame, so that the border and background do not spread to the label and
  // rows inside it. The colours are written with their alpha part, which the default name() would
  // drop.
  if (auto* box = panel_.body()->findChild<QFrame*>(QStringLiteral("koneksiBox")))
    box->setStyleSheet(QStringLiteral("QFrame#koneksiBox{background:%1;border:1px solid %2;border-radius:8px;}")
                           .arg(FcTheme::overlaySoft(dark).name(QColor::HexArgb), FcTheme::border(dark).name(QColor::HexArgb)));
  QPalette tp = toolsTitle_->palette();
  tp.setColor(QPalette::WindowText, FcTheme::text(dark));
  toolsTitle_->setPalette(tp);
  const QString accent = FcTheme::accent(dark).name();
  for (QWidget* row : std::as_const(exampleRows_))
    row->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:6px;text-align:left;"
                                      "padding:6px 10px 6px 8px;font-size:12px;}QPushButton:hover{background:%3;}")
                           .arg(FcTheme::overlaySoft(dark).name(QColor::HexArgb), FcTheme::textMuted(dark).name(QColor::HexArgb),
                                FcTheme::tabBg(dark).name(QColor::HexArgb)));
  (void)accent;
  // 32 device pixels at a ratio of 2 make a 16 pixel icon that stays sharp on dense screens. It is
  // painted once and shared by the example rows.
  QPixmap icon(32, 32);
  icon.setDevicePixelRatio(2);
  icon.fill(Qt::transparent);
  {
    QPainter p(&icon);
    paintIcon(p, Icon::insertChart, QRectF(0, 0, 16, 16), FcTheme::accent(dark), kIconLight);
  }
  for (QWidget* row : std::as_const(exampleRows_)) {
    static_cast<QPushButton*>(row)->setIcon(QIcon(icon));
    static_cast<QPushButton*>(row)->setIconSize(QSize(16, 16));
  }
  props_.applyTheme();
  if (challenges_) challenges_->setDark(dark);
  // The palette and tool rows and the card were only given the new flag above; repainting the
  // panel repaints them with it.
  panel_.update();
}
