/*
 * Gives each wish a place above the well and starts its reveal there. MStart scatters spots
 * through the box volume; after a short wait, AddWishToQueue or SetupLocalPlayerAvatarGrow has
 * SpawnReveal copy the template under a spot and passes the pet to its Setup. A spot counts as
 * taken while it has a child, so no separate record of use is kept. The local player's reveals use
 * their own fixed location instead of the scattered ones.
 */
#include "world/machines/WishingWellStage.h"

#include <utility>

#include "core/routines/WaitController.h"
#include "engine/BundleTypes.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "model/PetInfo.h"
#include "net/requests/PetXtHandler.h"
// A grow-up empties the local avatar's pet slot that holds the pet (actors sit above the world).
#include "actors/ActorBase.h"
#include "actors/Actor_Pet.h"
#include "actors/Avatar_Local.h"
#include "world/machines/WishingWellWishReveal.h"

using OV::Waiters::WaitController;

namespace {
constexpr float kWishLocalDelay = 1.0f;
constexpr float kWishGrowUpDelay = 0.25f;

// Compares ids and not pointers, so two separate records of the same pet still match. An empty
// slot or an actor without a record holds nothing.
bool SlotHoldsPet(const Engine::Ref<Actor_Pet>& slot, const PetInfo& pet) {
  const Actor_Pet* actor = slot.get();
  if (!actor) return false;
  const std::shared_ptr<PetInfo> info = actor->Info();
  return info && info->invId == pet.invId;
}
}  // namespace

Engine::MemberTable WishingWellStage::MakeMemberTable() {
  return Engine::MemberTableBuilder<WishingWellStage>("WishingWellStage")
      .Field("spawnLocations", &WishingWellStage::spawnLocations)
      .Field("spawnLocationLocalPlayer", &WishingWellStage::spawnLocationLocalPlayer)
      .Field("wishRevealTemplate", &WishingWellStage::wishRevealTemplate)
      .Field("volume", &WishingWellStage::volume)
      .Build();
}
KVRT_BUNDLE_COMPONENT(WishingWellStage);

WishingWellStage::WishingWellStage(const WishingWellStage& other)
    : ManagedBehaviour(other),
      spawnLocations(other.spawnLocations),
      spawnLocationLocalPlayer(other.spawnLocationLocalPlayer),
      wishRevealTemplate(other.wishRevealTemplate),
      volume(other.volume) {}

void WishingWellStage::MStart() {
  ManagedBehaviour::MStart();
  GenerateSpawnLocations();
}

// Draws random points and drops each one closer than kMinSpotDistance to a point already kept. The
// number of spots therefore varies and is at most kSpotAttempts. Distances are measured in the
// box's local units, before any scale of the box applies. Without a box, the spawnLocations
// already set are left as they are.
void WishingWellStage::GenerateSpawnLocations() {
  Engine::BoxCollider* box = volume.get();
  if (!box) return;
  const Engine::Vector3 size = box->size();
  Engine::GameObject* holder = Engine::GameObject::Create("WISH LOCATIONS");
  std::vector<Engine::Ref<Engine::Transform>> spots;
  std::vector<Engine::Vector3> points;
  for (int attempt = 0; attempt < kSpotAttempts; ++attempt) {
    const Engine::Vector3 point(Engine::Random::Range(-size.x, size.x), Engine::Random::Range(0.0f, size.y),
                                Engine::Random::Range(-size.z, size.z));
    bool tooClose = false;
    for (const Engine::Vector3& other : points) {
      if (Engine::Vector3::Distance(point, other) < kMinSpotDistance) {
        tooClose = true;
        break;
      }
    }
    if (tooClose) continue;
    Engine::GameObject* spot = Engine::GameObject::Create("WISH LOCATION");
    spot->transform()->SetParent(holder->transform(), false);
    spot->transform()->SetLocalPosition(point);
    const float turn = Engine::Random::Range(0.0f, 100.0f) < 50 ? 90.0f : -90.0f;
    spot->transform()->SetLocalRotation(Engine::Quaternion::Euler(0, turn, 0));
    points.push_back(point);
    spots.emplace_back(spot->transform());
  }
  // The holder joins the box only after it is filled, and its local transform is then reset, so
  // the points drawn above are read in the box's own space.
  holder->transform()->SetParent(box->transform(), false);
  holder->transform()->SetLocalPosition(Engine::Vector3::zero());
  holder->transform()->SetLocalScale(Engine::Vector3::one());
  holder->transform()->SetLocalRotation(Engine::Quaternion::identity());
  spawnLocations = std::move(spots);
}

// Takes the first empty spot in list order. When all are taken it picks a random live one, so a
// wish is still shown and shares its place. Null comes back only when no spot is left alive.
Engine::Transform* WishingWellStage::AvailableSpawnLocation() const {
  std::vector<Engine::Transform*> live;
  for (const Engine::Ref<Engine::Transform>& spot : spawnLocations) {
    Engine::Transform* t = spot.get();
    if (!t) continue;
    if (t->childCount() == 0) return t;
    live.push_back(t);
  }
  if (live.empty()) return nullptr;
  // The range's upper end is exclusive: three live spots give an index from 0 to 2.
  return live[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(live.size())))];
}

WishingWellWishReveal* WishingWellStage::SpawnReveal(Engine::Transform* at) {
  const Engine::GameObject* tmpl = wishRevealTemplate.get();
  // The template is checked for the component before it is copied, so a wrong template leaves no
  // stray object in the scene and the copy's component can be used without a further test.
  if (!tmpl || !at || !tmpl->GetComponent<WishingWellWishReveal>()) return nullptr;
  auto* reveal = Engine::GameObject::Instantiate(*tmpl, at, false)->GetComponent<WishingWellWishReveal>();
  reveal->transform()->SetLocalPosition(Engine::Vector3::zero());
  reveal->transform()->SetLocalScale(Engine::Vector3::one());
  return reveal;
}

// Nothing is lined up, despite the name: each call runs its own wait, 1 s for the local player and
// 0 for others. The spot is chosen after the wait, so it reflects what is taken at that moment. If
// no spot or template is available, the wish is dropped without another try.
void WishingWellStage::AddWishToQueue(std::shared_ptr<ActorInfo> record, bool isLocalPlayer,
                                      std::shared_ptr<PetInfo> twin) {
  const Engine::Ref<WishingWellStage> self(this);
  WaitController::DoAfterWait(isLocalPlayer ? kWishLocalDelay : 0.0f, [self, record, isLocalPlayer, twin] {
    WishingWellStage* stage = self.get();
    if (!stage) return;
    Engine::Transform* at = isLocalPlayer ? stage->spawnLocationLocalPlayer.get() : stage->AvailableSpawnLocation();
    if (WishingWellWishReveal* reveal = stage->SpawnReveal(at)) reveal->Setup(record, isLocalPlayer, [] {}, false, twin);
  });
}

void WishingWellStage::SetupLocalPlayerAvatarGrow(std::shared_ptr<PetInfo> pet) {
  if (!pet) return;
  if (const Avatar_Local* avatar = Avatar_Local::instance()) {
    // The pet is leaving its slot to grow up, so the slot is emptied by switching to pet 0; the
    // second argument selects the secondary slot. The request goes out at once, ahead of the
    // reveal, and a pet in neither slot needs none.
    if (SlotHoldsPet(avatar->ActivePetPrimary, *pet))
      PetXtHandler::SwitchPet(0, false);
    else if (SlotHoldsPet(avatar->ActivePetSecondary, *pet))
      PetXtHandler::SwitchPet(0, true);
  }
  const Engine::Ref<WishingWellStage> self(this);
  // Unlike AddWishToQueue, this passes true as Setup's fourth argument and no twin, and it waits
  // 0.25 s instead of 1 s.
  WaitController::DoAfterWait(kWishGrowUpDelay, [self, pet] {
    WishingWellStage* stage = self.get();
    if (!stage) return;
    if (WishingWellWishReveal* reveal = stage->SpawnReveal(stage->spawnLocationLocalPlayer.get()))
      reveal->Setup(pet, true, [] {}, true, nullptr);
  });
}
