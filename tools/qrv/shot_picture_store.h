#pragma once
// qrv shot: a credential store that keeps secrets for one picture only, for
// the screens that talk to a loopback classroom server.
#include <QHash>
#include <QTimer>

#include "services/platform/credential_store.h"

namespace qrv {

class PictureStore : public CredentialStore {
 public:
  void read(const QString& key, QObject* context, ReadDone done) override {
    const bool found = secrets_.contains(key);
    const QByteArray secret = secrets_.value(key);
    QTimer::singleShot(0, context, [done, found, secret] { done(found ? ReadStatus::found : ReadStatus::missing, secret); });
  }
  void write(const QString& key, const QByteArray& secret, QObject* context, WriteDone done) override {
    secrets_.insert(key, secret);
    QTimer::singleShot(0, context, [done] { done(WriteStatus::ok); });
  }
  void remove(const QString& key, QObject* context, WriteDone done) override {
    secrets_.remove(key);
    QTimer::singleShot(0, context, [done] { done(WriteStatus::ok); });
  }

 private:
  QHash<QString, QByteArray> secrets_;
};

}  // namespace qrv
