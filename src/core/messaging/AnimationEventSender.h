#pragma once
// Animation events carried onto the bus.
#include <cstdint>
#include <string>

#include "core/SceneBehaviour.h"
#include "engine/Object.h"

// The data of one animation event, set up in the editor.
class AnimationEventData {
 public:
  std::string _animationEventID;
  float _floatData = 0.0f;
  int32_t _intData = 0;
  std::string _stringData;
  Engine::Ref<Engine::Object> _objectData;

  const std::string& AnimationEventID() const { return _animationEventID; }
  float FloatData() const { return _floatData; }
  int32_t IntData() const { return _intData; }
  const std::string& StringData() const { return _stringData; }
  Engine::Object* ObjectData() const { return _objectData.get(); }
};

// Labels of what each data slot means for an animation event id (descriptive only; nothing
// reads them).
struct AnimationEventIDAttribute {
  std::string FloatDataName;
  std::string IntDataName;
  std::string StringDataName;
  std::string ObjectDataName;
};

// The home of animation event id constants; the program defines none.
class AnimationEventID {};

// Receives the engine's animation events.
class AnimationEventSender : public SceneBehaviour {
  KVRT_TYPE(AnimationEventSender, SceneBehaviour, "AnimationEventSender")

 public:
  AnimationEventSender() = default;
  AnimationEventSender(const AnimationEventSender& other) = default;

  // Sends an AnimationEventMessage with the data's four values under its event id.
  void SendEvent(const AnimationEventData& data);
};
