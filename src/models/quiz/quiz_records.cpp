/*
 * Turns the quiz records into and out of their outside forms: templates into seed questions,
 * database rows into shown questions, and attempts into JSON and back. The readers check kinds
 * before converting and return a failure with a message instead of throwing one of their own. The
 * helpers for numbers and texts report through a shared error string, which the caller tests
 * before using a value. Both attempt types share one timestamp format, written by
 * quizTimestampText() and read by parseQuizTimestamp().
 */
#include "models/quiz/quiz_records.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <optional>

// ---- QuestionTemplate ------------------------------------------------------------

QString QuestionTemplate::questionFor(int variant) const {
  QString text = pattern;
  // The second modulo brings negative variants into 0..4 as well, since % keeps the sign in C++:
  // variant 7 gives 2, and variant -1 gives (-1 + 5) % 5 = 4.
  const int pick = ((variant % kVariants) + kVariants) % kVariants;
  // Slots are replaced one after another over the growing text, so a filler that itself contains a
  // later slot such as {Y} is filled too. A list with too few fillers puts in an empty text.
  for (const auto& [slot, values] : fillers)
    text.replace(u'{' + slot + u'}', values.value(pick));
  return text;
}

int QuestionTemplate::answerFor(int variant) const {
  if (options.isEmpty() || answers.isEmpty()) return 0;
  const int pick = ((variant % kVariants) + kVariants) % kVariants;
  // A single answer serves every variant. Otherwise the variant picks its own, and a list too
  // short for the pick gives 0.
  const int index = answers.size() == 1 ? answers.first() : answers.value(pick);
  return std::clamp(index, 0, int(options.size()) - 1);
}

SeedQuestion QuestionTemplate::make(int moduleId, int variant) const {
  return SeedQuestion{moduleId, level, questionFor(variant), options, answerFor(variant), explanation};
}

// ---- QuizQuestion ----------------------------------------------------------------

namespace {

// Checks the stored type instead of asking QVariant to convert, because a conversion would also
// accept a text such as "12".
bool isNumberType(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Short: case QMetaType::UShort:
      return true;
    default:
      return false;
  }
}

// A number column: truncated; `absent` when missing or null.
std::optional<qint64> numberColumn(const QVariantMap& row, const char* key, qint64 absent, QString* error) {
  const QVariant v = row.value(QString::fromLatin1(key));
  if (!v.isValid() || v.isNull()) return absent;
  if (!isNumberType(v)) {
    *error = QStringLiteral("\"%1\": expected a number").arg(QLatin1String(key));
    return std::nullopt;
  }
  // Truncated towards zero: 2.9 gives 2 and -2.9 gives -2. Infinity and NaN have no integer value
  // and are refused first.
  if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
    const double d = v.toDouble();
    if (!std::isfinite(d)) {
      *error = QStringLiteral("\"%1\": not a finite number").arg(QLatin1String(key));
      return std::nullopt;
    }
    return qint64(std::trunc(d));
  }
  return v.toLongLong();
}

// A missing or null column gives an empty text, not a failure. As in numberColumn(), nullopt is
// returned only together with an error message.
std::optional<QString> textColumn(const QVariantMap& row, const char* key, QString* error) {
  const QVariant v = row.value(QString::fromLatin1(key));
  if (!v.isValid() || v.isNull()) return QString();
  if (v.typeId() != QMetaType::QString) {
    *error = QStringLiteral("\"%1\": expected a text").arg(QLatin1String(key));
    return std::nullopt;
  }
  return v.toString();
}

}  // namespace

qv::Expected<QuizQuestion> QuizQuestion::fromMap(const QVariantMap& row) {
  QString error;
  const auto id = numberColumn(row, "id", 0, &error);
  const auto module = numberColumn(row, "module_id", 0, &error);
  const auto level = numberColumn(row, "level", 1, &error);
  const auto correct = numberColumn(row, "correct_index", 0, &error);
  const auto question = textColumn(row, "question", &error);
  const auto explanation = textColumn(row, "explanation", &error);
  // This test must come before the values are used: an empty error means that all six optionals
  // hold a value. When several columns are bad, the message names the last one read.
  if (!error.isEmpty()) return qv::Failure{error};
  QuizQuestion q;
  q.id = *id;
  q.moduleId = int(*module);
  q.level = int(*level);
  q.correctIndex = int(*correct);
  q.question = *question;
  q.explanation = *explanation;
  const QVariant options = row.value(QStringLiteral("options"));
  // The database form is JSON text and must be an array of texts only; one other element fails the
  // row. The two list forms below are taken as they are, with list elements converted to text.
  if (options.typeId() == QMetaType::QString) {
    QString parseError;
    const std::optional<Json> json = qv::tryParseJson(options.toString().toUtf8(), &parseError);
    if (!json || !json->is_array()) return qv::Failure{QStringLiteral("\"options\": expected a JSON array ") + parseError};
    for (const Json& o : *json) {
      if (!o.is_string()) return qv::Failure{QStringLiteral("\"options\": expected texts")};
      q.options << qv::toQString(o.get<std::string>());
    }
  } else if (options.typeId() == QMetaType::QStringList) {
    q.options = options.toStringList();
  } else if (options.typeId() == QMetaType::QVariantList) {
    for (const QVariant& o : options.toList()) q.options << o.toString();
  }
  return q;
}

QuizQuestion QuizQuestion::fromSeed(const SeedQuestion& seed, qint64 id) {
  return QuizQuestion{id, seed.moduleId, seed.level, seed.question, seed.options, seed.correctIndex, seed.explanation};
}

// ---- attempts -------------------------------------------------------------------

QString quizTimestampText(const QDateTime& moment) {
  return moment.date().toString(QStringLiteral("yyyy-MM-dd")) + u'T' + moment.time().toString(QStringLiteral("HH:mm:ss.zzz"));
}

QDateTime parseQuizTimestamp(const QString& text) {
  // ISO 8601 local time, fractions of any length (microseconds are cut to
  // milliseconds); a zone designator is read too.
  static const QRegularExpression form(
      QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})[T ](\\d{2}):(\\d{2})(?::(\\d{2})(?:[.,](\\d{1,9}))?)?(Z|[+-]\\d{2}:?\\d{2})?$"));
  // The pattern checks only the shape, so month 13 or hour 25 still matches; the isValid() tests
  // below turn those away.
  const QRegularExpressionMatch m = form.match(text.trimmed());
  if (!m.hasMatch()) return {};
  const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
  // Padding with zeros before cutting to three digits gives the fraction its right weight: "5"
  // becomes "500", "25" becomes 250 ms, and "123456" is cut to 123.
  const int ms = m.captured(7).isEmpty() ? 0 : QString(m.captured(7) + QStringLiteral("00")).left(3).toInt();
  const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).isEmpty() ? 0 : m.captured(6).toInt(), ms);
  if (!date.isValid() || !time.isValid()) return {};
  // With a zone the whole text is read again by Qt and moved to local time, so the result compares
  // with the timestamps written without a zone.
  if (!m.captured(8).isEmpty()) {
    QDateTime zoned = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    return zoned.isValid() ? zoned.toLocalTime() : QDateTime();
  }
  return QDateTime(date, time);
}

namespace {

// A number member: truncated; nullopt when absent or null; a failure text
// when it is not a number.
std::optional<qint64> numberMember(const Json& object, const char* key, QString* error) {
  const auto it = object.find(key);
  // Absent is not an error here: the caller chooses the default through value_or().
  if (it == object.end() || it->is_null()) return std::nullopt;
  if (it->is_number_integer()) return it->get<qint64>();
  if (it->is_number_float()) {
    const double d = it->get<double>();
    // The bound keeps the value well inside the range of qint64, where the conversion is defined.
    // A larger float falls through to the error.
    if (std::isfinite(d) && std::fabs(d) < 9e15) return qint64(std::trunc(d));
  }
  *error = QStringLiteral("\"%1\": expected a number").arg(QLatin1String(key));
  return std::nullopt;
}

}  // namespace

Json QuizAttempt::toJson() const {
  Json j = Json::object();
  j["moduleId"] = moduleId;
  j["level"] = level;
  j["score"] = score;
  j["total"] = total;
  j["timestamp"] = quizTimestampText(timestamp).toStdString();
  return j;
}

qv::Expected<QuizAttempt> QuizAttempt::fromJson(const Json& object, const QDateTime& now) {
  if (!object.is_object()) return qv::Failure{QStringLiteral("expected an object")};
  QString error;
  const auto module = numberMember(object, "moduleId", &error);
  const auto level = numberMember(object, "level", &error);
  const auto score = numberMember(object, "score", &error);
  const auto total = numberMember(object, "total", &error);
  if (!error.isEmpty()) return qv::Failure{error};
  QuizAttempt a;
  a.moduleId = int(module.value_or(0));
  a.level = int(level.value_or(1));
  a.score = int(score.value_or(0));
  a.total = int(total.value_or(0));
  // Set first and replaced only by a timestamp that reads, so an attempt with a damaged date is
  // kept instead of lost.
  a.timestamp = now;
  const auto ts = object.find("timestamp");
  if (ts != object.end() && ts->is_string()) {
    const QDateTime parsed = parseQuizTimestamp(qv::toQString(ts->get<std::string>()));
    if (parsed.isValid()) a.timestamp = parsed;
  }
  return a;
}

Json SumatifAttempt::toJson() const {
  Json j = Json::object();
  j["score"] = score;
  j["total"] = total;
  j["timestamp"] = quizTimestampText(timestamp).toStdString();
  return j;
}

// Stricter than QuizAttempt::fromJson(): no field has a default, and a float such as 8.0 is
// refused as a score.
qv::Expected<SumatifAttempt> SumatifAttempt::fromJson(const Json& object) {
  if (!object.is_object()) return qv::Failure{QStringLiteral("expected an object")};
  const auto score = object.find("score");
  const auto total = object.find("total");
  const auto ts = object.find("timestamp");
  if (score == object.end() || !score->is_number_integer()) return qv::Failure{QStringLiteral("\"score\": expected an integer")};
  if (total == object.end() || !total->is_number_integer()) return qv::Failure{QStringLiteral("\"total\": expected an integer")};
  if (ts == object.end() || !ts->is_string()) return qv::Failure{QStringLiteral("\"timestamp\": expected a text")};
  const QDateTime when = parseQuizTimestamp(qv::toQString(ts->get<std::string>()));
  if (!when.isValid()) return qv::Failure{QStringLiteral("\"timestamp\": not a date")};
  return SumatifAttempt{int(score->get<qint64>()), int(total->get<qint64>()), when};
}

int roundedPercent(qint64 score, qint64 total) {
  if (total <= 0) return 0;
  // Twice the percentage numerator, so that half a percent stays a whole number. For 1 of 8 this
  // is 200, and (200 + 8) / 16 gives 13 for 12.5 %.
  const qint64 scaled = score * 200;
  // Halves away from zero: (2·100·s ± t) / (2t), truncating.
  return int(scaled >= 0 ? (scaled + total) / (2 * total) : -((-scaled + total) / (2 * total)));
}
