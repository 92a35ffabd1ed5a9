#pragma once
// The rows of the classroom screens' lists, each drawn by its delegate:
// notifications, the teacher's alerts and phase alerts, the management card's
// classes, results and questions, and the tutorial report. Icons on a row
// that act (delete, "Nilai", "Soal") answer clicks through callbacks; the
// lists' keys reach the same callbacks (ContentListView::setKeyHandler).

#include <QModelIndex>
#include <functional>
#include <optional>

#include "models/classroom/classroom_records.h"
#include "pages/classroom/classroom_widgets.h"

class AppScope;

namespace classroom_ui {

using NotificationModel = RecordModel<AppNotification>;
using AlertModel = RecordModel<TeacherAlert>;
using PhaseAlertModel = RecordModel<TeacherPhaseAlert>;
using ClassModel = RecordModel<ManagedClass>;
using ResultModel = RecordModel<ManagedResult>;
using QuestionModel = RecordModel<ManagedQuestion>;

struct ReportRow {
  int number = 1;  // 1-based
  QString title;
  QString line;
  bool complete = false;

  bool operator==(const ReportRow&) const = default;
};
using ReportModel = RecordModel<ReportRow>;

// Texts read aloud (and shown as tool tips) for each kind of row.
QString describe(const AppNotification& n);
QString describe(const TeacherAlert& a);
QString describe(const TeacherPhaseAlert& a);
QString describe(const ManagedClass& c);
QString describe(const ManagedResult& r);
QString describe(const ManagedQuestion& q);
QString describe(const ReportRow& r);

// The badge of an alert: "Diblokir owner", "Ada masukan" or "Diambil guru lain".
QString alertBadge(const TeacherAlert& alert);
// "3/4 · 75%"
QString resultBadge(const ManagedResult& result);

class NotificationDelegate : public RowDelegate {
 public:
  NotificationDelegate(AppScope& scope, std::function<QString(const QString&)> relTime, QObject* parent = nullptr);
  int heightFor(const QModelIndex& index, int width) const override;
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  std::function<QString(const QString&)> relTime_;
};

class AlertDelegate : public RowDelegate {
 public:
  using RowDelegate::RowDelegate;
  int heightFor(const QModelIndex& index, int width) const override;
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class PhaseAlertDelegate : public RowDelegate {
 public:
  using RowDelegate::RowDelegate;
  int heightFor(const QModelIndex& index, int width) const override;
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// A class tile: name, code badge, delete icon; school and students; the
// buttons "Nilai" and "Soal". The selected class is highlighted.
class ClassTileDelegate : public RowDelegate {
 public:
  struct Actions {
    std::function<std::optional<qint64>()> selected;
    std::function<void(const ManagedClass&)> results, questions, remove;
  };
  ClassTileDelegate(AppScope& scope, Actions actions, QObject* parent = nullptr);
  int heightFor(const QModelIndex& index, int width) const override;
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

  // Where a tile's buttons sit (tests click them).
  static QRect deleteRect(const QRect& row);
  static QRect resultsRect(const QRect& row);
  static QRect questionsRect(const QRect& row);

 private:
  Actions actions_;
};

class ResultRowDelegate : public RowDelegate {
 public:
  ResultRowDelegate(AppScope& scope, std::function<void(const ManagedResult&)> remove, QObject* parent = nullptr);
  int heightFor(const QModelIndex& index, int width) const override;
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;
  static QRect deleteRect(const QRect& row);

 private:
  std::function<void(const ManagedResult&)> remove_;
};

class QuestionTileDelegate : public RowDelegate {
 public:
  QuestionTileDelegate(AppScope& scope, std::function<void(const ManagedQuestion&)> remove, QObject* parent = nullptr);
  int heightFor(const QModelIndex& index, int width) const override;
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;
  static QRect deleteRect(const QRect& row);

 private:
  std::function<void(const ManagedQuestion&)> remove_;
};

class ReportRowDelegate : public RowDelegate {
 public:
  using RowDelegate::RowDelegate;
  int heightFor(const QModelIndex& index, int width) const override;
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace classroom_ui
