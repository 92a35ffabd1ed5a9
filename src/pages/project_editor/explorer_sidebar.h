#pragma once
// The left column of the wide layout: the 48-pixel icon rail (back, the four
// sidebar tabs, the teacher panel) and the panel beside it, which collapses
// and resizes. The panel's Explorer tab lists the projects and, under the
// current one, its files with their markers and row menus. The other tabs
// take the content their owners plug in with setTabContent().

#include <QWidget>

class ExplorerList;
class ProjectEditorState;
class QPushButton;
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
  // The explorer's rows (projects and the current project's files).
  ExplorerList* explorerList() const { return rows_; }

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
  void rowActivated(int index);
  void rowMenuChosen(int index, const QString& action);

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
  ExplorerList* rows_;
  QWidget* empty_ = nullptr;
  QLabel* emptyIcon_ = nullptr;
  QLabel* emptyText_ = nullptr;
  QPushButton* emptyButton_ = nullptr;
  QWidget* handle_;
  QString key_;
};
