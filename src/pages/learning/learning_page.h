#pragma once
// LearningPage ("Modul Belajar"): the six learning modules as cards — the
// module number in a square badge (stronger when done), the title with a
// check mark when done, the summary in two lines, the best quiz score from
// the progress tracker, a chevron. A card opens the module's detail page.
// The page follows ModuleState and the progress tracker and redraws on
// every change. Keys: Up/Down move between cards, Enter opens, Esc closes.
//
// ModuleDetailPage: one module's text rendered as Markdown, the done mark
// ("Tandai Selesai" / "Tandai Belum Selesai") and the PDF export into the
// application's folder in the user's documents.

#include <QList>
#include <QPointer>
#include <QWidget>

#include "models/learning_module.h"

class AppBar;
class AppScope;
class MarkdownView;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class SpinnerWidget;

class ModuleCard;

class LearningPage : public QWidget {
  Q_OBJECT
 public:
  explicit LearningPage(AppScope& scope, QWidget* parent = nullptr);

  AppBar* appBar() const { return bar_; }
  QList<ModuleCard*> cards() const { return cards_; }
  // Pushes the module's detail page over this one (through the navigator
  // when there is one); returns it.
  QWidget* openModule(qint64 id);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refresh();
  void applyTheme();

  AppScope& scope_;
  AppBar* bar_;
  QScrollArea* scroll_;
  QList<ModuleCard*> cards_;
};

// One module's card on the list.
class ModuleCard : public QWidget {
  Q_OBJECT
 public:
  ModuleCard(const Module& module, QWidget* parent = nullptr);
  qint64 moduleId() const { return id_; }
  void setState(bool done, int bestPercent, bool dark);
  bool isDone() const { return done_; }
  QString scoreText() const;   // "" when no score line shows

 Q_SIGNALS:
  void activated(qint64 id);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void elide();

  qint64 id_;
  QString title_, summary_;
  bool done_ = false;
  bool dark_ = false;
  bool hover_ = false;
  QLabel* badge_;
  QLabel* titleLabel_;
  QLabel* check_;
  QLabel* summaryLabel_;
  QLabel* score_;
  QLabel* chevron_;
};

class ModuleDetailPage : public QWidget {
  Q_OBJECT
 public:
  ModuleDetailPage(AppScope& scope, qint64 moduleId, QWidget* parent = nullptr);

  qint64 moduleId() const { return id_; }
  bool isExporting() const { return exporting_; }
  QPushButton* markButton() const { return mark_; }
  QToolButton* pdfButton() const { return pdf_; }
  QLabel* doneIcon() const { return doneIcon_; }
  MarkdownView* view() const { return view_; }
  AppBar* appBar() const { return bar_; }

  // The mark button's action: flips the done mark; marking (never
  // unmarking) also marks the module in the progress tracker.
  void toggleDone();
  // The PDF button's action: composes the PDF on a worker and writes it to
  // the application's folder, replacing a file of the same name; then a
  // message with the path and "Bagikan". The file is written even when the
  // page has been closed meanwhile; only quitting the application drops it.
  void exportPdf();
  // The file the PDF goes to.
  QString pdfPath() const;

 Q_SIGNALS:
  // The export ended: the path written, or "" after a failure.
  void exportFinished(const QString& path);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refresh();
  void applyTheme();
  void placeMarkButton();
  void share(const QString& path);
  void exportWritten(const QString& path, const QString& why);

  AppScope& scope_;
  qint64 id_;
  Module module_;
  bool exporting_ = false;
  bool wasDone_ = false;
  AppBar* bar_;
  QLabel* doneIcon_;
  QToolButton* pdf_;
  SpinnerWidget* spinner_;
  MarkdownView* view_;
  QPushButton* mark_;
};
