#pragma once
// A short floating label (points, gems): shown over a world point or at its own place, drifting
// by `screenMovement` UI units a second for `displayTime` seconds, then hidden (destroyed with
// `autoDestruct`). With `followPosition` it stays over its world point as the camera moves. A
// world point's UI position maps the screen's centre to (0, 0) in units of the UI root's manual
// height.
#include <optional>
#include <string>

#include "core/SceneBehaviour.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"

namespace Engine {
class Camera;
class UILabel;
class UIRoot;
}  // namespace Engine

class UILabel_Flashup : public SceneBehaviour {
  KVRT_TYPE(UILabel_Flashup, SceneBehaviour, "UILabel_Flashup")
  KVRT_MEMBERS(UILabel_Flashup)

 public:
  UILabel_Flashup() = default;
  UILabel_Flashup(const UILabel_Flashup& other) = default;

  Engine::Ref<Engine::UILabel> uiLabel;
  float displayTime = 0;
  bool autoDestruct = false;
  bool doScreenMovement = true;
  Engine::Vector3 screenMovement;
  bool followPosition = false;
  bool activateTweenGroup = false;
  int32_t tweenGroup = 0;
  Engine::Ref<Engine::Camera> gameCamera, uiCamera;
  Engine::Ref<Engine::UIRoot> uiRoot;

  // An absent text leaves the label as it is.
  void ShowFlashup(const std::optional<std::string>& inText);
  void ShowFlashup(const std::optional<std::string>& inText, Engine::Vector3 inWorldPos);
  Engine::Vector3 GetScreenPos(Engine::Vector3 inWorldPos) const;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  float _timer = 0;
  Engine::Vector3 _localOffset;
  Engine::Vector3 _worldPos;
};
