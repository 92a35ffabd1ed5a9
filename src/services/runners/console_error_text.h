#pragma once
// The engine error translator: one error message of the program runners in
// the learner's language. With "id" the engines' Indonesian stays (English
// errors of Dart programs become Indonesian) and an Indonesian hint is added;
// with any other code the message is rendered in English with an English hint.
// Messages of the code-intelligence checks that no rule here knows are
// rendered by its localiser (services/intel/diagnostic_localizer.h); the
// runners call code intelligence, never the other way round. Unknown messages
// come back exactly as given.

#include <QString>
#include <optional>

QString translateEngineError(const QString& message, const QString& languageCode);

namespace engine_error_rules {
// The English rendering of the first message rule that matches `text`
// anywhere; nullopt when none does.
std::optional<QString> matchMessageRule(const QString& text);
// The number of message rules (the engines' vocabulary).
int messageRuleCount();
}  // namespace engine_error_rules
