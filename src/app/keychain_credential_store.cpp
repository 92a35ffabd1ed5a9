/*
 * Turns QtKeychain's job objects into the CredentialStore's callback interface. Each call first
 * asks the session bus whether a keyring service can be reached; if not, a zero timer delivers
 * "unavailable". Otherwise a job is made, given its key and passed to whenFinished(), which starts
 * it and maps its result back through the caller's callback. In both cases the callback is dropped
 * if the context object has died meanwhile.
 */
#include "app/keychain_credential_store.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QPointer>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace {

// Entries are stored and looked up under this name, so a changed name would no longer find those
// already saved.
const QString kService = QStringLiteral("Quorvane");

// Whether the session has a keyring service to ask: one running, or one the
// bus starts on demand. Without one every call answers "unavailable" at once
// (a login then holds for the run), and a failure of a service that is there
// stays a failure with its own message.
bool keyringReachable() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface()) return false;
  const QStringList services = {QStringLiteral("org.freedesktop.secrets"), QStringLiteral("org.kde.kwalletd6"),
                                QStringLiteral("org.kde.kwalletd5"), QStringLiteral("org.kde.kwalletd")};
  const QStringList activatable = bus.interface()->activatableServiceNames();
  for (const QString& name : services)
    if (bus.interface()->isServiceRegistered(name) || activatable.contains(name)) return true;
  return false;
}

// The zero timer puts the answer off to the event loop, so the caller's callback does not run
// inside read(), write() or remove(), just as with a real job.
template <class F>
void answerUnavailable(QObject* context, F fn) {
  // A null QPointer cannot tell "no context was given" from "the context has died", so the first
  // case is remembered apart. Without a context the callback runs regardless.
  const bool hasContext = context != nullptr;
  QPointer<QObject> guard(context);
  QTimer::singleShot(0, QCoreApplication::instance(), [hasContext, guard, fn] {
    if (hasContext && !guard) return;
    fn();
  });
}

// No keyring service to talk to, as opposed to one that refused.
bool noService(const QKeychain::Job& job) {
  return job.error() == QKeychain::NoBackendAvailable || job.error() == QKeychain::NotImplemented;
}

CredentialStore::WriteStatus writeStatus(const QKeychain::Job& job) {
  if (job.error() == QKeychain::NoError) return CredentialStore::WriteStatus::ok;
  return noService(job) ? CredentialStore::WriteStatus::unavailable : CredentialStore::WriteStatus::failed;
}

// Shared end of the three operations. The job deletes itself after finishing, so a callback must
// copy what it needs and not keep the reference.
template <class Done>
void whenFinished(QKeychain::Job* job, QObject* context, Done done) {
  job->setAutoDelete(true);
  // Never the plain-text file qtkeychain can fall back to.
  job->setInsecureFallback(false);
  const bool hasContext = context != nullptr;
  QPointer<QObject> guard(context);
  QObject::connect(job, &QKeychain::Job::finished, [hasContext, guard, done](QKeychain::Job* finished) {
    if (hasContext && !guard) return;
    done(*finished);
  });
  // Started last, once the settings and the connection are in place.
  job->start();
}

class KeychainStore : public CredentialStore {
 public:
  void read(const QString& key, QObject* context, ReadDone done) override {
    if (!keyringReachable()) return answerUnavailable(context, [done] { done(ReadStatus::unavailable, {}); });
    auto* job = new QKeychain::ReadPasswordJob(kService);
    job->setKey(key);
    whenFinished(job, context, [done](QKeychain::Job& finished) {
      auto& readJob = static_cast<QKeychain::ReadPasswordJob&>(finished);
      if (readJob.error() == QKeychain::NoError) {
        done(ReadStatus::found, readJob.binaryData());
      } else if (readJob.error() == QKeychain::EntryNotFound) {
        done(ReadStatus::missing, {});
      } else {
        done(noService(readJob) ? ReadStatus::unavailable : ReadStatus::failed, {});
      }
    });
  }

  void write(const QString& key, const QByteArray& secret, QObject* context, WriteDone done) override {
    if (!keyringReachable()) return answerUnavailable(context, [done] { done(WriteStatus::unavailable); });
    auto* job = new QKeychain::WritePasswordJob(kService);
    job->setKey(key);
    job->setBinaryData(secret);
    whenFinished(job, context, [done](QKeychain::Job& finished) { done(writeStatus(finished)); });
  }

  void remove(const QString& key, QObject* context, WriteDone done) override {
    if (!keyringReachable()) return answerUnavailable(context, [done] { done(WriteStatus::unavailable); });
    auto* job = new QKeychain::DeletePasswordJob(kService);
    job->setKey(key);
    whenFinished(job, context, [done](QKeychain::Job& finished) {
      // An entry that is already absent counts as removed, so removing the same key twice succeeds
      // both times.
      done(finished.error() == QKeychain::EntryNotFound ? WriteStatus::ok : writeStatus(finished));
    });
  }
};

}  // namespace

void installSystemCredentialStore() {
  // The static object lives on after this function returns, so the pointer given to setInstance()
  // stays valid while the program runs.
  static KeychainStore store;
  CredentialStore::setInstance(&store);
}
