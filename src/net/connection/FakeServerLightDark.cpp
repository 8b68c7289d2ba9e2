// The offline fake server's event rooms: the light-versus-dark event's progress and the turret
// game's state and result, as room events of the level named by the build setting
// "fakeServerLightDark"; the pack hideout's colour cloud.
#include <memory>
#include <string>

#include "core/logging/Dbg.h"
#include "engine/Routine.h"
#include "net/connection/FakeServerManager.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/NetworkManager.h"
#include "util/DateTime.h"
#include "util/InvariantNumber.h"

namespace {

constexpr const char* kLightDarkServerName = "server";
constexpr double kLightDarkReadySeconds = 30;
constexpr float kLightDarkResultDelay = 3;

}  // namespace

void FakeServerManager::PushLightDarkEvent() {
  const NetworkManager* network = NetworkManager::instance();
  if (!network) return;
  const DateTime next = network->GetCurrentVelmoraTime().AddSeconds(kLightDarkReadySeconds);
  const int64_t nextMs = static_cast<int64_t>((next - DateTime(1970, 1, 1)).TotalMilliseconds());
  Dbg::Log("Fake server: light-versus-dark progress 60, light 300, dark 299; the turret game is Ready");
  Reply({"re", "-1", "84029", kLightDarkServerName, "60", "300", "299"});
  Reply({"re", "-1", "84204", kLightDarkServerName, "1", Invariant::ToString(nextMs)});
  StartCoroutine(PushLightDarkResult(this));
}

Engine::Routine FakeServerManager::PushLightDarkResult(Engine::Ref<FakeServerManager> self) {
  co_yield Engine::WaitForSeconds{kLightDarkResultDelay};
  if (!self) co_return;
  Dbg::Log("Fake server: light-versus-dark round result, light 5, dark 2");
  self->Reply({"re", "-1", "84207", kLightDarkServerName, "5", "2", "0"});
}

void FakeServerManager::UseColorCloud(const std::string& cmd) {
  const std::shared_ptr<UserInfo> me = UserInfo::Me::User();
  const std::string user = std::to_string(me ? me->sfsUserId() : -1);
  if (cmd == "dccu") {
    Dbg::Log("Fake server: user " + user + " uses the colour cloud");
    return Reply({"dccu", "-1", user});
  }
  Dbg::Log("Fake server: user " + user + " is painted 2966 and 2965");
  Reply({"dccp", "-1", user, "2966", "2965"});
}
