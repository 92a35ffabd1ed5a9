#pragma once
// The notification sheet of the teacher panel: a panel that rises from the
// bottom of the page over a veil, with every notification of the class and
// "Tandai dibaca". Escape or a click on the veil closes it.

#include <QWidget>

#include "models/classroom/classroom_records.h"

class AppScope;
class QLabel;
class QPushButton;
class TeacherPanelController;

namespace classroom_ui {

class ContentListView;
template <class T>
class RecordModel;

class NotificationSheet : public QWidget {
  Q_OBJECT
 public:
  NotificationSheet(AppScope& scope, TeacherPanelController& controller, QWidget* host);
  void refresh();
  void dismiss();

  QString subtitle() const;
  int rows() const;
  QString emptyText() const;
  QPushButton* markReadButton() const { return markRead_; }
  QWidget* panel() const { return panel_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void place();

  AppScope& scope_;
  TeacherPanelController& controller_;
  QWidget* panel_;
  QLabel* subtitle_;
  QPushButton* markRead_;
  QLabel* empty_;
  QWidget* scroller_;
  ContentListView* list_;
  RecordModel<AppNotification>* model_;
};

}  // namespace classroom_ui
