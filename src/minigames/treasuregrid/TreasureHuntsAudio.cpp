/*
 * Registers the audio component under its bundle name, with a member table that lists no fields of
 * its own.
 */
#include "minigames/treasuregrid/TreasureHuntsAudio.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"

namespace MiniGames::TreasureHunts {

Engine::MemberTable TreasureHuntsAudio::MakeMemberTable() {
  return Engine::MemberTableBuilder<TreasureHuntsAudio>("MiniGames.TreasureHunts.TreasureHuntsAudio").Build();
}
KVRT_BUNDLE_COMPONENT(TreasureHuntsAudio);

}  // namespace MiniGames::TreasureHunts
