/*
 * Tracks how a duel ends and whether it can be played again, using four flags that network
 * messages and the game's own calls set. GameOver runs the hook for the outcome, and each hook
 * reports through SetResult to the after-game flow. A rematch runs from ShowRematchWindow through
 * SendRematchRequest to WaitForOpponentRematch, which polls the flags and ends in HandleRematch or
 * an exit.
 */
#include "minigames/framework/PVPGameBase.h"

#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "data/charts/LocalizationChartData.h"
#include "data/features/MiniGameDefs.h"
#include "minigames/framework/MiniGamePopupUIManager.h"
#include "minigames/framework/PostPVPManager.h"
#include "model/UserInfoMe.h"
#include "net/analytics/RemoteAnalyticsManager.h"
#include "net/requests/AchievementXtHandler.h"
#include "net/requests/MinigameXtHandler.h"

namespace MiniGames {

namespace {

using PVPResult = PostPVPManager::PostPVPResult::PVPResult;

// A game without a definition yields an empty id, so events and achievement requests still go out.
std::string DuelDefId(const ::MiniGameBase& game) { return game.miniGameDef ? game.miniGameDef->defID : std::string(); }

}  // namespace

void PVPGameCore::SetUpAvatars(const std::vector<MiniGameAvatarInfo>& avatars) {
  const std::string me = UserInfo::Me::UserName();
  for (const MiniGameAvatarInfo& entry : avatars)
    if (entry.userName != me) {
      // If no other player is listed, `_opponentInfo` keeps its earlier value.
      _opponentInfo = entry;
      break;
    }
  ::MiniGameBase::SetUpAvatars(avatars);
}

// The same notice means different things by time: before the end it turns a later win into a win
// by quitting, afterwards it only rules out a rematch. Neither flag is cleared again, not even by
// HandleRematch.
void PVPGameCore::OnOpponentLeave() {
  Dbg::LogError("PVPGameBase OnOpponentLeave");
  if (_gameHasEnded)
    _opponentLeft = true;
  else
    _opponentQuit = true;
}

void PVPGameCore::HandleMessage(const std::string& subCommand, const Fields& list) {
  ::MiniGameBase::HandleMessage(subCommand, list);
  if (subCommand == "mr") _opponentRematchRequested = true;
}

void PVPGameCore::GameOver(EWinCondition outcome) {
  RecordOutcome(outcome);
  // Set before the outcome hooks run, so that an ExitGame called from one of them does not replace
  // the real result with `QUIT`.
  _gameHasEnded = true;
  if (outcome == EWinCondition::SUCCESS) {
    _opponentQuit ? SuccessFromQuit() : Success();
    AchievementXtHandler::RequestAchievementProgress({"45200", "45199"}, DuelDefId(*this), 1);
  } else if (outcome == EWinCondition::TIE) {
    Tie();
  } else if (outcome == EWinCondition::FAILURE) {
    Failure();
  }
  UpdatePlayCount(outcome);
  LogDuelEvent("pvp_round_finished");
}

void PVPGameCore::Success() {
  ::MiniGameBase::Success();
  SetResult(static_cast<int32_t>(PVPResult::WON));
}

void PVPGameCore::SuccessFromQuit() { SetResult(static_cast<int32_t>(PVPResult::WON_BY_QUIT)); }

void PVPGameCore::Failure() {
  ::MiniGameBase::Failure();
  SetResult(static_cast<int32_t>(PVPResult::LOST));
}

void PVPGameCore::Tie() {
  ::MiniGameBase::Tie();
  SetResult(static_cast<int32_t>(PVPResult::TIED));
}

void PVPGameCore::ExitGame() {
  // A finished game has already handed over its result, which must not be overwritten here. The
  // "pvp_quit" event below is logged on every exit, finished or not.
  if (!_gameHasEnded && PostPVPManager::instance()) SetResult(static_cast<int32_t>(PVPResult::QUIT));
  ::MiniGameBase::ExitGame();
  LogDuelEvent("pvp_quit");
}

// Takes a plain integer that must be a PVPResult value, as it is cast back unchecked. Without a
// PostPVPManager the result is dropped.
void PVPGameCore::SetResult(int32_t result) const {
  if (PostPVPManager* flow = PostPVPManager::instance())
    flow->SetPostPVPResult(miniGameID, _opponentInfo.userName, static_cast<PVPResult>(result));
}

void PVPGameCore::LogDuelEvent(const char* eventName) const {
  RemoteAnalyticsManager::LogEventWithUUID(eventName, false, {{"minigame_def_id", DuelDefId(*this)}});
}

// --- rematch ---

void PVPGameCore::ShowRematchWindow() {
  if (_opponentLeft || _opponentQuit) {
    ExitGame();
    return;
  }
  // The buttons hold a reference instead of `this`, because the window can outlive the game; a
  // press then does nothing.
  const Engine::Ref<PVPGameCore> self(this);
  MiniGamePopupUIManager::PopupAlertRematch(
      [self] {
        if (PVPGameCore* game = self.get()) game->SendRematchRequest();
      },
      [self] {
        if (PVPGameCore* game = self.get()) game->ExitGame();
      });
}

void PVPGameCore::SendRematchRequest() {
  if (MiniGamePopupUIManager* popups = MiniGamePopupUIManager::Instance())
    if (MiniGamePopup* choice = popups->Slot(MiniGamePopupType::AlertChoiceRematch)) choice->ClosePopup();
  MinigameXtHandler::SendMessage(miniGameID, {"mr"});
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(WaitForOpponentRematch(Engine::Ref<PVPGameCore>(this)));
  LogDuelEvent("pvp_rematch");
}

// Static, since the runner and not the game drives it. The game is looked up again after every
// pause, and the loop ends by itself once the game is destroyed.
Engine::Routine PVPGameCore::WaitForOpponentRematch(Engine::Ref<PVPGameCore> game) {
  MiniGamePopupUIManager::PopupAlertWaitingForRematch([game] {
    if (PVPGameCore* g = game.get()) g->ExitGame();
  });
  while (PVPGameCore* g = game.get()) {
    if (g->_opponentLeft || g->_opponentQuit) {
      MiniGamePopupUIManager::PopupAlertSimple(LocalizationChartData::Get("43093"), LocalizationChartData::Get("33319"),
                                               [game] {
                                                 if (PVPGameCore* left = game.get()) left->ExitGame();
                                               });
      // Leaves the loop rather than the routine, so the waiting window is still closed below, as
      // it is on every other way out.
      break;
    }
    if (g->_opponentRematchRequested) {
      g->HandleRematch();
      break;
    }
    co_yield nullptr;
  }
  if (MiniGamePopupUIManager* popups = MiniGamePopupUIManager::Instance())
    if (MiniGamePopup* waiting = popups->Slot(MiniGamePopupType::AlertWaitingForRematch)) waiting->ClosePopup();
}

void PVPGameCore::HandleRematch() {
  // The request is used up before the new match starts; left set, it would trigger the following
  // rematch without the opponent asking. Clearing `_gameHasEnded` makes a departure during the new
  // match count as quitting again.
  _opponentRematchRequested = false;
  _gameHasEnded = false;
  DoRematch();
}

}  // namespace MiniGames
