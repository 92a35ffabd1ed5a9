#include "app/keychain_credential_store.h"

#include <QPointer>

#ifdef QUORVANE_HAVE_KEYCHAIN
#include <qt6keychain/keychain.h>
#endif

namespace {

#ifdef QUORVANE_HAVE_KEYCHAIN
const QString kService = QStringLiteral("Quorvane");

class KeychainStore : public CredentialStore {
 public:
  void read(const QString& key, QObject* context, ReadDone done) override {
    auto* job = new QKeychain::ReadPasswordJob(kService);
    job->setAutoDelete(true);
    job->setKey(key);
    const bool hasContext = context != nullptr;
    QPointer<QObject> guard(context);
    QObject::connect(job, &QKeychain::Job::finished, [job, hasContext, guard, done](QKeychain::Job*) {
      if (hasContext && !guard) return;
      if (job->error() == QKeychain::NoError) {
        done(ReadStatus::found, job->binaryData());
      } else if (job->error() == QKeychain::EntryNotFound) {
        done(ReadStatus::missing, {});
      } else {
        done(ReadStatus::failed, {});
      }
    });
    job->start();
  }

  void write(const QString& key, const QByteArray& secret, QObject* context, WriteDone done) override {
    auto* job = new QKeychain::WritePasswordJob(kService);
    job->setAutoDelete(true);
    job->setKey(key);
    job->setBinaryData(secret);
    const bool hasContext = context != nullptr;
    QPointer<QObject> guard(context);
    QObject::connect(job, &QKeychain::Job::finished, [job, hasContext, guard, done](QKeychain::Job*) {
      if (hasContext && !guard) return;
      done(job->error() == QKeychain::NoError);
    });
    job->start();
  }
};
#endif

}  // namespace

void installSystemCredentialStore() {
#ifdef QUORVANE_HAVE_KEYCHAIN
  static KeychainStore store;
  CredentialStore::setInstance(&store);
#endif
}
