// The user manual: its book, the page's two layouts, chapter moves, the
// contents sheet, and where the Markdown images come from.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>
#include <memory>

#include "data/manual_content.h"
#include "pages/learning/manual_page.h"
#include "services/core/preferences.h"
#include "services/learning/markdown_image.h"
#include "shell/app_scope.h"
#include "shell/router.h"
#include "widgets/markdown_view.h"

namespace {

// Members depend on the ones declared before them: scope on prefs, router on stack. The stack
// starts 1200 wide, which gives the wide layout unless a test resizes it before opening the page.
struct Fixture {
  std::unique_ptr<Preferences> prefs{Preferences::createInMemory()};
  AppScope scope{*prefs};
  QStackedWidget stack;
  Router router{&stack};
  Fixture() {
    scope.setReduceMotion(true);
    scope.setRouter(&router);
    router.setTransitionMs(0);
    router.push(new QWidget, "base");
    stack.resize(1200, 800);
    stack.show();
  }
  // Goes through the named route, whose factory builds a new page. The result is null if the route
  // produced some other screen.
  ManualPage* open() {
    router.addRoute("/manual", [this] { return new ManualPage(scope); });
    return qobject_cast<ManualPage*>(router.pushNamed("/manual"));
  }
};

}  // namespace

TEST(ManualBook, FourteenChaptersInReadingOrder) {
  const HelpManualBook& book = helpManualBook();
  EXPECT_EQ(book.title, QStringLiteral("Panduan Pengguna\nQuorvane (E-Book)"));
  QStringList titles;
  for (const ManualChapter& c : book.chapters) titles << c.title;
  EXPECT_EQ(titles, QStringList({"Mulai Cepat", "Mengenal Antarmuka", "Jenis Node & Simbol", "Membuat Flowchart (Langkah demi Langkah)",
                                 "Panel Properti Node", "Node Persiapan (Preparation)", "Contoh Siap Pakai", "Menjalankan Simulasi",
                                 "Membuat & Menjalankan Kode", "Menyimpan, Membuka & Mengekspor", "Pintasan Keyboard",
                                 "Tantangan & Gamifikasi", "Troubleshooting & FAQ", "Credits & Legal"}));
  // Problems noted while the built-in manual was read; they are printed on failure so that the
  // faulty passage can be found.
  EXPECT_TRUE(content::builtInManual().problems.isEmpty()) << content::builtInManual().problems.join('\n').toStdString();
}

TEST(MarkdownImage, ResolvesKindSourceCaptionAndWidth) {
  struct Case {
    const char* address;
    const char* title;
    const char* alt;
    double available;
    MarkdownImage::Kind kind;
    const char* source;
    const char* caption;
    double width;
  };
  using K = MarkdownImage::Kind;
  // Web addresses are kept as they are, while local ones get the resource prefix with their letter
  // case unchanged, although .SVG is recognised in capitals too. The title wins over the alt text
  // as caption. The width is the one available (736, 500, 300), but 0 and infinity are no usable
  // widths and give 720.
  const Case cases[] = {
      {"manual/simbol_node.svg", "", "Simbol node", 736, K::svg, ":/assets/images/manual/simbol_node.svg", "Simbol node", 736},
      {"MANUAL/X.SVG", "", "", 500, K::svg, ":/assets/images/MANUAL/X.SVG", "", 500},
      {"https://h/p.png", "Judul", "Alt", 300, K::network, "https://h/p.png", "Judul", 300},
      {"http://h/p.png?x=1", "", "Alt", 0, K::network, "http://h/p.png?x=1", "Alt", 720},
      {"p.png", "", "", qInf(), K::raster, ":/assets/images/p.png", "", 720},
  };
  for (const Case& c : cases) {
    const MarkdownImage m = resolveMarkdownImage(c.address, c.title, c.alt, c.available);
    EXPECT_EQ(m.kind, c.kind) << c.address;
    EXPECT_EQ(m.source, QString::fromUtf8(c.source)) << c.address;
    EXPECT_EQ(m.caption, QString::fromUtf8(c.caption)) << c.address;
    EXPECT_EQ(m.width, c.width) << c.address;
  }
}

TEST(MarkdownView, TablesSoftBreaksCaptionsAndTheDrawingWidth) {
  MarkdownView view;
  // The view is made 900 wide, more than this limit, so it is the limit that decides the drawing's
  // width.
  view.setMaxImageWidth(736);
  view.resize(900, 600);
  view.show();
  // The single newline is a soft break and must become a space. The second image has no alt text,
  // so it must add no caption.
  view.setMarkdownText(QStringLiteral("Satu baris\nyang berlanjut.\n\n![Simbol node](manual/simbol_node.svg)\n\n"
                                      "| A | B | C |\n| --- | --- | --- |\n| 1 | 2 | 3 |\n\n![](p.png)\n"),
                       manualMarkdownStyle());
  QTextDocument* doc = view.document();
  EXPECT_EQ(doc->firstBlock().text(), QStringLiteral("Satu baris yang berlanjut."));
  EXPECT_EQ(view.captions(), QStringList{QStringLiteral("Simbol node")});
  bool table = false;
  // A table cell is a text block of its own. A block that reads exactly "B" shows that the table
  // was parsed; left as plain text, the row would still hold its pipes.
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) table = table || b.text() == u"B";
  EXPECT_TRUE(table);
  // The drawing is laid out at the widest the card allows, its height after the drawing.
  double width = 0, height = 0;
  // Looks through the fragments for the first image. Once width is set, later images are passed
  // over, so p.png cannot replace the drawing's measurements.
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isImageFormat() && width == 0) {
        width = it.fragment().charFormat().toImageFormat().width();
        height = it.fragment().charFormat().toImageFormat().height();
      }
  EXPECT_EQ(width, 736);
  EXPECT_GT(height, 100);
}

// The layout switches between 899 and 900 pixels: 900 is still wide, and one pixel less is narrow.
// Going there and back must not lose the selected chapter.
TEST(ManualPage, LayoutFollowsTheWidthAndKeepsTheChapter) {
  Fixture f;
  ManualPage* page = f.open();
  ASSERT_NE(page, nullptr);
  f.stack.resize(900, 800);
  EXPECT_TRUE(page->isWide());
  page->selectChapter(4);
  f.stack.resize(899, 800);
  EXPECT_FALSE(page->isWide());
  EXPECT_EQ(page->selectedChapter(), 4);
  // The narrow layout shows the text buttons in place of the other pair; both pairs exist all the
  // time, so visibility is what tells them apart.
  EXPECT_TRUE(page->nextTextButton()->isVisibleTo(page));
  EXPECT_FALSE(page->nextButton()->isVisibleTo(page));
  f.stack.resize(900, 800);
  EXPECT_TRUE(page->isWide());
  EXPECT_TRUE(page->tiles()[4]->isSelected());
}

TEST(ManualPage, EndsDisableTheirControlsAndKeysWalkEveryChapter) {
  Fixture f;
  ManualPage* page = f.open();
  // Makes the window active so that setFocus takes effect and focusWidget() returns a target for
  // the keys.
  QApplication::setActiveWindow(&f.stack);
  page->setFocus();
  EXPECT_EQ(page->positionText(), QStringLiteral("1/14"));
  EXPECT_FALSE(page->previousButton()->isEnabled());
  EXPECT_FALSE(page->previousTextButton()->isEnabled());
  EXPECT_TRUE(page->nextButton()->isEnabled());
  // Starts with the first chapter's title; the 13 key presses that follow bring the list to 14.
  QStringList seen{page->shownTitle()};
  for (int i = 1; i < 14; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
    seen << page->shownTitle();
  }
  EXPECT_EQ(page->positionText(), QStringLiteral("14/14"));
  EXPECT_EQ(seen.last(), QStringLiteral("Credits & Legal"));
  EXPECT_EQ(seen.size(), 14);
  // removeDuplicates returns how many entries it removed, so 0 means that no chapter was shown
  // twice.
  EXPECT_EQ(seen.removeDuplicates(), 0);
  EXPECT_FALSE(page->nextButton()->isEnabled());
  EXPECT_FALSE(page->nextTextButton()->isEnabled());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);   // nothing past the end
  EXPECT_EQ(page->selectedChapter(), 13);
  // From index 13 back to index 12, which the position text, counting from 1, shows as 13/14.
  QTest::mouseClick(page->previousButton(), Qt::LeftButton);
  EXPECT_EQ(page->positionText(), QStringLiteral("13/14"));
  // A chapter's text is shown as rendered Markdown.
  EXPECT_FALSE(page->view()->toPlainText().contains(QStringLiteral("**")));
}

TEST(ManualPage, ContentsSheetPicksAChapterAndClosesFirst) {
  Fixture f;
  // Resized before the page is opened, so the page comes up in its narrow layout, the one whose
  // contents button is used here.
  f.stack.resize(420, 860);
  ManualPage* page = f.open();
  ASSERT_FALSE(page->isWide());
  QTest::mouseClick(page->contentsButton(), Qt::LeftButton);
  ManualContentsSheet* sheet = page->contentsSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_DOUBLE_EQ(sheet->heightShare(), 0.6);
  // The share of the height is held between 0.3 and 0.85: a request for 0.1 ends at 0.3, and one
  // for 0.95 at 0.85.
  sheet->setHeightShare(0.1);
  EXPECT_DOUBLE_EQ(sheet->heightShare(), 0.3);
  sheet->setHeightShare(0.95);
  EXPECT_DOUBLE_EQ(sheet->heightShare(), 0.85);
  ASSERT_EQ(sheet->rows().size(), 14);
  // The click may delete the sheet at once or merely hide it until later. The QPointer lets the
  // check below accept both without touching a deleted object.
  QPointer<ManualContentsSheet> gone(sheet);
  QTest::mouseClick(sheet->rows()[8], Qt::LeftButton);
  EXPECT_FALSE(gone && gone->isVisible());
  // Rows count from 0 and the position text from 1, so row 8 is chapter 9/14.
  EXPECT_EQ(page->selectedChapter(), 8);
  EXPECT_EQ(page->positionText(), QStringLiteral("9/14"));
}

TEST(ManualPage, EveryOpeningStartsAtTheFirstChapter) {
  Fixture f;
  ManualPage* page = f.open();
  page->selectChapter(6);
  QTest::keyClick(page, Qt::Key_Escape);
  EXPECT_EQ(f.router.depth(), 1);
  // The pointer is replaced because the closed page may already be deleted. The new page must not
  // take over chapter 6 from the earlier one.
  page = f.open();
  EXPECT_EQ(page->selectedChapter(), 0);
  EXPECT_EQ(page->shownTitle(), QStringLiteral("Mulai Cepat"));
}
