/*
 * Turns a held pointer into a thumb position and a unit direction. OnPress switches the stick on
 * and off, Update converts the pointer to root units and moves the thumb, and Axis reads the
 * direction back from the thumb's world position. The axis therefore reflects the last thumb move,
 * not the live pointer.
 */
#include "ui/widgets/UI_Joystick.h"

#include <algorithm>

#include "core/logging/Dbg.h"
#include "engine/BundleTypes.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"

namespace {
// Lengths up to this count as zero, so neither Update nor Axis divides by a vanishing length.
constexpr float kStickNoLength = 0.00001f;
}

Engine::MemberTable UI_Joystick::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_Joystick>("UI_Joystick")
      .Field("joystickThumb", &UI_Joystick::joystickThumb)
      .Field("clampThumbDistance", &UI_Joystick::clampThumbDistance)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Joystick);

void UI_Joystick::Start() {
  _root = GetComponentInParent<Engine::UIRoot>();
  if (Engine::UIRoot* root = _root.get()) _camera = root->GetComponentInChildren<Engine::Camera>(true);
  if (!_camera) Dbg::LogError("Cannot find UICam");
  CentreThumb();
  _joystickActive = false;
}

void UI_Joystick::OnPress(bool isDown) {
  _joystickActive = isDown;
  if (!isDown) CentreThumb();
}

void UI_Joystick::CentreThumb() {
  if (Engine::GameObject* thumb = joystickThumb.get()) thumb->transform()->SetLocalPosition(Engine::Vector3::zero());
}

Engine::Vector3 UI_Joystick::GetUIPos(Engine::Vector3 screenPosition) const {
  const Engine::UIRoot* root = _root.get();
  const Engine::Camera* camera = _camera.get();
  if (!root || !camera || Engine::Screen::height() <= 0) return Engine::Vector3::zero();
  const auto height = static_cast<float>(root->manualHeight);
  // With a manual height of 720 on a 2880 by 1440 screen each pixel is 0.5 units, and the middle
  // pixel (1440, 720) maps to (0, 0).
  const float perPixel = height / static_cast<float>(Engine::Screen::height());
  return {screenPosition.x * perPixel - camera->aspect() * height * 0.5f, screenPosition.y * perPixel - height * 0.5f,
          transform()->position().z};
}

void UI_Joystick::Update() {
  Engine::GameObject* thumb = joystickThumb.get();
  if (!_joystickActive || !thumb) return;
  const Engine::Vector3 touch = GetUIPos(Engine::Input::mousePosition());
  Engine::Vector3 centre = transform()->position();
  // GetUIPos measures from the root's centre, so the stick's world position must be in the root's
  // local space before the two are subtracted.
  if (Engine::UIRoot* root = _root.get()) centre = root->transform()->InverseTransformPoint(centre);
  const Engine::Vector3 offset{touch.x - centre.x, touch.y - centre.y, 0};
  const float d = offset.magnitude();
  const Engine::Vector3 direction = d > kStickNoLength ? offset / d : Engine::Vector3::zero();
  // An offset of (300, 400) has length 500 and direction (0.6, 0.8); clamped to 128, the thumb
  // lands at (76.8, 102.4).
  thumb->transform()->SetLocalPosition(direction * std::min(d, clampThumbDistance));
}

Engine::Vector2 UI_Joystick::Axis() const {
  const Engine::GameObject* thumb = joystickThumb.get();
  if (!_joystickActive || !thumb) return Engine::Vector2::zero();
  const Engine::Vector3 v = thumb->transform()->position() - transform()->position();
  const float length = v.magnitude();
  if (length <= kStickNoLength) return Engine::Vector2::zero();
  return {v.x / length, v.y / length};
}
