#include "services/projects/code_examples.h"

#include "services/projects/project_rules.h"
#include "services/projects/starters.h"

namespace projects {

QList<CodeExample> codeExamplesFor(const QString& contentLang) {
  const QString lang = contentLang == u"cpp" ? QStringLiteral("c") : contentLang;
  const QString language = langLabel(lang);
  return {CodeExample{QStringLiteral("Hello World"),
                      QStringLiteral("Program pertama ") + language + QStringLiteral(": menyapa dari layar."),
                      starterTemplate(lang, QStringLiteral("helloworld"))}};
}

QString mainFileFor(const QString& lang) { return QStringLiteral("main") + defaultExtensionFor(lang); }

QString exampleProjectName(const CodeExample& example) { return slug(example.title); }

QString exampleText(const CodeExample& example, const QString& lang, const QString& project) {
  return example.title == u"Hello World" ? starterTemplate(lang, project) : example.code;
}

}  // namespace projects
