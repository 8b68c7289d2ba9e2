#pragma once
// The light-ray game's sound set, least form: the three sounds its turret plays, set in the
// scene; the game's own sounds are not there.
#include "engine/Component.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class CoreAudioSource;

class LightRayGameAudio : public Engine::Component {
  KVRT_TYPE(LightRayGameAudio, Component, "LightRayGameAudio")
  KVRT_MEMBERS(LightRayGameAudio)

 public:
  LightRayGameAudio() = default;
  LightRayGameAudio(const LightRayGameAudio&) = default;

  Engine::Ref<CoreAudioSource> LRcrystalsRotate;
  Engine::Ref<CoreAudioSource> LRfire;
  Engine::Ref<CoreAudioSource> kvmRift;
};
