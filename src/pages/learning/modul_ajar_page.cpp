/*
 * Shows one lesson plan, the first that semuaModulAjar() returns, in two layouts: from kWideFrom
 * up, a sidebar of meetings beside one open card; below that, a scrolling column with a
 * collapsible card per meeting. A resize or show picks the layout through chooseLayout(), which
 * builds each one on first need and keeps it. In the wide layout a tapped tile or step() goes to
 * selectMeeting(), which stores selected_ and lets updateSelection() bring tiles, subtitle, card
 * and scroll position in line; in the narrow one step() moves the keyboard focus between card
 * headers. Downloads run from downloadPdf() through composing, the save dialog and writing to
 * finishDownload(), with downloading_ holding both buttons back meanwhile.
 */
#include "pages/learning/modul_ajar_page.h"

#include <QApplication>
#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "controllers/native_file_dialog.h"
#include "data/lesson_plan_content.h"
#include "pages/learning/pdf_composer.h"
#include "painters/icons.h"
#include "services/learning/learning_documents.h"
#include "shell/app_scope.h"
#include "shell/app_theme.h"
#include "shell/router.h"
#include "widgets/snack_bar.h"

namespace {

// The page's fixed colours: kInk is for titles and headings, kMuted for secondary text and the
// chevron, and the two navies for the sidebar gradient.
const QColor kPageGround(0xF8, 0xF9, 0xFE);
const QColor kNavy(0x1A, 0x1F, 0x4E);
const QColor kNavyDeep(0x12, 0x16, 0x3A);
const QColor kInk(0x1F, 0x24, 0x3D);
const QColor kMuted(0x5F, 0x66, 0x80);

// One meeting's two shades. They are the ends of its gradients; alone, light also colours section
// icons and number badges, and dark the "Pertemuan N" label on a card.
struct Accent {
  QColor light, dark;
};

// The meeting's pair of colours, by its position.
Accent accentOf(int index) {
  static const Accent pairs[4] = {{QColor(0x6C, 0x63, 0xFF), QColor(0x4A, 0x47, 0xA3)},
                                  {QColor(0xFF, 0x65, 0x84), QColor(0xE5, 0x3E, 0x6E)},
                                  {QColor(0x43, 0xE9, 0x7B), QColor(0x29, 0xA1, 0x5E)},
                                  {QColor(0xFF, 0xB3, 0x47), QColor(0xE5, 0x89, 0x2D)}};
  // The second modulo keeps a negative index inside the table: -1 % 4 is -1, plus 4 is 3, so -1
  // takes the last pair. From 4 up the pairs repeat, so index 5 takes pair 1.
  return pairs[((index % 4) + 4) % 4];
}

// Gives a style sheet brush from the top left corner to the bottom right one. The coordinates 0
// and 1 are shares of the painted box, so the same text fits a box of any size.
QString gradient(const Accent& a) {
  return QStringLiteral("qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 %1, stop:1 %2)").arg(a.light.name(), a.dark.name());
}

// Colour and icon that mark a learning stage on its card.
struct StageLook {
  QColor colour;
  Icon icon;
};

// The comparison is exact and case-sensitive. A stage text other than these two, an empty one
// included, gets the purple look with the refresh icon.
StageLook stageLook(const QString& tahap) {
  if (tahap == u"MEMAHAMI") return {QColor(0x42, 0xA5, 0xF5), Icon::bulb};
  if (tahap == u"MENGAPLIKASI") return {QColor(0x66, 0xBB, 0x6A), Icon::wrench};
  return {QColor(0xAB, 0x47, 0xBC), Icon::refresh};
}

// Darker text on a stage's light tint reads better than the bright stage colour.
QColor readable(const QColor& c) { return c.darker(135); }

// Makes the labels for nearly all of the page's text. The parent owns the label; pass wrap as
// false where the text must stay on one line, such as beside a fixed-width mark.
QLabel* text(const QString& s, int px, int weight, const QColor& colour, QWidget* parent, bool wrap = true) {
  auto* l = new QLabel(s, parent);
  // Plain text makes characters such as < or & in the lesson plan appear as written instead of
  // being read as markup.
  l->setTextFormat(Qt::PlainText);
  l->setFont(AppTheme::font(px, weight));
  l->setWordWrap(wrap);
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, colour);
  l->setPalette(pal);
  // HexArgb keeps the alpha: white at alpha 180 becomes #b4ffffff, which a style sheet reads as
  // translucent white. The default name() would drop it and give solid white.
  l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name(QColor::HexArgb)));
  return l;
}

QLabel* icon(Icon i, const QColor& colour, int size, QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setPixmap(iconPixmap(i, colour, size));
  l->setFixedSize(size, size);
  l->setStyleSheet(QStringLiteral("background: transparent;"));
  return l;
}

// A square label with centred text. The ground is any style sheet background value, so a colour
// name and a gradient() text both work; a radius of half the size makes a circle, as with size 22
// and radius 11.
QLabel* numberBadge(const QString& s, int size, const QString& ground, const QColor& fg, int radius, QWidget* parent) {
  auto* l = new QLabel(s, parent);
  l->setAlignment(Qt::AlignCenter);
  l->setFixedSize(size, size);
  // The font follows the badge size: 44 gives 17 px, 28 to 39 give 13 px, and the small 22 px
  // badges give 11 px.
  l->setFont(AppTheme::font(size >= 40 ? 17 : size >= 28 ? 13 : 11, QFont::Bold));
  l->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: %3px;").arg(ground, fg.name()).arg(radius));
  return l;
}

// A white (or tinted) rounded card.
QFrame* card(const QString& name, const QString& ground, QWidget* parent, const QString& border = QStringLiteral("#E6E8F2")) {
  auto* f = new QFrame(parent);
  f->setObjectName(name);
  // The name in the selector limits the look to this frame. QLabel is itself a QFrame, so a bare
  // QFrame rule would draw the border and ground around each label in the card too.
  f->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 16px; }").arg(name, ground, border));
  return f;
}

// A round 40 px button with a 22 px icon. Its hover ground is translucent white, which shows on
// the dark headers it is used on, and keyboard focus gets the same ground.
QToolButton* iconButton(Icon i, const QColor& colour, const QString& tip, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setIcon(iconSet(i, colour, 22, IconSetKind::fadedDisabled));
  b->setIconSize(QSize(22, 22));
  b->setFixedSize(40, 40);
  b->setAutoRaise(true);
  b->setToolTip(tip);
  // The button has no text, so the tip doubles as the name a screen reader announces.
  b->setAccessibleName(tip);
  b->setCursor(Qt::PointingHandCursor);
  b->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 20px; background: transparent; }"
                                  "QToolButton:hover, QToolButton:focus { background: rgba(255,255,255,40); }"));
  return b;
}

// Wraps content in a frameless vertical scroll area. The content is renamed to name + "Body" and
// from then on belongs to the scroll area, so callers may create it without a parent.
QScrollArea* scrollArea(const QString& name, QWidget* content, QWidget* parent, const QColor& ground) {
  auto* s = new QScrollArea(parent);
  s->setObjectName(name);
  s->setFrameShape(QFrame::NoFrame);
  // Resizable content follows the viewport's width, so long labels wrap instead of running out
  // sideways; that is why the horizontal bar can be switched off.
  s->setWidgetResizable(true);
  s->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  content->setObjectName(name + QStringLiteral("Body"));
  content->setAutoFillBackground(false);
  s->setWidget(content);
  s->setStyleSheet(QStringLiteral("QScrollArea#%1, QWidget#%1Body { background: %2; border: none; }").arg(name, ground.name(QColor::HexArgb)));
  // A selector, so the ground is not handed down to every widget inside.
  s->viewport()->setObjectName(name + QStringLiteral("Viewport"));
  s->viewport()->setStyleSheet(QStringLiteral("QWidget#%1Viewport { background: %2; }").arg(name, ground.name(QColor::HexArgb)));
  return s;
}

QWidget* infoCard(const ModulAjar& plan, QWidget* parent) {
  QFrame* f = card(QStringLiteral("infoCard"),
                   QStringLiteral("qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #283593, stop:1 #1A1F4E)"), parent,
                   QStringLiteral("#283593"));
  auto* col = new QVBoxLayout(f);
  col->setContentsMargins(20, 18, 20, 18);
  col->setSpacing(10);
  auto* head = new QHBoxLayout;
  head->setSpacing(10);
  head->addWidget(icon(Icon::info, Qt::white, 22, f));
  head->addWidget(text(QStringLiteral("Informasi Umum"), 17, QFont::Bold, Qt::white, f), 1);
  col->addLayout(head);
  // Label and value pairs in display order. Phase and class share one row, and the time allocation
  // is worked out from the whole plan instead of read from one field.
  const QList<std::pair<QString, QString>> rows{
      {QStringLiteral("Mata Pelajaran"), plan.mataPelajaran},
      {QStringLiteral("Fase / Kelas"), plan.fase + QStringLiteral(" / ") + plan.kelas},
      {QStringLiteral("Elemen"), plan.elemen},
      {QStringLiteral("Alokasi Waktu"), learning_docs::allocationText(plan)}};
  for (const auto& [label, value] : rows) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    QLabel* l = text(label, 13, QFont::Normal, QColor(255, 255, 255, 180), f, false);
    // The same fixed width for each label lines the values up in a second column. Both are aligned
    // to the top, so a value that wraps starts level with its label.
    l->setFixedWidth(130);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QLabel* v = text(value, 13, QFont::DemiBold, Qt::white, f);
    v->setObjectName(QStringLiteral("infoValue"));
    row->addWidget(l, 0, Qt::AlignTop);
    row->addWidget(v, 1);
    col->addLayout(row);
  }
  return f;
}

QWidget* capaianCard(const ModulAjar& plan, QWidget* parent) {
  QFrame* f = card(QStringLiteral("capaianCard"), QStringLiteral("#FFFFFF"), parent);
  auto* col = new QVBoxLayout(f);
  col->setContentsMargins(20, 18, 20, 18);
  col->setSpacing(10);
  auto* head = new QHBoxLayout;
  head->setSpacing(10);
  head->addWidget(icon(Icon::flag, QColor(0x6C, 0x63, 0xFF), 22, f));
  head->addWidget(text(QStringLiteral("Capaian Pembelajaran"), 17, QFont::Bold, kInk, f), 1);
  col->addLayout(head);
  col->addWidget(text(plan.capaianPembelajaran, 14, QFont::Normal, QColor(0x3A, 0x40, 0x58), f));
  return f;
}

// A titled part of a meeting's body.
QVBoxLayout* sectionTile(QVBoxLayout* into, Icon i, const QString& title, const QColor& colour, QWidget* parent) {
  // Adds an icon and title row to the given column and returns the empty, indented column below
  // it, which the caller then fills.
  auto* box = new QVBoxLayout;
  box->setSpacing(8);
  auto* head = new QHBoxLayout;
  head->setSpacing(8);
  head->addWidget(icon(i, colour, 20, parent));
  head->addWidget(text(title, 15, QFont::Bold, kInk, parent), 1);
  box->addLayout(head);
  auto* content = new QVBoxLayout;
  // The indent of 28 is the 20 px icon plus the 8 px spacing of the title row, so the content
  // starts right under the title text.
  content->setContentsMargins(28, 0, 0, 0);
  content->setSpacing(6);
  box->addLayout(content);
  // The section is a bare layout whose widgets are children of the parent. Removing the layout
  // alone would leave them on screen, so buildBody() has to delete them one by one.
  into->addLayout(box);
  return content;
}

// Puts a mark (badge, bullet or icon) before a wrapping text. The mark is item 0 and the text
// label item 1, and tahapCard() relies on that order when it names the label. The row has no
// parent until the caller adds it to a layout.
QHBoxLayout* markedLine(QWidget* mark, const QString& s, QWidget* parent, int px = 14, const QColor& colour = QColor(0x3A, 0x40, 0x58)) {
  auto* row = new QHBoxLayout;
  row->setSpacing(8);
  // Top alignment keeps the mark beside the first line when the text wraps over several.
  row->addWidget(mark, 0, Qt::AlignTop);
  row->addWidget(text(s, px, QFont::Normal, colour, parent), 1);
  return row;
}

// One learning stage as a tinted card: the title, the numbered parts that splitSteps() makes of
// the description, then the optional extra steps as bullets.
QWidget* tahapCard(const DeepLearningTahap& t, QWidget* parent) {
  const StageLook look = stageLook(t.tahap);
  auto* f = new QFrame(parent);
  f->setObjectName(QStringLiteral("tahapCard"));
  // The stage colour appears twice: thinned to alpha 26 as the ground and at full strength as the
  // 5 px bar on the left. HexArgb is needed to carry the alpha into the style text.
  f->setStyleSheet(QStringLiteral("QFrame#tahapCard { background: %1; border: none; border-left: 5px solid %2; border-radius: 10px; }")
                       .arg(withAlpha(look.colour, 26).name(QColor::HexArgb), look.colour.name()));
  auto* col = new QVBoxLayout(f);
  col->setContentsMargins(16, 12, 14, 12);
  col->setSpacing(6);
  auto* head = new QHBoxLayout;
  head->setSpacing(8);
  head->addWidget(icon(look.icon, readable(look.colour), 20, f));
  // The principle follows the stage in brackets, as in "MEMAHAMI (...)"; when it is empty, the
  // brackets are left out as well.
  QLabel* title = text(t.tahap + (t.prinsip.isEmpty() ? QString() : QStringLiteral(" (") + t.prinsip + u')'), 14, QFont::Bold,
                       readable(look.colour), f);
  // stageTitles() finds the titles by this object name, so the two must change together.
  title->setObjectName(QStringLiteral("tahapTitle"));
  head->addWidget(title, 1);
  col->addLayout(head);
  const QStringList steps = learning_docs::splitSteps(t.deskripsi);
  for (qsizetype i = 0; i < steps.size(); ++i) {
    QLabel* n = text(QString::number(i + 1) + u'.', 13, QFont::Bold, readable(look.colour), f, false);
    // One width for each number makes the sentences start at the same x, whether the number has
    // one digit or two.
    n->setFixedWidth(22);
    QHBoxLayout* row = markedLine(n, steps[i], f, 13);
    row->itemAt(1)->widget()->setObjectName(QStringLiteral("tahapSentence"));
    col->addLayout(row);
  }
  // The step list is optional and must be tested before it is dereferenced; without it the card
  // ends after the numbered sentences.
  if (t.langkah) {
    for (const QString& step : *t.langkah) {
      QLabel* bullet = text(QStringLiteral("•"), 13, QFont::Bold, readable(look.colour), f, false);
      bullet->setFixedWidth(12);
      QHBoxLayout* row = markedLine(bullet, step, f, 13);
      // The left margin of 30 is the 22 px number column plus the 8 px spacing, so the bullets
      // start where the sentences above them do.
      row->setContentsMargins(30, 0, 0, 0);
      row->itemAt(1)->widget()->setObjectName(QStringLiteral("tahapStep"));
      col->addLayout(row);
    }
  }
  return f;
}

// The worksheet card: title, instructions, then the questions, numbered from 1 by their position
// in the list.
QWidget* lkpdCard(const Lkpd& lkpd, QWidget* parent) {
  const QColor green(0x2E, 0x7D, 0x32);
  auto* f = new QFrame(parent);
  f->setObjectName(QStringLiteral("lkpdCard"));
  f->setStyleSheet(QStringLiteral("QFrame#lkpdCard { background: #EAF7EC; border: 1px solid #C8E6C9; border-radius: 12px; }"));
  auto* col = new QVBoxLayout(f);
  col->setContentsMargins(16, 14, 16, 14);
  col->setSpacing(8);
  auto* head = new QHBoxLayout;
  head->setSpacing(8);
  head->addWidget(icon(Icon::clipboard, green, 20, f));
  head->addWidget(text(lkpd.judul, 15, QFont::Bold, QColor(0x1B, 0x5E, 0x20), f), 1);
  col->addLayout(head);
  col->addWidget(text(lkpd.petunjuk, 13, QFont::Normal, QColor(0x33, 0x4D, 0x36), f));
  for (qsizetype i = 0; i < lkpd.soal.size(); ++i)
    col->addLayout(markedLine(numberBadge(QString::number(i + 1), 22, green.name(), Qt::white, 11, f), lkpd.soal[i], f, 13));
  return f;
}

// A chevron that turns half a turn while its card is open.
class Chevron : public QWidget {
 public:
  explicit Chevron(QWidget* parent) : QWidget(parent) { setFixedSize(28, 28); }
  // A plain field, so whoever changes it must also call update() to have the chevron redrawn.
  qreal turn = 0;  // 0 closed .. 1 open

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // With the origin in the middle, the rotation turns the icon in place: a turn of 0.5 gives 90
    // degrees, and 1 points it the other way up. The target rectangle is therefore centred on 0,0,
    // and the empty source rectangle stands for the whole pixmap.
    p.translate(width() / 2.0, height() / 2.0);
    p.rotate(180 * turn);
    p.drawPixmap(QRectF(-11, -11, 22, 22), iconPixmap(Icon::expandMore, kMuted, 22), QRectF());
  }
};

}  // namespace

// ---- PertemuanCard ------------------------------------------------------------------------------

PertemuanCard::PertemuanCard(const Pertemuan& pertemuan, int index, bool initiallyExpanded, bool collapsible,
                             bool reduceMotion, QWidget* parent)
    : QWidget(parent), pertemuan_(&pertemuan), index_(index), expanded_(initiallyExpanded), collapsible_(collapsible),
      reduceMotion_(reduceMotion) {
  // The card keeps a pointer to the meeting, not a copy, so the Pertemuan passed in must outlive
  // the card or be replaced through setPertemuan().
  setObjectName(QStringLiteral("pertemuanCard"));
  // A QWidget subclass does not paint a style sheet ground or border by itself; this attribute
  // makes it do so.
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(QStringLiteral("QWidget#pertemuanCard { background: #FFFFFF; border: 1px solid #E6E8F2; border-radius: 16px; }"));
  auto* col = new QVBoxLayout(this);
  // The card's own border stays visible around its parts.
  col->setContentsMargins(1, 1, 1, 1);
  col->setSpacing(0);
  buildHeader();
  col->addWidget(header_);
  body_ = new QWidget(this);
  body_->setObjectName(QStringLiteral("pertemuanBody"));
  body_->setStyleSheet(QStringLiteral("QWidget#pertemuanBody { background: transparent; }"));
  bodyLayout_ = new QVBoxLayout(body_);
  bodyLayout_->setContentsMargins(20, 4, 20, 20);
  bodyLayout_->setSpacing(16);
  col->addWidget(body_);
  fillHeader();
  // A closed card leaves its body empty until the first toggle(). The narrow layout creates a card
  // for each meeting at once, so this keeps its opening cheap.
  if (expanded_) buildBody();
  // Comes last because it works on body_ and the chevron, which must exist by then. Without
  // animation the card stands in its final state from the first frame.
  setBodyShown(expanded_, false);
}

// Creates the header's widgets once, without any meeting's data. fillHeader() writes the texts and
// colours, so the same widgets can serve another meeting later.
void PertemuanCard::buildHeader() {
  header_ = new QWidget(this);
  header_->setObjectName(QStringLiteral("pertemuanHeader"));
  header_->setAttribute(Qt::WA_StyledBackground);
  // The focus tint shows which header the keyboard is on, and in the narrow layout that is what
  // step() moves.
  header_->setStyleSheet(QStringLiteral("QWidget#pertemuanHeader { background: transparent; border-radius: 16px; }"
                                        "QWidget#pertemuanHeader:focus { background: #F1F0FF; }"));
  auto* row = new QHBoxLayout(header_);
  row->setContentsMargins(16, 14, 14, 14);
  row->setSpacing(14);
  // Text and ground are left empty here because fillHeader() sets both from the meeting.
  badge_ = numberBadge(QString(), 44, QString(), Qt::white, 12, header_);
  row->addWidget(badge_, 0, Qt::AlignTop);
  auto* col = new QVBoxLayout;
  col->setSpacing(2);
  label_ = text(QString(), 12, QFont::Bold, Qt::black, header_, false);
  title_ = text(QString(), 15, QFont::DemiBold, kInk, header_);
  // Labels without text interaction let the mouse events through to header_, where eventFilter()
  // turns a click into a toggle.
  title_->setTextInteractionFlags(Qt::NoTextInteraction);
  label_->setTextInteractionFlags(Qt::NoTextInteraction);
  col->addWidget(label_);
  col->addWidget(title_);
  tags_ = new QWidget(header_);
  auto* tagRow = new QHBoxLayout(tags_);
  tagRow->setContentsMargins(0, 4, 0, 0);
  tagRow->setSpacing(6);
  // This stretch pushes the tags to the left and must stay the last item of the row: fillHeader()
  // removes the items in front of it and inserts new ones there.
  tagRow->addStretch(1);
  col->addWidget(tags_);
  row->addLayout(col, 1);
  auto* chev = new Chevron(header_);
  // The member has a more general type, because Chevron exists in this source file alone;
  // setBodyShown() casts it back.
  chevron_ = chev;
  chev->turn = expanded_ ? 1 : 0;
  chev->setVisible(collapsible_);
  row->addWidget(chev, 0, Qt::AlignVCenter);
  chevronTurn_ = new QVariantAnimation(this);
  chevronTurn_->setDuration(300);
  connect(chevronTurn_, &QVariantAnimation::valueChanged, this, [chev](const QVariant& v) {
    chev->turn = v.toReal();
    chev->update();
  });
  // A card that cannot collapse takes no focus, shows no hand cursor and installs no filter, so
  // clicks and keys on its header do nothing.
  if (collapsible_) {
    header_->setFocusPolicy(Qt::StrongFocus);
    header_->setCursor(Qt::PointingHandCursor);
    header_->installEventFilter(this);
  }
}

// Writes everything in the header that depends on the meeting or its position. It may run any
// number of times, because it clears the old tags first.
void PertemuanCard::fillHeader() {
  const Accent a = accentOf(index_);
  const Pertemuan& p = *pertemuan_;
  badge_->setText(QString::number(p.nomor));
  badge_->setStyleSheet(QStringLiteral("background: %1; color: white; border-radius: 12px;").arg(gradient(a)));
  label_->setText(QStringLiteral("Pertemuan ") + QString::number(p.nomor));
  label_->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(a.dark.name()));
  title_->setText(p.judul);
  header_->setAccessibleName(label_->text() + QStringLiteral(": ") + p.judul);
  auto* tagRow = static_cast<QHBoxLayout*>(tags_->layout());
  // Stops at one item, the trailing stretch: with two tags the count is 3 and the loop runs twice.
  // takeAt() hands over the layout item without its widget, so both are deleted here.
  while (tagRow->count() > 1) {
    QLayoutItem* item = tagRow->takeAt(0);
    delete item->widget();
    delete item;
  }
  auto addTag = [&](Icon i, const QString& label, const QColor& colour) {
    auto* tag = new QWidget(tags_);
    tag->setObjectName(QStringLiteral("tag"));
    tag->setAttribute(Qt::WA_StyledBackground);
    tag->setStyleSheet(QStringLiteral("QWidget#tag { background: %1; border-radius: 9px; }").arg(withAlpha(colour, 36).name(QColor::HexArgb)));
    auto* r = new QHBoxLayout(tag);
    r->setContentsMargins(8, 3, 10, 3);
    r->setSpacing(4);
    r->addWidget(icon(i, colour.darker(115), 14, tag));
    QLabel* t = text(label, 12, QFont::Bold, colour.darker(125), tag, false);
    t->setObjectName(QStringLiteral("tagText"));
    r->addWidget(t);
    // Inserting at count() - 1 places the tag right before the stretch, so tags appear in the
    // order they are added: Game, then Tes.
    tagRow->insertWidget(tagRow->count() - 1, tag);
  };
  if (p.adaGame) addTag(Icon::trophy, QStringLiteral("Game"), QColor(0xFF, 0xA0, 0x00));
  if (p.adaTes) addTag(Icon::quiz, QStringLiteral("Tes"), QColor(0x1E, 0x88, 0xE5));
  // A hidden widget takes no room in a layout, so a meeting without tags leaves no gap under its
  // title.
  tags_->setVisible(p.adaGame || p.adaTes);
}

QStringList PertemuanCard::tagTexts() const {
  QStringList out;
  for (QLabel* l : tags_->findChildren<QLabel*>(QStringLiteral("tagText"))) out << l->text();
  return out;
}

// Reads the titles from the labels in the body, so the list is empty as long as the body has not
// been built.
QStringList PertemuanCard::stageTitles() const {
  QStringList out;
  for (QLabel* l : body_->findChildren<QLabel*>(QStringLiteral("tahapTitle"))) out << l->text();
  return out;
}

// Empties the body and builds it again from the current meeting, so it serves both the first
// opening and a change of meeting.
void PertemuanCard::buildBody() {
  // takeAt() returns null once the layout is empty, which ends the loop. Deleting a widget's
  // layout item does not delete the widget, so that is done first.
  while (QLayoutItem* item = bodyLayout_->takeAt(0)) {
    if (QWidget* w = item->widget()) delete w;
    else if (QLayout* l = item->layout()) {
      // Sections are layouts of widgets: delete their widgets with them.
      std::function<void(QLayout*)> clear = [&clear](QLayout* lay) {
        // Sections hold layouts inside layouts, so the function calls itself, which is why it is a
        // std::function and not a plain lambda. For a nested layout the item is the layout itself;
        // it is deleted after its contents are gone.
        while (QLayoutItem* it = lay->takeAt(0)) {
          if (it->widget()) delete it->widget();
          if (it->layout()) clear(it->layout());
          delete it;
        }
      };
      clear(l);
    }
    delete item;
  }
  const Pertemuan& p = *pertemuan_;
  const Accent a = accentOf(index_);
  auto* rule = new QFrame(body_);
  rule->setFixedHeight(1);
  rule->setStyleSheet(QStringLiteral("background: #ECEEF5; border: none;"));
  bodyLayout_->addWidget(rule);
  sectionTile(bodyLayout_, Icon::clock, QStringLiteral("Alokasi Waktu"), a.light, body_)
      ->addWidget(text(p.alokasiWaktu, 14, QFont::Normal, QColor(0x3A, 0x40, 0x58), body_));
  QVBoxLayout* goals = sectionTile(bodyLayout_, Icon::target, QStringLiteral("Tujuan Pembelajaran"), a.light, body_);
  // Goals are numbered from 1 by their position in the list, in round badges of the meeting's
  // light shade.
  for (qsizetype i = 0; i < p.tujuan.size(); ++i)
    goals->addLayout(markedLine(numberBadge(QString::number(i + 1), 22, a.light.name(), Qt::white, 11, body_), p.tujuan[i].teks, body_));
  QVBoxLayout* prereq = sectionTile(bodyLayout_, Icon::person, QStringLiteral("Kompetensi Awal"), a.light, body_);
  for (const KompetensiAwal& k : p.kompetensiAwal) {
    QLabel* bullet = text(QStringLiteral("•"), 15, QFont::Bold, a.light, body_, false);
    bullet->setFixedWidth(12);
    prereq->addLayout(markedLine(bullet, k.teks, body_));
  }
  QVBoxLayout* media = sectionTile(bodyLayout_, Icon::tools, QStringLiteral("Media, Alat & Sumber"), a.light, body_);
  // Each group is its category as a small heading, followed by its items with a check mark.
  for (const MediaAlat& group : p.mediaAlat) {
    media->addWidget(text(group.kategori, 13, QFont::Bold, kMuted, body_));
    for (const QString& item : group.items) media->addLayout(markedLine(icon(Icon::checkCircleOutline, a.light, 18, body_), item, body_, 13));
  }
  // The stage cards keep the plan's order and go straight into the body's column, with the
  // worksheet last.
  for (const DeepLearningTahap& t : p.tahapan) bodyLayout_->addWidget(tahapCard(t, body_));
  bodyLayout_->addWidget(lkpdCard(p.lkpd, body_));
}

// Reuses the card for another meeting, which is how the wide layout changes its content. The new
// meeting must stay alive like the first, since its address is kept.
void PertemuanCard::setPertemuan(const Pertemuan& pertemuan, int index) {
  pertemuan_ = &pertemuan;
  index_ = index;
  fillHeader();
  if (expanded_) buildBody();
}

void PertemuanCard::toggle() {
  if (!collapsible_) return;
  expanded_ = !expanded_;
  // The body is built at the first opening and kept afterwards, so later toggles just show or hide
  // it.
  if (expanded_ && bodyLayout_->count() == 0) buildBody();
  setBodyShown(expanded_, !reduceMotion_);
}

// Brings body and chevron to the open or closed state. Animated, the body's maximum height runs
// between 0 and its full height while the opacity follows; otherwise the end state is set at once.
void PertemuanCard::setBodyShown(bool shown, bool animate) {
  auto* chev = static_cast<Chevron*>(chevron_);
  if (!animate) {
    // A run still in progress would go on changing the height after this call, so it is stopped
    // before the limit is lifted.
    if (expand_) expand_->stop();
    body_->setMaximumHeight(QWIDGETSIZE_MAX);
    body_->setVisible(shown);
    if (bodyFade_) bodyFade_->setOpacity(1);
    chev->turn = shown ? 1 : 0;
    chev->update();
    return;
  }
  // Effect and animation are made together at the first animated change, so testing one covers
  // both. The body takes ownership of the effect.
  if (!bodyFade_) {
    bodyFade_ = new QGraphicsOpacityEffect(body_);
    body_->setGraphicsEffect(bodyFade_);
    expand_ = new QPropertyAnimation(body_, "maximumHeight", this);
    expand_->setDuration(350);
    expand_->setEasingCurve(QEasingCurve::OutCubic);
    connect(expand_, &QVariantAnimation::valueChanged, this, [this] {
      // The opacity is the visible share of the full height: with 400 px in full and a limit of
      // 100, it is 0.25. qMax keeps an empty body from causing a division by zero.
      const int full = qMax(1, body_->sizeHint().height());
      bodyFade_->setOpacity(qBound(0.0, body_->maximumHeight() / double(full), 1.0));
    });
    connect(expand_, &QAbstractAnimation::finished, this, [this] {
      // Reads expanded_ when the run ends. After opening, the height limit is lifted so the body
      // can grow when a narrower window wraps its text onto more lines; after closing, the body is
      // hidden so it takes no room.
      if (expanded_) {
        body_->setMaximumHeight(QWIDGETSIZE_MAX);
        bodyFade_->setOpacity(1);
      } else {
        body_->hide();
      }
    });
  }
  // Stopping before the end does not emit finished, so an interrupted closing run cannot hide a
  // body that is being opened again.
  expand_->stop();
  const int full = body_->sizeHint().height();
  body_->show();
  // Closing starts from the height on screen: a body of 400 px that has opened as far as 150
  // shrinks from 150 instead of jumping to 400 first.
  expand_->setStartValue(shown ? 0 : qMin(full, body_->height()));
  expand_->setEndValue(shown ? full : 0);
  expand_->start();
  chevronTurn_->stop();
  // Starting from the present angle lets a quick second toggle turn the chevron back from where it
  // is.
  chevronTurn_->setStartValue(chev->turn);
  chevronTurn_->setEndValue(shown ? 1.0 : 0.0);
  chevronTurn_->start();
}

// Toggles the card on a mouse release, Enter or Space on its header. Returning true ends the event
// there; other events get the normal handling.
bool PertemuanCard::eventFilter(QObject* watched, QEvent* event) {
  if (watched == header_) {
    if (event->type() == QEvent::MouseButtonRelease) {
      toggle();
      return true;
    }
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        toggle();
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

// ---- SidebarPertemuanTile -----------------------------------------------------------------------

SidebarPertemuanTile::SidebarPertemuanTile(const Pertemuan& p, int index, bool reduceMotion, QWidget* parent)
    : QWidget(parent), index_(index) {
  // Prepares the tile's texts in advance, so paintEvent() only has to draw them. The line breaks
  // are fixed here for a tile 300 px wide.
  setObjectName(QStringLiteral("sidebarTile"));
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(QStringLiteral("Pertemuan %1: ").arg(p.nomor) + p.judul);
  // The fixed vertical policy holds the tile at the height from sizeHint(), so the list does not
  // stretch it.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  number_ = QString::number(p.nomor);
  label_ = QStringLiteral("Pertemuan %1").arg(p.nomor);
  // Two lines at most, the rest cut with an ellipsis; measured in the
  // selected tile's bolder face, so selecting never adds a line.
  const QFontMetrics fm(AppTheme::font(13, QFont::DemiBold));
  // This comes to 216: the 300 px tile less 12 before the badge, 32 for the badge, 12 after it, 16
  // at the right and 12 more to spare. paintEvent() has 228 px for the text at full width, so the
  // lines still fit in a slightly narrower tile.
  const int width = 300 - 12 - 32 - 12 - 16 - 12;
  QString first = p.judul, second;
  if (fm.horizontalAdvance(p.judul) > width) {
    // The cut moves back from space to space until the text before it fits: "Aaa Bbb Ccc" is tried
    // at 11, then 7, then 3. If no space is left, lastIndexOf() gives -1, and the title becomes a
    // single line with an ellipsis.
    int cut = p.judul.size();
    while (cut > 0 && fm.horizontalAdvance(p.judul.left(cut)) > width) cut = p.judul.lastIndexOf(u' ', cut - 1);
    if (cut > 0) {
      first = p.judul.left(cut);
      // Skips the space at the cut, so the second line does not start with a blank.
      second = fm.elidedText(p.judul.mid(cut + 1), Qt::ElideRight, width);
    } else {
      first = fm.elidedText(p.judul, Qt::ElideRight, width);
    }
  }
  // The line break inside title_ is what textBlockHeight() counts and what drawText() breaks at.
  title_ = second.isEmpty() ? first : first + u'\n' + second;
  setToolTip(p.judul);
  // The tile paints its badge and texts itself: eighteen tiles of styled
  // labels were most of the page's first frame, and a painted look can move
  // between its two states.
  look_ = new QVariantAnimation(this);
  // A duration of 0 also serves as the mark for reduced motion; setSelected() tests it and then
  // skips the animation.
  look_->setDuration(reduceMotion ? 0 : 200);
  look_->setEasingCurve(QEasingCurve::InOutCubic);
  connect(look_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    // The state between 0 for a plain tile and 1 for the selected one; paintEvent() blends its
    // colours by it.
    amount_ = v.toDouble();
    update();
  });
}

QSize SidebarPertemuanTile::sizeHint() const {
  // The text block or the 32 px badge, whichever is taller, with 10 px above and below, so a tile
  // is at least 52 px high.
  return QSize(300, 10 + std::max(32, textBlockHeight()) + 10);
}

// Height of the label, a 3 px gap and one or two title lines. paintEvent() uses the same fonts and
// gap, so a change in one place needs the same change in the other. The bolder title face is
// always measured, so selecting does not alter the height.
int SidebarPertemuanTile::textBlockHeight() const {
  const QFontMetrics label(AppTheme::font(11, QFont::Bold)), title(AppTheme::font(13, QFont::DemiBold));
  const int lines = title_.count(u'\n') + 1;
  return label.height() + 3 + title.height() + (lines - 1) * title.lineSpacing();
}

void SidebarPertemuanTile::setSelected(bool selected) {
  // Nothing to do when the state is already right and at rest. During a running change the call
  // goes on and aims the animation at the target again.
  if (selected == selected_ && look_->state() != QAbstractAnimation::Running) return;
  selected_ = selected;
  look_->stop();
  const double target = selected ? 1.0 : 0.0;
  // With reduced motion, or while the tile is not visible, the end state is set directly, so a
  // tile marked before the page appears shows no animation.
  if (look_->duration() == 0 || !isVisible()) {
    amount_ = target;
    update();
    return;
  }
  // Starts from the present blend, so a change that is reversed halfway turns back without a jump.
  look_->setStartValue(amount_);
  look_->setEndValue(target);
  look_->start();
}

void SidebarPertemuanTile::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const double t = amount_;
  const Accent a = accentOf(index_);
  // Blends two colours channel by channel, alpha included: from 0 to 1 in t, white at alpha 170
  // rises to solid white.
  auto mix = [t](const QColor& from, const QColor& to) {
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t, from.greenF() + (to.greenF() - from.greenF()) * t,
                            from.blueF() + (to.blueF() - from.blueF()) * t,
                            from.alphaF() + (to.alphaF() - from.alphaF()) * t);
  };
  // The selected look: a light translucent ground and border, and the accent bar.
  if (t > 0) {
    // The extra half pixel puts the 1 px outline on pixel centres, which keeps its straight edges
    // sharp under antialiasing.
    const QRectF r = QRectF(rect()).adjusted(8.5, 2.5, -8.5, -2.5);
    p.setBrush(QColor(255, 255, 255, int(std::lround(22 * t))));
    p.setPen(QPen(QColor(255, 255, 255, int(std::lround(46 * t))), 1));
    p.drawRoundedRect(r, 12, 12);
    QLinearGradient bar(0, r.top() + 12, 0, r.bottom() - 12);
    bar.setColorAt(0, a.light);
    bar.setColorAt(1, a.dark);
    p.setPen(Qt::NoPen);
    p.setBrush(bar);
    // The painter's opacity fades the gradient as a whole, without blending its two colours
    // separately. It is set back to 1 afterwards, or what is drawn next would be faded too.
    p.setOpacity(t);
    p.drawRoundedRect(QRectF(r.right() - 8, r.center().y() - 12, 4, 24), 2, 2);
    p.setOpacity(1);
  }
  // The badge: faint, or filled with the meeting's gradient.
  const QRectF badge(12, 10, 32, 32);
  p.setPen(Qt::NoPen);
  // The faint ground fades out while the gradient below fades in: halfway its alpha is 13 of 26.
  // At either end just one of the two is drawn.
  if (t < 1) {
    p.setBrush(QColor(255, 255, 255, int(std::lround(26 * (1 - t)))));
    p.drawRoundedRect(badge, 9, 9);
  }
  if (t > 0) {
    QLinearGradient fill(badge.topLeft(), badge.bottomRight());
    fill.setColorAt(0, a.light);
    fill.setColorAt(1, a.dark);
    p.setOpacity(t);
    p.setBrush(fill);
    p.drawRoundedRect(badge, 9, 9);
    p.setOpacity(1);
  }
  p.setFont(AppTheme::font(13, QFont::Bold));
  p.setPen(mix(QColor(255, 255, 255, 170), Qt::white));
  p.drawText(badge, Qt::AlignCenter, number_);
  // "Pertemuan N" over the title, the pair centred on the badge when shorter.
  const qreal left = badge.right() + 12, right = width() - 16;
  const QFont labelFont = AppTheme::font(11, QFont::Bold);
  const QFontMetrics lm(labelFont);
  // A text block 26 px high is moved down by 3 to sit centred beside the 32 px badge; a taller one
  // starts level with the badge at 10.
  const qreal top = 10 + std::max(0, (32 - textBlockHeight()) / 2);
  p.setFont(labelFont);
  p.setPen(mix(QColor(255, 255, 255, 130), a.light.lighter(125)));
  p.drawText(QRectF(left, top, right - left, lm.height()), Qt::AlignLeft | Qt::AlignVCenter, label_);
  // A font weight is not blended here, so it switches halfway. The line breaks were measured in
  // the bolder face and hold for both.
  const QFont titleFont = AppTheme::font(13, t >= 0.5 ? QFont::DemiBold : QFont::Normal);
  p.setFont(titleFont);
  p.setPen(mix(QColor(255, 255, 255, 170), Qt::white));
  p.drawText(QRectF(left, top + lm.height() + 3, right - left, height() - top - lm.height() - 3), Qt::AlignLeft | Qt::AlignTop,
             title_);
}

// Reports the position in the list, which selectMeeting() expects, and not the meeting's own
// number.
void SidebarPertemuanTile::mouseReleaseEvent(QMouseEvent*) { Q_EMIT tapped(index_); }

// ---- ModulAjarPage ------------------------------------------------------------------------------

ModulAjarPage::ModulAjarPage(AppScope& scope, QWidget* parent)
    : QWidget(parent), scope_(scope), plan_(semuaModulAjar().first()) {
  // No layout is built here; the first resize or show does that, when the width is known. Taking
  // the first plan requires that the list is not empty.
  setObjectName(QStringLiteral("modulAjarPage"));
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(QStringLiteral("QWidget#modulAjarPage { background: %1; }").arg(kPageGround.name()));
  setFocusPolicy(Qt::StrongFocus);
  layouts_ = new QStackedLayout(this);
  auto* previous = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), this);
  auto* next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), this);
  // Limits the keys to the page and its children having the focus, so they do not act while the
  // focus is elsewhere in the window.
  previous->setContext(Qt::WidgetWithChildrenShortcut);
  next->setContext(Qt::WidgetWithChildrenShortcut);
  connect(previous, &QShortcut::activated, this, [this] { step(-1); });
  connect(next, &QShortcut::activated, this, [this] { step(1); });
}

// Selects the layout for the present width. Once built, a layout stays in the stack, so going back
// to it keeps its widgets and, in the narrow one, the opened cards.
void ModulAjarPage::chooseLayout() {
  wide_ = width() >= kWideFrom;
  if (wide_ && !wideRoot_) layouts_->addWidget(wideRoot_ = buildWide());
  if (!wide_ && !narrowRoot_) layouts_->addWidget(narrowRoot_ = buildNarrow());
  layouts_->setCurrentWidget(wide_ ? wideRoot_ : narrowRoot_);
  // The layout now shown may be new or may have been hidden during a change, so selection and
  // download state are applied again. Buttons built while a download runs are disabled this way.
  updateSelection();
  updateDownloadControls();
}

// Builds the wide layout and sets the members that updateSelection() uses. That method takes a set
// wideRoot_ as the sign that they all exist, so none of them may be made later than this.
QWidget* ModulAjarPage::buildWide() {
  auto* root = new QWidget(this);
  root->setObjectName(QStringLiteral("wideLayout"));
  auto* row = new QHBoxLayout(root);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);

  // The sidebar of meetings.
  auto* side = new QWidget(root);
  side->setObjectName(QStringLiteral("pertemuanSidebar"));
  side->setAttribute(Qt::WA_StyledBackground);
  side->setStyleSheet(QStringLiteral("QWidget#pertemuanSidebar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2); }")
                          .arg(kNavy.name(), kNavyDeep.name()));
  side->setFixedWidth(300);
  auto* sideCol = new QVBoxLayout(side);
  sideCol->setContentsMargins(0, 12, 0, 8);
  sideCol->setSpacing(0);
  auto* head = new QHBoxLayout;
  head->setContentsMargins(8, 0, 16, 0);
  head->setSpacing(6);
  QToolButton* back = iconButton(Icon::back, Qt::white, QStringLiteral("Kembali"), side);
  back->setObjectName(QStringLiteral("backButton"));
  connect(back, &QToolButton::clicked, this, &ModulAjarPage::closePage);
  head->addWidget(back);
  head->addWidget(text(QStringLiteral("RPP"), 20, QFont::Bold, Qt::white, side), 1);
  sideCol->addLayout(head);
  auto* info = new QVBoxLayout;
  info->setContentsMargins(20, 6, 16, 14);
  info->setSpacing(4);
  info->addWidget(text(plan_.elemen, 14, QFont::DemiBold, Qt::white, side));
  sidebarLine_ = text(learning_docs::sidebarClassLine(plan_), 12, QFont::Normal, QColor(255, 255, 255, 170), side);
  sidebarLine_->setObjectName(QStringLiteral("sidebarClassLine"));
  info->addWidget(sidebarLine_);
  sideCol->addLayout(info);
  auto* divider = new QFrame(side);
  divider->setFixedHeight(1);
  divider->setStyleSheet(QStringLiteral("background: rgba(255,255,255,30); border: none;"));
  sideCol->addWidget(divider);
  // Created without a parent, because scrollArea() below hands it over to the scroll area.
  auto* listBody = new QWidget;
  auto* list = new QVBoxLayout(listBody);
  list->setContentsMargins(0, 8, 0, 8);
  list->setSpacing(2);
  for (int i = 0; i < plan_.daftarPertemuan.size(); ++i) {
    auto* tile = new SidebarPertemuanTile(plan_.daftarPertemuan[i], i, scope_.reduceMotion(), listBody);
    connect(tile, &SidebarPertemuanTile::tapped, this, &ModulAjarPage::selectMeeting);
    tiles_ << tile;
    list->addWidget(tile);
  }
  // Takes up the spare height, so a short list stays at the top.
  list->addStretch(1);
  sidebarList_ = scrollArea(QStringLiteral("sidebarList"), listBody, side, Qt::transparent);
  // setStyleSheet() replaces the whole sheet, so the scroll bar rules are appended to what
  // scrollArea() has set.
  sidebarList_->setStyleSheet(sidebarList_->styleSheet() +
                              QStringLiteral("QScrollBar:vertical { background: transparent; width: 8px; margin: 2px; }"
                                             "QScrollBar::handle:vertical { background: rgba(255,255,255,60); border-radius: 3px; min-height: 24px; }"
                                             "QScrollBar::add-line, QScrollBar::sub-line { height: 0; }"
                                             "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }"));
  sideCol->addWidget(sidebarList_, 1);
  auto* divider2 = new QFrame(side);
  divider2->setFixedHeight(1);
  divider2->setStyleSheet(QStringLiteral("background: rgba(255,255,255,30); border: none;"));
  sideCol->addWidget(divider2);
  auto* foot = new QHBoxLayout;
  foot->setContentsMargins(12, 8, 12, 0);
  sidebarDownload_ = iconButton(Icon::download, Qt::white, QStringLiteral("Download PDF"), side);
  sidebarDownload_->setObjectName(QStringLiteral("sidebarDownload"));
  connect(sidebarDownload_, &QToolButton::clicked, this, &ModulAjarPage::downloadPdf);
  foot->addWidget(sidebarDownload_);
  foot->addStretch(1);
  sideCol->addLayout(foot);
  row->addWidget(side);

  // The right pane: the top bar over the selected meeting.
  auto* pane = new QWidget(root);
  auto* paneCol = new QVBoxLayout(pane);
  paneCol->setContentsMargins(0, 0, 0, 0);
  paneCol->setSpacing(0);
  auto* top = new QWidget(pane);
  top->setObjectName(QStringLiteral("topBar"));
  top->setAttribute(Qt::WA_StyledBackground);
  top->setStyleSheet(QStringLiteral("QWidget#topBar { background: #FFFFFF; border-bottom: 1px solid #E6E8F2; }"));
  auto* topCol = new QVBoxLayout(top);
  topCol->setContentsMargins(28, 14, 28, 14);
  topCol->setSpacing(2);
  topTitle_ = text(plan_.elemen, 18, QFont::Bold, kInk, top);
  topTitle_->setObjectName(QStringLiteral("topBarTitle"));
  // Left empty; updateSelection() writes the subtitle, and chooseLayout() calls it right after
  // building.
  topSubtitle_ = text(QString(), 13, QFont::Normal, kMuted, top);
  topSubtitle_->setObjectName(QStringLiteral("topBarSubtitle"));
  topCol->addWidget(topTitle_);
  topCol->addWidget(topSubtitle_);
  paneCol->addWidget(top);
  auto* content = new QWidget;
  auto* contentCol = new QVBoxLayout(content);
  contentCol->setContentsMargins(28, 24, 28, 32);
  contentCol->setSpacing(16);
  contentCol->addWidget(infoCard(plan_, content));
  contentCol->addWidget(capaianCard(plan_, content));
  // Always open and not collapsible. This one card shows whichever meeting is selected and gets
  // new content through setPertemuan().
  wideCard_ = new PertemuanCard(plan_.daftarPertemuan[selected_], selected_, true, false, scope_.reduceMotion(), content);
  contentCol->addWidget(wideCard_);
  contentCol->addStretch(1);
  wideScroll_ = scrollArea(QStringLiteral("wideContent"), content, pane, kPageGround);
  paneCol->addWidget(wideScroll_, 1);
  // Sends the keys of both scroll areas through eventFilter(), which would otherwise not see them.
  wideScroll_->installEventFilter(this);
  sidebarList_->installEventFilter(this);
  fadeEffect_ = new QGraphicsOpacityEffect(content);
  fadeEffect_->setOpacity(1);
  content->setGraphicsEffect(fadeEffect_);
  fade_ = new QPropertyAnimation(fadeEffect_, "opacity", this);
  fade_->setDuration(400);
  fade_->setEasingCurve(QEasingCurve::OutCubic);
  fade_->setStartValue(0.0);
  fade_->setEndValue(1.0);
  // An enabled effect has the content drawn through an off-screen pixmap on each repaint, so it is
  // switched off once the content is fully visible.
  connect(fade_, &QAbstractAnimation::finished, this, [this] { fadeEffect_->setEnabled(false); });
  row->addWidget(pane, 1);
  // The pane fades in on opening.
  ++fadeRuns_;
  if (!scope_.reduceMotion()) fade_->start();
  else fadeEffect_->setEnabled(false);
  return root;
}

// Builds the narrow layout as one scrolling column. The header is part of the scrolled content, so
// it moves away with the rest.
QWidget* ModulAjarPage::buildNarrow() {
  auto* content = new QWidget;
  auto* col = new QVBoxLayout(content);
  col->setContentsMargins(0, 0, 0, 24);
  col->setSpacing(14);
  auto* header = new QWidget(content);
  header->setObjectName(QStringLiteral("narrowHeader"));
  header->setAttribute(Qt::WA_StyledBackground);
  header->setStyleSheet(QStringLiteral("QWidget#narrowHeader { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #283593, stop:1 %1);"
                                       " border-bottom-left-radius: 24px; border-bottom-right-radius: 24px; }").arg(kNavyDeep.name()));
  auto* headCol = new QVBoxLayout(header);
  headCol->setContentsMargins(8, 10, 8, 22);
  headCol->setSpacing(4);
  auto* bar = new QHBoxLayout;
  QToolButton* back = iconButton(Icon::back, Qt::white, QStringLiteral("Kembali"), header);
  back->setObjectName(QStringLiteral("narrowBack"));
  connect(back, &QToolButton::clicked, this, &ModulAjarPage::closePage);
  headerDownload_ = iconButton(Icon::download, Qt::white, QStringLiteral("Download PDF"), header);
  headerDownload_->setObjectName(QStringLiteral("headerDownload"));
  connect(headerDownload_, &QToolButton::clicked, this, &ModulAjarPage::downloadPdf);
  bar->addWidget(back);
  bar->addStretch(1);
  bar->addWidget(headerDownload_);
  headCol->addLayout(bar);
  auto* titles = new QVBoxLayout;
  titles->setContentsMargins(16, 4, 16, 0);
  titles->setSpacing(4);
  titles->addWidget(text(QStringLiteral("RPP · Rencana Pelaksanaan Pembelajaran"), 20, QFont::Bold, Qt::white, header));
  titles->addWidget(text(QStringLiteral("Kelas X — Informatika"), 13, QFont::Normal, QColor(255, 255, 255, 190), header));
  headCol->addLayout(titles);
  col->addWidget(header);
  auto* cards = new QVBoxLayout;
  cards->setContentsMargins(16, 4, 16, 0);
  cards->setSpacing(14);
  cards->addWidget(infoCard(plan_, content));
  cards->addWidget(capaianCard(plan_, content));
  for (int i = 0; i < plan_.daftarPertemuan.size(); ++i) {
    // Each card starts closed and collapsible, so its body is not built until it is opened.
    auto* c = new PertemuanCard(plan_.daftarPertemuan[i], i, false, true, scope_.reduceMotion(), content);
    narrowCards_ << c;
    cards->addWidget(c);
  }
  col->addLayout(cards);
  col->addStretch(1);
  narrowScroll_ = scrollArea(QStringLiteral("narrowContent"), content, this, kPageGround);
  // The column scrolls even when its content fits.
  narrowScroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  narrowScroll_->installEventFilter(this);
  // The scroll area starts as a child of the page; adding it to this root's layout moves it under
  // the root.
  auto* root = new QWidget(this);
  root->setObjectName(QStringLiteral("narrowLayout"));
  auto* rootCol = new QVBoxLayout(root);
  rootCol->setContentsMargins(0, 0, 0, 0);
  rootCol->addWidget(narrowScroll_);
  return root;
}

// An index outside the list is ignored. Choosing the meeting already shown still scrolls to the
// top and fades in again.
void ModulAjarPage::selectMeeting(int index) {
  if (index < 0 || index >= plan_.daftarPertemuan.size()) return;
  selected_ = index;
  updateSelection();
  // The fade exists from the moment the wide layout is built; before that, only the selection is
  // stored.
  if (fade_) {
    ++fadeRuns_;
    fade_->stop();
    if (scope_.reduceMotion()) {
      fadeEffect_->setEnabled(false);
    } else {
      // The previous run switched the effect off when it finished, so without this the opacity
      // would change unseen.
      fadeEffect_->setEnabled(true);
      fadeEffect_->setOpacity(0);
      fade_->start();
    }
  }
}

QVariantAnimation* ModulAjarPage::fadeAnimation() const { return fade_; }

// Brings the wide layout in line with selected_. Until that layout is built there is nothing to
// update, and chooseLayout() calls this again later.
void ModulAjarPage::updateSelection() {
  if (!wideRoot_) return;
  for (SidebarPertemuanTile* t : std::as_const(tiles_)) t->setSelected(t->index() == selected_);
  // value() gives null for a position without a tile. The 8 px margin keeps the tile off the
  // list's edge.
  if (SidebarPertemuanTile* t = tiles_.value(selected_)) sidebarList_->ensureWidgetVisible(t, 0, 8);
  topSubtitle_->setText(learning_docs::topBarSubtitle(plan_, selected_));
  // Compares addresses, not contents: the card points into the same list, so an equal address
  // means the meeting is already shown and the costly rebuild is skipped.
  if (&wideCard_->pertemuan() != &plan_.daftarPertemuan[selected_])
    wideCard_->setPertemuan(plan_.daftarPertemuan[selected_], selected_);
  wideScroll_->verticalScrollBar()->setValue(0);
}

// This and the two getters below return an empty string until the wide layout has been built.
QString ModulAjarPage::topBarTitle() const { return topTitle_ ? topTitle_->text() : QString(); }
QString ModulAjarPage::topBarSubtitle() const { return topSubtitle_ ? topSubtitle_->text() : QString(); }
QString ModulAjarPage::sidebarClassLine() const { return sidebarLine_ ? sidebarLine_->text() : QString(); }

// Holds none, one or two buttons, depending on which layouts have been built so far.
QList<QToolButton*> ModulAjarPage::downloadButtons() const {
  QList<QToolButton*> out;
  if (headerDownload_) out << headerDownload_;
  if (sidebarDownload_) out << sidebarDownload_;
  return out;
}

void ModulAjarPage::updateDownloadControls() {
  for (QToolButton* b : downloadButtons()) b->setEnabled(!downloading_);
}

// Composing and the save dialog both report back through callbacks. Each way out, whether failure,
// no path or success, ends in finishDownload(), which releases the buttons; a new branch must do
// the same or they stay disabled.
void ModulAjarPage::downloadPdf() {
  // One download at a time: both controls wait for the running one.
  if (downloading_) return;
  downloading_ = true;
  updateDownloadControls();
  PdfComposer::composeAsync(learning_docs::lessonPlanPdfBlocks(plan_), this, [this](const QByteArray& bytes) {
    // Empty bytes mean that composing failed, so the dialog is not opened.
    if (bytes.isEmpty()) {
      finishDownload(QStringLiteral("Gagal: dokumen PDF tidak dapat dibuat"), {});
      return;
    }
    // The callback holds its own copy of the bytes, because they are written after the user has
    // chosen a path and the outer callback has long returned.
    NativeFileDialog::saveFile(learning_docs::lessonPlanPdfName(plan_), QStringLiteral("Simpan RPP"), this,
                               [this, bytes](std::optional<QString> path) {
                                 // No path means that no file was chosen: the download ends
                                 // without a message.
                                 if (!path) {
                                   finishDownload({}, {});
                                   return;
                                 }
                                 // writeFile() returns the reason for a failure, and an empty text
                                 // for success.
                                 const QString why = PdfComposer::writeFile(bytes, *path);
                                 if (why.isEmpty())
                                   finishDownload(QStringLiteral("PDF berhasil disimpan!"), *path);
                                 else
                                   finishDownload(QStringLiteral("Gagal: ") + why, {});
                               });
  });
}

// Ends a download whatever its result. An empty message shows no snack bar, and the signal's path
// is empty unless a file was saved.
void ModulAjarPage::finishDownload(const QString& message, const QString& path) {
  // Cleared before the signal goes out, so a listener may start the next download right away.
  downloading_ = false;
  updateDownloadControls();
  if (!message.isEmpty()) SnackBar::showOn(this, message, SnackOptions{2500});
  Q_EMIT downloadFinished(path);
}

void ModulAjarPage::closePage() {
  // Goes back through the router if this page is its current screen. Without a router, on another
  // screen or when pop() refuses, the widget itself is closed.
  if (Router* router = scope_.router(); router && router->currentScreen() == this && router->pop()) return;
  close();
}

// The layout is chosen from the width at every resize, and made the first
// time it is needed.
void ModulAjarPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Acts on the first call and when the width crosses kWideFrom, with that width itself counting
  // as wide. Other resizes are left to the layouts, so they do not reset the scroll position.
  if (!layouts_->currentWidget() || (width() >= kWideFrom) != wide_) chooseLayout();
}

void ModulAjarPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!layouts_->currentWidget() || (width() >= kWideFrom) != wide_) chooseLayout();
  // The keys work at once after opening.
  if (!isAncestorOf(QApplication::focusWidget())) setFocus();
}

bool ModulAjarPage::eventFilter(QObject* watched, QEvent* event) {
  // The scroll areas would take Up and Down for scrolling; here they move
  // between meetings.
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down ||
        (ctrl && (key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown))) {
      // Handled here directly, and returning true keeps the scroll area from scrolling as well.
      // Page Up and Page Down without Ctrl are not caught, so they still scroll the text.
      keyPressEvent(key);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void ModulAjarPage::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  if (key == Qt::Key_Escape) {
    closePage();
    return;
  }
  const bool next = key == Qt::Key_Down || (ctrl && key == Qt::Key_PageDown);
  const bool previous = key == Qt::Key_Up || (ctrl && key == Qt::Key_PageUp);
  if (next || previous) {
    step(next ? 1 : -1);
    return;
  }
  // Other keys go to the base class, which passes them on to the parent.
  QWidget::keyPressEvent(event);
}

// Moves by one meeting and stops at both ends instead of wrapping round.
void ModulAjarPage::step(int by) {
  if (wide_) {
    // With 18 meetings and the last one selected, 17 + 1 is held at 17.
    selectMeeting(qBound(0, selected_ + by, int(plan_.daftarPertemuan.size()) - 1));
  } else if (!narrowCards_.isEmpty()) {
    // The position is the header that has the focus, not selected_. If none has it, either
    // direction goes to the first card.
    int at = -1;
    for (int i = 0; i < narrowCards_.size(); ++i)
      if (narrowCards_[i]->header()->hasFocus()) at = i;
    const int to = at < 0 ? 0 : qBound(0, at + by, int(narrowCards_.size()) - 1);
    narrowCards_[to]->header()->setFocus();
    // Scrolls to the header, not the whole card, since an open card can be taller than the view;
    // 24 px stay free above or below.
    narrowScroll_->ensureWidgetVisible(narrowCards_[to]->header(), 0, 24);
  }
}
