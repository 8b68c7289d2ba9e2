#pragma once
// Components a def may carry besides its columns. A DefComponent knows its owner def (set by
// the owner's load before the component's LoadEntry) and reaches its sibling components
// through it. BundledDefComponent reads "BundleID" and repairs it against its chart's root;
// JSONDefComponent fills its fields from the owner's "DataJSON" cell.
//
// The owner is held as a plain pointer: the owner's container owns the component, so the
// owner outlives it as long as nobody keeps a component past its def.
#include <map>
#include <string>

#include "data/defs/BaseDef.h"
#include "data/defs/ComponentContainer.h"

namespace Engine {
class MemberTable;
}

class DefComponent : public ComponentBase {
  KVRT_TYPE(DefComponent, ComponentBase, "DefComponent")

 public:
  BaseDef* def = nullptr;

  const std::string& defID() const { return def->defID; }
  const std::string& defName() const { return def->defName; }

  // Sets the owner, then runs the virtual LoadEntry.
  void LoadEntry(BaseDef& inDef) {
    def = &inDef;
    LoadEntry();
  }
  virtual void LoadEntry() {}
  virtual void OnLoaded() {}

  template <class T>
  std::shared_ptr<T> GetComponent() {
    return def->GetComponent<T>();
  }
  template <class T>
  std::shared_ptr<T> AddComponent() {
    return def->AddComponent<T>();
  }
  template <class T>
  void RemoveComponent() {
    def->RemoveComponent<T>();
  }
  template <class T, class F>
  void ForeachComponent(F&& action) {
    def->ForeachComponent<T>(std::forward<F>(action));
  }
};

class BundledDefComponent : public DefComponent {
  KVRT_TYPE(BundledDefComponent, DefComponent, "BundledDefComponent")

 public:
  std::string bundleID = "Missing";

  // Chart name -> bundle root, filled by every chart on its first reload.
  static std::map<std::string, std::string, std::less<>>& bundleIDRootFromChartName();

  using DefComponent::LoadEntry;
  void LoadEntry() override;
  // Parent path + bundle id, repaired, computed once; "-1" for an invalid bundle id.
  const std::string& FullBundleID();
  virtual std::string FullBundleIDParentPath() const { return BundleIDRoot(); }
  // The root of the owner's chart; "" when the chart has none.
  std::string BundleIDRoot() const;

 private:
  std::string fullBundleID_;
};

class JSONDefComponent : public DefComponent {
  KVRT_TYPE(JSONDefComponent, DefComponent, "JSONDefComponent")

 public:
  using DefComponent::LoadEntry;
  // Overwrites the fields that the subclass's member table lists and the owner's "DataJSON" cell
  // ("Missing" when absent) names, through the engine's JSON utility (engine/JsonUtility.h): other
  // fields keep their values, a value of the wrong type is logged and skipped. Text that is no
  // JSON object raises std::invalid_argument.
  void LoadEntry() override;

 protected:
  // The subclass's member table and the subclass object it describes; a subclass with fields
  // answers { &StaticMembers(), this }. None: the cell is only checked.
  struct JsonTarget {
    const Engine::MemberTable* table = nullptr;
    void* object = nullptr;
  };
  virtual JsonTarget JsonFields() { return {}; }
};
