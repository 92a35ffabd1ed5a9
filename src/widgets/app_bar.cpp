/*
 * Lays out one row of back button, optional icon, title and trailing widgets. The whole title is
 * kept in fullTitle_ while the label holds only what fits, so changes of title, width or trailing
 * widgets all end in elideTitle().
 */
#include "widgets/app_bar.h"

#include <QHBoxLayout>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>
#include <QToolButton>

AppBar::AppBar(QWidget* parent) : QWidget(parent) {
  setProperty("appBar", true);
  setAttribute(Qt::WA_StyledBackground);
  setFixedHeight(56);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(8, 0, 16, 0);
  layout->setSpacing(4);
  back_ = new QToolButton(this);
  back_->setObjectName(QStringLiteral("backButton"));
  back_->setText(QStringLiteral("\u2190"));
  back_->setFixedSize(40, 40);
  back_->setCursor(Qt::PointingHandCursor);
  QFont arrow = back_->font();
  arrow.setPixelSize(22);
  back_->setFont(arrow);
  back_->setAccessibleName(QStringLiteral("Back"));
  back_->hide();
  title_ = new QLabel(this);
  title_->setProperty("appBarTitle", true);
  title_->setTextFormat(Qt::PlainText);
  // With this policy the label asks for no width of its own, so a long title is cut instead of
  // widening the bar.
  title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  title_->setMinimumWidth(0);
  layout->addSpacing(8);
  layout->addWidget(back_);
  layout->addWidget(title_, 1);
  connect(back_, &QToolButton::clicked, this, &AppBar::backRequested);
  // The bar stands a little above the screen.
  auto* shadow = new QGraphicsDropShadowEffect(this);
  shadow->setBlurRadius(8);
  shadow->setOffset(0, 1);
  shadow->setColor(QColor(0, 0, 0, 70));
  setGraphicsEffect(shadow);
}

void AppBar::setTitle(const QString& title) {
  fullTitle_ = title;
  title_->setToolTip(title);
  elideTitle();
}
QString AppBar::title() const { return fullTitle_; }

void AppBar::setLeadingIcon(const QPixmap& icon) {
  if (!leading_) {
    leading_ = new QLabel(this);
    auto* row = static_cast<QHBoxLayout*>(layout());
    // The title's index is asked for twice because the first insertion moves it: from 2 to 3,
    // which puts the gap between icon and title.
    row->insertWidget(row->indexOf(title_), leading_);
    row->insertSpacing(row->indexOf(title_), 6);
  }
  leading_->setPixmap(icon);
}

void AppBar::addTrailing(QWidget* widget) {
  widget->setParent(this);
  layout()->addWidget(widget);
  elideTitle();
}

void AppBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  elideTitle();
}

void AppBar::elideTitle() {
  // A label without a width yet gets ample room, so the title stays whole until a resize brings
  // the real width.
  const int room = title_->width() > 0 ? title_->width() : 10000;
  title_->setText(title_->fontMetrics().elidedText(fullTitle_, Qt::ElideRight, room));
}
void AppBar::setBackVisible(bool visible) { back_->setVisible(visible); }

void AppBar::paintEvent(QPaintEvent*) {
  QStyleOption option;
  option.initFrom(this);
  QPainter p(this);
  // A plain QWidget subclass shows its style sheet background only when it draws this primitive
  // itself.
  style()->drawPrimitive(QStyle::PE_Widget, &option, &p, this);
}
