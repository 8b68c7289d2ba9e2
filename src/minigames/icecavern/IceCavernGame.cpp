/*
 * Runs the ice cavern on the client: server messages drive the waves, and local actions go back as
 * short requests. `MinigameMessageMethods` ties each message code to a handler, which reads its
 * fields through `IceReader` and updates parts, encounters, ice blocks, UI and cut-scenes.
 * `_partList` holds the wave's cannon parts by id until they are collected or the wave ends, and
 * `_frozenPlayers` holds the ice blocks until they break. Each frame the update sets the
 * end-of-round grading and the move speed, which takes in the multiplier written by the turbo
 * routine.
 */
#include "minigames/icecavern/IceCavernGame.h"

#include <utility>

#include "actors/ActorBase.h"
#include "actors/Actor_Mover_World.h"
#include "actors/Avatar_Local.h"
#include "actors/thirdperson/ThirdPersonControllerManager.h"
#include "actors/thirdperson/ThirdPersonPaintseedFireMessage.h"
#include "actors/thirdperson/ThirdPersonSettings.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/WaitController.h"
#include "data/charts/GlobalChartData.h"
#include "core/audio/CoreAudioSource.h"
#include "data/charts/LocalizationChartData.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/ImageEffects.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "minigames/icecavern/IceCavernAudio.h"
#include "minigames/icecavern/IceCavernCollectable.h"
#include "minigames/icecavern/IceCavernCutScenes.h"
#include "minigames/icecavern/IceCavernFrozenPlayer.h"
#include "minigames/icecavern/IceCavernPaintseed.h"
#include "minigames/icecavern/IceCavernPhantomEncounter.h"
#include "minigames/icecavern/IceCavernUI.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/requests/MinigameXtHandler.h"
#include "util/InvariantNumber.h"
#include "util/core/CoreDateUtils.h"
#include "actors/AvatarManager.h"
#include "world/PlayerCamera.h"

namespace MiniGames::IceCavern {

namespace {

using IceFire = ThirdPersonController::Messages::ThirdPersonPaintseedFireMessage;

constexpr const char* kIceTurboTime = "76521";
constexpr const char* kIceStolenCandy = "76088";
// The grading blends in over this many last seconds of a round.
constexpr float kIceGradingSeconds = 60;
constexpr int32_t kIceEncounterHp = 10;
const Engine::Color kIcePartColor{255.0f / 255.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1};
const Engine::Color kIceCandyColor{1, 0, 1, 1};
const Engine::Color kIceLeftColor{0.5f, 0.5f, 0.5f, 1};

// A cursor over an in-game reply's payload: a field that is missing or does not read counts as 0.
class IceReader {
 public:
  // Starts at index 3 because the payload follows three leading entries. The list is held by
  // reference and must outlive the reader.
  explicit IceReader(const std::vector<std::string>& list, size_t at = 3) : list_(list), at_(at) {}
  bool More() const { return at_ < list_.size(); }
  size_t Left() const { return at_ < list_.size() ? list_.size() - at_ : 0; }
  // Reading past the end still moves the cursor and gives an empty text, which the number readers
  // turn into 0, so a short message needs no checks in the handlers.
  std::string Text() { return at_ < list_.size() ? list_[at_++] : (++at_, std::string()); }
  int32_t Int() {
    int32_t value = 0;
    const std::string text = Text();
    return Invariant::TryParseInt32(text, value) ? value : 0;
  }
  int64_t Long() {
    int64_t value = 0;
    const std::string text = Text();
    return Invariant::TryParseInt64(text, value) ? value : 0;
  }
  float Float() {
    float value = 0;
    const std::string text = Text();
    return Invariant::TryParseSingle(text, value) ? value : 0.0f;
  }
  Engine::Vector3 Vector() {
    // Separate declarations and the braces fix the reading order as x, y, z; as plain function
    // arguments the three calls could run in another order.
    const float x = Float(), y = Float();
    return {x, y, Float()};
  }

 private:
  const std::vector<std::string>& list_;
  size_t at_;
};

// A 64-bit count used as a 32-bit one keeps the low 32 bits.
int32_t IceLow32(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value))); }

std::string IceDisplayName(const std::shared_ptr<UserInfo>& user) { return UserInfo::GetUserName(user.get(), true); }

}  // namespace

Engine::MemberTable IceCavernGame::MakeMemberTable() {
  using G = IceCavernGame;
  return Engine::MemberTableBuilder<G>("MiniGames.IceCavern.IceCavernGame")
      .Base<::MiniGameBase>()
      .Field("_defaultSpawnPoint", static_cast<Engine::Ref<Engine::Transform> G::*>(&G::_defaultSpawnPoint))
      .Field("_uiManager", &G::_uiManager)
      .Field("_blocker", &G::_blocker)
      .Field("_cannonPartTemplate", &G::_cannonPartTemplate)
      .Field("_candyBagTemplate", &G::_candyBagTemplate)
      .Field("_paintseedTemplate", &G::_paintseedTemplate)
      .Field("_frozenPlayerTemplate", &G::_frozenPlayerTemplate)
      .Field("_phantomEncounters", &G::_phantomEncounters)
      .Field("doEndTimeColorGradingBlend", &G::doEndTimeColorGradingBlend)
      .Field("TurboCurve", &G::TurboCurve)
      .Field("PlayerMoveDecayCurve", &G::PlayerMoveDecayCurve)
      .Build();
}

KVRT_BUNDLE_COMPONENT(IceCavernGame);

// Copies the configured references, curves and look, but not the running state: parts, ice blocks,
// timers and the subscription flag are left out, so a copy doesn't take over a listener that it
// never added.
IceCavernGame::IceCavernGame(const IceCavernGame& other)
    : WorldGameBase(other),
      _uiManager(other._uiManager),
      _blocker(other._blocker),
      _cannonPartTemplate(other._cannonPartTemplate),
      _candyBagTemplate(other._candyBagTemplate),
      _paintseedTemplate(other._paintseedTemplate),
      _frozenPlayerTemplate(other._frozenPlayerTemplate),
      _phantomEncounters(other._phantomEncounters),
      _shaderParams(other._shaderParams),
      doEndTimeColorGradingBlend(other.doEndTimeColorGradingBlend),
      TurboCurve(other.TurboCurve),
      PlayerMoveDecayCurve(other.PlayerMoveDecayCurve) {}

IceCavernGame::~IceCavernGame() {
  // Covers a game that goes away without `MOnDestroy`; after that call the flag is already false
  // and nothing is removed twice.
  if (subscribed_) CoreMessageManager::RemoveListener(this, &IceCavernGame::LaunchPaintseed);
}

// --- properties ---

Engine::GameObject* IceCavernGame::candyBag() const { return _candyBag.get(); }

IceCavernCutScenes* IceCavernGame::CutSceneController() {
  // Searched for on first use and again while the reference is empty. The result can still be
  // null, so callers test it.
  if (!_cutSceneController) _cutSceneController = Engine::FindObjectOfType<IceCavernCutScenes>();
  return _cutSceneController.get();
}

ThirdPersonControllerManager* IceCavernGame::ThirdPersonManager() {
  if (!_thirdPersonManager) _thirdPersonManager = ThirdPersonControllerManager::instance();
  return _thirdPersonManager.get();
}

// --- life cycle ---

void IceCavernGame::MStart() {
  WorldGameBase::MStart();
  IceCavernAudio::StartSceneMusic();
  if (_blocker) _blocker->SetActive(true);
  // The exchange sets the flag and tests its old value in one step, so a second start adds no
  // second listener, which would launch two seeds per shot.
  if (!std::exchange(subscribed_, true)) CoreMessageManager::AddListener(this, &IceCavernGame::LaunchPaintseed);
  _turboDuration = GlobalChartData::GetFloatWithDefID(kIceTurboTime, 0);
  Engine::Ref<IceCavernGame> self(this);
  // The settings can't be written until the third-person controls are initialized, so the first
  // function is the condition to wait for and the second sets the cooldown. The game may be gone
  // by then, hence the test of `self`.
  OV::Waiters::WaitController::DoAfter(
      [] {
        const ThirdPersonControllerManager* controls = ThirdPersonControllerManager::instance();
        return controls && controls->Initialized();
      },
      [self] {
        ThirdPersonControllerManager* controls = ThirdPersonControllerManager::instance();
        ThirdPersonSettings* settings = controls ? controls->Settings() : nullptr;
        if (self && settings) settings->fireCooldownTime = self->_miniGameData.fireCooldown;
      });
}

void IceCavernGame::StartGame() {
  WorldGameBase::StartGame();
  StartCoroutine(InitializePlayerAvatar());
  // Without a camera `_colorGrading` isn't set here, and `UpdateColorGrading` skips its work while
  // it is empty.
  if (PlayerCamera* camera = PlayerCamera::instance())
    _colorGrading = camera->gameObject()->GetComponent<Engine::ColorGradingEffect>();
}

void IceCavernGame::MOnDestroy() {
  WorldGameBase::MOnDestroy();
  if (std::exchange(subscribed_, false)) CoreMessageManager::RemoveListener(this, &IceCavernGame::LaunchPaintseed);
}

void IceCavernGame::MUpdate() {
  WorldGameBase::MUpdate();
  UpdateColorGrading();
  UpdateMoveSpeed();
}

void IceCavernGame::UpdateColorGrading() {
  if (!doEndTimeColorGradingBlend || !_colorGrading) return;
  // `RoundEndTime_` is a point in time kept as ticks, not a duration, so subtracting the present
  // ticks gives the time left.
  const TimeSpan remaining = RoundEndTime_ - TimeSpan(CoreDateUtils::Now().Ticks());
  const double seconds = remaining.TotalSeconds();
  // With 60 seconds left the blend is 0, with 15 left it is 1 - 15 / 60 = 0.75; with more than 60
  // left it is held at 0.
  _colorGrading->blend = seconds <= kIceGradingSeconds ? static_cast<float>(1.0 - seconds / kIceGradingSeconds) : 0.0f;
}

void IceCavernGame::UpdateMoveSpeed() {
  ThirdPersonControllerManager* controls = ThirdPersonManager();
  ThirdPersonSettings* settings = controls && controls->Initialized() ? controls->Settings() : nullptr;
  if (!settings) return;
  // A length of 0 would put the curve at 0/0: the game counts as just begun.
  const int32_t length = _miniGameData.GameLengthTime;
  // The curve is read at the played share of the game: a `GameTime` of 150 with a length of 300
  // gives 0.5.
  const float progress = length > 0 ? GameTime() / static_cast<float>(length) : 0.0f;
  // Decay and turbo are multiplied and the modifier is rewritten on each update, so a change of
  // `_turboMult` reaches the player without any other call.
  settings->SetPlayerMoveSpeedModifier(PlayerMoveDecayCurve.Evaluate(progress) * _turboMult);
}

// --- requests ---

void IceCavernGame::Send(std::vector<std::string> fields) { MinigameXtHandler::SendMessage(miniGameID, fields); }

void IceCavernGame::SendReady() {
  Send({"ir"});
  // The three entries fill the places before index 3, so there is no payload; `OnReady` reads
  // none.
  SpoofMiniGameMessageForFakeServer({"mm", "", "ir"});
}

void IceCavernGame::CollectPart(ECollectableType type, int32_t id) {
  // The part leaves the list before the server answers. When "ic" comes back for this pick-up,
  // `OnCollect` finds no part to collect again and just refreshes the display.
  _partList.erase(id);
  Send({"ic", Invariant::ToString(static_cast<int32_t>(type)), Invariant::ToString(id)});
}

void IceCavernGame::SendLaunchPaintseed(Engine::Vector3 position, Engine::Vector3 velocity) {
  // The order of name, position and velocity is the one `OnPaintseedLaunched` reads; change both
  // together.
  Send({"fire", UserInfo::Me::UserName(), Invariant::ToString(position.x), Invariant::ToString(position.y),
        Invariant::ToString(position.z), Invariant::ToString(velocity.x), Invariant::ToString(velocity.y),
        Invariant::ToString(velocity.z)});
}

void IceCavernGame::SendPhantomHit(const std::string& encounterId, int32_t phantomState) {
  Send({"hit", encounterId, Invariant::ToString(phantomState)});
}

void IceCavernGame::SendFreezeLocalPlayer() { Send({"freeze"}); }

void IceCavernGame::SendTapFrozenPlayer(const std::string& userName) { Send({"frozen", userName}); }

// --- server messages ---

std::vector<::MiniGameBase::MessageMethod> IceCavernGame::MinigameMessageMethods() {
  using Handler = void (IceCavernGame::*)(const Fields&);
  // Codes and handlers are paired here, all with one signature so that a single loop can bind
  // them.
  const std::pair<const char*, Handler> table[] = {
      {"ir", &IceCavernGame::OnReady},
      {"iws", &IceCavernGame::OnWaveStart},
      {"iwe", &IceCavernGame::OnWaveEnd},
      {"ie", &IceCavernGame::OnGameEnd},
      {"ic", &IceCavernGame::OnCollect},
      {"fire", &IceCavernGame::OnPaintseedLaunched},
      {"hit", &IceCavernGame::OnPhantomHit},
      {"pes", &IceCavernGame::OnPhantomEncounterStateChange},
      {"phatk", &IceCavernGame::OnPhantomEncounterAttack},
      {"coin", &IceCavernGame::OnPhantomCoinsEarned},
      {"frozen", &IceCavernGame::OnPlayerFrozenUpdate},
      {"il", &IceCavernGame::OnPlayerLeft},
  };
  // Runs parallel to `table`: entry i names the handler of row i, so a new message needs an entry
  // at the same place in both.
  const char* names[] = {"OnReady",      "OnWaveStart", "OnWaveEnd",     "OnGameEnd",
                         "OnCollect",    "OnPaintseedLaunched", "OnPhantomHit", "OnPhantomEncounterStateChange",
                         "OnPhantomEncounterAttack", "OnPhantomCoinsEarned", "OnPlayerFrozenUpdate", "OnPlayerLeft"};
  std::vector<MessageMethod> methods;
  for (size_t i = 0; i < std::size(table); ++i) {
    const Handler handler = table[i].second;
    // The handler is captured by value, since `table` ends with this call, but `this` is a plain
    // pointer: the methods must not be called after the game is gone.
    methods.push_back({names[i], {{table[i].first}}, [this, handler](const Fields& list) { (this->*handler)(list); }});
  }
  return methods;
}

void IceCavernGame::OnReady(const Fields&) {
  if (_blocker) _blocker->SetActive(false);
  if (IceCavernUI* ui = _uiManager.get()) {
    ui->UpdateCandyCount(0);
    ui->UpdateCurrentRound(0);
    ui->TurboCD();
  }
  if (IceCavernCutScenes* cuts = CutSceneController()) cuts->OnPlayersReady();
  // Set before the camera test, so the players count as ready even when the frost effect can't be
  // set up.
  PlayersReady_ = true;
  PlayerCamera* camera = PlayerCamera::instance();
  if (!camera) return;
  // The component is added once and then reused, so a repeated "ir" doesn't stack effects on the
  // camera; its parameters are set anew each time.
  if (!_freezingShaderPostProcessComponent)
    _freezingShaderPostProcessComponent = camera->gameObject()->AddComponent<FreezingShaderPostProcessComponent>();
  _freezingShaderPostProcessComponent->SetShaderParams(_shaderParams, this);
  _freezingShaderPostProcessComponent->overrideMaxValue = 1.0f;
  _freezingShaderPostProcessComponent->timeToOverrideValue = 2.0f;
}

Engine::GameObject* IceCavernGame::Spawn(Engine::GameObject* source, const IceCavernCollectableData& record, int32_t id) {
  // A template that isn't set gives null, which the callers store or skip without an error.
  if (!source) return nullptr;
  Engine::GameObject* copy = Engine::GameObject::Instantiate(*source);
  copy->transform()->SetPositionAndRotation(record.Position, record.Rotation);
  // The id has to be set on the copy: it is what a later pick-up sends to the server.
  if (auto* collectable = copy->GetComponent<IceCavernCollectable>()) collectable->SetID(id);
  return copy;
}

void IceCavernGame::OnWaveStart(const Fields& list) {
  int32_t count = -1;
  const bool counted = list.size() > 3 && Invariant::TryParseInt32(list[3], count);
  // The count is checked against the fields that follow it before anything changes. With 9 entries
  // in the list, 5 follow the count, so 6 is refused and the whole message is dropped. The first
  // test guarantees at least 4 entries, so the subtraction can't wrap around.
  if (!counted || count < 0 || static_cast<size_t>(count) > list.size() - 4) {
    Dbg::LogError("#IceCavern# \"iws\" dropped: its part count \"" + (list.size() > 3 ? list[3] : std::string()) +
                  "\" is not a count of the " + std::to_string(list.size() > 4 ? list.size() - 4 : 0) +
                  " fields after it");
    return;
  }
  if (_blocker) _blocker->SetActive(false);
  // Starts behind the count. The order from here is the part ids, the bag id, then the round's
  // length in milliseconds.
  IceReader read(list, 4);
  for (int32_t i = 0; i < count; ++i) {
    // The id is read before any test, so a skipped part still uses up its field and the bag id and
    // time are read from the right places.
    const int32_t id = read.Int();
    const IceCavernCollectableData* record = IceCavernData::Find(_miniGameData.Parts, id);
    if (!record) {
      Dbg::LogError("#IceCavern# \"iws\" names part " + std::to_string(id) + ", which has no place in Parts: skipped");
      continue;
    }
    if (Engine::GameObject* part = Spawn(_cannonPartTemplate.get(), *record, id)) {
      // A part still listed under this id is destroyed first; overwriting the entry alone would
      // leave its object in the scene with nothing tracking it.
      if (Engine::GameObject* old = _partList[id].get()) Engine::Object::Destroy(old);
      _partList[id] = part;
    }
  }
  const int32_t bagId = read.Int();
  // A negative id means no bag in this wave, and the bag is shown only to a player whose stolen
  // candy count is above 0.
  if (bagId >= 0 && UserInfo::Me::GetUserVar(kIceStolenCandy) > 0) {
    if (const IceCavernCollectableData* record = IceCavernData::Find(_miniGameData.CandyBags, bagId)) {
      // An earlier bag is removed only once the new one is known to have a place.
      if (_candyBag) Engine::Object::Destroy(_candyBag.get());
      _candyBag = Spawn(_candyBagTemplate.get(), *record, bagId);
    } else {
      Dbg::LogError("#IceCavern# \"iws\" names candy bag " + std::to_string(bagId) +
                    ", which has no place in CandyBags: skipped");
    }
  }
  const int64_t milliseconds = read.Long();
  // 90500 milliseconds become 90.5 seconds; zero, negative or unreadable values make the round end
  // now.
  const float seconds = milliseconds >= 1 ? static_cast<float>(milliseconds) / 1000.0f : 0.0f;
  RoundEndTime_ = TimeSpan(CoreDateUtils::Now().AddSeconds(static_cast<double>(seconds)).Ticks());
  if (IceCavernUI* ui = _uiManager.get()) {
    ui->UpdatePartsLeft();
    ui->ShowStartWaveInstructions();
  }
  for (const Engine::Ref<IceCavernPhantomEncounter>& encounter : _phantomEncounters) {
    if (!encounter) continue;
    encounter->SetState(IceCavernPhantomEncounterState::FirstEncounter);
    encounter->SetActivePhantomHp(kIceEncounterHp, kIceEncounterHp);
  }
  // Ice blocks from before must not carry over into the new wave.
  UnfreezeAllPlayers();
}

void IceCavernGame::DestroyParts() {
  for (auto& [id, part] : _partList)
    if (part) Engine::Object::Destroy(part.get());
  // Cleared only after the loop, because erasing entries inside it would upset the iteration.
  _partList.clear();
}

void IceCavernGame::OnWaveEnd(const Fields& list) {
  IceReader read(list);
  _totalRounds = read.Int();
  if (IceCavernUI* ui = _uiManager.get()) ui->UpdateCurrentRound(_totalRounds);
  if (IceCavernCutScenes* cuts = CutSceneController()) cuts->PlayCutSceneRoundComplete();
  // Runs before the teleport, so a frozen local player has the controls back and the action
  // canceler removed by then.
  UnfreezeAllPlayers();
  if (Avatar_Local* local = Avatar_Local::instance())
    if (Engine::Transform* spawn = spawnPoint()) local->Teleport(spawn, nullptr, false);
  if (_blocker) _blocker->SetActive(true);
  DestroyParts();
}

void IceCavernGame::OnGameEnd(const Fields& list) {
  IceReader read(list);
  // Read as 64 bits and then cut: a direct 32-bit read of a larger number would fail and count as
  // 0.
  const int32_t candy = IceLow32(read.Long());
  const int32_t waves = read.Int();
  if (IceCavernUI* ui = _uiManager.get()) ui->ShowResults(candy, waves);
  // Has to come before the frost component is dropped, since unfreezing the local player also
  // switches off its override.
  UnfreezeAllPlayers();
  if (_freezingShaderPostProcessComponent) Engine::Object::Destroy(_freezingShaderPostProcessComponent.get());
  // Emptied at once so that a later "ir" adds a fresh component instead of using the destroyed
  // one.
  _freezingShaderPostProcessComponent = nullptr;
  if (IceCavernCutScenes* cuts = CutSceneController()) cuts->PlayCutSceneResults();
}

void IceCavernGame::OnCollect(const Fields& list) {
  IceReader read(list);
  const int32_t collectorId = read.Int();
  const auto type = static_cast<ECollectableType>(read.Int());
  const int32_t id = read.Int();
  std::string name;
  // If no actor has this id, the name stays empty and the notification is shown without it.
  if (ActorBase* collector = AvatarManager::GetBySfsUserId(collectorId))
    name = IceDisplayName(collector->userInfo);
  IceCavernUI* ui = _uiManager.get();
  if (type == ECollectableType::CannonParts) {
    if (auto found = _partList.find(id); found != _partList.end()) {
      // The reference is copied out first, because erasing the entry makes `found` invalid.
      Engine::Ref<Engine::GameObject> part = found->second;
      _partList.erase(found);
      if (IceCavernCollectable* collectable = part ? part->GetComponent<IceCavernCollectable>() : nullptr)
        collectable->Collect(true);
    }
    if (!ui) return;
    ui->UpdatePartsLeft();
    // Counted after the part has left the list; exactly 1 left selects its own text, and any other
    // number, 0 included, the general one.
    const int32_t remaining = PartsRemaining();
    ui->ShowNotification(LocalizationChartData::Format(remaining == 1 ? "76254" : "76253", {name, remaining}),
                         kIcePartColor);
  } else if (type == ECollectableType::CandyBag) {
    if (ui) ui->ShowNotification(LocalizationChartData::Format("76265", {name}), kIceCandyColor);
    const std::shared_ptr<UserInfo> me = UserInfo::Me::User();
    // The new candy total is read only when the local player took the bag; other players just see
    // the notification.
    if (me && me->sfsUserId() == collectorId) {
      _totalCandy = IceLow32(read.Long());
      if (ui) ui->UpdateCandyCount(_totalCandy);
    }
  }
}

void IceCavernGame::OnPaintseedLaunched(const Fields& list) {
  IceReader read(list);
  const std::string shooter = read.Text();
  const Engine::Vector3 position = read.Vector();
  const Engine::Vector3 velocity = read.Vector();
  // That shot was already launched with `fromServer` false through the fire message, so launching
  // it here would show it twice.
  if (shooter == UserInfo::Me::UserName()) return;  // the echo of the local player's own shot
  LaunchPaintseed(shooter, position, velocity, true);
}

IceCavernPhantomEncounter* IceCavernGame::FindEncounter(const std::string& encounterId) const {
  for (const Engine::Ref<IceCavernPhantomEncounter>& encounter : _phantomEncounters)
    if (encounter && encounter->id == encounterId) return encounter.get();
  // Empty references were skipped on the way; the message handlers ignore an id that matches no
  // encounter.
  return nullptr;
}

void IceCavernGame::OnPhantomHit(const Fields& list) {
  IceReader read(list);
  const std::string id = read.Text();
  const int32_t hp = read.Int();
  const int32_t total = read.Int();
  if (IceCavernPhantomEncounter* encounter = FindEncounter(id)) encounter->SetActivePhantomHp(hp, total);
}

void IceCavernGame::OnPhantomEncounterStateChange(const Fields& list) {
  IceReader read(list);
  const std::string id = read.Text();
  const auto state = static_cast<IceCavernPhantomEncounterState>(read.Int());
  IceCavernPhantomEncounter* encounter = FindEncounter(id);
  // A state change is dropped while the encounter has no active phantom. `OnWaveStart` sets the
  // state without this test.
  if (encounter && encounter->GetActivePhantom()) encounter->SetState(state);
}

void IceCavernGame::OnPhantomEncounterAttack(const Fields& list) {
  IceReader read(list);
  IceCavernPhantomEncounter* encounter = FindEncounter(read.Text());
  if (IceCavernPhantom* phantom = encounter ? encounter->GetActivePhantom() : nullptr) phantom->AttackPlayers();
}

void IceCavernGame::OnPhantomCoinsEarned(const Fields& list) {
  IceReader read(list);
  // The id must be taken before the coins, as each read moves the cursor.
  IceCavernPhantomEncounter* encounter = FindEncounter(read.Text());
  const int32_t coins = read.Int();
  if (IceCavernPhantom* phantom = encounter ? encounter->GetActivePhantom() : nullptr) phantom->ShowCoinsEarned(coins);
}

void IceCavernGame::OnPlayerFrozenUpdate(const Fields& list) {
  IceReader read(list);
  const std::string name = read.Text();
  // The name is read in its own statement because the order in which arguments are evaluated isn't
  // fixed.
  UpdateFrozenPlayer(name, read.Int());
}

void IceCavernGame::OnPlayerLeft(const Fields& list) {
  IceReader read(list);
  const std::shared_ptr<UserInfo> user = UserInfo::GetByUserName(read.Text());
  // A user who can no longer be looked up leaves no name to show, so no notification appears.
  if (!user) return;
  if (IceCavernUI* ui = _uiManager.get())
    ui->ShowNotification(LocalizationChartData::Format("20365", {IceDisplayName(user)}), kIceLeftColor);
}

// --- paint seeds ---

void IceCavernGame::LaunchPaintseed(const std::string&, Engine::Vector3 position, Engine::Vector3 velocity,
                                    bool fromServer) {
  if (!_paintseedTemplate) return;
  Engine::GameObject* copy = Engine::GameObject::Instantiate(*_paintseedTemplate, transform());
  // Set after the copy has been put under the game's transform, so the seed starts at the given
  // position whatever the parent's own place.
  copy->transform()->SetPositionAndRotation(position, Engine::Quaternion::identity());
  if (auto* seed = copy->GetComponent<IceCavernPaintseed>()) seed->Launch(velocity, fromServer);
}

void IceCavernGame::LaunchPaintseed(IceFire& message) {
  // The listener's side of firing: the local player's message joins the same path as server shots,
  // marked as not from the server.
  LaunchPaintseed(UserInfo::Me::UserName(), message.firePosition, message.fireVelocity, false);
}

// --- turbo ---

bool IceCavernGame::DoTurbo() {
  // Turbo is refused during its cooldown, while it already runs and while the local player is
  // frozen; the result tells the caller whether it began.
  if (!_turboCDOver || _isInTurbo || IsPlayerFrozen(UserInfo::Me::UserName())) return false;
  StartCoroutine(Turbo(Engine::Ref<IceCavernGame>(this)));
  return true;
}

Engine::Routine IceCavernGame::Turbo(Engine::Ref<IceCavernGame> self) {
  self->_turboTimer = 0;
  self->_isInTurbo = true;
  // A duration of 0 skips the loop, which also keeps the division below from dividing by zero.
  // With a duration of 4 and a timer at 1, the curve is read at 0.25.
  while (self && self->_turboTimer < self->_turboDuration) {
    self->_turboMult = self->TurboCurve.Evaluate(self->_turboTimer / self->_turboDuration);
    co_yield nullptr;
    // The game can be destroyed while the routine is suspended, so `self` is tested again before
    // its members are touched.
    if (!self) co_return;
    self->_turboTimer += Engine::Time::deltaTime();
  }
  if (!self) co_return;
  // Back to 1, the neutral factor; otherwise the curve's last value would go on scaling the move
  // speed.
  self->_turboMult = 1;
  self->_turboTimer = 0;
  self->_isInTurbo = false;
}

// --- freezing ---

bool IceCavernGame::IsPlayerFrozen(const std::string& userName) {
  // Asks the current game instead of a captured one, so the action canceler can call this without
  // holding a pointer; with no game nobody is frozen.
  const IceCavernGame* game = instance();
  if (!game) return false;
  for (const Engine::Ref<IceCavernFrozenPlayer>& block : game->_frozenPlayers)
    if (block && block->frozenPlayerUsername == userName) return true;
  return false;
}

void IceCavernGame::UpdateFrozenPlayer(const std::string& userName, int32_t hp) {
  for (const Engine::Ref<IceCavernFrozenPlayer>& block : _frozenPlayers) {
    if (!block || block->frozenPlayerUsername != userName) continue;
    // The first report for a name makes its block, and later ones land here: reports of 3, 2 and 0
    // freeze, shake and then break it.
    if (hp < 1)
      UnfreezePlayer(userName);
    else
      block->OnTap();
    // Leaving right away is required: unfreezing erases from the vector this loop walks through.
    return;
  }
  FreezePlayer(userName);
}

void IceCavernGame::FreezePlayer(const std::string& userName) {
  if (!_frozenPlayerTemplate) {
    Dbg::LogError("#IceCavern# no ice block template: " + userName + " is not shown frozen");
    return;
  }
  Engine::GameObject* copy = Engine::GameObject::Instantiate(*_frozenPlayerTemplate);
  auto* block = copy->GetComponent<IceCavernFrozenPlayer>();
  if (!block) {
    Dbg::LogError("#IceCavern# the ice block template has no ice block: " + userName + " is not shown frozen");
    // The copy is useless without its block component and would otherwise stay in the scene
    // untracked.
    Engine::Object::Destroy(copy);
    return;
  }
  block->FreezePlayer(userName);
  _frozenPlayers.emplace_back(block);
  // Other players only get the visible block; controls, canceler and frost effect concern the
  // local player alone.
  if (userName != UserInfo::Me::UserName()) return;
  if (ThirdPersonControllerManager* controls = ThirdPersonManager()) {
    controls->DisableJoystick();
    controls->DisablePaintseedLaunching();
  }
  if (Avatar_Local* local = Avatar_Local::instance()) {
    if (Actor_Mover_World* mover = local->Mover()) mover->SetState(ActorMoverState::ThirdPersonController);
    // Registered under `this`, the same key `UnfreezePlayer` uses to remove it.
    local->AddActionCanceler(this, [] { return IsPlayerFrozen(UserInfo::Me::UserName()); });
  }
  if (_freezingShaderPostProcessComponent) _freezingShaderPostProcessComponent->ToggleOverride(true);
}

void IceCavernGame::UnfreezePlayer(const std::string& userName) {
  // Undoes the local half of `FreezePlayer`; whatever is switched off there must be switched on
  // again here.
  if (userName == UserInfo::Me::UserName()) {
    if (ThirdPersonControllerManager* controls = ThirdPersonManager()) {
      controls->EnableJoystick();
      controls->EnablePaintseedLaunching();
    }
    if (Avatar_Local* local = Avatar_Local::instance()) local->RemoveActionCanceler(this);
    if (_freezingShaderPostProcessComponent) _freezingShaderPostProcessComponent->ToggleOverride(false);
  }
  for (auto it = _frozenPlayers.begin(); it != _frozenPlayers.end(); ++it) {
    if (!*it || (*it)->frozenPlayerUsername != userName) continue;
    Engine::Ref<IceCavernFrozenPlayer> block = *it;
    // Taken off the list before it breaks, so `IsPlayerFrozen` is false at once although the
    // broken block stays visible for a while. The copied reference keeps it reachable after the
    // erase.
    _frozenPlayers.erase(it);
    block->BreakIceCube();
    return;
  }
}

void IceCavernGame::UnfreezeAllPlayers() {
  // Runs backwards because each pass removes an entry, and going down means the shift of later
  // entries skips none.
  for (size_t i = _frozenPlayers.size(); i-- > 0;) {
    if (i >= _frozenPlayers.size()) continue;
    // A living block goes through `UnfreezePlayer`, which also restores the local player's
    // controls; an empty reference has no name to pass and is just erased.
    if (IceCavernFrozenPlayer* block = _frozenPlayers[i].get())
      UnfreezePlayer(block->frozenPlayerUsername);
    else
      _frozenPlayers.erase(_frozenPlayers.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

}  // namespace MiniGames::IceCavern
