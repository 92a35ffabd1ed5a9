#pragma once
// The left column of the wide layout: the 48-pixel icon rail (back, the four
// sidebar tabs, the teacher panel) and the panel beside it, which collapses
// and resizes. The panel's Explorer tab lists the projects and, under the
// current one, its files with their markers and row menus. The other tabs
// take the content their owners plug in with setTabContent().

#include <QWidget>

class ProjectEditorState;
class QLabel;
class QStackedLayout;
class QToolButton;
class QVBoxLayout;

class ExplorerSidebar : public QWidget {
  Q_OBJECT
 public:
  ExplorerSidebar(ProjectEditorState& state, QWidget* parent = nullptr);

  void refresh(bool indonesian);
  // Puts a tab's content in place (1 examples, 2 tutorial, 3 code to flowchart).
  void setTabContent(int index, QWidget* content);
  QToolButton* railButton(int index) const { return rail_.value(index); }
  QToolButton* backButton() const { return back_; }
  QToolButton* teacherButton() const { return teacher_; }
  QWidget* panel() const { return panel_; }
  QWidget* resizeHandle() const { return handle_; }
  // The rows of the explorer list, by object name "project:NAME" / "file:NAME".
  QWidget* row(const QString& objectName) const;

 Q_SIGNALS:
  void backRequested();
  void teacherPanelRequested();
  void createProjectRequested();
  void createFileRequested();
  void projectTapped(const QString& project);
  void renameRequested(const QString& project);
  void deleteProjectRequested(const QString& project);
  void deleteFileRequested(const QString& file);

 private:
  void rebuildExplorer(bool indonesian);

  ProjectEditorState& state_;
  QWidget* railWidget_;
  QToolButton* back_;
  QList<QToolButton*> rail_;
  QToolButton* teacher_;
  QWidget* panel_;
  QLabel* panelTitle_;
  QLabel* panelSub_;
  QToolButton* collapse_;
  QStackedLayout* pages_;
  QWidget* explorer_;
  QLabel* explorerHeading_;
  QList<QToolButton*> explorerActions_;
  QWidget* listHost_;
  QVBoxLayout* list_;
  QWidget* handle_;
  QString key_;
};
