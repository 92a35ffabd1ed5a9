/*
 * Answers questions about a target language from its row of the syntax table, so no language data
 * is kept here. Text from a row is read as Latin-1, except the label, which is read as UTF-8. Both
 * lookups that start from a word fall back to dart instead of reporting an unknown one.
 */
#include "services/translation/target_lang.h"

#include "services/translation/codegen_syntax.h"

// Names, extensions, indentation and comments come from the language's row
// of the code generator's syntax table.

QString targetLangName(TargetLang lang) { return QString::fromLatin1(codegen::syntaxOf(lang).name); }

// The match is exact, case included, and a caller can't tell an unknown name from dart itself.
TargetLang targetLangFromName(const QString& name) {
  for (TargetLang lang : kAllTargetLangs)
    if (targetLangName(lang) == name) return lang;
  return TargetLang::dart;
}

QString targetLangLabel(TargetLang lang) { return QString::fromUtf8(codegen::syntaxOf(lang).label); }

QString targetLangExtension(TargetLang lang) { return QString::fromLatin1(codegen::syntaxOf(lang).extension); }

QString generatedFileName(TargetLang lang) {
  return QStringLiteral("flowchart.") + targetLangExtension(lang);
}

TargetLang targetLangForProjectLanguage(const QString& word) {
  if (word == QLatin1String("c")) return TargetLang::c;
  if (word == QLatin1String("cpp")) return TargetLang::cpp;
  if (word == QLatin1String("python")) return TargetLang::python;
  if (word == QLatin1String("pascal")) return TargetLang::pascal;
  return TargetLang::dart;
}

int generatedIndentWidth(TargetLang lang) { return codegen::syntaxOf(lang).indentWidth; }

QString commentFor(const QString& text, TargetLang lang) {
  const codegen::LangSyntax& s = codegen::syntaxOf(lang);
  return QString::fromLatin1(s.commentOpen) + text + QString::fromLatin1(s.commentClose);
}
