#pragma once
// The wide layout's toolbar (title box, six actions, the busy ring while a
// program runs) and the tab bar (one tab per open file, with its badges, the
// unsaved "*" and a close mark).

#include <QWidget>

class ProjectEditorState;
class QHBoxLayout;
class QLabel;
class QToolButton;
class SpinnerWidget;

class WorkspaceToolbar : public QWidget {
  Q_OBJECT
 public:
  WorkspaceToolbar(ProjectEditorState& state, QWidget* parent = nullptr);
  void refresh(bool indonesian);
  QToolButton* action(int index) const { return actions_.value(index); }
  QString titleText() const;
  bool showsEntryBadge() const;

 Q_SIGNALS:
  void paletteRequested();
  void tutorialRequested();
  void importRequested();
  void functionsRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ProjectEditorState& state_;
  QWidget* titleBox_;
  QLabel* dot_;
  QLabel* title_;
  QLabel* entry_;
  QList<QToolButton*> actions_;
  SpinnerWidget* spinner_;
};

class WorkspaceTabBar : public QWidget {
  Q_OBJECT
 public:
  WorkspaceTabBar(ProjectEditorState& state, QWidget* parent = nullptr);
  void refresh();
  // The tab widgets, in order (tests click them).
  QList<QWidget*> tabs() const { return tabs_; }
  // Off when the user asked for less motion.
  void setAnimated(bool on) { animated_ = on; }

 Q_SIGNALS:
  void closeRequested(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ProjectEditorState& state_;
  QWidget* row_;
  QHBoxLayout* layout_;
  QList<QWidget*> tabs_;
  QString key_;
  QString lastActive_;
  bool animated_ = true;
};

// A small rounded label: a file's language, "entry", a project language.
QLabel* makeBadge(const QString& text, const QColor& colour, QWidget* parent, double fill = 0.16, double border = 0.45);
QLabel* makeEntryBadge(QWidget* parent);
