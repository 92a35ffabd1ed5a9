/*
 * Holds the refusal texts and the length check that turns an oversized program into a ready error
 * result.
 */
#include "services/runners/runner_limits.h"

QString runnerSourceTooLongMessage() {
  return QStringLiteral("Program terlalu panjang untuk dijalankan (lebih dari 1.000.000 karakter).");
}

QString runnerExpressionTooLongMessage() { return QStringLiteral("ekspresi terlalu panjang (lebih dari 10.000 suku)"); }

std::optional<EngineResult> refuseLongSource(qsizetype chars, const QString& banner) {
  // The limit itself is allowed: 1,000,000 characters pass, 1,000,001 are refused.
  if (chars <= kRunnerMaxSourceChars) return std::nullopt;
  EngineResult res;
  res.status = EngineStatus::error;
  res.message = runnerSourceTooLongMessage();
  res.beforeStart = true;
  res.text = runnerErrorLine(banner, res.message);
  return res;
}
