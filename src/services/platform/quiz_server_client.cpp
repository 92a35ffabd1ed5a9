/*
 * Reads and writes the stored profile, builds request addresses from it and runs the classroom
 * calls, whose replies arrive in callbacks. fetchToken records which phases are active in a set
 * that lasts for the run; fetchQuestions falls back to a sealed offline copy only for phases in
 * that set, so the token call has to come first for the fallback to work. A downloaded bank is
 * sealed and stored before it is handed on. The sealing key comes from the credential store
 * through one shared object, which queues callers while a lookup runs.
 */
#include "services/platform/quiz_server_client.h"

#include <QCoreApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>

#include "services/core/logging.h"
#include "services/core/preferences.h"
#include "services/net/http_client.h"
#include "services/platform/credential_store.h"
#include "services/platform/sealed_text.h"

#ifndef QUORVANE_DEFAULT_SERVER
// Used only when the build defines no address of its own.
#define QUORVANE_DEFAULT_SERVER "http://localhost:8080"
#endif

namespace {

// Phases whose token the server reported active in this run.
QSet<QString>& verifiedPhases() {
  static QSet<QString> set;
  return set;
}
// The control character keeps code and number apart: without it, class "A1" with phase 2 and class
// "A" with phase 12 would both become "A12".
QString phaseId(const QString& classCode, int phase) { return classCode + QChar(0x1f) + QString::number(phase); }

QString withoutTrailingSlashes(const QString& text) {
  static const QRegularExpression trailing(QStringLiteral("/+$"));
  return QString(text).remove(trailing);
}

// A stored value of blanks counts as not set, so callers need to test only for nullopt.
std::optional<QString> trimmedValue(Preferences& prefs, const QString& key) {
  const QString v = prefs.getString(key).trimmed();
  if (v.isEmpty()) return std::nullopt;
  return v;
}

// An empty value deletes the key instead of storing empty text, so clearing a field in the
// settings really unsets it.
void storeOrRemove(Preferences& prefs, const QString& key, const QString& value) {
  if (value.isEmpty()) {
    prefs.remove(key);
  } else {
    prefs.setString(key, value);
  }
}

// "text or null": nullopt for absent or null, throws on another kind.
std::optional<QString> textOrNull(const Json& object, const char* key) { return qv::optionalString(object, key); }

// Runs `done` only while `context` lives (a null context: always).
template <class F>
auto guarded(QObject* context, F done) {
  // The QPointer turns null when the context is destroyed. hasContext remembers whether there was
  // one at all, because a null pointer alone could not tell "none given" from "gone by now".
  return [hasContext = context != nullptr, ctx = QPointer<QObject>(context), done = std::move(done)](auto&&... args) {
    if (hasContext && !ctx) return;
    if (done) done(std::forward<decltype(args)>(args)...);
  };
}

// ---- the key that seals cached banks ---------------------------------------------
// Read from the credential store once per run; made and stored on first use.
class SealKey {
 public:
  using Done = std::function<void(std::optional<QByteArray>)>;

  static SealKey& instance() {
    static SealKey key;
    return key;
  }

  // Calls `done` at once when the key is already held, otherwise later from finish() or reset().
  // Callers must therefore cope with both an immediate and a delayed answer.
  void obtain(Done done) {
    if (key_) {
      done(key_);
      return;
    }
    waiting_.append(std::move(done));
    // The first caller starts the lookup and the later ones only queue. Two lookups side by side
    // could each find no entry and write different keys, and copies sealed with the overwritten
    // one would no longer open.
    if (waiting_.size() > 1) return;  // a lookup is already under way
    CredentialStore* store = CredentialStore::instance();
    if (!store) {
      finish(std::nullopt);
      return;
    }
    // The number is remembered so that an answer arriving after reset() can be recognised. Such an
    // answer is dropped; otherwise it would bring back the forgotten key or answer callers queued
    // after the reset.
    const quint64 generation = generation_;
    store->read(QuizServerClient::kBankSealKeyName, lifetime(),
                [this, store, generation](CredentialStore::ReadStatus status, const QByteArray& secret) {
                  if (generation != generation_) return;
                  // An entry of the wrong length is treated like a missing one and replaced by a
                  // fresh key in the last branch.
                  if (status == CredentialStore::ReadStatus::found && secret.size() == sealed_text::kKeyBytes) {
                    finish(secret);
                  } else if (status == CredentialStore::ReadStatus::failed ||
                             status == CredentialStore::ReadStatus::unavailable) {
                    qCWarning(lcNet).noquote() << "[quiz] credential store unavailable; no offline question bank";
                    // No new key is made here: the store may still hold one that could not be
                    // read, and overwriting it would make the existing copies unreadable.
                    finish(std::nullopt);
                  } else {
                    const QByteArray fresh = sealed_text::newKey();
                    store->write(QuizServerClient::kBankSealKeyName, fresh, lifetime(),
                                 [this, fresh, generation](CredentialStore::WriteStatus status) {
                                   if (generation != generation_) return;
                                   const bool ok = status == CredentialStore::WriteStatus::ok;
                                   // The fresh key is used only once it is stored. A bank sealed
                                   // with a key that was not kept could not be opened in the next
                                   // run.
                                   finish(ok ? std::optional<QByteArray>(fresh) : std::nullopt);
                                 });
                  }
                });
  }

  // Forgets the key held in memory, not the stored entry, and answers everyone still waiting with
  // none, so that no callback is lost.
  void reset() {
    key_.reset();
    ++generation_;
    // The list is emptied before the callbacks run, so a callback that calls obtain() again joins
    // a new list instead of changing the one being walked.
    const QList<Done> waiting = std::exchange(waiting_, {});
    for (const Done& d : waiting) d(std::nullopt);
  }

 private:
  // The receiver for the store's callbacks. It belongs to the application object and is made anew
  // if that object was destroyed and took it along.
  static QObject* lifetime() {
    static QPointer<QObject> object;
    if (!object) object = new QObject(QCoreApplication::instance());
    return object;
  }

  void finish(std::optional<QByteArray> key) {
    // Only success is remembered. After a failure key_ stays empty, so the next obtain() asks the
    // store again.
    if (key) key_ = key;
    const QList<Done> waiting = std::exchange(waiting_, {});
    for (const Done& d : waiting) d(key);
  }

  std::optional<QByteArray> key_;
  QList<Done> waiting_;
  quint64 generation_ = 0;
};

using BankDone = std::function<void(std::optional<ServerQuestionBank>)>;

// The offline copy under `cacheKey`, opened and read; a copy that does not
// open or read is removed.
void readBankCache(const QString& cacheKey, const QString& classCode, int phase, BankDone done) {
  Preferences& prefs = Preferences::shared();
  // This check comes before the copy is even read, because the copy contains the answer keys. A
  // phase confirmed in an earlier run does not count, since the set starts empty.
  if (!QuizServerClient::phaseVerified(classCode, phase)) {
    done(std::nullopt);
    return;
  }
  const QString stored = prefs.getString(cacheKey);
  if (stored.isEmpty()) {
    done(std::nullopt);
    return;
  }
  SealKey::instance().obtain([cacheKey, stored, done](std::optional<QByteArray> key) {
    if (!key) {
      done(std::nullopt);
      return;
    }
    Preferences& prefs = Preferences::shared();
    // The cache key doubles as the seal's label, so a copy moved to the entry of another class,
    // language or phase does not open.
    const std::optional<QByteArray> plain = openSealedText(*key, cacheKey, stored);
    const std::optional<Json> object = plain ? qv::tryParseJson(*plain) : std::nullopt;
    qv::Expected<ServerQuestionBank> bank =
        object ? ServerQuestionBank::fromJson(*object) : qv::Failure{QStringLiteral("the copy does not open")};
    if (!bank) {
      qCDebug(lcNet).noquote() << "[quiz] removing unreadable cached bank " + cacheKey + ": " + bank.error();
      prefs.remove(cacheKey);
      done(std::nullopt);
      return;
    }
    // A copy that opens but holds no questions gives none, yet its entry stays, unlike an
    // unreadable one.
    if (bank->questions().isEmpty()) {
      done(std::nullopt);
      return;
    }
    done(std::move(bank).value());
  });
}

// Storing is an extra: `then` runs even when there is no key or sealing fails, so the caller still
// gets the downloaded bank. The whole reply is sealed, which lets readBankCache parse it with the
// same fromJson as a download.
void writeBankCache(const QString& cacheKey, const Json& reply, std::function<void()> then) {
  SealKey::instance().obtain([cacheKey, reply, then](std::optional<QByteArray> key) {
    if (key) {
      const QString sealed = sealText(*key, cacheKey, qv::dumpJson(reply));
      if (!sealed.isEmpty()) Preferences::shared().setString(cacheKey, sealed);
    }
    then();
  });
}

// Reports a failure from the event loop rather than inside the call, so the caller's callback does
// not run before the fetch method has returned. If the receiver is destroyed first, the timer
// drops the call.
void failSoon(QObject* context, std::function<void()> fail) {
  QObject* receiver = context ? context : QCoreApplication::instance();
  QTimer::singleShot(0, receiver, std::move(fail));
}

}  // namespace

Preferences& QuizServerClient::prefs() { return Preferences::shared(); }

QString QuizServerClient::defaultEndpoint() { return QStringLiteral(QUORVANE_DEFAULT_SERVER); }

QString QuizServerClient::endpoint() {
  const QString stored = prefs().getString(kEndpointKey).trimmed();
  if (!stored.isEmpty()) {
    // A stored "/" passes the first test but is empty once its slashes are gone, so the second
    // test sends it to the default too.
    const QString base = withoutTrailingSlashes(stored);
    if (!base.isEmpty()) return base;
  }
  return defaultEndpoint();
}

std::optional<QString> QuizServerClient::classCode() { return trimmedValue(prefs(), kClassCodeKey); }
std::optional<QString> QuizServerClient::studentName() { return trimmedValue(prefs(), kStudentNameKey); }
std::optional<QString> QuizServerClient::studentNis() { return trimmedValue(prefs(), kStudentNisKey); }

void QuizServerClient::setEndpoint(const QString& address) {
  storeOrRemove(prefs(), kEndpointKey, withoutTrailingSlashes(address.trimmed()));
}

void QuizServerClient::setClassCode(const std::optional<QString>& code) {
  // Upper-casing makes " ab12 " and "AB12" the same class, which matters because the code is part
  // of the cache key and of the verified-phase entry.
  storeOrRemove(prefs(), kClassCodeKey, code ? code->trimmed().toUpper() : QString());
}

void QuizServerClient::setStudentName(const QString& name) { storeOrRemove(prefs(), kStudentNameKey, name.trimmed()); }

void QuizServerClient::setStudentNis(const QString& nis) { storeOrRemove(prefs(), kStudentNisKey, nis.trimmed()); }

// Overwrites the whole profile: an empty field removes its stored value rather than leaving the
// old one in place.
void QuizServerClient::applySettings(const ClassSettings& s) {
  setClassCode(s.classCode.isEmpty() ? std::nullopt : std::optional<QString>(s.classCode));
  setEndpoint(s.endpoint);
  setStudentName(s.name);
  setStudentNis(s.nis);
}

QUrl QuizServerClient::endpointUrl(const QString& path) { return joinUrl(endpoint(), path); }

QUrl QuizServerClient::joinUrl(const QString& baseAddress, const QString& path) {
  QString base = withoutTrailingSlashes(baseAddress.trimmed());
  if (base.isEmpty()) base = defaultEndpoint();
  // "/api/..." paths are appended as they are, "api/..." ones after a "/".
  const QString joined =
      path.startsWith(QLatin1Char('/')) ? QString(base + path) : QString(base + QLatin1Char('/') + path);
  const QUrl url(joined, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  // The host test catches addresses typed without a scheme: in "localhost:8080" the part before
  // the colon is taken as the scheme, which leaves no host. Callers recognise the refusal by the
  // empty URL.
  if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
    return QUrl();
  return url;
}

// The result names the preference entry and is also bound into the seal, so changing its form
// makes the copies already stored unreachable.
QString QuizServerClient::bankCacheKey(const QString& classCode, const QString& lang, int phase) {
  return kBankKeyPrefix + classCode + QLatin1Char('_') + lang + QLatin1Char('_') + QString::number(phase);
}

bool QuizServerClient::phaseVerified(const QString& classCode, int phase) {
  return verifiedPhases().contains(phaseId(classCode, phase));
}

void QuizServerClient::resetSessionForTesting() {
  verifiedPhases().clear();
  SealKey::instance().reset();
}

void QuizServerClient::fetchToken(const QString& classCode, int phase, QObject* context,
                                  std::function<void(std::optional<QuizTokenState>)> done) {
  auto finish = guarded(context, std::move(done));
  const QUrl url = endpointUrl(QStringLiteral("/api/quiz_token.php"));
  if (url.isEmpty()) {
    failSoon(context, [finish] { finish(std::nullopt); });
    return;
  }
  HttpClient::get(url, {{QStringLiteral("class"), classCode}, {QStringLiteral("phase"), QString::number(phase)}},
                  kTokenTimeoutMs, context, [finish, classCode, phase](const HttpResponse& r) {
                    const std::optional<Json> reply = classroomReply(r);
                    if (!reply) {
                      finish(std::nullopt);
                      return;
                    }
                    try {
                      QuizTokenState state;
                      state.token = textOrNull(*reply, "token");
                      const auto active = reply->find("active");
                      // Only a JSON true counts as active; a missing field, 1 or "true" leaves the
                      // phase inactive.
                      state.active = active != reply->end() && active->is_boolean() && active->get<bool>();
                      (void)textOrNull(*reply, "until");  // checked for its type, not kept
                      state.className = textOrNull(*reply, "class");
                      state.school = textOrNull(*reply, "school");
                      // Reached only after every field has passed its type check, so a malformed
                      // reply leaves the set as it was. So does a failed call: a phase confirmed
                      // earlier keeps its offline copy readable when the connection drops, while
                      // an inactive answer withdraws it.
                      if (state.active) {
                        verifiedPhases().insert(phaseId(classCode, phase));
                      } else {
                        verifiedPhases().remove(phaseId(classCode, phase));
                      }
                      finish(state);
                    } catch (const std::exception&) {
                      finish(std::nullopt);
                    }
                  });
}

void QuizServerClient::fetchClassInfo(const QString& classCode, QObject* context,
                                      std::function<void(std::optional<ClassInfo>)> done) {
  fetchClassInfoAt(endpoint(), classCode, context, std::move(done));
}

void QuizServerClient::fetchClassInfoAt(const QString& baseAddress, const QString& classCode, QObject* context,
                                        std::function<void(std::optional<ClassInfo>)> done) {
  auto finish = guarded(context, std::move(done));
  const QUrl url = joinUrl(baseAddress, QStringLiteral("/api/quiz_class_info.php"));
  if (url.isEmpty()) {
    failSoon(context, [finish] { finish(std::nullopt); });
    return;
  }
  HttpClient::get(url, {{QStringLiteral("class"), classCode}}, kClassInfoTimeoutMs, context,
                  [finish](const HttpResponse& r) {
                    const std::optional<Json> reply = classroomReply(r);
                    if (!reply) {
                      finish(std::nullopt);
                      return;
                    }
                    try {
                      const std::optional<QString> name = textOrNull(*reply, "class");
                      // The class name is required and the school is optional: a reply without a
                      // name counts as no class found.
                      if (!name || name->isEmpty()) {
                        finish(std::nullopt);
                        return;
                      }
                      finish(ClassInfo{*name, textOrNull(*reply, "school")});
                    } catch (const std::exception&) {
                      finish(std::nullopt);
                    }
                  });
}

void QuizServerClient::fetchQuestions(const QString& classCode, int phase, const QString& lang, QObject* context,
                                      std::function<void(std::optional<ServerQuestionBank>)> done) {
  BankDone finish = guarded(context, std::move(done));
  const QString cacheKey = bankCacheKey(classCode, lang, phase);
  const QUrl url = endpointUrl(QStringLiteral("/api/quiz_questions.php"));
  if (url.isEmpty()) {
    // An unusable address is treated like a failed download, so the offline copy is still tried.
    failSoon(context, [cacheKey, classCode, phase, finish] { readBankCache(cacheKey, classCode, phase, finish); });
    return;
  }
  HttpClient::get(
      url,
      {{QStringLiteral("class"), classCode}, {QStringLiteral("phase"), QString::number(phase)},
       {QStringLiteral("lang"), lang}},
      kQuestionsTimeoutMs, context, [finish, cacheKey, classCode, phase](const HttpResponse& r) {
        const std::optional<Json> reply = classroomReply(r);
        if (!reply) {
          readBankCache(cacheKey, classCode, phase, finish);
          return;
        }
        const auto active = reply->find("active");
        if (active == reply->end() || !active->is_boolean() || !active->get<bool>()) {
          finish(std::nullopt);  // the phase is closed: the offline copy is neither read nor changed
          return;
        }
        qv::Expected<ServerQuestionBank> read = ServerQuestionBank::fromJson(*reply);
        // A reply that is active but does not parse as a bank also falls back to the copy, which
        // stays unchanged.
        if (!read) {
          readBankCache(cacheKey, classCode, phase, finish);
          return;
        }
        // Leaving before writeBankCache keeps an empty bank from replacing a good offline copy.
        if (read->questions().isEmpty()) {
          finish(std::nullopt);
          return;
        }
        // The bank is delivered after the attempt to store it, so the first download of a run may
        // also wait for the key lookup. Writing does not ask whether the phase is verified; that
        // test is made when the copy is read.
        writeBankCache(cacheKey, *reply, [finish, bank = std::move(read).value()] { finish(bank); });
      });
}

void QuizServerClient::submitResult(const QString& classCode, int phase, const Json& answers, const QString& lang,
                                    const QString& studentName, const std::optional<QString>& studentNis, int total,
                                    QObject* context, std::function<void(bool)> done) {
  auto finish = guarded(context, std::move(done));
  const QUrl url = endpointUrl(QStringLiteral("/api/quiz_result.php"));
  if (url.isEmpty()) {
    failSoon(context, [finish] { finish(false); });
    return;
  }
  // A missing student number is sent as an empty field, so the form has the same fields in each
  // request.
  const HttpFields form = {{QStringLiteral("class"), classCode},
                           {QStringLiteral("phase"), QString::number(phase)},
                           {QStringLiteral("name"), studentName},
                           {QStringLiteral("nis"), studentNis.value_or(QString())},
                           {QStringLiteral("lang"), lang},
                           {QStringLiteral("answers"), qv::dumpJsonString(answers)},
                           {QStringLiteral("total"), QString::number(total)}};
  // Success means that classroomReply accepted the answer; nothing else in the reply is looked at.
  HttpClient::postForm(url, form, kResultTimeoutMs, context,
                       [finish](const HttpResponse& r) { finish(classroomReply(r).has_value()); });
}
