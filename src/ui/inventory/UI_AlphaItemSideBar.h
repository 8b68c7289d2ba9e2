#pragma once
// The numbered-collectible side bar, least form: the gifts it was filled from and the mint ids it
// was given, in order.
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Object.h"

class GiftInfo;

class UI_AlphaItemSideBar : public SceneBehaviour {
  KVRT_TYPE(UI_AlphaItemSideBar, SceneBehaviour, "UI_AlphaItemSideBar")

 public:
  UI_AlphaItemSideBar() = default;
  UI_AlphaItemSideBar(const UI_AlphaItemSideBar& other) = default;

  void SetWithGiftInfo(std::shared_ptr<GiftInfo> gift) { gifts.push_back(std::move(gift)); }
  void SetLabels(std::string mintId) { labels.push_back(std::move(mintId)); }

  std::vector<std::shared_ptr<GiftInfo>> gifts;
  std::vector<std::string> labels;
};
