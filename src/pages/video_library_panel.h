#pragma once
// The learning-video library as a narrow side panel: header with refresh,
// the offline notice, a search field, filter chips (all, favourites, each
// category) and the video tiles; a tap on a tile opens the player. The state
// lives in VideoLibraryController. VideoLibraryPage puts the panel on a
// screen of its own with a title bar.

#include <QFrame>
#include <QPixmap>
#include <QWidget>

#include "controllers/video_library_controller.h"
#include "models/learning_video.h"

class AppScope;
class AppBar;
class QLabel;
class QLineEdit;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class QHBoxLayout;
class QAction;

class VideoLibraryPanel : public QWidget {
  Q_OBJECT
 public:
  explicit VideoLibraryPanel(AppScope& scope, QWidget* parent = nullptr);
  ~VideoLibraryPanel() override;

  VideoLibraryController& controller() { return *controller_; }

  // Still pictures and tests: no downloads of preview images.
  void setNetworkImages(bool on) { networkImages_ = on; }
  bool networkImages() const { return networkImages_; }
  // Whether the panel reads the store and synchronises when first shown
  // (on by default; off for still pictures that show a given list).
  void setAutoStart(bool on) { autoStart_ = on; }
  // Whether the panel's own title shows (off where a bar above already names
  // the library); the refresh button stays either way.
  void setTitleShown(bool on);

  // For tests: what is on screen.
  QString headerText() const;
  QString noticeText() const;  // empty while hidden
  QString bodyMessage() const; // empty while tiles or the spinner show
  QStringList chipLabels() const;
  int tileCount() const;
  QWidget* tile(int index) const;
  QLineEdit* searchField() const { return search_; }
  QToolButton* refreshButton() const { return refresh_; }
  bool spinnerShown() const;
  bool syncSpinnerShown() const;
  void clickChip(int index);

 Q_SIGNALS:
  // A tile asked to play its video (the panel opens the player itself).
  void videoOpened(const LearningVideo& video);

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void rebuild();
  void restyle();
  void rebuildChips();
  void rebuildTiles();
  void openVideo(const LearningVideo& video);

  AppScope& scope_;
  VideoLibraryController* controller_;
  bool networkImages_ = true;
  bool autoStart_ = true;
  bool started_ = false;

  QLabel* header_;
  bool titleShown_ = true;
  QToolButton* refresh_;
  QWidget* syncSpinner_;
  QLabel* notice_;
  QLineEdit* search_;
  QAction* clear_;
  QScrollArea* chipScroll_;
  QWidget* chipRow_;
  QHBoxLayout* chipLayout_;
  QStackedWidget* body_;
  QWidget* loadingPage_;
  QWidget* messagePage_;
  QLabel* messageIcon_;
  QLabel* message_;
  QScrollArea* listScroll_;
  QWidget* listHost_;
  QVBoxLayout* listLayout_;
  QStringList chipKeys_;
  QList<QWidget*> tiles_;
  QString tileSignature_;
};

// The panel on a screen of its own, with a title bar and a back arrow.
class VideoLibraryPage : public QWidget {
  Q_OBJECT
 public:
  explicit VideoLibraryPage(AppScope& scope, QWidget* parent = nullptr);
  VideoLibraryPanel* panel() const { return panel_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  AppScope& scope_;
  AppBar* bar_;
  VideoLibraryPanel* panel_;
};
