#pragma once
// MarkdownView: a read-only view of a learning text written in Markdown
// (GitHub dialect: pipe tables; a single line break flows on). The text is
// selectable; links are not followed. Images are drawn at the width
// available where they stand, with their caption under them:
//   - a path ending in ".svg": the drawing among the application's assets,
//     rendered at that width (its height follows the drawing);
//   - an http(s) address: fetched without blocking; a grey box with the
//     caption stands in while it loads and when it fails;
//   - anything else: a raster asset, scaled to fit the width.
// With fitHeight on, the view is as tall as its text and never scrolls
// itself, for pages that scroll a card holding it.

#include <QHash>
#include <QSet>
#include <QImage>
#include <QTextBrowser>

#include "widgets/markdown_style.h"

class QNetworkAccessManager;

class MarkdownView : public QTextBrowser {
  Q_OBJECT
 public:
  explicit MarkdownView(QWidget* parent = nullptr);

  void setMarkdownText(const QString& markdown, const MarkdownStyle& style);
  QString markdownText() const { return markdown_; }

  // The widest an image is drawn (the manual's card: 736).
  void setMaxImageWidth(double width) { maxImageWidth_ = width; }
  void setFitHeight(bool on);
  // Room around the text inside the view (the scroll bar stays at the edge).
  void setPageMargins(const QMargins& margins) { setViewportMargins(margins); }

  // The width images are drawn at now.
  double imageWidth() const;
  // The captions under the images, in order.
  QStringList captions() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  QVariant loadResource(int type, const QUrl& name) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layoutImages();
  QImage imageFor(const QString& address, const QString& caption, double width, QSizeF* size);
  void fetch(const QString& address);
  void fitHeight();

  QString markdown_;
  MarkdownStyle style_;
  double maxImageWidth_ = 0;
  double laidOutWidth_ = -1;
  bool fitHeight_ = false;
  QNetworkAccessManager* net_ = nullptr;
  QHash<QString, QByteArray> fetched_;   // address → bytes (empty: failed)
  QSet<QString> fetching_;
  QHash<QString, QString> captionOf_;    // address → caption
};
