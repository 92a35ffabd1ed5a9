/*
 * Builds the widgets and style sheets of a dark-themed screen, and swaps the pages shown in it.
 * The sheet helpers return text, the factories return styled widgets, and screenFrame() puts an
 * app bar above a scroll area. DarkScreen keeps that scroll area and replaces its content through
 * showPage(). Call setFrame() first, and releaseTokenField() before building a page that replaces
 * one with a token field, so its text and focus carry over.
 */
#include "widgets/dark_look.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "widgets/app_bar.h"
#include "widgets/spinner.h"

namespace dark_look {

// alpha runs from 0 to 255, so 40 is about 16 % opaque.
QString rgba(const QColor& c, int alpha) {
  return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(alpha);
}

// The name goes into the sheet as an id selector, so the background applies to the screen and not
// to its children; it must therefore be valid as an id.
void darkScreen(QWidget* screen, const QString& name) {
  screen->setObjectName(name);
  // A QWidget subclass does not paint a style sheet background without this attribute.
  screen->setAttribute(Qt::WA_StyledBackground);
  screen->setStyleSheet(QStringLiteral("#%1 { background: %2; }").arg(name, kGround.name()));
  screen->setFocusPolicy(Qt::StrongFocus);
}

// The title is matched by a dynamic property, so other labels in the bar, such as a badge, keep
// their own style.
QString appBarSheet() {
  return QStringLiteral("AppBar { background: #1A1A1E; border-bottom: 1px solid %1; }"
                        "QLabel[appBarTitle=\"true\"] { color: %2; font-size: 16px; font-weight: 600; }"
                        "QToolButton { color: %2; background: transparent; border: none; border-radius: 20px; }"
                        "QToolButton:hover, QToolButton:focus { background: rgba(255,255,255,0.08); }")
      .arg(kLine.name(), kText.name());
}

// The name limits only the first rule; the scroll bar rules reach the scroll bars of widgets
// inside the area as well. A line height of 0 removes the arrow buttons.
QString scrollSheet(const QString& objectName) {
  return QStringLiteral("QScrollArea#%1 { background: transparent; }"
                        "QScrollBar:vertical { width: 8px; background: transparent; }"
                        "QScrollBar::handle:vertical { background: rgba(255,255,255,0.18); border-radius: 4px; min-height: 24px; }"
                        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }")
      .arg(objectName);
}

QString fieldSheet() {
  return QStringLiteral("QLineEdit { color: %1; background: %2; border: 1px solid %3; border-radius: 10px; padding: 10px 12px; "
                        "font-size: 15px; lineedit-password-character: 8226; }"
                        "QLineEdit:focus { border: 2px solid %4; }")
      .arg(kText.name(), kGround.name(), kLine.name(), kAmber.name());
}

QLineEdit* tokenField(const QString& placeholder, QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(QStringLiteral("tokenField"));
  field->setPlaceholderText(placeholder);
  // Hides the display only; text() still returns what was typed.
  field->setEchoMode(QLineEdit::Password);
  field->addAction(iconSet(Icon::lockOpen, kMuted, 16, IconSetKind::doubleOnly, kIconLight), QLineEdit::LeadingPosition);
  field->setStyleSheet(fieldSheet());
  return field;
}

// style holds bare declarations, not a full rule, because they are wrapped in a QLabel block here.
// The label wraps unless the caller turns that off.
QLabel* label(const QString& text, QWidget* parent, const QString& style, const QString& name) {
  auto* l = new QLabel(text, parent);
  // Keeps text that looks like markup from being rendered as rich text.
  l->setTextFormat(Qt::PlainText);
  l->setWordWrap(true);
  l->setStyleSheet(QStringLiteral("QLabel { background: transparent; ") + style + QStringLiteral(" }"));
  if (!name.isEmpty()) l->setObjectName(name);
  return l;
}

QLabel* icon(Icon i, const QColor& c, int size, QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setPixmap(iconPixmap(i, c, size, 2.0, kIconLight));
  l->setFixedSize(size, size);
  l->setStyleSheet(QStringLiteral("background: transparent;"));
  return l;
}

QLabel* badge(const QString& text, const QColor& c, QWidget* parent) {
  QLabel* b = label(text, parent,
                    QStringLiteral("color: %1; background: %2; border-radius: 7px; padding: 2px 8px; font-size: 11px; "
                                   "font-weight: 700;")
                        .arg(c.name(), rgba(c, 40)));
  // label() turns wrapping on; a badge stays on one line, and the fixed policy below keeps its
  // background tight around the text.
  b->setWordWrap(false);
  b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  return b;
}

QFrame* card(QWidget* parent, int maxWidth) {
  auto* f = new QFrame(parent);
  // Matched by property, so a card's object name stays free for the caller. A bare QFrame selector
  // would also put the border on labels inside, as QLabel is a QFrame.
  f->setProperty("darkCard", true);
  f->setMaximumWidth(maxWidth);
  f->setStyleSheet(QStringLiteral("QFrame[darkCard=\"true\"] { background: %1; border: 1px solid %2; border-radius: 14px; }")
                       .arg(kCard.name(), kLine.name()));
  return f;
}

// The box takes nearly all the width until its maximum, then the side stretches share the rest: a
// 400 px limit in 1000 px leaves about 300 on each side. The result has no parent, so the caller
// must place or delete it.
QWidget* centred(QWidget* box, int top) {
  auto* outer = new QWidget;
  auto* ov = new QVBoxLayout(outer);
  ov->setContentsMargins(0, top, 0, 0);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  row->addWidget(box, 100);
  row->addStretch(1);
  // Joining the outer layout is what makes box a child of outer.
  ov->addLayout(row);
  // Takes the spare height below, so the box stays at the top.
  ov->addStretch(1);
  return outer;
}

// Centres like centred(), but leaves the size policy of inner alone. The page has no parent until
// it is placed, for example by showPage().
QWidget* contentPage(QWidget* inner, const QString& name) {
  auto* page = new QWidget;
  page->setObjectName(name);
  page->setStyleSheet(QStringLiteral("#%1 { background: transparent; }").arg(name));
  auto* h = new QHBoxLayout(page);
  h->setContentsMargins(20, 24, 20, 24);
  h->addStretch(1);
  inner->setParent(page);
  h->addWidget(inner, 100);
  h->addStretch(1);
  return page;
}

QWidget* loadingView(const QString& text) {
  auto* w = new QWidget;
  auto* v = new QVBoxLayout(w);
  v->addStretch(1);
  v->addWidget(new SpinnerWidget(36, w), 0, Qt::AlignHCenter);
  QLabel* l = label(text, w, QStringLiteral("color: %1; font-size: 14px;").arg(kMuted.name()), QStringLiteral("loadingText"));
  l->setAlignment(Qt::AlignCenter);
  v->addWidget(l);
  // With 1 part above and 2 below, the block sits a little high: 210 px to spare are split into 70
  // and 140.
  v->addStretch(2);
  w->setMinimumHeight(300);
  return w;
}

QPushButton* filled(const QString& name, Icon i, const QString& text, QWidget* parent, const QColor& bg,
                    FocusLook focus) {
  auto* b = new QPushButton(iconSet(i, QColor(0x1A, 0x1A, 0x1A), 16, IconSetKind::doubleOnly, kIconLight), text, parent);
  b->setObjectName(name);
  b->setCursor(Qt::PointingHandCursor);
  const QString base = QStringLiteral("QPushButton { color: #1A1A1A; background: %1; border: none; border-radius: 10px; "
                                      "padding: 11px 16px; font-weight: 700; font-size: 14px; }");
  const QString disabled = QStringLiteral("QPushButton:disabled { background: %3; color: #555; }");
  // Normal, hover and disabled backgrounds, in the order of %1 to %3; the last is the same colour
  // at about 35 % opacity.
  const QString colours[] = {bg.name(), bg.lighter(112).name(), rgba(bg, 90)};
  // The ring's 2 px border is taken off the padding (11 to 9, 16 to 14), so the button keeps its
  // size on focus. The disabled rule comes last so that it wins over hover.
  if (focus == FocusLook::ring)
    b->setStyleSheet(QString(base % QStringLiteral("QPushButton:hover { background: %2; }"
                                                   "QPushButton:focus { background: %2; border: 2px solid %4; padding: 9px 14px; }") %
                             disabled)
                         .arg(colours[0], colours[1], colours[2], kText.name()));
  else
    b->setStyleSheet(QString(base % QStringLiteral("QPushButton:hover, QPushButton:focus { background: %2; }") % disabled)
                         .arg(colours[0], colours[1], colours[2]));
  return b;
}

QPushButton* outlined(const QString& name, Icon i, const QString& text, QWidget* parent) {
  auto* b = new QPushButton(iconSet(i, kAmber, 16, IconSetKind::doubleOnly, kIconLight), text, parent);
  b->setObjectName(name);
  b->setCursor(Qt::PointingHandCursor);
  b->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: 1px solid %2; border-radius: 10px; "
                                  "padding: 10px 16px; font-weight: 600; font-size: 13px; }"
                                  "QPushButton:hover, QPushButton:focus { background: %3; border-color: %1; }")
                       .arg(kAmber.name(), rgba(kAmber, 110), rgba(kAmber, 30)));
  return b;
}

QPushButton* linkButton(const QString& name, Icon i, const QString& text, QWidget* parent, std::function<void()> onClick) {
  auto* b = new QPushButton(iconSet(i, kMuted, 14, IconSetKind::doubleOnly, kIconLight), text, parent);
  b->setObjectName(name);
  b->setCursor(Qt::PointingHandCursor);
  b->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none; padding: 6px; font-size: 12px; }"
                                  "QPushButton:hover, QPushButton:focus { color: %2; text-decoration: underline; }")
                       .arg(kMuted.name(), kText.name()));
  // The button is the context, so the handler goes when the button does. onClick must hold a
  // callable, as calling an empty std::function throws.
  QObject::connect(b, &QPushButton::clicked, b, [onClick = std::move(onClick)] { onClick(); });
  return b;
}

// One colour serves in three strengths: faint for the fill, stronger for the border and lightened
// for the text. The selector uses the name so the border stays off the labels inside.
QFrame* messageBox(const QString& name, Icon i, const QString& text, const QColor& c, QWidget* parent) {
  auto* box = new QFrame(parent);
  box->setObjectName(name);
  box->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 10px; }")
                         .arg(name, rgba(c, 30), rgba(c, 120)));
  auto* h = new QHBoxLayout(box);
  h->setContentsMargins(12, 10, 12, 10);
  h->setSpacing(8);
  // Top alignment keeps the icon beside the first line when the text wraps.
  h->addWidget(icon(i, c, 16, box), 0, Qt::AlignTop);
  h->addWidget(label(text, box, QStringLiteral("color: %1; font-size: 13px;").arg(c.lighter(140).name()),
                     QStringLiteral("messageText")),
               1);
  return box;
}

OneLineLabel::OneLineLabel(const QString& text, QWidget* parent) : QLabel(parent), full_(text) {
  setTextFormat(Qt::PlainText);
  setWordWrap(false);
  setMinimumWidth(40);
  // Ignored lets the layout squeeze the label below its size hint, down to the 40 px minimum; the
  // tooltip still gives the whole text.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  setToolTip(text);
  QLabel::setText(text);
}

void OneLineLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  // Cuts from full_ and not from the shown text, so widening the label brings letters back.
  QLabel::setText(fontMetrics().elidedText(full_, Qt::ElideRight, width()));
}

// Measures the full text, otherwise the hint would shrink with each cut.
QSize OneLineLabel::sizeHint() const { return QSize(fontMetrics().horizontalAdvance(full_) + 2, QLabel::sizeHint().height()); }

QFrame* statusCard(const QList<StatusLine>& rows, QWidget* parent, ValueFit fit) {
  auto* status = new QFrame(parent);
  status->setObjectName(QStringLiteral("statusCard"));
  status->setStyleSheet(QStringLiteral("QFrame#statusCard { background: %1; border-radius: 10px; }")
                            .arg(rgba(QColor(255, 255, 255), 10)));
  auto* sv = new QVBoxLayout(status);
  sv->setContentsMargins(14, 6, 14, 6);
  sv->setSpacing(0);
  for (qsizetype i = 0; i < rows.size(); ++i) {
    const StatusLine& row = rows[i];
    // Rules go between rows only, so 3 rows get 2.
    if (i > 0) {
      auto* rule = new QFrame(status);
      rule->setFixedHeight(1);
      rule->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(kLine.name()));
      sv->addWidget(rule);
    }
    auto* r = new QHBoxLayout;
    r->setContentsMargins(0, 8, 0, 8);
    r->setSpacing(10);
    r->addWidget(icon(row.icon, kMuted, 16, status));
    QLabel* key = label(row.label, status, QStringLiteral("color: %1; font-size: 13px;").arg(kMuted.name()));
    key->setWordWrap(false);
    r->addWidget(key);
    r->addStretch(1);
    const QString valueStyle = QStringLiteral("color: %1; font-size: 13px; font-weight: 600;").arg(row.color.name());
    // The value can be looked up by its row's label; rows with equal labels share a name.
    const QString valueName = QStringLiteral("status:") + row.label;
    QLabel* val = nullptr;
    // An OneLineLabel does not go through label(), so it gets its name and the QLabel block around
    // its style here.
    if (fit == ValueFit::elide) {
      val = new OneLineLabel(row.value, status);
      val->setObjectName(valueName);
      val->setStyleSheet(QStringLiteral("QLabel { background: transparent; ") + valueStyle + QStringLiteral(" }"));
    } else {
      val = label(row.value, status, valueStyle, valueName);
      val->setWordWrap(false);
    }
    val->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The value gets two parts of the spare width against one for the gap before it.
    r->addWidget(val, 2);
    sv->addLayout(r);
  }
  return status;
}

// Installs a layout on screen, which must not have one yet. The name yields further object names:
// "x" gives "xBar" and "xScroll".
ScreenFrame screenFrame(QWidget* screen, const QString& name, Icon i, const QString& title, const QString& langLabel) {
  auto* v = new QVBoxLayout(screen);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);
  ScreenFrame frame;
  frame.bar = new AppBar(screen);
  frame.bar->setObjectName(name + QStringLiteral("Bar"));
  frame.bar->setStyleSheet(appBarSheet());
  frame.bar->setBackVisible(true);
  frame.bar->setLeadingIcon(iconPixmap(i, kAmber, 20, 2.0, kIconLight));
  frame.bar->setTitle(title);
  QLabel* langBadge = label(langLabel, frame.bar,
                            QStringLiteral("color: %1; background: %2; border-radius: 8px; padding: 3px 10px; "
                                           "font-size: 12px; font-weight: 700;")
                                .arg(kAmber.name(), rgba(kAmber, 40)),
                            QStringLiteral("langBadge"));
  langBadge->setWordWrap(false);
  langBadge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  frame.bar->addTrailing(langBadge);
  frame.bar->layout()->setAlignment(langBadge, Qt::AlignVCenter);
  auto* pad = new QWidget(frame.bar);
  pad->setFixedWidth(12);
  frame.bar->addTrailing(pad);
  v->addWidget(frame.bar);

  const QString scrollName = name + QStringLiteral("Scroll");
  frame.scroll = new QScrollArea(screen);
  frame.scroll->setObjectName(scrollName);
  frame.scroll->setFrameShape(QFrame::NoFrame);
  // Makes the page follow the width of the area, so its labels wrap instead of running past the
  // edge.
  frame.scroll->setWidgetResizable(true);
  frame.scroll->setStyleSheet(scrollSheet(scrollName));
  // Leaves the screen's own background visible behind the page.
  frame.scroll->viewport()->setAutoFillBackground(false);
  v->addWidget(frame.scroll, 1);
  return frame;
}

QStringList shownTexts(const QWidget* root, const QString& name) {
  QStringList out;
  if (!root) return out;
  // isHidden() reads the label's own state, so a label inside a hidden parent is still listed.
  for (const QLabel* l : root->findChildren<QLabel*>(name))
    if (!l->isHidden()) out << l->text();
  return out;
}

DarkScreen::DarkScreen(const QString& name, QWidget* parent) : QWidget(parent) { darkScreen(this, name); }

// Has to run before showPage(), which uses scroll_, and only once, as it installs the layout.
void DarkScreen::setFrame(const QString& name, Icon i, const QString& title, const QString& langLabel) {
  const ScreenFrame frame = screenFrame(this, name, i, title, langLabel);
  connect(frame.bar, &AppBar::backRequested, this, [this] { leave(); });
  scroll_ = frame.scroll;
}

void DarkScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (tokenField_) tokenField_->setFocus();
}

QPushButton* DarkScreen::button(const QString& name) const {
  // Searches the current page only, so buttons in the app bar are not found.
  return content_ ? content_->findChild<QPushButton*>(name) : nullptr;
}

QStringList DarkScreen::texts(const QString& name) const { return shownTexts(content_, name); }

// Saves the text and focus of the field while it still exists, then clears the pointer so
// showPage() acts only on a field set afterwards. Without a field the focus flag becomes false but
// the last saved text stays.
void DarkScreen::releaseTokenField() {
  tokenFocus_ = tokenField_ && tokenField_->hasFocus();
  if (tokenField_) tokenText_ = tokenField_->text();
  tokenField_ = nullptr;
}

void DarkScreen::showPage(QWidget* page, bool sameScreen, QWidget* keep) {
  // Read before the swap, since removing the page changes the scroll range.
  const int scrollPos = scroll_->verticalScrollBar()->value();
  // Taking the page out passes it to this function; setWidget() would otherwise delete it,
  // including one the caller wants to keep.
  QWidget* old = scroll_->takeWidget();
  content_ = page;
  scroll_->setWidget(page);
  if (old) {
    old->hide();
    // A kept page becomes a hidden child of the screen and can be shown again. Others are deleted
    // later, because the swap may have been started by a widget inside them.
    if (old == keep) old->setParent(this);
    else old->deleteLater();
  }
  if (sameScreen) scroll_->verticalScrollBar()->setValue(scrollPos);
  if (tokenField_) {
    tokenField_->setText(tokenText_);
    // On the same screen the field is focused only if it was before, so an update does not pull
    // the focus from elsewhere; a new screen focuses it in any case.
    if (tokenFocus_ || !sameScreen) tokenField_->setFocus();
  }
}

}  // namespace dark_look
