/*
 * Reads challenge records from parsed JSON and writes test cases back. Most fields pass through a
 * small helper that treats a missing key and JSON null alike; the caller supplies the default.
 * Scalar texts, hints and input lines all end in jsonTextForm(). Texts and flags accept any kind
 * of value, while integers and the hints and tests lists throw on a wrong kind, so callers of
 * FlowchartChallenge::fromJson() must expect qv::JsonError.
 */
#include "services/challenges/flowchart_challenge.h"

#include "services/core/numbers.h"
#include "services/core/bounded_number.h"

namespace {

// The empty optional keeps "absent" apart from an empty text: "level": "" stays empty, while
// "level": null lets value_or() give "mudah".
std::optional<QString> textField(const Json& json, const char* key) {
  auto it = json.find(key);
  if (it == json.end() || it->is_null()) return std::nullopt;
  return jsonTextForm(*it);
}

qint64 integerField(const Json& json, const char* key, qint64 fallback) {
  auto it = json.find(key);
  if (it == json.end() || it->is_null()) return fallback;
  // A value that is present but yields no integer throws instead of taking the fallback, so a
  // default never hides a malformed record.
  if (auto v = qv::boundedInteger(*it)) return *v;
  throw qv::JsonError(std::string("challenge \"") + key + "\" is not a number");
}

bool isTrue(const Json& json, const char* key) {
  auto it = json.find(key);
  // The kind is tested before get<bool>(), which throws on other kinds; 1 and "true" therefore
  // count as false.
  return it != json.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

QString jsonTextForm(const Json& value) {
  switch (qv::jsonKind(value)) {
    case qv::JsonKind::text: return qv::toQString(value.get<std::string>());
    case qv::JsonKind::integer:
      // Unsigned values are read as such, because one above the qint64 maximum, such as
      // 18446744073709551615, would come out negative through get<qint64>().
      return value.is_number_unsigned() ? QString::number(value.get<quint64>()) : qv::formatInt(value.get<qint64>());
    case qv::JsonKind::real: return qv::formatReal(value.get<double>());
    case qv::JsonKind::boolean: return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    case qv::JsonKind::null: return QStringLiteral("null");
    case qv::JsonKind::array:
    case qv::JsonKind::object: return qv::dumpJsonString(value);
  }
  return {};
}

ChallengeTestCase ChallengeTestCase::fromJson(const Json& json) {
  ChallengeTestCase t;
  // Every element gives one line, so later lines keep their place: [5, null, "a"] becomes "5",
  // "null", "a".
  if (auto it = json.find("stdin"); it != json.end() && it->is_array())
    for (const Json& line : *it) t.stdinLines << jsonTextForm(line);
  t.expected = textField(json, "expected").value_or(QString());
  t.anyContent = isTrue(json, "any_content");
  return t;
}

Json ChallengeTestCase::toJson() const {
  return Json{{"stdin", qv::toJson(stdinLines)}, {"expected", expected.toStdString()}, {"any_content", anyContent}};
}

FlowchartChallenge FlowchartChallenge::fromJson(const Json& json) {
  if (!json.is_object()) throw qv::JsonError("a challenge is not an object");
  FlowchartChallenge c;
  c.id = textField(json, "id").value_or(QString());
  c.title = textField(json, "title").value_or(QString());
  c.emoji = textField(json, "emoji").value_or(QStringLiteral("🎯"));
  c.instruction = textField(json, "instruction").value_or(QString());
  c.phase = integerField(json, "phase", 1);
  c.level = textField(json, "level").value_or(QStringLiteral("mudah"));
  if (auto it = json.find("lang_tag"); it != json.end() && !it->is_null()) {
    // Unlike the other texts, a number is not turned into text here.
    if (!it->is_string()) throw qv::JsonError("challenge \"lang_tag\" is not a text");
    c.langTag = qv::toQString(it->get<std::string>());
  }
  if (auto it = json.find("hints"); it != json.end() && !it->is_null()) {
    if (!it->is_array()) throw qv::JsonError("challenge \"hints\" is not a list");
    for (const Json& h : *it) c.hints << jsonTextForm(h);
  }
  if (auto it = json.find("tests"); it != json.end() && !it->is_null()) {
    if (!it->is_array()) throw qv::JsonError("challenge \"tests\" is not a list");
    for (const Json& t : *it)
      if (t.is_object()) c.tests.append(ChallengeTestCase::fromJson(t));
  }
  c.xp = integerField(json, "xp", 30);
  c.sortOrder = integerField(json, "sort_order", 0);
  c.requireDecision = isTrue(json, "require_decision");
  c.requireLoop = isTrue(json, "require_loop");
  auto anti = json.find("anti_hardcode");
  // isTrue() would not do, since a missing flag has to leave this check on; 0 or "false" leave it
  // on too.
  c.antiHardcode = !(anti != json.end() && anti->is_boolean() && !anti->get<bool>());
  c.teamMode = isTrue(json, "team_mode");
  c.targetMin = integerField(json, "target_min", 70);
  return c;
}

QString challengePhaseTitle(qint64 phase) {
  switch (phase) {
    case 2: return QStringLiteral("Kondisi (Percabangan)");
    case 3: return QStringLiteral("Perulangan (Loop)");
    case 4: return QStringLiteral("Campuran");
    default: return QStringLiteral("Dasar (Output & Variabel)");
  }
}
