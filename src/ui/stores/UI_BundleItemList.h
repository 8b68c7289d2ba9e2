#pragma once
// The list of a bundle offer's price and included items, least form: the bundles it was set up
// with and its clears, in order ("setup <bundle def id>", "clear"). `Setup` reports the first
// included avatar accessory that has an accessory set at once, as the full list does. No price,
// rows or icons are shown.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Object.h"

class AvatarAccessorySetDef;
class BundlePackDef;

class UI_BundleItemList : public SceneBehaviour {
  KVRT_TYPE(UI_BundleItemList, SceneBehaviour, "UI_BundleItemList")

 public:
  using ItemCallback = std::function<void(const std::shared_ptr<AvatarAccessorySetDef>&)>;

  UI_BundleItemList() = default;
  UI_BundleItemList(const UI_BundleItemList& other) = default;

  void Setup(const std::shared_ptr<BundlePackDef>& bundle, const ItemCallback& onItem);
  void Clear() { calls.push_back("clear"); }

  std::vector<std::string> calls;
};
