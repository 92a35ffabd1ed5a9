#pragma once
// The examples tab's content: ready-made programs per content language
// (the built-in sets of data/content_repository.h), and the main file a
// language's programs live in. A language whose set is not there yet holds
// its "Hello World" alone, made from the starter of that language.

#include <QList>
#include <QString>

#include "models/code_example.h"

namespace projects {

// The list for a content language: "c" and "cpp" share the C list; anything
// other than "python" and "pascal" gives the Dart list.
QList<CodeExample> codeExamplesFor(const QString& contentLang);
// "main.c", "main.cpp", "main.py", "main.pas", else "main.dart".
QString mainFileFor(const QString& lang);
// The example project's name: the title's slug (may be empty).
QString exampleProjectName(const CodeExample& example);
// What loading an example writes: the starter of `lang` made for the project
// for "Hello World", the example's code otherwise.
QString exampleText(const CodeExample& example, const QString& lang, const QString& project);

}  // namespace projects
