#pragma once
// "Manajemen Kelas & Soal": the logged-in teacher's classes (create, delete),
// the results of a class (list, delete one) and the class's own question bank
// of one phase (list, add a multiple-choice question, delete one of the
// teacher's own). The selected class's panel stands under the class list.
//
// Keys on the class list: Enter "Nilai", Space "Soal", Delete removes the
// class; on the results and the questions: Delete removes the row.

#include <QFrame>

#include "pages/classroom/classroom_delegates.h"

class AppScope;
class QLabel;
class QPushButton;
class QToolButton;
class SpinnerWidget;
class TeacherPanelController;

namespace classroom_ui {

class ManagementCard : public QFrame {
  Q_OBJECT
 public:
  ManagementCard(AppScope& scope, TeacherPanelController& controller, QWidget* parent = nullptr);
  void refresh();

  QToolButton* reloadButton() const { return reload_; }
  QPushButton* loadButton() const { return load_; }
  QPushButton* createButton() const { return create_; }
  ContentListView* classList() const { return classList_; }
  ContentListView* resultList() const { return resultList_; }
  ContentListView* questionList() const { return questionList_; }
  QToolButton* previousPhaseButton() const { return previous_; }
  QToolButton* nextPhaseButton() const { return next_; }
  QToolButton* addQuestionButton() const { return add_; }
  QString resultsHeading() const;
  QString questionsHeading() const;
  bool resultsPanelShown() const;
  bool questionsPanelShown() const;
  QString emptyResultsText() const;
  QString emptyQuestionsText() const;

  // The actions behind the rows (and their keys).
  void createClass();
  void deleteClass(const ManagedClass& c);
  void addQuestion();
  void deleteQuestion(const ManagedQuestion& q);
  void deleteResult(const ManagedResult& r);

 private:
  AppScope& scope_;
  TeacherPanelController& controller_;
  QToolButton* reload_;
  QPushButton* load_;
  SpinnerWidget* spinner_;
  QPushButton* create_;
  ClassModel* classModel_;
  ContentListView* classList_;
  QLabel* selectedName_;
  QWidget* resultsPanel_;
  QLabel* resultsHeading_;
  QLabel* resultsEmpty_;
  ResultModel* resultModel_;
  ContentListView* resultList_;
  QWidget* questionsPanel_;
  QLabel* questionsHeading_;
  QToolButton* previous_;
  QToolButton* next_;
  QToolButton* add_;
  QLabel* questionsEmpty_;
  QuestionModel* questionModel_;
  ContentListView* questionList_;
};

}  // namespace classroom_ui
