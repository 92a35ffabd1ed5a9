// The built-in lesson plan and what the page and its PDF derive from it.
#include <gtest/gtest.h>

#include "data/lesson_plan_content.h"
#include "services/learning/learning_documents.h"

using namespace learning_docs;

namespace {

// The body of the PDF section titled `title` within `blocks`.
QString sectionBody(const QList<PdfBlock>& blocks, const QString& title) {
  // A section is three blocks in a row: bold title, gap, body. With the title at 3 the body is at
  // 5, and the loop bound keeps i + 2 inside the list. Asking for bold keeps a body that happens
  // to repeat the title from matching.
  for (qsizetype i = 0; i + 2 < blocks.size(); ++i)
    if (blocks[i].kind == PdfBlock::Kind::text && blocks[i].bold && blocks[i].text == title) return blocks[i + 2].text;
  // The marker names the title, so a comparison that fails on it shows which section was not
  // found.
  return QStringLiteral("<missing %1>").arg(title);
}

}  // namespace

TEST(LessonPlan, TheBuiltInPlanHasEighteenMeetingsOfOneShape) {
  // Loading problems are printed first and end the test, since the checks below would only repeat
  // them less clearly.
  ASSERT_TRUE(content::builtInLessonPlan().problems.isEmpty())
      << content::builtInLessonPlan().problems.join('\n').toStdString();
  ASSERT_EQ(semuaModulAjar().size(), 1);
  const ModulAjar& plan = rppAlgoritma();
  // The loop and the fixed indexes after it rely on this count, so a wrong one must stop the test.
  ASSERT_EQ(plan.daftarPertemuan.size(), 18);
  for (qsizetype i = 0; i < 18; ++i) {
    const Pertemuan& p = plan.daftarPertemuan[i];
    SCOPED_TRACE(p.nomor);
    // Numbers start at 1 and list positions at 0: daftarPertemuan[3] is meeting 4.
    EXPECT_EQ(p.nomor, i + 1);
    EXPECT_EQ(p.tujuan.size(), 3);
    EXPECT_EQ(p.kompetensiAwal.size(), 2);
    ASSERT_EQ(p.mediaAlat.size(), 3);
    // Fatal, because stages 0 and 3 are read by position just below.
    ASSERT_EQ(p.tahapan.size(), 4);
    // The last stage carries no langkah at all, which is different from carrying an empty one; the
    // first stage must have it.
    EXPECT_FALSE(p.tahapan[3].langkah.has_value());
    EXPECT_TRUE(p.tahapan[0].langkah.has_value());
    EXPECT_EQ(p.lkpd.soal.size(), 5);
    EXPECT_EQ(p.adaGame, p.nomor == 18);
    // Tests fall on meetings 9 and 18 alone, and the game on 18 alone, so a flag set on another
    // meeting fails here too.
    EXPECT_EQ(p.adaTes, p.nomor == 9 || p.nomor == 18);
  }
  // The two mended typos of the given text.
  EXPECT_EQ(plan.daftarPertemuan[3].kompetensiAwal[0].teks,
            "Peserta didik mampu menggambar flowchart sequence dan mengubahnya menjadi kode.");
  EXPECT_TRUE(plan.daftarPertemuan[17].tahapan[1].deskripsi.startsWith("Recall ringan: pendidik mengulas"));
}

TEST(LessonPlan, SplitStepsBreaksOnlyAtAFullStopBeforeWhiteSpace) {
  // The last step keeps its full stop, while the others lose theirs with the break. The point in
  // "1.5" has no white space after it and "?" and "!" do not count, so neither splits. Pieces with
  // nothing in them are dropped: ". .  Akhir." gives one step.
  const struct {
    QString text;
    QStringList steps;
  } cases[] = {
      {"Satu. Dua.  Tiga.", {"Satu", "Dua", "Tiga."}},
      {"Tanpa titik", {"Tanpa titik"}},
      {"Versi 1.5 ada. Lalu?  Ya! Selesai.", {"Versi 1.5 ada", "Lalu?  Ya! Selesai."}},
      {". .  Akhir.", {"Akhir."}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(splitSteps(c.text), c.steps) << c.text.toStdString();
  // The same rule on real text: the two questions inside the quotation marks stay in one step with
  // the sentence after them, because no full stop followed by white space stands between them.
  EXPECT_EQ(splitSteps(rppAlgoritma().daftarPertemuan[0].tahapan[0].deskripsi),
            QStringList({"Pendidik memastikan kesiapan belajar murid dan mengkondisikan ruang kelas",
                         "Pendidik menyampaikan tujuan pembelajaran",
                         "Pertanyaan pemantik: \"Pernahkah kalian mengikuti resep masakan? Apa yang terjadi jika langkahnya "
                         "terbalik?\" Murid memberikan respon awal secara lisan."}));
}

TEST(LessonPlan, HeaderTextsNameAndAllocation) {
  const ModulAjar& plan = rppAlgoritma();
  EXPECT_EQ(lessonPlanPdfName(plan), "RPP_X_Algoritma_dan_pemrograman_dasar.pdf");
  // The second argument is a list position, so 0 is shown as meeting 1.
  EXPECT_EQ(topBarSubtitle(plan, 0), "Dasar-Dasar Pengembangan Perangkat Lunak dan Gim · Kelas X SMK · Pertemuan 1 dari 18");
  EXPECT_EQ(sidebarClassLine(plan), "Kelas X SMK — 18 pertemuan");
  // The JP figure comes from the meetings' own time allocation.
  EXPECT_EQ(allocationText(plan), "18 pertemuan × 12 JP");
  // The PDF text uses a plain letter x where the page text has a multiplication sign.
  EXPECT_EQ(pdfAllocationText(plan), "18 x 12 JP");
  // Changed on a copy, since the built-in plan is shared and constant. With one meeting at 8 JP
  // the short form no longer holds, so the total is given: 17 x 12 + 8 = 212.
  ModulAjar uneven = plan;
  uneven.daftarPertemuan[2].alokasiWaktu = "8 JP x 45 menit = 360 menit";
  EXPECT_EQ(allocationText(uneven), "18 pertemuan, 212 JP");
  ModulAjar blank = plan;
  // A tab becomes an underscore just as a space does.
  blank.elemen = "a b\tc";
  EXPECT_EQ(lessonPlanPdfName(blank), "RPP_X_a_b_c.pdf");
}

TEST(LessonPlan, PdfBlocksFollowTheDocumentsOrder) {
  const ModulAjar& plan = rppAlgoritma();
  const QList<PdfBlock> blocks = lessonPlanPdfBlocks(plan);
  // Positions up to 8 are read below without another check.
  ASSERT_GE(blocks.size(), 9);
  EXPECT_EQ(blocks[0].kind, PdfBlock::Kind::heading1);
  EXPECT_EQ(blocks[0].text, "MODUL AJAR");
  EXPECT_EQ(blocks[1].text, "INFORMASI UMUM");
  EXPECT_EQ(blocks[5].kind, PdfBlock::Kind::row);
  EXPECT_EQ(blocks[5].label, "Jumlah Pertemuan");
  EXPECT_EQ(blocks[5].text, "18 x 12 JP");
  EXPECT_EQ(blocks[5].labelWidth, 120);
  EXPECT_EQ(blocks[7].text, "CAPAIAN PEMBELAJARAN");
  EXPECT_EQ(blocks[8].kind, PdfBlock::Kind::paragraph);
  QStringList headings;
  // Only the part before the first colon is kept, so the test fixes the number and order of the
  // meetings but leaves their topics free to change.
  for (const PdfBlock& b : blocks)
    if (b.kind == PdfBlock::Kind::heading2 && b.text.startsWith("PERTEMUAN ")) headings << b.text.section(':', 0, 0);
  QStringList want;
  for (int n = 1; n <= 18; ++n) want << QStringLiteral("PERTEMUAN %1").arg(n);
  EXPECT_EQ(headings, want);

  const QList<PdfBlock> first = meetingPdfBlocks(plan.daftarPertemuan[0]);
  // The exact lines fix three things at once: the order of the groups, the two-space indent of the
  // items and the absence of empty lines between groups.
  EXPECT_EQ(sectionBody(first, "Media, Alat & Sumber").split('\n'),
            QStringList({"Media:", "  - Slide presentasi berpikir komputasional", "  - Video animasi konsep algoritma",
                         "  - Aplikasi Quorvane (modul kuis Logika & Algoritma)", "  - Proyektor/LCD", "Alat dan Bahan:",
                         "  - Laptop/komputer", "  - Kertas HVS", "  - Spidol warna", "  - LKPD cetak", "Sumber Belajar:",
                         "  - Buku paket Dasar-Dasar PPLG Kelas X", "  - RPP Quorvane", "  - Internet"}));
  EXPECT_TRUE(sectionBody(first, "Tujuan Pembelajaran").startsWith("1. Peserta didik mampu menjelaskan"));
  EXPECT_TRUE(sectionBody(first, "Kompetensi Awal").startsWith("- Peserta didik telah mengenal"));
  // The stage is printed whole under its name, quotation marks included.
  EXPECT_EQ(sectionBody(first, "MEREFLEKSI"), plan.daftarPertemuan[0].tahapan[3].deskripsi);
  EXPECT_TRUE(sectionBody(first, "MEREFLEKSI").contains("\"Mengapa urutan langkah sangat penting?\""));
  for (const Pertemuan& p : plan.daftarPertemuan) {
    // The worksheet's own title is the section title here, so it is looked up for each meeting.
    // Its seven lines are the instructions, an empty line and five questions; question 1 is
    // therefore lines[2].
    const QStringList lines = sectionBody(meetingPdfBlocks(p), p.lkpd.judul).split('\n');
    ASSERT_EQ(lines.size(), 7) << p.nomor;
    EXPECT_EQ(lines[0], "Petunjuk: " + p.lkpd.petunjuk);
    EXPECT_EQ(lines[1], "");
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(lines[2 + i].startsWith(QStringLiteral("%1. ").arg(i + 1))) << p.nomor;
  }
  // Section layout: gap 8, bold title at 11, gap 4, body at 10.
  const qsizetype at = first.indexOf(PdfBlock{PdfBlock::Kind::text, "Alokasi Waktu", {}, 11, true, {}, 0});
  // No match gives -1, and 0 would leave no block before the title; both must stop the test before
  // at - 1 is used.
  ASSERT_GT(at, 0);
  EXPECT_EQ(first[at - 1].kind, PdfBlock::Kind::gap);
  EXPECT_EQ(first[at - 1].size, 8);
  EXPECT_EQ(first[at + 1].size, 4);
  EXPECT_EQ(first[at + 2].size, 10);
}

TEST(LearningModulePdf, NameKeepsTheTitleButItsSpaces) {
  // Spaces turn into underscores but "&" stays in the name.
  EXPECT_EQ(modulePdfName("Logika & Algoritma"), "Logika_&_Algoritma.pdf");
  EXPECT_EQ(modulePdfPath("/h/Documents/Quorvane", "Fungsi & Array"), "/h/Documents/Quorvane/Fungsi_&_Array.pdf");
  // The body holds "||" and backticks to show that the Markdown reaches its block unaltered.
  const Module m{1, "Logika & Algoritma", "Ringkas.", "# Logika & Algoritma\n\n## Pseudocode\n\n`a || b`"};
  const QList<PdfBlock> blocks = modulePdfBlocks(m);
  ASSERT_EQ(blocks.size(), 4);
  EXPECT_EQ(blocks[0].kind, PdfBlock::Kind::heading0);
  EXPECT_EQ(blocks[0].size, 22);
  EXPECT_EQ(blocks[0].color, QColor("#00695C"));
  EXPECT_EQ(blocks[1].kind, PdfBlock::Kind::paragraph);
  EXPECT_EQ(blocks[2].size, 12);
  // The Markdown goes on whole (the title line once, above it).
  EXPECT_EQ(blocks[3].kind, PdfBlock::Kind::markdown);
  // The "# " title line and the empty line after it are gone, because blocks[0] already shows the
  // title.
  EXPECT_EQ(blocks[3].text, "## Pseudocode\n\n`a || b`");
}
