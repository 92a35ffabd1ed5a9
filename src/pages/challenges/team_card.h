#pragma once
// The learner's team card as the screens place it: on the application's
// team service, in the theme in force and following its changes.

class AppScope;
class QWidget;

// A TimKamuCard.
QWidget* makeTeamCard(AppScope& scope, QWidget* parent = nullptr);
