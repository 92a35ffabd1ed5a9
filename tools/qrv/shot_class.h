#pragma once
// qrv shot: the classroom of the screens that talk to a loopback classroom
// server: a credential store that keeps secrets for this picture only, the
// picture's preferences as the shared ones, and the student's profile (class
// RPL-XA, Adi Pratama, 24A001) pointing at the server.
#include <QString>
#include <optional>

#include "shot_registry.h"

namespace qvtest {
class ClassSimulator;
class FakeClassroomServer;
}  // namespace qvtest

namespace qrv {

// The store, the preferences and the profile, on the server at `baseUrl`.
void useShotClassProfile(ShotContext& ctx, const QString& baseUrl);

struct ShotClass {
  qvtest::FakeClassroomServer* server = nullptr;
  qvtest::ClassSimulator* sim = nullptr;
};

// The class simulator playing tests/data/classroom/class.json, the profile
// pointing at it; nullopt with `failure` set when the script does not load.
std::optional<ShotClass> startSampleClass(ShotContext& ctx, QString* failure);

}  // namespace qrv
