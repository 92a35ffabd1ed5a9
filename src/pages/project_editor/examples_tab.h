#pragma once
// Sidebar tab 1, "Contoh Project": the examples of the language being edited
// under "Contoh <language>", one row each; a tap, Enter or Space on a row
// loads that example into a project of its own.

#include <QWidget>

#include "services/projects/code_examples.h"

class ProjectEditorState;
class QLabel;
class QVBoxLayout;

class ExamplesTab : public QWidget {
  Q_OBJECT
 public:
  ExamplesTab(ProjectEditorState& state, QWidget* parent = nullptr);

  void refresh();
  QLabel* heading() const { return heading_; }
  // The rows, in list order (object name "example:TITLE").
  QList<QWidget*> rows() const;

 Q_SIGNALS:
  void exampleChosen(const CodeExample& example);

 private:
  ProjectEditorState& state_;
  QLabel* icon_;
  QLabel* heading_;
  QWidget* listHost_;
  QVBoxLayout* list_;
  QString key_;
};
