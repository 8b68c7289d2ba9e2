/*
 * Ties three string names to the component's sound references in a member table and passes the
 * class to the bundle component macro.
 */
#include "ui/microgames/LightRayGameAudio.h"

#include "core/audio/CoreAudioSource.h"
#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"

Engine::MemberTable LightRayGameAudio::MakeMemberTable() {
  return Engine::MemberTableBuilder<LightRayGameAudio>("LightRayGameAudio")
      .Field("LRcrystalsRotate", &LightRayGameAudio::LRcrystalsRotate)
      .Field("LRfire", &LightRayGameAudio::LRfire)
      .Field("kvmRift", &LightRayGameAudio::kvmRift)
      .Build();
}
KVRT_BUNDLE_COMPONENT(LightRayGameAudio);
