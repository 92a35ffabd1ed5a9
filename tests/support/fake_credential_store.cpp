#include "fake_credential_store.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace qvtest {

FakeCredentialStore::FakeCredentialStore() { CredentialStore::setInstance(this); }

FakeCredentialStore::~FakeCredentialStore() {
  if (CredentialStore::instance() == this) CredentialStore::setInstance(nullptr);
}

void FakeCredentialStore::read(const QString& key, QObject* context, ReadDone done) {
  ++reads;
  ReadStatus status = ReadStatus::failed;
  QByteArray secret;
  if (available) {
    status = secrets.contains(key) ? ReadStatus::found : ReadStatus::missing;
    secret = secrets.value(key);
  }
  QTimer::singleShot(0, context ? context : QCoreApplication::instance(),
                     [done, status, secret] { done(status, secret); });
}

void FakeCredentialStore::write(const QString& key, const QByteArray& secret, QObject* context, WriteDone done) {
  ++writes;
  const bool ok = available;
  if (ok) secrets.insert(key, secret);
  QTimer::singleShot(0, context ? context : QCoreApplication::instance(), [done, ok] { done(ok); });
}

}  // namespace qvtest
