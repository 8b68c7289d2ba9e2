/*
 * Holds two separate components. The first steers its transform from Update through Follow,
 * measuring the avatar's direction against the forward vector saved in Start. The second starts
 * four coroutines on the shared runner, one per chart, which all go through SpawnEvery and take
 * one def after another.
 */
#include "world/fx/LookAtProps.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

// Upward: the prop turns toward the local avatar once its mesh is built.
#include "actors/ActorMesh.h"
#include "actors/Avatar_Local.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "data/charts/AvatarAccessoryChartData.h"
#include "data/charts/AvatarChartData.h"
#include "data/charts/DenAccessoryChartData.h"
#include "data/charts/PetChartData.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "util/SharedUtils.h"

Engine::MemberTable CameraFollow_Rotation::MakeMemberTable() {
  using C = CameraFollow_Rotation;
  return Engine::MemberTableBuilder<C>("CameraFollow_Rotation")
      .Field("rotationMin", &C::rotationMin)
      .Field("rotationMax", &C::rotationMax)
      .Field("rotationY", &C::rotationY)
      .Field("lockRotationX", &C::lockRotationX)
      .Field("charMove", &C::charMove)
      .Build();
}
KVRT_BUNDLE_COMPONENT(CameraFollow_Rotation);

// Kept as the rest direction. Follow tests against it and not against the current facing, so
// turning the prop does not move its field of view.
void CameraFollow_Rotation::Start() { _forward = transform()->forward(); }

void CameraFollow_Rotation::Update() {
  Avatar_Local* local = Avatar_Local::instance();
  ActorMesh* mesh = local ? local->Mesh() : nullptr;
  if (!mesh || !mesh->finishedBuilding()) return;
  Follow(local->transform()->position(), Engine::Time::deltaTime());
}

void CameraFollow_Rotation::Follow(Engine::Vector3 avatarPosition, float dt) {
  rotationY = std::clamp(rotationY, rotationMin, rotationMax);
  Engine::Transform* t = transform();
  // Aims 0.8 units above the avatar's position.
  const Engine::Vector3 target = avatarPosition + Engine::Vector3::up() * 0.8f;
  const Engine::Vector3 dir = target - t->position();
  // The dot product of two unit vectors is a cosine, so rotationMin and rotationMax are compared
  // with values from -1 to 1, not with degrees: 0.5 and 1 admit an avatar within 60 degrees of the
  // rest direction.
  const float facing = Engine::Vector3::Dot(_forward.normalized(), dir.normalized());
  // The length test keeps a zero direction out of LookRotation. Each frame turns by 15 * dt of the
  // remaining angle, a quarter at 60 frames per second, and the cap at 1 prevents overshoot on
  // long frames.
  if (facing >= rotationMin && facing <= rotationMax && dir.magnitude() > 0)
    t->SetRotation(Engine::Quaternion::Slerp(t->rotation(), Engine::Quaternion::LookRotation(dir), std::min(1.0f, 15 * dt)));
  if (charMove) {
    Engine::Vector3 p = t->position();
    // Closes dt of the height gap per frame, so a gap of 1 with dt 0.02 shrinks to 0.98; this also
    // runs when the avatar is outside the field.
    p.y += (target.y - p.y) * std::clamp(dt, 0.0f, 1.0f);
    t->SetPosition(p);
  }
  if (lockRotationX) {
    const Engine::Vector3 e = t->eulerAngles();
    // Comes last, so that it removes the tilt the turn above has just applied.
    t->SetEulerAngles({0, e.y, e.z});
  }
}

Engine::MemberTable ShaderSpawner::MakeMemberTable() {
  return Engine::MemberTableBuilder<ShaderSpawner>("ShaderSpawner").Build();
}
KVRT_BUNDLE_COMPONENT(ShaderSpawner);

namespace {
// One model per def, one after another, each under a new "Parent" of the spawner; `keep` leaves
// the models in place (avatars and pets), else each goes a frame after it was built.
template <class Chart>
Engine::Routine SpawnEvery(Engine::Ref<ShaderSpawner> self, bool keep) {
  if (!Chart::HasInstance()) co_return;
  const auto defs = Chart::instance()->defList();
  for (const auto& def : defs) {
    // The routine runs on GCR and not on the spawner, so the spawner may be gone after any yield;
    // without this test the next parent would be attached to a missing transform.
    if (!self) co_return;
    if (!def) continue;
    Dbg::LogError("Spawn: " + def->defName);
    Engine::Ref<Engine::GameObject> parent = Engine::GameObject::Create("Parent");
    parent->transform()->SetParent(self->transform(), false);
    {
      // Named first: a routine built inside the yield's operand frees its arguments twice.
      Engine::Routine model = SharedUtils::GetModel(parent, nullptr, def, {}, {}, nullptr, nullptr, false, {});
      co_yield std::move(model);
    }
    if (keep) continue;
    co_yield nullptr;
    if (parent) Engine::Object::Destroy(parent.get());
  }
}
}  // namespace

void ShaderSpawner::MStart() {
  GCR* runner = GCR::instance();
  if (!runner) return;
  // The four routines run side by side: models follow one another within a chart, but the charts
  // do not wait for each other.
  runner->StartCoroutine(SpawnAllAccessories(this));
  runner->StartCoroutine(SpawnAllDenAccessories(this));
  runner->StartCoroutine(SpawnAllAvatars(this));
  runner->StartCoroutine(SpawnAllPets(this));
}

Engine::Routine ShaderSpawner::SpawnAllAccessories(Engine::Ref<ShaderSpawner> self) {
  return SpawnEvery<AvatarAccessoryChartData>(std::move(self), false);
}
Engine::Routine ShaderSpawner::SpawnAllDenAccessories(Engine::Ref<ShaderSpawner> self) {
  return SpawnEvery<DenAccessoryChartData>(std::move(self), false);
}
Engine::Routine ShaderSpawner::SpawnAllAvatars(Engine::Ref<ShaderSpawner> self) {
  return SpawnEvery<AvatarChartData>(std::move(self), true);
}
Engine::Routine ShaderSpawner::SpawnAllPets(Engine::Ref<ShaderSpawner> self) {
  return SpawnEvery<PetChartData>(std::move(self), true);
}
