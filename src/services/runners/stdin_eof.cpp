/*
 * Detects runs that stopped for lack of input and cleans their text for display.
 */
#include "services/runners/stdin_eof.h"

QString qrvStripStdinEofMarker(const QString& text) {
  const QString marker = QString::fromUtf16(kQrvStdinEofMarker);
  if (!text.contains(marker)) return text;
  QString out = text;
  // Markers go together with their line break first; removing bare markers first would leave blank
  // lines.
  out.remove(marker + QLatin1Char('\n'));
  out.remove(marker);
  qsizetype end = out.size();
  while (end > 0 && out.at(end - 1).isSpace()) --end;
  out.truncate(end);
  return out;
}

bool qrvWantsMoreInput(const QString& text) {
  return text.contains(QString::fromUtf16(kQrvStdinEofMarker)) ||
         text.contains(QString::fromUtf16(kQrvInputExhaustedPhrase));
}
