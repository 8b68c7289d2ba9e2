// The offline fake server's account road: the stand-in of the web service that names a game
// server for account creation, the account zone's log-in and guest accounts ("lcg").
#include <string>
#include <vector>

#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/charts/AvatarChartData.h"
#include "net/LoginStatus.h"
#include "net/connection/FakeServerManager.h"
#include "net/replies/NetworkEventID.h"
#include "util/InvariantNumber.h"

namespace {

// "lcg": the language and the version, then the creation choices (the animal's def id and its
// three name ids first).
constexpr size_t kAnimalField = 2;
constexpr size_t kFirstNameField = 3;

}  // namespace

void FakeServerManager::FindServerForCreateAccount() {
  FakeServerManager* fake = instance();
  if (!fake || fake->OnProduction()) return;
  Dbg::Log("Fake server: game server for account creation");
  fake->announceServerForCreate_ = true;
}

void FakeServerManager::LoginToAccountZone() {
  if (OnProduction()) return;
  Dbg::Log("Fake server: account zone log-in");
  announceAccountZone_ = true;
}

void FakeServerManager::AnnounceAccountSteps() {
  if (announceServerForCreate_) {
    announceServerForCreate_ = false;
    CoreMessageManager::SendMessageOld(NetworkEventID::OnApiLogin, {"status", LoginStatus::Success});
  }
  if (announceAccountZone_) {
    announceAccountZone_ = false;
    CoreMessageManager::SendMessageOld(NetworkEventID::OnSfsLogin, {"success", true, "error", std::string()});
  }
}

const FakeServerManager::GuestAccount* FakeServerManager::FindGuest(std::string_view userName) const {
  for (const GuestAccount& guest : guests_)
    if (guest.userName == userName) return &guest;
  return nullptr;
}

void FakeServerManager::CreateGuestAccount(const std::vector<std::string>& params) {
  const std::string defId = params.size() > kAnimalField ? params[kAnimalField] : std::string();
  if (params.size() < kFirstNameField + 3 || !AvatarChartData::GetDefWithDefID(defId, false)) {
    Dbg::LogError("Fake server: no animal " + defId + " for a guest account");
    return Reply({"lcg", "-1", "0"});
  }
  const std::string number = Invariant::ToString(static_cast<int32_t>(guests_.size()) + 1);
  GuestAccount guest{"Guest" + number, "guest-token-" + number, defId,
                     params[kFirstNameField] + "|" + params[kFirstNameField + 1] + "|" + params[kFirstNameField + 2]};
  Dbg::Log("Fake server: guest account " + guest.userName + " made with animal " + defId + " named " +
           guest.avatarName);
  guests_.push_back(guest);
  Reply({"lcg", "-1", "1", guest.userName, guest.token});
}
