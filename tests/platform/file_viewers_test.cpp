// The file viewers: choosing by extension, the streamed text viewer, the PDF
// viewer's search and page jump on a PDF made here, and the HTML viewer that
// reaches nothing but its own file.
#include <gtest/gtest.h>

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <memory>

#include "shell/app_scope.h"
#include "pages/file_viewer_pages.h"
#include "pages/pdf_viewer_page.h"
#include "services/core/preferences.h"
#include "services/platform/utf8_lines.h"
#include "support/fake_classroom_server.h"
#include "support/test_env.h"
#include "widgets/app_bar.h"
#include "widgets/pdf_view.h"

namespace {

// Writes small files into a temporary folder, opens them in the viewer pages and checks what the
// pages then show. Loading goes on in the event loop after a page is built, so the tests wait with
// qWaitFor before they check loaded content. The Viewers fixture supplies preferences, scope and
// folder, and PdfViewer adds a four-page PDF with the searched word on two pages. The line
// splitter, the page number rule and the HTML viewer's address rule are also tested without a
// page.
void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// A PDF of `pages` A4 pages; page i (from 1) says "Halaman i" and, on the
// pages listed, the word "flowchart".
void writePdf(const QString& path, int pages, const QList<int>& withWord) {
  QPdfWriter writer(path);
  writer.setPageSize(QPageSize(QPageSize::A4));
  // At 72 dots per inch one painter unit is one point, so x = 72 is one inch from the left edge.
  writer.setResolution(72);
  // Declared after the writer and so destroyed before it: painting ends and the PDF is completed
  // while its device still exists.
  QPainter p(&writer);
  QFont font("DejaVu Sans");
  font.setPointSize(18);
  p.setFont(font);
  for (int i = 1; i <= pages; ++i) {
    // The writer starts out with a first page; a newPage() for i = 1 would leave it blank and
    // shift the page numbers the tests rely on.
    if (i > 1) writer.newPage();
    p.drawText(QPointF(72, 100), QStringLiteral("Halaman %1").arg(i));
    if (withWord.contains(i)) p.drawText(QPointF(72, 160), QStringLiteral("Sebuah Flowchart sederhana"));
  }
}

}  // namespace

// Gives each test its own preferences, scope and folder. The scope is built from *prefs and
// declared after it, so it is destroyed first.
class Viewers : public ::testing::Test {
 protected:
  void SetUp() override {
    prefs.reset(Preferences::createInMemory());
    scope = std::make_unique<AppScope>(*prefs);
    dir = qvtest::makeTempDir();
  }
  // Builds the path and creates nothing, so a test can also name a file that does not exist.
  QString file(const QString& name) const { return dir->path() + "/" + name; }

  std::unique_ptr<Preferences> prefs;
  std::unique_ptr<AppScope> scope;
  std::unique_ptr<QTemporaryDir> dir;
};

TEST_F(Viewers, TheExtensionInLowerCaseChoosesTheViewer) {
  using Kind = ExternalFileViewerPage::Kind;
  // The files must exist, because a missing one is Kind::missing whatever its extension;
  // absent.pdf is left out for that. Their content "x" plays no part in the choice.
  for (const char* name : {"Modul.PDF", "a.pdf", "Index.HTM", "b.html", "catatan", "c.txt", "d.pdf.txt", "e.Html"})
    writeFile(file(name), "x");
  EXPECT_EQ(ExternalFileViewerPage::kindFor(file("Modul.PDF")), Kind::pdf);
  EXPECT_EQ(ExternalFileViewerPage::kindFor(file("a.pdf")), Kind::pdf);
  EXPECT_EQ(ExternalFileViewerPage::kindFor(file("Index.HTM")), Kind::html);
  EXPECT_EQ(ExternalFileViewerPage::kindFor(file("e.Html")), Kind::html);
  EXPECT_EQ(ExternalFileViewerPage::kindFor(file("catatan")), Kind::text);
  // The last extension decides, so "d.pdf.txt" is text, as is a name without an extension.
  EXPECT_EQ(ExternalFileViewerPage::kindFor(file("d.pdf.txt")), Kind::text);
  EXPECT_EQ(ExternalFileViewerPage::kindFor(file("absent.pdf")), Kind::missing);

  ExternalFileViewerPage missing(*scope, file("absent.pdf"));
  EXPECT_EQ(missing.message(), "File not found");
  EXPECT_EQ(missing.findChild<AppBar*>()->title(), "absent.pdf");
  ExternalFileViewerPage text(*scope, file("catatan"));
  EXPECT_TRUE(qobject_cast<TextViewerPage*>(text.viewer()));
  EXPECT_EQ(text.findChild<AppBar*>()->title(), "catatan");
}

TEST(Utf8Lines, LineEndsChunksAndMalformedBytes) {
  // Every way of cutting the stream gives the same lines.
  const QByteArray text = "satu\r\ndua\rtiga\n\nempat é ✓\r\nlima";
  // The sizes run from one byte to the whole text, so cuts fall inside "\r\n" and inside the bytes
  // of é and ✓. The splitter has to carry both over to the next feed: a "\n" that arrives after a
  // "\r" must not add an empty line.
  for (int chunk = 1; chunk <= text.size(); ++chunk) {
    Utf8LineSplitter s;
    QStringList lines;
    for (int i = 0; i < text.size(); i += chunk) {
      s.feed(text.mid(i, chunk));
      lines << s.takeLines();
    }
    // Releases "lima", which has no line break after it and would otherwise stay held back.
    s.finish();
    lines << s.takeLines();
    EXPECT_EQ(lines, (QStringList{"satu", "dua", "tiga", "", "empat é ✓", "lima"})) << chunk;
    EXPECT_FALSE(s.failed());
  }
  Utf8LineSplitter trailing;
  trailing.feed("a\nb\n");
  // The final line break has already closed "b", so finish() adds no empty line.
  trailing.finish();
  EXPECT_EQ(trailing.takeLines(), (QStringList{"a", "b"}));

  // The lines before a malformed sequence stay; its own line is dropped, and
  // nothing after it is read.
  Utf8LineSplitter bad;
  // 0xC3 opens a two-byte sequence, and 0x28 is not a continuation byte, so the sequence is known
  // to be bad at that point.
  bad.feed("baik\nbaik juga\nrusak \xC3\x28 di sini");
  EXPECT_TRUE(bad.failed());  // found before the line ends
  bad.feed("\nsesudahnya\n");
  bad.finish();
  EXPECT_EQ(bad.takeLines(), (QStringList{"baik", "baik juga"}));
  Utf8LineSplitter overlong;
  // A two-byte spelling of "/", which fits in one byte; UTF-8 does not allow the longer form.
  overlong.feed("\xC0\xAF\n");
  EXPECT_TRUE(overlong.failed());
}

TEST_F(Viewers, TextViewerStreamsFiltersAndStopsAtBadBytes) {
  QByteArray body;
  for (int i = 1; i <= 450; ++i) body += "baris " + QByteArray::number(i) + (i % 7 ? "" : " Kucing") + "\n";
  writeFile(file("catatan.log"), body);
  TextViewerPage page(*scope, file("catatan.log"));
  page.resize(400, 500);
  page.show();
  EXPECT_TRUE(page.spinnerShown());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !page.loading(); }, 5000));
  EXPECT_EQ(page.lines().size(), 450);
  EXPECT_EQ(page.lines().last(), "baris 450");
  EXPECT_EQ(page.redraws(), 3);  // after 200, after 400, at the end
  EXPECT_FALSE(page.spinnerShown());
  EXPECT_EQ(page.filterField()->placeholderText(), "Search text");

  // The filter drops the blanks around the text and ignores case; otherwise "  kUCING " would
  // match none of the lines.
  page.filterField()->setText("  kUCING ");
  EXPECT_EQ(page.visibleLines().size(), 64);
  EXPECT_EQ(page.visibleLines().first(), "baris 7 Kucing");
  page.filterField()->setText("");
  EXPECT_EQ(page.visibleLines().size(), 450);

  // 0xFF and 0xFE occur nowhere in valid UTF-8. The third line is dropped for them, and the fourth
  // is not shown although it is well formed.
  writeFile(file("rusak.txt"), "pertama\nkedua\nketiga \xFF\xFE\nkeempat\n");
  TextViewerPage broken(*scope, file("rusak.txt"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !broken.loading(); }, 5000));
  EXPECT_EQ(broken.lines(), (QStringList{"pertama", "kedua"}));

  writeFile(file("kosong.txt"), "");
  TextViewerPage empty(*scope, file("kosong.txt"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !empty.loading(); }, 5000));
  EXPECT_TRUE(empty.lines().isEmpty());
}

class PdfViewer : public Viewers {
 protected:
  // The base set-up has to run first, since file() needs the folder it creates. The word is on
  // pages 2 and 4, which the searcher reports as 1 and 3 because it counts from 0.
  void SetUp() override {
    Viewers::SetUp();
    writePdf(file("modul.pdf"), 4, {2, 4});
  }
};

TEST_F(PdfViewer, SearchTypedBeforeTheDocumentIsReadyRunsWhenItIs) {
  PdfViewerPage page(*scope, file("modul.pdf"));
  page.resize(600, 700);
  page.show();
  EXPECT_FALSE(page.documentReady());
  EXPECT_EQ(page.searchField()->placeholderText(), "Search in PDF");
  // The document is not loaded yet, so the text is kept as the pending search and the searcher
  // stays idle until the document is ready.
  page.startSearch("FLOWCHART");  // what Enter does
  EXPECT_EQ(page.pendingSearch(), QString("FLOWCHART"));
  EXPECT_FALSE(page.searcher()->isSearching());
  ASSERT_TRUE(QTest::qWaitFor([&] { return page.documentReady(); }, 3000));
  // Waits for matches as well, since isSearching() is also false before the search has begun.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !page.searcher()->isSearching() && page.searcher()->hasMatches(); }, 5000));
  ASSERT_EQ(page.searcher()->matches().size(), 2);
  EXPECT_EQ(page.searcher()->matches()[0].page, 1);
  EXPECT_EQ(page.searcher()->matches()[1].page, 3);
  EXPECT_FALSE(page.searcher()->matches()[0].rects.isEmpty());
  EXPECT_EQ(page.statusText(), "1/2");
  EXPECT_TRUE(page.nextButton()->isEnabled());
  page.nextButton()->click();
  EXPECT_EQ(page.statusText(), "2/2");
  // The current match is scrolled into view.
  const QScrollBar* bar = page.view()->verticalScrollBar();
  // The visible part in the coordinates of the scrolled content, with the scroll bar's value as
  // its top. The check needs some part of the fourth page, index 3, to be in it.
  const QRectF shown(0, bar->value(), page.view()->viewport()->width(), page.view()->viewport()->height());
  EXPECT_TRUE(shown.intersects(page.view()->pageRect(3)));
  page.prevButton()->click();
  EXPECT_EQ(page.statusText(), "1/2");

  // Blanks clear the search and its highlights.
  page.startSearch("   ");
  EXPECT_FALSE(page.searcher()->hasMatches());
  EXPECT_EQ(page.statusText(), "0/0");
  EXPECT_FALSE(page.nextButton()->isEnabled());
  EXPECT_FALSE(page.prevButton()->isEnabled());
}

TEST_F(PdfViewer, TypingWaitsForAPauseAndShowsProgress) {
  PdfViewerPage page(*scope, file("modul.pdf"));
  page.resize(600, 700);
  page.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return page.documentReady(); }, 3000));
  QStringList statuses;
  // Collects the status at each change, because the percentages are gone again by the time
  // qWaitFor returns.
  QObject::connect(page.searcher(), &PdfTextSearcher::changed, &page, [&] { statuses << page.statusText(); });
  QTest::keyClicks(page.searchField(), "halaman");
  EXPECT_FALSE(page.searcher()->isSearching());  // 180 ms have not passed
  ASSERT_TRUE(QTest::qWaitFor([&] { return statuses.contains("1/4"); }, 5000)) << statuses.join(' ').toStdString();
  // While it ran, the status told how far it had come.
  EXPECT_TRUE(statuses.contains("25%") || statuses.contains("0%")) << statuses.join(' ').toStdString();
  EXPECT_EQ(page.statusText(), "1/4");

  // A second searcher on the same document shows the two states that pass quickly on the page:
  // "0/0" before a search, and "0%" right after its start, while no event has been handled yet.
  PdfTextSearcher idle(page.document());
  EXPECT_EQ(PdfViewerPage::statusFor(idle), "0/0");
  idle.startTextSearch("halaman");
  EXPECT_EQ(PdfViewerPage::statusFor(idle), "0%");
}

TEST_F(PdfViewer, JumpToPage) {
  // The result counts from 1 and is held within 1 to the page count, so 0 gives 1 and 99 gives 4.
  // Text that is not a whole number gives nullopt, which leaves the view where it is.
  EXPECT_EQ(PdfViewerPage::pageForJump(" 3 ", 4), 3);
  EXPECT_EQ(PdfViewerPage::pageForJump("0", 4), 1);
  EXPECT_EQ(PdfViewerPage::pageForJump("-5", 4), 1);
  EXPECT_EQ(PdfViewerPage::pageForJump("99", 4), 4);
  EXPECT_EQ(PdfViewerPage::pageForJump("2.5", 4), std::nullopt);
  EXPECT_EQ(PdfViewerPage::pageForJump("dua", 4), std::nullopt);
  EXPECT_EQ(PdfViewerPage::pageForJump("", 4), std::nullopt);

  PdfViewerPage page(*scope, file("modul.pdf"));
  page.resize(600, 500);
  page.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return page.documentReady(); }, 3000));
  EXPECT_EQ(page.jumpButton()->toolTip(), "Jump to page");
  QDialog* dialog = page.openJumpDialog();
  auto* field = dialog->findChild<QLineEdit*>("pageNumber");
  EXPECT_EQ(field->placeholderText(), "Page number");
  field->setText("99");
  dialog->findChild<QPushButton*>("go")->click();
  // 99 was held to page 4, which the view calls 3 because it counts from 0.
  EXPECT_EQ(page.view()->currentPage(), 3);

  dialog = page.openJumpDialog();
  field = dialog->findChild<QLineEdit*>("pageNumber");
  EXPECT_EQ(field->text(), "99");  // the field keeps the last number typed
  field->setText("abc");
  dialog->findChild<QPushButton*>("go")->click();
  EXPECT_EQ(page.view()->currentPage(), 3);  // not moved
  dialog = page.openJumpDialog();
  dialog->findChild<QLineEdit*>("pageNumber")->setText("1");
  // Had the typed 1 been used, the view would now be at index 0.
  dialog->findChild<QPushButton*>("cancel")->click();
  EXPECT_EQ(page.view()->currentPage(), 3);
}

TEST_F(PdfViewer, AFileThatIsNotAPdfSaysSo) {
  writeFile(file("palsu.pdf"), "bukan pdf");
  PdfViewerPage page(*scope, file("palsu.pdf"));
  // The page is not shown here, so the failure has to arrive without the page being visible.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !page.errorText().isEmpty(); }, 3000));
  EXPECT_TRUE(page.errorText().startsWith("Failed to open file: "));
  EXPECT_FALSE(page.documentReady());
}

TEST(HtmlViewerRule, OnlyTheFileItself) {
  const QUrl page = QUrl::fromLocalFile("/home/ana/halaman/index.html");
  struct Case {
    const char* url;
    bool allowed;
  };
  // A fragment does not change which file is meant, and data: and about:blank carry their content
  // in themselves. A picture in the same folder is refused just like a web address.
  for (const Case& c : {Case{"file:///home/ana/halaman/index.html", true},
                        Case{"file:///home/ana/halaman/index.html#bagian-2", true},
                        Case{"data:image/png;base64,AAAA", true}, Case{"about:blank", true},
                        Case{"file:///home/ana/halaman/gambar.png", false}, Case{"file:///etc/passwd", false},
                        Case{"https://example.com/x.js", false}, Case{"http://127.0.0.1:8080/", false},
                        Case{"qrc:///qtwebchannel/qwebchannel.js", false}})
    EXPECT_EQ(LocalPageInterceptor::allows(QUrl(c.url), page), c.allowed) << c.url;
}

TEST_F(Viewers, HtmlViewerLoadsThePageButNothingElse) {
  qvtest::FakeClassroomServer server;
  // The style sheet has a ready answer, and the server records what reaches it, so a request that
  // slipped through would show up in requests().
  server.reply("/gaya.css", qvtest::ScriptedReply(200, "h1 { color: red; }"));
  writeFile(file("rahasia.txt"), "jangan dibaca");
  // A real 4 by 4 picture: if it loaded, naturalWidth would be 4, so the 0 checked below shows
  // that it was blocked.
  QImage picture(4, 4, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(file("gambar.png")));
  const QByteArray remote = server.baseUrl().toUtf8();
  // The page reports through its title, which the test can read: "Selesai|", what the script got
  // from rahasia.txt, "|" and the picture's width. It is set in the load event, when the picture
  // has either loaded or failed.
  writeFile(file("halaman.html"),
            "<html><head><title>Judul</title>"
            "<link rel=stylesheet href=\"" + remote + "/gaya.css\"></head><body>"
            "<h1>Halo</h1><img id=gambar src=\"gambar.png\"><img src=\"" + remote + "/foto.png\">"
            "<script>"
            "var r = 'kosong';"
            "try { var x = new XMLHttpRequest(); x.open('GET', 'rahasia.txt', false); x.send(); r = x.responseText; }"
            " catch (e) { r = 'diblokir'; }"
            "fetch('" + remote + "/api/quiz_token.php').catch(function () {});"
            "window.addEventListener('load', function () {"
            "  document.title = 'Selesai|' + r + '|' + document.getElementById('gambar').naturalWidth; });"
            "</script></body></html>");
  HtmlViewerPage page(*scope, file("halaman.html"));
  page.resize(600, 500);
  page.show();
  EXPECT_EQ(page.backButton()->toolTip(), "Back");
  EXPECT_EQ(page.forwardButton()->toolTip(), "Forward");
  EXPECT_EQ(page.reloadButton()->toolTip(), "Reload");
  ASSERT_TRUE(QTest::qWaitFor([&] { return page.view()->title().startsWith("Selesai|"); }, 20000))
      << page.view()->title().toStdString();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !page.loading(); }, 5000));  // the progress bar goes
  // Neither the other file, nor the picture beside it, nor the network was reached.
  EXPECT_FALSE(page.view()->title().contains("jangan dibaca")) << page.view()->title().toStdString();
  EXPECT_TRUE(page.view()->title().endsWith("|0")) << page.view()->title().toStdString();
  // Gives a late fetch time to arrive; without the pause an empty list could just mean that the
  // request was still on its way.
  QTest::qWait(200);
  EXPECT_TRUE(server.requests().isEmpty());

  // A link elsewhere goes nowhere.
  const QUrl before = page.view()->url();
  // The script runs asynchronously, so the address is compared after a pause in which a navigation
  // could have begun.
  page.view()->page()->runJavaScript("window.location.href = 'https://example.com/';");
  QTest::qWait(300);
  EXPECT_EQ(page.view()->url(), before);
}
