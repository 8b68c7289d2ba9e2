/*
 * Loads world characters and their dialogue lines, and picks the lines a character can offer right
 * now. An offer starts from the local player's membership, which selects a set of line groups;
 * those groups are resolved through the list chart, their refs through the dialogue chart, and
 * each line is kept if one of its calendars is open. The groups are cached in the character def,
 * while lines and calendars are looked up again for every offer.
 */
#include "data/features/NPCDefs.h"

#include "data/charts/CalendarChartData.h"
#include "data/charts/ListChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/NPCDialogueChartData.h"
#include "data/defs/CatalogueNeighbours.h"
#include "data/features/FeatureCells.h"

using FeatureCells::ListOrEmpty;

namespace {

// An unset callback and an absent player both count as no membership, so the general groups are
// used.
bool LocalPlayerIsMember() {
  const auto& player = CatalogueNeighbours::Env().localPlayer;
  const auto me = player ? player() : std::nullopt;
  return me && me->isMember;
}

}  // namespace

void NPCDialogueDef::LoadEntry() {
  BaseDef::LoadEntry();
  localizationRefArray = ListOrEmpty(LoadStringList("LocalizationRefArray"));
  calendarRefArray = ListOrEmpty(LoadStringList("CalendarRefArray"));
  userVarDefID = LoadString("UserVar");
}

std::vector<std::shared_ptr<LocalizationDef>> NPCDialogueDef::LocalizationRefArray() const {
  return LocalizationChartData::GetDefsWithDefIDs(localizationRefArray, true);
}

std::vector<std::shared_ptr<CalendarDef>> NPCDialogueDef::CalendarRefArray() const {
  return CalendarChartData::GetDefsWithDefIDs(calendarRefArray, true);
}

bool NPCDialogueDef::IsAvailable() const {
  // One open calendar is enough; the others may be closed or null.
  for (const auto& calendar : CalendarRefArray())
    if (calendar && calendar->IsAvailable()) return true;
  return false;
}

void NPCDef::LoadEntry() {
  BaseDef::LoadEntry();
  avatarRef = LoadString("AvatarRef");
  actorRef = LoadString("ActorRef");
  bundleIdRef = LoadString("BundleIdRef");
  bundleIdName = LoadString("BundleIdName");
  dialogueApproach = ListOrEmpty(LoadStringList("DialogueApproachRefArray"));
  dialogueChat = ListOrEmpty(LoadStringList("DialogueChatRefArray"));
  dialogueLeave = ListOrEmpty(LoadStringList("DialogueLeaveRefArray"));
  dialoguePackStatusApproach = ListOrEmpty(LoadStringList("DialoguePackStatusApproach"));
  dialoguePackStatusChat = ListOrEmpty(LoadStringList("DialoguePackStatusChat"));
  dialoguePackStatusLeave = ListOrEmpty(LoadStringList("DialoguePackStatusLeave"));
  // Colours and accessories skip ListOrEmpty and stay optional, so an absent list can be told from
  // an empty one.
  colors = LoadStringList("ColorList");
  eyeTypeRef = LoadString("EyeType");
  patternTypeRef = LoadString("PatternType");
  hasEyelashes = LoadBool("HasEyelashes");
  accessories = LoadStringList("Accessories");
  avatarActionRef = LoadString("AvatarActionRef");
}

const NPCDef::LineGroups& NPCDef::Groups(std::optional<LineGroups>& cache, const StringList& ids) {
  // The optional separates "not resolved yet" from "resolved to nothing", so an empty id list is
  // also settled once. The ids are read only on the first call and must be loaded by then; the
  // returned reference points into the def's own cache.
  if (!cache) cache = ids.empty() ? LineGroups{} : ListChartData::GetDefsWithDefIDs(ids, true);
  return *cache;
}

void NPCDef::CollectAvailable(const LineGroups& groups, Lines& out) {
  for (const auto& group : groups) {
    if (!group || group->refs.empty()) continue;
    for (auto& line : NPCDialogueChartData::GetDefsWithDefIDs(group->refs, true))
      if (line->IsAvailable()) out.push_back(std::move(line));
  }
}

NPCDef::Lines NPCDef::AvailableDialogueApproach() {
  Lines out;
  if (LocalPlayerIsMember()) CollectAvailable(DialoguePackMemberApproachList(), out);
  if (out.empty()) CollectAvailable(DialogueApproachList(), out);
  return out;
}

NPCDef::Lines NPCDef::AvailableDialogueChat() {
  Lines out;
  // There is no second attempt here, unlike the approach lines: a member whose chat groups hold no
  // open line gets an empty result. Leave lines work the same way.
  CollectAvailable(LocalPlayerIsMember() ? DialoguePackMemberChatList() : DialogueChatList(), out);
  return out;
}

NPCDef::Lines NPCDef::AvailableDialogueLeave() {
  Lines out;
  CollectAvailable(LocalPlayerIsMember() ? DialoguePackMemberLeaveList() : DialogueLeaveList(), out);
  return out;
}
