/*
 * Supplies the example programs of a language and the names and text used when one is loaded into
 * a project.
 */
#include "services/projects/code_examples.h"

#include "data/content_repository.h"

#include "services/projects/project_rules.h"
#include "services/projects/starters.h"

namespace projects {

QList<CodeExample> codeExamplesFor(const QString& contentLang) {
  const content::ExampleSet& set = content::ContentRepository::builtIn().examples(contentLang);
  if (!set.examples.isEmpty()) return set.examples;
  // No set for the language yet: its greeting alone.
  return {CodeExample{QStringLiteral("Hello World"), QStringLiteral("Program pertama: menampilkan teks ke layar"),
                      starterTemplate(set.lang, QStringLiteral("hello-world"))}};
}

QString mainFileFor(const QString& lang) { return QStringLiteral("main") + defaultExtensionFor(lang); }

QString exampleProjectName(const CodeExample& example) { return slug(example.title); }

// The exact title decides: a "Hello World" entry's own code is ignored.
QString exampleText(const CodeExample& example, const QString& lang, const QString& project) {
  return example.title == u"Hello World" ? starterTemplate(lang, project) : example.code;
}

}  // namespace projects
