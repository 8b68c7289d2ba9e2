#pragma once
// The def every chart row becomes: id, name, equality by id, components, and the look-up of a
// def by id in whichever chart holds it.
//
// LoadEntry reads "DefID" (lower-cased) and "DefName" ("Missing"/"missing" when absent); a def
// not loaded from a row has "-1" for both. OnLoaded loads the def's components (all LoadEntry
// calls before any OnLoaded). Equality compares def ids; hashing, where anyone needs it, is by
// identity.
//
// DefIDToChart maps every def id of every live chart to its chart: built on first use (and
// rebuilt when its first chart no longer exists or when it is empty) by walking the charts the
// chart manager lists through ChartDataObjects(); an id in two charts belongs to the later one.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/defs/ComponentContainer.h"
#include "data/defs/ParsableDefBase.h"

template <class TDef, class TChart>
class ChartDataObject;
namespace Engine {
struct ObjectAnchor;
}

class BaseDef : public ParsableDefBase {
  KVRT_TYPE(BaseDef, ParsableDefBase, "BaseDef")

 public:
  BaseDef() = default;
  BaseDef(const BaseDef&) = default;
  BaseDef& operator=(const BaseDef&) = default;
  ~BaseDef() override = default;

  std::string defID = "-1";
  std::string defName = "-1";
  std::string lowerDefName = "-1";

  void LoadEntry() override;
  void OnLoaded() override;
  // No def class names its chart type: logs "Chart type not overridden on " + class name.
  virtual const Engine::TypeInfo* ChartType() const;

  // Same def id (ordinal).
  bool Equals(const BaseDef& other) const { return defID == other.defID; }
  // Both none: true; one none: false; else Equals.
  static bool AreEqual(const BaseDef* a, const BaseDef* b);
  friend bool operator==(const BaseDef& a, const BaseDef& b) { return a.Equals(b); }
  const std::string& ToString() const { return defName; }

  // Neither empty nor "-1".
  static bool isValidDefID(std::string_view inDefID);
  static bool IsValidBundleID(std::string_view inBundleID);

  // One chart as the chart manager lists it for the id map.
  struct ChartEntry {
    ChartDataObject<void, void>* chart = nullptr;
    // The chart object's anchor: the entry is stale once the object is destroyed.
    std::shared_ptr<Engine::ObjectAnchor> anchor;
    std::function<std::vector<std::string>()> getAllDefIDs;
    std::function<std::shared_ptr<BaseDef>(const std::string& defID, bool showErrors)> getDef;
    bool Alive() const;
  };
  // The chart manager's walk of its charts (ChartDataObjects), set by the manager; unset
  // means no charts.
  static std::function<std::vector<ChartEntry>()>& ChartDataObjects();

  // The chart entry of an id (building the map as said above); nullptr when no chart holds it.
  static const ChartEntry* DefIDToChart(std::string_view inDefID);
  static std::shared_ptr<BaseDef> GetDef(std::string_view inDefID, bool inShowErrors = false);
  // Ids without a chart or without a def are left out.
  static std::vector<std::shared_ptr<BaseDef>> GetDefs(const std::vector<std::string>& inDefIDs,
                                                       bool inShowErrors = false);
  template <class T>
  static std::shared_ptr<T> GetDefComponent(std::string_view inDefID, bool inShowErrors = false) {
    const std::shared_ptr<BaseDef> def = GetDef(inDefID, inShowErrors);
    return def ? def->GetComponent<T>() : nullptr;
  }
  template <class T>
  static std::vector<std::shared_ptr<T>> GetDefComponents(const std::vector<std::string>& inDefIDs,
                                                          bool inShowErrors = false) {
    std::vector<std::shared_ptr<T>> out;
    for (const std::string& id : inDefIDs)
      if (auto c = GetDefComponent<T>(id, inShowErrors)) out.push_back(std::move(c));
    return out;
  }
  // Clears and drops the id map.
  static void ClearDefCache();

  // A def from a JSON object's "defID" and "defName" texts ("" when absent); a value that is
  // no object or no text raises nlohmann's type error.
  static std::shared_ptr<BaseDef> FromJson(const nlohmann::json& object);

  // Components.
  ComponentContainer& components() { return components_; }
  template <class T>
  bool HasComponent() {
    return components_.HasComponent<T>();
  }
  template <class T>
  std::shared_ptr<T> GetComponent() {
    return components_.GetComponent<T>();
  }
  template <class T>
  std::shared_ptr<T> AddComponent() {
    return components_.AddComponent<T>();
  }
  template <class T>
  std::shared_ptr<T> AddComponent(std::shared_ptr<T> component) {
    return components_.AddComponent<T>(std::move(component));
  }
  template <class T>
  std::shared_ptr<T> AddComponentByTypeof(std::shared_ptr<T> component) {
    return components_.AddComponentByTypeof<T>(std::move(component));
  }
  template <class T>
  void RemoveComponent() {
    components_.RemoveComponent<T>();
  }
  template <class T, class F>
  void ForeachComponent(F&& action) {
    components_.Foreach<T>(std::forward<F>(action));
  }

  // The serialised form of a def with components (the editing tools' "DataJSON").
  struct ChartSerializedJSONComponent {
    std::string componentClass;
    std::string componentJSON;
    bool componentIsCustom = false;
  };
  struct ChartSerializedJSON {
    std::string templateClass;
    std::string templateFormatHash;
    std::vector<ChartSerializedJSONComponent> components;
  };
  // Read from a "DataJSON" object: members matched by name, absent ones left at their defaults.
  friend void from_json(const nlohmann::json& j, ChartSerializedJSONComponent& out);
  friend void from_json(const nlohmann::json& j, ChartSerializedJSON& out);

 private:
  ComponentContainer components_;
};
