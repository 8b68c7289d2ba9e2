#include "minigames/framework/MiniGameSplash.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"

Engine::MemberTable MiniGameSplash::MakeMemberTable() {
  return Engine::MemberTableBuilder<MiniGameSplash>("MiniGameSplash")
      .Field("miniGameID", &MiniGameSplash::miniGameID)
      .Field("returnSpawnPoint", &MiniGameSplash::returnSpawnPoint)
      .Build();
}
KVRT_BUNDLE_COMPONENT(MiniGameSplash);
