/*
 * Keeps one day flag that is changed from two sides, a local tap and a room event, both of which
 * go through SetDay. Enabling reads the flag from the tint and starts listening; disabling stops
 * listening. A tap changes the local scene first and then sends the resulting state, so the player
 * sees the switch without waiting for the server. Clients that do not own the den have no tap
 * target and follow the events alone.
 */
#include "world/fx/DayNightToggle.h"

#include "actors/DenView.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/BundleTypes.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Physics.h"
#include "net/replies/room/RoomEventData.h"
#include "net/replies/room/RoomEventMessage.h"
#include "net/requests/RoomXtHandler.h"
#include "util/CoreSceneObjectExtensions.h"
#include "world/RoomManager.h"
#include "world/Touchable.h"
#include "world/fx/DayNightDynamicObjects.h"
#include "world/fx/DayNightLevelTint.h"

Engine::MemberTable DayNightToggle::MakeMemberTable() {
  return Engine::MemberTableBuilder<DayNightToggle>("DayNightToggle")
      .Field("dayNightLevelTint", &DayNightToggle::dayNightLevelTint)
      .Field("dayNightObjects", &DayNightToggle::dayNightObjects)
      .Build();
}
KVRT_BUNDLE_COMPONENT(DayNightToggle);

// Copies the scene references only. isDay, touchable and registered_ keep their defaults, so a
// copy does not count as registered and does not point at the original's tap target.
DayNightToggle::DayNightToggle(const DayNightToggle& other)
    : ManagedBehaviour(other), dayNightLevelTint(other.dayNightLevelTint), dayNightObjects(other.dayNightObjects) {}

DayNightToggle::~DayNightToggle() = default;

void DayNightToggle::MStart() {
  ManagedBehaviour::MStart();
  if (!DenView::Mine()) return;
  Engine::GameObject* child = Engine::GameObject::Create("Touch");
  // The child is attached without keeping its world placement and gets identity local values, so
  // its unit box takes the position, rotation and scale of the switch.
  child->transform()->SetParent(transform(), false);
  child->transform()->SetLocalPosition(Engine::Vector3::zero());
  child->transform()->SetLocalScale(Engine::Vector3::one());
  child->transform()->SetLocalRotation(Engine::Quaternion::identity());
  auto* box = child->AddComponent<Engine::BoxCollider>();
  box->SetSize(Engine::Vector3::one());
  auto* touch = child->AddComponent<Touchable>();
  const int layer = Engine::LayerMask::NameToLayer("TouchCollision");
  // A negative number means there is no such layer; the child then stays on the layer it has.
  if (layer >= 0) CoreSceneObjectExtensions::SetLayerRecursively(child, layer);
  touch->isTappable = true;
  // The delegate holds a Ref and tests it on each tap, so a tap after the switch is gone does
  // nothing.
  Engine::Ref<DayNightToggle> self(this);
  touch->AddTouchTapDelegate([self](Touchable*) {
    if (self) self->OnTap();
  });
  touchable = touch;
}

void DayNightToggle::MOnEnable() {
  ManagedBehaviour::MOnEnable();
  // A value of exactly 0.5 still counts as day and 0.6 is night. Without a tint the switch starts
  // as day.
  isDay = !dayNightLevelTint || dayNightLevelTint->Value() <= 0.5f;
  CoreMessageManager::AddListener(this, &DayNightToggle::OnRoomEvent, kEventDef);
  registered_ = true;
}

void DayNightToggle::MOnDisable() {
  ManagedBehaviour::MOnDisable();
  // The flag pairs each removal with an earlier registration.
  if (registered_) CoreMessageManager::RemoveListener(this, &DayNightToggle::OnRoomEvent, kEventDef);
  registered_ = false;
}

void DayNightToggle::OnTap() {
  if (!DenView::Loaded() || DenView::Customizing()) return;
  SetDay(!isDay);
  // isDay is already flipped here: a tap during the day sends 0.
  RoomXtHandler::TriggerEvent(kEventDef, {isDay ? 1 : 0});
}

// Day is blend 0 and night is blend 1. Objects and tint get the same amount so that they agree; a
// missing one is skipped and the flag is still set.
void DayNightToggle::SetDay(bool day) {
  const float amount = day ? 0.0f : 1.0f;
  if (DayNightDynamicObjects* objects = dayNightObjects.get()) {
    objects->overrideBlendToggle = true;
    objects->overrideBlendAmount = amount;
  }
  if (DayNightLevelTint* tint = dayNightLevelTint.get()) {
    tint->overrideBlendToggle = true;
    tint->overrideBlendAmount = amount;
  }
  isDay = day;
  Dbg::Log("#DayNightFX# den switch " + gameObject()->name() + " sets " + (day ? "day" : "night"));
}

// The event carries the state itself, not a request to flip, so the echo of the player's own tap
// sets the same state again and does not undo it.
void DayNightToggle::OnRoomEvent(RoomEventMessage& message) {
  if (message.DefID != kEventDef) return;
  // The cast gives null for an empty record or one of another type, and the event is then dropped.
  const auto* record = dynamic_cast<const RoomEventData_DayToggle*>(message.EventData.get());
  if (!record) return;
  if (message.Username != RoomManager::CurrentDenUserName) {
    Dbg::LogWarning("#DayNightFX# den switch event from " + message.Username + " ignored: not the den owner");
    return;
  }
  SetDay(record->IsDay());
}
