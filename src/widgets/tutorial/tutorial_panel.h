#pragma once
// One lesson of a language tutorial: where the learner stands, the lesson's
// explanation (LessonTextView), its example code with "Simulasi" and "Load ke
// Editor", its exercise, the way to the previous and next lesson, and on the
// last lesson of a phase the phase's challenges and its exam. A stateless
// view: everything it shows comes from TutorialPanelData, and every action
// is a signal its host carries out. Indonesian only.
//
// Buttons by object name: "lessonSimulate", "lessonLoad", "lessonChallenge",
// "lessonPrev", "lessonNext", "challengeLoad:N" (from 0), "lessonExam"
// (only while the exam is unlocked). Labels: "lessonCounter",
// "examBadge", "examLine", "examLocked".

#include <QColor>
#include <QWidget>
#include <optional>

#include "models/tutorial.h"

class QLabel;
class QPushButton;
class QScrollArea;

struct TutorialPanelData {
  DartPhase phase;
  DartLesson lesson;
  int phaseIndex = 0;   // in the tutorial, from 0
  int lessonIndex = 0;  // within the phase, from 0
  // The header's counter and bar: the lesson's place among all lessons of
  // the tutorial and their number.
  int tutorialPosition = 0;
  int totalLessons = 1;
  bool hasPrev = false;
  bool hasNext = false;
  bool spacious = false;
  bool showHeader = false;
  bool quizUnlocked = false;
  // The stored best exam score and the question count it was made of
  // (nullopt: unknown, the built-in quiz's count is shown).
  std::optional<int> bestScore;
  std::optional<int> bestTotal;
  bool dark = false;
  QColor primary = QColor(0x00, 0x96, 0x88);
};

class TutorialPanel : public QWidget {
  Q_OBJECT
 public:
  explicit TutorialPanel(const TutorialPanelData& data, QWidget* parent = nullptr);

  const TutorialPanelData& data() const { return data_; }
  QPushButton* button(const QString& name) const;
  QLabel* headerCounter() const { return counter_; }
  QScrollArea* scrollArea() const { return scroll_; }

  // "Terbaik: S/T" of the exam card, or empty without a best score.
  static QString badgeText(const TutorialPanelData& data);

 Q_SIGNALS:
  void loadCodeRequested();
  void startChallengeRequested();
  void simulateRequested();
  void prevRequested();
  void nextRequested();
  void challengeLoadRequested(const QString& starterCode);
  void startQuizRequested();

 private:
  void buildHeader(class QVBoxLayout* into);
  void buildBody(QWidget* body);
  QWidget* buildPhaseFooter(QWidget* parent);

  TutorialPanelData data_;
  QLabel* counter_ = nullptr;
  QScrollArea* scroll_ = nullptr;
};
