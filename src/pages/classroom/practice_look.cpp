/*
 * Builds styled widgets for the practice page and leaves placing them to the caller. The rows and
 * cards are assembled from the shared dark look's labels, icons and cards, and hold a snapshot of
 * the values passed in, so a change of data means building a new one. The busy state of a button
 * is kept nowhere but in a child object on that button, which animates the icon while it exists.
 */
#include "pages/classroom/practice_look.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QPushButton>
#include <QVBoxLayout>

#include "services/runners/console_style.h"
#include "widgets/console_legend.h"

namespace practice_look {

QPushButton* taskRow(const QString& name, const QString& title, const QString& line, QWidget* parent) {
  auto* b = new QPushButton(parent);
  b->setObjectName(name);
  b->setCursor(Qt::PointingHandCursor);
  // The button has no text of its own, only labels laid over it, so assistive tools need the title
  // given here.
  b->setAccessibleName(title);
  // The application's button style pads and shortens a push button; a row
  // holds two lines of its own and keeps its 64 pixels.
  b->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-radius: 12px; text-align: left;"
                                  " padding: 0px; min-height: 62px; }"
                                  "QPushButton:hover { border-color: %3; }"
                                  "QPushButton:focus { border: 2px solid %3; padding: 0px; }")
                       .arg(kCard.name(), kLine.name(), kAmber.name()));
  auto* h = new QHBoxLayout(b);
  h->setContentsMargins(14, 12, 14, 12);
  h->setSpacing(12);
  h->addWidget(icon(Icon::terminal, kAmber, 22, b));
  auto* v = new QVBoxLayout;
  v->setSpacing(3);
  QLabel* t = label(title, b, QStringLiteral("color: %1; font-size: 14px; font-weight: 600;").arg(kText.name()),
                    QStringLiteral("taskTitle"));
  v->addWidget(t);
  v->addWidget(label(line, b, QStringLiteral("color: %1; font-size: 12px;").arg(kMuted.name()), QStringLiteral("taskLine")));
  h->addLayout(v, 1);
  h->addWidget(icon(Icon::chevronRight, kMuted, 18, b));
  // Without this the labels would take the mouse themselves, and hovering or pressing the text
  // would miss the button.
  for (QLabel* l : b->findChildren<QLabel*>()) l->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Matches the style sheet: 62 of content plus a border of 1 above and below makes 64.
  b->setMinimumHeight(64);
  return b;
}

namespace {

// Turns a button's icon into a spinning arc while it works.
class BusyIcon : public QObject {
 public:
  // The icon is saved before the first step overwrites it. The object name is what setBusy
  // searches for, and the direct call to step shows the arc without waiting 80 ms.
  explicit BusyIcon(QPushButton* button) : QObject(button), button_(button), saved_(button->icon()) {
    setObjectName(QStringLiteral("busyIcon"));
    timer_.setInterval(80);
    connect(&timer_, &QTimer::timeout, this, &BusyIcon::step);
    timer_.start();
    step();
  }
  // Ending the animation means deleting this object; the button then gets back the icon it had
  // before.
  ~BusyIcon() override {
    if (button_) button_->setIcon(saved_);
  }

 private:
  // Draws one frame at 32 pixels, shown as 16 on a ratio of 2. Qt counts arc angles in sixteenths
  // of a degree, counter-clockwise, so the negative start turns the 270 degree arc clockwise. At
  // 30 degrees every 80 ms a full turn takes 12 frames, or 960 ms.
  void step() {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x1A, 0x1A, 0x1A), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(4, 4, 24, 24), -angle_ * 16, 270 * 16);
    p.end();
    pm.setDevicePixelRatio(2.0);
    button_->setIcon(QIcon(pm));
    angle_ = (angle_ + 30) % 360;
  }

  QPointer<QPushButton> button_;
  QIcon saved_;
  QTimer timer_;
  int angle_ = 0;
};

}  // namespace

// Repeated calls with the same value change nothing. That matters because the page calls this on
// every update of the work view, and a second spinner would save a frame of the first as the icon
// to restore.
void setBusy(QPushButton* button, bool busy) {
  auto* current = button->findChild<BusyIcon*>(QStringLiteral("busyIcon"), Qt::FindDirectChildrenOnly);
  if (busy && !current) new BusyIcon(button);
  // Deleted at once, not later, so that a following busy call doesn't find a spinner that is about
  // to go.
  if (!busy && current) delete current;
}

QWidget* outputCard(const QString& output, bool failed, QWidget* parent) {
  QFrame* box = card(parent, 980);
  box->setObjectName(QStringLiteral("outputCard"));
  // The selector names the card, which keeps the red border off the widgets inside it.
  if (failed)
    box->setStyleSheet(QStringLiteral("QFrame#outputCard { background: %1; border: 1px solid %2; border-radius: 14px; }")
                           .arg(kCard.name(), kRed.name()));
  auto* v = new QVBoxLayout(box);
  v->setContentsMargins(16, 12, 16, 12);
  v->setSpacing(8);
  auto* head = new QHBoxLayout;
  head->setSpacing(8);
  head->addWidget(icon(failed ? Icon::error : Icon::terminal, failed ? kRed : kGreen, 16, box));
  head->addWidget(label(QStringLiteral("Output"), box,
                        QStringLiteral("color: %1; font-size: 13px; font-weight: 700;").arg((failed ? kRed : kText).name()),
                        QStringLiteral("outputHeader")),
                  1);
  v->addLayout(head);
  QString html = QStringLiteral("<pre style=\"margin:0; font-family:'DejaVu Sans Mono'; font-size:12px; white-space:pre-wrap;\">");
  // Each line is classified by itself and blank lines are kept, so "a", an empty line and "b" give
  // three spans. A failed run can therefore still contain green lines.
  for (const QString& line : output.split(QLatin1Char('\n'))) {
    QColor color = kGreen;
    switch (classifyConsoleLine(line)) {
      case ConsoleKind::error: color = kConsoleError; break;
      case ConsoleKind::warning: color = kConsoleWarning; break;
      case ConsoleKind::suggestion: color = kConsoleSuggestion; break;
      case ConsoleKind::normal: break;
    }
    // Both values go into a single arg call, so a "%1" printed by the program is left as it is.
    // Escaping turns a "<" into text instead of markup.
    html += QStringLiteral("<span style=\"color:%1\">%2</span>\n").arg(color.name(), line.toHtmlEscaped());
  }
  html += QStringLiteral("</pre>");
  auto* text = new QLabel(box);
  text->setObjectName(QStringLiteral("outputText"));
  text->setTextFormat(Qt::RichText);  // built from escaped lines only
  text->setText(html);
  text->setWordWrap(true);
  text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  text->setStyleSheet(QStringLiteral("background: transparent;"));
  v->addWidget(text);
  auto* legend = new ConsoleColorLegend(box);
  legend->setDark(true);
  legend->setText(output);
  v->addWidget(legend);
  return box;
}

QWidget* caseRowWidget(const PracticePageController::CaseRow& row, QWidget* parent) {
  using Kind = PracticePageController::CaseRow::Kind;
  // A kind that is neither passed nor failed gets the muted colour and the blocked icon.
  const QColor c = row.kind == Kind::passed ? kGreen : row.kind == Kind::failed ? kRed : kMuted;
  const Icon i = row.kind == Kind::passed ? Icon::checkCircle : row.kind == Kind::failed ? Icon::close : Icon::blocked;
  auto* box = new QFrame(parent);
  box->setObjectName(QStringLiteral("caseRow"));
  box->setStyleSheet(QStringLiteral("QFrame#caseRow { background: %1; border: 1px solid %2; border-radius: 8px; }")
                         .arg(rgba(c, 22), rgba(c, 90)));
  auto* h = new QHBoxLayout(box);
  h->setContentsMargins(10, 7, 10, 7);
  h->setSpacing(8);
  h->addWidget(icon(i, c, 16, box), 0, Qt::AlignTop);
  auto* v = new QVBoxLayout;
  v->setSpacing(2);
  v->addWidget(label(row.first, box, QStringLiteral("color: %1; font-size: 12px; font-weight: 600;").arg(kText.name()),
                     QStringLiteral("caseFirst")));
  if (!row.second.isEmpty())
    v->addWidget(label(row.second, box,
                       QStringLiteral("color: %1; font-family: 'DejaVu Sans Mono'; font-size: 11px;").arg(kMuted.name()),
                       QStringLiteral("caseSecond")));
  h->addLayout(v, 1);
  return box;
}

// Empties the layout but keeps it for new content. Widgets must sit in it directly: for a nested
// layout only the layout object is deleted, not the widgets it arranged.
void clearLayout(QLayout* layout) {
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      // Deletion waits for the event loop, so the widget is hidden first to keep it from showing
      // beside its replacement.
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
}

}  // namespace practice_look
