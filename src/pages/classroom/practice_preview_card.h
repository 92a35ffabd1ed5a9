#pragma once
// The teacher panel's practice preview: TeacherPracticePreviewCard shows the
// class's practice summary per phase, lets the teacher pick a phase and a
// language and load their tasks, and draws each task's template with
// PracticeTemplatePreview: read-only, numbered, coloured, the students'
// regions marked in yellow. Indonesian only; server texts are plain text.
//
// Keys: Tab reaches the phase chips, the two choices, "Muat Template" and
// each template; Enter or Space presses; arrow keys change a choice.

#include <QFrame>
#include <QPlainTextEdit>
#include <optional>

#include "services/classroom/practice_preview.h"

class AppScope;
class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

class PracticeTemplatePreview : public QPlainTextEdit {
  Q_OBJECT
 public:
  PracticeTemplatePreview(const QString& templateText, const QString& lang, QWidget* parent = nullptr);

  const QList<practice_preview::TemplateLine>& lines() const { return lines_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return QSize(120, 96); }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  friend class PreviewGutter;
  void paintGutter(QPaintEvent* event);
  int gutterWidth() const;

  QList<practice_preview::TemplateLine> lines_;
  QWidget* gutter_;
};

class TeacherPracticePreviewCard : public QFrame {
  Q_OBJECT
 public:
  TeacherPracticePreviewCard(AppScope& scope, const std::optional<QString>& classCode, QWidget* parent = nullptr);

  PracticePreviewController& controller() { return *controller_; }
  QPushButton* loadButton() const { return load_; }
  QComboBox* phaseChoice() const { return phaseChoice_; }
  QComboBox* langChoice() const { return langChoice_; }

 public Q_SLOTS:
  // The teacher panel hands a new class code here (the tasks stay).
  void setClassCode(const QString& classCode);

 private:
  void render();
  void renderSummary();
  void renderResult();

  AppScope& scope_;
  PracticePreviewController* controller_;
  QLabel* intro_;
  QWidget* summaryBox_;
  QComboBox* phaseChoice_;
  QComboBox* langChoice_;
  QPushButton* load_;
  QWidget* resultBox_;
  QString shownSummaryKey_;
  QString shownResultKey_;
};
