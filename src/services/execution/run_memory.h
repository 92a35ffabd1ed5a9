#pragma once
// A run's memory bound. No text grows past kMaxTextLength characters, and a
// run's texts together (its variables, the steps it took, what it printed)
// stay under kMaxRunTextLength, so a chart that keeps doubling a text ends
// with a message naming the node instead of filling the application's memory.

#include <QString>

#include "services/execution/value.h"

inline constexpr qsizetype kMaxTextLength = 1'000'000;      // the messages say the figures
inline constexpr qsizetype kMaxRunTextLength = 8'000'000;

// Raised when a run passes its memory bound; the run names the node.
class RunMemoryError : public EvalError {
 public:
  using EvalError::EvalError;
};

// Throws RunMemoryError when a text of `length` characters is too long.
void checkTextLength(qsizetype length);
// Throws RunMemoryError when a run holding `length` characters of texts is
// too big.
void checkRunTextLength(qsizetype length);
// a + b, unless the joined text would be too long.
QString joinedText(const QString& a, const QString& b);
// Characters in the names and texts of the variables.
qsizetype textSize(const VariableMap& variables);
