#pragma once
// Regular expressions written in the script-language flavour the rule tables
// use. PCRE2's \s is ASCII-only; there \s also covers the no-break space, the
// byte-order mark and the Unicode space separators. \d and \w stay ASCII in
// both, so Unicode mode is not switched on.

#include <QRegularExpression>
#include <QString>

// Rewrites \s and \S of `pattern` into explicit classes.
QString ecmaPatternText(const QString& pattern);
QRegularExpression ecmaRegex(const QString& pattern, bool caseInsensitive = false);
