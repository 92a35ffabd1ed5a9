/*
 * Computes the editor's context menu, a few text operations behind it and the breadcrumb from
 * text, offsets and diagnostics. buildMenu() picks the fixes first, then settles the one offset
 * the symbol actions use, and finally appends the entries, whose numbering and enabled state
 * depend on both. Lines are 1-based in this interface, while symbol declarations and references
 * count from 0, so conversions add or subtract one.
 */
#include "services/editing/editor_menu.h"

#include <QRegularExpression>
#include <QSet>
#include <cmath>

namespace editor_menu {

namespace {

Entry item(const char* value, const QString& label, const char* icon, bool enabled = true) {
  Entry e;
  e.value = QString::fromLatin1(value);
  e.label = label;
  e.icon = QString::fromLatin1(icon);
  e.enabled = enabled;
  return e;
}

Entry divider() {
  Entry e;
  e.divider = true;
  e.enabled = false;
  return e;
}

// Counts the line breaks before the offset, so an offset on a break belongs to the line it ends:
// in "a\nb" offset 1 gives 1 and offset 2 gives 2.
int lineOf(const QString& text, int offset) {
  return 1 + int(QStringView(text).left(std::clamp(offset, 0, int(text.size()))).count(u'\n'));
}

}  // namespace

int pointerLine(double y, double scrollOffset, double lineHeight) {
  if (lineHeight <= 0) return 1;
  return int(std::floor((y + scrollOffset) / lineHeight)) + 1;
}

QString fixLabel(const DartDiagnostic& d) {
  const QString kind = d.fixKind.value_or(QString());
  const QString arg = d.fixArg.value_or(QString());
  if (kind == u"addImport") return QStringLiteral("Tambahkan import '") + arg + u'\'';
  if (kind == u"removeImport") return QStringLiteral("Hapus import yang tidak dipakai '") + arg + u'\'';
  if (kind == u"rename") return QStringLiteral("Ganti dengan '") + arg + u'\'';
  if (kind == u"removeRange") return QStringLiteral("Hapus token yang tidak berpasangan");
  if (kind == u"removeDeclaration") return QStringLiteral("Hapus '") + arg + QStringLiteral("' yang tidak dipakai");
  return QStringLiteral("Perbaiki");
}

std::optional<DartDiagnostic> diagnosticForLine(const QList<DartDiagnostic>& diagnostics, const QString& text,
                                                int line) {
  for (const DartDiagnostic& d : diagnostics)
    if (lineOf(text, d.offset) == line) return d;
  return std::nullopt;
}

Menu buildMenu(const MenuInput& in) {
  Menu m;
  m.line = in.pointerLine;
  const bool sel = in.selection.isValid() && !in.selection.isCollapsed();
  const int caretLine = in.selection.isValid() ? lineOf(in.text, in.selection.base) : 1;
  if (in.fixesAvailable) {
    for (const DartDiagnostic& d : in.diagnostics) {
      if (!d.fixKind) continue;
      const int l = d.lineOf(in.text);
      if (l == caretLine || l == in.pointerLine) m.fixes.append(d);
    }
  }
  // The symbol offset: under the pointer, snapped to the nearest reference of
  // the pointer line, else the caret.
  m.offset = in.pointerOffset;
  if (m.offset) {
    const bool onSymbol = in.index && in.index->symbolAt(*m.offset);
    if (!onSymbol && in.index) {
      const DartSymRef* best = nullptr;
      for (const DartSymRef& r : in.index->refs()) {
        if (r.line + 1 != in.pointerLine) continue;
        // Strict less-than keeps the earlier entry on equal distance: with references at 10 and 20
        // and the pointer at 15, 10 stays when it is listed first.
        if (!best || std::abs(r.offset - *m.offset) < std::abs(best->offset - *m.offset)) best = &r;
      }
      if (best) m.offset = best->offset;
    }
    // Tests again after the snap: when the offset still names no symbol, the caret replaces it,
    // but only if the selection is valid.
    if (!(in.index && in.index->symbolAt(*m.offset)) && in.selection.isValid()) m.offset = in.selection.base;
  }

  m.entries.append(item("copy", QStringLiteral("Salin"), "copy", sel));
  m.entries.append(item("paste", QStringLiteral("Tempel"), "paste"));
  m.entries.append(item("selectAll", QStringLiteral("Pilih Semua"), "selectAll", !in.text.isEmpty()));
  m.entries.append(divider());
  m.entries.append(item("format", QStringLiteral("Format dokumen"), "format"));
  if (!m.fixes.isEmpty()) {
    m.entries.append(divider());
    Entry h;
    h.label = QStringLiteral("Quick Fix");
    h.icon = QStringLiteral("autoFix");
    h.header = true;
    h.enabled = false;
    m.entries.append(h);
    for (int i = 0; i < m.fixes.size(); ++i) {
      Entry e;
      // The number is the index into m.fixes, so that list must not be reordered once the entries
      // exist.
      e.value = QStringLiteral("fix:") + QString::number(i);
      e.label = fixLabel(m.fixes[i]);
      e.fixSeverity = m.fixes[i].severity;
      m.entries.append(e);
    }
  }
  if (!in.hasSymbolIntelligence) return m;
  // Looks the final offset up once more, so the symbol entries are enabled for the very place they
  // act on; explainCode also accepts a plain selection.
  const bool sym = in.index && m.offset && in.index->symbolAt(*m.offset);
  m.entries.append(divider());
  m.entries.append(item("goDef", QStringLiteral("Ke Definisi (F12)"), "arrowForward", sym));
  m.entries.append(item("findRefs", QStringLiteral("Cari Referensi"), "search", sym));
  m.entries.append(item("renameSym", QStringLiteral("Ganti Nama Simbol..."), "rename", sym));
  m.entries.append(item("explainCode", QStringLiteral("Jelaskan Kode"), "lightbulb", sym || sel));
  if (diagnosticForLine(in.diagnostics, in.text, in.pointerLine))
    m.entries.append(item("explainError", QStringLiteral("Jelaskan Error"), "errorOutline"));
  if (in.language == u"dart") {
    m.entries.append(item("organizeImports", QStringLiteral("Susun Import"), "sort"));
    m.entries.append(item("convertPrint", QStringLiteral("print → stdout.writeln"), "transform"));
    if (sel) m.entries.append(item("extractVar", QStringLiteral("Ekstrak Variabel"), "split"));
  }
  return m;
}

QString lineTextAt(const QString& text, int offset) {
  offset = std::clamp(offset, 0, int(text.size()));
  // Offset 0 is split off because lastIndexOf from -1 would search from the end of the text. No
  // break found gives -1, and + 1 makes that the start 0.
  const int start = offset == 0 ? 0 : int(text.lastIndexOf(u'\n', offset - 1)) + 1;
  int end = int(text.indexOf(u'\n', offset));
  if (end < 0) end = int(text.size());
  return text.mid(start, end - start).trimmed();
}

// Puts the selected expression into a new final variable on the line above and the variable's name
// in its old place. With "  print(a + b);" and "a + b" selected, the result is "  final v = a +
// b;" followed by "  print(v);".
ExtractResult extractVariable(const QString& text, TextSelection s) {
  const QString refused = QStringLiteral("Pilih ekspresi satu baris");
  if (!s.isValid() || s.isCollapsed()) return {std::nullopt, refused};
  const int a0 = std::clamp(s.start(), 0, int(text.size()));
  const int b0 = std::clamp(s.end(), 0, int(text.size()));
  const QString expr = text.mid(a0, b0 - a0).trimmed();
  // A selection that reaches over a line break is refused even when its
  // trimmed text is one line: the new line could not be built from one line.
  if (expr.isEmpty() || text.mid(a0, b0 - a0).contains(u'\n')) return {std::nullopt, refused};
  // max() keeps a selection at offset 0 from searching from -1, which means the end of the text.
  const int a = int(text.lastIndexOf(u'\n', std::max(a0 - 1, 0))) + 1;
  int b = int(text.indexOf(u'\n', a));
  if (b < 0) b = int(text.size());
  const QString line = text.mid(a, b - a);
  int k = 0;
  while (k < line.size() && (line[k] == u' ' || line[k] == u'\t')) ++k;
  const QString indent = line.left(k);
  static const QRegularExpression nonWord(QStringLiteral("[^A-Za-z0-9_]"));
  const QStringList parts = text.split(nonWord, Qt::SkipEmptyParts);
  const QSet<QString> words(parts.begin(), parts.end());
  QString name = QStringLiteral("v");
  // Words anywhere in the text count as taken, even in comments and strings: with v and v1 present
  // the name becomes v2.
  for (int i = 1; words.contains(name); ++i) name = QStringLiteral("v") + QString::number(i);
  // a0 and b0 are offsets in the whole text, so a is subtracted to cut within the line.
  const QString newLine = line.left(a0 - a) + name + line.mid(b0 - a);
  const QString result =
      text.left(a) + indent + QStringLiteral("final ") + name + QStringLiteral(" = ") + expr + QStringLiteral(";\n") +
      newLine + text.mid(b);
  return {result, {}};
}

QString explainWithoutIndex(const QString& text, TextSelection s) {
  if (s.isValid() && !s.isCollapsed()) {
    return QStringLiteral("Cuplikan terpilih:\n\n") + text.mid(s.start(), s.end() - s.start()).trimmed() +
           QStringLiteral(
               "\n\nIni adalah bagian dari program yang sedang Anda edit. Letakkan kursor pada nama fungsi, "
               "variabel, atau tipe untuk penjelasan otomatis.");
  }
  return QStringLiteral("Letakkan kursor pada nama fungsi, variabel, atau kelas, lalu pilih \"Jelaskan Kode\".");
}

}  // namespace editor_menu

QList<BreadcrumbItem> breadcrumbItems(const QString& fileName, const QList<DartSymDecl>& decls, int caretLine) {
  QList<BreadcrumbItem> items{{fileName, 1, BreadcrumbItem::file}};
  const int limit = std::max(caretLine - 1, 0);
  const DartSymDecl* cls = nullptr;
  const DartSymDecl* fn = nullptr;
  for (const DartSymDecl& d : decls) {
    if (d.line > limit) continue;
    const bool classLike = d.kind == DartSymKind::klass || d.kind == DartSymKind::cStruct ||
                           d.kind == DartSymKind::cUnion || d.kind == DartSymKind::cEnum ||
                           d.kind == DartSymKind::cTypedef;
    const bool fnLike = d.kind == DartSymKind::function || d.kind == DartSymKind::method;
    // The greatest line within the limit wins; on a tie the first in the list stays.
    if (classLike && (!cls || d.line > cls->line)) cls = &d;
    if (fnLike && (!fn || d.line > fn->line)) fn = &d;
  }
  if (cls) items.append({cls->name, cls->line + 1, BreadcrumbItem::klass});
  // A function that starts before or on the class line is left out, so one above the class is not
  // shown as if inside it.
  if (fn && (!cls || cls->line < fn->line)) items.append({fn->name, fn->line + 1, BreadcrumbItem::function});
  return items;
}
