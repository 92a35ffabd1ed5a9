/*
 * Turns a list of blocks into a QTextDocument, prints that document to A4 PDF bytes and writes
 * such bytes to disk. Builder appends block after block at the document's end and carries the gap
 * asked for and the open table from one call to the next. composeAsync runs building and printing
 * on a pool of one thread and hands the bytes back through a QFutureWatcher. The watcher list and
 * the pool kept in running() are what abandonAll needs to cancel the work and wait for it before
 * the application object is gone.
 */
#include "pages/learning/pdf_composer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPromise>
#include <QSaveFile>
#include <QThreadPool>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextTable>
#include <QtConcurrent/QtConcurrentRun>
#include <utility>

#include "widgets/markdown_style.h"

namespace {

// The document is laid out in the units of a 96 dpi screen and scaled to
// the page when printed; a point is 1/72 inch.
constexpr double kPxPerPt = 96.0 / 72.0;
// For margins, widths and paddings; font sizes stay in points, as QTextCharFormat takes them. 120
// points become 160 px.
double px(double points) { return points * kPxPerPt; }

class Builder {
 public:
  explicit Builder(QTextDocument& doc) : doc_(doc), cursor_(&doc) {}

  void add(const PdfBlock& b) {
    // Any other kind, a gap included, ends the open table, so the next row starts a new one with
    // its own top margin.
    if (b.kind != PdfBlock::Kind::row) rows_ = nullptr;
    switch (b.kind) {
      case PdfBlock::Kind::gap:
        // Gaps in a row add up and become the top margin of whatever comes next; a gap at the end
        // of the list leaves no trace.
        pendingGap_ += px(b.size);
        return;
      case PdfBlock::Kind::heading0:
        // A size of 0 or less means that the block sets none, and the default of its kind applies.
        line(b.text, b.size > 0 ? b.size : 22, b.bold, b.color, Qt::AlignLeft, 6);
        return;
      case PdfBlock::Kind::heading1:
        line(b.text, 18, true, b.color, Qt::AlignLeft, 8);
        return;
      case PdfBlock::Kind::heading2:
        line(b.text, 13.5, true, b.color, Qt::AlignLeft, 6);
        return;
      case PdfBlock::Kind::text:
        line(b.text, b.size > 0 ? b.size : 10, b.bold, b.color, Qt::AlignLeft, 0);
        return;
      case PdfBlock::Kind::paragraph:
        line(b.text, b.size > 0 ? b.size : 10.5, b.bold, b.color, Qt::AlignJustify, 0);
        return;
      case PdfBlock::Kind::row:
        row(b);
        return;
      case PdfBlock::Kind::markdown:
        markdown(b.text);
        return;
    }
  }

 private:
  // Moves to a fresh block at the end, holding the gaps asked before it.
  void nextBlock(Qt::Alignment align, double bottom) {
    cursor_.movePosition(QTextCursor::End);
    QTextBlockFormat bf;
    bf.setAlignment(align);
    bf.setTopMargin(pendingGap_);
    bf.setBottomMargin(px(bottom));
    // A new document already holds one empty block. Inserting another would leave a blank line on
    // top, so the first call formats the block that is there.
    if (first_)
      cursor_.setBlockFormat(bf);
    else
      cursor_.insertBlock(bf);
    first_ = false;
    pendingGap_ = 0;
    rows_ = nullptr;
  }

  static QTextCharFormat charFormat(double size, bool bold, const QColor& colour) {
    QTextCharFormat cf;
    cf.setFontPointSize(size);
    cf.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    cf.setForeground(colour.isValid() ? colour : QColor(Qt::black));
    return cf;
  }

  // Each line of `text` its own block, so an empty line keeps its height.
  void line(const QString& text, double size, bool bold, const QColor& colour, Qt::Alignment align, double bottom) {
    const QTextCharFormat cf = charFormat(size, bold, colour);
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
      // Only the last line gets the bottom margin, and only the first gets the pending gap, which
      // nextBlock sets to 0. "a\nb" with a bottom of 6 points ends in margins of 0 and 8 px.
      nextBlock(align, i + 1 == lines.size() ? bottom : 0);
      // An empty line inserts no text, so its height comes from the block's own character format.
      cursor_.setBlockCharFormat(cf);
      cursor_.insertText(lines[i], cf);
    }
  }

  // Rows that follow each other share one table of a fixed-width label
  // column and a value column that takes the rest and wraps.
  void row(const PdfBlock& b) {
    QTextTable* table = rows_;
    if (table) {
      table->appendRows(1);
    } else {
      cursor_.movePosition(QTextCursor::End);
      QTextTableFormat tf;
      tf.setBorder(0);
      tf.setCellPadding(0);
      tf.setCellSpacing(0);
      tf.setTopMargin(pendingGap_);
      tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
      // The first row of a table fixes the label column; the labelWidth of rows that join it later
      // is not read.
      tf.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, px(b.labelWidth > 0 ? b.labelWidth : 120)),
                                    QTextLength(QTextLength::VariableLength, 0)});
      table = cursor_.insertTable(1, 2, tf);
      pendingGap_ = 0;
    }
    const int r = table->rows() - 1;
    for (int c = 0; c < 2; ++c) {
      QTextTableCell cell = table->cellAt(r, c);
      QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
      cellFormat.setBottomPadding(px(4));
      cell.setFormat(cellFormat);
      QTextCursor at = cell.firstCursorPosition();
      at.insertText(c == 0 ? b.label : b.text, charFormat(10, c == 0, {}));
    }
    rows_ = table;
    // The empty block after the table is where the next block goes.
    cursor_.movePosition(QTextCursor::End);
    // The block after the table is empty and unused, as in a new document, so nextBlock must
    // format it and not insert a second one.
    first_ = true;
  }

  void markdown(const QString& text) {
    // nextBlock sets pendingGap_ to 0, so the value is kept here for the head block below.
    const double gap = pendingGap_;
    nextBlock(Qt::AlignLeft, 0);
    const int start = cursor_.position();
    // setMarkdown replaces the whole content of a document, so the text is parsed and styled in
    // one of its own and then copied in.
    QTextDocument part;
    part.setMarkdown(text, QTextDocument::MarkdownDialectGitHub);
    applyMarkdownStyle(part, modulePrintStyle());
    cursor_.insertFragment(QTextDocumentFragment(&part));
    // The first block of the Markdown keeps the gap asked before it.
    QTextCursor head(&doc_);
    head.setPosition(start);
    QTextBlockFormat bf = head.blockFormat();
    bf.setTopMargin(bf.topMargin() + gap);
    head.setBlockFormat(bf);
  }

  QTextDocument& doc_;
  QTextCursor cursor_;
  double pendingGap_ = 0;
  bool first_ = true;
  QTextTable* rows_ = nullptr;
};

// Compositions under way and the worker they run on; touched on the GUI
// thread only.
struct Running {
  // The watchers have no parent: each is deleted by its own handlers in composeAsync or, if still
  // listed, by abandonAll.
  QList<QFutureWatcher<QByteArray>*> watchers;
  QThreadPool* pool = nullptr;
};

Running& running() {
  static Running r;
  return r;
}

using Cancelled = std::function<bool()>;

// Checked between blocks and before printing: an abandoned composition ends
// at the next of those.
std::unique_ptr<QTextDocument> build(const QList<PdfBlock>& blocks, const Cancelled& cancelled) {
  auto doc = std::make_unique<QTextDocument>();
  QFont body(QStringLiteral("DejaVu Sans"));
  body.setPointSizeF(10);
  doc->setDefaultFont(body);
  Builder builder(*doc);
  for (const PdfBlock& b : blocks) {
    if (cancelled && cancelled()) return nullptr;
    builder.add(b);
  }
  return doc;
}

QByteArray print(QTextDocument& doc) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    // The writer adds no margins, which leaves them to the document's own printing.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setResolution(300);
    doc.print(&writer);
  }
  buffer.close();
  return bytes;
}

}  // namespace

std::unique_ptr<QTextDocument> PdfComposer::buildDocument(const QList<PdfBlock>& blocks) { return build(blocks, {}); }

// Without a cancel function build never returns null, so the result can be dereferenced unchecked.
QByteArray PdfComposer::compose(const QList<PdfBlock>& blocks) { return print(*build(blocks, {})); }

void PdfComposer::composeAsync(const QList<PdfBlock>& blocks, QObject* context, std::function<void(QByteArray)> done) {
  auto* watcher = new QFutureWatcher<QByteArray>();
  running().watchers.append(watcher);
  QObject::connect(watcher, &QFutureWatcher<QByteArray>::finished, context, [watcher, done = std::move(done)] {
    running().watchers.removeOne(watcher);
    watcher->deleteLater();
    const QFuture<QByteArray> future = watcher->future();
    // A cancelled composition has no usable result and `done` is not called. Empty bytes from a
    // failed writer are a result and do reach it.
    if (!future.isCanceled() && future.resultCount() > 0) done(future.result());
  });
  // The watcher is the receiver, so deleting it after a finished composition also removes this
  // connection from a long-lived context.
  QObject::connect(context, &QObject::destroyed, watcher, [watcher] {
    running().watchers.removeOne(watcher);
    watcher->future().cancel();
    watcher->deleteLater();
  });
  // The future is set after the connections, so that a quick composition cannot finish unheard.
  // The blocks are captured by copy, as the caller's list may be gone by then.
  watcher->setFuture(QtConcurrent::run(&pool(), [blocks](QPromise<QByteArray>& promise) {
    std::unique_ptr<QTextDocument> doc = build(blocks, [&promise] { return promise.isCanceled(); });
    if (!doc || promise.isCanceled()) return;
    promise.addResult(print(*doc));
  }));
}

QThreadPool& PdfComposer::pool() {
  Running& r = running();
  if (!r.pool) {
    r.pool = new QThreadPool;
    r.pool->setMaxThreadCount(1);
    // At the start of the application object's destructor, before the fonts go.
    qRemovePostRoutine(&PdfComposer::abandonAll);
    // abandonAll deletes the pool but leaves the routine registered when called directly, hence
    // the removal first: a pool made again would add it twice.
    qAddPostRoutine(&PdfComposer::abandonAll);
  }
  return *r.pool;
}

void PdfComposer::abandonAll() {
  Running& r = running();
  // The list is emptied first, so the handlers find nothing to remove and each watcher is deleted
  // once.
  const QList<QFutureWatcher<QByteArray>*> watchers = std::exchange(r.watchers, {});
  // All are cancelled before the wait, so queued compositions do no work and the running one stops
  // at its next check.
  for (QFutureWatcher<QByteArray>* w : watchers) w->future().cancel();
  if (r.pool) {
    r.pool->waitForDone();
    delete std::exchange(r.pool, nullptr);
  }
  qDeleteAll(watchers);
}

QString PdfComposer::writeFile(const QByteArray& bytes, const QString& path) {
  // Empty bytes are what a failed composition yields; they must not replace a good file.
  if (bytes.isEmpty()) return QStringLiteral("dokumen PDF tidak dapat dibuat");
  const QFileInfo info(path);
  if (!QDir().mkpath(info.absolutePath())) return QStringLiteral("folder %1 tidak dapat dibuat").arg(info.absolutePath());
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  if (file.write(bytes) != bytes.size()) {
    // The text is taken before cancelWriting, which may change the file's error state.
    const QString why = file.errorString();
    file.cancelWriting();
    return why;
  }
  // Only commit renames the temporary file over the target; on the earlier returns the target
  // stays as it was.
  if (!file.commit()) return file.errorString();
  return {};
}
