#pragma once
// ExportController: PNG and PDF exports of the chart and its print command.
// The picture is the whole chart drawn offscreen (not just the part on
// screen), at a pixel ratio that keeps huge charts within bounds. PDF pages
// come from one routine over QPagedPaintDevice (QPdfWriter here, a QPrinter
// works the same): A4, 72 units per inch (points), 32-point margins; the
// generated code continues over as many pages as it needs.
//
// Print writes a one-page PDF and hands it to the system viewer; a temporary
// one stays in the user's private folder until Quorvane exits (a viewer may
// read it late) and is removed at the next start if it was left behind.

#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QStringList>
#include <functional>

#include "models/edge_routing.h"

class DocumentController;
class FlowchartModel;
class QPagedPaintDevice;
class WorkbenchController;
class WorkbenchDialogs;

struct PdfContent {
  QString title;      // the document's title
  QString dateText;   // YYYY-MM-DD HH:MM:SS
  int nodes = 0;
  int edges = 0;
  QImage chart;
  QString code;       // empty: no code pages
  QString langName;   // "dart", ...
  bool printPage = false;  // the print page: no counts, no code
};

class ExportController : public QObject {
  Q_OBJECT
 public:
  ExportController(WorkbenchController& wb, DocumentController& doc, WorkbenchDialogs& dialogs,
                   QObject* parent = nullptr);
  ~ExportController() override;

  // The generated code and its language's name (the code panel's).
  std::function<QString()> codeText;
  std::function<QString()> langName;
  // Opens a file in the system's viewer; false when that cannot start.
  std::function<bool(const QString&)> openFile;
  std::function<QDateTime()> now;

  bool isExporting() const { return exporting_ > 0; }
  void exportPng();
  void exportPdf();
  void printFlowchart();
  // Temporary print files handed to the viewer so far.
  const QStringList& printFiles() const { return printFiles_; }

  // The whole chart drawn as the canvas draws it, with a margin; `paper`: on
  // white without the grid (PDF pages). A null image for an empty chart.
  static QImage renderChart(const FlowchartModel& model, EdgeRenderMode mode, bool dark = false, bool paper = false);
  // The picture as the PNG file an export writes; empty when it cannot be encoded.
  static QByteArray pngBytes(const QImage& image);
  // Paints the pages; false (with a reason) when the device cannot paint.
  static bool paintPdf(QPagedPaintDevice& device, const PdfContent& content, QString* error = nullptr);
  // The PDF bytes of the content (QPdfWriter, A4, 72 dpi, 32 pt margins).
  static QByteArray buildPdf(const PdfContent& content, QString* error = nullptr);
  // "<title>_<milliseconds>.<ext>", the title cleaned for a file name.
  static QString suggestedName(const QString& title, qint64 ms, const QString& ext);

 Q_SIGNALS:
  void exportingChanged();

 private:
  // Common start: the no-node message, the flag, the picture.
  bool begin(bool print, bool pdf, QImage& chart);
  void end();
  PdfContent content(const QImage& chart, bool printPage) const;

  WorkbenchController& wb_;
  DocumentController& doc_;
  WorkbenchDialogs& dialogs_;
  int exporting_ = 0;
  QStringList printFiles_;
};
