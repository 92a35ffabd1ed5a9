/*
 * Builds the phone editor's widgets for flowchart nodes: a sheet to add one, a sheet to edit one,
 * a small shape preview and a panel that edits a node in place. Both sheets work on a shared
 * MobileNodeDraft: the fields write into it, a sync function redraws the widgets from it, and
 * MobileNodeSheets gets it only when the main button is pressed. The panel has no draft; it passes
 * each edit to MobileNodeSheets at once and takes its contents back from the model in refresh().
 * The state and the MobileNodeSheets object are held by pointer or reference, so both must outlive
 * these widgets.
 */
#include "pages/mobile/mobile_node_views.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "controllers/mobile/mobile_editor_state.h"
#include "controllers/mobile/mobile_node_sheets.h"
#include "models/flowchart_model.h"
#include "pages/mobile/mobile_sheets.h"
#include "painters/icons.h"
#include "shell/app_theme.h"
#include "widgets/auto_close_text_field.h"
#include "widgets/io_mode_badge.h"

namespace {

// The Indonesian text comes first and the English one second. Both are read as UTF-8.
QString pick(bool en, const char* id, const char* english) { return QString::fromUtf8(en ? english : id); }

// The colour goes into the style sheet through name(), which gives #RRGGBB, so an alpha value in
// the argument has no effect.
QLabel* small(const QString& text, QWidget* parent, int px = 12, QColor color = QColor(0xFF455A64)) {
  auto* l = new QLabel(text, parent);
  l->setFont(AppTheme::font(px));
  l->setStyleSheet(QStringLiteral("color:%1;").arg(color.name()));
  l->setWordWrap(true);
  return l;
}

// Each entry carries its shape as an int. selectData() finds an entry by that int and the handlers
// cast it back to FlowNodeShape, so the stored type must stay the same in all three places.
QComboBox* shapeCombo(QWidget* parent) {
  auto* c = new QComboBox(parent);
  for (FlowNodeShape s : MobileNodeSheets::shapes()) c->addItem(flowNodeShapeName(s), int(s));
  return c;
}

// Labels and values are parallel lists: values[i] is read for every label, so the value list must
// be at least as long as the label list. The value, not the label, is what ends up in the draft or
// the node.
QComboBox* modeCombo(QWidget* parent) {
  auto* c = new QComboBox(parent);
  const QStringList labels = MobileNodeSheets::modeLabels(), values = MobileNodeSheets::modeValues();
  for (int i = 0; i < labels.size(); ++i) c->addItem(labels[i], values[i]);
  return c;
}

// A value that is not in the list gives -1 from findData and selects the first entry instead, so
// the box does not go blank on an unknown shape or mode.
void selectData(QComboBox* c, const QVariant& value) {
  const int i = c->findData(value);
  c->setCurrentIndex(i < 0 ? 0 : i);
}

// The Start/Stop labels a rounded node may take, the draft's shown.
void fillTerminal(QComboBox* terminal, const QStringList& options, const QString& title) {
  // Clearing and refilling changes the current index several times. The blocker keeps those steps
  // silent, so listeners don't see half-filled states.
  const QSignalBlocker block(terminal);
  terminal->clear();
  terminal->addItems(options);
  terminal->setCurrentIndex(MobileNodeSheets::shownOption(options, title));
}

// The draft's payload and I/O mode into a sheet's fields; the mode shows only
// for a parallelogram. A field already showing its text keeps its caret. The
// add sheet's fields are line edits, the edit sheet's wrapping text fields.
template <typename Field>
void showDraft(const MobileNodeDraft& draft, Field* payload, QWidget* modeLabel, QComboBox* mode) {
  // Setting the same text again would move the caret to another place while the user types, hence
  // the comparison first. Field may be any type with text() and setText().
  if (payload->text() != draft.payload) payload->setText(draft.payload);
  const bool para = draft.shape == FlowNodeShape::parallelogram;
  modeLabel->setVisible(para);
  mode->setVisible(para);
  const QSignalBlocker block(mode);
  selectData(mode, draft.mode);
}

// The focus and disabled rules are appended to the given style, so that style must be made of
// complete rules. Auto-default lets Enter press whichever of these buttons has the focus.
QPushButton* sheetButton(const QString& text, QWidget* parent, const QString& style) {
  auto* b = new QPushButton(text, parent);
  b->setAutoDefault(true);
  b->setCursor(Qt::PointingHandCursor);
  b->setStyleSheet(style + QStringLiteral("QPushButton:focus{border:2px solid #FFB300;}"
                                          "QPushButton:disabled{background:#ECEFF1;color:#90A4AE;}"));
  return b;
}

// The three button looks: filled for the main action, plain for cancel, red for delete.
// sheetButton() adds the focus and disabled looks to each.
const QString kFilled = QStringLiteral("QPushButton{background:#00796B;color:white;border:none;border-radius:16px;"
                                       "padding:8px 18px;font-weight:600;}");
const QString kPlain = QStringLiteral("QPushButton{background:#ECEFF1;color:#263238;border:none;border-radius:16px;"
                                      "padding:8px 18px;}");
const QString kRed = QStringLiteral("QPushButton{background:#FFEBEE;color:#E53935;border:none;border-radius:16px;"
                                    "padding:8px 18px;font-weight:600;}");

// A sheet's frame: title, scrolling body, buttons at the foot.
QDialog* sheetFrame(QWidget* page, const QString& name, const QString& title, QVBoxLayout*& body,
                    QHBoxLayout*& buttons) {
  // showSheet() passes the same 0.9 and false when it places the sheet, so a change here has to be
  // made there too.
  QDialog* d = openMobileSheet(page, name, 0.9, false);
  // The white background is tied to the dialog by its object name, so it doesn't spill over to
  // child dialogs or widgets. The field rules have no such tie and reach every line edit and text
  // field in the sheet.
  d->setStyleSheet(QStringLiteral("QDialog#%1{background:white;border-top-left-radius:16px;"
                                  "border-top-right-radius:16px;}"
                                  "QLineEdit,QPlainTextEdit{border:1px solid #B0BEC5;border-radius:6px;padding:4px;}"
                                  "QLineEdit:focus,QPlainTextEdit:focus{border:2px solid #00897B;}")
                       .arg(name));
  // The cast is unchecked: openMobileSheet() has to return a dialog whose layout is already a
  // QVBoxLayout.
  auto* col = static_cast<QVBoxLayout*>(d->layout());
  col->setContentsMargins(16, 12, 16, 12);
  col->setSpacing(8);
  auto* t = new QLabel(title, d);
  t->setObjectName(name + QStringLiteral("Title"));
  t->setFont(AppTheme::font(18, QFont::Bold));
  t->setStyleSheet(QStringLiteral("color:#263238;"));
  col->addWidget(t);
  auto* scroll = new QScrollArea(d);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->viewport()->setAutoFillBackground(false);
  auto* inner = new QWidget(scroll);
  inner->setAutoFillBackground(false);
  // The body and button layouts go back to the caller through the reference parameters. The caller
  // fills them before showSheet(), which measures the content.
  body = new QVBoxLayout(inner);
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(8);
  scroll->setWidget(inner);
  col->addWidget(scroll, 1);
  buttons = new QHBoxLayout;
  // The leading stretch pushes buttons added later to the right edge. A button inserted at index 0
  // lands before it, on the left.
  buttons->addStretch(1);
  col->addLayout(buttons);
  return d;
}

// Call this last, once the fields are filled and their visibility is settled, because the height
// comes from the content's size hint. With a parent 800 high the limit is 720 - 120 = 600: content
// of 400 gets a minimum of 400, content of 900 gets 600 and scrolls. The minimum must be set
// before adjustSize(), and the sheet placed after it, when its size is known.
void showSheet(QDialog* d) {
  // The body scrolls only when the whole sheet would pass 90 % of the window.
  if (auto* scroll = d->findChild<QScrollArea*>())
    if (QWidget* inner = scroll->widget(); inner && d->parentWidget())
      scroll->setMinimumHeight(std::min(inner->sizeHint().height(), int(d->parentWidget()->height() * 0.9) - 120));
  d->adjustSize();
  placeMobileSheet(d, 0.9, false);
  d->show();
  d->activateWindow();
}

// The shape and mode row with the shape's preview and description under
// it, as both node sheets lay them out.
void addShapeRows(QVBoxLayout* body, QWidget* d, QWidget* shape, QWidget* modeLabel, QWidget* mode, QWidget* preview,
                  QWidget* description) {
  // A hidden widget takes no room in a box layout, so when the mode label and box are hidden the
  // shape box gets the whole row.
  auto* shapeRow = new QHBoxLayout;
  shapeRow->addWidget(small(QStringLiteral("Bentuk:"), d));
  shapeRow->addWidget(shape, 1);
  shapeRow->addWidget(modeLabel);
  shapeRow->addWidget(mode, 1);
  body->addLayout(shapeRow);
  auto* previewRow = new QHBoxLayout;
  previewRow->addWidget(preview, 0, Qt::AlignTop);
  previewRow->addWidget(description, 1);
  body->addLayout(previewRow);
}

}  // namespace

// ---- shape preview ------------------------------------------------------------------------------------

ShapePreview::ShapePreview(QWidget* parent) : QWidget(parent) { setFixedSize(48, 48); }

// sync calls this on every change of the sheet, so an unchanged shape and colour returns early and
// saves a repaint.
void ShapePreview::setShape(FlowNodeShape shape, quint32 color) {
  if (shape_ == shape && color_ == color) return;
  shape_ = shape;
  color_ = color;
  update();
}

// The outlines are fractions of the widget's size, which the constructor fixes at 48 by 48. The
// switch has no default: a shape without a case leaves the path empty and nothing is drawn.
void ShapePreview::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor::fromRgba(color_));
  const double w = width(), h = height();
  QPainterPath path;
  switch (shape_) {
    case FlowNodeShape::rectangle: path.addRoundedRect(QRectF(0, 0, w, h), 6, 6); break;
    // This ellipse fills the whole rectangle, so in the square preview a rounded node looks the
    // same as a circle. The circle case below uses the shorter side and would stay round in a
    // rectangle that isn't square.
    case FlowNodeShape::rounded: path.addEllipse(QRectF(0, 0, w, h)); break;
    case FlowNodeShape::diamond:
      // The corners lie 0.28 of the size from the centre. At 48 that is 13.44, so the diamond runs
      // from 10.56 to 37.44 both ways and leaves a margin that the other shapes don't have.
      path.moveTo(w / 2, h / 2 - 0.28 * h);
      path.lineTo(w / 2 + 0.28 * w, h / 2);
      path.lineTo(w / 2, h / 2 + 0.28 * h);
      path.lineTo(w / 2 - 0.28 * w, h / 2);
      path.closeSubpath();
      break;
    case FlowNodeShape::circle: path.addEllipse(QPointF(w / 2, h / 2), std::min(w, h) / 2, std::min(w, h) / 2); break;
    case FlowNodeShape::parallelogram:
      // The slant is 0.18 of the width: at 48 the top edge runs from 8.64 to 48 and the bottom
      // edge from 0 to 39.36.
      path.moveTo(0.18 * w, 0);
      path.lineTo(w, 0);
      path.lineTo(0.82 * w, h);
      path.lineTo(0, h);
      path.closeSubpath();
      break;
    case FlowNodeShape::hexagon:
      // The flat edges span the middle half of the width, 12 to 36 at 48, and the side points sit
      // at half height.
      path.moveTo(0.25 * w, 0);
      path.lineTo(0.75 * w, 0);
      path.lineTo(w, h / 2);
      path.lineTo(0.75 * w, h);
      path.lineTo(0.25 * w, h);
      path.lineTo(0, h / 2);
      path.closeSubpath();
      break;
  }
  p.drawPath(path);
}

// ---- add-node sheet -------------------------------------------------------------------------------------

QDialog* showAddNodeSheet(QWidget* page, MobileEditorState& state, MobileNodeSheets& sheets,
                          std::function<void(NodeId)> added) {
  QVBoxLayout* body;
  QHBoxLayout* buttons;
  QDialog* d = sheetFrame(page, QStringLiteral("addNodeSheet"), QStringLiteral("Tambah Node"), body, buttons);
  // The draft is shared by the handlers below and is freed with the last of them, so it lives as
  // long as the dialog's connections. Closing the sheet without adding drops it and leaves the
  // model alone.
  auto draft = std::make_shared<MobileNodeDraft>(sheets.newAddDraft());

  auto* titleLabel = small(QStringLiteral("Judul"), d);
  auto* terminal = new QComboBox(d);
  terminal->setObjectName(QStringLiteral("addNodeTerminal"));
  auto* title = new QLineEdit(draft->title, d);
  title->setObjectName(QStringLiteral("addNodeTitle"));
  auto* payload = new QLineEdit(d);
  payload->setObjectName(QStringLiteral("addNodePayload"));
  payload->setPlaceholderText(QStringLiteral("Payload / ekspresi"));
  auto* payloadLabel = small(QStringLiteral("Payload / ekspresi"), d);
  auto* hint = small(MobileNodeSheets::kFunctionsHint, d, 11, QColor(0xFF9E9E9E));
  auto* shape = shapeCombo(d);
  shape->setObjectName(QStringLiteral("addNodeShape"));
  auto* modeLabel = small(QStringLiteral("Mode:"), d);
  auto* mode = modeCombo(d);
  mode->setObjectName(QStringLiteral("addNodeMode"));
  auto* preview = new ShapePreview(d);
  auto* description = small(QString(), d);
  description->setObjectName(QStringLiteral("addNodeDescription"));
  body->addWidget(titleLabel);
  body->addWidget(terminal);
  body->addWidget(title);
  body->addWidget(payloadLabel);
  body->addWidget(payload);
  body->addWidget(hint);
  addShapeRows(body, d, shape, modeLabel, mode, preview, description);
  body->addStretch(1);
  auto* cancel = sheetButton(QStringLiteral("Batal"), d, kPlain);
  cancel->setObjectName(QStringLiteral("addNodeCancel"));
  auto* add = sheetButton(QStringLiteral("Tambah"), d, kFilled);
  add->setObjectName(QStringLiteral("addNodeAdd"));
  add->setDefault(true);
  buttons->addWidget(cancel);
  buttons->addWidget(add);

  // The pointer turns null when the dialog is destroyed, which the add handler checks before it
  // closes the sheet.
  QPointer<QDialog> dialog(d);
  MobileEditorState* st = &state;
  // The function sits behind a shared pointer so that several handlers can call the same one. Its
  // body must not use sync itself: the [=] capture would then make it own itself and it would
  // never be freed.
  auto sync = std::make_shared<std::function<void()>>();
  *sync = [=] {
    const bool rounded = draft->shape == FlowNodeShape::rounded, circle = draft->shape == FlowNodeShape::circle;
    // The options are read from the model on each run and not kept, so they match the chart as it
    // is at that moment.
    const QStringList options = MobileNodeSheets::addOptions(st->model());
    titleLabel->setText(rounded ? QStringLiteral("Label:") : circle ? QStringLiteral("Label (mis. A)") : QStringLiteral("Judul"));
    // A rounded node takes its title from the list. With no options left the list gives way to the
    // title field, which is then shown disabled, so the title can be read but not typed.
    terminal->setVisible(rounded && !options.isEmpty());
    title->setVisible(!rounded || options.isEmpty());
    title->setEnabled(!rounded);
    if (rounded && !options.isEmpty()) {
      fillTerminal(terminal, options, draft->title);
      // shownOption() may settle on an entry other than the draft's title. Taking the shown text
      // back makes sure that what is added is what the user sees. This has to come before the
      // title field is updated from the draft below.
      draft->title = terminal->currentText();
    }
    // The casts give the list one element type; with three different pointer types the loop would
    // not compile.
    for (QWidget* w : {static_cast<QWidget*>(payloadLabel), static_cast<QWidget*>(payload), static_cast<QWidget*>(hint)})
      w->setVisible(!rounded && !circle);
    if (title->text() != draft->title) title->setText(draft->title);
    showDraft(*draft, payload, modeLabel, mode);
    preview->setShape(draft->shape, draft->color);
    description->setText(MobileNodeSheets::description(draft->shape));
    // The check is made for whatever shape is chosen, not only for a rounded one, and it greys out
    // the add button when it fails.
    add->setEnabled(MobileNodeSheets::canAddRounded(st->model(), draft->shape));
  };
  // textEdited fires only for the user's own typing, so the setText() calls in sync don't come
  // back through this handler.
  QObject::connect(title, &QLineEdit::textEdited, d, [draft](const QString& t) { draft->title = t; });
  QObject::connect(payload, &QLineEdit::textEdited, d, [draft](const QString& t) { draft->payload = t; });
  // activated is sent only when the user picks an entry. The index changes made by sync don't
  // trigger it, so sync can't call itself in a loop.
  QObject::connect(terminal, &QComboBox::activated, d, [draft, terminal, sync](int) {
    draft->title = terminal->currentText();
    (*sync)();
  });
  MobileNodeSheets* sh = &sheets;
  // The shape goes through setAddShape() and not straight into the draft, since it may adjust
  // other draft fields as well. The sync afterwards shows whatever it left there.
  QObject::connect(shape, &QComboBox::activated, d, [draft, shape, sync, sh](int) {
    sh->setAddShape(*draft, FlowNodeShape(shape->currentData().toInt()));
    (*sync)();
  });
  // No sync is needed, because no other widget in the sheet depends on the mode.
  QObject::connect(mode, &QComboBox::activated, d, [draft, mode](int) { draft->mode = mode->currentData().toString(); });
  QObject::connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
  // If add() returns no id, the sheet stays open with the draft as it was. On success the sheet is
  // closed first and the callback runs after that, so the callback can open something else without
  // this sheet in the way.
  QObject::connect(add, &QPushButton::clicked, d, [dialog, draft, sh, added] {
    if (const std::optional<NodeId> id = sh->add(*draft)) {
      if (dialog) dialog->accept();
      if (added) added(*id);
    }
  });
  (*sync)();
  showSheet(d);
  // Selecting the whole default title lets the first key typed replace it.
  title->setFocus();
  title->selectAll();
  keepMobileSheetLight(d);
  return d;
}

// ---- edit-node sheet -------------------------------------------------------------------------------------

QDialog* showEditNodeSheet(QWidget* page, MobileEditorState& state, MobileNodeSheets& sheets, NodeId id) {
  // The node pointer is used only to fill the draft and is not kept, because the model may change
  // while the sheet is open. The handlers look the node up again by its id. For an unknown id no
  // sheet is built and the caller gets null.
  const FlowNode* node = state.model().findNode(id);
  if (!node) return nullptr;
  const bool en = state.english;
  QVBoxLayout* body;
  QHBoxLayout* buttons;
  QDialog* d = sheetFrame(page, QStringLiteral("editNodeSheet"), QStringLiteral("Ubah Node #%1").arg(id), body, buttons);
  auto draft = std::make_shared<MobileNodeDraft>(MobileNodeSheets::editDraft(*node));

  auto* titleLabel = small(QStringLiteral("Judul"), d);
  auto* terminal = new QComboBox(d);
  terminal->setObjectName(QStringLiteral("editNodeTerminal"));
  auto* title = new AutoCloseTextField(1, d);
  title->setObjectName(QStringLiteral("editNodeTitle"));
  title->setText(draft->title);
  auto* payloadLabel = small(QStringLiteral("Payload / ekspresi"), d);
  auto* payload = new AutoCloseTextField(2, d);
  payload->setObjectName(QStringLiteral("editNodePayload"));
  payload->setPlaceholderText(QStringLiteral("cth: a = b + c"));
  payload->setText(draft->payload);
  auto* shape = shapeCombo(d);
  shape->setObjectName(QStringLiteral("editNodeShape"));
  auto* modeLabel = small(QStringLiteral("Mode:"), d);
  auto* mode = modeCombo(d);
  mode->setObjectName(QStringLiteral("editNodeMode"));
  auto* preview = new ShapePreview(d);
  auto* description = new QLabel(d);
  description->setObjectName(QStringLiteral("editNodeDescription"));
  description->setWordWrap(true);
  // Rich text is needed for the bold, coloured first part that sync writes, and it is why sync
  // escapes the text.
  description->setTextFormat(Qt::RichText);
  auto* swatchScroll = new QScrollArea(d);
  swatchScroll->setFrameShape(QFrame::NoFrame);
  swatchScroll->setFixedHeight(40);
  swatchScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  swatchScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* swatchRow = new QWidget(swatchScroll);
  swatchRow->setObjectName(QStringLiteral("editNodeSwatches"));
  auto* sl = new QHBoxLayout(swatchRow);
  sl->setContentsMargins(2, 2, 2, 2);
  sl->setSpacing(6);
  QList<QPushButton*> swatches;
  // The palette is asked for once, with the colour the node had on opening. Choosing another
  // swatch moves the outline but does not change which swatches are offered.
  for (quint32 c : MobileNodeSheets::editPalette(draft->color)) {
    auto* b = new QPushButton(swatchRow);
    b->setFixedSize(28, 28);
    b->setProperty("swatch", c);
    // Keeps a focused swatch from becoming the dialog's default button, so that role stays with
    // Save.
    b->setAutoDefault(false);
    b->setToolTip(QColor::fromRgba(c).name(QColor::HexArgb));
    sl->addWidget(b);
    swatches << b;
  }
  // The row is handed over only after its buttons are in. This area is not set to resize its
  // widget, so the row keeps the width its buttons need and scrolls sideways when that is too
  // wide.
  swatchScroll->setWidget(swatchRow);

  body->addWidget(titleLabel);
  body->addWidget(terminal);
  body->addWidget(title);
  body->addWidget(payloadLabel);
  body->addWidget(payload);
  addShapeRows(body, d, shape, modeLabel, mode, preview, description);
  body->addWidget(small(QStringLiteral("Warna:"), d));
  body->addWidget(swatchScroll);
  body->addStretch(1);
  auto* del = sheetButton(QStringLiteral("Hapus"), d, kRed);
  del->setObjectName(QStringLiteral("editNodeDelete"));
  auto* cancel = sheetButton(pick(en, "Batal", "Cancel"), d, kPlain);
  cancel->setObjectName(QStringLiteral("editNodeCancel"));
  auto* save = sheetButton(pick(en, "Simpan", "Save"), d, kFilled);
  save->setObjectName(QStringLiteral("editNodeSave"));
  save->setDefault(true);
  // Index 0 is before the stretch from sheetFrame(), so delete stands alone on the left, away from
  // cancel and save.
  buttons->insertWidget(0, del);
  buttons->addWidget(cancel);
  buttons->addWidget(save);

  MobileEditorState* st = &state;
  MobileNodeSheets* sh = &sheets;
  auto sync = std::make_shared<std::function<void()>>();
  *sync = [=] {
    // Unlike in the add sheet, a circle shows neither a label nor a title here, and a rounded node
    // shows the terminal list whatever it holds.
    const bool rounded = draft->shape == FlowNodeShape::rounded, circle = draft->shape == FlowNodeShape::circle;
    titleLabel->setText(rounded ? QStringLiteral("Label:") : QStringLiteral("Judul"));
    titleLabel->setVisible(!circle);
    terminal->setVisible(rounded);
    title->setVisible(!rounded && !circle);
    if (rounded) fillTerminal(terminal, MobileNodeSheets::roundedOptions(st->model(), id, draft->title), draft->title);
    payloadLabel->setVisible(!rounded && !circle);
    payload->setVisible(!rounded && !circle);
    if (title->text() != draft->title) title->setText(draft->title);
    showDraft(*draft, payload, modeLabel, mode);
    {
      // The box is set from the draft, since setEditShape() decides which shape the draft ends up
      // with. The extra braces end the blocker right after this step.
      const QSignalBlocker block(shape);
      selectData(shape, int(draft->shape));
    }
    preview->setShape(draft->shape, draft->color);
    const QString text = MobileNodeSheets::description(draft->shape);
    // The text is split after the first colon: "A: b" gives a bold "A:" and a plain "b". Without a
    // colon the index is -1, so the bold part is left(0), which is empty, and the whole text comes
    // out plain.
    const int colon = text.indexOf(u':');
    const QColor c = QColor::fromRgba(draft->color);
    // Weighted brightness from 0 to 1, with green counting most. White gives 1.0 and so a black
    // heading; the teal #00796B gives about 0.34 + 0.03 = 0.37 and so the orange one.
    const bool light = 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF() > 0.5;
    // All three values go into one arg() call, which fills the places in a single pass. With
    // chained calls, a "%1" inside a description would be taken for a place to fill.
    description->setText(QStringLiteral("<b style='color:%1'>%2</b> %3")
                             .arg(light ? QStringLiteral("#000000") : QStringLiteral("#E64A19"),
                                  text.left(colon + 1).toHtmlEscaped(), text.mid(colon + 1).trimmed().toHtmlEscaped()));
    for (QPushButton* b : swatches) {
      // The match is on the full 32 bits, alpha included, while the painted background uses only
      // the RGB part.
      const quint32 sw = b->property("swatch").toUInt();
      b->setStyleSheet(QStringLiteral("QPushButton{background:%1;border-radius:14px;border:%2;}"
                                      "QPushButton:focus{border:3px solid #FFB300;}")
                           .arg(QColor::fromRgba(sw).name(),
                                sw == draft->color ? QStringLiteral("2px solid black")
                                                   : QStringLiteral("1px solid rgba(0,0,0,66)")));
    }
  };
  QObject::connect(title, &AutoCloseTextField::textChanged, d, [draft](const QString& t) { draft->title = t; });
  QObject::connect(payload, &AutoCloseTextField::textChanged, d, [draft](const QString& t) { draft->payload = t; });
  QObject::connect(terminal, &QComboBox::activated, d, [draft, terminal, sync](int) {
    draft->title = terminal->currentText();
    (*sync)();
  });
  QObject::connect(shape, &QComboBox::activated, d, [draft, shape, sync, sh, id](int) {
    // The id goes along because the rules for a new shape may depend on the node being edited. The
    // model's node itself is changed only by save().
    sh->setEditShape(*draft, id, FlowNodeShape(shape->currentData().toInt()));
    (*sync)();
  });
  QObject::connect(mode, &QComboBox::activated, d, [draft, mode](int) { draft->mode = mode->currentData().toString(); });
  for (QPushButton* b : swatches)
    QObject::connect(b, &QPushButton::clicked, d, [draft, b, sync] {
      draft->color = b->property("swatch").toUInt();
      (*sync)();
    });
  QPointer<QDialog> dialog(d);
  QObject::connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
  // If save() refuses, the sheet stays open and the draft keeps the user's input.
  QObject::connect(save, &QPushButton::clicked, d, [dialog, draft, sh, id] {
    if (sh->save(id, *draft) && dialog) dialog->accept();
  });
  // The sheet closes only when the deletion went through. Otherwise it stays open on the same
  // node.
  QObject::connect(del, &QPushButton::clicked, d, [dialog, sh, id] {
    if (sh->deleteFromSheet(id) && dialog) dialog->accept();
  });
  (*sync)();
  showSheet(d);
  // isVisible() is true only once the dialog itself is shown, so this test must come after
  // showSheet(). Rounded and circle nodes have no title field, so Save takes the focus.
  if (title->isVisible()) title->editor()->setFocus();
  else save->setFocus();
  keepMobileSheetLight(d);
  return d;
}

// ---- properties overlay -------------------------------------------------------------------------------------

NodePropertiesOverlay::NodePropertiesOverlay(MobileEditorState& state, MobileNodeSheets& sheets, QWidget* parent)
    : QFrame(parent), state_(state), sheets_(sheets) {
  // The style sheet below finds the frame by this name, so the border and white background stay
  // off its child widgets. Rename both together.
  setObjectName(QStringLiteral("nodePropertiesOverlay"));
  setStyleSheet(QStringLiteral("QFrame#nodePropertiesOverlay{background:white;border-radius:12px;"
                               "border:1px solid #CFD8DC;}"
                               "QLineEdit,QPlainTextEdit{border:1px solid #B0BEC5;border-radius:6px;padding:2px;}"
                               "QLineEdit:focus,QPlainTextEdit:focus{border:2px solid #00897B;}"));
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(12, 8, 12, 10);
  col->setSpacing(6);
  auto* head = new QHBoxLayout;
  auto* icon = new QLabel(this);
  icon->setPixmap(iconPixmap(Icon::pencil, QColor(0xFF00796B), 16));
  header_ = new QLabel(this);
  header_->setFont(AppTheme::font(12, QFont::DemiBold));
  header_->setStyleSheet(QStringLiteral("color:#00796B;"));
  // The mode given here is only a starting value; refresh() sets the real one and hides the badge
  // for shapes other than a parallelogram.
  badge_ = new IoModeBadge(QStringLiteral("input"), false, this);
  auto* more = new QPushButton(this);
  more->setObjectName(QStringLiteral("propertiesFullOptions"));
  more->setIcon(QIcon(iconPixmap(Icon::tune, QColor(0xFF455A64), 18)));
  more->setToolTip(QStringLiteral("Opsi lengkap"));
  more->setFlat(true);
  auto* close = new QPushButton(this);
  close->setObjectName(QStringLiteral("propertiesClose"));
  close->setIcon(QIcon(iconPixmap(Icon::close, QColor(0xFF455A64), 18)));
  close->setToolTip(QStringLiteral("Tutup"));
  close->setFlat(true);
  for (QPushButton* b : {more, close})
    b->setStyleSheet(QStringLiteral("QPushButton{border:none;padding:4px;border-radius:12px;background:transparent;}"
                                    "QPushButton:focus{background:#FFE082;}"));
  head->addWidget(icon);
  head->addWidget(header_);
  head->addWidget(badge_);
  head->addStretch(1);
  head->addWidget(more);
  head->addWidget(close);
  col->addLayout(head);

  terminal_ = new QComboBox(this);
  terminal_->setObjectName(QStringLiteral("propertiesTerminal"));
  title_ = new AutoCloseTextField(1, this);
  title_->setObjectName(QStringLiteral("propertiesTitle"));
  title_->setPlaceholderText(QStringLiteral("Judul"));
  // The focus events go to the inner editor and not to title_, so the filter is installed there.
  // eventFilter() compares against the same widget.
  title_->editor()->installEventFilter(this);
  problem_ = new QLabel(this);
  problem_->setObjectName(QStringLiteral("propertiesTitleProblem"));
  problem_->setStyleSheet(QStringLiteral("color:#D32F2F;"));
  problem_->setFont(AppTheme::font(10));
  problem_->hide();
  payload_ = new AutoCloseTextField(2, this);
  payload_->setObjectName(QStringLiteral("propertiesPayload"));
  payload_->setPlaceholderText(QStringLiteral("cth: a = b + c"));
  payloadHint_ = new QLabel(MobileNodeSheets::kOverlayFunctions, this);
  payloadHint_->setFont(AppTheme::font(9));
  payloadHint_->setStyleSheet(QStringLiteral("color:#9E9E9E;"));
  col->addWidget(terminal_);
  col->addWidget(title_);
  col->addWidget(problem_);
  col->addWidget(payload_);
  col->addWidget(payloadHint_);
  auto* row = new QHBoxLayout;
  shape_ = shapeCombo(this);
  shape_->setObjectName(QStringLiteral("propertiesShape"));
  shape_->setToolTip(QStringLiteral("Bentuk"));
  mode_ = modeCombo(this);
  mode_->setObjectName(QStringLiteral("propertiesMode"));
  mode_->setToolTip(QStringLiteral("Mode I/O"));
  row->addWidget(shape_, 1);
  row->addWidget(mode_, 1);
  col->addLayout(row);
  chips_ = new QWidget(this);
  chips_->setFixedHeight(26);
  auto* cl = new QHBoxLayout(chips_);
  cl->setContentsMargins(0, 0, 0, 0);
  cl->setSpacing(4);
  for (quint32 c : MobileNodeSheets::overlayChips()) {
    auto* b = new QPushButton(chips_);
    b->setFixedSize(24, 24);
    b->setProperty("chip", c);
    cl->addWidget(b);
    chipButtons_ << b;
    // The colour is bound to the chip, but the node is looked up at the click, as the panel moves
    // from node to node. The click only sets the colour; the chip's outline follows at the next
    // refresh().
    connect(b, &QPushButton::clicked, this, [this, c] {
      if (state_.propertiesNodeId) sheets_.setOverlayColor(*state_.propertiesNodeId, c);
    });
  }
  cl->addStretch(1);
  col->addWidget(chips_);
  auto* actions = new QHBoxLayout;
  // Builds one action tile: an icon over a caption inside a button, tinted with its own colour at
  // alpha 26 of 255, about 10 %. For 0xFFEF5350 the background becomes rgba(239,83,80,26). The
  // tile is added to the action row, so the order of the calls is the order on screen.
  auto tile = [this, actions](const QString& name, Icon icon, const QString& label, QColor color) {
    auto* b = new QPushButton(this);
    b->setObjectName(name);
    b->setMinimumHeight(44);
    b->setStyleSheet(QStringLiteral("QPushButton{background:%1;border:none;border-radius:8px;}"
                                    "QPushButton:focus{border:2px solid #FFB300;}")
                         .arg(QStringLiteral("rgba(%1,%2,%3,26)").arg(color.red()).arg(color.green()).arg(color.blue())));
    auto* l = new QVBoxLayout(b);
    l->setContentsMargins(2, 4, 2, 4);
    l->setSpacing(1);
    auto* i = new QLabel(b);
    i->setPixmap(iconPixmap(icon, color, 16));
    i->setAlignment(Qt::AlignCenter);
    auto* t = new QLabel(label, b);
    t->setFont(AppTheme::font(10));
    t->setAlignment(Qt::AlignCenter);
    t->setStyleSheet(QStringLiteral("color:%1;").arg(color.name()));
    // Without this the labels would take the mouse presses and the tile would react only around
    // them.
    for (QLabel* x : {i, t}) x->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->addWidget(i);
    l->addWidget(t);
    actions->addWidget(b, 1);
    return b;
  };
  delete_ = tile(QStringLiteral("propertiesDelete"), Icon::trash, QStringLiteral("Hapus"), QColor(0xFFEF5350));
  duplicate_ = tile(QStringLiteral("propertiesDuplicate"), Icon::duplicate, QStringLiteral("Duplikat"), QColor(0xFF00897B));
  fit_ = tile(QStringLiteral("propertiesFit"), Icon::fitScreen, QStringLiteral("Fit"), QColor(0xFF1E88E5));
  col->addLayout(actions);

  // The id is read when a signal arrives, not when it is connected, because one panel serves
  // different nodes over time. With no node chosen it gives -1, which the receivers of these calls
  // and signals must be able to take.
  auto id = [this]() { return state_.propertiesNodeId.value_or(-1); };
  connect(more, &QPushButton::clicked, this, [this, id] { Q_EMIT fullOptionsRequested(id()); });
  connect(close, &QPushButton::clicked, this, [this] { sheets_.closeOverlay(); });
  connect(terminal_, &QComboBox::activated, this, [this, id](int) { sheets_.pickOverlayTerminal(id(), terminal_->currentText()); });
  // While refresh() or eventFilter() fills the field, loading_ is set and the change is ignored;
  // otherwise the node's own title would be sent back as an edit. A refused title stays in the
  // field with the reason under it, so the user can go on typing. A refusal without a reason shows
  // nothing.
  connect(title_, &AutoCloseTextField::textChanged, this, [this, id](const QString& text) {
    if (loading_) return;
    const MobileTitleEdit r = sheets_.setOverlayTitle(id(), text);
    problem_->setText(r.reason);
    problem_->setVisible(!r.accepted && !r.reason.isEmpty());
  });
  connect(payload_, &AutoCloseTextField::textChanged, this, [this, id](const QString& text) {
    if (!loading_) sheets_.setOverlayPayload(id(), text);
  });
  // No loading_ check is needed for the boxes: activated comes only from the user, not from the
  // index changes in refresh().
  connect(shape_, &QComboBox::activated, this,
          [this, id](int) { sheets_.setOverlayShape(id(), FlowNodeShape(shape_->currentData().toInt())); });
  connect(mode_, &QComboBox::activated, this, [this, id](int) { sheets_.setOverlayMode(id(), mode_->currentData().toString()); });
  connect(delete_, &QPushButton::clicked, this, [this, id] { sheets_.overlayDelete(id()); });
  connect(duplicate_, &QPushButton::clicked, this, [this] { sheets_.overlayDuplicate(); });
  connect(fit_, &QPushButton::clicked, this, [this] { Q_EMIT fitRequested(); });
}

// These hand out the inner input widgets, for instance for focus. They still belong to the panel
// and must not be deleted by the caller.
QLineEdit* NodePropertiesOverlay::titleField() const { return title_->lineEdit(); }
QWidget* NodePropertiesOverlay::payloadField() const { return payload_->editor(); }

// The height is the content's own, cut to 55 % of the parent and then kept between 220 and 520.
// With a content height of 600, a parent of 800 gives 440, one of 1200 gives 520 (660 leaves the
// 600, which the upper bound cuts), and one of 300 gives 220 although 55 % is only 165. Without a
// parent 800 is assumed.
QSize NodePropertiesOverlay::sizeHint() const {
  QSize s = QFrame::sizeHint();
  const int screen = parentWidget() ? parentWidget()->height() : 800;
  s.setHeight(std::clamp(std::min(s.height(), int(screen * 0.55)), 220, 520));
  return s;
}

bool NodePropertiesOverlay::eventFilter(QObject* watched, QEvent* event) {
  // A refused title goes back to the node's own when the field is left.
  if (watched == title_->editor() && event->type() == QEvent::FocusOut && problem_->isVisible()) {
    // The node may have been deselected or deleted by the time the focus leaves. Then there is no
    // title to restore and only the message is hidden.
    if (state_.propertiesNodeId)
      if (const FlowNode* n = state_.model().findNode(*state_.propertiesNodeId)) {
        // The flag keeps the restored title from being passed to setOverlayTitle() as a new edit.
        loading_ = true;
        title_->setText(n->title);
        loading_ = false;
      }
    problem_->hide();
  }
  // The event is only watched, not consumed, so the editor still handles its own loss of focus.
  return QFrame::eventFilter(watched, event);
}

// Keys arrive here when the focused child has not used them. A push button takes Enter itself only
// when it is auto-default, which Qt turns on by itself just for buttons inside a dialog, so the
// press is made here.
void NodePropertiesOverlay::keyPressEvent(QKeyEvent* e) {
  // Escape closes the panel; Enter presses the focused tile or chip.
  if (e->key() == Qt::Key_Escape) {
    sheets_.closeOverlay();
    // Returning without the base class leaves the event accepted, so Escape doesn't go on to the
    // parent and close something else too.
    return;
  }
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
    if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
      button->click();
      return;
    }
  QFrame::keyPressEvent(e);
}

// Only restyles the chips made in the constructor; none are created or removed. A node colour that
// is not among them leaves every chip without an outline.
void NodePropertiesOverlay::rebuildChips(quint32 current) {
  for (QPushButton* b : chipButtons_) {
    const quint32 c = b->property("chip").toUInt();
    b->setStyleSheet(QStringLiteral("QPushButton{background:%1;border-radius:4px;border:%2;}"
                                    "QPushButton:focus{border:2px solid #FFB300;}")
                         .arg(QColor::fromRgba(c).name(),
                              c == current ? QStringLiteral("2px solid #00695C") : QStringLiteral("none")));
  }
}

// Brings the panel in line with the chosen node and should run after each change of that node or
// of the choice. With no node chosen, or one that is no longer in the model, it returns and leaves
// the old contents standing.
void NodePropertiesOverlay::refresh() {
  if (!state_.propertiesNodeId) return;
  const FlowNode* n = state_.model().findNode(*state_.propertiesNodeId);
  if (!n) return;
  // From here to the end the text fields' changes are ignored. A return added in between would
  // have to clear the flag first, or typing would no longer reach the node.
  loading_ = true;
  // The fields are replaced only when overlayTexts() supplies texts. When it gives none, the typed
  // text, the caret and a refusal message stay as they are while the rest of the panel is updated.
  if (const auto texts = sheets_.overlayTexts()) {
    title_->setText(texts->first);
    payload_->setText(texts->second);
    problem_->hide();
  }
  header_->setText(QStringLiteral("Node #%1").arg(n->id));
  const bool rounded = n->shape == FlowNodeShape::rounded, circle = n->shape == FlowNodeShape::circle;
  const bool para = n->shape == FlowNodeShape::parallelogram;
  badge_->setVisible(para);
  if (para) {
    // The badge shows the mode in effect and falls back to "input" if there is none. It is set
    // only when it differs, to spare needless updates.
    const QString mode = effectiveIoMode(*n).value_or(QStringLiteral("input"));
    if (badge_->mode() != mode) badge_->setMode(mode);
  }
  terminal_->setVisible(rounded);
  if (rounded) {
    const QStringList options = MobileNodeSheets::roundedOptions(state_.model(), n->id, n->title);
    // Refilling without a signal blocker is fine here, since the panel listens to activated, which
    // these calls don't send.
    terminal_->clear();
    terminal_->addItems(options);
    terminal_->setCurrentIndex(MobileNodeSheets::shownOption(options, n->title));
  }
  title_->setVisible(!rounded && !circle);
  payload_->setVisible(!rounded && !circle);
  payloadHint_->setVisible(!rounded && !circle);
  selectData(shape_, int(n->shape));
  mode_->setVisible(para);
  // The box shows what is stored in the node, while the badge shows the mode in effect, so the two
  // can differ. A missing mode, or one other than "input" and "output", is looked up as an empty
  // string; if the list has no such value, selectData() takes the first entry.
  selectData(mode_, n->ioMode && (*n->ioMode == u"input" || *n->ioMode == u"output") ? *n->ioMode : QString());
  rebuildChips(n->color);
  loading_ = false;
}
