/*
 * Registers the contest board as a bundle component with an empty member table.
 */
#include "world/events/ContestBoard.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"

Engine::MemberTable ContestBoard::MakeMemberTable() {
  return Engine::MemberTableBuilder<ContestBoard>("ContestBoard").Build();
}
KVRT_BUNDLE_COMPONENT(ContestBoard);
