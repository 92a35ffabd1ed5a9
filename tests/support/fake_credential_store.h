#pragma once
// An in-memory credential store for tests: installed while it lives, answers
// on the next turn of the event loop like the system's store, and can be
// switched to "unavailable" to act like a desktop without one.

#include <QHash>
#include <QObject>

#include "services/platform/credential_store.h"

namespace qvtest {

class FakeCredentialStore : public CredentialStore {
 public:
  FakeCredentialStore();   // installs itself
  ~FakeCredentialStore() override;  // uninstalls itself

  void read(const QString& key, QObject* context, ReadDone done) override;
  void write(const QString& key, const QByteArray& secret, QObject* context, WriteDone done) override;

  QHash<QString, QByteArray> secrets;
  bool available = true;
  int reads = 0;
  int writes = 0;
};

}  // namespace qvtest
