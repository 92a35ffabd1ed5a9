/*
 * Lists the examples of the current content language as tappable tiles under a heading. refresh()
 * asks the state for palette, language and examples, and rebuilds the tiles when a key made from
 * these differs from the last one, so calling it often is cheap. A tap on a tile ends in
 * exampleChosen, sent through the event queue rather than directly. The tiles belong to the scroll
 * area's host widget and are replaced as a whole, so pointers taken from rows() are good until the
 * next rebuild.
 */
#include "pages/project_editor/examples_tab.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "controllers/project_editor/project_editor_state.h"
#include "pages/project_editor/tap_target.h"
#include "pages/project_editor/workspace_style.h"
#include "painters/icons.h"
#include "services/editing/editor_palette.h"
#include "services/projects/project_rules.h"

namespace {

const QColor kAmber(0xFF, 0xC1, 0x07);

// One example: badge, title, one elided line of description, arrow.
class ExampleTile : public TapTarget {
 public:
  ExampleTile(CodeExample example, const EditorPalette& palette, std::function<void()> onTap, QWidget* parent)
      : TapTarget(std::move(onTap), false, parent), example_(std::move(example)), palette_(palette) {
    setObjectName(QStringLiteral("example:") + example_.title);
    setFixedHeight(52);
    setToolTip(example_.description);
    setAccessibleName(example_.title);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(6, 2, -6, -2);
    if (underMouse() || hasFocus()) {
      p.setPen(hasFocus() ? QPen(palette_.accent, 1) : Qt::NoPen);
      p.setBrush(palette_.hoverBackground);
      p.drawRoundedRect(box, 8, 8);
    }
    QColor tint = palette_.accent;
    tint.setAlphaF(0.12f);
    const QRectF badge(box.left() + 8, box.center().y() - 14, 28, 28);
    p.setPen(Qt::NoPen);
    p.setBrush(tint);
    p.drawRoundedRect(badge, 7, 7);
    p.drawPixmap(QPointF(badge.left() + 6, badge.top() + 6), iconPixmap(Icon::sourceFile, palette_.accent, 16, 2.0, kIconLight));
    // In a tile 240 wide the box spans 6 to 234, the badge 14 to 42 and the text 52 to 208. The 26
    // pixels kept free on the right hold the 14-pixel arrow, drawn from 212 to 226.
    const qreal textLeft = badge.right() + 10;
    const qreal textRight = box.right() - 26;
    QFont title = font();
    title.setPixelSize(12);
    title.setBold(true);
    p.setFont(title);
    p.setPen(palette_.chromeText);
    const QRectF titleBox(textLeft, box.top() + 7, textRight - textLeft, 17);
    p.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(title).elidedText(example_.title, Qt::ElideRight, int(titleBox.width())));
    QFont small = font();
    small.setPixelSize(11);
    p.setFont(small);
    p.setPen(palette_.chromeTextMuted);
    const QRectF descBox(textLeft, titleBox.bottom() + 1, textRight - textLeft, 16);
    p.drawText(descBox, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(small).elidedText(example_.description, Qt::ElideRight, int(descBox.width())));
    p.drawPixmap(QPointF(box.right() - 22, box.center().y() - 7), iconPixmap(Icon::chevronRight, palette_.chromeTextMuted, 14, 2.0, kIconLight));
  }

 private:
  CodeExample example_;
  // A reference, not a copy: the palette handed to the constructor must outlive the tile.
  const EditorPalette& palette_;
};

}  // namespace

ExamplesTab::ExamplesTab(ProjectEditorState& state, QWidget* parent) : QWidget(parent), state_(state) {
  setObjectName(QStringLiteral("examplesTab"));
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 6, 0, 0);
  v->setSpacing(4);
  auto* head = new QHBoxLayout;
  head->setContentsMargins(12, 4, 12, 4);
  head->setSpacing(8);
  icon_ = new QLabel(this);
  head->addWidget(icon_);
  heading_ = new QLabel(this);
  heading_->setObjectName(QStringLiteral("examplesHeading"));
  // Plain text keeps Qt from reading a language label as markup.
  heading_->setTextFormat(Qt::PlainText);
  head->addWidget(heading_, 1);
  v->addLayout(head);
  const ScrollList rows = scrollList(this, QStringLiteral("examplesList"));
  listHost_ = rows.host;
  list_ = rows.list;
  list_->setContentsMargins(0, 0, 0, 8);
  list_->setSpacing(0);
  v->addWidget(rows.scroll, 1);
}

// The layout also holds the trailing stretch, whose widget() is null, so it is skipped here.
QList<QWidget*> ExamplesTab::rows() const {
  QList<QWidget*> out;
  for (int i = 0; i < list_->count(); ++i)
    if (QWidget* w = list_->itemAt(i)->widget()) out.append(w);
  return out;
}

void ExamplesTab::refresh() {
  const EditorPalette& p = state_.editorPalette();
  const QString lang = state_.contentLang();
  const QList<CodeExample> examples = state_.activeExamples();
  // The key joins palette name, language and titles in order, for example
  // "name|lang|title1|title2". It contains at least one "|", so it differs from the initial empty
  // key_ and the first call builds the list even with no examples.
  QString key = p.name + u'|' + lang;
  for (const CodeExample& e : examples) key += u'|' + e.title;
  if (key == key_) return;
  key_ = key;
  icon_->setPixmap(iconPixmap(Icon::bulb, kAmber, 18, 2.0, kIconLight));
  heading_->setText(QStringLiteral("Contoh ") + projects::langLabel(lang));
  heading_->setStyleSheet(QStringLiteral("color: %1; font-size: 13px; font-weight: 600;").arg(p.chromeText.name(QColor::HexArgb)));
  setStyleSheet(QStringLiteral("#examplesList, QScrollArea { background: transparent; }"));
  // Deleting a layout item does not delete its widget, so both are deleted, the widget first while
  // the item still points to it. For the stretch the widget is null and that delete does nothing.
  while (QLayoutItem* item = list_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  // Loading may switch the language and so rebuild these rows: the tile that
  // was tapped must not be deleted inside its own event handler.
  for (const CodeExample& e : examples)
    list_->addWidget(new ExampleTile(
        e, p, [this, e] { QMetaObject::invokeMethod(this, [this, e] { Q_EMIT exampleChosen(e); }, Qt::QueuedConnection); },
        listHost_));
  // Takes up the spare height so that a few rows stay at the top; the loop above removed the
  // previous stretch with the old rows.
  list_->addStretch(1);
}
