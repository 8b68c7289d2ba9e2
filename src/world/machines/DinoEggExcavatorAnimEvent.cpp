/*
 * Retextures one material slot of the egg mesh when the animation event fires, and returns the
 * base class's match result unchanged. The egg kinds are looked up again on each event, so nothing
 * is kept between digs.
 */
#include "world/machines/DinoEggExcavatorAnimEvent.h"

#include <memory>
#include <vector>

#include "core/logging/Dbg.h"
#include "data/charts/PetChartData.h"
#include "data/charts/StoreAccessoriesChartData.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Random.h"
#include "engine/Renderer.h"

Engine::MemberTable DinoEggExcavatorAnimEvent::MakeMemberTable() {
  return Engine::MemberTableBuilder<DinoEggExcavatorAnimEvent>("DinoEggExcavatorAnimEvent")
      .Base<AnimationEventTrigger>()
      .Field("meshRenderer", &DinoEggExcavatorAnimEvent::meshRenderer)
      .Field("eggIndex", &DinoEggExcavatorAnimEvent::eggIndex)
      .Build();
}
KVRT_BUNDLE_COMPONENT(DinoEggExcavatorAnimEvent);

bool DinoEggExcavatorAnimEvent::OnAnimEvent(const std::string& eventId) {
  const bool matched = AnimationEventTrigger::OnAnimEvent(eventId);
  Dbg::LogError("Excavator Start");
  std::vector<std::shared_ptr<AvatarDef>> kinds;
  // Accessory ids without a pet definition are skipped, so 5 ids with 1 unknown leave 4 equally
  // likely kinds.
  if (const auto store = StoreAccessoriesChartData::GetDefWithDefID(kEggKindsDefId, false))
    for (const std::string& petDefId : store->accessories)
      if (auto pet = PetChartData::GetDefWithDefID(petDefId, false)) kinds.push_back(std::move(pet));
  Engine::Renderer* renderer = meshRenderer.get();
  // `eggIndex` is a material slot: with 7 materials the default 6 is the last valid one, with 6
  // materials the egg keeps its look.
  if (kinds.empty() || !renderer || eggIndex < 0 || static_cast<size_t>(eggIndex) >= renderer->materialCount())
    return matched;
  const auto& kind = kinds[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(kinds.size())))];
  PetChartData::SetTextureFromJson(renderer->gameObject(), renderer->materialAt(static_cast<size_t>(eggIndex)), kind.get());
  return matched;
}
