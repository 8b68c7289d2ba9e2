#pragma once
// The script on a multi-bundle's template: a table of the assets one bundle carries, each under
// a bundle id. A load of "ui/shared/icons:star" opens the bundle "ui/shared/icons", takes its
// template's MultiBundle and asks it for "star":
//   Engine::Texture2D* star = multi->GetAsset<Engine::Texture2D>("star");
// Ids are compared after repair ("star" and "/star/" are one id); the first row with an asset
// and exactly that id answers, as the asked type or none.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

// One row of a multi-bundle's table.
struct MultiBundleEntry {
  KVRT_MEMBERS(MultiBundleEntry)

 public:
  std::string bundleID;
  Engine::Ref<Engine::Object> asset;
};

class MultiBundle : public Engine::Behaviour {
  KVRT_TYPE(MultiBundle, Behaviour, "MultiBundle")
  KVRT_MEMBERS(MultiBundle)

 public:
  MultiBundle() = default;
  MultiBundle(const MultiBundle& other) = default;

  std::vector<MultiBundleEntry> assets;

  template <class T>
  T* GetAsset(std::string_view bundleId) const {
    return dynamic_cast<T*>(GetAsset(bundleId, T::StaticType()));
  }
  // The asset of the first matching row when it is a `type`, else none.
  Engine::Object* GetAsset(std::string_view bundleId, const Engine::TypeInfo& type) const;
};
