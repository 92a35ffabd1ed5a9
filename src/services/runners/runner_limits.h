#pragma once
// Limits every engine keeps on the program text itself, refused before the
// program runs: a text too long to read within the time budget, and a chain
// of operands (1 + 1 + ... + 1) too long for its tree to be run.

#include <QString>
#include <optional>

#include "services/runners/engine_contract.h"

// A program text (all of a project's files together) longer than this is
// refused before anything runs, as the diagnostics refuse a file too long to
// check.
inline constexpr qsizetype kRunnerMaxSourceChars = 1'000'000;
// "Program terlalu panjang untuk dijalankan (lebih dari 1.000.000 karakter)."
QString runnerSourceTooLongMessage();

// Operands of one chain of binary operators; the parsers refuse the next.
inline constexpr int kRunnerMaxExpressionTerms = 10'000;
// "ekspresi terlalu panjang (lebih dari 10.000 suku)"
QString runnerExpressionTooLongMessage();

// The refusal of a program text of `chars` characters when that is over
// kRunnerMaxSourceChars: an error before the start with the banner's line.
std::optional<EngineResult> refuseLongSource(qsizetype chars, const QString& banner);
