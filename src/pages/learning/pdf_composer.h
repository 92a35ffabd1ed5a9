#pragma once
// PdfComposer: lays a list of PDF blocks (the learning PDFs as the engine
// builds them) out on A4 portrait pages. One text document is built through
// a text cursor, block by block, and printed to a PDF writer: the pages
// break wherever a page is full, with the document's default margins.
//
//   compose(blocks)           the PDF's bytes (safe on a worker thread while the
//                             GUI application lives: text layout needs its fonts)
//   composeAsync(blocks, ...) the same on a worker; the answer on the caller's thread
//   writeFile(bytes, path)    creates or replaces the file; an error text or ""
//
// The worker ends with the application: when the application object goes,
// compositions not yet done are abandoned and the worker is waited for, so
// no text is laid out after the fonts are gone.
//
// Sizes of blocks are points.

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "services/learning/pdf_blocks.h"

class QObject;
class QThreadPool;
class QTextDocument;

class PdfComposer {
 public:
  // The laid-out document, before printing (tests and previews).
  static std::unique_ptr<QTextDocument> buildDocument(const QList<PdfBlock>& blocks);
  // The PDF; empty only when the writer failed.
  static QByteArray compose(const QList<PdfBlock>& blocks);
  // Composes on the worker thread; `done` runs on `context`'s thread while it
  // lives. A context that goes first abandons the composition (give the
  // application as context for work that must outlive a page). GUI thread only.
  static void composeAsync(const QList<PdfBlock>& blocks, QObject* context, std::function<void(QByteArray)> done);
  // The one worker thread the PDFs are composed on: made on first use, gone
  // with the application object.
  static QThreadPool& pool();
  // Abandons every composition under way and waits for the worker; no `done`
  // runs for them. The application's teardown calls it. GUI thread only.
  static void abandonAll();
  // Writes through a temporary file and a rename, so a failed write leaves
  // an older file whole. Returns "" or the system's description of the failure.
  static QString writeFile(const QByteArray& bytes, const QString& path);
};
