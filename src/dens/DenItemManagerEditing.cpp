// The den item manager's editing half: selection sounds and the per-frame step, the placement
// ray and movement rule of a dragged item, its colliders during a drag, portals, pet placements,
// items put out of the drawer, clearing the den and the combined send.
#include <algorithm>
#include <cmath>

#include "actors/Avatar_Local.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/GCR.h"
#include "data/charts/GlobalChartData.h"
#include "data/defs/DenDefs.h"
#include "dens/DenAssignedPetItemState.h"
#include "dens/DenItemManager.h"
#include "dens/DenManager.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "model/DenAccessoryInfo.h"
#include "model/PetInfo.h"
#include "core/messaging/EventID.h"
#include "ui/framework/FeatureWindows.h"
#include "util/GetLayer.h"
#include "util/InvariantNumber.h"
#include "world/ITouchManager.h"
#include "world/PlayerCamera.h"
#include "world/Touchable.h"
#include "engine/Camera.h"
#include "engine/Material.h"
#include "engine/Renderer.h"

namespace {

// Both the drag ray and the spawn ray stop at this distance; only the fallback casts of SpawnPoint
// go on to kSpawnReach.
constexpr float kRayReach = 200;
constexpr float kSpawnReach = 500;
const Engine::Vector3 kSpawnEuler{0, 180, 0};
// The placement box: red 0, green 160, blue 255, alpha 75 of 255.
const Engine::Color kActiveColor{0.f, 160.f / 255.f, 1.f, 75.f / 255.f};
// In degrees. A change of surface by more than kGroundWallAngle rebuilds a dragged item's
// rotation, and a surface less than kLevelAngle off level gives it no tilt at all.
constexpr float kGroundWallAngle = 50;
constexpr float kLevelAngle = 10;

// Null when the item has no def or one of another type, so callers test the result before reading
// a flag.
const DenAccessoryDef* DefOf(const DenItem& item) {
  return dynamic_cast<const DenAccessoryDef*>(item.denAccDef.get());
}

// Gives the item a collider belongs to and that item's def. The two can differ: `owner` may be set
// while the result is null, so a caller that wants to know whether an item was hit has to test
// `owner`.
const DenAccessoryDef* DefOf(const Engine::Collider* collider, DenItem*& owner) {
  owner = nullptr;
  if (!collider) return nullptr;
  // Climbs from the collider towards the root, so a collider on a child object still counts as its
  // item. The assignment in the condition leaves `owner` null when the root is passed without a
  // match.
  for (Engine::Transform* t = collider->transform(); t; t = t->parent())
    if ((owner = t->gameObject()->GetComponent<DenItem>())) break;
  return owner ? DefOf(*owner) : nullptr;
}

// Compares the squared length, so 1e-10 here means a vector shorter than 0.00001.
bool ZeroLength(Engine::Vector3 v) { return v.x * v.x + v.y * v.y + v.z * v.z < 1e-10f; }

// The ray through the touch (a zero screen point) or through the screen's centre.
bool PlacementRay(Engine::Vector2 screenPoint, Engine::Ray& ray) {
  PlayerCamera* playerCamera = PlayerCamera::instance();
  Engine::Camera* camera = playerCamera ? playerCamera->CachedCamera() : nullptr;
  if (!camera) return false;
  Engine::Vector2 at;
  // The screen point is only a switch: near zero selects the touch, and a value such as {1, 1}
  // selects the centre without being used as a coordinate.
  if (screenPoint.x * screenPoint.x + screenPoint.y * screenPoint.y < 1e-10f) {
    ITouchManager* touch = ITouchManager::instance();
    // Without a touch manager the ray goes through screen position (0, 0).
    at = touch ? touch->CurrentTouchPos() : Engine::Vector2{};
  } else {
    at = {static_cast<float>(camera->pixelWidth()) * 0.5f, static_cast<float>(camera->pixelHeight()) * 0.5f};
  }
  ray = camera->ScreenPointToRay({at.x, at.y, 0});
  return true;
}

// Walks placement hits in order: a hit on a canStackOn item (not a trigger, not `moved`) is taken
// at once when the placed thing may stack; else the last hit on no item walked. With `ground`,
// hits on the den's surfaces keep their point there. False when neither was met.
bool WalkPlacementHits(const std::vector<Engine::RaycastHit>& hits, bool mayStack, const DenItem* moved,
                       Engine::Vector3* ground, Engine::RaycastHit& hit) {
  // Without an argument GetLayer gives the number compared with layer(); with `true` it gives the
  // bits combined into a ray mask, as the casts below use it.
  const int32_t denLayer = GetLayer::DenCollision();
  bool found = false;
  for (const Engine::RaycastHit& each : hits) {
    // Each surface hit overwrites the one before, so the caller's order decides which point
    // remains: farthest first leaves the nearest surface walked.
    if (ground && each.collider && each.collider->gameObject()->layer() == denLayer) *ground = each.point;
    DenItem* owner = nullptr;
    const DenAccessoryDef* under = DefOf(each.collider, owner);
    // The walk goes on after a hit on no item, because a stackable item later in the list takes
    // precedence. With the floor at 12 and then a canStackOn table at 10, a stacking thing lands
    // on the table and any other on the floor.
    if (!owner) {
      hit = each;
      found = true;
      continue;
    }
    // The ray passes through the dragged item's own colliders as well; without this skip it could
    // be stacked on itself.
    if (owner == moved) continue;
    // An item that cannot carry the placed thing is passed over rather than ending the walk, so
    // the surface behind it can still be used.
    if (mayStack && under && under->canStackOn && !each.collider->isTrigger()) {
      hit = each;
      return true;
    }
  }
  return found;
}

}  // namespace

float DenItemManager::maxStackDistance() { return GlobalChartData::GetFloatWithDefID("29595"); }

void DenItemManager::MUpdate() {
  if (!DenManager::instance()) return;
  // Runs before the box is switched below, so on leaving the decorating mode the selection and its
  // box go in the same frame.
  if (!DenManager::IsCustomizing()) SetDenItem(nullptr, false);
  if (PlacementObject) PlacementObject->SetActive(selected_.get() != nullptr);
  ITouchManager* touch = ITouchManager::instance();
  // Two fingers twist the selected item, while DenItemGetMovement accepts exactly one, so a twist
  // does not drag the item as well.
  if (touch && touch->FingerCount() == 2) DenItemRotate(false, false);
}

void DenItemManager::ModifyPetState(const DenItem* item, bool inUse) {
  if (!item || !item->petInfo) return;
  const DenItemState::Placement& p = item->placement;
  const int32_t invId = item->petInfo->invId;
  // Null entries and entries without a pet record are skipped, since the list is handed out by
  // reference and can be changed elsewhere.
  const auto pending = std::find_if(changedPetStates_.begin(), changedPetStates_.end(), [invId](const auto& state) {
    return state && state->petInfo && state->petInfo->invId == invId;
  });
  // Overwriting in place keeps the entry's position in the list: a pet put out, moved twice and
  // taken away is one entry with the last placement and inUse false.
  if (pending != changedPetStates_.end()) {
    (*pending)->position = p.position;
    (*pending)->rotation = p.rotation;
    (*pending)->wallRotation = p.wallRotation;
    (*pending)->usingNewRotation = p.newRotation;
    (*pending)->inUse = inUse;
  } else {
    changedPetStates_.push_back(std::make_shared<DenAssignedPetItemState>(invId, inUse, item->petInfo, p.newRotation,
                                                                          p.position, p.rotation, p.wallRotation));
  }
  CoreMessageManager::SendMessage(EventID::OnDenModified);
}

void DenItemManager::SendDenState() {
  // The pending lists are static and do not depend on the manager object; without one they are
  // left as they are.
  if (!instance()) return;
  SendAssignedPetStateChange();
  SendDenStateChange();
}

// --- the placement box ---

void DenItemManager::SetPlacementObject() {
  DenItem* item = selected_.get();
  Engine::BoxCollider* box = item ? item->boxCollider() : nullptr;
  // For an item without a box collider the placement box stays where it was.
  if (!box || !PlacementObject) return;
  if (!placementObjectRenderer_) placementObjectRenderer_ = PlacementObject->GetComponent<Engine::Renderer>();
  if (Engine::Material* material = placementObjectRenderer_ ? placementObjectRenderer_->material() : nullptr) {
    const Engine::Color now = material->color();
    const float dr = now.r - kActiveColor.r, dg = now.g - kActiveColor.g, db = now.b - kActiveColor.b,
                da = now.a - kActiveColor.a;
    if (dr * dr + dg * dg + db * db + da * da >= 1e-10f) material->SetColor(kActiveColor);
  }
  // The box becomes a sibling of the collider's object, so both local positions are measured from
  // the same parent. A collider at (0, 1, 0) with centre (0, 0.5, 0) puts the box at (0, 1.5, 0).
  Engine::Transform* colliderTransform = box->transform();
  Engine::Transform* placed = PlacementObject->transform();
  placed->SetParent(colliderTransform->parent(), false);
  placed->SetLocalPosition(colliderTransform->localPosition() + box->center());
  placed->SetLocalRotation(Engine::Quaternion::identity());
  placed->SetLocalScale(box->size());
  PlacementObject->SetActive(true);
  const Engine::Vector3 size = box->size();
  DBG_LOG("#Den# Placement box around " + (item->denAccDef ? item->denAccDef->defName : std::string()) + ", " +
          Invariant::ToString(size.x, "F2") + " by " + Invariant::ToString(size.y, "F2") + " by " +
          Invariant::ToString(size.z, "F2"));
}

void DenItemManager::ResetPlacementObject() {
  if (!PlacementObject) return;
  // Takes the box out of the item's hierarchy before hiding it, so it no longer depends on an item
  // that may be destroyed.
  PlacementObject->transform()->SetParent(transform(), false);
  PlacementObject->SetActive(false);
}

// --- the tap on nothing ---

void DenItemManager::SubscribeTapNothing() {
  ITouchManager* touch = ITouchManager::instance();
  // tapNothingSource_ also serves as the subscribed mark; a second call while it is set adds no
  // second handler.
  if (!touch || tapNothingSource_) return;
  touch->TapNothingEvent().Add(this, &DenItemManager::On_TappedNothing);
  tapNothingSource_ = touch->ManagerObject();
}

void DenItemManager::UnsubscribeTapNothing() {
  // Unsubscribes from the manager remembered at subscription, which need not be the current
  // instance. The cast of a null pointer gives null, so a repeated call, as from OnDisable and
  // then MOnDestroy, does nothing.
  if (auto* touch = dynamic_cast<ITouchManager*>(tapNothingSource_.get()))
    touch->TapNothingEvent().Remove(this, &DenItemManager::On_TappedNothing);
  tapNothingSource_ = nullptr;
}

void DenItemManager::MOnDestroy() {
  UnsubscribeTapNothing();
  SingletonManagerBase::MOnDestroy();
}

void DenItemManager::OnDisable() {
  UnsubscribeTapNothing();
  SingletonManagerBase::OnDisable();
}

// --- rays and movement ---

bool DenItemManager::MovingBetweenGroundAndWall(Engine::Vector3 currentUp, Engine::Vector3 normal) {
  // An angle to a vector without direction means nothing, so this counts as no change of surface.
  if (ZeroLength(currentUp) || ZeroLength(normal)) return false;
  // From floor to upright wall is 90 degrees and counts as a change; from floor to a 30 degree
  // ramp does not.
  return Engine::Vector3::Angle(currentUp, normal) > kGroundWallAngle;
}

Engine::Quaternion DenItemManager::AllAccessoryRotation(const DenItem& item, Engine::Vector3 normal) {
  // The shortest turn that brings the item's present up direction onto the normal; it is relative
  // to the current pose, not a finished rotation.
  return Engine::Quaternion::FromToRotation(item.transform()->up(), normal);
}

Engine::Quaternion DenItemManager::AllAccessoryRotation(const DenItem& item, Engine::Vector3 normal,
                                                        Engine::Quaternion rotation) {
  // The tilt stands on the left, so it is applied in world space after the given rotation and the
  // item keeps its heading.
  return AllAccessoryRotation(item, normal) * rotation;
}

bool DenItemManager::DenItemRayAll(const DenItem& item, Engine::RaycastHit& hit, Engine::Vector2 screenPoint) {
  Engine::Ray ray;
  if (!PlacementRay(screenPoint, ray)) return false;
  const int32_t both = GetLayer::DenCollision(true) | GetLayer::InteractableCollision(true);
  float reach = kRayReach;
  Engine::RaycastHit ground;
  // The nearest den surface limits the walk: a floor hit at 12 gives a reach of 13, enough to
  // include the floor itself but not what lies well behind it. On a miss groundHeight_ keeps the
  // previous point and the full reach is used.
  if (Engine::Physics::Raycast(ray, ground, kRayReach, GetLayer::DenCollision(true))) {
    groundHeight_ = ground.point;
    reach = ground.distance + 1;
  }
  const DenAccessoryDef* moved = DefOf(item);
  const bool mayStack = item.IsPet() || (item.denAccessoryInfo && moved && moved->canStack);
  if (WalkPlacementHits(Engine::Physics::RaycastAll(ray.origin, ray.direction, reach, both), mayStack, &item, nullptr,
                        hit))
    return true;
  // Reached when the walk met only items that cannot be used. This cast may fill `hit`, but the
  // result stays false even if it meets something.
  Engine::Physics::Raycast(ray, hit, reach, both);
  return false;
}

bool DenItemManager::DenItemRayAll(const DenAccessoryInfo& record, Engine::RaycastHit& hit, Engine::Vector2 screenPoint) {
  const auto* placed = dynamic_cast<const DenAccessoryDef*>(record.def.get());
  // A record whose def is missing or of another type is treated as not stacking.
  return SpawnRayAll(placed && placed->canStack, hit, screenPoint);
}

bool DenItemManager::SpawnRayAll(bool mayStack, Engine::RaycastHit& hit, Engine::Vector2 screenPoint) {
  Engine::Ray ray;
  if (!PlacementRay(screenPoint, ray)) return false;
  const int32_t both = GetLayer::DenCollision(true) | GetLayer::InteractableCollision(true);
  std::vector<Engine::RaycastHit> hits = Engine::Physics::RaycastAll(ray.origin, ray.direction, kRayReach, both);
  // The walk keeps the last non-item hit, so descending distance makes that the nearest one: with
  // a floor at 12 and a wall at 8, the wall wins.
  std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.distance > b.distance; });
  if (WalkPlacementHits(hits, mayStack, nullptr, &groundHeight_, hit)) return true;
  Engine::Physics::Raycast(ray, hit, kRayReach, both);
  return false;
}

// Tries its casts from the most exact to the loosest, each only while `found` is false. `position`
// and `normal` are written only on success.
bool DenItemManager::SpawnPoint(const std::string& name, bool mayStack, bool drag, Engine::Vector3& position,
                                Engine::Vector3& normal) {
  Engine::RaycastHit hit;
  bool found = SpawnRayAll(mayStack, hit, drag ? Engine::Vector2{} : Engine::Vector2{1, 1});
  Engine::Ray centre;
  const bool camera = PlacementRay({1, 1}, centre);
  // Looks for an item alone, beyond the reach of the spawn ray. It tests only the collider's own
  // object, and a hit on anything but a canStackOn item leaves `found` false, so the next cast
  // replaces `hit`.
  if (!found && camera && Engine::Physics::Raycast(centre, hit, kSpawnReach, GetLayer::InteractableCollision(true))) {
    const DenItem* owner = hit.collider ? hit.collider->gameObject()->GetComponent<DenItem>() : nullptr;
    const DenAccessoryDef* under = owner ? DefOf(*owner) : nullptr;
    found = under && under->canStackOn;
  }
  if (!found && camera) found = Engine::Physics::Raycast(centre, hit, kSpawnReach, GetLayer::DenCollision(true));
  // Up to five casts, with radii 5, 10, 15, 20 and 25, each widening the search around the screen
  // centre until a den surface is touched.
  for (float radius = 5; !found && camera && radius <= 25; radius += 5)
    found = Engine::Physics::SphereCast(centre.origin, radius, centre.direction, hit, kSpawnReach,
                                        GetLayer::DenCollision(true));
  if (!found) {
    Dbg::Log("No valid position for spawning - attempting to spawn near player : " + name);
    Avatar_Local* avatar = Avatar_Local::instance();
    // Starts half a unit above the avatar so that the floor at its feet lies below the ray's
    // start; with a length of 2 the ray reaches 1.5 below the avatar's position. Without an avatar
    // it starts above the world origin.
    const Engine::Vector3 from = (avatar ? avatar->transform()->position() : Engine::Vector3{}) + Engine::Vector3{0, 0.5f, 0};
    if (!Engine::Physics::Raycast(from, Engine::Vector3{0, -1, 0}, hit, 2, GetLayer::DenCollision(true))) {
      Dbg::Log("Invalid position for spawning: " + name);
      return false;
    }
  }
  position = hit.point;
  normal = hit.normal;
  return true;
}

bool DenItemManager::DenItemGetMovement(DenItem* item, Engine::Vector3& position, Engine::Quaternion& rotation) {
  if (!item) {
    position = {};
    rotation = Engine::Quaternion::identity();
    Dbg::LogError("DenItem is NULL - This should not happen!");
    return false;
  }
  // Set before the tests, so each early return below hands back the item's present pose.
  position = item->Position();
  rotation = item->transform()->rotation();
  ITouchManager* touch = ITouchManager::instance();
  Engine::RaycastHit hit;
  // The ray comes after the cheaper tests and also refreshes groundHeight_, which the height test
  // further down reads.
  if (!DenManager::IsCustomizing() || !touch || touch->FingerCount() != 1 || !DenItemRayAll(*item, hit, {}) ||
      !item->boxCollider())
    return false;
  const DenAccessoryDef* def = DefOf(*item);
  const Engine::Vector3 up = item->transform()->up();
  // `rotation` still holds the item's current rotation here.
  Engine::Quaternion candidate = AllAccessoryRotation(*item, hit.normal, rotation);
  // IsOnGround's limit of 0.5 on normal.y is a surface tilted 60 degrees; anything steeper counts
  // as a wall.
  const bool onWall = !IsOnGround(hit.normal);
  // On a change of surface the tilted candidate is not used as it is. For a ground hit `euler`
  // stays zero, so an item coming off a wall stands upright again.
  if (MovingBetweenGroundAndWall(up, hit.normal)) {
    Engine::Vector3 euler;
    if (onWall) {
      if (def && def->flipWallAlignment) {
        euler = Engine::Quaternion::LookRotation(hit.normal, Engine::Vector3::forward()).eulerAngles();
      } else {
        const Engine::Vector3 turned = candidate.eulerAngles();
        // Pitch is fixed at -90 to lay the item's up direction along the wall; the other two
        // angles come from the tilted candidate.
        euler = {-90, turned.y, turned.z};
      }
    }
    candidate = Engine::Quaternion::Euler(euler);
  }
  Engine::Vector3 point = hit.point;
  // Moves the item out by half its box depth so that it does not sink into the wall: a box 2 deep
  // is set 1 unit off the surface.
  if (onWall && def && def->flipWallAlignment)
    point = point + hit.normal * (item->boxCollider()->size().z * 0.5f);
  // Overrides whatever was worked out above, so on a level floor no leftover tilt remains. A 30
  // degree ramp keeps its candidate.
  if (ZeroLength(hit.normal) || Engine::Vector3::Angle(hit.normal, Engine::Vector3::up()) < kLevelAngle)
    candidate = Engine::Quaternion::identity();
  // Measures the item's present height, not the new point. The outputs are written only after this
  // test, so a refusal still returns the old pose.
  if (item->Position().y - groundHeight_.y > maxStackDistance()) return false;
  position = point;
  rotation = candidate;
  return true;
}

// --- colliders and portals ---

void DenItemManager::DenItemSetBoxCollider(DenItem* item, bool active) {
  if (item && item->boxCollider()) item->boxCollider()->SetEnabled(active);
}

void DenItemManager::DenItemSetMeshCollider(DenItem* item, bool active) {
  if (!item || !item->meshCollider() || !item->denAccessoryInfo) return;
  const DenAccessoryDef* def = DefOf(*item);
  // Other defs keep their mesh collider as it is, during a drag and after it. An item that can
  // only be stacked on is switched just while decorating.
  if (def && (def->canClimb || def->canStack || (def->canStackOn && DenManager::IsCustomizing())))
    item->meshCollider()->SetEnabled(active);
}

void DenItemManager::DenItemSetCollider(DenItem* item, bool active) {
  if (!item) return;
  DenItemSetMeshCollider(item, active);
  DenItemSetBoxCollider(item, active);
  isMoving_ = !active;
  // Runs when a drag starts and again when it ends, after the colliders and isMoving have been
  // set.
  item->ModifyDenItemState(false);
}

void DenItemManager::SetPortal(DenItem* item, std::optional<int32_t> buddyDbUserId, const std::string& buddyName) {
  if (!item) return;
  const int32_t id = buddyDbUserId.value_or(-1);
  // The name "null" is needed to clear the target: an id of -1 with an empty name would keep the
  // one in the record.
  ModifyDenState(item->denAccessoryInfo, item, true, false, id, buddyDbUserId ? buddyName : std::string("null"));
  // Sends all pending pet and item changes, not just this portal's.
  SendDenState();
}

// --- the drawer and the whole den ---

DenItem* DenItemManager::External_SpawnDenItemInWorld(const std::shared_ptr<DenAccessoryInfo>& record, bool drag) {
  // An inventory id stands in the den once at most. This is tested before RoomInDen, which can
  // open a popup.
  if (!record || !record->def || IsPlaced(record->invId)) return nullptr;
  if (!RoomInDen()) return nullptr;
  const auto* def = dynamic_cast<const DenAccessoryDef*>(record->def.get());
  // A surface has no item object, so the null returned here does not mean that the record was
  // refused.
  if (def && def->IsWallaperOrFlooring()) {
    // Recorded and put on the den's surfaces once its data object has loaded.
    if (GCR* runner = GCR::instance())
      runner->StartCoroutine(UpdateWallpaperOrFloor(static_cast<int32_t>(def->itemType), record, record->def, false));
    FeatureWindows::UpdateDenPlacedItemCount();
    return nullptr;
  }
  DenItemState::Placement where;
  where.rotation = kSpawnEuler;
  where.newRotation = true;
  Engine::Vector3 normal;
  const auto* stacking = dynamic_cast<const DenAccessoryDef*>(record->def.get());
  // Fails before anything is created or recorded, so there is nothing to undo.
  if (!SpawnPoint(record->def->defName, stacking && stacking->canStack, drag, where.position, normal)) return nullptr;
  // The surface's tilt is kept apart from the item's own turn: a floor normal (0, 1, 0) gives (0,
  // 0, 0), and the 180 degree turn stays in `rotation`. Without a usable normal the default stays.
  if (!ZeroLength(normal))
    where.wallRotation = Engine::Quaternion::FromToRotation(Engine::Vector3::up(), normal).eulerAngles();
  DenItem* item = DenItem::Create(record->def, record, where);
  // The list and the id set have to change together, because IsPlaced looks only at the set.
  denItems_.emplace_back(item);
  placedIds_.insert(record->invId);
  item->SetInfo(record, false, false);
  item->SetupPositioning(where);
  // The id -1 with an empty name keeps the portal target the record already has.
  ModifyDenState(record, item, true, false, -1, "");
  FeatureWindows::UpdateDenPlacedItemCount();
  DBG_LOG("#Den# " + record->def->defName + " put out of the drawer" + (drag ? " under the finger" : ""));
  // Selection waits for the touch target in a routine, so the caller gets the item before it is
  // selected. Without a manager the item is still placed and recorded, but not selected here.
  if (DenItemManager* manager = instance()) manager->StartCoroutine(SelectPutOutItem(item, drag));
  return item;
}

DenItem* DenItemManager::External_SpawnDenItemInWorld(const std::shared_ptr<PetInfo>& record, bool drag) {
  DenItemManager* manager = instance();
  if (!record || !manager) return nullptr;
  if (!record->def) {
    Dbg::LogError("Unable to get PurchasableDef due to NULL def for invId: " + Invariant::ToString(record->invId));
    return nullptr;
  }
  // A pet whose actor is not made yet is not among the active pets, so PetExistsInWorld would miss
  // it; without this test a quick second request could put the same pet out twice.
  const bool spawning = std::any_of(spawningPets_.begin(), spawningPets_.end(), [&](const Engine::Ref<DenItem>& item) {
    return item && item->petInfo && item->petInfo->invId == record->invId;
  });
  // RoomForPet comes last because it can open a popup, which a pet already out should not cause.
  if (spawning || manager->PetExistsInWorld(record->invId) || !manager->RoomForPet()) return nullptr;
  DenItemState::Placement where;
  where.rotation = kSpawnEuler;
  where.newRotation = true;
  Engine::Vector3 normal;
  // A pet stands on any item that can be stacked on.
  if (!SpawnPoint(record->def->defName, true, drag, where.position, normal)) return nullptr;
  if (!ZeroLength(normal))
    where.wallRotation = Engine::Quaternion::FromToRotation(Engine::Vector3::up(), normal).eulerAngles();
  // The pet item goes into neither denItems_ nor placedIds_; until its actor is made it is tracked
  // among the spawning pets.
  DenItem* item = SpawnPetItem(record, where);
  ModifyPetState(item, true);
  DBG_LOG("#Den# pet " + record->def->defName + " (" + Invariant::ToString(record->invId) +
          ") put out of the pets drawer at " + Invariant::ToString(where.position.x, "F2") + " " +
          Invariant::ToString(where.position.y, "F2") + " " + Invariant::ToString(where.position.z, "F2"));
  manager->StartCoroutine(SelectPutOutItem(item, drag));
  return item;
}

// The item is passed by value because the routine outlives the call that started it. The wait
// checks the item again each time it resumes and ends if the item has gone.
Engine::Routine DenItemManager::SelectPutOutItem(Engine::Ref<DenItem> item, bool drag) {
  while (item && !item->gameObject()->GetComponent<Touchable>()) co_yield nullptr;
  if (!item) co_return;
  Touchable* target = item->gameObject()->GetComponent<Touchable>();
  TouchDenItem(item.get());
  if (ITouchManager* touch = ITouchManager::instance()) {
    if (drag) {
      // The drag is started and moved one step on the item before the touch manager takes over, so
      // it continues a drag already begun.
      item->TouchDragStart(target);
      item->TouchDrag(target);
      touch->SetupDenItemDragOut(target);
    } else {
      touch->SelectTouchable(target);
    }
  }
  // For a pet this is the only refresh of the count on the way out of the drawer; for an item it
  // follows the one made at placement.
  FeatureWindows::UpdateDenPlacedItemCount();
}

