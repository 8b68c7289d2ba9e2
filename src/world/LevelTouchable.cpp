#include "world/LevelTouchable.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"

Engine::MemberTable LevelTouchable::MakeMemberTable() {
  return Engine::MemberTableBuilder<LevelTouchable>("LevelTouchable")
      .Field("_imageDefID", &LevelTouchable::_imageDefID)
      .Field("iconOffset", &LevelTouchable::iconOffset)
      .Method("OnTouched", &LevelTouchable::OnTouched)
      .Build();
}
KVRT_BUNDLE_COMPONENT(LevelTouchable);
