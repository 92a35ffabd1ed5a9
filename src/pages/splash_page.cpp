/*
 * Paints the logo animation from one progress value and passes the logo on to the next screen. The
 * controller owns the time: its change signal asks for a repaint, and painting derives size,
 * swing, shadow and text opacity from the progress it reads then. The first show starts the
 * animation, and the controller's navigate signal ends the stay by replacing the route. Painting
 * and logoCircle() work out the same layout separately, so a change to one has to be made in the
 * other, or the flying logo starts from the wrong place.
 */
#include "pages/splash_page.h"

#include <QLinearGradient>
#include <QPainter>
#include <QTimer>
#include <cmath>

#include "controllers/app_version.h"
#include "controllers/splash_controller.h"
#include "pages/onboarding_page.h"
#include "shell/app_scope.h"
#include "shell/app_theme.h"
#include "shell/router.h"
#include "widgets/paint_helpers.h"

namespace {
constexpr qreal kLogoCircle = 220;
constexpr qreal kLogoMargin = 12;
constexpr qreal kGapAfterLogo = 18;
constexpr qreal kLineGap = 6;
}  // namespace

SplashPage::SplashPage(AppScope& scope, QWidget* parent)
    : QWidget(parent), scope_(scope), controller_(new SplashController(scope.preferences(), scope.startupLoads(), this)) {
  setObjectName(QStringLiteral("splashPage"));
  // Lets Qt skip clearing the background, which holds as long as paintEvent() fills the whole
  // widget with the gradient.
  setAttribute(Qt::WA_OpaquePaintEvent);
  connect(controller_, &SplashController::changed, this, qOverload<>(&QWidget::update));
  // The slogan is chosen while painting, so a repaint is all a language change needs.
  connect(&scope_, &AppScope::languageChanged, this, qOverload<>(&QWidget::update));
  connect(controller_, &SplashController::navigate, this, [this](const QString& route) {
    Router* router = scope_.router();
    if (!router) return;
    // The logo leaves this screen and flies into the introduction's first slide.
    const QRectF circle = logoCircle();
    // Converts the disc to window coordinates, which both pages share. It is measured before
    // replaceNamed() puts another page in this one's place.
    const QRectF from(QPointF(mapTo(window(), QPoint(0, 0))) + circle.topLeft(), circle.size());
    // Set before the route changes, so that a repaint during the change does not show a second
    // disc. With reduced motion, or on any other route, the logo stays painted here.
    heroHidden_ = route == QLatin1String("/onboarding") && !scope_.reduceMotion();
    // The cast gives nullptr for any other page, and then no flight is started.
    if (auto* onboarding = qobject_cast<OnboardingPage*>(router->replaceNamed(route)))
      onboarding->flyHeroFrom(from);
  });
}

// The controller is a child object and is deleted later, by the QWidget destructor; closing it
// here happens while this page is still whole.
SplashPage::~SplashPage() { controller_->close(); }

// Qt sends a show event each time the widget appears again, so the flag keeps the animation from
// starting over.
void SplashPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (started_) return;
  started_ = true;
  controller_->start(scope_.reduceMotion());
}

// The disc scales about a fixed centre. At scale 1 it is 220 wide; at 0.5 it is 110 wide and its
// top lies at top + 110 - 55, so 55 lower.
QRectF SplashPage::logoCircle() const {
  const QFontMetricsF titleFm(AppTheme::font(TypeScale::headlineMedium, 800));
  const QFontMetricsF sloganFm(AppTheme::font(TypeScale::bodyLarge));
  const QFontMetricsF editionFm(AppTheme::font(TypeScale::bodyMedium, QFont::Bold));
  const qreal blockHeight = kLogoCircle + kGapAfterLogo + titleFm.height() + kLineGap + sloganFm.height() +
                            kLineGap + editionFm.height();
  const qreal top = std::round((height() - blockHeight) / 2);
  const qreal scale = SplashController::logoScale(controller_->progress());
  const qreal d = kLogoCircle * scale;
  return QRectF(width() / 2.0 - d / 2, top + kLogoCircle / 2 - d / 2, d, d);
}

void SplashPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
  const QRectF r = rect();
  const qreal dpr = devicePixelRatioF();

  QLinearGradient background(r.topLeft(), r.bottomRight());
  background.setColorAt(0, QColor(0xFF009688));  // teal
  background.setColorAt(1, QColor(0xFF64FFDA));  // teal accent
  p.fillRect(r, background);

  const double t = controller_->progress();
  const QFont titleFont = AppTheme::font(TypeScale::headlineMedium, 800);
  const QFont sloganFont = AppTheme::font(TypeScale::bodyLarge);
  const QFont editionFont = AppTheme::font(TypeScale::bodyMedium, QFont::Bold);
  const QFontMetricsF titleFm(titleFont), sloganFm(sloganFont), editionFm(editionFont);
  const qreal blockHeight = kLogoCircle + kGapAfterLogo + titleFm.height() + kLineGap + sloganFm.height() +
                            kLineGap + editionFm.height();
  qreal y = std::round((r.height() - blockHeight) / 2);
  const qreal cx = r.width() / 2;

  // Logo: shadow grows with the animation; the logo scales and swings about its centre.
  const QPointF centre(cx, y + kLogoCircle / 2);
  // At full progress this is 0.18 * 255 = 45.9, rounded to 46. The clamp keeps the alpha valid if
  // the progress leaves the range 0 to 1.
  const int shadowAlpha = std::clamp(int(std::lround(t * 0.18 * 255)), 0, 255);
  paintCircleShadow(p, centre + QPointF(0, 8 * t), kLogoCircle / 2, QColor(0, 0, 0, shadowAlpha), 6 + 30 * t);
  if (!heroHidden_) {
  p.save();
  p.translate(centre);
  const double scale = SplashController::logoScale(t);
  p.scale(scale, scale);
  // The sine gives radians up to 0.8, turned into degrees for rotate(): a swing value of 0.5 tilts
  // the logo by about 45.8 degrees, while 0 and 1 leave it upright.
  p.rotate(std::sin(M_PI * SplashController::logoSwing(t)) * 0.8 * 180.0 / M_PI);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(0, 0), kLogoCircle / 2, kLogoCircle / 2);
  const qreal inner = kLogoCircle - 2 * kLogoMargin;
  // The ratio grows with the scale when the logo is drawn enlarged, and does not fall below the
  // screen's own when it is small.
  paintAppLogo(p, QRectF(-inner / 2, -inner / 2, inner, inner), dpr * std::max(1.0, scale));
  p.restore();
  }
  y += kLogoCircle + kGapAfterLogo;

  // Texts, fading in over the last 40 % of the animation.
  p.setOpacity(SplashController::textOpacity(t));
  const QString title = QStringLiteral("Quorvane");
  const qreal titleWidth = titleFm.horizontalAdvance(title);
  const QImage shadow = blurredText(title, titleFont, QColor(0, 0, 0, 66), 6, dpr);
  p.drawImage(QPointF(cx - titleWidth / 2 - 12, y + 2 - 12), shadow);
  p.setFont(titleFont);
  p.setPen(Qt::white);
  // drawText() takes the baseline, while y is the top of the line, hence the added ascent.
  p.drawText(QPointF(cx - titleWidth / 2, y + titleFm.ascent()), title);
  y += titleFm.height() + kLineGap;

  const QString slogan = scope_.tr2(QStringLiteral("Latih logikamu dengan Quorvane!"),
                                    QStringLiteral("Train your logic with Quorvane!"));
  p.setFont(sloganFont);
  p.setPen(QColor(255, 255, 255, 179));
  p.drawText(QPointF(cx - sloganFm.horizontalAdvance(slogan) / 2, y + sloganFm.ascent()), slogan);
  y += sloganFm.height() + kLineGap;

  const QString edition = appEdition();
  p.setFont(editionFont);
  p.setPen(Qt::black);
  p.drawText(QPointF(cx - editionFm.horizontalAdvance(edition) / 2, y + editionFm.ascent()), edition);
}
