// Any text through the source formatter and the editor's commands. The first
// byte picks the language; the rest is the text (UTF-8). The formatter must
// keep the tokens and give the same text when run again; the commands must
// stay inside the text at every caret.

#include <QString>
#include <cstdlib>

#include "services/editing/code_formatter.h"
#include "services/editing/comment_toggle.h"
#include "services/editing/editor_buffer.h"
#include "services/editing/indent_commands.h"
#include "services/editing/pairing.h"
#include "services/editing/source_tokens.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

void checkEdit(const QString& text, const std::optional<TextEdit>& e) {
  if (!e) return;
  check(e->start >= 0 && e->start <= e->end && e->end <= text.size());
  const int n = text.size() - (e->end - e->start) + e->text.size();
  check(e->selection.base >= 0 && e->selection.base <= n);
  check(e->selection.extent >= 0 && e->selection.extent <= n);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static const char* const files[] = {"a.c", "a.cpp", "A.java", "a.js", "a.dart", "a.py", "a.pas", "a.txt"};
  static const char* const langs[] = {"c", "cpp", "java", "javascript", "dart", "python", "pascal", "html"};
  const int pick = data[0] % 8;
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), int(size - 1));
  const QString name = QString::fromLatin1(files[pick]);

  const QString once = formatSource(name, text, 4);
  const LexLanguage lang = lexLanguageForExtension(formatter::extensionOf(name));
  check(once == text || sameTokens(text, once, lang));
  check(formatSource(name, once, 4) == once);

  EditorBuffer buffer(text, QString::fromLatin1(langs[pick]), 4);
  for (int c = 0; c <= text.size(); c += 1 + text.size() / 16) {
    buffer.setSelection(TextSelection::collapsed(c));
    const EditContext ctx = buffer.context();
    checkEdit(text, insertNewlineIndent(ctx));
    checkEdit(text, handleAutoPair(ctx, u'}'));
    checkEdit(text, handleAutoPair(ctx, u'('));
    checkEdit(text, handleAutoPair(ctx, u'"'));
    checkEdit(text, dedentLine(ctx));
    checkEdit(text, toggleLineComment(ctx));
    checkEdit(text, toggleBlockComment(ctx));
    const TextSelection wide = TextSelection::range(c / 2, c);
    checkEdit(text, indentSelection(EditContext{text, wide, ctx.language, ctx.indentUnit, ctx.scan}));
    checkEdit(text, toggleLineComment(EditContext{text, wide, ctx.language, ctx.indentUnit, ctx.scan}));
  }
  return 0;
}
