#pragma once
// The wishing well's sound emitters. The well plays `cameraZoom_02` when its camera framing
// changes; the wish builder window and the well's world button play the others.
#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class CoreAudioSource;

class WishingWellAudio : public ManagedBehaviour {
  KVRT_TYPE(WishingWellAudio, ManagedBehaviour, "WishingWellAudio")
  KVRT_MEMBERS(WishingWellAudio)

 public:
  WishingWellAudio() = default;
  WishingWellAudio(const WishingWellAudio& other) = default;

  Engine::Ref<CoreAudioSource> ambWishingWellLP;
  Engine::Ref<CoreAudioSource> cameraZoom_01, cameraZoom_02, cameraZoom_03, cameraZoom_04, cameraZoom_05;
  Engine::Ref<CoreAudioSource> makeWishCoinDrop, makeWishStinger, musWishingWellLP, petCoinSelect;
  Engine::Ref<CoreAudioSource> wishBuilderText_01, wishBuilderText_02, wishBuilderText_03;
  Engine::Ref<CoreAudioSource> wishTextSelect_01, wishTextSelect_02, wishTextSelect_03;
  Engine::Ref<CoreAudioSource> refineSound;
};
