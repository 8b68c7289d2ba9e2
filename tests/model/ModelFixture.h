/*
 * Answers item def look-ups from in-memory maps, so record code can run without loaded charts.
 * SetUp installs hooks on ItemDefs that capture the fixture and read its member maps at call time,
 * so a test may fill or change a map later and the next look-up sees it. AddDef stores a def and
 * its traits under one id, and hooks that are handed a def go back from its defID to those traits.
 * TearDown resets the hooks while the maps they read still exist. A derived fixture that overrides
 * SetUp or TearDown has to call these versions too.
 */
#pragma once
// A small catalogue for the record tests: defs by id with their kind, default upgrades, first
// colour set, behaviour type and logic texts, put behind the item def seam; a log recorder; and
// a clean registry before and after each test.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/defs/BaseDef.h"
#include "engine/Log.h"
#include "model/ItemDefs.h"
#include "model/UserInfoMe.h"

namespace modeltest {

// An aggregate, so a test names just the traits it cares about and the rest keep these defaults.
// Designated initialisers must follow the declaration order, so moving a field can break the tests
// that use them.
struct FixtureDef {
  InventoryType kind = InventoryType::Unknown;
  std::vector<std::string> defaultUpgrades;
  // Colour variants; the first is the default colour set.
  std::vector<std::vector<std::string>> colorSets;
  int32_t behaviorType = 0;
  std::map<std::string, std::string> logic;
  bool alpha = false;
};

class ModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UserInfo::Clear();
    UserInfo::Me::PetInvIdPrimary = 0;
    UserInfo::Me::PetInvIdSecondary = 0;
    // The recording sink is a member and dies with the fixture, so TearDown has to remove it again
    // and switch the default sink back on.
    Engine::Debug::AddSink(&log_);
    Engine::Debug::SetDefaultSinkEnabled(false);
    ItemDefHooks& h = ItemDefs::Hooks();
    h.getDef = [this](InventoryType kind, std::string_view id) -> std::shared_ptr<BaseDef> {
      // The id alone is not enough, the stored kind must match as well. With "200" stored as
      // DenAccessory, a request for DenAccessory or Hotspot finds it, while one for
      // AvatarAccessory gives null.
      const auto it = defs_.find(std::string(id));
      if (it == defs_.end()) return nullptr;
      // at() throws for an id that is in defs_ without traits. A test that fills defs_ directly
      // must fill traits_ too, or replace this hook.
      const InventoryType stored = traits_.at(it->first).kind;
      const bool sameChart = stored == kind || (kind == InventoryType::Hotspot && stored == InventoryType::DenAccessory);
      return sameChart ? it->second : nullptr;
    };
    h.inventoryItemType = [this](const BaseDef& d) { return Trait(d).kind; };
    h.defaultItemUpgrades = [this](const BaseDef& d) { return Trait(d).defaultUpgrades; };
    h.colorVariant = [this](const BaseDef& d, int32_t index) {
      const auto& sets = Trait(d).colorSets;
      // A negative index becomes a huge size_t and so counts as out of range, like one past the
      // end. Both give an empty list.
      return static_cast<size_t>(index) < sets.size() ? sets[static_cast<size_t>(index)] : std::vector<std::string>{};
    };
    h.behaviorType = [this](const BaseDef& d) { return Trait(d).behaviorType; };
    h.isAlpha = [this](const BaseDef& d) { return Trait(d).alpha; };
    h.logicString = [this](const BaseDef& d, std::string_view key) -> std::optional<std::string> {
      const auto& logic = Trait(d).logic;
      const auto it = logic.find(std::string(key));
      return it == logic.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    h.listRefs = [this](std::string_view id) {
      const auto it = lists_.find(std::string(id));
      return it == lists_.end() ? std::vector<std::string>{} : it->second;
    };
    h.globalInt = [this](std::string_view id, int32_t fallback) {
      const auto it = globals_.find(std::string(id));
      // The caller's own fallback comes back unless a test has set the id, so an empty map leaves
      // the tested code on its defaults. The bool, float and string hooks work alike.
      return it == globals_.end() ? fallback : it->second;
    };
    h.globalBool = [this](std::string_view id, bool fallback) {
      const auto it = globalBools_.find(std::string(id));
      return it == globalBools_.end() ? fallback : it->second;
    };
    h.globalFloat = [this](std::string_view id, float fallback) {
      const auto it = globalFloats_.find(std::string(id));
      return it == globalFloats_.end() ? fallback : it->second;
    };
    h.globalString = [this](std::string_view id, std::string_view fallback) {
      const auto it = globalStrings_.find(std::string(id));
      return it == globalStrings_.end() ? std::string(fallback) : it->second;
    };
    h.abTestDef = [this](std::string_view id) -> std::shared_ptr<BaseDef> {
      const auto it = abTests_.find(std::string(id));
      return it == abTests_.end() ? nullptr : it->second;
    };
    h.calendarRangeStart = [this](std::string_view id) -> std::optional<int64_t> {
      const auto it = calendarStarts_.find(std::string(id));
      return it == calendarStarts_.end() ? std::nullopt : std::optional<int64_t>(it->second);
    };
    h.localizedString = [this](std::string_view id) {
      const auto it = texts_.find(std::string(id));
      // An unknown text id answers "-1", which keeps a missing text distinct from a blank one.
      return it == texts_.end() ? std::string("-1") : it->second;
    };
    // "{0}" style placeholders replaced in order, enough for the fixture's texts.
    h.localizedFormat = [this](std::string_view id, const std::vector<std::string>& args) {
      const auto it = texts_.find(std::string(id));
      std::string text = it == texts_.end() ? std::string("-1") : it->second;
      for (size_t i = 0; i < args.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        // Replaces the first occurrence of each mark, and an argument without a mark is dropped.
        // "{0} of {1}" with "2" and "5" becomes "2 of 5".
        if (const size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), args[i]);
      }
      return text;
    };
    // A word "masculine$feminine"; a leading '~' marks a feminine word.
    h.localizedWord = [this](std::string_view id, bool female) -> std::optional<std::string> {
      const auto it = words_.find(std::string(id));
      if (it == words_.end()) return std::nullopt;
      // front() needs at least one character, so a word in words_ must not be empty.
      // "~Lion$Lioness" loses its mark here and then splits into "Lion" and "Lioness".
      std::string text = it->second.front() == '~' ? it->second.substr(1) : it->second;
      const size_t at = text.find('$');
      // Without a '$' the same word serves both genders.
      if (at == std::string::npos) return text;
      return female ? text.substr(at + 1) : text.substr(0, at);
    };
    h.localizedWordIsFemale = [this](std::string_view id) {
      const auto it = words_.find(std::string(id));
      return it != words_.end() && it->second.front() == '~';
    };
  }
  void TearDown() override {
    ItemDefs::ResetHooks();
    Engine::Debug::RemoveSink(&log_);
    Engine::Debug::SetDefaultSinkEnabled(true);
    UserInfo::Clear();
  }

  // Registers a plain BaseDef, replacing the def and traits already held under that id. Code that
  // casts to a derived def needs one put into defs_ by the test itself.
  std::shared_ptr<BaseDef> AddDef(const std::string& id, FixtureDef traits) {
    auto def = std::make_shared<BaseDef>();
    def->defID = id;
    def->defName = "def" + id;
    defs_[id] = def;
    traits_[id] = std::move(traits);
    return def;
  }
  // Returns a reference into traits_, or to one static default for a def without traits, so the
  // result outlives the call in both cases.
  const FixtureDef& Trait(const BaseDef& d) const {
    static const FixtureDef none;
    const auto it = traits_.find(d.defID);
    return it == traits_.end() ? none : it->second;
  }
  // The local player, registered and set as the account's user.
  std::shared_ptr<UserInfo> LogInAs(const std::string& name) {
    auto me = UserInfo::Create(name, UserNameStatus::Moderated, 1);
    UserInfo::Me::SetUser(me);
    return me;
  }

  Engine::RecordingLogSink log_;
  std::map<std::string, std::shared_ptr<BaseDef>> defs_;
  std::map<std::string, FixtureDef> traits_;
  std::map<std::string, std::vector<std::string>> lists_;
  std::map<std::string, int32_t> globals_;
  std::map<std::string, std::string> texts_;
  std::map<std::string, std::string> words_;
  std::map<std::string, bool> globalBools_;
  std::map<std::string, float> globalFloats_;
  std::map<std::string, int64_t> calendarStarts_;
  std::map<std::string, std::string> globalStrings_;
  std::map<std::string, std::shared_ptr<BaseDef>> abTests_;
};

}  // namespace modeltest
