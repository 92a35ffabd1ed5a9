/*
 * Builds the lesson plan from a header JSON file and the meeting files it lists, keeping the
 * listed order. Small helpers turn fields into Qt values, and a list or flag that is missing or of
 * another type becomes empty or false without a problem line. The built-in plan is read once, and
 * the two functions at the end serve a list holding a copy of it.
 */
#include "data/lesson_plan_content.h"

#include "data/content_json.h"
#include "data/content_repository.h"
#include "services/core/json.h"

namespace content {

namespace {

QString text(const Json& object, const char* key) { return object.is_object() ? jsonText(object, key) : QString(); }

// Entries that are not strings are dropped, so ["a", 3, "b"] gives a and b.
QStringList texts(const Json& object, const char* key) {
  QStringList out;
  if (!object.is_object()) return out;
  const auto it = object.find(key);
  if (it == object.end() || !it->is_array()) return out;
  for (const Json& v : *it)
    if (v.is_string()) out << QString::fromStdString(v.get<std::string>());
  return out;
}

// The reference points into `object` or at a shared null value, so `object` must outlive it. A
// null value loops zero times, which lets meetingFrom iterate over an absent list.
const Json& member(const Json& object, const char* key) {
  static const Json none;
  if (!object.is_object()) return none;
  const auto it = object.find(key);
  return it == object.end() ? none : *it;
}

bool flag(const Json& object, const char* key) {
  const Json& v = member(object, key);
  return v.is_boolean() && v.get<bool>();
}

std::optional<Json> readObject(const ContentRepository& repository, const QString& path, QStringList& problems) {
  return readJsonFile(repository, path, nullptr, QStringLiteral("expected a JSON object"), &problems);
}

Pertemuan meetingFrom(const Json& j) {
  Pertemuan p;
  const Json& nomor = member(j, "nomor");
  // Anything but an integer leaves the meeting number 0.
  p.nomor = nomor.is_number_integer() ? nomor.get<int>() : 0;
  p.judul = text(j, "judul");
  p.alokasiWaktu = text(j, "alokasiWaktu");
  for (const QString& t : texts(j, "tujuan")) p.tujuan.append({t});
  for (const QString& t : texts(j, "kompetensiAwal")) p.kompetensiAwal.append({t});
  for (const Json& g : member(j, "mediaAlat")) p.mediaAlat.append({text(g, "kategori"), texts(g, "items")});
  for (const Json& s : member(j, "tahapan")) {
    DeepLearningTahap tahap{text(s, "tahap"), text(s, "prinsip"), text(s, "deskripsi"), std::nullopt};
    // `langkah` stays nullopt unless the JSON holds a list, so a stage without steps differs from
    // one whose list is empty.
    if (member(s, "langkah").is_array()) tahap.langkah = texts(s, "langkah");
    p.tahapan.append(tahap);
  }
  const Json& lkpd = member(j, "lkpd");
  p.lkpd = {text(lkpd, "judul"), text(lkpd, "petunjuk"), texts(lkpd, "soal")};
  p.adaGame = flag(j, "adaGame");
  p.adaTes = flag(j, "adaTes");
  return p;
}

}  // namespace

LessonPlanSet readLessonPlan(const ContentRepository& repository) {
  LessonPlanSet set;
  set.path = QStringLiteral("lesson_plan/rpp_algoritma.json");
  const std::optional<Json> header = readObject(repository, set.path, set.problems);
  // Without a header the plan stays at its defaults, and the set still carries its path and
  // problems.
  if (!header) return set;
  set.plan.mataPelajaran = text(*header, "mataPelajaran");
  set.plan.fase = text(*header, "fase");
  set.plan.kelas = text(*header, "kelas");
  set.plan.elemen = text(*header, "elemen");
  set.plan.capaianPembelajaran = text(*header, "capaianPembelajaran");
  for (const QString& file : texts(*header, "pertemuan")) {
    const QString path = QStringLiteral("lesson_plan/") + file;
    if (const auto meeting = readObject(repository, path, set.problems)) {
      // Plan entry and path are added together, so the two lists match index for index; a meeting
      // that cannot be read enters neither.
      set.plan.daftarPertemuan.append(meetingFrom(*meeting));
      set.meetingPaths << path;
    }
  }
  return set;
}

const LessonPlanSet& builtInLessonPlan() {
  static const LessonPlanSet set = readLessonPlan(ContentRepository::builtIn());
  return set;
}

}  // namespace content

const QList<ModulAjar>& semuaModulAjar() {
  static const QList<ModulAjar> all = {content::builtInLessonPlan().plan};
  return all;
}

// The list holds one plan even when reading failed, so first() always has an element.
const ModulAjar& rppAlgoritma() { return semuaModulAjar().first(); }
