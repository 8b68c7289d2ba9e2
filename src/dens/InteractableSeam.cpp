// The den's answers to a placed accessory: the decorating state, a den item's parts, the portal
// and the tap-emote object.
#include "world/InteractableSeam.h"

#include "dens/DenItem.h"
#include "dens/DenItemPortal.h"
#include "dens/DenManager.h"
#include "dens/HotSpotManager.h"
#include "dens/InteractableEmote.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "world/Interactable.h"

// The den manager's answer is final whenever it exists, even when it is false; the hot-spot flag
// counts only without one.
bool InteractableSeam::IsCustomizing() {
  if (DenManager::instance()) return DenManager::IsCustomizing();
  if (const HotSpotManager* hotSpots = HotSpotManager::instance()) return hotSpots->isCustomizing;
  return false;
}

Engine::Transform* InteractableSeam::DenItemParent(DenItem* denItem) { return denItem ? denItem->itemParent() : nullptr; }

// On false, center and size keep whatever the caller had in them, so the result must be checked
// before they are used.
bool InteractableSeam::DenItemBox(DenItem* denItem, Engine::Vector3& center, Engine::Vector3& size) {
  const Engine::BoxCollider* box = denItem ? denItem->boxCollider() : nullptr;
  if (!box) return false;
  center = box->center();
  size = box->size();
  return true;
}

// Each call adds another portal component. The den item takes precedence as owner, and the
// interactable is used only when there is none.
void InteractableSeam::SetUpPortal(Engine::GameObject& portal, DenItem* denItem, Interactable* interactable,
                                   const DenPortalInfo& info) {
  auto* component = portal.AddComponent<DenItemPortal>();
  if (denItem) component->Setup(denItem, info);
  else component->Setup(interactable, info);
}

// Reuses a component already on the object and replaces its ids, so repeated calls do not pile up.
void InteractableSeam::SetTapEmotes(Engine::GameObject& object, const std::vector<std::string>& tapEmoteIDs) {
  auto* emote = object.GetComponent<InteractableEmote>();
  if (!emote) emote = object.AddComponent<InteractableEmote>();
  emote->tapEmoteIDs = tapEmoteIDs;
}

void DenItemPortal::Setup(DenItem* item, const DenPortalInfo& info) {
  denItem = item;
  portalInfo = info;
}

void DenItemPortal::Setup(Interactable* owner, const DenPortalInfo& info) {
  interactable = owner;
  portalInfo = info;
}

// The null test must come first, as the item's object and record are read to call the other
// overload.
bool Interactable::CanClimb(DenItem* denItem) {
  return denItem && CanClimb(denItem->gameObject(), denItem->denAccessoryInfo.get());
}
