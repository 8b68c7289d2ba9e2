// The offline fake server's side of flight: the flying flag ("afl") of the player's avatar. There
// are no other players to relay it to, so it is only logged.
#include <string>
#include <vector>

#include "core/logging/Dbg.h"
#include "net/connection/FakeServerManager.h"

void FakeServerManager::AvatarFlight(const std::vector<std::string>& params) {
  const std::string flag = params.empty() ? std::string() : params[0];
  if (flag != "1" && flag != "0") {
    Dbg::LogError("Fake server: bad flight flag \"" + flag + "\"");
    return;
  }
  DBG_LOG("Fake server: avatar flight " + flag);
}
