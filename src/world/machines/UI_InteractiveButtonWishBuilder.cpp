/*
 * Joins a tap on the button to the well, whose StartWish opens the builder window and shows the
 * coin.
 */
#include "world/machines/UI_InteractiveButtonWishBuilder.h"

#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "world/machines/MachineWindows.h"
#include "world/machines/WishingWell.h"
#include "world/machines/WishingWellAudio.h"

Engine::MemberTable UI_InteractiveButtonWishBuilder::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_InteractiveButtonWishBuilder>("UI_InteractiveButtonWishBuilder")
      .Field("wishingWell", &UI_InteractiveButtonWishBuilder::wishingWell)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_InteractiveButtonWishBuilder);

void UI_InteractiveButtonWishBuilder::OnTapped() {
  WishingWell* well = wishingWell.get();
  // While a builder exists, a further tap neither restarts the wish nor repeats the sound. The
  // audio object is optional: without it the wish still starts, silently.
  if (!well || MachineWindows::WishBuilderExists()) return;
  well->StartWish();
  if (WishingWellAudio* audio = well->wishingWellAudio.get()) CoreAudioManager::PlayUISound(audio->petCoinSelect.get());
}
