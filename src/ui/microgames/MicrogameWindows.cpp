// The six microgame windows' own steps (least forms over MicrogameWindow).
#include "actors/Actor_Mover_World.h"
#include "actors/Avatar_Local.h"
#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "net/requests/MicrogameXtHandler.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/microgames/UI_Window_BirdWatching.h"
#include "ui/microgames/UI_Window_CupGame.h"
#include "ui/microgames/UI_Window_EmberMelt.h"
#include "ui/microgames/UI_Window_LuckyShovel.h"
#include "ui/microgames/UI_Window_MayFlowers.h"
#include "ui/microgames/UI_Window_PotOGoldGame.h"

namespace {

template <class W>
Engine::MemberTable MicrogameMembers() {
  // MicrogameWindow declares no member table of its own, so the base named here is the class above
  // it.
  return Engine::MemberTableBuilder<W>(W::_windowId).template Base<KVRTWindow>().Build();
}

// Seconds between the server's end and the close, for the games that use CloseAfter without a time
// of their own.
constexpr float kMicrogameCloseDelay = 1.0f;
constexpr float kEmberBurnOut = 1.5f;

}  // namespace

Engine::MemberTable UI_Window_LuckyShovel::MakeMemberTable() { return MicrogameMembers<UI_Window_LuckyShovel>(); }
Engine::MemberTable UI_Window_BirdWatching::MakeMemberTable() { return MicrogameMembers<UI_Window_BirdWatching>(); }
Engine::MemberTable UI_Window_EmberMelt::MakeMemberTable() { return MicrogameMembers<UI_Window_EmberMelt>(); }
Engine::MemberTable UI_Window_PotOGoldGame::MakeMemberTable() { return MicrogameMembers<UI_Window_PotOGoldGame>(); }
Engine::MemberTable UI_Window_MayFlowers::MakeMemberTable() { return MicrogameMembers<UI_Window_MayFlowers>(); }
Engine::MemberTable UI_Window_CupGame::MakeMemberTable() { return MicrogameMembers<UI_Window_CupGame>(); }
KVRT_BUNDLE_COMPONENT(UI_Window_LuckyShovel);
KVRT_BUNDLE_COMPONENT(UI_Window_BirdWatching);
KVRT_BUNDLE_COMPONENT(UI_Window_EmberMelt);
KVRT_BUNDLE_COMPONENT(UI_Window_PotOGoldGame);
KVRT_BUNDLE_COMPONENT(UI_Window_MayFlowers);
KVRT_BUNDLE_COMPONENT(UI_Window_CupGame);

// --- lucky shovel ---

void UI_Window_LuckyShovel::OnServerGameOver() {
  // Clearing this flag also makes the default TakesState drop later states. The window stays
  // current, since only its close gives that up.
  gameRunning_ = false;
  gameOver_ = true;
}

// Reached through OnClose however the window closes, so the end request goes out even when the
// server ended the game first. A close before the server's end leaves gameOver_ false.
void UI_Window_LuckyShovel::EndGame() {
  gameRunning_ = false;
  boardDropped = true;
  MicrogameXtHandler::MakeGameEndRequest();
}

// --- bird watching ---

void UI_Window_BirdWatching::OnServerGameOver() {
  gameRunning_ = false;
  gameOver_ = true;
  // The end request waits for this close too, because EndGame sends it from the close hook.
  CloseAfter(kMicrogameCloseDelay);
}

void UI_Window_BirdWatching::EndGame() {
  gameRunning_ = false;
  // Set here as well, so a window closed before the server's end still counts as over.
  gameOver_ = true;
  renderTextureReleased = true;
  MicrogameXtHandler::MakeGameEndRequest();
}

// --- ember melt ---

void UI_Window_EmberMelt::OnServerGameOver() {
  // A repeated end during the 1.5 second wait would otherwise start a second delayed close.
  if (gameOver_) return;
  gameRunning_ = false;
  // This flag, not gameRunning_, is what stops this window from taking states.
  gameOver_ = true;
  CloseAfter(kEmberBurnOut);
}

void UI_Window_EmberMelt::EndGame() {
  gameRunning_ = false;
  gameOver_ = true;
  renderTextureReleased = true;
  // The state request must stay ahead of the end request to keep the order in which the two are
  // sent.
  MicrogameXtHandler::MakeStateRequest({"r"});
  MicrogameXtHandler::MakeGameEndRequest();
  Avatar_Local* local = Avatar_Local::instance();
  // Without a local avatar or a mover there is nothing to put back, and the close goes on.
  if (Actor_Mover_World* mover = local ? local->Mover() : nullptr) mover->SetState(ActorMoverState::MoveInWorld);
}

// --- pot of gold ---

void UI_Window_PotOGoldGame::OnServerGameOver() {
  gameRunning_ = false;
  gameOver_ = true;
  CloseAfter(kMicrogameCloseDelay);
}

void UI_Window_PotOGoldGame::EndGame() {
  gameRunning_ = false;
  MicrogameXtHandler::MakeGameEndRequest();
  spawnerStopped = true;
}

// --- May flowers ---

void UI_Window_MayFlowers::OpenWindow(const Fields& reply) {
  // Hides the template's OpenWindow, which has no such check. Current() is set only in Setup, so
  // the window manager is asked instead.
  if (KVRTWindowManager::GetWindow<UI_Window_MayFlowers>(_windowId)) return;
  OpenBundled(_windowId, reply, &Find);
}

void UI_Window_MayFlowers::OnServerGameOver() {
  // States are refused here whatever this flag says, so it only records that the game has stopped.
  gameRunning_ = false;
  gameOver_ = true;
  CloseAfter(kMicrogameCloseDelay);
}

void UI_Window_MayFlowers::EndGame() {
  gameRunning_ = false;
  MicrogameXtHandler::MakeGameEndRequest();
  spawnerStopped = true;
}

// --- cup game ---

void UI_Window_CupGame::OnServerGameOver() {
  gameRunning_ = false;
  gameOver_ = true;
  // TakesState is true regardless of the flags set above, so states are accepted until the close
  // hook makes the window no longer current.
  Close(false, true);
}

void UI_Window_CupGame::EndGame() {
  gameRunning_ = false;
  tweensStopped = true;
}
