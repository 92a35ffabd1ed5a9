/*
 * Shows the challenge list under an app bar and reports one outcome to its opener. The back
 * button, a back key and a chosen challenge all run into finish(), which leaves the screen and
 * calls the callback; the destructor covers a page that goes away without it. delivered_ is shared
 * by both and keeps the callback to a single call.
 */
#include "pages/challenges/challenge_list_page.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "pages/challenges/team_card.h"
#include "shell/app_scope.h"
#include "shell/router.h"
#include "widgets/app_bar.h"
#include "widgets/challenge_list_body.h"
#include "widgets/fc_theme.h"
#include "widgets/page_frame.h"

ChallengeListPage::ChallengeListPage(AppScope& scope, Result onClosed, QWidget* trailing, QWidget* parent)
    : QWidget(parent), scope_(scope), onClosed_(std::move(onClosed)) {
  const page_frame::Top top = page_frame::barOnTop(this, QStringLiteral("challengeListPage"), QStringLiteral("Tantangan Flowchart"));
  bar_ = top.bar;
  connect(bar_, &AppBar::backRequested, this, [this] { finish(std::nullopt); });
  ChallengeListBody::Options options;
  options.showIntro = true;
  options.popOnSelect = true;
  options.trailing = trailing ? trailing : makeTeamCard(scope_);
  body_ = new ChallengeListBody(scope_.challenges(), std::move(options), this);
  body_->setMessageHost(this);
  connect(body_, &ChallengeListBody::closeRequested, this, [this](const FlowchartChallenge& c) { finish(c); });
  // A readable column on a wide window.
  body_->setMaximumWidth(kMaxBodyWidth);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  // Stretches of 1, 100 and 1 give the body nearly the whole row until it reaches its maximum
  // width; the outer two then share the rest and keep it centred.
  row->addStretch(1);
  row->addWidget(body_, 100);
  row->addStretch(1);
  top.column->addLayout(row, 1);
  connect(&scope_, &AppScope::themeChanged, this, &ChallengeListPage::applyTheme);
  applyTheme();
}

ChallengeListPage::~ChallengeListPage() {
  // Closed from outside (the navigator replaced it): nothing was chosen.
  if (!delivered_ && onClosed_) onClosed_(std::nullopt);
}

void ChallengeListPage::applyTheme() {
  const bool dark = scope_.isDark();
  QPalette pal = palette();
  pal.setColor(QPalette::Window, FcTheme::pageBg(dark));
  setPalette(pal);
  body_->setDark(dark);
}

void ChallengeListPage::finish(const std::optional<FlowchartChallenge>& result) {
  if (delivered_) return;
  // Set before the pop, so that a destructor run as a result of it does not report a second time.
  delivered_ = true;
  // Copied to a local, so the call below needs no member of a page that may be gone by then.
  const Result done = onClosed_;
  // Pops only when this page is the router's current screen; without a router, under another
  // screen or after a refused pop the page just hides.
  if (Router* router = scope_.router(); !router || router->currentScreen() != this || !router->pop()) hide();
  if (done) done(result);
}

void ChallengeListPage::keyPressEvent(QKeyEvent* event) {
  if (page_frame::isBackKey(event)) {
    finish(std::nullopt);
    return;
  }
  QWidget::keyPressEvent(event);
}

void ChallengeListPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The first row takes the keys at once.
  if (!body_->rows().isEmpty()) body_->rows().first()->setFocus();
}
