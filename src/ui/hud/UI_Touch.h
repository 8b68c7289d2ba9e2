#pragma once
// The icon of a world touch point (den portals, teleporters, note boards, paint-seed trees, level
// touchables, the travelling salesman): a picture by image def id, a click callback, an optional
// notification badge. Every frame, while the player camera and an interface camera that draws the
// icon's layer exist, the icon tilts toward the camera about the world x axis: it looks along
// (0, camera y − icon y, camera z − icon z) and so keeps its heading as the camera moves sideways.
// With `colliderSizeByImage` the box collider takes the picture's width and height once it has
// loaded, keeping its depth.
// Threads: main thread only.
#include <functional>
#include <string>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class Touchable;
namespace Engine {
class BoxCollider;
class Camera;
class GameObject;
class UITexture;
}  // namespace Engine

class UI_Touch : public ManagedBehaviour {
  KVRT_TYPE(UI_Touch, ManagedBehaviour, "UI_Touch")
  KVRT_MEMBERS(UI_Touch)

 public:
  UI_Touch() = default;
  UI_Touch(const UI_Touch& other)
      : ManagedBehaviour(other), uiTexture(other.uiTexture), groupNotification(other.groupNotification),
        collider(other.collider) {}

  Engine::Ref<Engine::UITexture> uiTexture;
  Engine::Ref<Engine::GameObject> groupNotification;
  Engine::Ref<Engine::BoxCollider> collider;

  void Setup(const std::string& inImageDefID, std::function<void()> OnClickCallback, bool inFlipH, bool inNotification,
             bool colliderSizeByImage);
  void SetNotification(bool inNotification);
  // The icon's click (bound in the template): runs the callback when one is set.
  void BtnClicked_Callback();
  // A tap on a touch target of the icon's object clicks it.
  void TouchTap(Touchable*) { BtnClicked_Callback(); }

  void MUpdate() override;

  // The interface camera that draws `layer` (a camera under a widget root whose culling mask holds
  // it), or none.
  static Engine::Camera* InterfaceCameraForLayer(int layer);

 private:
  std::function<void()> _onClickCallback;
};
