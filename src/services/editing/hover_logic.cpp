/*
 * Answers the hover card's questions from plain values and keeps no state between calls. An offset
 * selects diagnostics, these and the symbol's info fold into one key, and the pointer's position
 * becomes a corner inside the window. Offsets count QString code units, and a range includes its
 * start but not its end.
 */
#include "services/editing/hover_logic.h"

#include <algorithm>
#include <cmath>

namespace hover {

QList<DartDiagnostic> diagnosticsAt(const QList<DartDiagnostic>& diagnostics, int offset) {
  QList<DartDiagnostic> inside;
  // A range of no length (a missing ':' at a line's end) still covers the character it points at.
  for (const DartDiagnostic& d : diagnostics)
    if (d.offset <= offset && offset < d.offset + std::max(d.length, 1)) inside.append(d);
  return inside;
}

bool insideWord(const QString& text, int offset) {
  if (offset < 0 || offset >= text.size()) return false;
  const QChar c = text[offset];
  return c.isLetterOrNumber() || c == u'_';
}

// Built from offsets and messages alone, so a diagnostic that changes only its length leaves the
// key as it was.
QString contentKey(const QList<DartDiagnostic>& diagnostics, const std::optional<DartHoverInfo>& info) {
  QStringList parts;
  for (const DartDiagnostic& d : diagnostics) parts.append(QString::number(d.offset) + u':' + d.message);
  QString key = parts.join(u'|');
  if (info) key += u'|' + QString::number(info->decl.id) + u':' + info->title;
  return key;
}

QPointF cardPosition(double x, double y, double w, double h) {
  // With h = 600, a pointer at y = 500 needs 664 and puts the card above, at 352; at y = 100 it
  // goes below, at 124.
  const bool above = y + 24 + 140 > h;
  // 376 is cardWidth plus a 16 margin on the right. The inner max keeps the upper bound from
  // falling below 8 in a narrow window, as std::clamp requires.
  const double left = std::clamp(x + 16, 8.0, std::max(8.0, w - 376));
  double top;
  if (above)
    top = std::clamp(y - 148, 8.0, std::max(8.0, y - 8));
  else
    top = std::clamp(y + 24, 8.0, std::max(8.0, h - 140));
  return {left, top};
}

QString kindWord(DartSymKind kind) {
  switch (kind) {
    case DartSymKind::function: return QStringLiteral("fungsi");
    case DartSymKind::method: return QStringLiteral("metode");
    case DartSymKind::klass: return QStringLiteral("kelas");
    case DartSymKind::variable: return QStringLiteral("variabel");
    case DartSymKind::parameter: return QStringLiteral("parameter");
    case DartSymKind::property: return QStringLiteral("atribut");
    case DartSymKind::cStruct: return QStringLiteral("struct");
    case DartSymKind::cUnion: return QStringLiteral("union");
    case DartSymKind::cEnum: return QStringLiteral("enum");
    case DartSymKind::cTypedef: return QStringLiteral("typedef");
  }
  return {};
}

}  // namespace hover
