#pragma once
// The phone screen's menu panel: a card that drops from under the ribbon
// over a light veil, with five tabs — add a node or start anew, files and
// code, the built-in examples, the learning videos and the language. Each
// action closes the panel first, then runs. Tab and search text start
// afresh at every opening; the examples' thumbnails are kept by the screen.

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QRect>
#include <functional>
#include <memory>
#include <optional>

class MobileDocReplacer;
class MobileEditorState;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QStackedLayout;
class QVBoxLayout;

struct MobileMenuActions {
  std::function<void()> addNode, newFlowchart, open, recent, save, viewCode, exportPng;
  // "id" or "en".
  std::function<void(const QString& code)> setLanguage;
  // The video library, or none while it cannot be shown.
  std::function<QWidget*(QWidget* parent)> makeVideoPanel;
};

class MobileMenuPanel : public QDialog {
  Q_OBJECT
 public:
  // Where the card stands on a screen of `screen` size whose ribbon ends at
  // `ribbonBottom` (none: the top inset plus 56 plus 8 is its top).
  static QRect geometryFor(QSize screen, std::optional<int> ribbonBottom, int topInset = 0);

  MobileMenuPanel(QWidget* window, MobileEditorState& state, MobileDocReplacer& replacer, MobileMenuActions actions,
                  std::shared_ptr<QHash<QString, QByteArray>> thumbs, std::optional<int> ribbonBottom);

  int tab() const { return tab_; }
  void selectTab(int index);
  QString searchText() const { return search_; }
  void setSearchText(const QString& text);
  QWidget* card() const { return card_; }
  // The matching example keys as the grid shows them.
  QStringList shownExamples() const { return shown_; }
  // The grid's tile of an example (none when it does not match).
  QWidget* exampleTile(const QString& key) const;
  void chooseExample(const QString& key);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void place();
  void rebuildSection();
  struct BigButtonRow;
  // The tab `index`: a column of big buttons, one a row, named as the rows say.
  QWidget* buttonSection(int index, const QList<BigButtonRow>& rows);
  QWidget* tambahSection();
  QWidget* simpanSection();
  QWidget* contohSection();
  QWidget* bahasaSection();
  QWidget* bigButton(QWidget* parent, const QString& title, const QString& description, int icon,
                     std::function<void()> action);
  void runAfterClosing(std::function<void()> action);
  void captureThumbs();
  void refreshTabs();

  MobileEditorState& state_;
  MobileDocReplacer& replacer_;
  MobileMenuActions actions_;
  std::shared_ptr<QHash<QString, QByteArray>> thumbs_;
  std::optional<int> ribbonBottom_;
  int tab_ = 0;
  QString search_;
  QStringList shown_;
  QWidget* card_;
  QList<QWidget*> tabs_;
  QVBoxLayout* sectionHost_;
  QPointer<QWidget> section_;
  QHash<QString, QPointer<QWidget>> tiles_, previews_;
  bool captureQueued_ = false;
};
