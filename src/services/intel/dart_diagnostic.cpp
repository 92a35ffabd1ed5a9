/*
 * Orders and hashes diagnostics and ties their UTF-16 offsets to the source, either as a line
 * number or as the text a fix covers.
 */
#include "services/intel/dart_diagnostic.h"

#include <algorithm>

QString diagSeverityName(DiagSeverity severity) {
  switch (severity) {
    case DiagSeverity::error: return QStringLiteral("error");
    case DiagSeverity::warning: return QStringLiteral("warning");
    case DiagSeverity::info: return QStringLiteral("info");
  }
  return QStringLiteral("error");
}

int DartDiagnostic::lineOf(const QString& source) const {
  const qsizetype end = std::clamp<qsizetype>(offset, 0, source.size());
  return 1 + static_cast<int>(QStringView(source).left(end).count(QLatin1Char('\n')));
}

size_t qHash(const DartDiagnostic& d, size_t seed) {
  QtPrivate::QHashCombine combine;
  seed = combine(seed, static_cast<int>(d.severity));
  seed = combine(seed, d.message);
  seed = combine(seed, d.offset);
  seed = combine(seed, d.length);
  // Mixing in the presence flag sets an absent value apart from an empty one.
  seed = combine(seed, d.fixKind.has_value());
  seed = combine(seed, d.fixKind.value_or(QString()));
  seed = combine(seed, d.fixArg.has_value());
  seed = combine(seed, d.fixArg.value_or(QString()));
  seed = combine(seed, d.rangeText.value_or(QString()));
  return seed;
}

void sortByOffset(QList<DartDiagnostic>& diagnostics) {
  // The sort is stable, so diagnostics at the same offset keep their order.
  std::stable_sort(diagnostics.begin(), diagnostics.end(),
                   [](const DartDiagnostic& a, const DartDiagnostic& b) { return a.offset < b.offset; });
}

void recordRangeTexts(QList<DartDiagnostic>& diagnostics, const QString& source) {
  for (DartDiagnostic& d : diagnostics) {
    if (!d.fixKind || *d.fixKind == QLatin1String("addImport")) continue;
    // mid() would clip a range reaching past the end, so such a range gets no text.
    if (d.offset < 0 || d.length < 0 || d.offset + d.length > source.size()) continue;
    d.rangeText = source.mid(d.offset, d.length);
  }
}
