#pragma once
// Small scene scripts of the cooking stand. `CookoffValidityArrow` counts open requests to show
// it: its object is active exactly while the count is above 0 (hidden from its start). A request
// added while the component is disabled is not counted, but every removal is, with no lower
// bound, so the count can go below 0. `CookoffCameraFacingBillboard` turns its object every frame
// to face the way the main camera faces. `cookoff_customerBubbleTemplate` only carries the
// references of a customer's order bubble.
#include <cstdint>

#include "core/ManagedBehaviour.h"
#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class GameObject;
class Texture;
class UIGrid;
class UILabel;
}  // namespace Engine

class CookoffValidityArrow : public ManagedBehaviour {
  KVRT_TYPE(CookoffValidityArrow, ManagedBehaviour, "CookoffValidityArrow")
  KVRT_MEMBERS(CookoffValidityArrow)

 public:
  CookoffValidityArrow() = default;
  CookoffValidityArrow(const CookoffValidityArrow& other) : ManagedBehaviour(other) {}

  void MStart() override;
  void AddOnRequest();
  void RemoveOnRequest();
  void OnRequestCountChanged();
  int32_t onRequests() const { return _onRequests; }

 private:
  int32_t _onRequests = 0;
};

class CookoffCameraFacingBillboard : public ManagedBehaviour {
  KVRT_TYPE(CookoffCameraFacingBillboard, ManagedBehaviour, "CookoffCameraFacingBillboard")
  KVRT_MEMBERS(CookoffCameraFacingBillboard)

 public:
  CookoffCameraFacingBillboard() = default;
  CookoffCameraFacingBillboard(const CookoffCameraFacingBillboard& other) : ManagedBehaviour(other) {}

  void MUpdate() override;
};

class cookoff_customerBubbleTemplate : public SceneBehaviour {
  KVRT_TYPE(cookoff_customerBubbleTemplate, SceneBehaviour, "cookoff_customerBubbleTemplate")
  KVRT_MEMBERS(cookoff_customerBubbleTemplate)

 public:
  cookoff_customerBubbleTemplate() = default;
  cookoff_customerBubbleTemplate(const cookoff_customerBubbleTemplate& other) = default;

  float _customerBubbleScale = 1;
  int32_t _customerBubble_tweenIn = 10;
  int32_t _customerBubble_tweenOut = 11;
  Engine::Ref<Engine::GameObject> obj_customerOrderBubble;
  Engine::Ref<Engine::UIGrid> orderGrid;
  Engine::Ref<Engine::GameObject> obj_customerBubbleBG_blue, obj_customerBubbleBG_yellow, obj_customerBubbleBG_red;
  Engine::Ref<Engine::GameObject> obj_timer_blue, obj_timer_yellow, obj_timer_red;
  Engine::Ref<Engine::UILabel> lbl_time_blue, lbl_time_yellow, lbl_time_red;
  Engine::Ref<Engine::GameObject> slot_order_01, slot_order_02, slot_order_03, slot_order_04;
  Engine::Ref<Engine::Texture> texture_order_01, texture_order_02, texture_order_03, texture_order_04;
  Engine::Ref<Engine::GameObject> checkmark_order_01, checkmark_order_02, checkmark_order_03, checkmark_order_04;
};
