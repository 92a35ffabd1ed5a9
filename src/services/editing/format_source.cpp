// The formatter's entry point, its whitespace clean-up and its safety net.

#include "services/editing/code_formatter.h"
#include "services/editing/format_lines.h"
#include "services/editing/source_tokens.h"

namespace formatter {

// Takes what follows the last dot, in lower case: "Main.CPP" gives "cpp" and "a.tar.gz" gives
// "gz". A name without a dot gives an empty string, which kindForFileName sends to the whitespace
// clean-up.
QString extensionOf(const QString& fileName) {
  const int dot = fileName.lastIndexOf(u'.');
  return dot < 0 ? QString() : fileName.mid(dot + 1).toLower();
}

Kind kindForFileName(const QString& fileName) {
  static const QStringList braced = {QStringLiteral("dart"), QStringLiteral("c"),
                                     QStringLiteral("h"),    QStringLiteral("cpp"),
                                     QStringLiteral("cc"),   QStringLiteral("cxx"),
                                     QStringLiteral("hpp"),  QStringLiteral("hxx"),
                                     QStringLiteral("js"),   QStringLiteral("java")};
  const QString ext = extensionOf(fileName);
  if (braced.contains(ext)) return Kind::braced;
  if (ext == u"py") return Kind::python;
  return Kind::whitespace;
}

// Works on lines alone and does not know literals from code, so formatSource compares tokens
// before it hands out a changed result.
QString cleanWhitespace(const QString& text) {
  QString t = text;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QStringList out;
  int blanks = 0;
  for (QStringView line : QStringView(t).split(u'\n')) {
    QStringView l = line;
    while (!l.isEmpty() && l.back().isSpace()) l.chop(1);
    if (l.isEmpty()) {
      // Five blank lines in a row come out as two; the count starts again at the next line with
      // text.
      if (++blanks <= 2) out << QString();
    } else {
      blanks = 0;
      out << l.toString();
    }
  }
  return joinTrimmingBlankTail(out);
}

}  // namespace formatter

QString formatSource(const QString& fileName, const QString& text, int indentWidth) {
  using namespace formatter;
  const Kind kind = kindForFileName(fileName);
  const LexLanguage lang = lexLanguageForExtension(extensionOf(fileName));
  if (indentWidth < 1) indentWidth = 8;
  QString formatted;
  try {
    switch (kind) {
      case Kind::braced: formatted = formatBraced(text, indentWidth, lang); break;
      case Kind::python: formatted = formatPython(text, indentWidth); break;
      case Kind::whitespace: formatted = cleanWhitespace(text); break;
    }
  } catch (...) {
    // A re-indenter that throws costs only its own result: the clean-up takes its place and still
    // has to pass the token check below.
    formatted = cleanWhitespace(text);
  }
  if (formatted == text) return formatted;
  try {
    if (sameTokens(text, formatted, lang)) return formatted;
    // For the whitespace kind the rejected text already was the clean-up, so a second try would
    // give the same answer.
    if (kind != Kind::whitespace) {
      const QString cleaned = cleanWhitespace(text);
      if (sameTokens(text, cleaned, lang)) return cleaned;
    }
  } catch (...) {
  }
  // Reached when no candidate kept the tokens or a comparison threw; the caller then gets the text
  // back exactly as it came.
  return text;
}
