/*
 * Drives the cooking stand's arrow and billboard, and lists the members of its order bubble for
 * the engine. The arrow keeps one request count; start, add and remove all end in the same
 * refresh, which derives the object's visibility from that count. The billboard keeps no state and
 * works out its rotation afresh from the main camera on every update.
 */
#include "minigames/toymachines/CookoffProps.h"

#include "engine/BundleTypes.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Texture.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"

Engine::MemberTable CookoffValidityArrow::MakeMemberTable() {
  // The table is empty, so the request count is not listed. The copy constructor does not carry it
  // over either, so a copied arrow starts at 0.
  return Engine::MemberTableBuilder<CookoffValidityArrow>("CookoffValidityArrow").Build();
}
KVRT_BUNDLE_COMPONENT(CookoffValidityArrow);

Engine::MemberTable CookoffCameraFacingBillboard::MakeMemberTable() {
  return Engine::MemberTableBuilder<CookoffCameraFacingBillboard>("CookoffCameraFacingBillboard").Build();
}
KVRT_BUNDLE_COMPONENT(CookoffCameraFacingBillboard);

Engine::MemberTable cookoff_customerBubbleTemplate::MakeMemberTable() {
  using B = cookoff_customerBubbleTemplate;
  return Engine::MemberTableBuilder<B>("cookoff_customerBubbleTemplate")
      .Field("_customerBubbleScale", &B::_customerBubbleScale)
      .Field("_customerBubble_tweenIn", &B::_customerBubble_tweenIn)
      .Field("_customerBubble_tweenOut", &B::_customerBubble_tweenOut)
      .Field("obj_customerOrderBubble", &B::obj_customerOrderBubble)
      .Field("orderGrid", &B::orderGrid)
      .Field("obj_customerBubbleBG_blue", &B::obj_customerBubbleBG_blue)
      .Field("obj_customerBubbleBG_yellow", &B::obj_customerBubbleBG_yellow)
      .Field("obj_customerBubbleBG_red", &B::obj_customerBubbleBG_red)
      .Field("obj_timer_blue", &B::obj_timer_blue)
      .Field("obj_timer_yellow", &B::obj_timer_yellow)
      .Field("obj_timer_red", &B::obj_timer_red)
      .Field("lbl_time_blue", &B::lbl_time_blue)
      .Field("lbl_time_yellow", &B::lbl_time_yellow)
      .Field("lbl_time_red", &B::lbl_time_red)
      .Field("slot_order_01", &B::slot_order_01)
      .Field("slot_order_02", &B::slot_order_02)
      .Field("slot_order_03", &B::slot_order_03)
      .Field("slot_order_04", &B::slot_order_04)
      .Field("texture_order_01", &B::texture_order_01)
      .Field("texture_order_02", &B::texture_order_02)
      .Field("texture_order_03", &B::texture_order_03)
      .Field("texture_order_04", &B::texture_order_04)
      .Field("checkmark_order_01", &B::checkmark_order_01)
      .Field("checkmark_order_02", &B::checkmark_order_02)
      .Field("checkmark_order_03", &B::checkmark_order_03)
      .Field("checkmark_order_04", &B::checkmark_order_04)
      .Build();
}
KVRT_BUNDLE_COMPONENT(cookoff_customerBubbleTemplate);

void CookoffValidityArrow::MStart() {
  ManagedBehaviour::MStart();
  OnRequestCountChanged();
}

void CookoffValidityArrow::AddOnRequest() {
  if (!enabled()) return;
  ++_onRequests;
  OnRequestCountChanged();
}

void CookoffValidityArrow::RemoveOnRequest() {
  --_onRequests;
  OnRequestCountChanged();
}

// Requests overlap: after two counted adds, one removal leaves 1 and the arrow stays visible, and
// the second gives 0 and hides it.
void CookoffValidityArrow::OnRequestCountChanged() { gameObject()->SetActive(_onRequests > 0); }

void CookoffCameraFacingBillboard::MUpdate() {
  ManagedBehaviour::MUpdate();
  Engine::Camera* camera = Engine::Camera::main();
  // Without a main camera the object keeps its last rotation.
  if (!camera) return;
  Engine::Transform* cam = camera->transform();
  Engine::Transform* self = transform();
  // The target lies one step from the object along the camera's view direction, so only the
  // camera's rotation matters, not its position. With a view direction of (0, 0, 1), an object at
  // (2, 0, 5) looks at (2, 0, 6). Passing the camera's up vector makes the object follow camera
  // roll too.
  self->LookAt(self->position() + cam->rotation() * Engine::Vector3::forward(), cam->up());
}
