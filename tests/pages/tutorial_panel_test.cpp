// The lesson text drawn from its blocks and the tutorial panel around it, on
// the offscreen platform: which views each block becomes, escaping, the
// panel's cards, buttons and footer, and what its buttons hand to the host.
#include <gtest/gtest.h>

#include <memory>

#include <QFontDatabase>
#include <QLabel>
#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "services/tutorial/tutorial_catalog.h"
#include "widgets/tutorial/lesson_text_view.h"
#include "widgets/tutorial/tutorial_panel.h"

namespace {

using K = LessonBlock::Kind;
const LessonTextStyle kStyle{QColor(0, 0, 0, 222), false, false};

// Searches all descendants, not just direct children. An empty list means that no label has the
// name, which some tests use as their check.
QStringList texts(const QWidget* w, const QString& name) {
  QStringList out;
  for (const QLabel* l : w->findChildren<QLabel*>(name)) out << l->text();
  return out;
}

// Titles count from 1, so the lesson at index 1 is "Pelajaran 2". The quiz has six questions
// whatever the number of lessons; the "0/6" and "6 soal" expected further down come from here.
DartPhase phaseOf(int lessons, QList<TutorialChallenge> challenges = {}) {
  QList<DartLesson> list;
  for (int i = 0; i < lessons; ++i)
    list << DartLesson(QString("Pelajaran %1").arg(i + 1), "Teks **penting**.", "print('x')\n", "Latihan");
  QList<PhaseQuizQuestion> quiz;
  for (int i = 0; i < 6; ++i) quiz << PhaseQuizQuestion::multipleChoice("q", {"a", "b"}, 0);
  return DartPhase("Dasar", "\U0001F4D8", list, challenges, PhaseQuiz("Ulangan Harian: Dasar", quiz));
}

// The lesson index must lie within the phase. The total of 31 stands for the whole tutorial and
// has nothing to do with the phase's length. Everything else keeps its default, so each test sets
// just the flags it is about.
TutorialPanelData dataAt(const DartPhase& phase, int lesson) {
  TutorialPanelData d;
  d.phase = phase;
  d.lesson = phase.lessons()[lesson];
  d.lessonIndex = lesson;
  d.totalLessons = 31;
  return d;
}

}  // namespace

TEST(LessonTextView, BlocksBecomeTheirViews) {
  // The kinds are compared as whole lists, so an extra or missing block fails. Three empty lines
  // make a single gap, and a tip without content or an unknown name such as "note" falls back to a
  // paragraph instead of vanishing.
  const struct {
    QString text;
    QList<K> kinds;
  } cases[] = {
      {"satu\n\n\n\ndua", {K::paragraph, K::gap, K::paragraph}},
      {":::tip\nIsi tip\n:::", {K::callout}},
      {":::tip\n:::", {K::paragraph}},
      {":::note\nteks\n:::", {K::paragraph}},
      {"```dart\nvoid main() {}\n```", {K::code}},
      {":::table\nA;B\n1;2\n:::", {K::table}},
      {":::flow\nJudul\nYA|x|y|z\nTIDAK|a\n:::", {K::flow}},
  };
  for (const auto& c : cases) {
    LessonTextView view(c.text, kStyle);
    EXPECT_EQ(view.blockKinds(), c.kinds) << c.text.toStdString();
    for (K kind : c.kinds) EXPECT_TRUE(view.findChild<QWidget*>("lessonBlock:" + LessonTextView::kindName(kind)));
  }
}

TEST(LessonTextView, CalloutTitlesTableMarksAndFlowStyles) {
  LessonTextView view(":::warn\nHati-hati `x`\n\n:::info\ni\n:::\n\n:::tip\nt\n:::\n\n"
                      ":::table\nA;B;C\ntrue;x;TRUE\n1;2;3;4\nsatu\nfalse;y;False\n:::\n\n"
                      ":::flow\nJudul\nya|x|y\nA||B|x|y\nDESIMAL|d|c|r|extra\ntanpa garis\n:::",
                      kStyle);
  // The warn block has no closing line of its own, yet the info block after it must still become a
  // separate callout, which gives three titles in the order of the text.
  QStringList titles = texts(&view, "calloutTitle");
  EXPECT_EQ(titles, QStringList({"Penting", "Info", "Tips"}));
  // The mark shows only in the last column: row 1 "TRUE", row 4 "False".
  EXPECT_TRUE(view.findChild<QWidget*>("tableCell:0:2"));
  EXPECT_EQ(view.findChildren<QLabel*>("cellMark:yes").size(), 1);
  EXPECT_EQ(view.findChildren<QLabel*>("cellMark:no").size(), 1);
  // Cell names count body rows from 0 and leave the header out: "true;x;TRUE" is row 0 and
  // "false;y;False" is row 3. Their first cells also hold a truth word, but the mark's parent must
  // be column 2.
  EXPECT_TRUE(view.findChild<QLabel*>("cellMark:yes")->parentWidget()->objectName() == "tableCell:0:2");
  EXPECT_TRUE(view.findChild<QLabel*>("cellMark:no")->parentWidget()->objectName() == "tableCell:3:2");
  // A long row is cut, a short one padded: every row has three cells.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_TRUE(view.findChild<QWidget*>(QString("tableCell:%1:%2").arg(r).arg(c))) << r << c;
  // "1;2;3;4" is body row 1; its fourth value has no header above it and gets no cell.
  EXPECT_FALSE(view.findChild<QWidget*>("tableCell:1:3"));
  // Expected style by branch, with the title line not counted: "ya" matches in lower case, "A" is
  // an ordinary label, "DESIMAL" has its own style, and the line without a bar still takes a place
  // as "other".
  const QString styles[] = {"yes", "other", "decimal", "other"};
  for (int i = 0; i < 4; ++i) {
    auto* branch = view.findChild<QWidget*>(QString("flowBranch:%1").arg(i));
    ASSERT_TRUE(branch) << i;
    EXPECT_EQ(branch->property("branchStyle").toString(), styles[i]) << i;
  }
  // A line without "|" shows nothing; five fields show four.
  EXPECT_EQ(view.findChild<QWidget*>("flowBranch:3")->height(), 0);
  const QWidget* decimal = view.findChild<QWidget*>("flowBranch:2");
  // In "DESIMAL|d|c|r|extra" the fourth field is the result, shown behind an arrow, and the fifth
  // is dropped.
  EXPECT_EQ(texts(decimal, "branchResult"), QStringList({QString::fromUtf8("\u2192 r")}));
}

TEST(LessonTextView, LessonTextIsEscapedAndInlineRunsAreMarkedUp) {
  const QString html = LessonTextView::runsHtml(LessonText::inlineRuns("a **<b>** `<i>&` <script>"), kStyle);
  // Bold text is expected as a font-weight style, so a literal "<b>" in the output could have come
  // just from the lesson's own text, left unescaped.
  EXPECT_FALSE(html.contains("<b>"));
  EXPECT_FALSE(html.contains("<script>"));
  EXPECT_TRUE(html.contains("&lt;b&gt;"));
  EXPECT_TRUE(html.contains("&lt;i&gt;&amp;"));
  EXPECT_TRUE(html.contains("font-weight:700"));
  // The real Switch-Case lesson: its comparison table is a table.
  for (const DartPhase& phase : tutorial::tutorialPhases("dart"))
    for (const DartLesson& lesson : phase.lessons())
      if (lesson.title() == "Switch-Case") {
        // The first lesson with this title decides and the test returns. If the loops run out, the
        // failure below is reached, so a renamed lesson cannot make the test pass without checking
        // anything.
        LessonTextView view(lesson.explanation(), kStyle);
        EXPECT_TRUE(view.blockKinds().contains(K::table));
        EXPECT_TRUE(view.findChild<QWidget*>("tableHeader:2"));
        return;
      }
  ADD_FAILURE() << "no Switch-Case lesson";
}

TEST(LessonTextView, CodeBoxesTakeTheSizeASelectableLabelMeasures) {
  // The code boxes measure their text without a text document; every
  // lesson's program and code block must get the size the document gives.
  QStringList codes{"x", "\tindented\n\n  trailing  \n", "ü → ✓\r\n"};
  for (const QString& lang : {QStringLiteral("dart"), QStringLiteral("python"), QStringLiteral("c"), QStringLiteral("cpp"),
                              QStringLiteral("pascal")})
    for (const DartPhase& phase : tutorial::tutorialPhases(lang))
      for (const DartLesson& lesson : phase.lessons()) {
        // Each lesson gives its program and, from its explanation, every fenced code block;
        // together with the three hand-written samples they cover tabs, trailing spaces, empty
        // lines and a CRLF ending.
        codes << lesson.code();
        for (const LessonBlock& b : LessonText::parse(lesson.explanation()).blocks())
          if (b.kind == K::code) codes << b.code;
      }
  // Guards the loops below: with an empty catalog they would compare next to nothing and still
  // pass.
  ASSERT_GT(codes.size(), 100);
  int checked = 0;
  for (int px : {11, 12, 13}) {
    // One box per pixel size is kept and its text exchanged for every sample, so the label must
    // also measure anew after setText() and not hold on to an earlier size.
    QWidget* box = LessonTextView::codeBox({}, px, false, nullptr);
    // The box is made without a parent, so the test has to own it.
    std::unique_ptr<QWidget> owner(box);
    auto* label = box->findChild<QLabel*>("codeBoxText");
    ASSERT_TRUE(label);
    for (const QString& code : codes) {
      label->setText(code);
      QLabel reference(code);
      // Left at its default, QLabel guesses the format and could take code with angle brackets for
      // markup. Font, margins and interaction flags are copied too, so that any difference in size
      // comes from the measuring itself.
      reference.setTextFormat(Qt::PlainText);
      reference.setFont(label->font());
      reference.setContentsMargins(label->contentsMargins());
      reference.setTextInteractionFlags(label->textInteractionFlags());
      // An assert, so the first mismatch ends the test with its size and code printed, instead of
      // repeating for hundreds of samples.
      ASSERT_EQ(label->sizeHint(), reference.sizeHint()) << px << " " << code.toStdString();
      ASSERT_EQ(label->minimumSizeHint(), reference.minimumSizeHint()) << px << " " << code.toStdString();
      ++checked;
    }
  }
  EXPECT_EQ(checked, codes.size() * 3);

  // Wrapped selectable texts (a branch's code, the exercise) measure their
  // height per width the same way.
  QStringList wrapped{"verylongidentifierwithoutanyspaces_and_more_and_more", "a\nb c"};
  for (const QString& lang : {QStringLiteral("dart"), QStringLiteral("python")})
    for (const DartPhase& phase : tutorial::tutorialPhases(lang))
      for (const DartLesson& lesson : phase.lessons()) {
        wrapped << lesson.exercise();
        for (const LessonBlock& b : LessonText::parse(lesson.explanation()).blocks())
          for (const FlowBranch& branch : b.branches) wrapped << branch.code;
      }
  wrapped.removeAll(QString());
  ASSERT_GT(wrapped.size(), 50);
  QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  mono.setPixelSize(12);
  for (const QString& text : wrapped) {
    LessonChipLabel label(text, Qt::black, Qt::white, 4);
    QLabel reference(text);
    // Both labels get the same settings through their common base class, so a different height can
    // only come from how LessonChipLabel measures.
    for (QLabel* l : {static_cast<QLabel*>(&label), &reference}) {
      l->setTextFormat(Qt::PlainText);
      l->setWordWrap(true);
      l->setTextInteractionFlags(Qt::TextSelectableByMouse);
      l->setFont(mono);
      l->setContentsMargins(8, 4, 8, 4);
    }
    // With 8 px margins on both sides, a width of 24 leaves 8 px for text, far less than the long
    // identifier needs; the wider ones cover ordinary wrapping.
    for (int width : {24, 90, 183, 260, 377})
      ASSERT_EQ(label.heightForWidth(width), reference.heightForWidth(width)) << width << " " << text.toStdString();
  }
}

TEST(LessonTextView, ParagraphsWrapToTheirWidthAndShowMarkupAsText) {
  const QString words = "Sebuah <b>tag</b> & teks yang cukup panjang untuk dibungkus menjadi beberapa baris di kolom sempit.";
  LessonTextView view(words + "\n\n:::tip\n" + words + "\n:::", kStyle);
  auto* para = view.findChild<LessonRichText*>("lessonBlock:paragraph");
  ASSERT_TRUE(para);
  // The tag and the ampersand must come back as typed: they are text to read, not markup.
  EXPECT_EQ(para->plainText(), words);
  EXPECT_GT(para->heightForWidth(120), para->heightForWidth(900));
  // Shown narrow or wide, every text gets the height its wrapped lines need.
  view.show();
  for (int width : {180, 420}) {
    // The view gets the height it asks for at this width. Otherwise its texts could be squeezed
    // for lack of room, and the height check below would say nothing about the layout.
    view.resize(width, view.heightForWidth(width));
    QApplication::processEvents();
    for (const LessonRichText* t : view.findChildren<LessonRichText*>()) {
      // Guards against a text shrunk to a thin column, which could pass the height check alone: at
      // 180 the texts must be wider than 90.
      EXPECT_GT(t->width(), width / 2) << width;
      EXPECT_GE(t->height(), t->heightForWidth(t->width())) << width;
    }
  }
}

TEST(TutorialPanel, NavigationFooterAndBadge) {
  const DartPhase phase = phaseOf(3, {TutorialChallenge("Satu", "d1", "// satu\n"), TutorialChallenge("Dua", "d2", "// dua\n")});
  // Not the last lesson: no footer even when unlocked; only "Selanjutnya".
  TutorialPanelData first = dataAt(phase, 0);
  first.hasNext = true;
  first.quizUnlocked = true;
  TutorialPanel a(first);
  // The flag for a previous lesson was left unset, so its button is not built at all, and button()
  // gives null for it.
  EXPECT_FALSE(a.button("lessonPrev"));
  EXPECT_TRUE(a.button("lessonNext"));
  EXPECT_FALSE(a.findChild<QWidget*>("phaseFooter"));
  EXPECT_FALSE(a.findChild<QWidget*>("lessonHeader"));
  EXPECT_TRUE(texts(&a, "lessonTitle").isEmpty());

  // The last lesson, locked, without a stored score.
  TutorialPanelData last = dataAt(phase, 2);
  last.hasPrev = true;
  TutorialPanel b(last);
  EXPECT_TRUE(b.findChild<QWidget*>("phaseFooter"));
  EXPECT_FALSE(b.button("lessonExam"));
  EXPECT_FALSE(b.findChild<QLabel*>("examBadge"));
  EXPECT_EQ(texts(&b, "examLockedText"), QStringList({QString::fromUtf8("Terkunci \u2014 minta guru membukanya saat ulangan dimulai.")}));
  // The 3 is the phase's own lesson count, not the 31 lessons of the tutorial.
  EXPECT_EQ(texts(&b, "examLine"), QStringList({"Selesaikan semua materi (3 lesson) fase ini untuk membuka ulangan harian."}));
  EXPECT_TRUE(b.findChild<QWidget*>("examIconLocked"));

  // Unlocked: the badge over the built-in count, or over the count stored with the score.
  last.quizUnlocked = true;
  last.bestScore = 0;
  TutorialPanel c(last);
  // A best score of 0 is a stored score and gets its badge; in the locked panel above no score was
  // set, and there is none. Without a stored total the quiz's own six questions are the total.
  EXPECT_EQ(texts(&c, "examBadge"), QStringList({"Terbaik: 0/6"}));
  EXPECT_EQ(texts(&c, "examLine"), QStringList({"Kuis 6 soal pilihan ganda materi fase ini. Dibuka oleh guru memakai token."}));
  last.bestScore = 7;
  last.bestTotal = 8;
  // The total stored with the score wins over the six questions the quiz has now, so an older
  // result keeps the scale it was earned on.
  EXPECT_EQ(TutorialPanel::badgeText(last), "Terbaik: 7/8");
  QSignalSpy quiz(&c, &TutorialPanel::startQuizRequested);
  c.button("lessonExam")->click();
  // The signal is waited for and not read straight after the click, so the panel may also emit it
  // from a later turn of the event loop.
  EXPECT_TRUE(QTest::qWaitFor([&] { return quiz.count() == 1; }, 1000));

  // The second challenge hands over its own starter code.
  QSignalSpy load(&c, &TutorialPanel::challengeLoadRequested);
  c.button("challengeLoad:1")->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return load.count() == 1; }, 1000));
  // The starter code belongs to challenge index 1; neither the first challenge's code nor the
  // lesson's program may arrive here.
  EXPECT_EQ(load[0][0].toString(), "// dua\n");

  // A last lesson without challenges: the footer without the challenge card.
  TutorialPanelData bare = dataAt(phaseOf(1), 0);
  // With a single lesson, index 0 is first and last at once, so the footer must appear.
  TutorialPanel e(bare);
  EXPECT_TRUE(e.findChild<QWidget*>("phaseFooter"));
  EXPECT_FALSE(e.findChild<QWidget*>("challengeCard"));
  EXPECT_TRUE(e.findChild<QWidget*>("examCard"));
}

TEST(TutorialPanel, HeaderCountsAcrossTheTutorial) {
  TutorialPanelData d = dataAt(phaseOf(3), 1);
  d.showHeader = true;
  d.phaseIndex = 1;
  d.tutorialPosition = 5;
  TutorialPanel panel(d);
  // All the positions count from 0 and are shown from 1: position 5 gives "6/31", lesson index 1
  // "Pelajaran 2" and phase index 1 "Fase 2".
  EXPECT_EQ(panel.headerCounter()->text(), "6/31");
  EXPECT_EQ(texts(&panel, "lessonTitle"), QStringList({"Pelajaran 2"}));
  EXPECT_EQ(texts(&panel, "lessonPhaseLine"), QStringList({"Fase 2: Dasar"}));
  // Every chip reaches the host.
  QSignalSpy sim(&panel, &TutorialPanel::simulateRequested);
  QSignalSpy load(&panel, &TutorialPanel::loadCodeRequested);
  QSignalSpy start(&panel, &TutorialPanel::startChallengeRequested);
  panel.button("lessonSimulate")->click();
  panel.button("lessonLoad")->click();
  panel.button("lessonChallenge")->click();
  EXPECT_TRUE(QTest::qWaitFor([&] { return sim.count() + load.count() + start.count() == 3; }, 1000));
}
