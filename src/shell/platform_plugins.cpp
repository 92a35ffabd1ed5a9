/*
 * Supplies the application's platform services, such as printing, sharing, SQLite and web views,
 * through plug-ins held in one registry. An accessor of PlatformPlugins looks for a plug-in of its
 * type in plugins_ and, if there is none, makes the Qt default through qt_plugins and keeps it. A
 * replacement therefore belongs in registerPlugin() before the first use, although one with the
 * same name can take over later. The list has no lock, so the calls need to come from one thread.
 */
#include "shell/platform_plugins.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QInputDevice>
#include <QScreen>
#include <QPdfDocument>
#include <QStandardPaths>
#include <QWebEngineView>

#include "services/core/logging.h"
#include "services/core/preferences.h"

namespace {

class InactivePushCore : public PushCorePlugin {
 public:
  QString name() const override { return QStringLiteral("push_core"); }
  bool initialize() override { return false; }
};

// Push messages never arrive on this platform; the handler is kept so that the
// wiring stays the same where they do.
class InactivePushMessaging : public PushMessagingPlugin {
 public:
  QString name() const override { return QStringLiteral("push_messaging"); }
  void setTapHandler(TapHandler handler) override { handler_ = std::move(handler); }
  void init() override {}
  bool isActive() const override { return false; }

 private:
  TapHandler handler_;
};

class QtPdfRendering : public PdfRenderingPlugin {
 public:
  QString name() const override { return QStringLiteral("pdf"); }
  // The document is returned even when loading fails, so check its status() or error() before use.
  std::unique_ptr<QPdfDocument> openDocument(const QString& path, QObject* parent) override {
    auto document = std::make_unique<QPdfDocument>(parent);
    document->load(path);
    return document;
  }
};

// True means the system accepted the request, not that the other program showed anything.
bool openWithSystem(const QUrl& url) {
  const bool ok = QDesktopServices::openUrl(url);
  if (!ok) qCWarning(lcApp).noquote() << "[quorvane] could not open " + url.toDisplayString();
  return ok;
}

class QtPrinting : public PrintingPlugin {
 public:
  QString name() const override { return QStringLiteral("printing"); }
  // Opens the PDF in the system's program for it; the printing itself is left to the user there.
  bool printPdfFile(const QString& path) override { return openWithSystem(QUrl::fromLocalFile(path)); }
};

// No share sheet on this desktop: texts go to the clipboard, files are shown
// in their folder.
class QtSharing : public SharingPlugin {
 public:
  QString name() const override { return QStringLiteral("sharing"); }
  // The first path alone decides the folder: for "/tmp/a/x.pdf" it's "/tmp/a". The text is copied
  // before that, so it can be on the clipboard even when the folder didn't open and the result is
  // false.
  bool shareFiles(const QStringList& paths, const QString& text) override {
    if (paths.isEmpty()) return false;
    if (!text.isEmpty()) shareText(text);
    return openWithSystem(QUrl::fromLocalFile(QFileInfo(paths.first()).absolutePath()));
  }
  bool shareText(const QString& text) override {
    if (auto* clipboard = QGuiApplication::clipboard()) {
      clipboard->setText(text);
      return true;
    }
    return false;
  }
};

class SharedPreferences : public PreferencesPlugin {
 public:
  QString name() const override { return QStringLiteral("preferences"); }
  Preferences& store() override { return Preferences::shared(); }
};

class QtSqlite : public SqlitePlugin {
 public:
  QString name() const override { return QStringLiteral("sqlite"); }
  QString databaseFolder() const override {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  }
  // Returns a handle in any case; a failure is only logged, so callers test isOpen(). The name is
  // cut to its last part: "x/app.db" opens "app.db" in databaseFolder().
  QSqlDatabase open(const QString& fileName, const QString& connection) override {
    QDir().mkpath(databaseFolder());
    // A known connection is fetched again, since addDatabase() with a name in use would replace
    // it. The false keeps Qt from opening it before the file name is set. On a connection already
    // open, a new name counts only at the next open, so use one connection name per file.
    QSqlDatabase db = QSqlDatabase::contains(connection)
                          ? QSqlDatabase::database(connection, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(databaseFolder() + QLatin1Char('/') + QFileInfo(fileName).fileName());
    if (!db.isOpen() && !db.open())
      qCWarning(lcStorage).noquote() << "[sqlite] cannot open " + fileName;
    return db;
  }
};

class QtUrlLauncher : public UrlLauncherPlugin {
 public:
  QString name() const override { return QStringLiteral("url_launcher"); }
  bool launch(const QUrl& url) override { return openWithSystem(url); }
};

class QtWebViews : public WebViewPlugin {
 public:
  QString name() const override { return QStringLiteral("webview"); }
  QWidget* create(QWidget* parent) override { return new QWebEngineView(parent); }
};

// The form factor from QUORVANE_FORM_FACTOR, the pointing devices the
// system reports and the primary screen's logical width.
class QtDevice : public DevicePlugin {
 public:
  QString name() const override { return QStringLiteral("device"); }
  DeviceFormFactor formFactor() const override {
    bool touchScreen = false, pointer = false;
    for (const QInputDevice* d : QInputDevice::devices()) {
      if (d->type() == QInputDevice::DeviceType::TouchScreen) touchScreen = true;
      else if (d->type() == QInputDevice::DeviceType::Mouse || d->type() == QInputDevice::DeviceType::TouchPad)
        pointer = true;
    }
    const ScreenTouchKind touch = !touchScreen ? ScreenTouchKind::none
                                  : pointer    ? ScreenTouchKind::touchAndPointer
                                               : ScreenTouchKind::touchOnly;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no screen the width is 600, which isn't below kPhoneMaxWidth, so the answer is desktop
    // unless the variable says phone.
    const double width = screen ? screen->geometry().width() : kPhoneMaxWidth;
    return decideFormFactor(qEnvironmentVariable("QUORVANE_FORM_FACTOR"), touch, width);
  }
};

}  // namespace

namespace qt_plugins {
std::unique_ptr<PushCorePlugin> pushCore() { return std::make_unique<InactivePushCore>(); }
std::unique_ptr<PushMessagingPlugin> pushMessaging() { return std::make_unique<InactivePushMessaging>(); }
std::unique_ptr<PdfRenderingPlugin> pdfRendering() { return std::make_unique<QtPdfRendering>(); }
std::unique_ptr<PrintingPlugin> printing() { return std::make_unique<QtPrinting>(); }
std::unique_ptr<SharingPlugin> sharing() { return std::make_unique<QtSharing>(); }
std::unique_ptr<PreferencesPlugin> preferences() { return std::make_unique<SharedPreferences>(); }
std::unique_ptr<SqlitePlugin> sqlite() { return std::make_unique<QtSqlite>(); }
std::unique_ptr<UrlLauncherPlugin> urlLauncher() { return std::make_unique<QtUrlLauncher>(); }
std::unique_ptr<WebViewPlugin> webViews() { return std::make_unique<QtWebViews>(); }
std::unique_ptr<DevicePlugin> device() { return std::make_unique<QtDevice>(); }
}  // namespace qt_plugins

PlatformPlugins& PlatformPlugins::instance() {
  static PlatformPlugins plugins;
  return plugins;
}

// Replacement goes by name, but the accessors search by type. A replacement must return the name
// of the plug-in it replaces, or both stay listed and the accessor keeps finding the older one.
// Replacing destroys the old object, so references to it become invalid. Null is ignored.
void PlatformPlugins::registerPlugin(std::unique_ptr<PlatformPlugin> plugin) {
  if (!plugin) return;
  for (auto& existing : plugins_) {
    if (existing->name() == plugin->name()) {
      existing = std::move(plugin);
      return;
    }
  }
  plugins_.push_back(std::move(plugin));
}

// Lists what was registered or used so far, in order of arrival; a default that nobody asked for
// yet is absent.
QStringList PlatformPlugins::registered() const {
  QStringList names;
  for (const auto& p : plugins_) names << p->name();
  return names;
}

// References handed out earlier become invalid; the next accessor call makes a default again.
void PlatformPlugins::reset() { plugins_.clear(); }

// The final cast holds because the factory returns that very Type. Growing the list moves only the
// owning pointers, so references already handed out stay valid.
#define QV_PLUGIN_ACCESSOR(Type, method, factory)             \
  Type& PlatformPlugins::method() {                           \
    for (auto& p : plugins_)                                  \
      if (auto* typed = dynamic_cast<Type*>(p.get())) return *typed; \
    plugins_.push_back(qt_plugins::factory());                \
    return static_cast<Type&>(*plugins_.back());              \
  }

// Accessor and factory are separate arguments because their names can differ: pdf() is built by
// pdfRendering().
QV_PLUGIN_ACCESSOR(PushCorePlugin, pushCore, pushCore)
QV_PLUGIN_ACCESSOR(PushMessagingPlugin, pushMessaging, pushMessaging)
QV_PLUGIN_ACCESSOR(PdfRenderingPlugin, pdf, pdfRendering)
QV_PLUGIN_ACCESSOR(PrintingPlugin, printing, printing)
QV_PLUGIN_ACCESSOR(SharingPlugin, sharing, sharing)
QV_PLUGIN_ACCESSOR(PreferencesPlugin, preferences, preferences)
QV_PLUGIN_ACCESSOR(SqlitePlugin, sqlite, sqlite)
QV_PLUGIN_ACCESSOR(UrlLauncherPlugin, urlLauncher, urlLauncher)
QV_PLUGIN_ACCESSOR(WebViewPlugin, webViews, webViews)
QV_PLUGIN_ACCESSOR(DevicePlugin, device, device)
#undef QV_PLUGIN_ACCESSOR
