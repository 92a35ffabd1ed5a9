#include "data/builtin_challenges.h"

#include <QFile>

#include "services/core/logging.h"

// The engine is a static library: its resources are registered by a call,
// not by the linker. Outside any namespace, as Q_INIT_RESOURCE requires.
static void registerDataResources() { Q_INIT_RESOURCE(data_resources); }

namespace {

QList<FlowchartChallenge> readBuiltins() {
  registerDataResources();
  QFile file(QStringLiteral(":/data/builtin_challenges.json"));
  QList<FlowchartChallenge> list;
  if (!file.open(QIODevice::ReadOnly)) {
    qCCritical(lcProgress).noquote() << "[challenge] built-in challenges missing from the resources";
    return list;
  }
  try {
    for (const Json& record : qv::parseJson(file.readAll())) list.append(FlowchartChallenge::fromJson(record));
  } catch (const qv::JsonError& e) {
    qCCritical(lcProgress).noquote() << "[challenge] built-in challenges do not read:" << e.what();
    list.clear();
  }
  return list;
}

}  // namespace

const QList<FlowchartChallenge>& builtinChallenges() {
  static const QList<FlowchartChallenge> list = readBuiltins();
  return list;
}

const QStringList& builtinChallengeIds() {
  static const QStringList ids = [] {
    QStringList out;
    for (const FlowchartChallenge& c : builtinChallenges()) out << c.id;
    return out;
  }();
  return ids;
}
