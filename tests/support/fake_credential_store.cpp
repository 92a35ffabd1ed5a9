/*
 * Serves reads, writes and removals from a hash, with the status picked from two switches.
 * Counters and hash change during the call itself; only the callback waits for the event loop.
 */
#include "fake_credential_store.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace qvtest {

namespace {
template <class F>
void later(QObject* context, F fn) {
  // The timer is tied to the context: if that object is destroyed first, the callback never runs.
  // Without a context the application object takes its place, so it must exist.
  QTimer::singleShot(0, context ? context : QCoreApplication::instance(), std::move(fn));
}
}  // namespace

FakeCredentialStore::FakeCredentialStore() { CredentialStore::setInstance(this); }

FakeCredentialStore::~FakeCredentialStore() {
  // A store installed after this one stays in place.
  if (CredentialStore::instance() == this) CredentialStore::setInstance(nullptr);
}

void FakeCredentialStore::read(const QString& key, QObject* context, ReadDone done) {
  ++reads;
  // Unavailable wins over failing; "missing" is provisional until the lookup below.
  ReadStatus status = !available ? ReadStatus::unavailable : failing ? ReadStatus::failed : ReadStatus::missing;
  QByteArray secret;
  if (status == ReadStatus::missing && secrets.contains(key)) {
    status = ReadStatus::found;
    secret = secrets.value(key);
  }
  later(context, [done, status, secret] { done(status, secret); });
}

void FakeCredentialStore::write(const QString& key, const QByteArray& secret, QObject* context, WriteDone done) {
  ++writes;
  const WriteStatus status = !available ? WriteStatus::unavailable : failing ? WriteStatus::failed : WriteStatus::ok;
  if (status == WriteStatus::ok) secrets.insert(key, secret);
  later(context, [done, status] { done(status); });
}

void FakeCredentialStore::remove(const QString& key, QObject* context, WriteDone done) {
  ++removals;
  const WriteStatus status = !available ? WriteStatus::unavailable : failing ? WriteStatus::failed : WriteStatus::ok;
  if (status == WriteStatus::ok) secrets.remove(key);
  later(context, [done, status] { done(status); });
}

}  // namespace qvtest
