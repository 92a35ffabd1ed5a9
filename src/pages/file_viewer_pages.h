#pragma once
// Read-only viewers for a file handed to the application:
//
//   ExternalFileViewerPage  picks the viewer by the extension (in lower case):
//                           ".pdf" PdfViewerPage, ".html"/".htm" HtmlViewerPage,
//                           anything else TextViewerPage; "File not found" for a
//                           missing file
//   TextViewerPage          the file's lines, streamed, with a line filter
//   HtmlViewerPage          the page in a web view with back, forward, reload;
//                           it reaches neither other files nor the network
//   PdfViewerPage           pdf_viewer_page.h
//
// Every page shows the file's base name as its title. Their texts are English.

#include <QAbstractListModel>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <QWebEngineUrlRequestInterceptor>
#include <QWidget>
#include <atomic>
#include <memory>

#include "services/platform/utf8_lines.h"

class AppBar;
class AppScope;
class QFile;
class QLabel;
class QLineEdit;
class QListView;
class QProgressBar;
class QStackedWidget;
class QToolButton;
class QWebEngineProfile;
class QWebEngineView;

// The title bar every viewer page has: a back arrow that closes the page and
// the file's base name.
AppBar* makeViewerBar(AppScope& scope, QWidget* page, const QString& path);
QString viewerTitleFor(const QString& path);

// ---- choosing ---------------------------------------------------------------------------
class ExternalFileViewerPage : public QWidget {
  Q_OBJECT
 public:
  enum class Kind { pdf, html, text, missing, failed };

  ExternalFileViewerPage(AppScope& scope, const QString& path, QWidget* parent = nullptr);

  // The viewer a path gets (a missing file: missing).
  static Kind kindFor(const QString& path);
  Kind kind() const { return kind_; }
  QWidget* viewer() const { return viewer_; }
  QString message() const;  // "File not found", "Failed to open file: ..."

 private:
  Kind kind_ = Kind::failed;
  QWidget* viewer_ = nullptr;
  QLabel* message_ = nullptr;
};

// ---- text -------------------------------------------------------------------------------
class TextLinesModel : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(lines_.size()); }
  QVariant data(const QModelIndex& index, int role) const override;
  void append(const QStringList& lines);
  const QStringList& lines() const { return lines_; }

 private:
  QStringList lines_;
};

// Keeps the lines whose lower-case form contains the trimmed, lower-cased filter.
class LineFilterModel : public QSortFilterProxyModel {
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;
  void setNeedle(const QString& filter);

 protected:
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override;

 private:
  QString needle_;
};

class TextViewerPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kLinesPerRedraw = 200;
  static constexpr qint64 kChunkBytes = 64 * 1024;

  TextViewerPage(AppScope& scope, const QString& path, QWidget* parent = nullptr);
  ~TextViewerPage() override;

  bool loading() const { return loading_; }
  QStringList lines() const { return lines_->lines(); }
  QStringList visibleLines() const;
  QLineEdit* filterField() const { return filter_; }
  bool spinnerShown() const;
  // How many times the list was told of new lines (once per 200 lines and at the end).
  int redraws() const { return redraws_; }

 private:
  void readMore();
  void flush(bool force);
  void endLoading();

  std::unique_ptr<QFile> file_;
  Utf8LineSplitter splitter_;
  QStringList pendingLines_;
  TextLinesModel* lines_;
  LineFilterModel* filtered_;
  QLineEdit* filter_;
  QStackedWidget* body_;
  QListView* list_;
  bool loading_ = true;
  int redraws_ = 0;
};

// ---- HTML -------------------------------------------------------------------------------
// Lets the viewer's page load only its own file (and data:, blob: and about:
// content made by that page); every other file and all network requests are
// refused. Runs on the web engine's own thread.
class LocalPageInterceptor : public QWebEngineUrlRequestInterceptor {
 public:
  explicit LocalPageInterceptor(const QUrl& page, QObject* parent = nullptr);
  void interceptRequest(QWebEngineUrlRequestInfo& info) override;
  static bool allows(const QUrl& request, const QUrl& page);
  int blockedCount() const { return blocked_.load(); }

 private:
  const QUrl page_;
  std::atomic<int> blocked_{0};
};

class HtmlViewerPage : public QWidget {
  Q_OBJECT
 public:
  HtmlViewerPage(AppScope& scope, const QString& path, QWidget* parent = nullptr);
  ~HtmlViewerPage() override;

  bool loading() const { return loading_; }
  QWebEngineView* view() const { return view_; }
  LocalPageInterceptor* interceptor() const { return interceptor_; }
  QToolButton* backButton() const { return back_; }
  QToolButton* forwardButton() const { return forward_; }
  QToolButton* reloadButton() const { return reload_; }

 private:
  QWebEngineProfile* profile_;
  LocalPageInterceptor* interceptor_;
  QWebEngineView* view_;
  QProgressBar* progress_;
  QToolButton* back_;
  QToolButton* forward_;
  QToolButton* reload_;
  bool loading_ = true;
};
