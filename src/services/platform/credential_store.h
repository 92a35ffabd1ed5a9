#pragma once
// The platform's protected credential store, as the engine sees it: secrets
// by key, read and written asynchronously. The application installs the
// system's store at start-up; tests install a fake. With none installed every
// read fails, and whatever needs a secret goes without (there is no
// plain-text fallback).

#include <QByteArray>
#include <QString>
#include <functional>

class QObject;

class CredentialStore {
 public:
  enum class ReadStatus { found, missing, failed };
  using ReadDone = std::function<void(ReadStatus, const QByteArray& secret)>;
  using WriteDone = std::function<void(bool ok)>;

  virtual ~CredentialStore() = default;
  // Callbacks run only while `context` lives.
  virtual void read(const QString& key, QObject* context, ReadDone done) = 0;
  virtual void write(const QString& key, const QByteArray& secret, QObject* context, WriteDone done) = 0;

  // The installed store, or nullptr.
  static CredentialStore* instance();
  static void setInstance(CredentialStore* store);
};
