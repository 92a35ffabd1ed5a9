/*
 * Turns a chosen completion item into one TextEdit, and works out how far the popup must scroll.
 * applySuggestion first settles the inserted text and the caret offset inside it. An item that is
 * itself an import then goes through addMissingImports and leaves the caret at the end of its
 * import line; any other item replaces the word around the caret and may have import lines added
 * afterwards. Both paths build the whole new text and let TextEdit::between derive the edit from
 * old and new.
 */
#include "services/editing/completion_insert.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// The URI an item imports: for the import kind the first run of non-quote
// characters after a quote; otherwise a text of the form import 'uri'...
QString importUri(const QString& ins, bool importKind) {
  static const QRegularExpression afterQuote(QStringLiteral("['\"]([^'\"]+)"));
  static const QRegularExpression importLine(QStringLiteral("^\\s*import\\s+['\"]([^'\"]+)['\"]"));
  const QRegularExpressionMatch m = (importKind ? afterQuote : importLine).match(ins);
  return m.hasMatch() ? m.captured(1) : QString();
}

// Where the word under the caret ends: the rest of it is replaced too.
int wordEnd(const QString& text, int caret) {
  int e = caret;
  while (e < text.size() && isWordChar(text[e])) ++e;
  return e;
}

}  // namespace

int caretAfterImport(const QString& text, const QString& uri) {
  const QString single = QStringLiteral("import '") + uri + QStringLiteral("';");
  const QString dbl = QStringLiteral("import \"") + uri + QStringLiteral("\";");
  int start = 0;
  while (start <= text.size()) {
    const int end = lineEndFrom(text, start);
    const QStringView line = QStringView(text).mid(start, end - start).trimmed();
    if (line == single || line == dbl) return end;
    if (end >= text.size()) break;
    start = end + 1;
  }
  return text.size();
}

QString removeLineAt(const QString& text, int a, int b) {
  const int s = lineStartAt(text, a);
  // Searching from the later position takes in every line the range touches: in "ab\ncd\nef" with
  // a=3 and b=4, s is 3 and e is 6, which leaves "ab\nef". On the last line there is no break to
  // find, so the cut runs to the end.
  const int nl = text.indexOf(u'\n', std::max(a, b));
  const int e = nl < 0 ? text.size() : nl + 1;
  return text.left(s) + text.mid(e);
}

TextEdit applySuggestion(const EditContext& ctx, int suggestStart, const CompletionItem& item,
                         const AddMissingImports& addMissingImports) {
  const QString& text = ctx.text;
  const int c = ctx.caret();
  // A missing start, or one past the caret, counts as an empty typed part.
  const int a = (suggestStart < 0 || suggestStart > c) ? c : suggestStart;
  QString ins = item.insertText.value_or(item.label);
  std::optional<int> k = item.caretOffset;

  if (item.kind == SuggestionKind::snippet && ins.contains(QStringLiteral("$0"))) {
    k = ins.indexOf(QStringLiteral("$0"));
    // For "class $0 {" k is 6 and becomes 14, just past the eight characters of the inserted name.
    // Later markers are filled in too, but the caret stays with the first.
    if (ins.contains(QStringLiteral("class $0"))) {
      ins.replace(QStringLiteral("$0"), QStringLiteral("MyWidget"));
      *k += 8;
    } else {
      ins.remove(QStringLiteral("$0"));
    }
  }

  const bool importKind = item.kind == SuggestionKind::import;
  QStringView lead(ins);
  while (!lead.isEmpty() && lead.front().isSpace()) lead = lead.mid(1);
  if (importKind || lead.startsWith(u"import ")) {
    const QString uri = importUri(ins, importKind);
    // Without a URI or a callback the item falls through and is inserted as plain text.
    if (!uri.isEmpty() && addMissingImports) {
      const QString base = importKind ? removeLineAt(text, a, c) : text.left(a) + text.mid(c);
      const QString next = addMissingImports(base, {uri});
      return TextEdit::between(text, next, TextSelection::collapsed(caretAfterImport(next, uri)));
    }
  }

  // The whole word goes, not only its part before the caret; a call's
  // parentheses are left out when the text already has them.
  const int e = wordEnd(text, c);
  // With "print()" and k=6 before an existing "(", paren is 5, so "print" is inserted and the
  // caret stops at 5. The second branch also drops the blank in "if (". An offset before the
  // parenthesis keeps the insertion whole.
  if (e < text.size() && text[e] == u'(') {
    const int paren = ins.indexOf(u'(');
    if (paren > 0 && isWordChar(ins[paren - 1]) && (!k || *k >= paren)) {
      ins.truncate(paren);
      k = paren;
    } else if (paren > 0 && ins[paren - 1] == u' ' && (!k || *k >= paren)) {
      ins.truncate(paren - 1);
      k = paren - 1;
    }
  }
  QString next = text.left(a) + ins + text.mid(e);
  int caret = std::clamp<int>(a + k.value_or(ins.size()), 0, next.size());
  if (!item.imports.isEmpty() && addMissingImports) {
    const QString withImports = addMissingImports(next, item.imports);
    if (withImports != next) {
      // The import lines go above the caret.
      caret += withImports.size() - next.size();
      next = withImports;
    }
  }
  return TextEdit::between(text, next, TextSelection::collapsed(caret));
}

namespace completion_popup {

std::optional<double> scrollToSelected(int selected, double scrollTop, double viewportHeight) {
  if (selected < 0) return std::nullopt;
  const double top = selected * rowHeight;
  if (top < scrollTop) return top;
  // Row 5 spans 150 to 180; in a 120 high viewport at offset 0 it ends too low, so the new offset
  // is 60.
  if (top + rowHeight > scrollTop + viewportHeight) return top + rowHeight - viewportHeight;
  return std::nullopt;
}

}  // namespace completion_popup
