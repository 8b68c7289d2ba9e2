/*
 * Shows the prizes of a box on offer as items on a stand. `StartGame` picks the boxes and calls
 * `SpawnPrizes`, which draws the slots in to the box origin and, after a wait, lets `FillSlots`
 * build one item per prize. One index ties together the prize list, `prizeParents` and the poses
 * of the current display data. `_initalSetup` marks the first successful fill; the colour count
 * waits for it and later spawns skip the opening sequence. Delayed steps check that the manager
 * still exists, and most carry an ID by which a newer spawn or tap cancels them.
 */
#include "minigames/prizebox/SuperBoxGameManager.h"

#include <algorithm>
#include <utility>

#include "core/GlobalSettingsManager.h"
#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/audio/KVRTAudioManager.h"
#include "core/logging/Dbg.h"
#include "core/routines/WaitController.h"
#include "data/catalogue/PotionDef.h"
#include "data/catalogue/PrizeDefs.h"
#include "data/charts/AvatarChartData.h"
#include "data/charts/IAPBoxChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/PrizeChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/DenDefs.h"
#include "engine/BundleTypes.h"
#include "engine/Behaviour.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MemberTableBuilder.h"
#include "engine/PlayableDirector.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "minigames/prizebox/SuperBoxItem.h"
#include "minigames/prizebox/SuperBoxTweens.h"
#include "minigames/prizebox/SuperBoxUIManager.h"
#include "ui/framework/BackButtonHandler.h"
#include "ui/framework/KVRTWindowManager.h"
#include "util/SharedUtils.h"
#include "world/SuperBoxDisplayData.h"
#include "world/Touchable.h"

namespace MiniGames::SuperBox {

namespace {

constexpr float kSuperBoxRespawnTime = 0.2f;
constexpr float kSuperBoxShrunkScale = 0.005f;
constexpr float kSuperBoxTapTime = 0.6f;
constexpr float kSuperBoxTappedScale = 1.3f;
constexpr const char* kSuperBoxSpawnId = "spawn";
constexpr const char* kSuperBoxItemId = "Item";

// Moves the element at `from` to index 0 (the earlier ones shift up by one).
void SuperBoxToFront(std::vector<PrizeObject>& prizes, size_t from) {
  // From [a, b, c], moving index 2 gives [c, a, b]; index 0 changes nothing. `from` must be a
  // valid index.
  std::rotate(prizes.begin(), prizes.begin() + static_cast<std::ptrdiff_t>(from),
              prizes.begin() + static_cast<std::ptrdiff_t>(from) + 1);
}

// The number of colour variants of a prize's def that the colour button cycles through; 0 for
// kinds it passes over.
size_t SuperBoxColorVariants(const BaseDef* def) {
  // A null def fails each cast and ends at 0, as does an avatar that is not a pet.
  if (const auto* den = dynamic_cast<const DenAccessoryDef*>(def)) return den->colorDefIDs.size();
  if (const auto* accessory = dynamic_cast<const AvatarAccessoryDef*>(def)) return accessory->colorDefIDs.size();
  if (const auto* animal = dynamic_cast<const AvatarDef*>(def); animal && animal->isPet()) return animal->colorDefIDs.size();
  return 0;
}

}  // namespace

Engine::MemberTable SuperBoxData::MakeMemberTable() {
  return Engine::MemberTableBuilder<SuperBoxData>("SuperBoxData").Build();
}

Engine::MemberTable SuperBoxAudio::MakeMemberTable() {
  using A = SuperBoxAudio;
  return Engine::MemberTableBuilder<A>("MiniGames.SuperBox.SuperBoxAudio")
      .Field("audioBox", &A::audioBox)
      .Field("audioMusic", &A::audioMusic)
      .Field("audioBoxOpen", &A::audioBoxOpen)
      .Field("audioItemSelected", &A::audioItemSelected)
      .Build();
}
KVRT_BUNDLE_COMPONENT(SuperBoxAudio);

void SuperBoxAudio::Start() {
  KVRTAudioManager* audio = KVRTAudioManager::instance();
  // Leaves before the transition time is touched when there is no default source.
  if (!audio || !audio->defaultAudioSource) return;
  CoreAudioManager::StopSound(audio->defaultAudioSource.get());
  // Saved before it is overwritten, because the audio manager outlives this scene's object and
  // `OnDestroy` must put the value back.
  _sceneTransitionTime = audio->sceneTransitionTime;
  audio->sceneTransitionTime = 0.1f;
}

void SuperBoxAudio::OnDestroy() {
  // A saved time that is not above zero counts as nothing to restore.
  if (KVRTAudioManager* audio = KVRTAudioManager::instance(); audio && _sceneTransitionTime > 0)
    audio->sceneTransitionTime = _sceneTransitionTime;
  MiniGameAudio<SuperBoxAudio>::OnDestroy();
}

Engine::MemberTable SuperBoxGameManager::MakeMemberTable() {
  using G = SuperBoxGameManager;
  return Engine::MemberTableBuilder<G>("MiniGames.SuperBox.SuperBoxGameManager")
      .Base<::MiniGameBase>()
      .Field("prizeParent", &G::prizeParent)
      .Field("prizeParents", &G::prizeParents)
      .Field("displayDataObjects", &G::displayDataObjects)
      .Field("directorSuperBox", &G::directorSuperBox)
      .Field("uiManager", &G::uiManager)
      .Field("bloom", &G::bloom)
      .Field("colorGrading", &G::colorGrading)
      .Field("touchableNoTap", &G::touchableNoTap)
      .Field("template2D", &G::template2D)
      .Field("transitionItemOnTap", &G::transitionItemOnTap)
      .Field("customMaterial", &G::customMaterial)
      .Field("boxOrigin", &G::boxOrigin)
      .Field("groupFXBoxSpawn", &G::groupFXBoxSpawn)
      .Build();
}
KVRT_BUNDLE_COMPONENT(SuperBoxGameManager);

// Carries the same fields that the member table registers, so a new scene field belongs in both
// lists. Running state such as the spawned items and the current box is not copied here.
SuperBoxGameManager::SuperBoxGameManager(const SuperBoxGameManager& other)
    : MiniGames::MiniGameBase<SuperBoxGameManager, SuperBoxData>(other),
      prizeParent(other.prizeParent),
      prizeParents(other.prizeParents),
      displayDataObjects(other.displayDataObjects),
      directorSuperBox(other.directorSuperBox),
      uiManager(other.uiManager),
      bloom(other.bloom),
      colorGrading(other.colorGrading),
      touchableNoTap(other.touchableNoTap),
      template2D(other.template2D),
      transitionItemOnTap(other.transitionItemOnTap),
      customMaterial(other.customMaterial),
      boxOrigin(other.boxOrigin),
      groupFXBoxSpawn(other.groupFXBoxSpawn) {}

// --- start and leaving ---

void SuperBoxGameManager::StartGame() {
  MiniGames::MiniGameBase<SuperBoxGameManager, SuperBoxData>::StartGame();
  const auto boxes = IAPBoxChartData::AvailableSuperBox();
  // Either box can be null: the first when nothing is on offer, the second when fewer than two
  // are. The code below must cope with both.
  _box = boxes.empty() ? nullptr : boxes[0];
  _boxSapphires = boxes.size() < 2 ? nullptr : boxes[1];
  // True when the two boxes' prize counts differ; a missing box counts 0, so a lone box with
  // prizes also sets it.
  TogglePrizesVisuals = GetPrizeCountWithBoxDef(_box.get()) != GetPrizeCountWithBoxDef(_boxSapphires.get());
  DBG_LOG("#SuperBox# The showcase opens on " + (_box ? "box " + _box->defID : std::string("no box on offer")));
  if (SuperBoxAudio* audio = SuperBoxAudio::instance()) CoreAudioManager::PlaySound(audio->audioMusic.get());
  SpawnPrizes(_box);
  if (SuperBoxUIManager* ui = uiManager.get()) {
    ui->Setup(this, _box, _boxSapphires);
    // Hidden until the wait that `SpawnPrizes` sets for the length of the opening sequence calls
    // `Show`.
    ui->Hide();
  }
  if (Touchable* background = touchableNoTap.get()) {
    const Engine::Ref<SuperBoxGameManager> self(this);
    background->AddTouchTapDelegate([self](Touchable* touched) {
      if (SuperBoxGameManager* game = self.get()) game->OnNoItemTapped(touched);
    });
  }
  EnableFXForHQ();
  PushBackButton();
  const Engine::Ref<SuperBoxGameManager> self(this);
  // The colour count reads `_allItems`, which `FillSlots` fills only after a wait. The condition
  // also turns true once the manager is gone, so the waiter ends instead of polling on.
  OV::Waiters::WaitController::DoAfter([self] { return !self.get() || self->_initalSetup; },
                          [self] {
                            if (SuperBoxGameManager* game = self.get()) game->GetMaxColors();
                          });
}

void SuperBoxGameManager::PushBackButton() {
  BackButtonHandler::Push(BackAction::Bind(this, &SuperBoxGameManager::OnBackButtonPressed));
}

void SuperBoxGameManager::MOnEnable() {
  MiniGames::MiniGameBase<SuperBoxGameManager, SuperBoxData>::MOnEnable();
  PushBackButton();
}

void SuperBoxGameManager::MOnDisable() {
  // Must name the same object and method as `PushBackButton`, so that the entry taken off matches
  // the one put on.
  BackButtonHandler::Pop(BackAction::Bind(this, &SuperBoxGameManager::OnBackButtonPressed));
  MiniGames::MiniGameBase<SuperBoxGameManager, SuperBoxData>::MOnDisable();
}

void SuperBoxGameManager::ExitGame() {
  DBG_LOG("#SuperBox# The showcase asks whether to leave");
  const Engine::Ref<SuperBoxGameManager> self(this);
  KVRTWindowManager::QueuePopupYesNo(
      LocalizationChartData::Get("18169"), LocalizationChartData::Get("2696"),
      [self](const std::string& pressed) {
        // Any other answer leaves the showcase running.
        if (pressed != "btn_yes") return;
        // Waits and tweens still pending act on this scene's slots and items, so they are stopped
        // before leaving. Both calls reach beyond this class: they are not limited to its own IDs.
        OV::Waiters::WaitController::CancelAllWaiters();
        Engine::TweenLibrary::KillAll();
        // Names the base version explicitly; a plain `ExitGame()` would come back to this method
        // and ask again.
        if (SuperBoxGameManager* game = self.get()) game->MiniGames::MiniGameBase<SuperBoxGameManager, SuperBoxData>::ExitGame();
      },
      LocalizationChartData::Get("26672"), LocalizationChartData::Get("2561"));
}

void SuperBoxGameManager::EnableFXForHQ() {
  const GlobalSettingsManager* settings = GlobalSettingsManager::instance();
  // Without settings the quality is Default, which is not one of the two high levels, so both
  // effects are switched off.
  const DeviceQualityLevel quality = settings ? settings->quality : DeviceQualityLevel::Default;
  const bool high = quality == DeviceQualityLevel::High || quality == DeviceQualityLevel::Highest;
  for (Engine::Behaviour* effect : {bloom.get(), colorGrading.get()})
    if (effect) effect->SetEnabled(high);
}

// --- the prize list ---

std::vector<PrizeObject> SuperBoxGameManager::GetPrizeObjectsWithBoxDef(const IAPBoxDef* box) {
  std::vector<PrizeObject> expanded;
  if (!box || !PrizeChartData::HasInstance()) return expanded;
  // An id without a def is skipped, so the list can be shorter than the box's own references
  // suggest.
  for (const std::string& id : box->prizeDefRefArray)
    if (const auto def = PrizeChartData::GetDefWithDefID(id, false))
      for (PrizeObject& prize : PrizeChartData::GetPrizeList(def.get(), false)) expanded.push_back(std::move(prize));
  return ListPrizes(expanded);
}

std::vector<PrizeObject> SuperBoxGameManager::ListPrizes(const std::vector<PrizeObject>& expanded) {
  std::vector<PrizeObject> prizes;
  // One entry per piece: a quantity of 3 gives three entries, each still holding quantity 3, and a
  // quantity of 0 gives none.
  for (const PrizeObject& prize : expanded)
    for (int32_t i = 0; i < prize.quantity; ++i) prizes.push_back(prize);
  // Moving an entry to the front shifts only entries already visited, so the forward loop misses
  // none. Later matches end up ahead of earlier ones: [a, P1, b, P2] becomes [P2, P1, a, b].
  for (size_t i = 0; i < prizes.size(); ++i)
    if (dynamic_cast<const PotionDef*>(prizes[i].baseDef.get())) SuperBoxToFront(prizes, i);
  // Runs second so that tokens land ahead of the potions: [P, a, T] becomes [T, P, a]. The match
  // is on lower-case "token" in the def name. The entry left at index 0 becomes the current item
  // in `SpawnPrize`.
  for (size_t i = 0; i < prizes.size(); ++i)
    if (prizes[i].baseDef && prizes[i].baseDef->defName.find("token") != std::string::npos) SuperBoxToFront(prizes, i);
  return prizes;
}

int32_t SuperBoxGameManager::CountPrizes(const std::vector<PrizeObject>& listed) {
  int32_t count = 0;
  for (const PrizeObject& prize : listed) count += prize.quantity;
  return count;
}

int32_t SuperBoxGameManager::GetPrizeCountWithBoxDef(const IAPBoxDef* box) {
  return CountPrizes(GetPrizeObjectsWithBoxDef(box));
}

// --- arrangements ---

SuperBoxDisplayData* SuperBoxGameManager::GetDisplayData(const IAPBoxDef* box) const {
  if (!box) return nullptr;
  // A separate pass over the whole list, so an arrangement linked to this box wins even when a
  // generic one stands before it.
  for (const auto& data : displayDataObjects)
    if (data)
      for (const auto& linked : data->linkedBoxes)
        if (linked.superboxID == box->defID) return data.get();
  // Fallback: the first arrangement with "Generic" in its name. If there is none either, the null
  // result makes `FillSlots` place nothing.
  for (const auto& data : displayDataObjects)
    if (data && data->name().find("Generic") != std::string::npos) return data.get();
  Dbg::LogError("No Display Data setup for this SuperBox : " + box->defName);
  return nullptr;
}

void SuperBoxGameManager::SetupDisplayData() {
  // Keeps an arrangement already chosen by `SpawnPrizes` and looks one up from `_box` only when
  // there is none.
  if (!_currentDisplayData) _currentDisplayData = GetDisplayData(_box.get());
  if (!_currentDisplayData) return;
  // Stops at the shorter list: with 8 slots and 6 poses, slots 6 and 7 keep their transforms.
  // `SpawnPrize` animates only position and scale, so the pose's rotation is applied here.
  for (size_t i = 0; i < prizeParents.size() && i < _currentDisplayData->items.size(); ++i) {
    Engine::Transform* slot = prizeParents[i].get();
    if (!slot) continue;
    const auto& pose = _currentDisplayData->items[i];
    slot->SetLocalPosition(pose.pos);
    slot->SetLocalEulerAngles(pose.rot);
    slot->SetLocalScale(pose.scale);
  }
}

void SuperBoxGameManager::SaveDisplayData() {
  if (!_currentDisplayData) return;
  for (size_t i = 0; i < prizeParents.size() && i < _currentDisplayData->items.size(); ++i) {
    if (const Engine::Transform* slot = prizeParents[i].get()) {
      // Writes into the arrangement object itself, so later spawns that use it get the new poses.
      // The values are the slots' present ones, including any tween still under way.
      auto& pose = _currentDisplayData->items[i];
      pose.pos = slot->localPosition();
      pose.rot = slot->localEulerAngles();
      pose.scale = slot->localScale();
    }
  }
}

// --- spawning ---

void SuperBoxGameManager::SpawnPrizes(std::shared_ptr<IAPBoxDef> box) {
  _settingUpData = true;
  // Emptied at once, while the old objects stay under their slots until `FillSlots` destroys them;
  // a colour change in between reaches no item.
  _allItems.clear();
  _currentDisplayedBox = box;
  _currentDisplayData = GetDisplayData(box.get());
  // Read now and captured by the wait, because `FillSlots` sets the flag it comes from.
  const bool firstSpawn = !_initalSetup;
  // The first spawn has nothing to clear away, so it takes no time; later ones give the old items
  // 0.2 s to shrink into the box.
  const float time = firstSpawn ? 0 : kSuperBoxRespawnTime;
  const Engine::Vector3 origin = boxOrigin ? boxOrigin->position() : Engine::Vector3{};
  for (const auto& slot : prizeParents) {
    if (!slot) continue;
    SuperBoxTweens::Scale(slot.get(), Engine::Vector3::one() * kSuperBoxShrunkScale, time, Engine::Ease::OutCubic,
                          kSuperBoxSpawnId);
    SuperBoxTweens::Move(slot.get(), origin, time, Engine::Ease::InCubic, kSuperBoxSpawnId);
  }
  // Drops a fill still pending from an earlier call, so that of two quick box changes only the
  // last one fills the stand.
  OV::Waiters::WaitController::CancelWaitersWithID(kSuperBoxSpawnId);
  const Engine::Ref<SuperBoxGameManager> self(this);
  OV::Waiters::WaitController::DoAfterWait(time, [self, box, firstSpawn] {
    if (SuperBoxGameManager* game = self.get()) game->FillSlots(box, firstSpawn);
  })->SetID(kSuperBoxSpawnId);
  // Covers only the set-up done in this call; the slots are filled later, when the wait above
  // ends.
  _settingUpData = false;
  // What follows is the opening sequence, which a change of box does not replay.
  if (!firstSpawn) return;
  if (Engine::PlayableDirector* director = directorSuperBox.get()) director->Play();
  if (SuperBoxAudio* audio = SuperBoxAudio::instance()) CoreAudioManager::PlaySound(audio->audioBox.get());
  if (SuperBoxUIManager* ui = uiManager.get()) ui->FadeFromBlack(true);
  // Without a director the wait is 0, so the panel does not depend on a sequence being there.
  const float sequence = directorSuperBox ? static_cast<float>(directorSuperBox->duration()) : 0;
  OV::Waiters::WaitController::DoAfterWait(sequence, [self] {
    if (SuperBoxGameManager* game = self.get())
      if (SuperBoxUIManager* ui = game->uiManager.get()) ui->Show();
  })->SetID(kSuperBoxSpawnId);
  SetupDisplayData();
}

void SuperBoxGameManager::FillSlots(std::shared_ptr<IAPBoxDef> box, bool firstSpawn) {
  for (const auto& slot : prizeParents)
    if (slot) SharedUtils::DestroyChildren(slot.get());
  const std::vector<PrizeObject> prizes = GetPrizeObjectsWithBoxDef(box.get());
  // Too many prizes for the slots places none at all, after the old items have already been
  // destroyed.
  if (prizes.size() > prizeParents.size()) {
    Dbg::LogError("Not enough Prize Transforms to spawn all prizes");
    return;
  }
  if (!_currentDisplayData) return;
  const size_t slots = _currentDisplayData->items.size();
  // Too few poses is milder: with 6 poses and 8 prizes, the first 6 are placed and the last 2 left
  // out.
  if (slots < prizes.size())
    Dbg::LogError("SuperBox display data '" + _currentDisplayData->name() + "' has " + std::to_string(slots) +
                  " item slots but box " + box->defName + " (" + box->defID + ") has " +
                  std::to_string(prizes.size()) + " prizes. Add slots to the display data asset.");
  for (size_t i = 0; i < std::min(slots, prizes.size()); ++i) SpawnPrize(prizes[i], i);
  DBG_LOG("#SuperBox# Box " + box->defID + " puts " + std::to_string(std::min(slots, prizes.size())) +
          " prizes on the stand");
  if (!firstSpawn)
    if (Engine::GameObject* fx = groupFXBoxSpawn.get()) {
      // Switched off first because activating an object that is already active changes nothing;
      // the pair starts the effect anew.
      fx->SetActive(false);
      fx->SetActive(true);
    }
  // The early returns above skip this, so after a failed fill the colour count keeps waiting and
  // the next spawn still counts as the first.
  _initalSetup = true;
}

void SuperBoxGameManager::SpawnPrize(const PrizeObject& prize, size_t index) {
  // The index must be inside both `prizeParents` and the current poses; the loop in `FillSlots`
  // ensures it.
  Engine::Transform* slot = prizeParents[index].get();
  if (!slot) return;
  SharedUtils::DestroyChildren(slot);
  Engine::GameObject* holder = Engine::GameObject::Create(prize.prizeName);
  holder->transform()->SetParent(slot, false);
  holder->transform()->SetLocalScale(Engine::Vector3::one());
  holder->transform()->SetLocalRotation(Engine::Quaternion::identity());
  SuperBoxItem* item = holder->AddComponent<SuperBoxItem>();
  item->Setup(this, prize, static_cast<int32_t>(index));
  _allItems.emplace_back(item);
  // Position and scale are set to their starting values before the tweens begin, so the prize
  // grows out of the box from size zero to its pose within one second.
  if (boxOrigin) slot->SetPosition(boxOrigin->position());
  const auto& pose = _currentDisplayData->items[index];
  slot->SetLocalScale(Engine::Vector3{});
  SuperBoxTweens::Scale(slot, pose.scale, 1, Engine::Ease::OutCubic, {});
  SuperBoxTweens::LocalMove(slot, pose.pos, 1, Engine::Ease::OutCubic, {});
  // Tokens stand still while other prizes turn. This match is on "Token" with a capital in the
  // prize name, unlike the lower-case def name test in `ListPrizes`.
  if (prize.prizeName.find("Token") == std::string::npos)
    SuperBoxTweens::Spin(slot, static_cast<float>(Engine::Random::Range(3, 7)));
  // Gives `OnItemTapped` an item to swap with before anything has been tapped.
  if (index == 0) _currentItem = item;
}

void SuperBoxGameManager::GetMaxColors() {
  _superBoxColorListSize = 1;
  for (const auto& item : _allItems) {
    const size_t variants = item ? SuperBoxColorVariants(item->item().baseDef.get()) : 0;
    // The first item with at least two variants decides, not the largest count: 0, 1, 4 and 6
    // variants give 4. If none qualifies, the size stays 1 and the button is hidden.
    if (variants >= 2) {
      _superBoxColorListSize = static_cast<int32_t>(variants);
      return;
    }
  }
  if (SuperBoxUIManager* ui = uiManager.get()) ui->HideColorButton();
}

void SuperBoxGameManager::OnChangeSuperboxColor() {
  SuperBoxUIManager* ui = uiManager.get();
  if (!ui) return;
  // Steps round the list: with size 4 the index runs 0, 1, 2, 3, 0. The bound comes from the item
  // `GetMaxColors` chose, not from each item's own count.
  ui->superboxColorIndex = ui->superboxColorIndex + 1 >= _superBoxColorListSize ? 0 : ui->superboxColorIndex + 1;
  for (const auto& item : _allItems)
    if (item) item->ChangeColor(ui->superboxColorIndex);
}

// --- taps ---

void SuperBoxGameManager::OnItemTapped(SuperBoxItem* item) {
  if (!item) return;
  if (transitionItemOnTap) {
    // Places are swapped by moving the slots, the items' parents, while the size change is applied
    // to the items themselves.
    Engine::Transform* tappedSlot = item->transform()->parent();
    if (SuperBoxItem* current = _currentItem.get()) {
      if (SuperBoxAudio* audio = SuperBoxAudio::instance()) CoreAudioManager::PlayUISound(audio->audioItemSelected.get());
      // The tapped slot's position is read before its own move starts below, so the current item
      // heads for the place being left.
      if (Engine::Transform* currentSlot = current->transform()->parent(); currentSlot && tappedSlot)
        SuperBoxTweens::Move(currentSlot, tappedSlot->position(), kSuperBoxTapTime, Engine::Ease::OutCubic, {});
      SuperBoxTweens::Scale(current->transform(), Engine::Vector3::one(), kSuperBoxTapTime, Engine::Ease::OutCubic, {});
    }
    SuperBoxTweens::Scale(item->transform(), Engine::Vector3::one() * kSuperBoxTappedScale, kSuperBoxTapTime,
                          Engine::Ease::OutCubic, {});
    if (tappedSlot && prizeParent)
      SuperBoxTweens::Move(tappedSlot, prizeParent->position(), kSuperBoxTapTime, Engine::Ease::OutCubic, {});
    // Drops the details still pending from an earlier tap, so quick taps show only the last item.
    OV::Waiters::WaitController::CancelWaitersWithID(kSuperBoxItemId);
    const Engine::Ref<SuperBoxGameManager> self(this);
    const Engine::Ref<SuperBoxItem> tapped(item);
    // An item that is already current gets its details without delay; another waits 1 s, longer
    // than the 0.6 s move. If a respawn destroys the item meanwhile, null is passed on, as for a
    // tap on the background.
    OV::Waiters::WaitController::DoAfterWait(item == _currentItem.get() ? 0.0f : 1.0f, [self, tapped] {
      if (SuperBoxGameManager* game = self.get()) game->ShowItemDetails(tapped.get());
    })->SetID(kSuperBoxItemId);
  } else {
    ShowItemDetails(item);
  }
  // Set last: the swap and the delay above both need the previous item.
  _currentItem = item;
}

void SuperBoxGameManager::ShowItemDetails(SuperBoxItem* item) {
  if (SuperBoxUIManager* ui = uiManager.get()) ui->ShowItemDetails(item);
}

void SuperBoxGameManager::OnNoItemTapped(Touchable* /*touchable*/) {
  if (SuperBoxUIManager* ui = uiManager.get()) ui->ShowItemDetails(nullptr);
  // Only the size goes back to normal; the item stays current, so the next tap still swaps with
  // it.
  if (SuperBoxItem* current = _currentItem.get())
    SuperBoxTweens::Scale(current->transform(), Engine::Vector3::one(), 1, Engine::Ease::InOutCubic, {});
}

}  // namespace MiniGames::SuperBox
