#pragma once
// The seasonal corruption machine: it loops its idle timeline, and on the event's orb gift plays
// its give-orb cut-scene on a level view, held at its last frame, with the other avatars, pets and
// name tags hidden from the second second on. It returns to idle at the cut-scene's end or as soon
// as the view is switched off (the pending end call, id "giveOrb", is cancelled).
#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class PlayableAsset;
class PlayableDirector;
}  // namespace Engine
class CoreAudioSource;
class LevelPlayerVirtualCamera;

class CorruptionMachine : public ManagedBehaviour {
  KVRT_TYPE(CorruptionMachine, ManagedBehaviour, "CorruptionMachine")
  KVRT_MEMBERS(CorruptionMachine)

 public:
  static constexpr const char* kGiveOrbWait = "giveOrb";
  static constexpr float kHideOthersSeconds = 1;

  CorruptionMachine() = default;
  CorruptionMachine(const CorruptionMachine& other);
  ~CorruptionMachine() override;

  Engine::Ref<Engine::PlayableDirector> director;
  Engine::Ref<Engine::PlayableAsset> assetIdle;
  Engine::Ref<Engine::PlayableAsset> assetGiveOrb;
  Engine::Ref<LevelPlayerVirtualCamera> cameraGiveOrb;
  Engine::Ref<CoreAudioSource> audioGiveOrb;
  bool giveOrb = false;

  void SetGiveOrb();
  void SetIdle();
  static void HideOthers(bool hide);
  bool GivingOrb() const { return _givingOrb; }

  void MStart() override;
  void MUpdate() override;

 private:
  bool _givingOrb = false;
};
