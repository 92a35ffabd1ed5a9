/*
 * Builds the form for the selected node and keeps its widgets in step with PropertiesController.
 * Edits go out as controller calls; values come back through refresh(), which reads the shown
 * node, and loadFields(), which also runs on the controller's fieldsLoaded signal. The loading_
 * flag separates the two directions, so text written by the panel is not reported as typing. A
 * stack holds the empty message and the form, and refresh() picks between them by index.
 */
#include "pages/desktop/properties_panel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "controllers/desktop/properties_controller.h"
#include "shell/app_scope.h"
#include "widgets/auto_close_text_field.h"
#include "widgets/fc_theme.h"
#include "widgets/io_mode_badge.h"

// One colour square. refresh() sets current and applyTheme() sets dark; both then call update(),
// because changing a plain field repaints nothing. The class stays outside the unnamed namespace
// since the header declares it for swatches_.
class SwatchButton : public QAbstractButton {
 public:
  SwatchButton(const ColorSwatch& s, QWidget* parent) : QAbstractButton(parent), swatch(s) {
    setFixedSize(24, 24);
    setCursor(Qt::PointingHandCursor);
    setToolTip(s.name);
  }
  ColorSwatch swatch;
  bool current = false;
  bool dark = true;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor::fromRgba(current ? swatch.shade500 : swatch.shade300));
    p.setPen(current ? QPen(FcTheme::text(dark), 2) : Qt::NoPen);
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
  }
};

namespace {
QLabel* caption(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  QFont f = l->font();
  f.setPixelSize(11);
  l->setFont(f);
  return l;
}
}  // namespace

PropertiesPanel::PropertiesPanel(PropertiesController& controller, AppScope& scope, QWidget* parent)
    : QWidget(parent), c_(controller), scope_(scope) {
  setObjectName(QStringLiteral("propertiesPanel"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  stack_ = new QStackedWidget(this);
  outer->addWidget(stack_);
  empty_ = new QLabel(QStringLiteral("No node selected"), this);
  empty_->setAlignment(Qt::AlignCenter);
  // This becomes page 0 and the scroll area added below page 1. refresh() uses these numbers, so
  // the two additions must keep their order.
  stack_->addWidget(empty_);

  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget(scroll);
  content->setAutoFillBackground(false);
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setWidget(content);
  stack_->addWidget(scroll);
  auto* col = new QVBoxLayout(content);
  col->setContentsMargins(14, 12, 14, 14);
  col->setSpacing(6);

  auto* headRow = new QHBoxLayout();
  header_ = new QLabel(QStringLiteral("Properties"), content);
  QFont hf = header_->font();
  hf.setPixelSize(14);
  hf.setWeight(QFont::DemiBold);
  header_->setFont(hf);
  headRow->addWidget(header_);
  headRow->addSpacing(6);
  badge_ = new IoModeBadge(QStringLiteral("input"), false, content);
  headRow->addWidget(badge_);
  headRow->addStretch(1);
  col->addLayout(headRow);
  col->addSpacing(6);

  captions_ << caption(QStringLiteral("Title"), content);
  col->addWidget(captions_.last());
  title_ = new AutoCloseTextField(1, content);
  title_->setObjectName(QStringLiteral("propTitle"));
  col->addWidget(title_);
  refused_ = caption(QString(), content);
  refused_->setObjectName(QStringLiteral("propTitleRefused"));
  // Horizontal scrolling is off, so the long refusal sentence has to wrap to stay readable in a
  // narrow sidebar.
  refused_->setWordWrap(true);
  refused_->hide();
  col->addWidget(refused_);
  captions_ << caption(QStringLiteral("Payload"), content);
  col->addWidget(captions_.last());
  payload_ = new AutoCloseTextField(1, content);
  payload_->setObjectName(QStringLiteral("propPayload"));
  col->addWidget(payload_);
  help_ = caption(PropertiesController::helpText(), content);
  QFont helpFont = help_->font();
  helpFont.setPixelSize(10);
  help_->setFont(helpFont);
  help_->setWordWrap(true);
  col->addWidget(help_);
  col->addSpacing(6);

  captions_ << caption(QStringLiteral("Color"), content);
  col->addWidget(captions_.last());
  auto* grid = new QGridLayout();
  grid->setSpacing(6);
  const QList<ColorSwatch>& list = PropertiesController::swatches();
  for (int i = 0; i < list.size(); ++i) {
    auto* s = new SwatchButton(list[i], content);
    // Seven squares to a row: index 9 lands in row 1, column 2.
    grid->addWidget(s, i / 7, i % 7);
    swatches_ << s;
    // The controller receives the index into its own swatches() list, so the squares must be
    // created in that list's order.
    connect(s, &QAbstractButton::clicked, this, [this, i] { c_.chooseColor(i); });
  }
  // The unused eighth column takes the spare width, which keeps the squares packed at the left.
  grid->setColumnStretch(7, 1);
  col->addLayout(grid);
  col->addSpacing(6);

  captions_ << caption(QStringLiteral("Shape"), content);
  col->addWidget(captions_.last());
  shape_ = new QComboBox(content);
  shape_->setObjectName(QStringLiteral("propShape"));
  // The enum value travels as item data. The handler below and refresh() both go through that
  // data, so the order shown here is free to differ from the enum's.
  for (FlowNodeShape s : {FlowNodeShape::rectangle, FlowNodeShape::rounded, FlowNodeShape::diamond, FlowNodeShape::circle,
                          FlowNodeShape::parallelogram, FlowNodeShape::hexagon})
    shape_->addItem(flowNodeShapeName(s), int(s));
  col->addWidget(shape_);
  // Kept out of captions_ because refresh() shows and hides it together with the list under it;
  // applyTheme() therefore colours it separately.
  ioCaption_ = caption(QStringLiteral("I/O Mode"), content);
  col->addWidget(ioCaption_);
  io_ = new QComboBox(content);
  io_->setObjectName(QStringLiteral("propIoMode"));
  io_->addItem(QStringLiteral("Auto"), int(IoChoice::automatic));
  io_->addItem(QStringLiteral("Input (Masukan)"), int(IoChoice::input));
  io_->addItem(QStringLiteral("Output (Keluaran)"), int(IoChoice::output));
  col->addWidget(io_);
  col->addStretch(1);

  connect(title_, &AutoCloseTextField::textChanged, this, [this](const QString& t) {
    if (!loading_) c_.editTitle(t);
  });
  connect(payload_, &AutoCloseTextField::textChanged, this, [this](const QString& t) {
    if (!loading_) c_.editPayload(t);
  });
  // activated is emitted for the user's choice and not for setCurrentIndex(), so refresh() can set
  // both lists without a loading_ check here.
  connect(shape_, &QComboBox::activated, this, [this](int i) { c_.chooseShape(FlowNodeShape(shape_->itemData(i).toInt())); });
  connect(io_, &QComboBox::activated, this, [this](int i) { c_.chooseIoMode(IoChoice(io_->itemData(i).toInt())); });
  connect(&c_, &PropertiesController::fieldsLoaded, this, &PropertiesPanel::loadFields);
  applyTheme();
  refresh();
}

bool PropertiesPanel::editingText() const {
  // The focus sits on the editor inside a field, not on the field itself, so the editors are
  // compared. The pointer is null while no widget of the application has the focus.
  const QWidget* f = QApplication::focusWidget();
  return f && (f == title_->editor() || f == payload_->editor());
}

void PropertiesPanel::loadFields() {
  // The flag must cover both setText() calls, or the loaded text would go back to the controller
  // as an edit. Text that already matches is not written again, which leaves a field the user is
  // typing in undisturbed.
  loading_ = true;
  if (title_->text() != c_.titleText()) title_->setText(c_.titleText());
  if (payload_->text() != c_.payloadText()) payload_->setText(c_.payloadText());
  loading_ = false;
  refused_->setVisible(c_.titleRefused());
  refused_->setText(QStringLiteral("Judul ini ditolak: flowchart hanya boleh memiliki satu Start dan satu Stop."));
}

void PropertiesPanel::refresh() {
  const std::optional<FlowNode> node = c_.shownNode();
  if (!node) {
    stack_->setCurrentIndex(0);
    return;
  }
  stack_->setCurrentIndex(1);
  // The controller is told which editor has the focus before loadFields() copies its texts, so
  // these two calls must keep their order.
  c_.refresh(title_->editor()->hasFocus(), payload_->editor()->hasFocus());
  loadFields();
  const bool io = node->shape == FlowNodeShape::parallelogram;
  badge_->setVisible(io);
  // The badge shows the mode in effect, with input when there is none, while the list below shows
  // the choice made. The list can therefore read Auto beside a badge that names a direction.
  if (io) badge_->setMode(effectiveIoMode(*node).value_or(QStringLiteral("input")));
  for (SwatchButton* s : std::as_const(swatches_)) {
    // A node stores the lighter shade, so that one is compared; a colour outside the palette marks
    // no square.
    s->current = s->swatch.shade300 == node->color;
    s->update();
  }
  // findData() gives -1 for a shape that is not in the list, and the box then shows no current
  // entry.
  shape_->setCurrentIndex(shape_->findData(int(node->shape)));
  ioCaption_->setVisible(io);
  io_->setVisible(io);
  io_->setCurrentIndex(io_->findData(int(PropertiesController::ioChoiceOf(*node))));
}

void PropertiesPanel::applyTheme() {
  const bool dark = scope_.isDark();
  // Starts from the widget's own palette and replaces one role, so its other colours are kept.
  auto colour = [](QWidget* w, const QColor& c) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, c);
    w->setPalette(pal);
  };
  colour(header_, FcTheme::text(dark));
  colour(empty_, FcTheme::textFaint(dark));
  for (QLabel* l : std::as_const(captions_)) colour(l, FcTheme::textDim(dark));
  colour(ioCaption_, FcTheme::textDim(dark));
  colour(help_, FcTheme::textFaint(dark));
  colour(refused_, QColor(0xFFEF5350));
  for (SwatchButton* s : std::as_const(swatches_)) {
    s->dark = dark;
    s->update();
  }
  // The input widgets need several roles at once: base and text for the fields, button and window
  // colours for the lists. They share one palette derived from the panel's.
  QPalette fp = palette();
  fp.setColor(QPalette::Base, FcTheme::pageBg(dark));
  fp.setColor(QPalette::Text, FcTheme::text(dark));
  fp.setColor(QPalette::Button, FcTheme::tabBg(dark));
  fp.setColor(QPalette::ButtonText, FcTheme::text(dark));
  fp.setColor(QPalette::Window, FcTheme::panelBg(dark));
  fp.setColor(QPalette::WindowText, FcTheme::text(dark));
  for (QWidget* w : std::initializer_list<QWidget*>{title_, payload_, shape_, io_}) w->setPalette(fp);
}
