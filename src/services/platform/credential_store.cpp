/*
 * Forwards secret reads, writes and removals to the one installed store, or answers "unavailable"
 * itself when there is none. That fallback answer goes through later(), so the callback runs after
 * the call has returned, and not at all once the given context is gone.
 */
#include "services/platform/credential_store.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace {
// A bare pointer that is not deleted here: whoever installs a store must keep it alive while it is
// installed.
CredentialStore* installed = nullptr;

void later(QObject* context, std::function<void()> fn) {
  // Kept apart from guard, since a QPointer is null both for no context and for a destroyed one.
  const bool hasContext = context != nullptr;
  QPointer<QObject> guard(context);
  QTimer::singleShot(0, QCoreApplication::instance(), [hasContext, guard, fn = std::move(fn)] {
    if (hasContext && !guard) return;
    fn();
  });
}
}  // namespace

CredentialStore* CredentialStore::instance() { return installed; }
void CredentialStore::setInstance(CredentialStore* store) { installed = store; }

void CredentialStore::readSecret(const QString& key, QObject* context, ReadDone done) {
  if (installed) {
    installed->read(key, context, std::move(done));
    return;
  }
  later(context, [done = std::move(done)] { done(ReadStatus::unavailable, {}); });
}

void CredentialStore::writeSecret(const QString& key, const QByteArray& secret, QObject* context, WriteDone done) {
  if (installed) {
    installed->write(key, secret, context, std::move(done));
    return;
  }
  later(context, [done = std::move(done)] { done(WriteStatus::unavailable); });
}

void CredentialStore::removeSecret(const QString& key, QObject* context, WriteDone done) {
  if (installed) {
    installed->remove(key, context, std::move(done));
    return;
  }
  later(context, [done = std::move(done)] { done(WriteStatus::unavailable); });
}
