// qrv pdf: the learning PDFs as the app writes them — the lesson plan, or
// one learning module — optionally with every page rendered back to PNG.
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPdfDocument>

#include "data/lesson_plan_content.h"
#include "data/module_content.h"
#include "pages/learning/pdf_composer.h"
#include "qrv_command.h"
#include "services/learning/learning_documents.h"

namespace {

// Turns the chosen document into a list of PDF blocks, composes these into bytes in memory and
// writes them to the output file. Page images are then rendered from the same bytes, without
// reading the file back. A request that names no known document ends with 2, a file that cannot be
// written with 1.
int usage() {
  qrv::err() << "usage: qrv pdf lesson-plan --out FILE [--png-dir DIR]\n"
                "       qrv pdf module N --out FILE [--png-dir DIR]   (N = 1..6)"
             << Qt::endl;
  return 2;
}

int runPdf(const QStringList& argsIn) {
  QStringList args = argsIn;
  // Both options leave args before the sizes are checked, so the counts below cover only the
  // document's name and the module number.
  const auto outPath = qrv::takeOption(args, "--out", "-o");
  const auto pngDir = qrv::takeOption(args, "--png-dir");
  if (!outPath || args.isEmpty()) return usage();
  QList<PdfBlock> blocks;
  if (args[0] == u"lesson-plan" && args.size() == 1) {
    blocks = learning_docs::lessonPlanPdfBlocks(rppAlgoritma());
  } else if (args[0] == u"module" && args.size() == 2) {
    // Text that is not a number leaves ok false and matches no module, so it gets the same message
    // as an unknown number.
    bool ok = false;
    const qint64 id = args[1].toLongLong(&ok);
    const Module* found = nullptr;
    for (const Module& m : content::builtInModules().modules)
      if (ok && m.id == id) found = &m;
    if (!found) {
      qrv::err() << "qrv pdf: no module " << args[1] << " (1..6)" << Qt::endl;
      return 2;
    }
    blocks = learning_docs::modulePdfBlocks(*found);
  } else {
    return usage();
  }
  const QByteArray bytes = PdfComposer::compose(blocks);
  // writeFile() returns the reason of a failure; an empty string means the file was written.
  if (const QString why = PdfComposer::writeFile(bytes, *outPath); !why.isEmpty()) {
    qrv::err() << "qrv pdf: " << *outPath << ": " << why << Qt::endl;
    return 1;
  }
  qrv::out() << QFileInfo(*outPath).absoluteFilePath() << "\n";
  if (pngDir) {
    QDir().mkpath(*pngDir);
    // The document reads its pages from this buffer, so the buffer is declared first and outlives
    // it.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument doc;
    doc.load(&buffer);
    const QString stem = QFileInfo(*outPath).completeBaseName();
    for (int i = 0; i < doc.pageCount(); ++i) {
      // Pages count from 1 and are padded to two digits, so the first page of plan.pdf becomes
      // plan-01.png.
      const QString name = QDir(*pngDir).filePath(QStringLiteral("%1-%2.png").arg(stem).arg(i + 1, 2, 10, QLatin1Char('0')));
      // The page size is in points and is scaled by 1.5: a page of 400 by 600 points gives an
      // image of 600 by 900 pixels. The first image that cannot be saved ends the command.
      if (!doc.render(i, (doc.pagePointSize(i) * 1.5).toSize()).save(name)) {
        qrv::err() << "qrv pdf: cannot write " << name << Qt::endl;
        return 1;
      }
      qrv::out() << QFileInfo(name).absoluteFilePath() << "\n";
    }
  }
  return 0;
}

}  // namespace

QRV_COMMAND("pdf", "pdf (lesson-plan | module N) --out FILE [--png-dir DIR]",
            "write the lesson plan's or a learning module's PDF as the app does; pages to PNG on request", runPdf);
