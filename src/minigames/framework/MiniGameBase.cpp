/*
 * Runs a mini-game scene from creation to the return to the previous room. UAwake publishes the
 * live game that driven objects register with, MStart connects the back button and server
 * messages, and MiniGameInit hands control to the game's StartGame. MUpdate then drives the
 * registered objects until MOnDestroy undoes the connections. Server replies and the quit popup
 * enter through handlers that end in virtual hooks, so a game changes behaviour by overriding
 * those. Flags record what was connected, letting MOnDestroy and the destructor both clean up
 * without doing it twice.
 */
#include "minigames/framework/MiniGameBase.h"

#include <algorithm>
#include <utility>

#include "core/CoreGlobalSettingsManager.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/MiniGameChartData.h"
#include "data/defs/BaseDef.h"
#include "data/features/MiniGameDefs.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/FontRecord.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Time.h"
#include "engine/WidgetKit.h"
#include "minigames/framework/MiniGameAudio.h"
#include "minigames/framework/SceneObjectPoolManager.h"
#include "net/replies/NetworkEventID.h"
#include "ui/framework/BackButtonHandler.h"
#include "ui/framework/KVRTWindowManager.h"
#include "util/GetLayer.h"
#include "util/InvariantNumber.h"
#include "core/OrientationUtils.h"
#include "util/core/CoreSharedUtils.h"
#include "world/RoomManager.h"

namespace {

using MiniGameFieldsPtr = std::shared_ptr<const std::vector<std::string>>;

// A missing list becomes a shared empty one, so the hooks need no null check. The returned
// reference relies on the message still holding the list, because the local pointer ends here.
const std::vector<std::string>& MiniGameReplyList(const Message& message) {
  static const std::vector<std::string> none;
  const MiniGameFieldsPtr fields = message.GetParam<MiniGameFieldsPtr>("message");
  return fields ? *fields : none;
}

// Counts as false when the settings object does not exist.
bool MiniGameDownloadsBundles() {
  const CoreGlobalSettingsManager* settings = CoreGlobalSettingsManager::coreInstance();
  return settings && settings->bundleMode == BundleManagerMode::DownloadBundles;
}

// In download mode the game's own widgets on the mini-game UI layer let go of their atlases,
// textures and fonts, then the unreferenced assets are released with a collection pass.
void MiniGameReleaseWidgets() {
  const int layer = GetLayer::MiniGameUI();
  if (SceneObjectPoolManager* pools = Engine::FindObjectOfType<SceneObjectPoolManager>()) pools->RemoveAllPools();
  // The layer test spares widgets outside the mini-game UI, and the flag test spares objects with
  // special hide flags.
  const auto ours = [layer](const Engine::Component* c) {
    return c->hideFlags == Engine::HideFlags::None && c->gameObject()->layer() == layer;
  };
  for (Engine::UISprite* sprite : Engine::FindObjectsOfType<Engine::UISprite>(true))
    if (ours(sprite) && !sprite->atlas.empty()) {
      sprite->atlas.clear();
      Engine::Object::Destroy(sprite);
    }
  for (Engine::UITexture* texture : Engine::FindObjectsOfType<Engine::UITexture>(true))
    if (ours(texture) && !texture->mainTexture.empty()) {
      texture->SetMainTexture(nullptr);
      Engine::Object::Destroy(texture);
    }
  // Labels on the default face are neither cleared nor destroyed.
  for (Engine::UILabel* label : Engine::FindObjectsOfType<Engine::UILabel>(true))
    if (ours(label) && label->fontName != Engine::FontRecord::kDefaultFace) {
      label->fontName.clear();
      Engine::Object::Destroy(label);
    }
  CoreSharedUtils::ClearAssets(true, true);
}

}  // namespace

// --- driven objects ---

void MiniGameObject::Start() {
  SceneBehaviour::Start();
  // The flag is set only on a successful registration, so an object that found no game does not
  // try to leave one later.
  if (MiniGameBase* game = MiniGameBase::baseInstance) {
    game->AddObject(this);
    registered_ = true;
  }
}

void MiniGameObject::OnDestroy() {
  // The live game is looked up again because the one joined at start may be gone. If another has
  // taken its place, RemoveObject finds no match and changes nothing.
  if (registered_)
    if (MiniGameBase* game = MiniGameBase::baseInstance) game->RemoveObject(this);
  SceneBehaviour::OnDestroy();
}

// --- the game ---

Engine::MemberTable MiniGameBase::MakeMemberTable() {
  return Engine::MemberTableBuilder<MiniGameBase>("MiniGameBase")
      .Field("miniGameID", &MiniGameBase::miniGameID)
      .Field("_exitGameIfFocusChange", &MiniGameBase::_exitGameIfFocusChange)
      .Field("_autoUpdatePlayCount", &MiniGameBase::_autoUpdatePlayCount)
      .Build();
}
KVRT_BUNDLE_COMPONENT(MiniGameBase);

// Copies the configuration only. The clock, pause count, driven objects and avatars start fresh,
// and the connection flags start false, so a copy does not undo connections made by its source.
MiniGameBase::MiniGameBase(const MiniGameBase& other)
    : ManagedBehaviour(other),
      miniGameID(other.miniGameID),
      _minigameModeDefId(other._minigameModeDefId),
      _exitGameIfFocusChange(other._exitGameIfFocusChange),
      _autoUpdatePlayCount(other._autoUpdatePlayCount),
      _updatePlayCountOnCondition(other._updatePlayCountOnCondition) {}

// Covers a game destroyed without MOnDestroy; after a normal end the flags and the empty request
// list make these steps do nothing.
MiniGameBase::~MiniGameBase() {
  Unsubscribe();
  StopAvatarRequests();
  if (backPushed_) BackButtonHandler::PopOwner(this);
  // The check keeps a newer live game in place when an older one is destroyed.
  if (baseInstance == this) baseInstance = nullptr;
}

void MiniGameBase::UAwake() {
  ManagedBehaviour::UAwake();
  // Published at creation so that objects starting afterwards can find the game and register.
  baseInstance = this;
  SetupMinigameMessageAttributes();
  CoreSharedUtils::ClearAssets(false, true);
}

void MiniGameBase::MStart() {
  ManagedBehaviour::MStart();
  // Remembered before the game runs, so MOnDestroy can hand the player's orientation back.
  _screenOrientationPreference = Engine::Screen::orientation();
  BackButtonHandler::Push(BackAction::Bind(this, &MiniGameBase::OnBackButton));
  backPushed_ = true;
  InitGems();
  // An invalid id leaves the def null; the quit question then shows an empty name.
  if (BaseDef::isValidDefID(miniGameID)) miniGameDef = MiniGameChartData::GetDefWithDefID(miniGameID, false);
  Subscribe();
  if (Engine::GameObject* edit = Engine::GameObject::Find("WindowEdit")) Engine::Object::Destroy(edit);
  MiniGameAudioBase::PlaySplashMusic();
}

void MiniGameBase::MiniGameInit() {
  // Set before StartGame, so the game's own start code already sees itself as initialized.
  initialized_ = true;
  DBG_LOG("#MiniGame# " + miniGameID + " started");
  StartGame();
}

void MiniGameBase::MUpdate() {
  // Returning here freezes the game clock and the driven objects together.
  if (_paused > 0) return;
  ManagedBehaviour::MUpdate();
  _gameTime += Engine::Time::deltaTime();
  // Objects added during a pass are visited in that same pass.
  for (size_t i = 0; i < _miniGameObjects.size(); ++i)
    if (MiniGameObject* o = _miniGameObjects[i].get(); o && !o->awaked()) o->MAwake();
  // The size and element are read anew at each step because a hook may add an object and make the
  // vector reallocate, which would invalidate iterators.
  for (size_t i = 0; i < _miniGameObjects.size(); ++i)
    if (MiniGameObject* o = _miniGameObjects[i].get(); o && !o->started()) o->MStart();
  for (size_t i = 0; i < _miniGameObjects.size(); ++i)
    if (MiniGameObject* o = _miniGameObjects[i].get()) o->MUpdate();
}

void MiniGameBase::MOnDestroy() {
  ManagedBehaviour::MOnDestroy();
  BackButtonHandler::Pop(BackAction::Bind(this, &MiniGameBase::OnBackButton));
  // Tells the destructor that the back action is already gone.
  backPushed_ = false;
  Unsubscribe();
  StopAvatarRequests();  // a reply after the game would build into a gone scene
  if (MiniGameDownloadsBundles()) MiniGameReleaseWidgets();
  baseInstance = nullptr;
  // A game can end while paused, which would otherwise leave the next scene at time scale 0.
  Engine::Time::SetTimeScale(1);
  OrientationUtils::EnableAutoRotate(true, false, _screenOrientationPreference);
}

void MiniGameBase::AddObject(MiniGameObject* object) {
  if (object) _miniGameObjects.emplace_back(object);
}

void MiniGameBase::RemoveObject(MiniGameObject* object) {
  // Compares the stored references by object and removes the first match; an unknown object is
  // ignored.
  const auto it = std::find_if(_miniGameObjects.begin(), _miniGameObjects.end(),
                               [object](const Engine::Ref<MiniGameObject>& o) { return o.get() == object; });
  if (it != _miniGameObjects.end()) _miniGameObjects.erase(it);
}

// --- pause ---

void MiniGameBase::Pause() {
  // Tests the count before raising it, so nested pauses call the hook once: 0 to 1 calls it, 1 to
  // 2 does not.
  if (_paused++ == 0) OnGamePaused();
}

void MiniGameBase::UnPause() {
  // Tests the count before lowering it: going from 2 to 1 keeps the game paused, and 1 to 0 calls
  // the hook. An extra call takes 0 to -1 without the hook, and the next line brings it back to 0.
  if (_paused-- == 1) OnGameUnPaused();
  if (_paused < 0) _paused = 0;
}

void MiniGameBase::OnGamePaused() { Engine::Time::SetTimeScale(0); }
void MiniGameBase::OnGameUnPaused() { Engine::Time::SetTimeScale(1); }

// --- outcome and exit ---

void MiniGameBase::GameOver(EWinCondition outcome) {
  // Recorded before the hooks run, so an override of Success, Tie or Failure can already read it.
  _winCondition = outcome;
  if (outcome == EWinCondition::SUCCESS)
    Success();
  else if (outcome == EWinCondition::TIE)
    Tie();
  else if (outcome == EWinCondition::FAILURE)
    Failure();
  // Reached for NOT_AVAILABLE too, although that outcome calls no hook.
  UpdatePlayCount(outcome);
}

void MiniGameBase::Success() { MiniGameAudioBase::PlayResultsSucceed(); }
void MiniGameBase::Failure() { MiniGameAudioBase::PlayResultsFail(); }

void MiniGameBase::Replay() { CoreSharedUtils::ClearAssets(false, true); }

void MiniGameBase::ExitGame() {
  DBG_LOG("#MiniGame# " + miniGameID + " exits after " + Invariant::ToString(_gameTime, "F1") + " s of game time");
  // Restored before the room loads, since the quit may come from a paused game.
  Engine::Time::SetTimeScale(1);
  RoomManager::LoadPreviousLevel();
}

void MiniGameBase::OnBackButton() {
  const std::string name = miniGameDef ? LocalizationChartData::Get(miniGameDef->localizedNameID) : std::string();
  const std::string message = LocalizationChartData::Format("35963", {FormatArg(name)});
  // The popup holds a reference instead of a bare pointer, so an answer given after the game is
  // gone does nothing.
  KVRTWindowManager::QueuePopupYesNo(message, LocalizationChartData::Get("27069"),
                                     [self = Engine::Ref<MiniGameBase>(this)](const std::string& pressed) {
                                       if (MiniGameBase* game = self.get()) game->OnGlobalQuitConfirmationClosed(pressed);
                                     },
                                     LocalizationChartData::Get("2550"), LocalizationChartData::Get("2551"));
  // Runs as soon as the popup is queued, without waiting for an answer.
  OnGlobalQuitConfirmationOpened();
}

void MiniGameBase::OnGlobalQuitConfirmationClosed(const std::string& pressedButton) {
  if (pressedButton == "btn_yes") ExitGame();
}

// --- server messages ---

void MiniGameBase::SetupMinigameMessageAttributes() {
  // Cleared first, so building the table again leaves no old routes behind.
  _minigameMessageRouteTable.clear();
  for (MessageMethod& method : MinigameMessageMethods()) {
    // A method without a declaration is skipped silently, while one with several is logged and
    // gets no route at all.
    if (method.attributes.empty()) continue;
    if (method.attributes.size() > 1) {
      Dbg::LogError("MinigameMessage Method cannot have more than one attribute assigned");
      continue;
    }
    // If two methods declare the same sub-command, the later one in the list replaces the earlier.
    _minigameMessageRouteTable[method.attributes.front().cmd] = std::move(method.handler);
  }
}

void MiniGameBase::Subscribe() {
  // The flag keeps a second call from adding the four listeners twice.
  if (subscribed_) return;
  subscribed_ = true;
  CoreMessageManager::AddListener(NetworkEventID::OnMinigameStart, this, &MiniGameBase::OnMinigameStart);
  CoreMessageManager::AddListener(NetworkEventID::OnMinigameMessage, this, &MiniGameBase::OnBaseMinigameMessage);
  CoreMessageManager::AddListener(NetworkEventID::OnMinigameLeave, this, &MiniGameBase::OnMinigameLeave);
  CoreMessageManager::AddListener(NetworkEventID::OnMinigamePayment, this, &MiniGameBase::OnMinigamePayment);
}

void MiniGameBase::Unsubscribe() {
  // Called from both MOnDestroy and the destructor; the flag lets only the first call after a
  // subscription remove the listeners.
  if (!subscribed_) return;
  subscribed_ = false;
  CoreMessageManager::RemoveListener(NetworkEventID::OnMinigameStart, this, &MiniGameBase::OnMinigameStart);
  CoreMessageManager::RemoveListener(NetworkEventID::OnMinigameMessage, this, &MiniGameBase::OnBaseMinigameMessage);
  CoreMessageManager::RemoveListener(NetworkEventID::OnMinigameLeave, this, &MiniGameBase::OnMinigameLeave);
  CoreMessageManager::RemoveListener(NetworkEventID::OnMinigamePayment, this, &MiniGameBase::OnMinigamePayment);
}

void MiniGameBase::OnMinigameStart(Message& message) { HandleStartMessage(MiniGameReplyList(message)); }

void MiniGameBase::OnBaseMinigameMessage(Message& message) {
  // Kept alive through the handlers: a handler may post further replies.
  const MiniGameFieldsPtr keep = message.GetParam<MiniGameFieldsPtr>("message");
  // The sub-command is element 2, so a list needs at least three entries to have one.
  if (!keep || keep->size() < 3) return;
  const std::string& subCommand = (*keep)[2];
  // A route declared with an empty handler is passed over, since calling an empty function object
  // would throw.
  if (const auto it = _minigameMessageRouteTable.find(subCommand); it != _minigameMessageRouteTable.end() && it->second)
    it->second(*keep);
  // Runs even when a route has handled the message, so a game using both sees it twice.
  HandleMessage(subCommand, *keep);
}

void MiniGameBase::OnMinigameLeave(Message& message) { HandleLeaveMessage(MiniGameReplyList(message)); }

void MiniGameBase::OnMinigamePayment(Message& message) {
  HandleMinigamePaymentMessage(message.GetParam<bool>("success"));
}
