/*
 * Lays a veil over the whole page with a card on it that asks for one text value, and hands the
 * answer to the answered callback. The constructor builds, shows and focuses the card and may
 * slide it in. OK, Enter in the field, the cancel button and Escape all meet in dismissWith, which
 * accepts the first answer, takes the card away and deletes it. An empty optional means cancelled,
 * while OK on an empty field gives an empty string.
 */
#include "pages/mobile/mobile_input_card.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>

#include "shell/app_theme.h"

MobileInputCard::MobileInputCard(QWidget* page, const QString& prompt, int top, bool animate)
    : QWidget(page), top_(top), animate_(animate) {
  setObjectName(QStringLiteral("inputCardLayer"));
  setGeometry(page->rect());
  card_ = new QWidget(this);
  card_->setObjectName(QStringLiteral("inputCard"));
  card_->setAttribute(Qt::WA_StyledBackground);
  card_->setStyleSheet(QStringLiteral(
      "QWidget#inputCard{background:#2B2F36;border-radius:14px;border:1px solid rgba(255,255,255,0.08);}"
      "QLineEdit{background:#1E2227;color:white;border:1px solid #546E7A;border-radius:8px;padding:8px 10px;"
      "font-size:15px;}"
      "QLineEdit:focus{border:2px solid #4DB6AC;}"
      "QPushButton{background:transparent;color:#80CBC4;border:none;padding:8px 14px;font-weight:600;"
      "font-size:14px;border-radius:8px;}"
      "QPushButton:focus{background:rgba(128,203,196,0.16);}"
      "QPushButton#inputOk{background:#00897B;color:white;}"));
  auto* col = new QVBoxLayout(card_);
  col->setContentsMargins(18, 16, 18, 12);
  col->setSpacing(12);
  prompt_ = new QLabel(prompt, card_);
  prompt_->setObjectName(QStringLiteral("inputPrompt"));
  prompt_->setWordWrap(true);
  prompt_->setFont(AppTheme::font(16, QFont::DemiBold));
  prompt_->setStyleSheet(QStringLiteral("color:white;"));
  field_ = new QLineEdit(card_);
  field_->setObjectName(QStringLiteral("inputField"));
  field_->setPlaceholderText(QStringLiteral("Masukan nilai..."));
  // Lets eventFilter see Escape before the line edit handles the key.
  field_->installEventFilter(this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  cancel_ = new QPushButton(QStringLiteral("Batal"), card_);
  cancel_->setObjectName(QStringLiteral("inputCancel"));
  ok_ = new QPushButton(QStringLiteral("OK"), card_);
  ok_->setObjectName(QStringLiteral("inputOk"));
  // Enter presses the focused button, as in a dialog.
  for (QPushButton* b : {cancel_, ok_}) b->setAutoDefault(true);
  buttons->addWidget(cancel_);
  buttons->addWidget(ok_);
  col->addWidget(prompt_);
  col->addWidget(field_);
  col->addLayout(buttons);
  connect(ok_, &QPushButton::clicked, this, [this] { dismissWith(field_->text().trimmed()); });
  connect(cancel_, &QPushButton::clicked, this, [this] { dismissWith(std::nullopt); });
  connect(field_, &QLineEdit::returnPressed, this, [this] { dismissWith(field_->text().trimmed()); });

  // An animated card starts at slide 1, above its resting place, so it doesn't flash there before
  // the first step.
  place(animate ? 1.0 : 0.0);
  show();
  raise();
  field_->setFocus();
  if (!animate) return;
  auto* effect = new QGraphicsOpacityEffect(card_);
  effect->setOpacity(0);
  card_->setGraphicsEffect(effect);
  anim_ = new QVariantAnimation(this);
  anim_->setDuration(kEntryMs);
  anim_->setEasingCurve(QEasingCurve::OutCubic);
  anim_->setStartValue(0.0);
  anim_->setEndValue(1.0);
  connect(anim_, &QVariantAnimation::valueChanged, this, [this, effect](const QVariant& v) {
    effect->setOpacity(v.toDouble());
    place(1.0 - v.toDouble());
  });
  connect(anim_, &QVariantAnimation::finished, this, [this] {
    card_->setGraphicsEffect(nullptr);
    QPointer<MobileInputCard> self(this);
    QTimer::singleShot(60, this, [self] {
      // Gives the field the focus back if it was lost during the slide, but not once an answer is
      // given and the card is leaving.
      if (self && !self->answered_ && !self->field_->hasFocus()) self->field_->setFocus();
    });
  });
  anim_->start(QAbstractAnimation::DeleteWhenStopped);
}

MobileInputCard::~MobileInputCard() = default;

QRect MobileInputCard::cardRect(QSize page, int top, int height) {
  // Keeps 24 pixels free on each side, within the limits: a page 390 wide gives a card of 342 at x
  // = 24, one 1000 wide gives 720 at x = 140.
  const int width = std::clamp(page.width() - 48, 280, 720);
  return {(page.width() - width) / 2, top, width, height};
}

// slide is the share of the 28-pixel lift: 1 puts the card 28 above its place, 0 puts it at rest.
void MobileInputCard::place(double slide) {
  const int h = card_->sizeHint().height();
  QRect r = cardRect(size(), top_, h);
  r.translate(0, -int(28 * slide));
  card_->setGeometry(r);
}

void MobileInputCard::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // During the entry the next animation step places the card for the new size; place(0) here would
  // make it jump to the end.
  if (!anim_) place(0);
}

void MobileInputCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(0, 0, 0, 20));
}

void MobileInputCard::mousePressEvent(QMouseEvent* e) {
  // The veil takes every touch and does nothing with it.
  e->accept();
}

bool MobileInputCard::eventFilter(QObject* watched, QEvent* event) {
  if (watched == field_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    dismissWith(std::nullopt);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void MobileInputCard::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    dismissWith(std::nullopt);
    return;
  }
  QWidget::keyPressEvent(e);
}

bool MobileInputCard::focusNextPrevChild(bool next) {
  // Tab goes round these three: backwards from the field is (0 + 2) % 3, the OK button. Focus
  // outside the ring goes to the field. Returning true keeps Tab from moving on to the page
  // beneath.
  const QList<QWidget*> ring{field_, cancel_, ok_};
  const qsizetype at = ring.indexOf(QApplication::focusWidget());
  const qsizetype to = at < 0 ? 0 : (at + (next ? 1 : ring.size() - 1)) % ring.size();
  ring[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

void MobileInputCard::dismissWith(const std::optional<QString>& value) {
  if (answered_) return;
  answered_ = true;
  // Stopping the entry first keeps two animations from moving the card at once, and from touching
  // the old effect, which Qt deletes when a new one is set.
  if (anim_) anim_->stop();
  if (animate_ && isVisible()) {
    // The card goes back the way it came; the veil holds the screen until
    // it has gone.
    auto* effect = new QGraphicsOpacityEffect(card_);
    card_->setGraphicsEffect(effect);
    auto* out = new QVariantAnimation(this);
    out->setDuration(kExitMs);
    out->setEasingCurve(QEasingCurve::InCubic);
    out->setStartValue(0.0);
    out->setEndValue(1.0);
    connect(out, &QVariantAnimation::valueChanged, this, [this, effect](const QVariant& v) {
      effect->setOpacity(1.0 - v.toDouble());
      place(v.toDouble());
    });
    connect(out, &QVariantAnimation::finished, this, [this] {
      hide();
      deleteLater();
    });
    out->start(QAbstractAnimation::DeleteWhenStopped);
  } else {
    hide();
    deleteLater();
  }
  if (answered) {
    // The answer goes out at once, not after the slide. The callback is moved out and cleared
    // before the call, so it runs one time at most.
    auto give = std::move(answered);
    answered = nullptr;
    give(value);
  }
}
