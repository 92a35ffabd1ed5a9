/*
 * Builds the card and ties its theme updates to its own lifetime, the card being the connection's
 * context object.
 */
#include "pages/challenges/team_card.h"

#include "services/classroom/team_service.h"
#include "shell/app_scope.h"
#include "widgets/tim_kamu_card.h"

QWidget* makeTeamCard(AppScope& scope, QWidget* parent) {
  auto* card = new TimKamuCard(scope.team(), parent);
  card->setDark(scope.isDark());
  QObject::connect(&scope, &AppScope::themeChanged, card, [card, s = &scope] { card->setDark(s->isDark()); });
  return card;
}
