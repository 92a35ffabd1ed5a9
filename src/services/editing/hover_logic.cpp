#include "services/editing/hover_logic.h"

#include <algorithm>
#include <cmath>

namespace hover {

namespace {
int lineOfOffset(const QString& text, int offset) {
  return int(QStringView(text).left(std::clamp(offset, 0, int(text.size()))).count(u'\n'));
}
}  // namespace

QList<DartDiagnostic> diagnosticsAt(const QList<DartDiagnostic>& diagnostics, const QString& text, int offset) {
  QList<DartDiagnostic> inside;
  for (const DartDiagnostic& d : diagnostics)
    if (d.offset <= offset && offset < d.offset + d.length) inside.append(d);
  if (!inside.isEmpty()) return inside;
  const int line = lineOfOffset(text, offset);
  const DartDiagnostic* best = nullptr;
  int bestDistance = nearDistance;
  for (const DartDiagnostic& d : diagnostics) {
    if (lineOfOffset(text, d.offset) != line) continue;
    const int end = d.offset + d.length;
    const int distance = offset < d.offset ? d.offset - offset : (offset < end ? 0 : offset - end + 1);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = &d;
    }
  }
  if (best) return {*best};
  return {};
}

int snapToReference(const CodeSymbolIndex* index, const QString& text, int offset) {
  if (index && index->symbolAt(offset)) return offset;
  if (!index) return offset;
  const int line = lineOfOffset(text, offset);
  const DartSymRef* best = nullptr;
  for (const DartSymRef& r : index->refs()) {
    if (r.line != line) continue;
    if (!best || std::abs(r.offset - offset) < std::abs(best->offset - offset)) best = &r;
  }
  return best ? best->offset : offset;
}

QString contentKey(const QList<DartDiagnostic>& diagnostics, const std::optional<DartHoverInfo>& info) {
  QStringList parts;
  for (const DartDiagnostic& d : diagnostics) parts.append(QString::number(d.offset) + u':' + d.message);
  QString key = parts.join(u'|');
  if (info) key += u'|' + QString::number(info->decl.id) + u':' + info->title;
  return key;
}

QPointF cardPosition(double x, double y, double w, double h) {
  const bool above = y + 24 + 140 > h;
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
