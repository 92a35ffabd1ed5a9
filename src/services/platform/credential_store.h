#pragma once
// The platform's protected credential store, as the engine sees it: secrets
// by key, read, written and removed asynchronously. The application installs
// the system's store at start-up; tests install a fake. With none installed,
// or when the desktop offers no store (no keyring service), every call answers
// "unavailable", and whatever needs a secret goes without or keeps it in
// memory for the run. There is no plain-text fallback.

#include <QByteArray>
#include <QString>
#include <functional>

class QObject;

class CredentialStore {
 public:
  enum class ReadStatus { found, missing, failed, unavailable };
  // failed: the store exists but refused (locked, access denied, a write error);
  // unavailable: there is no store to ask.
  enum class WriteStatus { ok, failed, unavailable };
  using ReadDone = std::function<void(ReadStatus, const QByteArray& secret)>;
  using WriteDone = std::function<void(WriteStatus)>;

  virtual ~CredentialStore() = default;
  // Callbacks run only while `context` lives.
  virtual void read(const QString& key, QObject* context, ReadDone done) = 0;
  virtual void write(const QString& key, const QByteArray& secret, QObject* context, WriteDone done) = 0;
  // Removing a key that is not there is ok.
  virtual void remove(const QString& key, QObject* context, WriteDone done) = 0;

  // The installed store, or nullptr.
  static CredentialStore* instance();
  static void setInstance(CredentialStore* store);

  // The installed store's calls, answering "unavailable" (on the next turn of
  // the event loop) when none is installed.
  static void readSecret(const QString& key, QObject* context, ReadDone done);
  static void writeSecret(const QString& key, const QByteArray& secret, QObject* context, WriteDone done);
  static void removeSecret(const QString& key, QObject* context, WriteDone done);
};
