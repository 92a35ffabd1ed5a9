/*
 * Turns lesson plans and learning modules into the strings the pages show and into flat lists of
 * PDF blocks, without drawing or writing a file itself. The time allocation is parsed from each
 * meeting's text and feeds the allocation lines of both outputs. Small builders fill one block
 * each, and the document functions append their results in reading order. Nothing is kept between
 * calls apart from compiled regular expressions.
 */
#include "services/learning/learning_documents.h"

#include <QRegularExpression>

namespace learning_docs {

QStringList splitSteps(const QString& text) {
  // The pattern needs white space after the stop, so "1.5" stays whole while "1. Amati" becomes
  // "1" and "Amati". Text that ends in ". " leaves an empty last piece, which is dropped, and the
  // sentence before it has then lost its stop.
  static const QRegularExpression stop(QStringLiteral("\\.\\s+"));
  QStringList out;
  for (const QString& piece : text.split(stop))
    if (!piece.trimmed().isEmpty()) out << piece;
  return out;
}

int meetingJp(const Pertemuan& meeting) {
  // At most four digits are accepted, which keeps toInt() in range; "12345 JP" does not match and
  // gives 0.
  static const QRegularExpression jp(QStringLiteral("^\\s*(\\d{1,4})\\s*JP\\b"));
  const QRegularExpressionMatch m = jp.match(meeting.alokasiWaktu);
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

int commonMeetingJp(const ModulAjar& plan) {
  int common = 0;
  for (const Pertemuan& p : plan.daftarPertemuan) {
    const int jp = meetingJp(p);
    // A literal "0 JP" counts as unreadable too. Meetings of 12, 12 and 10 stop at the third one
    // with 0, and an empty plan falls through with 0.
    if (jp == 0 || (common != 0 && jp != common)) return 0;
    common = jp;
  }
  return common;
}

namespace {

int totalJp(const ModulAjar& plan) {
  int total = 0;
  for (const Pertemuan& p : plan.daftarPertemuan) total += meetingJp(p);
  return total;
}

QString allocation(const ModulAjar& plan, const QString& unitAndTimes) {
  const qsizetype n = plan.daftarPertemuan.size();
  // Zero means there is no shared factor, and the total is printed instead, where unreadable
  // meetings add nothing: 12, 12 and 10 give "3 pertemuan, 34 JP" in both variants.
  if (const int jp = commonMeetingJp(plan)) return QString::number(n) + unitAndTimes + QString::number(jp) + QStringLiteral(" JP");
  return QStringLiteral("%1 pertemuan, %2 JP").arg(n).arg(totalJp(plan));
}

}  // namespace

QString allocationText(const ModulAjar& plan) { return allocation(plan, QStringLiteral(" pertemuan × ")); }
QString pdfAllocationText(const ModulAjar& plan) { return allocation(plan, QStringLiteral(" x ")); }

QString sidebarClassLine(const ModulAjar& plan) {
  return QStringLiteral("Kelas ") + plan.kelas + QStringLiteral(" — ") + QString::number(plan.daftarPertemuan.size()) +
         QStringLiteral(" pertemuan");
}

QString topBarSubtitle(const ModulAjar& plan, int index) {
  // `index` counts from 0, but the number shown is the meeting's own `nomor`; an index out of
  // range shows 0.
  const int nomor = index >= 0 && index < plan.daftarPertemuan.size() ? plan.daftarPertemuan[index].nomor : 0;
  return plan.mataPelajaran + QStringLiteral(" · Kelas ") + plan.kelas + QStringLiteral(" · Pertemuan ") + QString::number(nomor) +
         QStringLiteral(" dari ") + QString::number(plan.daftarPertemuan.size());
}

QString lessonPlanPdfName(const ModulAjar& plan) {
  static const QRegularExpression blank(QStringLiteral("\\s"));
  // replace() edits in place, hence the copy of the element. Each blank gets its own underscore,
  // so two in a row give two.
  return QStringLiteral("RPP_X_") + QString(plan.elemen).replace(blank, QStringLiteral("_")) + QStringLiteral(".pdf");
}

QString modulePdfName(const QString& title) { return QString(title).replace(u' ', u'_') + QStringLiteral(".pdf"); }

QString modulePdfPath(const QString& baseDir, const QString& title) { return baseDir + u'/' + modulePdfName(title); }

namespace {

PdfBlock block(PdfBlock::Kind kind, const QString& text = {}) {
  PdfBlock b;
  b.kind = kind;
  b.text = text;
  // heading0 is left out here, so modulePdfBlocks sets bold on its title itself.
  b.bold = kind == PdfBlock::Kind::heading1 || kind == PdfBlock::Kind::heading2;
  return b;
}

PdfBlock gap(double points) {
  PdfBlock b = block(PdfBlock::Kind::gap);
  b.size = points;
  return b;
}

PdfBlock textBlock(const QString& text, double size, bool bold) {
  PdfBlock b = block(PdfBlock::Kind::text, text);
  b.size = size;
  b.bold = bold;
  return b;
}

PdfBlock row(const QString& label, const QString& value) {
  PdfBlock b = block(PdfBlock::Kind::row, value);
  b.label = label;
  b.labelWidth = 120;
  return b;
}

void section(QList<PdfBlock>& out, const QString& title, const QString& body) {
  out << gap(8) << textBlock(title, 11, true) << gap(4) << textBlock(body, 10, false);
}

}  // namespace

QList<PdfBlock> meetingPdfBlocks(const Pertemuan& p) {
  QList<PdfBlock> out;
  // The title is joined after arg(), so a percent sign in it is not taken for a placeholder.
  out << gap(16) << block(PdfBlock::Kind::heading2, QStringLiteral("PERTEMUAN %1: ").arg(p.nomor) + p.judul);
  section(out, QStringLiteral("Alokasi Waktu"), p.alokasiWaktu);
  QStringList lines;
  for (qsizetype i = 0; i < p.tujuan.size(); ++i) lines << QString::number(i + 1) + QStringLiteral(". ") + p.tujuan[i].teks;
  section(out, QStringLiteral("Tujuan Pembelajaran"), lines.join(u'\n'));
  lines.clear();
  for (const KompetensiAwal& k : p.kompetensiAwal) lines << QStringLiteral("- ") + k.teks;
  section(out, QStringLiteral("Kompetensi Awal"), lines.join(u'\n'));
  lines.clear();
  for (const MediaAlat& group : p.mediaAlat) {
    lines << group.kategori + u':';
    for (const QString& item : group.items) lines << QStringLiteral("  - ") + item;
  }
  section(out, QStringLiteral("Media, Alat & Sumber"), lines.join(u'\n'));
  for (const DeepLearningTahap& t : p.tahapan) section(out, t.tahap, t.deskripsi);
  // The empty second entry becomes a blank line between the instructions and the numbered tasks.
  lines = {QStringLiteral("Petunjuk: ") + p.lkpd.petunjuk, QString()};
  for (qsizetype i = 0; i < p.lkpd.soal.size(); ++i) lines << QString::number(i + 1) + QStringLiteral(". ") + p.lkpd.soal[i];
  section(out, p.lkpd.judul, lines.join(u'\n'));
  return out;
}

QList<PdfBlock> lessonPlanPdfBlocks(const ModulAjar& plan) {
  QList<PdfBlock> out;
  out << block(PdfBlock::Kind::heading1, QStringLiteral("MODUL AJAR"))
      << block(PdfBlock::Kind::heading2, QStringLiteral("INFORMASI UMUM")) << row(QStringLiteral("Mata Pelajaran"), plan.mataPelajaran)
      << row(QStringLiteral("Fase / Kelas"), plan.fase + QStringLiteral(" / ") + plan.kelas)
      << row(QStringLiteral("Elemen"), plan.elemen) << row(QStringLiteral("Jumlah Pertemuan"), pdfAllocationText(plan)) << gap(12)
      << block(PdfBlock::Kind::heading2, QStringLiteral("CAPAIAN PEMBELAJARAN"))
      << block(PdfBlock::Kind::paragraph, plan.capaianPembelajaran);
  for (const Pertemuan& p : plan.daftarPertemuan) out << meetingPdfBlocks(p);
  return out;
}

QList<PdfBlock> modulePdfBlocks(const Module& module) {
  PdfBlock title = block(PdfBlock::Kind::heading0, module.title);
  title.size = 22;
  title.bold = true;
  title.color = QColor(0x00, 0x69, 0x5C);
  // The text opens with "# " + the title, which the title line already shows.
  QString body = module.content;
  const QString heading = QStringLiteral("# ") + module.title;
  // The newline in the test keeps a title "Logika" from cutting into a first line "# Logika
  // Dasar"; the second test covers a text that is the heading alone, which leaves an empty body.
  if (body.startsWith(heading + u'\n') || body == heading) body = body.mid(heading.size()).trimmed();
  return {title, block(PdfBlock::Kind::paragraph, module.summary), gap(12), block(PdfBlock::Kind::markdown, body)};
}

}  // namespace learning_docs
