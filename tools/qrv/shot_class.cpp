/*
 * Sets up the process-wide state that the classroom screens read: an in-memory credential store,
 * the shared preferences and a sample student's profile. startSampleClass() starts the server and
 * the simulator first, because the profile needs the server's address. The store and the
 * preferences are installed before the profile is applied.
 */
#include "shot_class.h"

#include <QHash>
#include <QMainWindow>
#include <QTimer>

#include "services/core/preferences.h"
#include "services/platform/credential_store.h"
#include "services/platform/quiz_server_client.h"
#include "shell/app_scope.h"
#include "support/class_simulator.h"

namespace qrv {

namespace {

class PictureStore : public CredentialStore {
 public:
  // The answer comes from the event loop, after read() has returned, but its content is fixed now:
  // a write in between does not change it. If the context is destroyed first, no answer comes.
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

}  // namespace

void useShotClassProfile(ShotContext& ctx, const QString& baseUrl) {
  // Static because setInstance() is given its address, which must stay valid after this function
  // returns.
  static PictureStore store;
  CredentialStore::setInstance(&store);
  Preferences::setShared(&ctx.scope.preferences());
  QuizServerClient::applySettings(
      {QStringLiteral("RPL-XA"), baseUrl, QStringLiteral("Adi Pratama"), QStringLiteral("24A001")});
}

std::optional<ShotClass> startSampleClass(ShotContext& ctx, QString* failure) {
  ShotClass c;
  c.server = new qvtest::FakeClassroomServer(&ctx.window);
  c.sim = new qvtest::ClassSimulator(*c.server, &ctx.window);
  if (!c.sim->loadFile(QStringLiteral(QRV_TEST_DATA_DIR "/classroom/class.json"), failure)) return std::nullopt;
  useShotClassProfile(ctx, c.server->baseUrl());
  return c;
}

}  // namespace qrv
