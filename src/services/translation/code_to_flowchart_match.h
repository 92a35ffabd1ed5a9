#pragma once
// Matching inside a whole program text. Qt checks the whole subject for
// valid UTF-16 on every match unless told not to, which made a conversion
// quadratic in the program's length; the stages make their text valid once
// (validUtf16) and match without the check.

#include <QRegularExpression>
#include <QString>

namespace c2f {

inline constexpr QRegularExpression::MatchOptions kAnchoredUnchecked =
    QRegularExpression::AnchorAtOffsetMatchOption | QRegularExpression::DontCheckSubjectStringMatchOption;
inline constexpr QRegularExpression::MatchOptions kUnchecked = QRegularExpression::DontCheckSubjectStringMatchOption;

// The text with every lone surrogate replaced by U+FFFD.
QString validUtf16(const QString& text);

}  // namespace c2f
