#pragma once
// The tutorial's views in the workspace, all drawn from ProjectEditorState:
//   LessonView ........... hosts the TutorialPanel of the current lesson and
//                          carries out its actions
//   TutorialPanelView .... the wide layout's 360-pixel panel beside the editor
//   TutorialTabView ...... the sidebar's "Tutorial" tab: every phase's lessons
//   MobileTutorialView ... the narrow layout's tutorial screen, with its lesson
//                          drawer, "Materi"/"Editor" switch and run menu
// The views keep no state; actions that load code, run, simulate or start
// an exam go to the page as signals.

#include <QWidget>

class ProjectEditorState;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QStackedLayout;
class QToolButton;
class QVBoxLayout;
class SpinnerWidget;
class TutorialPanel;

class LessonView : public QWidget {
  Q_OBJECT
 public:
  // `spacious`: the wide panel's larger type; `showHeader`: the phase line,
  // lesson title and progress above the cards (the narrow screen).
  LessonView(ProjectEditorState& state, bool spacious, bool showHeader, QWidget* parent = nullptr);
  void refresh();
  QLabel* headerCounter() const;
  TutorialPanel* panel() const { return panel_; }
  // Buttons by object name: "lessonPrev", "lessonNext", "lessonLoad",
  // "lessonSimulate", "lessonChallenge", "lessonExam", "challengeLoad:N".
  QPushButton* button(const QString& name) const;

 Q_SIGNALS:
  void loadCodeRequested(const QString& code);
  void simulateRequested();
  void examRequested(int phase);

 private:
  void rebuild();
  ProjectEditorState& state_;
  bool spacious_;
  bool showHeader_;
  QVBoxLayout* layout_;
  TutorialPanel* panel_ = nullptr;
  QLabel* none_ = nullptr;
  QString key_;
};

class TutorialPanelView : public QWidget {
  Q_OBJECT
 public:
  TutorialPanelView(ProjectEditorState& state, QWidget* parent = nullptr);
  void refresh();
  LessonView* lesson() const { return lesson_; }
  QLabel* title() const { return title_; }
  QLabel* position() const { return position_; }
  QToolButton* runButton() const { return run_; }
  QToolButton* minimizeButton() const { return minimize_; }
  QToolButton* closeButton() const { return close_; }

 Q_SIGNALS:
  void runRequested();

 private:
  ProjectEditorState& state_;
  QWidget* header_;
  QLabel* icon_;
  QLabel* title_;
  QLabel* position_;
  QToolButton* run_;
  QToolButton* minimize_;
  QToolButton* close_;
  QWidget* divider_;
  LessonView* lesson_;
};

class TutorialTabView : public QWidget {
  Q_OBJECT
 public:
  TutorialTabView(ProjectEditorState& state, QWidget* parent = nullptr);
  void refresh();
  // A lesson row, by object name "lesson:PHASE:LESSON" (from 0).
  QWidget* row(int phase, int lesson) const;

 private:
  ProjectEditorState& state_;
  QVBoxLayout* list_;
  QWidget* host_;
  QString key_;
};

class MobileTutorialView : public QWidget {
  Q_OBJECT
 public:
  MobileTutorialView(ProjectEditorState& state, QWidget* parent = nullptr);
  void refresh(bool indonesian);
  // Where the page puts its code editor while "Editor" is chosen.
  QWidget* editorHost() const { return editorHost_; }
  bool showsEditor() const;
  LessonView* lesson() const { return lesson_; }
  QLabel* title() const { return title_; }
  QLabel* hint() const { return hint_; }
  QLabel* fileLine() const { return fileLine_; }
  QToolButton* runButton() const { return run_; }
  QToolButton* segment(bool lesson) const { return lesson ? materi_ : editor_; }
  QWidget* drawer() const { return drawer_; }
  void openDrawer();
  void closeDrawer();
  // A lesson row of the drawer ("drawerLesson:LESSON") or an exam row ("drawerExam:PHASE").
  QWidget* drawerRow(const QString& name) const;

 Q_SIGNALS:
  void outputRequested();
  void runProjectRequested();
  void runFileRequested();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuildDrawer();
  ProjectEditorState& state_;
  QWidget* appBar_;
  QToolButton* drawerButton_;
  QLabel* title_;
  QToolButton* code_;
  QToolButton* output_;
  QToolButton* run_;
  QMenu* runMenu_;
  SpinnerWidget* spinner_;
  QWidget* switch_;
  QToolButton* materi_;
  QToolButton* editor_;
  QStackedLayout* body_;
  LessonView* lesson_;
  QLabel* hint_;
  QWidget* editorPage_;
  QLabel* fileLine_;
  QWidget* editorHost_;
  QWidget* drawer_;
  QWidget* drawerPanel_;
  QVBoxLayout* drawerList_;
  QString drawerKey_;
};
