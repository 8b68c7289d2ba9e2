/*
 * Turns airdrop messages into a crate in the room and, where the flag asks for it, sends the
 * resident owl up and back down. MStart registers the listeners and starts waiting for the owl. A
 * trigger runs through OnAirdropTrigger, SpotIndex and SpawnAirdrop, which hands the drop data to
 * RoomAirdropItem::Setup. Crate and owl are held as references that can become empty, so they are
 * tested before use, and owl moves wait until the owl has been found.
 */
#include "world/level/RoomAirdropHandler.h"

#include <utility>

#include "core/CoreSceneBehaviourExtensions.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/SeededRandom.h"
#include "engine/Transform.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/ads/AirdropMessages.h"
#include "util/InvariantNumber.h"
#include "world/TravelingSalesman.h"
#include "world/level/LevelTweens.h"
#include "world/level/RoomAirdropItem.h"

namespace {
constexpr std::string_view kAirdropClear = "airdropClear";

// Returns the first salesman with the owl's NPC id, or null while there is none. MStart uses it
// both as the condition to wait for and to fetch the result.
TravelingSalesman* FindResidentOwl() {
  for (TravelingSalesman* salesman : Engine::FindObjectsOfType<TravelingSalesman>())
    if (salesman->NpcDefID() == RoomAirdropHandler::kHootmarNpcDef) return salesman;
  return nullptr;
}
}  // namespace

Engine::MemberTable RoomAirdropHandler::MakeMemberTable() {
  return Engine::MemberTableBuilder<RoomAirdropHandler>("RoomAirdropHandler")
      .Field("airdropLocations", &RoomAirdropHandler::airdropLocations)
      .Field("airdropItemTemplate", &RoomAirdropHandler::airdropItemTemplate)
      .Field("handleHootmarLeaving", &RoomAirdropHandler::handleHootmarLeaving)
      .Build();
}
KVRT_BUNDLE_COMPONENT(RoomAirdropHandler);

// Copies the bundle fields only. The listening flag, owl and crate start empty, so a copy
// registers itself in its own MStart and does not take over the other handler's crate.
RoomAirdropHandler::RoomAirdropHandler(const RoomAirdropHandler& other)
    : ManagedBehaviour(other),
      airdropLocations(other.airdropLocations),
      airdropItemTemplate(other.airdropItemTemplate),
      handleHootmarLeaving(other.handleHootmarLeaving) {}

RoomAirdropHandler::~RoomAirdropHandler() { StopListening(); }

TravelingSalesman* RoomAirdropHandler::hootmar() const { return _hootmar.get(); }

RoomAirdropItem* RoomAirdropHandler::spawnedAirdropItem() const { return _spawnedAirdropItem.get(); }

// Clients agree on the index only if they also pass the same count, so the length and order of
// airdropLocations matter. The guard keeps an empty range away from Next.
int32_t RoomAirdropHandler::SpotIndex(int32_t dropId, int32_t spots) {
  if (spots <= 0) return 0;
  return Engine::SeededRandom(dropId).Next(spots);
}

void RoomAirdropHandler::MStart() {
  ManagedBehaviour::MStart();
  // The flag keeps a repeated MStart from registering twice and tells StopListening whether there
  // is anything to remove.
  if (!listening_) {
    listening_ = true;
    CoreMessageManager::AddListener(this, &RoomAirdropHandler::OnAirdropTrigger);
    CoreMessageManager::AddListener(kAirdropClear, this, &RoomAirdropHandler::ClearAirdrop);
    CoreMessageManager::AddListener(this, &RoomAirdropHandler::OnAirdropHappeningSoon);
    CoreMessageManager::AddListener(NetworkEventID::OnAirdropRedeemSuccess, this, &RoomAirdropHandler::ClearAirdrop);
  }
  if (!handleHootmarLeaving) return;
  const Engine::Ref<RoomAirdropHandler> self(this);
  CoreSceneBehaviourExtensions::DoAfter(this, [] { return FindResidentOwl() != nullptr; }, [self] {
    if (self) self->_hootmar = FindResidentOwl();
  });
}

// Must mirror the registrations in MStart one for one; a listener left behind would still point at
// a destroyed handler.
void RoomAirdropHandler::StopListening() {
  if (!listening_) return;
  listening_ = false;
  CoreMessageManager::RemoveListener(this, &RoomAirdropHandler::OnAirdropTrigger);
  CoreMessageManager::RemoveListener(kAirdropClear, this, &RoomAirdropHandler::ClearAirdrop);
  CoreMessageManager::RemoveListener(this, &RoomAirdropHandler::OnAirdropHappeningSoon);
  CoreMessageManager::RemoveListener(NetworkEventID::OnAirdropRedeemSuccess, this, &RoomAirdropHandler::ClearAirdrop);
}

void RoomAirdropHandler::OnAirdropHappeningSoon(AirdropHappeningSoonMessage& message) {
  if (!handleHootmarLeaving) return;
  const Engine::Ref<RoomAirdropHandler> self(this);
  // Copied out because the callback may run after the message is gone.
  const bool animate = message.playAnimation;
  // The condition also holds once the handler is gone, so the wait can end; the callback therefore
  // has to test both references again.
  CoreSceneBehaviourExtensions::DoAfter(this, [self] { return !self || self->_hootmar; }, [self, animate] {
    if (!self || !self->_hootmar) return;
    if (animate)
      self->MoveHootmar(kHootmarAwayHeight, kHootmarTweenSeconds);
    else
      self->_hootmar->transform()->SetLocalPosition(Engine::Vector3(0, kHootmarAwayHeight, 0));
  });
}

void RoomAirdropHandler::MoveHootmar(float height, float seconds) {
  if (TravelingSalesman* owl = _hootmar.get()) LevelTweens::LocalMoveY(owl->transform(), height, seconds);
}

void RoomAirdropHandler::OnAirdropTrigger(TriggerAirdropMessage& message) {
  if (message.dropData.isLocallyRedeemed) return;
  if (airdropLocations.empty()) {
    Dbg::LogError("#Airdrop# " + gameObject()->name() + " has no drop spots");
    return;
  }
  const int32_t index = SpotIndex(message.dropData.dropId, static_cast<int32_t>(airdropLocations.size()));
  Engine::Transform* spot = airdropLocations[static_cast<size_t>(index)].get();
  // An empty entry ends the drop here. Falling back to another spot would put the crate where
  // other clients do not have it.
  if (!spot) {
    Dbg::LogError("#Airdrop# drop spot " + Invariant::ToString(index) + " of " + gameObject()->name() + " is missing");
    return;
  }
  SpawnAirdrop(message, spot);
}

void RoomAirdropHandler::SpawnAirdrop(const TriggerAirdropMessage& message, Engine::Transform* spot) {
  // Tested before the old crate is destroyed, so a bad template leaves that crate standing. It
  // also ensures that the copy made below has the component that is used without a null test.
  if (!airdropItemTemplate || !airdropItemTemplate->GetComponent<RoomAirdropItem>()) {
    Dbg::LogError("#Airdrop# " + gameObject()->name() + " has no crate template");
    return;
  }
  if (RoomAirdropItem* old = _spawnedAirdropItem.get()) Engine::Object::Destroy(old->gameObject());
  RoomAirdropItem* crate = Engine::GameObject::Instantiate(*airdropItemTemplate, spot)->GetComponent<RoomAirdropItem>();
  crate->transform()->SetLocalPosition(Engine::Vector3());
  crate->transform()->SetLocalRotation(Engine::Quaternion::identity());
  _spawnedAirdropItem = crate;
  Dbg::Log("#Airdrop# crate of drop " + Invariant::ToString(message.dropData.dropId) + " at " + spot->gameObject()->name() +
           (message.playDropAnimation ? ", delivered" : ", landed"));
  // The flag is inverted: playDropAnimation true gives inSkipHootmarDrop false, which selects the
  // owl's delivery.
  crate->Setup(!message.playDropAnimation, message.dropData);
}

void RoomAirdropHandler::ClearAirdrop(Message&) {
  if (RoomAirdropItem* crate = _spawnedAirdropItem.get()) {
    Dbg::Log("#Airdrop# crate cleared");
    Engine::Object::Destroy(crate->gameObject());
  }
  _spawnedAirdropItem = nullptr;
  if (!handleHootmarLeaving) return;
  const Engine::Ref<RoomAirdropHandler> self(this);
  // Waits for the owl as OnAirdropHappeningSoon does, so a clear that arrives before the owl is
  // found still brings it to height 0 later.
  CoreSceneBehaviourExtensions::DoAfter(this, [self] { return !self || self->_hootmar; }, [self] {
    if (self) self->MoveHootmar(0, kHootmarTweenSeconds);
  });
}
