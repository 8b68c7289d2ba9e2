#pragma once
// The custom-text panel of customisable accessories, least form: the texts typed, by custom-object
// index (`currentCustomData`, which callers fill), and the component and def of each set-up, in
// call order; `Clear` empties the texts. No panel is drawn and nothing is typed in it.
#include <memory>
#include <utility>
#include <vector>

#include "actors/AvatarAccessoryCustom.h"
#include "core/SceneBehaviour.h"
#include "engine/Object.h"
#include "util/misc/ItemCustomData.h"

class PurchasableDef;

class UI_CustomAccessoryWindow : public SceneBehaviour {
  KVRT_TYPE(UI_CustomAccessoryWindow, SceneBehaviour, "UI_CustomAccessoryWindow")

 public:
  UI_CustomAccessoryWindow() = default;
  UI_CustomAccessoryWindow(const UI_CustomAccessoryWindow& other) = default;

  ItemCustomData currentCustomData;
  std::vector<std::pair<Engine::Ref<AvatarAccessoryCustom>, const PurchasableDef*>> setups;
  int clears = 0;

  void Setup(AvatarAccessoryCustom* component, const PurchasableDef* def) { setups.emplace_back(component, def); }
  void Clear() {
    currentCustomData = ItemCustomData{};
    ++clears;
  }
};
