/*
 * Takes the dungeon game's display calls: many leave a text line through Record, others just
 * update a value or a bar. Awake publishes the object as the shared instance, which is how units
 * reach their bars in healthBars_. Bars are keyed by unit address, so updates have no effect until
 * AddUnitHealthBar has run for that unit, and RemoveHealthBar has to run before the address is
 * reused. OpenEchoTransitionWindow parks a callback that FinishWipe later runs.
 */
#include "minigames/dragondungeon/DragonDungeonUI.h"

#include <cmath>

#include "engine/BundleTypes.h"
#include "engine/Camera.h"
#include "engine/MemberTableBuilder.h"
#include "minigames/dragondungeon/DDHealthBar.h"
#include "minigames/dragondungeon/DDUnitPlatform.h"
#include "minigames/dragondungeon/DragonDungeonGame.h"

namespace MiniGames::DragonDungeon {

Engine::MemberTable DragonDungeonUI::MakeMemberTable() {
  return Engine::MemberTableBuilder<DragonDungeonUI>("MiniGames.DragonDungeon.DragonDungeonUI").Field("activeCamera", &DragonDungeonUI::activeCamera).Build();
}
KVRT_BUNDLE_COMPONENT(DragonDungeonUI);

// Defined here rather than in the header, which only forward-declares DDHealthBar: the map's
// unique_ptr needs the complete type to destroy a bar.
DragonDungeonUI::DragonDungeonUI() = default;

// Written by hand because a map of unique_ptr cannot be copied. The copy takes the camera
// reference and starts with no bars, no recorded calls, no game and no event listeners.
DragonDungeonUI::DragonDungeonUI(const DragonDungeonUI& other) : SceneBehaviour(other), activeCamera(other.activeCamera) {}

DragonDungeonUI::~DragonDungeonUI() {
  // The check keeps a dying older object from clearing the pointer after a newer one has taken it
  // in Awake.
  if (instance_ == this) instance_ = nullptr;
}

void DragonDungeonUI::Awake() { instance_ = this; }

void DragonDungeonUI::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

void DragonDungeonUI::Setup(DragonDungeonGame* inGame) {
  game = inGame;
  Record("Setup");
}

void DragonDungeonUI::SetUnitIcons(const std::vector<Engine::Ref<DDUnitPlatform>>& platforms, bool isPlayer) {
  for (size_t i = 0; i < platforms.size(); ++i)
    if (DDUnitPlatform* platform = platforms[i].get()) {
      platform->SetOwnedBy(isPlayer);
      // The position in the list doubles as the sprite index. An empty slot is skipped but still
      // counts, so with slot 1 empty the third platform keeps index 2.
      platform->SetSprite(static_cast<int32_t>(i));
    }
}

void DragonDungeonUI::CreateClassSelect(const std::vector<ClassData>& classes) {
  Record("CreateClassSelect " + std::to_string(classes.size()));
}

void DragonDungeonUI::OnPlayerSelectedClass(int32_t playerId, int32_t classId) {
  Record("OnPlayerSelectedClass " + std::to_string(playerId) + " " + std::to_string(classId));
}

void DragonDungeonUI::OpenTreasureWindow(const std::vector<int32_t>& indexes) {
  treasureIndexes = indexes;
  Record("OpenTreasureWindow");
}

void DragonDungeonUI::OpenEchoWindow(const std::vector<EchoData>& offered) {
  echoes = offered;
  Record("OpenEchoWindow");
}

void DragonDungeonUI::OpenRespawnWindow(const DragonDungeonPlayerData& player) {
  Record("OpenRespawnWindow " + std::to_string(player.pid));
}

void DragonDungeonUI::OpenEndGameWindow(bool inIsVictory) {
  // The field starts at -1, so a defeat (0) can be told from a run that has not ended.
  endVictory = inIsVictory ? 1 : 0;
  Record(std::string("OpenEndGameWindow ") + (inIsVictory ? "1" : "0"));
}

// Leaves no line in `calls`; each update overwrites the last, and both fields hold -1 until the
// first one.
void DragonDungeonUI::SetTimer(int32_t timeLeft, float fraction) {
  timerLeft = timeLeft;
  timerFraction = fraction;
}

void DragonDungeonUI::UpdateProgressBar(int32_t inCurrentRound) {
  progress = inCurrentRound;
  Record("UpdateProgressBar " + std::to_string(inCurrentRound));
}

void DragonDungeonUI::UpdateActionDisplays(int32_t actionKey, int32_t actionIndex, int32_t newCd,
                                           const ActionData* /*action*/) {
  Record("UpdateActionDisplays " + std::to_string(actionKey) + " " + std::to_string(actionIndex) + " " +
         std::to_string(newCd));
}

void DragonDungeonUI::DisplayReport(const std::vector<DragonDungeonTurnReport>& reports) {
  Record("DisplayReport " + std::to_string(reports.size()));
}

void DragonDungeonUI::DisplayStatusReport(const std::vector<DragonDungeonStatusHealthDeltaReport>& reports,
                                          float /*waitTime*/) {
  Record("DisplayStatusReport " + std::to_string(reports.size()));
}

void DragonDungeonUI::AddUnitHealthBar(bool isPlayer, const DragonDungeonUnit* owner, int32_t positionIndex,
                                       bool /*showNow*/) {
  auto bar = std::make_unique<DDHealthBar>();
  bar->owner = owner;
  bar->isPlayer = isPlayer;
  bar->positionIndex = positionIndex;
  // The hit points are copied, so later changes to the unit reach the bar through the update
  // methods below. A null owner leaves the bar's own defaults in place.
  if (owner) {
    bar->maxValue = owner->maxHp;
    bar->currentValue = owner->currentHp;
  }
  // Adding a bar for a unit that already has one destroys the old bar, along with the statuses and
  // targets it held.
  healthBars_[owner] = std::move(bar);
  // A party member at position 2 is recorded as "AddUnitHealthBar 1 2".
  Record(std::string("AddUnitHealthBar ") + (isPlayer ? "1 " : "0 ") + std::to_string(positionIndex));
}

void DragonDungeonUI::RemoveHealthBar(const DragonDungeonUnit* owner, bool isPlayer) {
  // Destroys the bar, so pointers from GetHealthBar dangle afterwards and the unit reports no
  // statuses. An unknown unit erases nothing, yet the call is still recorded.
  healthBars_.erase(owner);
  Record(std::string("RemoveHealthBar ") + (isPlayer ? "1" : "0"));
}

DDHealthBar* DragonDungeonUI::GetHealthBar(const DragonDungeonUnit* unit) {
  const auto found = healthBars_.find(unit);
  return found == healthBars_.end() ? nullptr : found->second.get();
}

void DragonDungeonUI::UpdateUnitCurrentHealth(const DragonDungeonUnit* owner) {
  if (DDHealthBar* bar = GetHealthBar(owner)) bar->currentValue = owner->currentHp;
}

void DragonDungeonUI::UpdateHealthBarForUnit(const DragonDungeonUnit* owner) {
  // Fills the bar: both values take maxHp, whatever the unit's currentHp is. With 40 current and a
  // maximum raised to 120, the bar reads 120 of 120 until UpdateUnitCurrentHealth sets it back to
  // 40.
  if (DDHealthBar* bar = GetHealthBar(owner)) bar->currentValue = bar->maxValue = owner->maxHp;
}

void DragonDungeonUI::SetAllHpBarState(bool inIsVisible, bool refreshGrids) {
  // Touches the bars that exist now; one added later starts with its own default.
  for (auto& [unit, bar] : healthBars_) bar->shown = inIsVisible;
  Record(std::string("SetAllHpBarState ") + (inIsVisible ? "1 " : "0 ") + (refreshGrids ? "1" : "0"));
}

void DragonDungeonUI::SetHealthBarTarget(const DragonDungeonPlayerData& source, const DragonDungeonUnit* target,
                                         const ActionData& action) {
  // Targets pile up on the bar, one per call and with repeats kept, until ClearHealthBarTargets. A
  // target without a bar is dropped.
  if (DDHealthBar* bar = GetHealthBar(target)) bar->targets.emplace_back(source.pid, action.img);
}

void DragonDungeonUI::ClearHealthBarTargets() {
  for (auto& [unit, bar] : healthBars_) bar->targets.clear();
  Record("ClearHealthBarTargets");
}

void DragonDungeonUI::OnUnitDisconnect(const DragonDungeonPlayerData& player) {
  if (DDHealthBar* bar = GetHealthBar(&player)) bar->disconnected = true;
  Record("OnUnitDisconnect " + std::to_string(player.pid));
}

void DragonDungeonUI::RemoveHeart() {
  ++heartsRemoved;
  Record("RemoveHeart");
}

void DragonDungeonUI::ShowNotificationForTreasure(int32_t treasureIndex, const DragonDungeonPlayerData& player) {
  // A player without a bar gets no notification, so no line is recorded either.
  if (!GetHealthBar(&player)) return;
  Record("ShowNotificationForTreasure " + std::to_string(treasureIndex) + " " + std::to_string(player.pid));
}

void DragonDungeonUI::OpenEchoTransitionWindow(int32_t /*progress*/, std::function<void()> wipeFinished) {
  // One slot: a second transition opened before FinishWipe replaces the first callback, which then
  // does not run.
  pendingWipe = std::move(wipeFinished);
  Record("OpenEchoTransitionWindow");
}

void DragonDungeonUI::FinishWipe() {
  // Moved out and cleared before the call, so a callback that opens another transition can store a
  // new one without it being wiped here. A second FinishWipe finds the slot empty and does
  // nothing.
  std::function<void()> finished = std::move(pendingWipe);
  pendingWipe = nullptr;
  if (finished) finished();
}

Engine::Camera* DragonDungeonUI::GetActiveCamera() const { return activeCamera.get(); }

}  // namespace MiniGames::DragonDungeon
