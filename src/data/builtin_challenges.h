#pragma once
// The sixteen built-in flowchart challenges, always in the catalogue (server
// challenges may replace or extend them). Their records are the JSON resource
// :/data/builtin_challenges.json, read with FlowchartChallenge::fromJson; the
// position in the list decides the order inside a phase. Every built-in has
// sortOrder 0, antiHardcode true, teamMode false and targetMin 70.

#include <QList>
#include <QStringList>

#include "services/challenges/flowchart_challenge.h"

// Read once per process.
const QList<FlowchartChallenge>& builtinChallenges();
// Their ids, in list order.
const QStringList& builtinChallengeIds();
