#pragma once
// The end-of-input marker. Runs get their whole standard input up front; a
// program that asks for more stops and leaves the marker on a line of its own,
// and the caller asks the learner for one more value and runs it again.

#include <QString>

// The marker line's text.
inline constexpr char16_t kQrvStdinEofMarker[] = u"__QRV_STDIN_EOF__:";
// Part of the Dart runner's explanation of a run that stopped for lack of
// input; callers treat it like the marker.
inline constexpr char16_t kQrvInputExhaustedPhrase[] = u"input yang diberikan sudah habis";

// Removes the marker for display: every marker followed by "\n", then every
// other marker, then trailing whitespace. A text without the marker comes back
// unchanged.
QString qrvStripStdinEofMarker(const QString& text);

// True when a run's text asks for more input (the marker or the phrase).
bool qrvWantsMoreInput(const QString& text);
