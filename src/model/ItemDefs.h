#pragma once
// What the item records read of the catalogue defs, behind one seam. The defaults read the
// charts and the catalogue's def classes: a purchasable def's class tells its kind (any other
// def the chart holding it), its default upgrades, logic texts, alpha flag and, for avatar, pet
// and den accessories, colour sets and behaviour type; lists, global settings, calendars and
// texts come from their charts. Tests put small fixtures in.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/defs/PurchasableEnums.h"

class BaseDef;

struct ItemDefHooks {
  // The def of an id in the chart of an inventory kind (den accessory, avatar accessory, pet
  // accessory, pet, den, den music, potion, user variable; any other kind: the chart holding
  // the id); none when missing.
  std::function<std::shared_ptr<BaseDef>(InventoryType kind, std::string_view defId)> getDef;
  // The def's class as an inventory kind (SharedUtils.GetInventoryItemType).
  std::function<InventoryType(const BaseDef& def)> inventoryItemType;
  // `defaultItemUpgrades` of a purchasable def.
  std::function<std::vector<std::string>(const BaseDef& def)> defaultItemUpgrades;
  // The text under a logic key; none when absent.
  std::function<std::optional<std::string>(const BaseDef& def, std::string_view key)> logicString;
  // The def's colour variant (four colour ids) at an index; empty when it has none there.
  std::function<std::vector<std::string>(const BaseDef& def, int32_t index)> colorVariant;
  // `behaviorType` of a den accessory def (Default 0).
  std::function<int32_t(const BaseDef& def)> behaviorType;
  // `isAlpha` of a purchasable def.
  std::function<bool(const BaseDef& def)> isAlpha;
  // The ordered ids of a list def.
  std::function<std::vector<std::string>(std::string_view listId)> listRefs;
  // A global integer setting, or the default when missing.
  std::function<int32_t(std::string_view defId, int32_t fallback)> globalInt;
  // A global text setting, or the default when missing.
  std::function<std::string(std::string_view defId, std::string_view fallback)> globalString;
  // The def of an id in the A/B test chart; none when missing.
  std::function<std::shared_ptr<BaseDef>(std::string_view defId)> abTestDef;
  // A global boolean setting, or the default when missing.
  std::function<bool(std::string_view defId, bool fallback)> globalBool;
  // A global float setting, or the default when missing.
  std::function<float(std::string_view defId, float fallback)> globalFloat;
  // The start of a calendar def's date range (ticks, UTC); none when the def is missing.
  std::function<std::optional<int64_t>(std::string_view defId)> calendarRangeStart;
  // Whether a calendar def exists and is available now.
  std::function<bool(std::string_view defId)> calendarAvailable;
  // The localised text of an id ("-1" when missing).
  std::function<std::string(std::string_view locId)> localizedString;
  // The localised text of an id with its placeholders filled from the arguments.
  std::function<std::string(std::string_view locId, const std::vector<std::string>& args)> localizedFormat;
  // A localised word in its masculine or feminine form; none when the id has no text.
  std::function<std::optional<std::string>(std::string_view locId, bool female)> localizedWord;
  // Whether a localised word is feminine (false when the id has no text).
  std::function<bool(std::string_view locId)> localizedWordIsFemale;
  // The localised name of a colour def (`ColorDef.ColorName`); empty when the chart lacks it.
  std::function<std::string(std::string_view colorDefId)> colorName;
};

class ItemDefs {
 public:
  static ItemDefHooks& Hooks();
  // Back to the chart look-ups.
  static void ResetHooks();

  static std::shared_ptr<BaseDef> GetDef(InventoryType kind, std::string_view defId);
  // Unknown (-1) for none; a def no kind is known for logs "cannot find inventory type".
  static InventoryType InventoryItemType(const BaseDef* def);
  // The kind's enumerator name ("AvatarAccessory"); the number for a value outside the list.
  static std::string InventoryTypeName(InventoryType type);
  static std::vector<std::string> DefaultItemUpgrades(const BaseDef* def);
  static std::optional<std::string> LogicString(const BaseDef* def, std::string_view key);
  // The first colour variant: the default colours of a record.
  static std::vector<std::string> FirstColorSet(const BaseDef* def) { return ColorVariant(def, 0); }
  static std::vector<std::string> ColorVariant(const BaseDef* def, int32_t index);
  // The colour variant of avatar, pet and den accessory defs; empty for any other def.
  static std::vector<std::string> PurchasableAccessoryColorIDs(const BaseDef* def, int32_t index);
  static int32_t BehaviorType(const BaseDef* def);
  static bool IsAlpha(const BaseDef* def);
  static std::vector<std::string> ListRefs(std::string_view listId);
  static int32_t GlobalInt(std::string_view defId, int32_t fallback);
  static std::string LocalizedString(std::string_view locId);
  static std::string LocalizedFormat(std::string_view locId, const std::vector<std::string>& args);
  static std::optional<std::string> LocalizedWord(std::string_view locId, bool female);
  static bool LocalizedWordIsFemale(std::string_view locId);
  static std::string ColorName(std::string_view colorDefId);
  static bool GlobalBool(std::string_view defId, bool fallback);
  static float GlobalFloat(std::string_view defId, float fallback);
  static std::string GlobalString(std::string_view defId, std::string_view fallback);
  static std::shared_ptr<BaseDef> ABTestDef(std::string_view defId);
  static std::optional<int64_t> CalendarRangeStart(std::string_view defId);
  static bool CalendarAvailable(std::string_view defId);
};
