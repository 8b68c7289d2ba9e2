#pragma once
// The steps of ActorMesh that later work owns, least form. Fading (`shouldFadeActor`, always
// false) and the attach-node choice (`ParentItemToAttachNodes`) record their names in the mesh's
// `lookSteps` and let the build go on. The attach-node choice hangs
// every piece on its standard node (StandardNodes below; no adjusted twins, alternate points or
// pivot markers). The placing pass (`UpdateAttachedAccessoriesForCurrentMesh`) is a first cut:
// ear, tail and toe flags, the pieces on those nodes with the options' offsets (`ApplyItemOffsets`),
// the player's fit, and the pieces shown; no potion or ghost materials, no dirt refresh.
#include <vector>

#include "actors/ActorMeshAttachTypes.h"

enum class ActorMeshAccessoryAttachPoint : int32_t;

struct ActorMeshLaterSteps {
  // The standard nodes of an attach point, slot by slot: centred pieces for every point but feet
  // (front left, front right, back left, back right, then the eight-legged copies).
  static std::vector<ActorMeshAttachNode> StandardNodes(ActorMeshAccessoryAttachPoint attachPoint, bool eightLegs);
};
