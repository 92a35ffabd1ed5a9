/*
 * Checks the stored learning modules and the lesson plan and hands its findings to the context's
 * report(). Both rules follow one path: return if their index file does not exist, read the
 * content, pass on the problems the reader found, test fixed rules of form, then compare with an
 * expectation file when one can be read. The JSON helpers give null or empty values for absent
 * members, so a missing text compares like an empty one. A finding does not stop a rule; it goes
 * on with whatever was read.
 */
#include "services/learning/learning_rules.h"

#include <QFile>
#include <QRegularExpression>

#include "data/lesson_plan_content.h"
#include "data/module_content.h"
#include "services/core/json.h"
#include "data/content_repository.h"
#include "services/learning/content_check.h"

namespace content_check {

namespace {

QString str(const Json& v) { return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString(); }

// Returns a reference into `object`, so the object must outlive it. The shared null stands in for
// a missing key or a non-object, which lets calls be nested without checks between them.
const Json& member(const Json& object, const char* key) {
  static const Json none;
  if (!object.is_object()) return none;
  const auto it = object.find(key);
  return it == object.end() ? none : *it;
}

// A file that is missing, does not parse or is not an object gives the same empty result, and the
// callers then skip their comparisons.
std::optional<Json> expectations(const Context& ctx, const QString& name) {
  const auto text = ctx.expectText(name);
  if (!text) return std::nullopt;
  auto json = qv::tryParseJson(text->toUtf8());
  if (!json || !json->is_object()) return std::nullopt;
  return json;
}

// The "## " headings of a Markdown text outside code fences, with their lines.
QList<std::pair<QString, int>> sectionsOf(const QString& markdown) {
  QList<std::pair<QString, int>> out;
  bool inFence = false;
  const QStringList lines = markdown.split(u'\n');
  for (qsizetype i = 0; i < lines.size(); ++i) {
    // A line opening with three backticks flips the state, so a "## " line inside a code sample is
    // not taken for a heading. The stored line number starts at 1.
    if (lines[i].startsWith(QLatin1String("```"))) inFence = !inFence;
    if (!inFence && lines[i].startsWith(QLatin1String("## "))) out.append({lines[i].mid(3), int(i) + 1});
  }
  return out;
}

}  // namespace

void modulesRule(Context& ctx) {
  // A content folder without modules (a tutorial fixture) has nothing to check.
  if (!QFile::exists(ctx.repository().root() + QStringLiteral("/modules/modules.json"))) return;
  const content::ModuleSet set = content::readModules(ctx.repository());
  for (const QString& problem : set.problems) {
    const QString file = problem.section(u':', 0, 0);
    ctx.report(file, 1, problem.section(u':', 2).trimmed());
  }
  const std::optional<Json> expect = expectations(ctx, QStringLiteral("modules.json"));
  int minLength = 1500, maxLength = 1900;
  if (expect && member(*expect, "length").is_array() && member(*expect, "length").size() == 2) {
    minLength = member(*expect, "length")[0].get<int>();
    maxLength = member(*expect, "length")[1].get<int>();
  }
  // The conditional mixes an lvalue with a temporary and so yields a copy, which the reference
  // keeps alive. Without expectations it is null, and the is_array() test turns the count check
  // off.
  const Json& wanted = expect ? member(*expect, "modules") : Json();
  if (wanted.is_array() && qsizetype(wanted.size()) != set.modules.size())
    ctx.report(set.path, 1, QStringLiteral("%1 modules, expected %2").arg(set.modules.size()).arg(wanted.size()));

  for (qsizetype i = 0; i < set.modules.size(); ++i) {
    const Module& m = set.modules[i];
    // `contentPaths` is read by the same index as `modules`, so the two lists must run in
    // parallel.
    const QString& file = set.contentPaths[i];
    if (m.id != i + 1) ctx.report(set.path, 1, QStringLiteral("module %1 has the id %2").arg(i + 1).arg(m.id));
    if (!m.content.startsWith(QStringLiteral("# ") + m.title + u'\n'))
      ctx.report(file, 1, QStringLiteral("the text opens with \"# %1\"").arg(m.title));
    const auto sections = sectionsOf(m.content);
    if (sections.isEmpty() || sections.last().first != u"Latihan")
      ctx.report(file, 1, QStringLiteral("the last section is \"Latihan\""));
    // size() counts UTF-16 units, so a character outside the basic plane counts as two. Both
    // limits are themselves allowed.
    const qsizetype length = m.content.size();
    if (length < minLength || length > maxLength)
      ctx.report(file, 1, QStringLiteral("%1 characters, outside %2-%3").arg(length).arg(minLength).arg(maxLength));

    const Json& w = i < qsizetype(wanted.is_array() ? wanted.size() : 0) ? wanted[std::size_t(i)] : Json();
    if (!w.is_object()) continue;
    // The two-string arg() fills both places in one pass, so a "%3" inside a title stays as text.
    if (m.title != str(member(w, "title")))
      ctx.report(set.path, 1, QStringLiteral("module %1: title \"%2\", expected \"%3\"").arg(i + 1).arg(m.title, str(member(w, "title"))));
    if (m.summary != str(member(w, "summary")))
      ctx.report(set.path, 1, QStringLiteral("module %1: the summary is not the given one").arg(i + 1));
    QStringList want;
    for (const Json& s : member(w, "sections")) want << str(s);
    QStringList have;
    for (const auto& s : sections) have << s.first;
    // An absent or empty "sections" turns this check off. Order counts as well as wording, and the
    // report points at the first heading if there is one.
    if (!want.isEmpty() && have != want)
      ctx.report(file, sections.isEmpty() ? 1 : sections.first().second,
                 QStringLiteral("sections \"%1\", expected \"%2\"").arg(have.join(QStringLiteral("\", \"")), want.join(QStringLiteral("\", \""))));
    const QString exercise = str(member(w, "exercise"));
    // The exercise must be the very end of the text, so even one extra newline after it is
    // reported.
    if (!exercise.isEmpty() && !m.content.endsWith(QStringLiteral("## Latihan\n\n") + exercise))
      ctx.report(file, 1, QStringLiteral("the exercise is not the given one"));
  }
}

}  // namespace content_check

namespace content_check {

namespace {

// Elements that are not strings become empty entries, which keeps the positions of the others.
QStringList strs(const Json& v) {
  QStringList out;
  if (v.is_array())
    for (const Json& e : v) out << str(e);
  return out;
}

QString quoted(const QStringList& list) { return u'"' + list.join(QStringLiteral("\", \"")) + u'"'; }

}  // namespace

// Tests the meetings against the fixed shape first and then, if there are expectations, against
// the given texts in a second loop. A wrong number of meetings is reported, but the loops still
// run over those present.
void lessonPlanRule(Context& ctx) {
  if (!QFile::exists(ctx.repository().root() + QStringLiteral("/lesson_plan/rpp_algoritma.json"))) return;
  const content::LessonPlanSet set = content::readLessonPlan(ctx.repository());
  for (const QString& problem : set.problems) ctx.report(problem.section(u':', 0, 0), 1, problem.section(u':', 2).trimmed());
  const ModulAjar& plan = set.plan;
  static const QRegularExpression quotedQuestion(QStringLiteral("\"[^\"]+\\?\""));
  static const QStringList categories = {QStringLiteral("Media"), QStringLiteral("Alat dan Bahan"), QStringLiteral("Sumber Belajar")};
  static const QStringList stageNames = {QStringLiteral("MEMAHAMI"), QStringLiteral("MEMAHAMI"), QStringLiteral("MENGAPLIKASI"),
                                         QStringLiteral("MEREFLEKSI")};
  // Indexed by stage like `stageNames`. The last entry is null, which compares equal to an empty
  // string, so the reflecting stage must have no principle.
  static const QStringList principles = {QStringLiteral("BERKESADARAN"), QStringLiteral("BERMAKNA"), QStringLiteral("BERMAKNA"), QString()};
  if (plan.daftarPertemuan.size() != 18)
    ctx.report(set.path, 1, QStringLiteral("%1 meetings, expected 18").arg(plan.daftarPertemuan.size()));

  for (qsizetype i = 0; i < plan.daftarPertemuan.size(); ++i) {
    const Pertemuan& p = plan.daftarPertemuan[i];
    const QString& file = set.meetingPaths[i];
    const int n = int(i) + 1;
    auto fail = [&](const QString& message) { ctx.report(file, 1, message); };
    if (p.nomor != n) fail(QStringLiteral("\"nomor\" %1, expected %2").arg(p.nomor).arg(n));
    if (p.tujuan.size() != 3 || p.kompetensiAwal.size() != 2 || p.mediaAlat.size() != 3 || p.tahapan.size() != 4 ||
        p.lkpd.soal.size() != 5)
      fail(QStringLiteral("shape %1/%2/%3/%4/%5, expected 3/2/3/4/5 (goals, prerequisites, resource groups, stages, tasks)")
               .arg(p.tujuan.size())
               .arg(p.kompetensiAwal.size())
               .arg(p.mediaAlat.size())
               .arg(p.tahapan.size())
               .arg(p.lkpd.soal.size()));
    if (p.alokasiWaktu != u"12 JP x 45 menit = 540 menit") fail(QStringLiteral("\"alokasiWaktu\" is not the given one"));
    if (p.adaGame != (n == 18) || p.adaTes != (n == 9 || n == 18))
      fail(QStringLiteral("flags game %1 test %2; only meeting 9 has a test, only 18 both").arg(p.adaGame).arg(p.adaTes));
    // The bound of 3 keeps the index inside `categories` when a meeting has too many groups; the
    // stage loop does the same with 4.
    for (qsizetype g = 0; g < p.mediaAlat.size() && g < 3; ++g)
      if (p.mediaAlat[g].kategori != categories[g]) fail(QStringLiteral("resource group %1 is \"%2\"").arg(g + 1).arg(categories[g]));
    for (qsizetype s = 0; s < p.tahapan.size() && s < 4; ++s) {
      const DeepLearningTahap& t = p.tahapan[s];
      if (t.tahap != stageNames[s] || t.prinsip != principles[s])
        fail(QStringLiteral("stage %1 is \"%2\" \"%3\"").arg(s + 1).arg(stageNames[s], principles[s]));
      // Fails when both sides agree: stage 4 with steps is true == true, stage 1 without steps is
      // false == false. An empty list still counts as having steps here.
      if ((s == 3) == t.langkah.has_value()) fail(QStringLiteral("stage %1: only the reflecting stage has no steps").arg(s + 1));
      if (t.deskripsi.trimmed().isEmpty()) fail(QStringLiteral("stage %1 has no description").arg(s + 1));
    }
    // Stages are read by fixed index below, up to 3, so this needs the exact count; any other was
    // already reported as a wrong shape.
    if (p.tahapan.size() == 4) {
      const DeepLearningTahap& first = p.tahapan[0];
      if (!first.deskripsi.contains(QStringLiteral("Pertanyaan pemantik: \"")))
        fail(QStringLiteral("stage 1 quotes its trigger question after \"Pertanyaan pemantik: \""));
      // The order of the tests matters, as last() must not be called on an empty list.
      if (!first.langkah || first.langkah->isEmpty() || !first.langkah->last().startsWith(QStringLiteral("Pertanyaan pemantik: ")))
        fail(QStringLiteral("stage 1's last step begins \"Pertanyaan pemantik: \""));
      if (n <= 15 && !quotedQuestion.match(p.tahapan[3].deskripsi).hasMatch())
        fail(QStringLiteral("stage 4 asks a reflection question in quotation marks"));
      if ((n == 16 || n == 17) && !p.tahapan[2].deskripsi.contains(QStringLiteral("Tahap 1:")))
        fail(QStringLiteral("stage 3 names its work phases (\"Tahap 1:\", ...)"));
    }
    for (const QString& task : p.lkpd.soal)
      if (task.trimmed().isEmpty()) fail(QStringLiteral("an empty worksheet task"));
  }

  const std::optional<Json> expect = expectations(ctx, QStringLiteral("lesson_plan.json"));
  if (!expect) return;
  const Json& head = member(*expect, "plan");
  const std::pair<const char*, QString> fields[] = {{"mataPelajaran", plan.mataPelajaran},
                                                    {"fase", plan.fase},
                                                    {"kelas", plan.kelas},
                                                    {"elemen", plan.elemen},
                                                    {"capaianPembelajaran", plan.capaianPembelajaran}};
  // A key missing from the expectations reads as an empty text, so a filled plan field is then
  // reported.
  for (const auto& [key, value] : fields)
    if (value != str(member(head, key))) ctx.report(set.path, 1, QStringLiteral("\"%1\" is not the given text").arg(QLatin1String(key)));
  for (qsizetype i = 0; i < plan.daftarPertemuan.size(); ++i) {
    const Pertemuan& p = plan.daftarPertemuan[i];
    // Looked up by position, "1" for the first meeting, and not by `nomor`, so a wrong number does
    // not shift the comparison.
    const Json& w = member(member(*expect, "meetings"), std::to_string(i + 1).c_str());
    if (!w.is_object()) continue;
    const QString& file = set.meetingPaths[i];
    auto same = [&](const QString& what, const QStringList& have, const QStringList& want) {
      if (have != want) ctx.report(file, 1, QStringLiteral("%1: %2, given %3").arg(what, quoted(have), quoted(want)));
    };
    same(QStringLiteral("judul"), {p.judul}, {str(member(w, "judul"))});
    same(QStringLiteral("lkpd"), {p.lkpd.judul, p.lkpd.petunjuk},
         {str(member(member(w, "lkpd"), "judul")), str(member(member(w, "lkpd"), "petunjuk"))});
    QStringList have;
    for (const auto& t : p.tujuan) have << t.teks;
    same(QStringLiteral("tujuan"), have, strs(member(w, "tujuan")));
    have.clear();
    for (const auto& k : p.kompetensiAwal) have << k.teks;
    same(QStringLiteral("kompetensiAwal"), have, strs(member(w, "kompetensiAwal")));
    const Json& media = member(w, "mediaAlat");
    // Stops at the shorter of the two lists, and a missing "mediaAlat" has size 0, so nothing is
    // compared. A missing "tujuan", by contrast, becomes an empty list, and a meeting with goals
    // is reported against it.
    for (qsizetype g = 0; g < p.mediaAlat.size() && g < qsizetype(media.size()); ++g)
      same(QStringLiteral("mediaAlat %1").arg(g + 1), p.mediaAlat[g].items, strs(media[std::size_t(g)]));
    const Json& steps = member(w, "langkah");
    // A stage without steps is compared as an empty list, and a null entry in the expectations
    // becomes one too, so the two match.
    for (qsizetype s = 0; s < p.tahapan.size() && s < qsizetype(steps.size()); ++s)
      same(QStringLiteral("langkah of stage %1").arg(s + 1), p.tahapan[s].langkah.value_or(QStringList()), strs(steps[std::size_t(s)]));
    const Json& descriptions = member(w, "deskripsi");
    for (qsizetype s = 0; s < p.tahapan.size() && s < qsizetype(descriptions.size()); ++s)
      same(QStringLiteral("deskripsi of stage %1").arg(s + 1), {p.tahapan[s].deskripsi}, {str(descriptions[std::size_t(s)])});
    if (member(w, "soal").is_array()) same(QStringLiteral("soal"), p.lkpd.soal, strs(member(w, "soal")));
  }
}

}  // namespace content_check
