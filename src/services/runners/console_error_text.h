#pragma once
// The engine error translator: one error message of the program runners in
// the learner's language. With "id" the engines' Indonesian stays (English
// errors of Dart programs become Indonesian) and an Indonesian hint is added;
// with any other code the message is rendered in English with an English hint.
// Unknown messages come back exactly as given.

#include <QString>
#include <functional>
#include <optional>

QString translateEngineError(const QString& message, const QString& languageCode);

// The code-intelligence diagnostics' Indonesian -> English rendering, used for
// messages no rule here knows. It returns its input unchanged when it knows no
// rule. Until the code-intelligence engine connects its own, nothing is changed.
using DiagnosticToEnglish = std::function<QString(const QString&)>;
void setDiagnosticToEnglish(DiagnosticToEnglish toEnglish);

namespace engine_error_rules {
// The English rendering of the first message rule that matches `text`
// anywhere; nullopt when none does.
std::optional<QString> matchMessageRule(const QString& text);
// The number of message rules (the engines' vocabulary).
int messageRuleCount();
}  // namespace engine_error_rules
