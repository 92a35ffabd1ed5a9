#pragma once
// What a tapped push message carries to the teacher panel, and how long the
// hand-over waits for the navigator.

#include <QString>
#include <QVariantMap>
#include <optional>

// The click action that opens the teacher panel; every other one is ignored.
inline constexpr const char* kOpenTeacherPanelAction = "open_teacher_panel";

struct PushTapContext {
  std::optional<qint64> classId;
  std::optional<qint64> phase;
  std::optional<QString> className;
  std::optional<QString> classCode;
};

// "class_id" and "phase": the value's text as a whole number, else none;
// "class_name" and "class_code": the value's text trimmed, empty is none.
PushTapContext pushTapContextFrom(const QVariantMap& data);

// The hand-over looks for the navigator every 150 ms; it gives up after this
// many attempts (a minute) instead of polling for the rest of the run.
inline constexpr int kPushTapRetryMs = 150;
inline constexpr int kPushTapMaxAttempts = 400;
