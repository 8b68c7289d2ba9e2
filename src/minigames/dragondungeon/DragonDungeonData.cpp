/*
 * Registers the fields by which the tuning records are read from JSON, and answers questions about
 * them: display texts, target kinds and checked list entries. Texts go through
 * `DungeonTextOrUnknown`, and the look-ups by index go through `DungeonEntry`, so the handling of
 * an absent text and of a bad index each sit in one place. Nothing here keeps state of its own;
 * the methods read the record they are called on or the list passed in.
 */
#include "minigames/dragondungeon/DragonDungeonData.h"

#include "core/logging/Dbg.h"
#include "data/charts/LocalizationChartData.h"
#include "engine/MemberTableBuilder.h"

namespace MiniGames::DragonDungeon {

namespace {

// The look-up marks an absent text with "-1". Answering the id instead keeps the gap visible on
// screen: an absent "87576" shows as "87576 (U)".
std::string DungeonTextOrUnknown(const std::string& defId) {
  const std::string text = LocalizationChartData::GetString(defId);
  return text == "-1" ? defId + " (U)" : text;
}

// A list of three answers for 0, 1 and 2 and gives null for -1 and 3. The pointer leads into the
// list itself, so it holds only until that list is resized or replaced.
template <class T>
const T* DungeonEntry(const std::vector<T>& list, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

// Only the lower end is handled here. A code above the last status is cast as it stands, and
// `StatusAt` then gives null if the list has no entry there.
DDStatus StatusFromWire(int32_t code) { return code < 0 ? DDStatus::Taunt : static_cast<DDStatus>(code); }

// The quoted string is the JSON key and the pointer is where the value lands, so a renamed or
// added field needs its line here changed too.
Engine::MemberTable ActionData::MakeMemberTable() {
  return Engine::MemberTableBuilder<ActionData>("ActionData")
      .Field("local", &ActionData::local)
      .Field("desc", &ActionData::desc)
      .Field("sfx", &ActionData::sfx)
      .Field("vfx", &ActionData::vfx)
      .Field("img", &ActionData::img)
      .Field("pwr", &ActionData::pwr)
      .Field("type", &ActionData::type)
      .Field("range", &ActionData::range)
      .Field("target", &ActionData::target)
      .Field("cd", &ActionData::cd)
      .Field("crStacks", &ActionData::crStacks)
      .Build();
}

Engine::MemberTable ClassData::MakeMemberTable() {
  return Engine::MemberTableBuilder<ClassData>("ClassData")
      .Field("local", &ClassData::local)
      .Field("desc", &ClassData::desc)
      .Field("img", &ClassData::img)
      .Field("Hp", &ClassData::Hp)
      .Field("Atk", &ClassData::Atk)
      .Field("action", &ClassData::action)
      .Build();
}

Engine::MemberTable EnemyData::MakeMemberTable() {
  return Engine::MemberTableBuilder<EnemyData>("EnemyData")
      .Field("local", &EnemyData::local)
      .Field("isClone", &EnemyData::isClone)
      .Build();
}

Engine::MemberTable TreasureData::MakeMemberTable() {
  return Engine::MemberTableBuilder<TreasureData>("TreasureData")
      .Field("name", &TreasureData::name)
      .Field("local", &TreasureData::local)
      .Field("tType", &TreasureData::tType)
      .Field("tRarity", &TreasureData::tRarity)
      .Field("tIndex", &TreasureData::tIndex)
      .Field("tDur", &TreasureData::tDur)
      .Field("tValue", &TreasureData::tValue)
      .Field("tStat", &TreasureData::tStat)
      .Build();
}

Engine::MemberTable StatusData::MakeMemberTable() {
  return Engine::MemberTableBuilder<StatusData>("StatusData")
      .Field("isPositive", &StatusData::isPositive)
      .Field("dmgVfx", &StatusData::dmgVfx)
      .Field("applyVfx", &StatusData::applyVfx)
      .Field("dmgSfx", &StatusData::dmgSfx)
      .Field("applySfx", &StatusData::applySfx)
      .Field("maxStacks", &StatusData::maxStacks)
      .Field("removedStacksOnDetonate", &StatusData::removedStacksOnDetonate)
      .Field("isMulti", &StatusData::isMulti)
      .Build();
}

Engine::MemberTable DragonDungeonData::MakeMemberTable() {
  return Engine::MemberTableBuilder<DragonDungeonData>("DragonDungeonData")
      .Field("RoundCount", &DragonDungeonData::RoundCount)
      .Field("HeartCount", &DragonDungeonData::HeartCount)
      .Field("Actions", &DragonDungeonData::Actions)
      .Field("Classes", &DragonDungeonData::Classes)
      .Field("Enemies", &DragonDungeonData::Enemies)
      .Field("StatusData", &DragonDungeonData::StatusData)
      .Field("Treasure", &DragonDungeonData::Treasure)
      .Field("TempEchoLayout", &DragonDungeonData::TempEchoLayout)
      .Build();
}

std::string ActionData::GetActionName() const { return DungeonTextOrUnknown(local); }

std::string ActionData::GetActionDescription() const { return DungeonTextOrUnknown(desc); }

// The switch has no default: a number that names no target kind, such as 7, falls through to the
// empty string at the end.
std::string ActionData::GetTargetString(int32_t targetKind) {
  switch (static_cast<TargetType>(targetKind)) {
    case TargetType::Hostile:
      return LocalizationChartData::GetString("87576");
    case TargetType::Ally:
      return LocalizationChartData::GetString("87574");
    case TargetType::Self:
      return LocalizationChartData::GetString("87575");
    case TargetType::TargetedRandom:
      return LocalizationChartData::GetString("17504");
  }
  return {};
}

// The range is tested before the cast, so the result is one of the four named values: 3 gives
// TargetedRandom, while 0, 4 and -1 give Hostile.
ActionData::TargetType ActionData::GetTargetType() const {
  return target >= 1 && target <= 3 ? static_cast<TargetType>(target) : TargetType::Hostile;
}

// An ability treasure has no text of its own in use: `tIndex` 5 shows the name of `actions[5]`,
// whatever `name` and `local` hold. Pass the same `Actions` list the treasure was written for.
std::string TreasureData::GetLocalizedName(const std::vector<ActionData>& actions) const {
  switch (Type()) {
    case TreasureType::Ability:
      if (const ActionData* action = DungeonEntry(actions, tIndex)) return action->GetActionName();
      Dbg::LogError("Dragon dungeon treasure names action " + std::to_string(tIndex) + " outside Actions (" +
                    std::to_string(actions.size()) + " entries)");
      return {};
    case TreasureType::Stat:
    case TreasureType::Status:
      return local.empty() ? name : LocalizationChartData::GetString(local);
  }
  // Reached when `tType` is outside the enum, since `Type()` casts without a check.
  return {};
}

const ActionData* DragonDungeonData::ActionAt(int32_t index) const { return DungeonEntry(Actions, index); }

const EnemyData* DragonDungeonData::EnemyAt(int32_t index) const { return DungeonEntry(Enemies, index); }

// Inside the record `StatusData` names the list member, which hides the type of the same name;
// hence the namespace in the return type.
const DragonDungeon::StatusData* DragonDungeonData::StatusAt(DDStatus status) const {
  return DungeonEntry(StatusData, static_cast<int32_t>(status));
}

const TreasureData* DragonDungeonData::TreasureAt(int32_t index) const { return DungeonEntry(Treasure, index); }

}  // namespace MiniGames::DragonDungeon
