/*
 * Builds the ribbon from one static table of groups and buttons, and sends each click to
 * WorkbenchCommands as a command. The constructor fills buttons_ and titles_ in table order, and
 * retranslate() later walks the same table by index to set the texts, so both must keep that
 * order. Availability comes back through the enablingChanged signal. Theme, language and style are
 * applied by separate methods that can be called again at any time after construction.
 */
#include "pages/desktop/ribbon_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "shell/app_scope.h"
#include "widgets/fc_theme.h"

namespace {

// One button of the table. The texts are UTF-8 literals in Indonesian and English, and tr2() picks
// between them when retranslate() runs.
struct ButtonSpec {
  WbCommand command;
  Icon icon;
  const char* tipId;
  const char* tipEn;
  // Whether keySuffix() is added to the tooltip. It should stay false for a command without keys,
  // since an empty key sequence would leave bare parentheses.
  bool withKeys;
  // retranslate() tests this pointer alone before it reads both labels, so labelEn has to be set
  // whenever this is.
  const char* labelId;  // nullptr: icon only
  const char* labelEn;
};

struct GroupSpec {
  const char* titleId;
  const char* titleEn;
  QList<ButtonSpec> buttons;
};

const QList<GroupSpec>& groups() {
  using C = WbCommand;
  using I = Icon;
  // The order here is the order on screen from left to right. The entries of the arrange group
  // carry no labels, so they get an empty one.
  static const QList<GroupSpec> list{
      {"File", "File",
       {{C::newDoc, I::newFile, "Baru", "New", true, "Baru", "New"},
        {C::open, I::open, "Buka", "Open", true, "Buka", "Open"},
        {C::save, I::save, "Simpan", "Save", true, "Simpan", "Save"},
        {C::recent, I::history, "Terbaru", "Recent", false, "Terbaru", "Recent"}}},
      {"Edit", "Edit",
       {{C::undo, I::undo, "Urungkan", "Undo", true, "Urungkan", "Undo"},
        {C::redo, I::redo, "Ulangi", "Redo", true, "Ulangi", "Redo"},
        {C::copy, I::copy, "Salin", "Copy", true, "Salin", "Copy"},
        {C::paste, I::paste, "Tempel", "Paste", true, "Tempel", "Paste"},
        {C::duplicate, I::duplicate, "Gandakan", "Dup", true, "Gandakan", "Dup"},
        {C::remove, I::trash, "Hapus", "Delete", true, "Hapus", "Delete"}}},
      {"Atur", "Arrange",
       {{C::alignLeft, I::alignLeft, "Rata Kiri", "Align Left", false, nullptr, nullptr},
        {C::alignRight, I::alignRight, "Rata Kanan", "Align Right", false, nullptr, nullptr},
        {C::alignTop, I::alignTop, "Rata Atas", "Align Top", false, nullptr, nullptr},
        {C::alignBottom, I::alignBottom, "Rata Bawah", "Align Bottom", false, nullptr, nullptr},
        {C::distributeH, I::distributeH, "Sebar Horizontal", "Distribute Horizontally", false, nullptr, nullptr},
        {C::distributeV, I::distributeV, "Sebar Vertikal", "Distribute Vertically", false, nullptr, nullptr},
        {C::toFront, I::toFront, "Ke Depan", "Bring to Front", false, nullptr, nullptr},
        {C::toBack, I::toBack, "Ke Belakang", "Send to Back", false, nullptr, nullptr},
        {C::autoLayout, I::tree, "Tata Letak Otomatis", "Auto-Layout", false, nullptr, nullptr}}},
      {"Ekspor", "Export",
       {{C::exportPng, I::image, "Ekspor PNG", "Export PNG", true, "PNG", "PNG"},
        {C::exportPdf, I::pdf, "PDF", "PDF", false, "PDF", "PDF"},
        {C::print, I::printer, "Cetak", "Print", true, "Cetak", "Print"}}},
      {"Bantuan", "Help",
       {{C::guide, I::help, "Tutorial / Panduan", "Tutorial / Guide", false, "Panduan", "Guide"},
        {C::about, I::info, "Tentang", "About", false, "Tentang", "About"}}},
  };
  return list;
}

// Shortcut suffixes as the tooltips write them.
QString keySuffix(WbCommand c) {
  // Redo and remove have a fixed text; the others are written from their key sequence.
  // PortableText spells the keys the same on each platform, so a Ctrl+S sequence gives "
  // (Ctrl+S)".
  switch (c) {
    case WbCommand::redo: return QStringLiteral(" (Ctrl+Y)");
    case WbCommand::remove: return QStringLiteral(" (Del)");
    default: return QStringLiteral(" (") + keysOf(c).toString(QKeySequence::PortableText) + QLatin1Char(')');
  }
}

class GroupSeparator : public QWidget {
 public:
  using QWidget::QWidget;
  bool dark = true;
  QSize sizeHint() const override { return {1, 10}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // The line stops 8 pixels short at both ends: in a bar 60 pixels high it runs from 8 to 52.
    p.fillRect(QRect(0, 8, 1, height() - 16), FcTheme::border(dark));
  }
};

}  // namespace

RibbonBtn::RibbonBtn(Icon icon, WbCommand command, QWidget* parent)
    : QAbstractButton(parent), icon_(icon), command_(command) {
  setCursor(Qt::PointingHandCursor);
  // Without a focus policy a click leaves the keyboard focus where it was, so a command such as
  // copy or paste does not first take it from the widget being worked in.
  setFocusPolicy(Qt::NoFocus);
  // Makes Qt repaint on entering and leaving, which the underMouse() test in paintEvent() depends
  // on.
  setAttribute(Qt::WA_Hover);
}

void RibbonBtn::setStyle(RibbonStyle style) {
  style_ = style;
  // The size hint depends on the style, so the layout has to ask for it again; update() alone
  // would repaint at the old size.
  updateGeometry();
  update();
}

QSize RibbonBtn::sizeHint() const {
  if (!showsLabel()) return {30, 30};
  QFont f = font();
  // Must be the same pixel size as in paintEvent(), or the measured width would not fit the drawn
  // label. A label 50 pixels wide gives 62, one of 20 gives the minimum of 44.
  f.setPixelSize(10);
  const int w = QFontMetrics(f).horizontalAdvance(label_) + 12;
  return {std::max(44, w), 46};
}

void RibbonBtn::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // A disabled button gets no hover background and uses the faint colour for both icon and label.
  const bool reacts = isEnabled();
  if (reacts && underMouse()) {
    p.setPen(Qt::NoPen);
    p.setBrush(FcTheme::tabBg(dark_));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
  }
  const QColor iconColour = reacts ? FcTheme::textMuted(dark_) : FcTheme::textFaint(dark_);
  if (showsLabel()) {
    // In the 46-pixel height the icon takes y 7 to 23 and the label 26 to 40. Without a label the
    // icon is centred, which in a 30-pixel square also puts it at 7.
    paintIcon(p, icon_, QRectF((width() - 16) / 2.0, 7, 16, 16), iconColour, kIconLight);
    QFont f = font();
    f.setPixelSize(10);
    p.setFont(f);
    p.setPen(reacts ? FcTheme::textDim(dark_) : FcTheme::textFaint(dark_));
    p.drawText(QRectF(0, 26, width(), 14), Qt::AlignHCenter | Qt::AlignVCenter, label_);
  } else {
    paintIcon(p, icon_, QRectF((width() - 16) / 2.0, (height() - 16) / 2.0, 16, 16), iconColour, kIconLight);
  }
}

RibbonBar::RibbonBar(WorkbenchCommands& commands, AppScope& scope, QWidget* parent)
    : QWidget(parent), commands_(commands), scope_(scope) {
  setObjectName(QStringLiteral("ribbonBar"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 0, 8, 0);
  row->setSpacing(0);
  for (const GroupSpec& g : groups()) {
    auto* group = new QWidget(this);
    auto* column = new QVBoxLayout(group);
    column->setContentsMargins(6, 2, 6, 2);
    column->setSpacing(0);
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(2);
    for (const ButtonSpec& b : g.buttons) {
      auto* btn = new RibbonBtn(b.icon, b.command, group);
      btn->setObjectName(QStringLiteral("ribbon_%1").arg(int(b.command)));
      // The command is captured by value, so the handler does not depend on the loop's reference.
      connect(btn, &QAbstractButton::clicked, this, [this, c = b.command] { commands_.run(c); });
      buttons->addWidget(btn);
      buttons_ << btn;
    }
    column->addStretch(1);
    column->addLayout(buttons);
    auto* title = new QLabel(group);
    title->setAlignment(Qt::AlignHCenter);
    QFont tf = title->font();
    tf.setPixelSize(9);
    title->setFont(tf);
    column->addWidget(title);
    column->addStretch(1);
    titles_ << title;
    row->addWidget(group);
    auto* sep = new GroupSeparator(this);
    sep->setFixedWidth(1);
    separators_ << sep;
    row->addWidget(sep);
  }
  // Takes the spare width, so the groups stay together at the left.
  row->addStretch(1);
  connect(&commands_, &WorkbenchCommands::enablingChanged, this, &RibbonBar::refreshEnabling);
  // These calls need the lists filled above: retranslate() indexes into them without a bounds
  // check. They also give the new widgets their first texts, colours, enabled state and style.
  retranslate();
  applyTheme();
  refreshEnabling();
  setStyle(RibbonStyle::icons);
}

RibbonBtn* RibbonBar::button(WbCommand command) const {
  for (RibbonBtn* b : buttons_)
    if (b->command() == command) return b;
  // Reached for a command that has no button in the table, so callers must allow for null.
  return nullptr;
}

void RibbonBar::setStyle(RibbonStyle style) {
  style_ = style;
  for (RibbonBtn* b : std::as_const(buttons_)) b->setStyle(style);
  // The group titles are shown in the labels style only; the icon style hides them and the column
  // closes up.
  for (QLabel* t : std::as_const(titles_)) t->setVisible(style == RibbonStyle::labels);
}

void RibbonBar::applyTheme() {
  const bool dark = scope_.isDark();
  for (RibbonBtn* b : std::as_const(buttons_)) b->setDark(dark);
  for (QLabel* t : std::as_const(titles_)) {
    QPalette pal = t->palette();
    pal.setColor(QPalette::WindowText, FcTheme::textFaint(dark));
    t->setPalette(pal);
  }
  for (QWidget* s : std::as_const(separators_)) {
    // The list holds plain widget pointers. The cast is valid because the constructor adds nothing
    // but GroupSeparator objects to it.
    static_cast<GroupSeparator*>(s)->dark = dark;
    s->update();
  }
  update();
}

void RibbonBar::retranslate() {
  // i runs on across the groups while gi counts them: the first group has four buttons, so the
  // second starts at buttons_[4].
  int i = 0;
  int gi = 0;
  for (const GroupSpec& g : groups()) {
    titles_[gi++]->setText(scope_.tr2(QString::fromUtf8(g.titleId), QString::fromUtf8(g.titleEn)));
    for (const ButtonSpec& b : g.buttons) {
      RibbonBtn* btn = buttons_[i++];
      QString tip = scope_.tr2(QString::fromUtf8(b.tipId), QString::fromUtf8(b.tipEn));
      if (b.withKeys) tip += keySuffix(b.command);
      btn->setToolTip(tip);
      btn->setAccessibleName(tip);
      btn->setLabel(b.labelId ? scope_.tr2(QString::fromUtf8(b.labelId), QString::fromUtf8(b.labelEn)) : QString());
    }
  }
}

void RibbonBar::refreshEnabling() {
  // Asks for every button's state again instead of tracking what changed, so it can be called at
  // any moment.
  for (RibbonBtn* b : std::as_const(buttons_)) b->setEnabled(commands_.ribbonEnabled(b->command()));
}

void RibbonBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The theme is read at each paint, so the update() at the end of applyTheme() is enough to
  // change the background.
  p.fillRect(rect(), FcTheme::chromeBg(scope_.isDark()));
}
