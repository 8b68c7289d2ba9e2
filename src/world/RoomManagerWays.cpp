// The room manager's other ways into a room than LoadLevel.
#include "core/CoreLoadingManager.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/GCR.h"
#include "data/charts/AnalyticsChartData.h"
#include "data/charts/LevelChartData.h"
#include "data/charts/MiniGameChartData.h"
#include "data/charts/PartyChartData.h"
#include "data/defs/LevelDef.h"
#include "data/features/MiniGameDefs.h"
#include "data/features/SocialEventDefs.h"
// The mini-game framework keeps the id of the mini-game last asked for.
#include "world/RoomMiniGameSeam.h"
#include "net/analytics/AnalyticsManager.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/RoomJoinSuccessMessage.h"
#include "net/requests/DenRoomXtHandler.h"
#include "net/requests/HideoutXtHandler.h"
#include "net/requests/MinigameXtHandler.h"
#include "net/requests/PartyXtHandler.h"
#include "net/requests/RoomXtHandler.h"
#include "ui/framework/KVRTWindowManager.h"
#include "util/SharedUtils.h"
#include "world/RoomManager.h"

namespace {

constexpr const char* kTreasureHuntGame = "20979";
constexpr const char* kPrizeBoxGame = "74841";
constexpr const char* kPrizeBoxEntryEvent = "80226";
constexpr const char* kDefaultEntryTag = "velmoraJournal";

// The watchdog of the join that goes out now (a lost answer must not leave the screen up).
void StartJoinWatchdog() {
  // Without a manager no timeout starts, yet the caller still sends its request.
  if (RoomManager* manager = RoomManager::instance()) manager->StartTimeoutForServerResponseOnLevelLoad();
}

}  // namespace

// Hands the join to LeaveRunLobby as its callback and ignores the bool it reports, so the join
// goes out whatever the result. Without a manager the join runs at once, before this returns.
// Callers capture their arguments by value because the callback may run after their own frame is
// gone.
void RoomManager::JoinAfterLobby(std::function<void()> join) {
  if (RoomManager* manager = instance()) {
    manager->LeaveRunLobby([join = std::move(join)](bool) { join(); }, std::nullopt);
    return;
  }
  join();
}

void RoomManager::TeleportToLevel(const std::string& levelDefID, bool fromWorldMap, bool checkAlreadyInLevel) {
  RoomManager* manager = instance();
  // This check comes before the record, so a skipped teleport leaves no entry in Teleports().
  if (checkAlreadyInLevel && currentLevelID && *currentLevelID == levelDefID) return;
  // The flag is appended as text: level "12" from the world map is recorded as "12 1", otherwise
  // as "12 0".
  Teleports().push_back(levelDefID + (fromWorldMap ? " 1" : " 0"));
  if (manager) {
    manager->SetPreviousLevelDef(nullptr);
    manager->_lastTeleportFromWorldMap = fromWorldMap;
  }
  LoadLevel(levelDefID);
}

void RoomManager::SwitchCurrentLevel(const std::string& levelDefID) {
  LevelSwitches().push_back(levelDefID);
  CoreLoadingManager::SetLoadPending(true);
  if (RoomManager* manager = instance()) {
    manager->SetPreviousLevelDef(nullptr);
    manager->_lastTeleportFromWorldMap = false;
  }
  // Posts the join success message locally, so the usual success handling runs without a room
  // request being sent from here.
  auto post = [levelDefID] {
    RoomJoinSuccessMessage joined(LevelChartData::GetDefWithDefID(levelDefID, true), "", "", nullptr);
    CoreMessageManager::SendMessage(NetworkEventID::OnJoinRoomSuccess, joined);
  };
  // With a loading screen already up there is no opening to wait for, so the message goes out
  // right away. Otherwise it waits for the progress screen's callback.
  if (CoreLoadingManager::IsLoading() || CoreLoadingManager::ProgressScreenIsVisible()) {
    post();
    return;
  }
  // The flag is shared by all copies of the callback, so a callback that runs more than once still
  // posts a single join.
  auto posted = std::make_shared<bool>(false);
  CoreLoadingManager::ShowProgressScreen([post, posted] {
    if (*posted) return;
    *posted = true;
    post();
  });
}

void RoomManager::LoadPreviousLevel() {
  JoinAfterLobby([] {
    // The screen goes up and the timeout starts before the request, so even a very quick answer
    // finds both in place. The other room loads below keep the same order.
    CoreLoadingManager::ShowProgressScreen();
    StartJoinWatchdog();
    RoomXtHandler::RequestJoinPreviousRoom();
  });
}

void RoomManager::LoadHideoutLevel() {
  JoinAfterLobby([] {
    CoreLoadingManager::ShowProgressScreen();
    StartJoinWatchdog();
    HideoutXtHandler::RequestJoinPackHideout();
  });
}

void RoomManager::LoadDenLevel(const std::string& ownerName, bool confirmLanguage) {
  // Recorded before the lobby is left, so the entry exists even while the request itself is still
  // waiting.
  DenLoads().push_back(ownerName + (confirmLanguage ? " 1" : " 0"));
  JoinAfterLobby([ownerName, confirmLanguage] {
    CoreLoadingManager::ShowProgressScreen();
    StartJoinWatchdog();
    DenRoomXtHandler::RequestJoinDenByUserName(ownerName, -1, false, confirmLanguage);
  });
}

void RoomManager::LoadDenLevelViaPortal(const std::string& ownerName, bool confirmLanguage) {
  // Shares the whole path of LoadDenLevel, including its entry in DenLoads().
  LoadDenLevel(ownerName, confirmLanguage);
}

void RoomManager::LoadEpicDenLevel(const std::string& ownerName) {
  JoinAfterLobby([ownerName] {
    CoreLoadingManager::ShowProgressScreen();
    StartJoinWatchdog();
    DenRoomXtHandler::RequestJoinEpicDen(ownerName);
  });
}

void RoomManager::LoadRandomTopLevel() {
  JoinAfterLobby([] {
    CoreLoadingManager::ShowProgressScreen();
    StartJoinWatchdog();
    RoomXtHandler::RequestJoinTopLevelRoom();
  });
}

void RoomManager::LoadTreasureHunts() {
  JoinAfterLobby([] {
    // Unlike the other loads, this one shows no progress screen itself, and it adds nothing to
    // MinigameLoads() because it does not go through LoadMinigame.
    StartJoinWatchdog();
    MinigameXtHandler::Join(kTreasureHuntGame, {"0", "0"});
  });
}

void RoomManager::LoadPartyLevel(const std::string& partyDefID, bool ignoreAvailability) {
  JoinAfterLobby([partyDefID, ignoreAvailability] {
    // The lookups run once the lobby step is done. An unknown party, or a party whose level is
    // unknown, ends here silently with no screen shown and no request sent.
    auto party = PartyChartData::GetDefWithDefID(partyDefID, true);
    if (!party) return;
    auto level = LevelChartData::GetDefWithDefID(party->levelRef, true);
    if (!level) return;
    // A level that must be played as a pet is refused before the party is stored or the screen
    // opens, so there is nothing to undo.
    if (level->ForcePlayAsPet() && SharedUtils::GetAvailablePetCount() == 0) {
      SharedUtils::CheckAndShowNoPetWarning();
      return;
    }
    if (RoomManager* manager = instance()) manager->_currentPartyDef = party;
    auto sent = std::make_shared<bool>(false);
    // The request waits for the screen's callback, and the timeout starts there too, so the time
    // spent bringing up the screen does not count against the server. The shared flag keeps a
    // repeated callback from joining twice.
    CoreLoadingManager::ShowProgressScreen([partyDefID, ignoreAvailability, sent] {
      if (*sent) return;
      *sent = true;
      StartJoinWatchdog();
      PartyXtHandler::RequestJoin(partyDefID, ignoreAvailability);
    });
  });
}

void RoomManager::LoadMinigame(const std::shared_ptr<MiniGameDef>& def, const std::vector<std::string>& parameters) {
  if (!def) {
    Dbg::LogError("inMiniGameDef is NULL");
    return;
  }
  // The record is the def id and its parameters separated by spaces: game "7" with "a" and "b"
  // gives "7 a b".
  std::string load = def->defID;
  for (const std::string& parameter : parameters) load += " " + parameter;
  MinigameLoads().push_back(std::move(load));
  JoinAfterLobby([def, parameters] {
    KVRTWindowManager::CloseAll(false, nullptr);
    CoreLoadingManager::ShowProgressScreen();
    // Stored before the join is sent, so the id is already known when the answer arrives.
    RoomMiniGameSeam::SetLastLoadedGameID(def->defID);
    StartJoinWatchdog();
    MinigameXtHandler::Join(def->defID, parameters);
  });
}

void RoomManager::LoadSuperBox(const std::string& analyticsTag) {
  if (AnalyticsManager* analytics = AnalyticsManager::instance()) {
    // Without a chart instance the event is null, and the analytics call is still made with that
    // null event.
    const auto event =
        AnalyticsChartData::HasInstance() ? AnalyticsChartData::GetDefWithDefID(kPrizeBoxEntryEvent, false) : nullptr;
    analytics->KVEvent(event.get(), analyticsTag.empty() ? kDefaultEntryTag : analyticsTag, "/entry/");
  }
  // An unknown def reaches LoadMinigame as null, which logs it and sends nothing. The entry event
  // above has been reported by then.
  LoadMinigame(MiniGameChartData::GetDefWithDefID(kPrizeBoxGame, true), {});
}

void RoomManager::Server_OnMinigameJoin(Message& message) {
  // Success changes nothing here. Only a refusal ends the wait, by the steps below.
  if (message.GetParam<bool>("success")) return;
  // Stopped first, so the timeout cannot fire later for a join that has already been answered.
  StopTimeoutForServerResponseOnLevelLoad();
  KVRTWindowManager::QueuePopupOK(message.GetParam<std::string>("message"), "");
  CoreLoadingManager::Close();
}
