/*
 * Lists the gadget settings that a scene can fill in. The class has pure virtual methods, so these
 * fields only ever live in a derived gadget.
 */
#include "dens/NetworkedDenItem.h"

#include "engine/Component.h"
#include "engine/MemberTableBuilder.h"

// A value loaded into dAB lasts only until Setup, which overwrites it with the behaviour passed
// in.
Engine::MemberTable NetworkedDenItem::MakeMemberTable() {
  return Engine::MemberTableBuilder<NetworkedDenItem>("NetworkedDenItem")
      .Field("interactableScript", &NetworkedDenItem::interactableScript)
      .Field("useTouch", &NetworkedDenItem::useTouch)
      .Field("useTimeline", &NetworkedDenItem::useTimeline)
      .Field("timelineLoopable", &NetworkedDenItem::timelineLoopable)
      .Field("timelineRandom", &NetworkedDenItem::timelineRandom)
      .Field("actorChangeColorOnLastStep", &NetworkedDenItem::actorChangeColorOnLastStep)
      .Field("actorChangeColorOnLastStepDelay", &NetworkedDenItem::actorChangeColorOnLastStepDelay)
      .Field("dAB", &NetworkedDenItem::dAB)
      .Build();
}
