#pragma once
// The content check: the rules every built-in tutorial and example set keeps,
// run over a content repository (data/content_repository.h) against the
// expectations of each language (what its course must hold word for word:
// counts, titles, questions, the lessons and programs given in full, the
// answer spread, the dialect's block totals). `qrv content check` prints the
// findings as "file:line: rule: message" and fails on any.
//
// The rules stand in one table (content_rules.cpp); a new rule is a row
// there. Expectations are one JSON file per language, "<lang>.json" in the
// expectations folder; its keys are listed in src/data/README.md. A language
// without content is skipped; a language without expectations is checked by
// the general rules only.

#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "services/core/json.h"

namespace content {
class ContentRepository;
struct Tutorial;
struct ExampleSet;
}  // namespace content

namespace content_check {

struct Finding {
  QString file;   // relative to the content root
  int line = 0;
  QString rule;
  QString message;
  bool operator==(const Finding&) const = default;
};

// What a rule sees: the content of one language, its expectations (null when
// there are none), and where to put what it finds.
struct LanguageContent {
  QString lang;
  const content::Tutorial* tutorial = nullptr;    // null: no tutorial for the language
  const content::ExampleSet* examples = nullptr;  // null: no example set
  Json expect;                                    // the language's expectations, or null
};

class Context {
 public:
  Context(const content::ContentRepository& repository, const QString& expectDir);
  const content::ContentRepository& repository() const { return repository_; }
  const QList<LanguageContent>& languages() const { return languages_; }
  const QString& expectDir() const { return expectDir_; }

  void report(const QString& file, int line, const QString& message);
  // A file of the expectations folder (a text given in full), as text.
  std::optional<QString> expectText(const QString& name) const;

  // Set by the check while a rule runs.
  QString rule;
  QList<Finding> findings;

 private:
  const content::ContentRepository& repository_;
  QString expectDir_;
  QList<LanguageContent> languages_;
};

struct Rule {
  const char* name;
  const char* summary;
  std::function<void(Context&)> check;
};

// The rules, in the order they run.
const QList<Rule>& rules();

struct Report {
  QList<Finding> findings;
  // One line per language present: "dart 7/31/21/42" (phases, lessons,
  // challenges, questions) and "Dart examples 16".
  QStringList counts;
};

// Runs every rule (or only `onlyRules`, when given).
Report check(const content::ContentRepository& repository, const QString& expectDir, const QStringList& onlyRules = {});

}  // namespace content_check
