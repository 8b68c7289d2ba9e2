/*
 * Setup, Activate, Harvest and Detonate each raise their own counter and switch the seed's game
 * object on or off, whatever state it was in before.
 */
#include "dens/PaintSeed.h"

#include <utility>

#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"

Engine::MemberTable PaintSeed::MakeMemberTable() { return Engine::MemberTableBuilder<PaintSeed>("PaintSeed").Build(); }
KVRT_BUNDLE_COMPONENT(PaintSeed);

void PaintSeed::Setup(Engine::Color color, std::string owner, bool uiSeed, bool autoDetonate) {
  ++setups;
  // Appends, so a second set-up keeps the earlier colours and `Color()` reports the newest.
  SetColor(color);
  ownerName = std::move(owner);
  isUISeed = uiSeed;
  autoDetonates = autoDetonate;
  gameObject()->SetActive(false);
}

void PaintSeed::Activate() {
  ++activations;
  gameObject()->SetActive(true);
}

void PaintSeed::Harvest() {
  ++harvests;
  gameObject()->SetActive(false);
}

void PaintSeed::Detonate() {
  ++detonations;
  gameObject()->SetActive(false);
}
