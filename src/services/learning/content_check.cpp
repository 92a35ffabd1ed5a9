/*
 * Collects each language's tutorial, example set and expectations into a Context, runs the rules
 * over it one after another, and turns what they found into a Report. The Context is the state the
 * rules share: check() sets its rule name before each call, and report() stamps that name on the
 * finding. The findings are then sorted by file and line, and count lines are added for the
 * content that is present.
 */
#include "services/learning/content_check.h"

#include <QDir>
#include <QFile>
#include <algorithm>

#include "data/content_repository.h"

namespace content_check {

namespace {

// A code that is not listed falls through to "Dart", so a new language needs its own line here.
QString label(const QString& lang) {
  if (lang == u"python") return QStringLiteral("Python");
  if (lang == u"c") return QStringLiteral("C");
  if (lang == u"cpp") return QStringLiteral("C++");
  if (lang == u"pascal") return QStringLiteral("Pascal");
  return QStringLiteral("Dart");
}

}  // namespace

Context::Context(const content::ContentRepository& repository, const QString& expectDir)
    : repository_(repository), expectDir_(expectDir) {
  QStringList langs = repository.tutorialFolders();
  for (const QString& lang : repository.exampleFolders())
    if (!langs.contains(lang)) langs.append(lang);
  for (const QString& lang : langs) {
    LanguageContent c;
    c.lang = lang;
    const content::Tutorial& t = repository.tutorial(lang);
    // Rules take a null pointer as "nothing to check", so it is set only when the content exists
    // and names this same language.
    if (t.exists && t.lang == lang) c.tutorial = &t;
    const content::ExampleSet& e = repository.examples(lang);
    if (e.exists && e.lang == lang) c.examples = &e;
    if (const auto text = expectText(lang + QStringLiteral(".json"))) {
      QString error;
      if (const auto json = qv::tryParseJson(text->toUtf8(), &error); json && json->is_object()) {
        c.expect = *json;
      } else {
        // Appended directly because no rule is running yet, so report() would stamp an empty name.
        // `expect` stays null, and the language is then checked by the general rules alone.
        findings.append({QDir(expectDir_).filePath(lang + QStringLiteral(".json")), 1, QStringLiteral("expect"),
                         QStringLiteral("the expectations are not a JSON object: ") + error});
      }
    }
    languages_.append(c);
  }
}

void Context::report(const QString& file, int line, const QString& message) {
  findings.append({file, line, rule, message});
}

std::optional<QString> Context::expectText(const QString& name) const {
  if (expectDir_.isEmpty()) return std::nullopt;
  QFile f(QDir(expectDir_).filePath(name));
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  return QString::fromUtf8(f.readAll());
}

Report check(const content::ContentRepository& repository, const QString& expectDir, const QStringList& onlyRules) {
  Context context(repository, expectDir);
  for (const Rule& rule : rules()) {
    if (!onlyRules.isEmpty() && !onlyRules.contains(QLatin1String(rule.name))) continue;
    context.rule = QLatin1String(rule.name);
    rule.check(context);
  }
  Report report;
  report.findings = context.findings;
  // Stable, so findings on the same line keep the order in which the rules ran.
  std::stable_sort(report.findings.begin(), report.findings.end(), [](const Finding& a, const Finding& b) {
    return a.file != b.file ? a.file < b.file : a.line < b.line;
  });
  for (const LanguageContent& c : context.languages()) {
    if (c.tutorial) {
      int lessons = 0, challenges = 0, questions = 0;
      for (const DartPhase& p : c.tutorial->phases) {
        lessons += int(p.lessons().size());
        challenges += int(p.challenges().size());
        questions += int(p.quiz().questions().size());
      }
      report.counts << QStringLiteral("%1 %2/%3/%4/%5")
                           .arg(c.lang)
                           .arg(c.tutorial->phases.size())
                           .arg(lessons)
                           .arg(challenges)
                           .arg(questions);
    }
    if (c.examples)
      report.counts << QStringLiteral("%1 examples %2").arg(label(c.lang)).arg(c.examples->examples.size());
  }
  return report;
}

}  // namespace content_check
