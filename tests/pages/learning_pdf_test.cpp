// The learning PDFs as PdfComposer writes them, read back page by page.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPdfDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>

#include "data/lesson_plan_content.h"
#include "data/module_content.h"
#include "pages/learning/pdf_composer.h"
#include "services/learning/learning_documents.h"

namespace {

// The two lists run in parallel: entry i of each belongs to page i, with sizes in points.
struct PdfText {
  QStringList pages;
  QList<QSizeF> sizes;
  QString all() const { return pages.join(u'\n'); }
};

// The buffer is declared before the document that reads from it, so it is destroyed after it.
// Bytes that do not load as a PDF give no pages, which is why callers check the page list or look
// for expected text.
PdfText readBack(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QPdfDocument doc;
  doc.load(&buffer);
  PdfText out;
  for (int i = 0; i < doc.pageCount(); ++i) {
    out.pages << doc.getAllText(i).text();
    out.sizes << doc.pagePointSize(i);
  }
  return out;
}

// An unknown id yields an empty module. It is static so that the returned reference stays valid
// after the call.
const Module& builtInModule(qint64 id) {
  for (const Module& m : content::builtInModules().modules)
    if (m.id == id) return m;
  static const Module none;
  return none;
}

// Text extraction may break lines anywhere a line wraps; compare with the
// white space folded.
QString folded(QString s) {
  static const QRegularExpression ws(QStringLiteral("\\s+"));
  return s.replace(ws, QStringLiteral(" "));
}

}  // namespace

TEST(LearningPdf, LessonPlanHasEveryMeetingInOrderOnA4PortraitPages) {
  const ModulAjar& plan = rppAlgoritma();
  const PdfText pdf = readBack(PdfComposer::compose(learning_docs::lessonPlanPdfBlocks(plan)));
  ASSERT_GT(pdf.pages.size(), 10);
  for (const QSizeF& size : pdf.sizes) {
    // A4 is 210 x 297 mm, which at 72 points per inch is about 595.3 x 841.9; the tolerance of one
    // point allows for rounding.
    EXPECT_NEAR(size.width(), 595.3, 1.0);
    EXPECT_NEAR(size.height(), 841.9, 1.0);
  }
  const QString text = folded(pdf.all());
  EXPECT_TRUE(text.startsWith(QStringLiteral("MODUL AJAR INFORMASI UMUM Mata Pelajaran"))) << text.left(80).toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Jumlah Pertemuan 18 x 12 JP")));

  // Every heading, in order; after it the worksheet: "Petunjuk: " and its
  // instructions, then its five tasks numbered in order.
  qsizetype at = 0;
  // The position only moves forward and each search starts at the last match. A heading or task
  // printed too early is therefore not found, indexOf gives -1, and the assertion stops the test
  // at that meeting.
  for (const Pertemuan& p : plan.daftarPertemuan) {
    const QString heading = folded(QStringLiteral("PERTEMUAN %1: ").arg(p.nomor) + p.judul);
    const qsizetype h = text.indexOf(heading, at);
    ASSERT_GE(h, at) << heading.toStdString();
    const qsizetype hint = text.indexOf(folded(QStringLiteral("Petunjuk: ") + p.lkpd.petunjuk), h);
    ASSERT_GT(hint, h) << "meeting " << p.nomor;
    at = hint;
    ASSERT_EQ(p.lkpd.soal.size(), 5);
    for (int i = 0; i < 5; ++i) {
      // The number is part of the searched text, so a task with the right words under the wrong
      // number fails too.
      const qsizetype task = text.indexOf(folded(QStringLiteral("%1. ").arg(i + 1) + p.lkpd.soal[i]), at);
      ASSERT_GT(task, at) << "meeting " << p.nomor << " task " << i + 1;
      at = task;
    }
  }
  // The loop above would accept surplus headings, or a plan with no meetings at all; the exact
  // count rules out both.
  EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("PERTEMUAN \\d+: "))), 18);
  // The opening question of meeting 1 keeps its quotation marks.
  EXPECT_TRUE(text.contains(QStringLiteral(
      "Pertanyaan pemantik: \"Pernahkah kalian mengikuti resep masakan? Apa yang terjadi jika langkahnya terbalik?\"")));
}

TEST(LearningPdf, WorksheetLeavesAnEmptyLineBeforeItsTasks) {
  // The laid-out document, block by block: instructions, an empty block, task 1.
  const Pertemuan& p = rppAlgoritma().daftarPertemuan.first();
  // Checked on the document before it becomes a PDF, because empty blocks cannot be relied on to
  // survive text extraction.
  auto doc = PdfComposer::buildDocument(learning_docs::meetingPdfBlocks(p));
  const QStringList blocks = doc->toPlainText().split(u'\n');
  const qsizetype hint = blocks.indexOf(QStringLiteral("Petunjuk: ") + p.lkpd.petunjuk);
  ASSERT_GE(hint, 0);
  // The furthest block read below is hint + 6: instructions at hint, the empty block at +1, and
  // tasks 1 to 5 at +2 to +6.
  ASSERT_LT(hint + 6, blocks.size());
  EXPECT_EQ(blocks[hint + 1], QString());
  EXPECT_EQ(blocks[hint + 2], QStringLiteral("1. ") + p.lkpd.soal[0]);
  EXPECT_EQ(blocks[hint + 6], QStringLiteral("5. ") + p.lkpd.soal[4]);
}

TEST(LearningPdf, ModulePdfRendersTheMarkdownKeepingCodeAndOperators) {
  const PdfText one = readBack(PdfComposer::compose(learning_docs::modulePdfBlocks(builtInModule(1))));
  ASSERT_FALSE(one.pages.isEmpty());
  const QString first = one.all();
  EXPECT_TRUE(first.startsWith(QStringLiteral("Logika & Algoritma"))) << first.left(60).toStdString();
  EXPECT_TRUE(first.contains(QStringLiteral("Pseudocode")));
  EXPECT_FALSE(first.contains(u'#'));
  EXPECT_FALSE(first.contains(QStringLiteral("**")));
  // A table's cells are laid out as cells, not as pipes.
  EXPECT_FALSE(first.contains(u'|'));

  // In this module the pipe is content: "||" must survive, whereas the text of module 1 may hold
  // no pipe at all.
  const QString five = readBack(PdfComposer::compose(learning_docs::modulePdfBlocks(builtInModule(5)))).all();
  for (const char* op : {"&&", "||", "%", "~/"}) EXPECT_TRUE(five.contains(QString::fromUtf8(op))) << op;
}

TEST(LearningPdf, WriteFileReplacesAnOlderFileAndReportsFailures) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("sub/Logika_&_Algoritma.pdf"));
  const QByteArray bytes = PdfComposer::compose(learning_docs::modulePdfBlocks(builtInModule(1)));
  // An empty result means success. The folder "sub" does not exist yet, so this write has to
  // create it as well. The 200000 filler bytes make any remainder of the old file show up in the
  // byte comparison below.
  EXPECT_EQ(PdfComposer::writeFile("%PDF-old and longer than the new one, much longer" + QByteArray(200000, 'x'), path), QString());
  EXPECT_EQ(PdfComposer::writeFile(bytes, path), QString());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), bytes);

  // A folder where the file should go cannot be replaced by it.
  const QString folder = dir.filePath(QStringLiteral("taken.pdf"));
  ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/inner")));
  EXPECT_FALSE(PdfComposer::writeFile(bytes, folder).isEmpty());
  // Having nothing to write counts as a failure and must not leave an empty file behind.
  EXPECT_FALSE(PdfComposer::writeFile(QByteArray(), dir.filePath(QStringLiteral("empty.pdf"))).isEmpty());
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("empty.pdf"))));
}
