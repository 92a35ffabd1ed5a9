#pragma once
// The video player: a modal dialog whose web view shows a small page of our
// own that embeds the video host's player. When the player reports that the
// video may not be played inside the application, or no web view can be
// made, the dialog offers the host's watch page, in the same view or in the
// system's browser.
//
// The web view goes only to our page, the host's embed pages (in frames) and
// its watch pages; new windows are refused. The page reports "ready" and
// "error:<code>" over the script channel AndroidPlayer.

#include <QDialog>
#include <QPointer>
#include <QWebEngineView>
#include <optional>

#include "models/learning_video.h"

class AppScope;
class ElidedLabel;
class QLabel;
class QPushButton;
class QToolButton;
class QWebEnginePage;
class QVBoxLayout;

// The object the page's script talks to.
class PlayerChannelBridge : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  Q_INVOKABLE void postMessage(const QString& message) { Q_EMIT messageReceived(message); }
 Q_SIGNALS:
  void messageReceived(const QString& message);
};

class VideoPlayerDialog : public QDialog {
  Q_OBJECT
 public:
  VideoPlayerDialog(AppScope& scope, const LearningVideo& video, QWidget* parent = nullptr);
  ~VideoPlayerDialog() override;

  // The player page of one video (the id must be playable).
  static QString playerHtml(const QString& youtubeId, const QString& origin);
  // The page's origin: the built-in classroom server address.
  static QString pageOrigin();
  // "101", "150" and "153": the video may not be embedded.
  static bool isEmbeddingRefused(const QString& code);
  // Whether the player's web view may go to `url` (outside our own page).
  static bool navigationAllowed(const QUrl& url, bool isMainFrame);

  const LearningVideo& video() const { return video_; }
  bool hasPlayer() const { return view_ != nullptr; }
  QWebEnginePage* page() const;
  std::optional<QString> errorCode() const { return error_; }
  bool isFullscreenView() const { return fullscreen_; }

  // A message of the page's script ("ready", "error:150", ...).
  void handlePlayerMessage(const QString& message);
  void playOnWatchPage();
  void openInBrowser();
  void toggleFullscreen();

  // What is on screen, for tests.
  bool fallbackShown() const;
  bool veilShown() const;
  QString veilText() const;
  QList<QPushButton*> veilButtons() const;
  QString titleText() const;
  bool titleAndActionsShown() const;
  QSize playerSize() const;

 protected:
  void done(int result) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void initPlayer();
  void buildFallback();
  void rebuildVeil();
  void relayout();
  void retranslate();

  AppScope& scope_;
  LearningVideo video_;
  std::optional<QString> error_;
  bool fullscreen_ = false;
  bool closed_ = false;

  ElidedLabel* title_;
  QWidget* content_;
  QPointer<QWebEngineView> view_;
  QWidget* fallback_ = nullptr;
  QWidget* veil_;
  QVBoxLayout* veilLayout_;
  QWidget* actions_;
  QToolButton* fullscreenButton_;
  QPushButton* openButton_;
  QPushButton* closeButton_;
  QToolButton* exitFullscreen_;
  PlayerChannelBridge* bridge_;
};

// Opens the player over `parent` (window-modal, without blocking); `closed`
// runs when it closes.
VideoPlayerDialog* showVideoPlayer(AppScope& scope, QWidget* parent, const LearningVideo& video,
                                   std::function<void()> closed = {});
