/*
 * Reads quiz questions from JSON, tolerating loose values but not wrong kinds of field. The field
 * helpers treat a missing or null field as absent and throw qv::JsonError for a wrong kind;
 * readQuestion lets that pass, and the two fromJson functions turn it into a qv::Failure. List
 * elements are more lenient: they are converted to text or integers one by one.
 */
#include "models/phase_quiz.h"

#include <cmath>

#include "services/core/numbers.h"

namespace phase_quiz {

// Accepts one optional sign and ASCII digits, with space around them: " +12 " reads as 12, while
// "1.5", "-" and blank text give nullopt.
std::optional<qint64> readIntegerText(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  qsizetype i = 0;
  if (t[0] == QLatin1Char('+') || t[0] == QLatin1Char('-')) i = 1;
  if (i == t.size()) return std::nullopt;
  for (qsizetype j = i; j < t.size(); ++j)
    if (t[j] < QLatin1Char('0') || t[j] > QLatin1Char('9')) return std::nullopt;
  bool ok = false;
  // The characters are already checked, so this fails only on overflow, as for
  // 9223372036854775808.
  const qint64 v = t.toLongLong(&ok, 10);
  if (!ok) return std::nullopt;
  return v;
}

QString valueText(const Json& v) {
  if (v.is_string()) return QString::fromStdString(v.get_ref<const std::string&>());
  if (v.is_number_integer()) return QString::number(v.get<qint64>());
  if (v.is_number_unsigned()) return QString::number(v.get<quint64>());
  if (v.is_number_float()) return qv::formatReal(v.get<double>());
  if (v.is_boolean()) return v.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
  if (v.is_null()) return QStringLiteral("null");
  return qv::dumpJsonString(v);
}

}  // namespace phase_quiz

namespace {

using phase_quiz::readIntegerText;
using phase_quiz::valueText;

// It never returns, so callers may use the value as the expected kind after their check.
[[noreturn]] void wrongKind(const char* key, const char* expected) {
  throw qv::JsonError(QStringLiteral("field \"%1\": expected %2").arg(QLatin1String(key), QLatin1String(expected))
                          .toStdString());
}

// The value under `key`, or nullptr when it is missing or null.
const Json* present(const Json& object, const char* key) {
  // The pointer refers into `object` and is valid only while that lives unchanged.
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

std::optional<QString> textField(const Json& object, const char* key) {
  const Json* v = present(object, key);
  if (!v) return std::nullopt;
  if (!v->is_string()) wrongKind(key, "text");
  return QString::fromStdString(v->get_ref<const std::string&>());
}

// Null means an absent list, which texts() turns into an empty one.
const Json* listField(const Json& object, const char* key) {
  const Json* v = present(object, key);
  if (v && !v->is_array()) wrongKind(key, "list");
  return v;
}

QStringList texts(const Json* list) {
  QStringList out;
  if (list)
    for (const Json& e : *list) out << valueText(e);
  return out;
}

// A number truncated toward zero, a text read as integer text, anything else
// through its text form; -1 when nothing reads.
qint64 toInteger(const Json& v) {
  if (v.is_number_integer()) return v.get<qint64>();
  if (v.is_number_float()) {
    const double d = std::trunc(v.get<double>());
    // The upper bound is exclusive because 2^63 itself does not fit, and casting an out-of-range
    // double is undefined. So 2.9 gives 2, -2.9 gives -2 and 1e300 gives -1.
    if (std::isfinite(d) && d >= -9.2233720368547758e18 && d < 9.2233720368547758e18) return qint64(d);
    return -1;
  }
  return readIntegerText(valueText(v)).value_or(-1);
}

}  // namespace

PhaseQuizQuestion::PhaseQuizQuestion(QString type, QString question, QStringList options, qint64 answerIndex,
                                     QStringList left, QStringList right, QList<QList<qint64>> pairs, QStringList items,
                                     QList<qint64> order, QStringList keywords, QString modelAnswer, QString difficulty)
    : type_(std::move(type)),
      question_(std::move(question)),
      options_(std::move(options)),
      answerIndex_(answerIndex),
      left_(std::move(left)),
      right_(std::move(right)),
      pairs_(std::move(pairs)),
      items_(std::move(items)),
      order_(std::move(order)),
      keywords_(std::move(keywords)),
      modelAnswer_(std::move(modelAnswer)),
      difficulty_(std::move(difficulty)) {}

PhaseQuizQuestion PhaseQuizQuestion::multipleChoice(QString question, QStringList options, qint64 answerIndex) {
  return PhaseQuizQuestion(QStringLiteral("pg"), std::move(question), std::move(options), answerIndex, {}, {}, {}, {}, {},
                           {}, {}, {});
}

namespace {

// The reader proper; a value of the wrong kind throws qv::JsonError, which
// the public readers turn into a failure.
PhaseQuizQuestion readQuestion(const Json& o) {
  if (!o.is_object()) throw qv::JsonError("question: expected object");
  const QString type = textField(o, "type").value_or(QStringLiteral("pg"));
  QString question;
  // The short key wins over the long one unless it is missing or null; a short key of the wrong
  // kind throws instead of falling back.
  if (present(o, "q")) {
    question = *textField(o, "q");
  } else {
    question = textField(o, "question").value_or(QString());
  }
  const QStringList options = texts(present(o, "o") ? listField(o, "o") : listField(o, "options"));

  qint64 answerIndex = 0;
  const Json* a = present(o, "a");
  if (!a) a = present(o, "answerIndex");
  // Both 2 and "2" give 2. Unreadable text gives 0, the same as no answer, unlike the -1 of
  // toInteger.
  if (a) answerIndex = a->is_number_integer() ? a->get<qint64>() : readIntegerText(valueText(*a)).value_or(0);

  const QStringList left = texts(listField(o, "left"));
  const QStringList right = texts(listField(o, "right"));
  const QStringList items = texts(listField(o, "items"));
  QList<QList<qint64>> pairs;
  QList<qint64> order;
  QString modelAnswer;
  if (type == QLatin1String("matching")) {
    // The kind of "answer" depends on the type. Here entries that are not lists are dropped, while
    // unreadable numbers stay as -1: [[0, 1], 5, ["2", "x"]] becomes [[0, 1], [2, -1]].
    if (const Json* answer = listField(o, "answer"))
      for (const Json& e : *answer) {
        if (!e.is_array()) continue;
        QList<qint64> pair;
        for (const Json& n : e) pair << toInteger(n);
        pairs << pair;
      }
  } else if (type == QLatin1String("sorting")) {
    // Unreadable entries stay as -1, so the others keep their positions.
    if (const Json* answer = listField(o, "answer"))
      for (const Json& e : *answer) order << toInteger(e);
  } else if (type == QLatin1String("essay")) {
    // An essay answer that is not text is ignored rather than refused, leaving the model answer
    // empty.
    if (const Json* answer = present(o, "answer"); answer && answer->is_string())
      modelAnswer = QString::fromStdString(answer->get_ref<const std::string&>());
  }
  const QStringList keywords = texts(listField(o, "keywords"));
  const QString difficulty = textField(o, "difficulty").value_or(QString());
  return PhaseQuizQuestion(type, question, options, answerIndex, left, right, pairs, items, order, keywords, modelAnswer,
                           difficulty);
}

}  // namespace

qv::Expected<PhaseQuizQuestion> PhaseQuizQuestion::fromJson(const Json& o) {
  try {
    return readQuestion(o);
  } catch (const qv::JsonError& e) {
    return qv::Failure{QString::fromStdString(e.what())};
  }
}

// All or nothing for objects: one bad question fails the whole bank, while entries that are not
// objects are skipped. A missing list gives an empty bank. "phase" is only checked for its kind
// and not kept.
qv::Expected<ServerQuestionBank> ServerQuestionBank::fromJson(const Json& o) {
  try {
    if (!o.is_object()) throw qv::JsonError("question bank: expected object");
    const Json* list = listField(o, "questions");
    if (const Json* phase = present(o, "phase"); phase && !phase->is_number_integer()) wrongKind("phase", "integer");
    QList<PhaseQuizQuestion> questions;
    if (list)
      for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& e = (*list)[i];
        if (!e.is_object()) continue;
        try {
          questions << readQuestion(e);
        } catch (const qv::JsonError& error) {
          // Caught by the outer handler. The index counts skipped entries too, so it matches the
          // position in the JSON list, as in: questions[3]: field "type": expected text.
          throw qv::JsonError("questions[" + std::to_string(i) + "]: " + error.what());
        }
      }
    return ServerQuestionBank(std::move(questions));
  } catch (const qv::JsonError& e) {
    return qv::Failure{QString::fromStdString(e.what())};
  }
}
