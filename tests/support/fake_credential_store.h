#pragma once
// An in-memory credential store for tests: installed while it lives, answers
// on the next turn of the event loop like the system's store. `available`
// false acts like a desktop without a keyring service ("unavailable");
// `failing` like a store that refuses (locked, access denied).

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
  void remove(const QString& key, QObject* context, WriteDone done) override;

  QHash<QString, QByteArray> secrets;
  bool available = true;
  bool failing = false;
  int reads = 0;
  int writes = 0;
  int removals = 0;
};

}  // namespace qvtest
