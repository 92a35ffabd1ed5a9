#pragma once
// Sidebar tab 3, "Code to Flowchart": the start view (a button that charts
// the Dart file in the editor) or, while the chart is the chart of the
// editor text, a header with the expand, diagnostics, refresh and open
// buttons, the diagnostics strip and the chart preview.

#include <QWidget>

class CodeFlowchartPreview;
class ProjectEditorState;
class QLabel;
class QPushButton;
class QStackedLayout;
class QToolButton;
class QVBoxLayout;

class CodeChartTab : public QWidget {
  Q_OBJECT
 public:
  CodeChartTab(ProjectEditorState& state, QWidget* parent = nullptr);

  // `localeName`: the interface language ("id", "en") for tooltips and
  // localised findings.
  void refresh(const QString& localeName);

  QPushButton* generateButton() const { return generate_; }
  QLabel* startText() const { return startText_; }
  QLabel* title() const { return title_; }
  QToolButton* expandButton() const { return expand_; }
  QToolButton* diagnosticsButton() const { return diagnostics_; }
  QToolButton* refreshButton() const { return refresh_; }
  QToolButton* openButton() const { return open_; }
  QWidget* diagnosticsPanel() const { return panel_; }
  QLabel* summaryLabel() const { return summary_; }
  QLabel* cyclesLabel() const { return cycles_; }
  CodeFlowchartPreview* preview() const { return preview_; }
  bool showsChart() const;

 Q_SIGNALS:
  // The open button: the page hands the chart to the workbench.
  void openRequested();

 private:
  void rebuildFindings(const QString& localeName);

  ProjectEditorState& state_;
  QStackedLayout* stack_;
  QWidget* start_;
  QLabel* startIcon_;
  QLabel* startText_;
  QPushButton* generate_;
  QLabel* note_;
  QWidget* chart_;
  QWidget* header_;
  QLabel* headerIcon_;
  QLabel* title_;
  QToolButton* expand_;
  QToolButton* diagnostics_;
  QToolButton* refresh_;
  QToolButton* open_;
  QWidget* divider_;
  QWidget* panel_;
  QLabel* summary_;
  QLabel* cycles_;
  QStackedLayout* findingsStack_;
  QLabel* noFindings_;
  QWidget* findingsHost_;
  QVBoxLayout* findings_;
  const void* findingsFor_ = nullptr;
  QString findingsKey_;
  CodeFlowchartPreview* preview_;
  QString paletteName_;
};
