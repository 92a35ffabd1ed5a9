#pragma once
// The phone screen's menus and small dialogs: the drawer (from the menu
// button or a swipe from the left edge), the "Pro" sheet, the keyboard
// shortcut list, the About dialog, the arrow dialog, the recent files and
// the questions the controllers ask. Rows whose screen is not available
// (an empty action) stay hidden. Every one takes Enter and Escape.

#include <QDialog>
#include <QFrame>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "controllers/mobile/mobile_edge_controller.h"
#include "models/edge.h"

class QPushButton;

struct MobileMenuEntry {
  QString name;  // object name
  QString title, subtitle;
  std::function<void()> action;  // none: the row is hidden
  bool selected = false;
  bool dividerBefore = false;
};

// The drawer: a teal header with the logo and "Quorvane", then its rows;
// each row closes the drawer first.
class MobileDrawer : public QFrame {
  Q_OBJECT
 public:
  MobileDrawer(QWidget* page, const QList<MobileMenuEntry>& entries);
  static int widthFor(int pageWidth);
  QPushButton* row(const QString& name) const;
  void closeDrawer();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void place();
  QWidget* veil_;
};

// The drawer's rows, in order (Indonesian only).
QList<MobileMenuEntry> mobileDrawerEntries(std::function<void()> learning, std::function<void()> quiz,
                                           std::function<void()> phaseQuiz, std::function<void()> lessonPlan,
                                           std::function<void()> sumatif, std::function<void()> progress,
                                           std::function<void()> teacher, std::function<void()> shortcuts,
                                           std::function<void()> manual);

// The "Pro" sheet: its rows run over the open sheet.
QDialog* showMobileProSheet(QWidget* page, bool english, std::function<void()> tutorial, std::function<void()> manual,
                            std::function<void()> challenge, std::function<void()> phaseQuiz,
                            std::function<void()> gamification);

QDialog* showMobileShortcuts(QWidget* page);
QDialog* showMobileAbout(QWidget* page);

// "Edit Label": the action and, for save, the text as typed.
QDialog* showMobileEdgeDialog(QWidget* page, bool english, const Edge& edge,
                              std::function<void(MobileEdgeAction, QString)> done);
// "File Terbaru": the chosen path, none on "Tutup".
QDialog* showMobileRecentFiles(QWidget* page, const QStringList& paths,
                               std::function<void(std::optional<QString>)> done);
// A question with buttons (the last one is the main one).
QDialog* showMobileChoice(QWidget* page, const QString& title, const QString& text, const QStringList& buttons,
                          std::function<void(std::optional<int>)> done);
// A one-line text; `english` words the buttons.
QDialog* showMobileAskText(QWidget* page, bool english, const QString& title, const QString& label,
                           const QString& initial, std::function<void(std::optional<QString>)> done);
