#pragma once
// The eleven languages a flowchart can be written out in, and what each of
// them needs outside the generated statements: stored name, file extension,
// indentation unit and comment form (read from the language's row of the
// code generator's syntax table, codegen_syntax.h).

#include <QString>
#include <array>

enum class TargetLang { dart, java, cpp, c, js, php, pascal, python, ruby, vb, csharp };

inline constexpr std::array<TargetLang, 11> kAllTargetLangs = {
    TargetLang::dart,   TargetLang::java,   TargetLang::cpp,  TargetLang::c,
    TargetLang::js,     TargetLang::php,    TargetLang::pascal, TargetLang::python,
    TargetLang::ruby,   TargetLang::vb,     TargetLang::csharp};

// The value's name, which is also its stored form ("dart", "cpp", ...).
QString targetLangName(TargetLang lang);
// The value whose name equals the text; dart for anything else.
TargetLang targetLangFromName(const QString& name);
// Name shown in language pickers ("C++", "C#", ...).
QString targetLangLabel(TargetLang lang);
// Extension of saved generated code, without the dot ("py", "pas", ...).
QString targetLangExtension(TargetLang lang);
// "flowchart." and the extension.
QString generatedFileName(TargetLang lang);
// The language a project opens the workbench on: "c", "cpp", "python",
// "pascal" map to their value, every other word to dart.
TargetLang targetLangForProjectLanguage(const QString& word);

// One indentation level of generated code, in blanks (8 or 2).
int generatedIndentWidth(TargetLang lang);

// The text in the language's comment form, e.g. "// x" or "(* x *)".
QString commentFor(const QString& text, TargetLang lang);
