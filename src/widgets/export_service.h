#pragma once
// Captures a part of the interface (the flowchart canvas) as PNG bytes. A big
// canvas may not render at a high pixel ratio, so several ratios are tried,
// largest first; the first that yields bytes wins. Failures end in nullopt
// (the caller shows its own message) and are logged.

#include <QByteArray>
#include <QList>
#include <optional>

class QWidget;

class ExportService {
 public:
  // Ratios 1.0, 0.8, 0.5 and 0.3; logs each step ("[ExportService] ...").
  static std::optional<QByteArray> capturePngBytes(QWidget* boundary);
  // Ratios from buildRatios() for the widget's size; logs failures only
  // ("[export_service] ...").
  static std::optional<QByteArray> captureRepaintBoundary(QWidget* boundary);

  // The ratios for a boundary of width w and height h: the longer side of the
  // image near 4096 pixels, at most 2 first, never below 0.25.
  static QList<double> buildRatios(double w, double h);
};
