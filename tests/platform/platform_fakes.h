#pragma once
// Fakes of the platform plug-ins the video player and the viewers reach: a
// web-view maker that counts its calls (and can refuse), and a URL launcher
// that records what it was asked to open.
#include <QList>
#include <QUrl>
#include <QWidget>
#include <memory>

#include "shell/platform_plugins.h"

struct RecordingLauncher : UrlLauncherPlugin {
  QList<QUrl>* opened;
  explicit RecordingLauncher(QList<QUrl>* sink) : opened(sink) {}
  QString name() const override { return QStringLiteral("url_launcher"); }
  bool launch(const QUrl& url) override {
    opened->append(url);
    return true;
  }
};

struct CountingWebViews : WebViewPlugin {
  int* made;
  bool refuse;
  CountingWebViews(int* counter, bool refuseAll) : made(counter), refuse(refuseAll) {}
  QString name() const override { return QStringLiteral("webview"); }
  QWidget* create(QWidget* parent) override {
    ++*made;
    if (refuse) return nullptr;
    return qt_plugins::webViews()->create(parent);
  }
};

// Installs the fakes for one test and removes every registration after it.
struct PlatformFakes {
  QList<QUrl> opened;
  int webViewsMade = 0;
  explicit PlatformFakes(bool refuseWebViews = true) {
    PlatformPlugins::instance().reset();
    PlatformPlugins::instance().registerPlugin(std::make_unique<RecordingLauncher>(&opened));
    PlatformPlugins::instance().registerPlugin(std::make_unique<CountingWebViews>(&webViewsMade, refuseWebViews));
  }
  ~PlatformFakes() { PlatformPlugins::instance().reset(); }
};
