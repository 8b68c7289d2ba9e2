/*
 * Implements what battle units share and where party members and enemies differ: names,
 * transforms, hit points and death. Status queries and clears go from the unit through the live UI
 * to its health bar, so the unit stores no status itself. Once a death goes ahead, both OnDeath
 * versions raise OnUnitDie first, while the scene object and statuses still exist, and clear the
 * statuses last. EchoData::Parse builds an echo from a server message.
 */
#include "minigames/dragondungeon/DragonDungeonUnits.h"

#include <algorithm>

#include "actors/ActorBase.h"
#include "data/charts/LocalizationChartData.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "minigames/dragondungeon/DDFXManager.h"
#include "minigames/dragondungeon/DDHealthBar.h"
#include "minigames/dragondungeon/DragonDungeonAudio.h"
#include "minigames/dragondungeon/DragonDungeonGame.h"
#include "minigames/dragondungeon/DragonDungeonUI.h"
#include "model/AvatarInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/NetworkManager.h"
#include "net/wire/XtReader.h"

namespace MiniGames::DragonDungeon {

namespace {

constexpr float kUnitPhantomDieSeconds = 1.5f;

std::string UnitReplaceAll(std::string text, const std::string& with) {
  // The search resumes behind the inserted text, so a name that itself contains "{}" is not
  // expanded again and cannot loop forever. With "Ann", "{} and {}" becomes "Ann and {}", resumes
  // at 3, and ends as "Ann and Ann".
  for (size_t at = text.find("{}"); at != std::string::npos; at = text.find("{}", at + with.size()))
    text.replace(at, 2, with);
  return text;
}

}  // namespace

// --- the base ---

DDHealthBar* DragonDungeonUnit::HealthBar() {
  DragonDungeonUI* ui = DragonDungeonUI::instance();
  return ui ? ui->GetHealthBar(this) : nullptr;
}

const DDHealthBar* DragonDungeonUnit::HealthBar() const {
  DragonDungeonUI* ui = DragonDungeonUI::instance();
  return ui ? ui->GetHealthBar(this) : nullptr;
}

std::vector<DDStatus> DragonDungeonUnit::GetStatusEffects() const {
  const DDHealthBar* bar = HealthBar();
  return bar ? bar->GetActiveEffects() : std::vector<DDStatus>{};
}

bool DragonDungeonUnit::HasStatus(DDStatus status) const {
  const std::vector<DDStatus> statuses = GetStatusEffects();
  return std::find(statuses.begin(), statuses.end(), status) != statuses.end();
}

void DragonDungeonUnit::OnCorruptionDetonation(int32_t stacksRemoved) {
  if (DDHealthBar* bar = HealthBar()) bar->OnCorruptionDetonation(stacksRemoved);
}

int32_t DragonDungeonUnit::GetStatusDuration(DDStatus status) const {
  const DDHealthBar* bar = HealthBar();
  // 0 stands for a unit without a bar, which callers cannot tell from a duration of 0 on the bar.
  return bar ? bar->GetStatusDuration(status) : 0;
}

void DragonDungeonUnit::ClearNegativeEffects() {
  if (DDHealthBar* bar = HealthBar()) bar->ClearNegativeEffects();
}

void DragonDungeonUnit::ClearPositiveEffects() {
  if (DDHealthBar* bar = HealthBar()) bar->ClearPositiveEffects();
}

void DragonDungeonUnit::InitHp(int32_t max, int32_t current) {
  maxHp = max;
  // Only -1 means full: InitHp(50, -1) gives 50 of 50, while InitHp(50, 0) gives a fallen unit at
  // 0 of 50.
  currentHp = current == -1 ? max : current;
}

void DragonDungeonUnit::UseDodgeStack() {
  if (DDHealthBar* bar = HealthBar()) bar->OnDodge();
}

// --- party members ---

int32_t DragonDungeonPlayerData::LocalUserId() {
  // An id of -1 on the record counts as not set, and a missing record is handled the same way:
  // both fall through to the connection's id.
  if (const std::shared_ptr<UserInfo> me = UserInfo::Me::User(); me && me->sfsUserId() != -1) return me->sfsUserId();
  return NetworkManager::UserID();
}

Engine::Transform* DragonDungeonPlayerData::GetTransform() const {
  const ActorBase* actor = avatar.get();
  return actor ? actor->transform() : nullptr;
}

void DragonDungeonPlayerData::OnDeath(DragonDungeonGame& game) {
  // Every other party member returns before the event, so OnUnitDie listeners hear nothing and the
  // avatar and statuses stay.
  if (!isAiPlayer || !game.IsEchoesGameMode()) return;
  OnUnitDie.Invoke(this);
  if (DDFXManager* fx = game.FXManager()) fx->OnUnitDeath(displayName);
  if (ActorBase* actor = avatar.get()) Engine::Object::Destroy(actor->gameObject());
  // Dropping the reference makes GetTransform answer null from here on.
  avatar = nullptr;
  DragonDungeonAudio::PlayDieSfx(false, game.IsMiniBossLevel());
  if (DDHealthBar* bar = HealthBar()) bar->ClearStatuses();
}

// --- enemies ---

std::string DragonDungeonEnemyData::GetDislpayName(const DragonDungeonGame& game) const {
  const EnemyData* prototype = game.GameData().EnemyAt(prototypeId);
  // An unknown prototype yields an empty name.
  if (!prototype) return {};
  const std::string name = LocalizationChartData::GetString(prototype->local);
  if (prototype->isClone) {
    const DragonDungeonPlayerData* copied = GetCopiedPlayer(game);
    // If the copied player is no longer in the game, the placeholder is replaced by nothing.
    return UnitReplaceAll(name, copied ? copied->displayName : std::string());
  }
  if (game.IsMiniBossLevel() || game.IsBossLevel()) return name;
  return LocalizationChartData::GetString("26669") + " " + name;
}

DragonDungeonPlayerData* DragonDungeonEnemyData::GetCopiedPlayer(const DragonDungeonGame& game) const {
  // Matches on userId, not on the slot the map is keyed by. The returned pointer stays owned by
  // the game's player table.
  for (const auto& [slot, player] : game.Players())
    if (player->userId == copyId) return player.get();
  return nullptr;
}

Engine::Transform* DragonDungeonEnemyData::GetTransform() const {
  const Engine::GameObject* object = model.get();
  return object ? object->transform() : nullptr;
}

void DragonDungeonEnemyData::OnDeath(DragonDungeonGame& game) {
  OnUnitDie.Invoke(this);
  DDFXManager* fx = game.FXManager();
  // The phantom effect needs a model still present and is skipped for a frozen enemy or one marked
  // deathByFreeze. HasStatus reads the health bar, so this has to come before ClearStatuses below.
  if (model && fx && !HasStatus(DDStatus::Freeze) && !deathByFreeze) fx->StartPhantomDie(kUnitPhantomDieSeconds);
  if (fx) fx->OnUnitDeath(GetDislpayName(game));
  if (Engine::GameObject* object = model.get()) Engine::Object::Destroy(object);
  model = nullptr;
  DragonDungeonAudio::PlayDieSfx(false, game.IsMiniBossLevel());
  if (DDHealthBar* bar = HealthBar()) bar->ClearStatuses();
}

// --- echoes ---

EchoData EchoData::Parse(XtReader& reader) {
  EchoData echo;
  // The reads must keep the order of the record, as each one moves the reader on. A count of 0 or
  // less reads no actions and goes straight to the avatar.
  echo._classId = reader.ReadInt();
  const int32_t count = reader.ReadInt();
  for (int32_t i = 0; i < count; ++i) echo._actions.push_back(reader.ReadInt());
  echo._aItem = AvatarInfo::FromServer(reader);
  return echo;
}

}  // namespace MiniGames::DragonDungeon
