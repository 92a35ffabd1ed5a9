#pragma once
// The platform plug-ins: the services the application reaches on the system
// it runs on. The host program registers an implementation of each kind, in
// a fixed order, before it hands the window to the application; screens reach
// them through PlatformPlugins::instance(). A kind nobody registered falls
// back to the Qt implementation (tests and the qrv driver never register).

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <vector>

#include "shell/device.h"

class Preferences;
class QPdfDocument;
class QWidget;
class QObject;

class PlatformPlugin {
 public:
  virtual ~PlatformPlugin() = default;
  // A short name for the start-up log ("url_launcher").
  virtual QString name() const = 0;
};

// Push messaging, core initialisation. Not available on this platform.
class PushCorePlugin : public PlatformPlugin {
 public:
  virtual bool initialize() = 0;  // true when push messaging can be used
};

// Push messaging: messages and taps. The tap handler gets the click action and
// the message's data.
class PushMessagingPlugin : public PlatformPlugin {
 public:
  using TapHandler = std::function<void(const QString& clickAction, const QVariantMap& data)>;
  virtual void setTapHandler(TapHandler handler) = 0;
  virtual void init() = 0;
  virtual bool isActive() const = 0;
};

// PDF rendering: opens a document for the viewers and the printing path.
class PdfRenderingPlugin : public PlatformPlugin {
 public:
  virtual std::unique_ptr<QPdfDocument> openDocument(const QString& path, QObject* parent) = 0;
};

// Printing: a printout is a PDF file handed to the system's viewer.
class PrintingPlugin : public PlatformPlugin {
 public:
  virtual bool printPdfFile(const QString& path) = 0;
};

// Sharing files and texts with other applications.
class SharingPlugin : public PlatformPlugin {
 public:
  virtual bool shareFiles(const QStringList& paths, const QString& text) = 0;
  virtual bool shareText(const QString& text) = 0;
};

// The one key-value preferences store of the application.
class PreferencesPlugin : public PlatformPlugin {
 public:
  virtual Preferences& store() = 0;
};

// Local SQLite databases, kept in one folder of the user's.
class SqlitePlugin : public PlatformPlugin {
 public:
  virtual QString databaseFolder() const = 0;
  // Opens (creating when needed) the database file `fileName` of that folder
  // under the connection name `connection`; check isOpen().
  virtual QSqlDatabase open(const QString& fileName, const QString& connection) = 0;
};

// Opening web pages and files in other applications.
class UrlLauncherPlugin : public PlatformPlugin {
 public:
  virtual bool launch(const QUrl& url) = 0;
};

// Embedded web pages with script channels. create() gives nullptr when no web
// engine is available; callers fall back to the browser.
class WebViewPlugin : public PlatformPlugin {
 public:
  virtual QWidget* create(QWidget* parent) = 0;
};

// The device: its form factor (phone or desktop).
class DevicePlugin : public PlatformPlugin {
 public:
  virtual DeviceFormFactor formFactor() const = 0;
};

class PlatformPlugins {
 public:
  static PlatformPlugins& instance();

  // Registration, in the order the host makes it; a later registration of the
  // same name replaces the earlier one.
  void registerPlugin(std::unique_ptr<PlatformPlugin> plugin);
  // Names in registration order.
  QStringList registered() const;

  PushCorePlugin& pushCore();
  PushMessagingPlugin& pushMessaging();
  PdfRenderingPlugin& pdf();
  PrintingPlugin& printing();
  SharingPlugin& sharing();
  PreferencesPlugin& preferences();
  SqlitePlugin& sqlite();
  UrlLauncherPlugin& urlLauncher();
  WebViewPlugin& webViews();
  DevicePlugin& device();

  // Removes every registration (tests).
  void reset();

 private:
  std::vector<std::unique_ptr<PlatformPlugin>> plugins_;
};

// The Qt implementations the host registers.
namespace qt_plugins {
std::unique_ptr<PushCorePlugin> pushCore();
std::unique_ptr<PushMessagingPlugin> pushMessaging();
std::unique_ptr<PdfRenderingPlugin> pdfRendering();
std::unique_ptr<PrintingPlugin> printing();
std::unique_ptr<SharingPlugin> sharing();
std::unique_ptr<PreferencesPlugin> preferences();
std::unique_ptr<SqlitePlugin> sqlite();
std::unique_ptr<UrlLauncherPlugin> urlLauncher();
std::unique_ptr<WebViewPlugin> webViews();
std::unique_ptr<DevicePlugin> device();
}  // namespace qt_plugins
