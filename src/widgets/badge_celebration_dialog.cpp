/*
 * Shows new badges one after another in a frameless dialog that is painted by hand, apart from its
 * button. The controller holds the current badge: its badgeChanged leads to showBadge(), which
 * restarts the animation, and its finished signal accepts the dialog. The animation writes
 * progress_ from 0 to 1, and paintEvent() derives the badge's size and tilt and the confetti from
 * that one value. While the dialog is open, a veil darkens the parent window.
 */
#include "widgets/badge_celebration_dialog.h"

#include <QEasingCurve>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVariantAnimation>
#include <cmath>

#include "painters/icons.h"
#include "services/gamification/badge_celebration.h"
#include "shell/app_theme.h"
#include "widgets/snack_bar.h"

namespace {
// The card is narrower than the box by 20 pixels on each side, which leaves the confetti room
// beyond its edges.
constexpr int kBoxW = 340, kBoxH = 430, kCardW = 300;
const QColor kAmber(0xFF, 0xC1, 0x07);
const QColor kDeepAmber(0xFF, 0xB3, 0x00);
}  // namespace

// The black veil at 54 % over the window behind the dialog: a child of the
// window, so it needs no see-through top-level window and shows wherever the
// window is drawn. It follows the window's size.
class BadgeVeil : public QWidget {
 public:
  explicit BadgeVeil(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("badgeVeil"));
    setGeometry(window->rect());
    // A child is not resized along with its parent, so the veil watches the window's events.
    window->installEventFilter(this);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // The sum rounds to the nearest whole alpha: 137.7 + 0.5, cut to 138.
    p.fillRect(rect(), QColor(0, 0, 0, int(0.54 * 255 + 0.5)));
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
  }
};

BadgeCelebrationDialog::BadgeCelebrationDialog(QList<GamificationBadge> badges, QWidget* parent, std::unique_ptr<StepTimer> timer,
                                               bool reduceMotion)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog),
      controller_(new BadgeCelebrationController(std::move(badges), std::move(timer), this)),
      animation_(new QVariantAnimation(this)),
      reduceMotion_(reduceMotion) {
  setObjectName(QStringLiteral("badgeCelebration"));
  // Leaves the area around the rounded card see-through, so the veil shows there.
  setAttribute(Qt::WA_TranslucentBackground);
  setModal(true);
  button_ = new QPushButton(this);
  button_->setObjectName(QStringLiteral("celebrationButton"));
  button_->setFont(AppTheme::font(15, QFont::Bold));
  button_->setCursor(Qt::PointingHandCursor);
  button_->setDefault(true);
  button_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: #3E2700; border: none; border-radius: 12px;"
                                        " padding: 10px; } QPushButton:focus { border: 2px solid #7A4F00; }")
                             .arg(kDeepAmber.name()));
  connect(button_, &QPushButton::clicked, controller_, &BadgeCelebrationController::next);
  animation_->setDuration(BadgeCelebrationController::kAnimationMs);
  animation_->setStartValue(0.0);
  animation_->setEndValue(1.0);
  connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    progress_ = v.toDouble();
    update();
  });
  connect(controller_, &BadgeCelebrationController::badgeChanged, this, &BadgeCelebrationDialog::showBadge);
  connect(controller_, &BadgeCelebrationController::finished, this, &QDialog::accept);
  // Escape closes the dialog without asking the controller, so this is what stops it in that case.
  connect(this, &QDialog::finished, controller_, &BadgeCelebrationController::stop);
  resize(kBoxW, kBoxH);
  if (parent) {
    // Centred over the window, the veil behind it.
    move(parent->mapToGlobal(parent->rect().center()) - QPoint(kBoxW / 2, kBoxH / 2));
    // The veil is a child of the window, not of the dialog, so it does not go with the dialog by
    // itself; finished and the destructor see to that.
    veil_ = new BadgeVeil(parent);
    veil_->show();
    veil_->raise();
    connect(this, &QDialog::finished, veil_, &QObject::deleteLater);
  }
  showBadge();
  controller_->start();
  // Nothing to celebrate: the dialog goes as soon as it is open.
  if (controller_->isFinished()) QTimer::singleShot(0, this, &QDialog::reject);
}

// Covers a dialog deleted while still open, when finished was not sent and the veil would stay on
// the window.
BadgeCelebrationDialog::~BadgeCelebrationDialog() {
  if (veil_) veil_->deleteLater();
}

// The fixed-size box in the middle of the dialog, whatever size that has: a width of 400 puts its
// left edge at 30. Painting and button placement both start from it, so they stay aligned.
QRect BadgeCelebrationDialog::box() const {
  return QRect((width() - kBoxW) / 2, (height() - kBoxH) / 2, kBoxW, kBoxH);
}

void BadgeCelebrationDialog::showBadge() {
  const GamificationBadge& b = controller_->badge();
  button_->setText(controller_->buttonText());
  setAccessibleName(QStringLiteral("Lencana baru: ") + b.title);
  // Stopped first, so that a click in mid-animation starts the next badge from the beginning.
  animation_->stop();
  if (reduceMotion_) {
    // Goes straight to the end state, with the badge at full size and upright.
    progress_ = 1.0;
  } else {
    progress_ = 0.0;
    animation_->start();
  }
  placeButton();
  update();
}

void BadgeCelebrationDialog::placeButton() {
  const QRect b = box();
  const int cardX = b.x() + (kBoxW - kCardW) / 2;
  // QRect::bottom() is the last row inside, so a box at 0 has bottom 429 and the button starts at
  // 365, about 20 pixels above the card's lower edge.
  button_->setGeometry(cardX + 20, b.bottom() - 20 - 44, kCardW - 40, 44);
}

void BadgeCelebrationDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  placeButton();
}

void BadgeCelebrationDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  button_->setFocus();
}

// Enter moves on to the next badge as the button does, while Escape closes the dialog at once,
// even with badges left.
void BadgeCelebrationDialog::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: controller_->next(); return;
    case Qt::Key_Escape: reject(); return;
    default: QDialog::keyPressEvent(event);
  }
}

// The order of drawing matters: card, texts, badge and page marks first, then the confetti on top
// of them.
void BadgeCelebrationDialog::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRect b = box();

  // The card.
  const int cardTop = b.y() + 24, cardX = b.x() + (kBoxW - kCardW) / 2;
  const QRectF card(cardX, cardTop, kCardW, kBoxH - 24);
  QLinearGradient g(card.topLeft(), card.bottomLeft());
  g.setColorAt(0, Qt::white);
  g.setColorAt(1, QColor(0xFF, 0xF8, 0xE1));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawRoundedRect(card, 24, 24);

  const GamificationBadge& badge = controller_->badge();
  p.setPen(QColor(0xB2, 0x6A, 0x00));
  p.setFont(AppTheme::font(16, QFont::Bold));
  p.drawText(QRectF(card.x(), card.y() + 18, card.width(), 24), Qt::AlignCenter, QStringLiteral("🎉 LENCANA BARU! 🎉"));

  // The badge: grows from 60 % with an overshoot while turning back to upright.
  QEasingCurve elastic(QEasingCurve::OutElastic);
  elastic.setAmplitude(1.0);
  elastic.setPeriod(0.4);
  // Starts at 0.6 and ends at 1.0, passing above 1.0 on the way because the elastic curve
  // overshoots. The tilt runs from -0.25 radians, about -14 degrees, to 0.
  const double scale = 0.6 + 0.4 * elastic.valueForProgress(progress_);
  const double spin = -0.25 + 0.25 * QEasingCurve(QEasingCurve::OutCubic).valueForProgress(progress_);
  const QPointF centre(card.center().x(), card.y() + 56 + 58);
  p.save();
  // With the origin at the badge's centre, turning and scaling leave it in place; restore() then
  // brings back box coordinates for the texts.
  p.translate(centre);
  p.rotate(spin * 180.0 / M_PI);
  p.scale(scale, scale);
  p.setPen(QPen(kAmber, 3));
  p.setBrush(QColor(0xFF, 0xC1, 0x07, 38));
  p.drawEllipse(QPointF(0, 0), 58, 58);
  QFont emoji = AppTheme::font(58);
  p.setFont(emoji);
  p.setPen(Qt::black);
  p.drawText(QRectF(-58, -58, 116, 116), Qt::AlignCenter, badge.emoji);
  p.restore();

  double y = centre.y() + 58 + 18;
  p.setPen(QColor(0x21, 0x21, 0x21));
  p.setFont(AppTheme::font(20, QFont::Bold));
  QRectF titleRect(card.x() + 16, y, card.width() - 32, 64);
  // The title may wrap, so its measured height decides where the description begins.
  QRectF used = p.boundingRect(titleRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, badge.title);
  p.drawText(titleRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, badge.title);
  y = used.bottom() + 6;
  p.setPen(QColor(0x55, 0x5B, 0x66));
  p.setFont(AppTheme::font(13));
  p.drawText(QRectF(card.x() + 20, y, card.width() - 40, 60), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
             badge.description);

  // Page marks.
  const int n = int(controller_->badges().size());
  if (n > 1) {
    const double markY = button_->y() - 22;
    // The current mark is 18 wide, the others 7, with gaps of 6. Three badges make 18 + 14 + 12 =
    // 44, so the row starts 22 left of the card's centre.
    double total = 18 + (n - 1) * 7 + (n - 1) * 6;
    double x = card.center().x() - total / 2;
    for (int i = 0; i < n; ++i) {
      const double w = i == controller_->index() ? 18 : 7;
      p.setPen(Qt::NoPen);
      p.setBrush(i == controller_->index() ? kDeepAmber : QColor(0xD6, 0xD6, 0xD6));
      p.drawRoundedRect(QRectF(x, markY, w, 7), 3.5, 3.5);
      x += w + 6;
    }
  }

  // The confetti, over the whole box (it takes no clicks: it is only painted).
  for (const BadgeConfettiPiece& piece : confetti::layout(controller_->confettiSeed(), progress_, QSizeF(kBoxW, kBoxH))) {
    p.save();
    // The piece's centre is relative to the box, so the box's corner is added. Each piece then
    // turns about its own centre.
    p.translate(b.topLeft() + piece.centre);
    p.rotate(piece.angle * 180.0 / M_PI);
    p.setPen(Qt::NoPen);
    p.setBrush(piece.colour);
    // Pieces that are not circles are rectangles 0.62 times as high as wide: size 10 gives 10 by
    // 6.2, starting 3.1 above the centre.
    if (piece.circle) p.drawEllipse(QPointF(0, 0), piece.size / 2, piece.size / 2);
    else p.drawRect(QRectF(-piece.size / 2, -piece.size * 0.31, piece.size, piece.size * 0.62));
    p.restore();
  }
}

// Opens the dialog without blocking and returns it. With no badges or no visible screen it returns
// nullptr and `closed` is not called, so a caller that waits for `closed` must check the result.
// The dialog deletes itself on closing, so the pointer must not be kept beyond that.
BadgeCelebrationDialog* showBadgeCelebration(QWidget* screen, const QList<GamificationBadge>& badges,
                                             std::function<void()> closed, bool reduceMotion) {
  if (badges.isEmpty() || !screen || !screen->isVisible()) return nullptr;
  // The parent is the screen's top-level window, so the veil covers all of it and not just the
  // screen.
  auto* dialog = new BadgeCelebrationDialog(badges, screen->window(), nullptr, reduceMotion);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // finished follows both accept and reject, so the callback runs however the dialog was closed.
  // An empty function is not connected, since calling one would throw.
  if (closed) QObject::connect(dialog, &QDialog::finished, dialog, [closed] { closed(); });
  dialog->open();
  return dialog;
}

QString badgeRewardsText(const QList<GamificationBadge>& badges) {
  QStringList parts;
  // Emoji and title of each badge, joined by a middle dot: "🏆 A · ⭐ B" for two badges.
  for (const GamificationBadge& b : badges) parts << b.emoji + u' ' + b.title;
  return parts.join(QStringLiteral(" · "));
}

// Announces the badges in a single snack bar message instead of a dialog. The conditions are those
// of showBadgeCelebration(), so a screen that is hidden by now shows nothing.
void showBadgeRewards(QWidget* screen, const QList<GamificationBadge>& badges) {
  if (badges.isEmpty() || !screen || !screen->isVisible()) return;
  SnackOptions options;
  options.durationMs = 3000;
  options.icon = iconPixmap(Icon::trophy, QColor(0xFF, 0xC1, 0x07), 20);
  options.oneLine = true;
  SnackBar::showOn(screen, badgeRewardsText(badges), options);
}
