#include "services/translation/target_lang.h"

QString targetLangName(TargetLang lang) {
  switch (lang) {
    case TargetLang::dart: return QStringLiteral("dart");
    case TargetLang::java: return QStringLiteral("java");
    case TargetLang::cpp: return QStringLiteral("cpp");
    case TargetLang::c: return QStringLiteral("c");
    case TargetLang::js: return QStringLiteral("js");
    case TargetLang::php: return QStringLiteral("php");
    case TargetLang::pascal: return QStringLiteral("pascal");
    case TargetLang::python: return QStringLiteral("python");
    case TargetLang::ruby: return QStringLiteral("ruby");
    case TargetLang::vb: return QStringLiteral("vb");
    case TargetLang::csharp: return QStringLiteral("csharp");
  }
  return QStringLiteral("dart");
}

TargetLang targetLangFromName(const QString& name) {
  for (TargetLang lang : kAllTargetLangs)
    if (targetLangName(lang) == name) return lang;
  return TargetLang::dart;
}

QString targetLangLabel(TargetLang lang) {
  switch (lang) {
    case TargetLang::dart: return QStringLiteral("Dart");
    case TargetLang::java: return QStringLiteral("Java");
    case TargetLang::cpp: return QStringLiteral("C++");
    case TargetLang::c: return QStringLiteral("C");
    case TargetLang::js: return QStringLiteral("JavaScript");
    case TargetLang::php: return QStringLiteral("PHP");
    case TargetLang::pascal: return QStringLiteral("Pascal");
    case TargetLang::python: return QStringLiteral("Python");
    case TargetLang::ruby: return QStringLiteral("Ruby");
    case TargetLang::vb: return QStringLiteral("VB");
    case TargetLang::csharp: return QStringLiteral("C#");
  }
  return QStringLiteral("Dart");
}

QString targetLangExtension(TargetLang lang) {
  switch (lang) {
    case TargetLang::dart: return QStringLiteral("dart");
    case TargetLang::java: return QStringLiteral("java");
    case TargetLang::cpp: return QStringLiteral("cpp");
    case TargetLang::c: return QStringLiteral("c");
    case TargetLang::js: return QStringLiteral("js");
    case TargetLang::php: return QStringLiteral("php");
    case TargetLang::pascal: return QStringLiteral("pas");
    case TargetLang::python: return QStringLiteral("py");
    case TargetLang::ruby: return QStringLiteral("rb");
    case TargetLang::vb: return QStringLiteral("vb");
    case TargetLang::csharp: return QStringLiteral("cs");
  }
  return QStringLiteral("txt");
}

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

int generatedIndentWidth(TargetLang lang) {
  switch (lang) {
    case TargetLang::php:
    case TargetLang::pascal:
    case TargetLang::ruby:
    case TargetLang::vb:
    case TargetLang::csharp:
      return 2;
    default:
      return 8;
  }
}

QString commentFor(const QString& text, TargetLang lang) {
  switch (lang) {
    case TargetLang::pascal:
      return QStringLiteral("(* ") + text + QStringLiteral(" *)");
    // Python and Ruby have no "//" comment, VB has no "(* *)" one.
    case TargetLang::python:
    case TargetLang::ruby:
      return QStringLiteral("# ") + text;
    case TargetLang::vb:
      return QStringLiteral("' ") + text;
    default:
      return QStringLiteral("// ") + text;
  }
}
