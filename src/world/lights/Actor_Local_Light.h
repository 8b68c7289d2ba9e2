#pragma once
// A light zone of the room: while enabled it stands in the global light's list, and while it is
// the last one there, each value whose override flag is set replaces the global default.
#include "core/SceneBehaviour.h"
#include "engine/Color.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"

class Actor_Local_Light : public SceneBehaviour {
  KVRT_TYPE(Actor_Local_Light, SceneBehaviour, "Actor_Local_Light")
  KVRT_MEMBERS(Actor_Local_Light)

 public:
  Actor_Local_Light() { SetFrameEvents(0); }
  Actor_Local_Light(const Actor_Local_Light& other) = default;

  bool overrideDefaultLightPosition = false;
  Engine::Vector3 lightPosition{-5572.5f, 2.2537f, 4147.9f};
  bool overrideDefaultLightColor = false;
  Engine::Color lightColor = Engine::Color::white();
  bool overrideDefaultShadowLightRotation = false;
  Engine::Vector3 shadowLightRotation{49, 36, -36};
  bool overrideDefaultShadowLightColor = false;
  Engine::Color shadowLightColor{0, 0, 0, 1};

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
