// The scene half of SharedUtils: activation, layers, hierarchy walks and model fitting.
#include <algorithm>
#include <unordered_set>

#include "core/logging/Dbg.h"
#include "data/defs/AvatarDef.h"
#include "engine/Tween.h"
#include "engine/VirtualCamera.h"
#include "engine/Collider.h"
#include "engine/Geometry.h"
#include "data/defs/PurchasableDef.h"
#include "model/ActorInfo.h"
#include "model/PetInfo.h"
#include "model/UserInfoMe.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/UIWindowId.h"
#include "engine/GameObject.h"
#include "engine/Matrix4x4.h"
#include "engine/Mesh.h"
#include "engine/Renderer.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "util/SharedUtils.h"

namespace {

// An object's first component of the kind, then the same for each child, without duplicates.
template <class T>
void CollectFirstComponents(const Engine::GameObject& object, bool includeSelf, std::vector<T*>& out) {
  // The flag concerns the starting object alone; the recursion passes true, so descendants are
  // always included.
  if (includeSelf)
    if (T* found = object.GetComponent<T>(); found && std::find(out.begin(), out.end(), found) == out.end())
      out.push_back(found);
  for (const auto& child : object.children()) CollectFirstComponents(*child, true, out);
}

// Gives an empty list for a null object. The pointers are borrowed from the scene, so they should
// not be kept beyond the life of their objects.
template <class T>
std::vector<T*> FirstComponents(const Engine::GameObject* object, bool includeParent) {
  std::vector<T*> out;
  if (object) CollectFirstComponents(*object, includeParent, out);
  return out;
}

void SetLayerOf(Engine::GameObject& object, int32_t layer, bool recursive) {
  object.SetLayer(layer);
  if (!recursive) return;
  for (const auto& child : object.children()) SetLayerOf(*child, layer, true);
}

// Names are tested on direct children only. A spared name deeper down does not protect the branch
// it sits in.
template <class Spared>
void DestroyChildrenExcept(Engine::Transform* transform, const Spared& spared) {
  if (!transform) return;
  for (int i = 0; i < transform->childCount(); ++i) {
    Engine::Transform* child = transform->GetChild(i);
    if (!spared(child->gameObject()->name())) Engine::Object::Destroy(child->gameObject());
  }
}

}  // namespace

void SharedUtils::SetActiveObjectArray(std::span<Engine::GameObject* const> objects, bool active) {
  for (Engine::GameObject* object : objects) CoreSharedUtils::SetActive(object, active);
}

void SharedUtils::SetLayer(Engine::GameObject* target, const Engine::GameObject* layerSource, bool recursive) {
  // The source's layer is read once before the walk, so the source may itself be part of the
  // hierarchy being changed.
  if (target && layerSource) SetLayerOf(*target, layerSource->layer(), recursive);
}

void SharedUtils::SetLayer(Engine::GameObject* target, int32_t layer, bool recursive) {
  if (target) SetLayerOf(*target, layer, recursive);
}

// A null name spares nothing, so every direct child goes.
void SharedUtils::DestroyChildren(Engine::Transform* transform, const char* excludedName) {
  DestroyChildrenExcept(transform, [excludedName](const std::string& name) { return excludedName && name == excludedName; });
}

void SharedUtils::DestroyChildren(Engine::Transform* transform, const std::vector<std::string>& excludedNames) {
  // The set is built once per call, and the lambda's reference to it holds because the walk
  // finishes before this function returns.
  const std::unordered_set<std::string> spared(excludedNames.begin(), excludedNames.end());
  DestroyChildrenExcept(transform, [&spared](const std::string& name) { return spared.contains(name); });
}

std::vector<Engine::UITweener*> SharedUtils::GetTweeners(const Engine::GameObject* object, bool includeParent) {
  return FirstComponents<Engine::UITweener>(object, includeParent);
}

std::vector<Engine::UIPanel*> SharedUtils::GetPanels(const Engine::Transform* transform, bool includeParent) {
  return FirstComponents<Engine::UIPanel>(transform ? transform->gameObject() : nullptr, includeParent);
}

std::vector<Engine::UILabel*> SharedUtils::GetLabels(const Engine::Transform* transform, bool includeParent) {
  return FirstComponents<Engine::UILabel>(transform ? transform->gameObject() : nullptr, includeParent);
}

std::vector<Engine::Renderer*> SharedUtils::GetRenderers(const Engine::Transform* transform, bool includeParent) {
  return FirstComponents<Engine::Renderer>(transform ? transform->gameObject() : nullptr, includeParent);
}

// One visible renderer is enough. Null entries are passed over, and an empty span counts as not
// visible.
bool SharedUtils::IsVisible(std::span<Engine::Renderer* const> renderers) {
  return std::any_of(renderers.begin(), renderers.end(), [](const Engine::Renderer* r) { return r && r->isVisible(); });
}

// Makes the longer side equal to size and scales the other by the same factor: 200 by 100 with
// size 50 becomes 50 by 25. A square takes the height branch, with the same result either way.
void SharedUtils::SetWidgetSize(Engine::UIWidget* widget, int32_t size) {
  if (!widget) return;
  const bool byWidth = widget->height < widget->width;
  auto* texture = dynamic_cast<Engine::UITexture*>(widget);
  if (texture)
    texture->keepAspectRatio = byWidth ? Engine::AspectRatioSource::BasedOnWidth : Engine::AspectRatioSource::BasedOnHeight;
  if (byWidth) {
    // The height has to be worked out before the width is overwritten, as it needs the old width.
    // The product is formed in 64 bits so that large sizes do not overflow, and the division drops
    // the fraction.
    widget->height = widget->width > 0 ? static_cast<int32_t>(static_cast<int64_t>(widget->height) * size / widget->width) : size;
    widget->width = size;
  } else {
    // A widget of 0 by 0 has no proportions to keep and becomes a square of the given size.
    widget->width = widget->height > 0 ? static_cast<int32_t>(static_cast<int64_t>(widget->width) * size / widget->height) : size;
    widget->height = size;
  }
}

// Raises renderQueue to the highest value found and never lowers it, so the caller must set a
// starting value. Widgets that have no draw call yet are skipped, and the same variable is carried
// through the whole subtree.
void SharedUtils::RecursivelyGetHighestRenderQueue(const Engine::Transform* transform, int32_t& renderQueue) {
  if (!transform) return;
  for (const Engine::UIWidget* widget : transform->gameObject()->GetComponents<Engine::UIWidget>())
    if (const Engine::UIDrawCall* call = widget->drawCall.get()) renderQueue = std::max(renderQueue, call->finalRenderQueue);
  for (int i = 0; i < transform->childCount(); ++i) RecursivelyGetHighestRenderQueue(transform->GetChild(i), renderQueue);
}

void SharedUtils::LogSpawnNull() { Dbg::LogError("********* Trying to spawn null object!"); }

Engine::GameObject* SharedUtils::Instance(const Engine::GameObject* original) {
  return Instance(original, Engine::Vector3::zero(), Engine::Quaternion::identity());
}

Engine::GameObject* SharedUtils::Instance(const Engine::GameObject* original, Engine::Vector3 position) {
  return Instance(original, position, Engine::Quaternion::identity());
}

Engine::GameObject* SharedUtils::Instance(const Engine::GameObject* original, Engine::Vector3 position,
                                          Engine::Quaternion rotation) {
  // The two shorter overloads end up here, so this one check and log entry covers them as well.
  if (!original) {
    LogSpawnNull();
    return nullptr;
  }
  Engine::GameObject* copy = Engine::GameObject::Instantiate(*original);
  if (copy) copy->transform()->SetPositionAndRotation(position, rotation);
  return copy;
}

// A scale of exactly 0 asks for automatic fitting. In that case the x and y of uiPosition are
// ignored, since centring the model decides them, and only z is passed on.
void SharedUtils::TransformForUI(Engine::GameObject* model, Engine::Vector3 uiPosition, Engine::Vector3 uiRotation,
                                 float uiScale) {
  if (!model) return;
  if (uiScale == 0.0f) {
    AutoTransformForUI(model, uiPosition.z, uiRotation);
    return;
  }
  Engine::Transform* t = model->transform();
  t->SetLocalPosition(uiPosition);
  t->SetLocalEulerAngles(uiRotation);
  t->SetLocalScale({uiScale, uiScale, uiScale});
}

// Fits and centres a model by measuring it away from its parent. If no box is found or the scale
// comes out as 0, the model returns to its parent at local position zero with scale 1, and
// zPosition is not applied.
void SharedUtils::AutoTransformForUI(Engine::GameObject* model, float zPosition, Engine::Vector3 uiRotation) {
  if (!model) return;
  Engine::Transform* t = model->transform();
  Engine::Transform* parent = t->parent();
  // Detached, at the origin and at scale 1, the model's measured box does not depend on where the
  // parent stands or how it is scaled.
  t->SetParent(nullptr, true);
  t->SetPosition(Engine::Vector3::zero());
  // The rotation has to be in place before measuring, because the box is aligned to the axes and
  // changes as the model turns.
  t->SetEulerAngles(uiRotation);
  t->SetLocalScale(Engine::Vector3::one());
  Engine::Bounds box;
  if (GetBoundsOfModel(model, box)) {
    const float scale = GetScaleToFitInUI(box.extents);
    if (scale > 0.0f) {
      // The box centre was measured at scale 1, so the offset that brings it to the middle grows
      // with the scale: a centre at x 0.5 and y 1 with scale 100 gives a position of -50, -100.
      t->SetLocalPosition({-scale * box.center.x, -scale * box.center.y, zPosition});
      t->SetLocalScale(Engine::Vector3::one() * scale);
    }
  }
  // Passing false keeps the local values just set, so they now apply relative to the parent
  // instead of to the world.
  t->SetParent(parent, false);
}

namespace {

// The active objects of the hierarchy, pre-order, in the order GetComponentsInChildren lists them.
template <class F>
void ForEachActive(const Engine::GameObject* object, const F& visit) {
  // An inactive object ends the walk for its whole branch, so hidden parts of a model do not
  // enlarge its box.
  if (!object->activeInHierarchy()) return;
  visit(object);
  const Engine::Transform* t = object->transform();
  for (int i = 0; i < t->childCount(); ++i) ForEachActive(t->GetChild(i)->gameObject(), visit);
}

}  // namespace

// Builds one box in world space around the model's active meshes. When it returns false the out
// parameter has not been written, so check the result before using the box.
bool SharedUtils::GetBoundsOfModel(const Engine::GameObject* model, Engine::Bounds& out) {
  bool hasBox = false;
  if (!model) return false;
  // Filters first, then skinned renderers, as two walks; nothing is allocated once the bone
  // scratch has room for the largest skeleton.
  ForEachActive(model, [&](const Engine::GameObject* object) {
    for (const auto& component : object->components()) {
      const auto* filter = dynamic_cast<const Engine::MeshFilter*>(component.get());
      // Collision helpers are left out because their meshes are not part of the visible model, and
      // a filter without a mesh has nothing to measure.
      if (!filter || IsColliderSceneObject(object) || !filter->sharedMesh()) continue;
      EncapsulateBounds(hasBox, out, filter->sharedMesh()->bounds(), filter->transform()->localToWorldMatrix());
    }
  });
  // The scratch is shared by all calls and keeps its capacity between them, so two measurements
  // must not run at the same time.
  static std::vector<Engine::Matrix4x4> skin;
  ForEachActive(model, [&](const Engine::GameObject* object) {
    for (const auto& component : object->components()) {
      const auto* skinned = dynamic_cast<const Engine::SkinnedMeshRenderer*>(component.get());
      if (!skinned || IsColliderSceneObject(object)) continue;
      Engine::Bounds baked;  // an empty box at the renderer's origin without a mesh
      if (!skinned->BakedBounds(baked, skin, true)) baked = Engine::Bounds();
      // The renderer counts even without a baked box: its empty one adds the renderer's origin and
      // is enough to make the result true.
      EncapsulateBounds(hasBox, out, baked, skinned->transform()->localToWorldMatrix());
    }
  });
  return hasBox;
}

// Takes half sizes and returns a uniform scale, with 0 meaning that no fit is possible. For
// extents 2, 1, 3 the horizontal figure is 3 and the ratio 3: above MAXES_ASPECT_RATIO the width
// sets the scale, MAX_HORIZONTAL_EXTENT / 3, otherwise the height does, MAX_VERTICAL_EXTENT / 1.
float SharedUtils::GetScaleToFitInUI(Engine::Vector3 extents) {
  const float horizontal = std::max(extents.x, extents.z);
  // Written as negated comparisons so that a NaN height is refused together with zero and negative
  // ones; this also rules out a division by zero below.
  if (!(extents.y > 0.0f) || !(horizontal > 0.0f)) return 0.0f;
  if (horizontal / extents.y > MAXES_ASPECT_RATIO) return MAX_HORIZONTAL_EXTENT / horizontal;
  return MAX_VERTICAL_EXTENT / extents.y;
}

// Transforms the eight corners one by one, because a rotated box is no longer aligned to the axes
// and its two extreme corners would not be enough.
void SharedUtils::EncapsulateBounds(bool& hasBox, Engine::Bounds& box, const Engine::Bounds& local,
                                    const Engine::Matrix4x4& matrix) {
  for (int corner = 0; corner < 8; ++corner) {
    // The three bits of the counter choose the signs: corner 5, binary 101, is plus x, minus y,
    // plus z.
    const Engine::Vector3 sign{(corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f};
    const Engine::Vector3 point = matrix.MultiplyPoint(local.center + Engine::Vector3::Scale(local.extents, sign));
    if (!hasBox) {
      // The first point replaces the box instead of growing it; otherwise whatever the caller's
      // box held before, such as the origin, would be included.
      box = Engine::Bounds(point, Engine::Vector3::zero());
      hasBox = true;
    } else {
      box.Encapsulate(point);
    }
  }
}

// Matches the exact object name, including case. Children of such an object are not covered by the
// match and are judged by their own names.
bool SharedUtils::IsColliderSceneObject(const Engine::GameObject* object) {
  return object && (object->name() == "box_collider" || object->name() == "collision");
}

void SharedUtils::AdjustCameraForAvatarSize(const AvatarDef& avatar, const UIAvatarCamera& avatarCamera, bool animate) {
  // Starting from the large preset lets both the Large case and an unset body size fall back to it
  // without an assignment.
  Engine::Transform* preset = avatarCamera.posL;
  switch (avatar.bodySize) {
    case BodySize::Small: preset = avatarCamera.posS; break;
    case BodySize::Medium: preset = avatarCamera.posM; break;
    case BodySize::XLarge: preset = avatarCamera.posXL; break;
    case BodySize::Large: break;
    default: Dbg::LogError("BODY SIZE NOT SET FOR THIS AVATAR IN CHART: DEFAULTING TO LARGE"); break;
  }
  // Tested after the switch so that a missing preset, whichever size chose it, leaves the camera
  // where it is.
  if (!avatarCamera.camera || !preset) return;
  const Engine::Vector3 target = preset->localPosition();
  const Engine::Ref<Engine::Transform> camera(avatarCamera.camera->transform());
  if (!animate) {
    camera->SetLocalPosition(target);
    return;
  }
  // The tween may outlive the camera: it reaches it through a Ref.
  Engine::Tween::To(
      [camera] {
        // Three of the four tween values carry the position; the last is a filler that the setter
        // ignores. If the camera is gone, a zero position is reported and the setter does nothing.
        const Engine::Vector3 p = camera ? camera->localPosition() : Engine::Vector3::zero();
        return Engine::TweenValue{{p.x, p.y, p.z, 0}};
      },
      [camera](const Engine::TweenValue& v) {
        if (camera) camera->SetLocalPosition({v.v[0], v.v[1], v.v[2]});
      },
      Engine::TweenValue{{target.x, target.y, target.z, 0}}, 3, 1.0f)
      ->SetEase(Engine::Ease::InOutSine);
}

namespace {
// Holds the lookup in a function-local static, so it exists before its first use whatever the
// start-up order. It is empty until SetActorLookup fills it.
SharedUtils::ActorLookup& ActorLookupSeam() {
  static SharedUtils::ActorLookup lookup;
  return lookup;
}
}  // namespace

void SharedUtils::SetActorLookup(ActorLookup lookup) { ActorLookupSeam() = std::move(lookup); }

// Climbs from the collider through its parents until the lookup reports an actor. With no lookup
// installed, or no actor on the way up, the answer is false.
bool SharedUtils::ColliderIsLocalPlayer(const Engine::Collider* collider) {
  const ActorLookup& lookup = ActorLookupSeam();
  if (!collider || !lookup) return false;
  for (const Engine::GameObject* go = collider->gameObject(); go; go = go->parentObject()) {
    const ActorFacts actor = lookup(*go);
    if (!actor.present) continue;
    const auto me = UserInfo::Me::User();
    // The nearest actor settles the answer and objects above it are not asked. A pet owned by the
    // local user does not count as the player.
    return me && actor.ownerSfsUserId == me->sfsUserId() && !actor.isPet;
  }
  return false;
}

namespace {
SharedUtils::ActorNameLookup& ActorNameSeam() {
  static SharedUtils::ActorNameLookup lookup;
  return lookup;
}
SharedUtils::RecordNameLookup& RecordNameSeam() {
  static SharedUtils::RecordNameLookup lookup;
  return lookup;
}
std::string RecordName(const ActorInfo& record) {
  // An installed lookup takes over completely, even if it returns an empty name; the definition's
  // own name is used only while none is set.
  if (const auto& names = RecordNameSeam()) return names(record);
  auto* def = dynamic_cast<PurchasableDef*>(record.def.get());
  return def ? def->GetLocalizedName() : std::string();
}
}  // namespace

// Replaces both lookups together, so passing an empty one clears what was set before. Without the
// actor lookup SettingsBasedUsername returns an empty string; without the record lookup names come
// from the definitions.
void SharedUtils::SetActorNameLookups(ActorNameLookup actors, RecordNameLookup names) {
  ActorNameSeam() = std::move(actors);
  RecordNameSeam() = std::move(names);
}

std::string SharedUtils::SettingsBasedUsername(const Engine::GameObject* actor) {
  const ActorNameLookup& lookup = ActorNameSeam();
  if (!actor || !lookup) return {};
  const ActorNameFacts facts = lookup(*actor);
  if (!facts.info) return {};
  const std::shared_ptr<UserInfo> owner = facts.info->userInfo();
  // While the local player is creating an avatar, the user-name setting is set aside for that
  // avatar alone, and the record's name is shown instead.
  const bool creatingOwnAvatar =
      facts.isLocalPlayerAvatar && KVRTWindowManager::GetWindow(UIWindowId::AvatarCreate) != nullptr;
  if (UserInfo::Me::BarIsUserName() && !creatingOwnAvatar) return UserInfo::GetUserName(owner.get(), true);
  // This branch is about an actor displayed as its pet. An owner with no pet in either slot falls
  // through to the name of the actor's own record.
  if (facts.usePetModelInsteadOfAvatar && owner && owner->CurrentPetInfoAnySlot()) {
    const std::shared_ptr<PetInfo> pet = owner->CurrentPetInfoPrimary();
    return pet ? RecordName(*pet) : std::string();  // a pet only in the second slot has no name here
  }
  return RecordName(*facts.info);
}
