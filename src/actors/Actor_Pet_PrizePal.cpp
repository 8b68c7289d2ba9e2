/*
 * Gives a prize pal its tap target, its item-use listener and its opening sequence. Setup must
 * come first, as it stores the mesh through which the actor and pet records are reached. A tap
 * travels from the Touchable through `_actionTapped` to the window, whose confirmation calls Open;
 * the server's reply then starts the sequence, and HandleFinish ends it. The listener tag doubles
 * as the flag that a listener is registered.
 */
#include "actors/Actor_Pet_PrizePal.h"

#include <string>
#include <utility>

#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "actors/Actor_Mover_World.h"
#include "actors/Avatar_Local.h"
#include "actors/PrizePalBurst.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/charts/AvatarChartData.h"
#include "data/defs/AvatarDef.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "model/ActorInfo.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/avatar/ItemUseMessage.h"
#include "net/requests/AvatarXtHandler.h"
#include "ui/framework/FeatureWindows.h"
#include "ui/framework/IHud.h"
#include "util/GetLayer.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"
#include "world/Touchable.h"

// A copy takes over the icon id and nothing else: the mesh, tap binding and listener tag belong to
// the original, and a copied tag would make the new object believe it was already listening.
Actor_Pet_PrizePal::Actor_Pet_PrizePal(const Actor_Pet_PrizePal& other)
    : ManagedBehaviour(other), iconDefId(other.iconDefId) {}

Actor_Pet_PrizePal::~Actor_Pet_PrizePal() = default;

ActorMesh* Actor_Pet_PrizePal::actorMesh() const { return _actorMesh.get(); }

// Follows mesh to actor to record and gives null as soon as a link is missing, for instance before
// Setup.
std::shared_ptr<ActorInfo> Actor_Pet_PrizePal::ActorRecord() const {
  ActorMesh* mesh = _actorMesh.get();
  ActorBase* actor = mesh ? mesh->actorBase() : nullptr;
  return actor ? actor->info() : nullptr;
}

std::shared_ptr<PetInfo> Actor_Pet_PrizePal::PetRecord() const {
  ActorMesh* mesh = _actorMesh.get();
  ActorBase* actor = mesh ? mesh->actorBase() : nullptr;
  return actor ? actor->petInfo() : nullptr;
}

// --- set-up ---

void Actor_Pet_PrizePal::Setup(std::shared_ptr<AvatarDef> avatarDef, ActorMesh* inActorMesh) {
  _avatarDef = std::move(avatarDef);
  _actorMesh = inActorMesh;
  // Without a def there is no data and the icon id becomes empty.
  _data = _avatarDef ? AvatarChartData::GetPrizePalJsonData(*_avatarDef) : std::nullopt;
  iconDefId = _avatarDef ? _avatarDef->iconDefID : std::string();
  ActorBase* actor = inActorMesh ? inActorMesh->actorBase() : nullptr;
  if (actor && actor->IsLocalPet()) StartCoroutine(MakeTappable(Engine::Ref<Actor_Pet_PrizePal>(this)));
  _setup = true;
  const std::shared_ptr<PetInfo> pet = PetRecord();
  // The mover test limits listening to pals that have one, and the empty-tag test keeps a repeated
  // Setup from adding a second listener.
  if (inActorMesh && inActorMesh->Mover() && UserInfo::Me::User() && pet && listenerTag.empty()) {
    listenerTag = Invariant::ToString(pet->invId);
    CoreMessageManager::AddListener(this, &Actor_Pet_PrizePal::HandleUseItemResponse, listenerTag);
  }
}

// Builds the tap target in two steps, one frame apart. The object is stored before the yield so
// that the second step can tell whether it still exists.
Engine::Routine Actor_Pet_PrizePal::MakeTappable(Engine::Ref<Actor_Pet_PrizePal> self) {
  ActorMesh* mesh = self ? self->_actorMesh.get() : nullptr;
  if (!mesh) co_return;
  Engine::GameObject* touch = Engine::GameObject::Create(kTouchObjectName);
  touch->transform()->SetParent(mesh->transform(), false);
  touch->transform()->SetLocalPosition(Engine::Vector3{});
  touch->transform()->SetLocalScale(Engine::Vector3::one());
  self->_touchObject = touch;
  co_yield nullptr;
  if (!self || !self->_touchObject) co_return;
  Engine::GameObject* object = self->_touchObject.get();
  object->AddComponent<Engine::BoxCollider>()->SetSize(Engine::Vector3{0.5f, 0.5f, 0.5f});
  object->SetLayer(GetLayer::TouchCollision());
  Touchable* target = object->AddComponent<Touchable>();
  target->isTappable = true;
  // The delegate belongs to the touch object, so it holds a Ref and ignores taps once the pal is
  // gone.
  target->AddTouchTapDelegate([self](Touchable* tapped) {
    if (self) self->_actionTapped(tapped);
  });
}

// --- managed calls ---

void Actor_Pet_PrizePal::MOnEnable() {
  ManagedBehaviour::MOnEnable();
  // The flag pairs each Add with one Remove, so the token is valid whenever MOnDisable uses it.
  if (!_tappedBound) {
    _tappedToken = _actionTapped.Add(this, &Actor_Pet_PrizePal::OnTouched);
    _tappedBound = true;
  }
}

void Actor_Pet_PrizePal::MOnDisable() {
  if (_tappedBound) {
    _actionTapped.Remove(_tappedToken);
    _tappedBound = false;
  }
  // Disabling also ends the wait for a reply; the listener is added in Setup, not in MOnEnable.
  StopListening();
  ManagedBehaviour::MOnDisable();
}

void Actor_Pet_PrizePal::MOnDestroy() {
  StopListening();
  ManagedBehaviour::MOnDestroy();
}

// Clearing the tag after removal makes further calls harmless: the first reply, disabling and
// destruction can each get here.
void Actor_Pet_PrizePal::StopListening() {
  if (listenerTag.empty()) return;
  CoreMessageManager::RemoveListener(this, &Actor_Pet_PrizePal::HandleUseItemResponse, listenerTag);
  listenerTag.clear();
}

void Actor_Pet_PrizePal::MUpdate() {
  ManagedBehaviour::MUpdate();
  Engine::GameObject* touch = _touchObject.get();
  Avatar_Local* local = Avatar_Local::instance();
  Actor_Mover_World* mover = local ? local->Mover() : nullptr;
  // Until Setup has run and both the touch object and the local mover exist, the target keeps its
  // present state.
  if (!_setup || !touch || !mover) return;
  const bool walking = mover->State() == ActorMoverState::MoveInWorld;
  // SetActive is called just on a change, not in every update.
  if (touch->activeSelf() != walking) touch->SetActive(walking);
}

// --- touch and opening ---

void Actor_Pet_PrizePal::OnTouched(Touchable*) { HandleTouch(); }

// Pals of other players are ignored here. For the local player's, the loading sign goes up before
// the window is asked for.
void Actor_Pet_PrizePal::HandleTouch() {
  ActorMesh* mesh = _actorMesh.get();
  ActorBase* actor = mesh ? mesh->actorBase() : nullptr;
  if (!actor || !(actor->IsLocalPet() || actor->IsLocal())) return;
  if (IHud* hud = IHud::instance()) hud->Loading(true);
  FeatureWindows::OpenPrizePal(PetRecord(), this);
}

// `opening` is tested here but set in StartOpenSequence, when the reply arrives, and cleared in
// HandleFinish.
void Actor_Pet_PrizePal::Open() {
  if (opening) return;
  const auto me = UserInfo::Me::User();
  const std::shared_ptr<PetInfo> primary = me ? me->CurrentPetInfoPrimary() : nullptr;
  const std::shared_ptr<PetInfo> secondary = me ? me->CurrentPetInfoSecondary() : nullptr;
  if (IHud::instance()) {
    // The primary pet's name is preferred and the secondary's is used without one; with neither,
    // the HUD gets an empty name.
    const std::shared_ptr<PetInfo>& current = primary ? primary : secondary;
    FeatureWindows::HudPrizePalOpening(true, current ? current->userName() : std::string());
  }
  const std::shared_ptr<PetInfo> pet = PetRecord();
  // The lambda reads `pet` without a test, so the null check must stay first in the condition
  // below.
  const auto isPet = [&pet](const std::shared_ptr<PetInfo>& current) { return current && current->invId == pet->invId; };
  if (pet && (isPet(primary) || isPet(secondary))) {
    Dbg::Log("#PrizePal# Pet " + Invariant::ToString(pet->invId) + " is opened");
    AvatarXtHandler::RequestUseItem(*pet);
  } else {
    Dbg::LogError("Prize Pal : Neither Current pet infos match prize pal info");
  }
}

// The sequence starts before the listener is removed, so the message is read while the bus is
// still delivering it.
void Actor_Pet_PrizePal::HandleUseItemResponse(ItemUseMessage& message) {
  StartOpenSequence(message);
  StopListening();
}

void Actor_Pet_PrizePal::StartOpenSequence(ItemUseMessage& message) {
  FeatureWindows::HudPrizePalOpening(true, message.Username);
  opening = true;
  // The reply is lent to the bus for the call only: the sequence gets a copy of its fields.
  auto kept = std::make_shared<ItemUseMessage>(message.Data.SharedBuffer());
  // The download can finish after the pal is destroyed, so the callback holds a Ref and not a bare
  // pointer.
  const Engine::Ref<Actor_Pet_PrizePal> self(this);
  SharedUtils::DownloadBundle(kExplodeSequenceBundleId, transform(), [self, kept](Engine::GameObject* loaded) {
    if (!loaded) return;
    PrizePal_ExplodeSequence* sequence = PrizePalBurst::Find(loaded);
    // The loaded object is of no use without both the pal and its sequence component, so it is
    // destroyed and not left in the scene.
    if (!self || !sequence) {
      Dbg::LogError("#PrizePal# The opening sequence has no pet or no sequence component");
      Engine::Object::Destroy(loaded);
      return;
    }
    Dbg::Log("#PrizePal# The opening sequence of pet " + Invariant::ToString(kept->UsedItemInvId) + " is loaded");
    PrizePalBurst::Start(sequence, self.get(), *kept);
    loaded->SetName("Explode Sequence");
    // Detached last, keeping its world placement, so that the effect no longer moves or disappears
    // with the pal.
    loaded->transform()->SetParent(nullptr, true);
  });
}

// `opening` is cleared before the checks, so a pal whose mesh or record has gone is not left
// marked as opening. The HUD is told just when the pet's name can be read.
void Actor_Pet_PrizePal::HandleFinish() {
  opening = false;
  ActorMesh* mesh = _actorMesh.get();
  ActorBase* actor = mesh ? mesh->actorBase() : nullptr;
  const std::shared_ptr<PetInfo> pet = actor ? actor->petInfo() : nullptr;
  if (!mesh || !actor || !pet) {
    Dbg::LogError("can't finish prize pal sequence brecause prize pal info is missing");
    return;
  }
  FeatureWindows::HudPrizePalOpening(false, pet->userName());
}
