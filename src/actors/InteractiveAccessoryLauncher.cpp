/*
 * Makes own throws and replayed throws share two steps: Launch creates and colours the projectile,
 * and Release detaches it and hands it to physics. An own throw passes through OwnRelease between
 * the two, after a delay; it works out the start and angles and sends them to the room.
 * OnRoomEvent takes the same event from other players and calls Launch with the received data,
 * which goes straight to Release. Replays need the listener that MStart registers and MOnDestroy
 * removes. The projectile's rigidbody is kinematic from Launch until Release.
 */
#include "actors/InteractiveAccessoryLauncher.h"

#include <string>

#include "core/CoreSceneBehaviourExtensions.h"
#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/charts/ColorChartData.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/ColorDef.h"
#include "engine/Animation.h"
#include "engine/BundleTypes.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Rigidbody.h"
#include "engine/Transform.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/room/RoomEventData.h"
#include "net/replies/room/RoomEventMessage.h"
#include "net/requests/RoomXtHandler.h"
#include "util/CoreTransformExtensions.h"
#include "util/GetLayer.h"
#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "actors/ActorMeshAttachedAccessory.h"
#include "actors/Avatar_Local.h"
#include "dens/PaintSeed.h"

// Lists the configured fields under the names they are registered with. Runtime state such as
// _listening, _parentActorBase and launchAnimations is left out.
Engine::MemberTable InteractiveAccessoryLauncher::MakeMemberTable() {
  using C = InteractiveAccessoryLauncher;
  return Engine::MemberTableBuilder<C>("InteractiveAccessoryLauncher")
      .Field("spawnPoint", &C::spawnPoint)
      .Field("launchPoint", &C::launchPoint)
      .Field("launchObject", &C::launchObject)
      .Field("useSeedPositionAsLaunchPosition", &C::useSeedPositionAsLaunchPosition)
      .Field("maxForce", &C::maxForce)
      .Field("objectMass", &C::objectMass)
      .Field("releaseTime", &C::releaseTime)
      .Field("currencyType", &C::currencyType)
      .Field("launchAngle", &C::launchAngle)
      .Field("launchHeadOffset", &C::launchHeadOffset)
      .Field("audioThrow", &C::audioThrow)
      .Build();
}
KVRT_BUNDLE_COMPONENT(InteractiveAccessoryLauncher);

InteractiveAccessoryLauncher* InteractiveAccessoryLauncher::WornBy(ActorMesh* mesh) {
  if (!mesh) return nullptr;
  for (const ActorMesh::AttachedAccessory& worn : mesh->GetAllAttachedAccessories()) {
    // A back accessory without a launcher does not end the search; later back accessories are
    // still tried.
    if (!worn || worn->attachPoint != ActorMeshAccessoryAttachPoint::back) continue;
    for (Engine::GameObject* piece : {worn->accObjCentered.get(), worn->accObjCentered2.get(), worn->accObjCentered3.get()})
      if (piece)
        if (auto* launcher = piece->GetComponentInChildren<InteractiveAccessoryLauncher>(true)) return launcher;
  }
  return nullptr;
}

void InteractiveAccessoryLauncher::MStart() {
  ManagedBehaviour::MStart();
  // The flag keeps a second start from registering the listener again, which could replay one
  // throw twice.
  if (_listening) return;
  CoreMessageManager::AddListener(this, &InteractiveAccessoryLauncher::OnRoomEvent, kThrowEvent);
  _listening = true;
}

void InteractiveAccessoryLauncher::MOnDestroy() {
  // Must name the same object, method and event as the registration in MStart. Clearing the flag
  // afterwards makes a repeated call harmless and lets a later MStart register again.
  if (_listening) CoreMessageManager::RemoveListener(this, &InteractiveAccessoryLauncher::OnRoomEvent, kThrowEvent);
  _listening = false;
  ManagedBehaviour::MOnDestroy();
}

void InteractiveAccessoryLauncher::PlayLaunchAnimation() {
  ++launchAnimations;
  if (Engine::Animation* animation = GetComponent<Engine::Animation>()) animation->Play();
}

void InteractiveAccessoryLauncher::Launch(float strength, Engine::GameObject*& outLaunched,
                                          const RoomEventData_PhantomRift_ThrowSeed* inThrow) {
  // Cleared first, so that the caller gets null when there is no template to throw.
  outLaunched = nullptr;
  // Comes before the template check, so the accessory animates even when no projectile can be
  // made.
  PlayLaunchAnimation();
  if (!launchObject) return;
  Engine::GameObject* projectile = Engine::GameObject::Instantiate(*launchObject);
  projectile->transform()->SetPosition(transform()->position());
  projectile->transform()->SetRotation(Engine::Quaternion::identity());
  if (inThrow) {
    projectile->transform()->SetPosition(inThrow->startPosition);
    projectile->transform()->SetEulerAngles(inThrow->angle);
  } else {
    // Under the spawn point at local zero, the projectile follows the avatar's movement until it
    // is released.
    projectile->transform()->SetParent(spawnPoint ? spawnPoint.get() : transform(), false);
    projectile->transform()->SetLocalPosition(Engine::Vector3(0, 0, 0));
    projectile->transform()->SetLocalRotation(Engine::Quaternion::identity());
  }

  // Stays black when the projectile has no paint seed; an own throw then announces 0, 0, 0.
  Engine::Vector3 seedColor(0, 0, 0);
  if (PaintSeed* seed = projectile->GetComponent<PaintSeed>()) {
    std::shared_ptr<ColorDef> colorDef;
    if (ColorChartData* colors = ColorChartData::instance()) colorDef = colors->getRandomAvatarColor();
    // White stands in when there is no colour chart or it yields no colour.
    const Engine::Color color = colorDef ? colorDef->primaryColor() : Engine::Color(1, 1, 1, 1);
    seed->Setup(color, inThrow ? inThrow->username : UserInfo::Me::UserName(), false, true);
    seed->autoDetonateSeconds = kSeedAutoDetonateSeconds;
    // Read back after Setup, so that the announced colour is the one the seed really holds.
    const Engine::Color own = seed->Color();
    seedColor = Engine::Vector3(own.r, own.g, own.b);
    seed->gameObject()->SetActive(true);
    // Has to follow Setup, which has just given the seed a random colour; the thrower's colour
    // replaces it here, so the replay matches the original throw.
    if (inThrow) seed->SetColor(Engine::Color(inThrow->colorRGB.x, inThrow->colorRGB.y, inThrow->colorRGB.z, 1));
  }
  // Keeps physics from moving the projectile while it is held; Release turns this off.
  if (Engine::Rigidbody* body = projectile->GetComponent<Engine::Rigidbody>()) body->SetIsKinematic(true);

  if (inThrow) {
    Release(projectile, inThrow->strength, inThrow->startPosition, inThrow->angle);
  } else {
    // Weak handles, because the launcher or the projectile may be destroyed during the wait. In
    // that case nothing is released and no event is sent.
    const Engine::Ref<InteractiveAccessoryLauncher> self(this);
    const Engine::Ref<Engine::GameObject> held(projectile);
    CoreSceneBehaviourExtensions::DoAfterWait(this, releaseTime, [self, held, strength, seedColor] {
      if (self && held) self->OwnRelease(held, strength, seedColor);
    });
  }
  outLaunched = projectile;
}

void InteractiveAccessoryLauncher::OwnRelease(Engine::Ref<Engine::GameObject> projectile, float strength,
                                              Engine::Vector3 seedColor) {
  // These two values stand when there is no local avatar: the projectile's current position and
  // the bare launch angle. With an avatar the start is its head node, or its own position when it
  // has no mesh or head, unless the seed's position is asked for.
  Engine::Vector3 position = projectile->transform()->position();
  Engine::Vector3 angles = launchAngle;
  if (Avatar_Local* local = Avatar_Local::instance()) {
    if (!useSeedPositionAsLaunchPosition) {
      ActorMesh* mesh = local->Mesh();
      Engine::Transform* head = mesh ? mesh->HeadNode() : nullptr;
      position = head ? head->position() : local->transform()->position();
    }
    // Angles are added per axis: a heading of (0, 90, 0) and a launchAngle of (-30, 0, 0) give
    // (-30, 90, 0).
    angles = local->transform()->eulerAngles() + launchAngle;
  }
  if (PaintSeed* seed = projectile->GetComponent<PaintSeed>()) seed->origin = position;
  Release(projectile.get(), strength, position, angles);
  // The position is sent without launchHeadOffset, because the receiver's Release adds its own.
  // With a head at y 3 and an offset of 1 in y, 3 is sent and both sides launch from 4; sending 4
  // would make the replay start at 5.
  RoomXtHandler::TriggerEvent(kThrowEvent, {UserInfo::Me::UserName(), position.x, position.y, position.z, angles.x,
                                            angles.y, angles.z, strength, seedColor.x, seedColor.y, seedColor.z});
}

void InteractiveAccessoryLauncher::Release(Engine::GameObject* projectile, float strength, Engine::Vector3 position,
                                           Engine::Vector3 angles) {
  if (!projectile) return;
  Engine::Transform* t = projectile->transform();
  t->SetParent(nullptr, true);
  // Drops any scale the projectile had while it hung under the accessory.
  t->SetLocalScale(Engine::Vector3(1, 1, 1));
  t->SetPosition(position + launchHeadOffset);
  // Must be set before the force is applied, since forward() below is taken from this rotation.
  t->SetEulerAngles(angles);
  if (Engine::Rigidbody* body = projectile->GetComponent<Engine::Rigidbody>()) {
    // A kinematic body does not respond to forces, so this comes before AddForce and AddTorque.
    // With maxForce 800 and strength 0.5 the push is 400 along the heading and the torque 40000
    // about x.
    body->SetIsKinematic(false);
    body->SetMass(objectMass);
    body->AddForce(t->forward() * (maxForce * strength));
    body->AddTorque(Engine::Vector3(maxForce * 100 * strength, 0, 0));
  }
  const int32_t layer = GetLayer::InteractivePhysObject();
  // A negative layer means there is none to use, and the projectile keeps the one it has.
  if (layer >= 0) projectile->SetLayer(layer);
  if (audioThrow) CoreAudioManager::PlaySound(audioThrow.get(), position);
}

void InteractiveAccessoryLauncher::OnRoomEvent(RoomEventMessage& message) {
  if (message.DefID != kThrowEvent) return;
  auto* data = dynamic_cast<RoomEventData_PhantomRift_ThrowSeed*>(message.EventData.get());
  if (!data) {
    Dbg::LogError("InteractiveAccessoryLauncher: throw event without throw data");
    return;
  }
  // The own throw was already released locally by OwnRelease; replaying it would produce a second
  // projectile.
  if (data->username == UserInfo::Me::UserName()) return;
  // Looked up on the first foreign throw and then kept. Without a wearer, or while the wearer has
  // no user info, the name check below is passed over and the throw is replayed.
  if (!_parentActorBase) _parentActorBase = GetComponentInParent<ActorBase>();
  if (_parentActorBase && _parentActorBase->userInfo && _parentActorBase->userInfo->userName() != data->username)
    return;
  Engine::GameObject* launched = nullptr;
  Launch(data->strength, launched, data);
}
