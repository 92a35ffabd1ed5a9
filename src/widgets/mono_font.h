#pragma once
// The monospaced face of code, console lines and values.

#include <QFont>
#include <QtMath>

// DejaVu Sans Mono at `pixelSize` pixels (rounded, at least one).
inline QFont monoFont(double pixelSize) {
  QFont f(QStringLiteral("DejaVu Sans Mono"));
  f.setStyleHint(QFont::Monospace);
  f.setPixelSize(qMax(1, qRound(pixelSize)));
  return f;
}
