/*
 * Checks the user manual and reports each finding through the context; a repository without
 * manual/manual.json is passed over silently. Problems met while reading the book are handed on
 * first, then the chapters are gone through in order, line by line, with their drawings opened as
 * they are met. Comparisons with given texts run only when the expectations supply them, while the
 * checks of form run regardless. The drawings seen in all chapters are collected, so that the end
 * can name the expected ones that no chapter shows.
 */
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include "data/content_repository.h"
#include "data/manual_content.h"
#include "services/core/json.h"
#include "services/learning/content_check.h"
#include "services/learning/learning_rules.h"

namespace content_check {

namespace {

// Anything but a string, a missing key's null included, becomes an empty string, so callers can
// compare without testing the type first.
QString jsonStr(const Json& v) { return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString(); }

// Returns a reference into the object, or to one shared null value when the key is missing or this
// is no object. Lookups can therefore be chained, but the object must outlive the result.
const Json& field(const Json& object, const char* key) {
  static const Json none;
  if (!object.is_object()) return none;
  const auto it = object.find(key);
  return it == object.end() ? none : *it;
}

// Why a line is not Markdown the manual renders ("" when it is).
QString markdownProblem(const QString& line, bool inTable) {
  static const QRegularExpression heading(QStringLiteral("^#{1,6} "));
  static const QRegularExpression image(QStringLiteral("!\\[[^\\]]*\\]\\(([^)]*)\\)"));
  if (line.contains(u'\t')) return QStringLiteral("a tab");
  if (line.startsWith(QLatin1String("```")) || line.startsWith(QLatin1String("~~~"))) return QStringLiteral("a code fence");
  if (heading.match(line).hasMatch() && !line.startsWith(QLatin1String("## ")) && !line.startsWith(QLatin1String("### ")))
    return QStringLiteral("a heading other than level 2 or 3");
  if (line.startsWith(QLatin1String("* ")) || line.startsWith(QLatin1String("+ "))) return QStringLiteral("a list mark other than \"- \"");
  if (line.startsWith(QLatin1String("    "))) return QStringLiteral("an indented code block (four spaces)");
  // Only a "<" directly followed by a letter, "/" or "!" counts, so "a < b" and "<3" remain
  // allowed in the prose.
  if (line.contains(QRegularExpression(QStringLiteral("<[A-Za-z/!]")))) return QStringLiteral("HTML");
  if (line == u"---" || line == u"***" || line == u"___") return QStringLiteral("a rule");
  for (auto it = image.globalMatch(line); it.hasNext();) {
    const QString path = it.next().captured(1);
    if (!path.startsWith(QLatin1String("manual/")) || !path.endsWith(QLatin1String(".svg")))
      return QStringLiteral("an image outside \"manual/<name>.svg\"");
  }
  // Table rows and lines holding an image are exempt from the length limit. Other lines may have
  // 82 characters; the 83rd is reported. The length counts UTF-16 units, not bytes.
  if (!inTable && !line.startsWith(u'|') && !image.match(line).hasMatch() && line.size() > 82)
    return QStringLiteral("a line of %1 characters (wrap at about 80)").arg(line.size());
  return {};
}

// Reads on to the end after the root element has passed, because a later syntax error only shows
// up there. The reason is written only when the result is false.
bool validSvg(const QString& text, QString* why) {
  QXmlStreamReader xml(text);
  bool root = false;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement() && !root) {
      root = true;
      if (xml.name() != u"svg") {
        *why = QStringLiteral("the root element is <%1>, not <svg>").arg(xml.name());
        return false;
      }
      if (!xml.attributes().hasAttribute(QStringLiteral("viewBox"))) {
        *why = QStringLiteral("no viewBox");
        return false;
      }
    }
  }
  if (xml.hasError()) {
    *why = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
    return false;
  }
  if (!root) *why = QStringLiteral("empty");
  return root;
}

}  // namespace

void manualRule(Context& ctx) {
  if (!QFile::exists(ctx.repository().root() + QStringLiteral("/manual/manual.json"))) return;
  const content::ManualSet set = content::readManual(ctx.repository());
  for (const QString& problem : set.problems) ctx.report(problem.section(u':', 0, 0), 1, problem.section(u':', 2).trimmed());
  const HelpManualBook& book = set.book;
  std::optional<Json> expect;
  if (const auto text = ctx.expectText(QStringLiteral("manual.json"))) expect = qv::tryParseJson(text->toUtf8());

  if (expect) {
    if (book.title != jsonStr(field(*expect, "title"))) ctx.report(set.path, 1, QStringLiteral("the book's title is not the given one"));
    const Json& chapters = field(*expect, "chapters");
    if (chapters.is_array() && qsizetype(chapters.size()) != book.chapters.size())
      ctx.report(set.path, 1, QStringLiteral("%1 chapters, expected %2").arg(book.chapters.size()).arg(chapters.size()));
  }
  static const QRegularExpression image(QStringLiteral("!\\[([^\\]]*)\\]\\(([^)]*)\\)"));
  // The whole line must be one bold question: "**Why?**" counts, "**Why?** Because" does not.
  static const QRegularExpression boldQuestion(QStringLiteral("^\\*\\*[^*]+\\?\\*\\*$"));
  const Json& alts = expect ? field(*expect, "alts") : Json();
  QSet<QString> drawingsUsed;
  for (qsizetype i = 0; i < book.chapters.size(); ++i) {
    const ManualChapter& c = book.chapters[i];
    const QString& file = set.chapterPaths[i];
    const int n = int(i) + 1;
    // Chapters beyond the given list, or all of them without expectations, get a null value here;
    // the is_object() tests below then skip their comparisons.
    const Json& want = expect && field(*expect, "chapters").is_array() && qsizetype(field(*expect, "chapters").size()) > i
                           ? field(*expect, "chapters")[std::size_t(i)]
                           : Json();
    if (c.title.contains(u'\n')) ctx.report(set.path, 1, QStringLiteral("chapter %1's title has a line break").arg(n));
    if (want.is_object() && c.title != jsonStr(field(want, "title")))
      ctx.report(set.path, 1, QStringLiteral("chapter %1: title \"%2\", expected \"%3\"").arg(n).arg(c.title, jsonStr(field(want, "title"))));
    if (!c.markdown.endsWith(u'\n')) ctx.report(file, 1, QStringLiteral("the last line does not end with a line feed"));
    // A text ending in a line feed gives an empty last element, which passes the line checks and
    // counts as nothing.
    const QStringList lines = c.markdown.split(u'\n');
    QStringList images;
    int boldQuestions = 0, headings = 0;
    for (qsizetype l = 0; l < lines.size(); ++l) {
      const QString& line = lines[l];
      const bool inTable = line.startsWith(u'|');
      if (const QString why = markdownProblem(line, inTable); !why.isEmpty()) ctx.report(file, int(l) + 1, why);
      if (line.startsWith(QLatin1String("## ")) || line.startsWith(QLatin1String("### "))) ++headings;
      if (boldQuestion.match(line).hasMatch()) ++boldQuestions;
      for (auto it = image.globalMatch(line); it.hasNext();) {
        const auto m = it.next();
        const QString alt = m.captured(1), path = m.captured(2);
        images << path;
        drawingsUsed.insert(path);
        // Cuts the 7 characters of "manual/", since the expected alt texts are keyed by bare file
        // name: "manual/a.svg" is looked up as "a.svg".
        const QString name = path.mid(7);
        if (alts.is_object() && alt != jsonStr(field(alts, name.toUtf8().constData())))
          ctx.report(file, int(l) + 1, QStringLiteral("the alt text of %1 is not the given one").arg(path));
        QString error, why;
        const auto svg = ctx.repository().readText(QStringLiteral("images/") + path, &error);
        if (!svg)
          ctx.report(file, int(l) + 1, QStringLiteral("no drawing images/%1").arg(path));
        else if (!validSvg(*svg, &why))
          ctx.report(QStringLiteral("images/") + path, 1, QStringLiteral("not a readable SVG document: ") + why);
      }
    }
    if (want.is_object()) {
      const QString wantImage = jsonStr(field(want, "image"));
      // The list keeps order and repeats, so the expected drawing must appear exactly once and no
      // other beside it.
      if (images != (wantImage.isEmpty() ? QStringList() : QStringList{wantImage}))
        ctx.report(file, 1, QStringLiteral("images %1, expected %2").arg(images.join(u','), wantImage.isEmpty() ? QStringLiteral("none") : wantImage));
    }
    if ((n == 1 || n == 6) && !c.markdown.startsWith(QLatin1String("## ")))
      ctx.report(file, 1, QStringLiteral("the chapter opens with a \"## \" heading"));
    if (n == 13) {
      if (boldQuestions != 7) ctx.report(file, 1, QStringLiteral("%1 bold questions, expected 7").arg(boldQuestions));
      if (headings != 0) ctx.report(file, 1, QStringLiteral("bold questions instead of headings"));
    }
    if (n == 3 && expect && field(*expect, "chapter3").is_string() && c.markdown != jsonStr(field(*expect, "chapter3")))
      ctx.report(file, 1, QStringLiteral("the chapter is not the given text, byte for byte"));
  }
  // The reverse check: each key gets its "manual/" prefix back to match the paths collected above.
  if (alts.is_object())
    for (auto it = alts.begin(); it != alts.end(); ++it)
      if (!drawingsUsed.contains(QStringLiteral("manual/") + QString::fromStdString(it.key())))
        ctx.report(set.path, 1, QStringLiteral("no chapter shows manual/%1").arg(QString::fromStdString(it.key())));
}

}  // namespace content_check
