// The parts a den item's data object asks for beside its model: behaviours, the tap-emote part,
// the portal, social spots, attachments, the member-only scaler; the den's answers to a placed
// accessory.
#include <string>

#include "core/logging/Dbg.h"
#include "data/charts/AvatarActionChartData.h"
#include "data/defs/AvatarLookDefs.h"
#include "data/defs/DenDefs.h"
#include "world/DenAccessoryDataObject.h"
#include "dens/DenItem.h"
#include "dens/DenItemScale.h"
#include "dens/DenManager.h"
#include "dens/HotSpotManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "model/DenAccessoryInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "util/FastText.h"
#include "util/CoreTransformExtensions.h"
#include "world/InteractableSeam.h"
#include "dens/DenItemPortal.h"
#include "dens/InteractableEmote.h"
#include "engine/Collider.h"
#include "world/Interactable.h"

namespace {

// The spot's parent: the first object (depth first, the item's root included) whose name contains
// the node name ignoring case; "Item Parent" when none does or the root itself matched.
Engine::Transform* SpotParent(Engine::Transform* root, Engine::Transform* itemParent, const std::string& nodeName) {
  Engine::Transform* found = CoreTransformExtensions::FindChildByName(root, nodeName);
  return !found || found == root ? itemParent : found;
}

// An instance of the template, or a new empty object of the fallback name.
Engine::GameObject* SpotObject(const Engine::Ref<Engine::Object>& reference, const std::string& fallback) {
  // The cast fails for an empty reference and for an object that is not a GameObject; both lead to
  // the empty fallback object.
  if (const auto* templ = dynamic_cast<const Engine::GameObject*>(reference.get()))
    return Engine::GameObject::Instantiate(*templ);
  return Engine::GameObject::Create(fallback);
}

// One spot's object under its parent at its local place; a social spot keeps its world scale, an
// attachment its local scale.
Engine::GameObject* PlaceSpot(Engine::Transform* root, Engine::Transform* itemParent, const std::string& nodeName,
                              const Engine::Ref<Engine::Object>& reference, const std::string& fallback,
                              const std::string& name, bool keepWorldScale, const Engine::Vector3& localPosition,
                              const Engine::Vector3& localRotation) {
  Engine::GameObject* spot = SpotObject(reference, fallback);
  spot->SetName(name);
  // The parent is set first because the position and rotation that follow are relative to it. They
  // overwrite whatever placement the parenting produced, so the keepWorldScale flag matters only
  // for the scale.
  spot->transform()->SetParent(SpotParent(root, itemParent, nodeName), keepWorldScale);
  spot->transform()->SetLocalPosition(localPosition);
  spot->transform()->SetLocalEulerAngles(localRotation);
  return spot;
}

}  // namespace

// When a DenManager exists its answer is final, even if it is false. The hot spot manager is asked
// only in its absence.
bool DenItem::isCustomizing() {
  if (DenManager::instance()) return DenManager::IsCustomizing();
  if (const HotSpotManager* hotSpots = HotSpotManager::instance()) return hotSpots->isCustomizing;
  return false;
}

DenItemScale* DenItem::scaleScript() const { return scaleScript_.get(); }

// Only member-only items seen by a local player who is not a member are scaled. For other items or
// players the scale component is neither added nor changed.
void DenItem::ToggleMembership(bool isCustomizer) {
  const auto* def = dynamic_cast<const DenAccessoryDef*>(denAccDef.get());
  if (!def || !def->isMemberOnly() || LocalPlayerIsMember()) return;
  // The component is added at the first need and kept, so later calls reuse it.
  if (!scaleScript_) scaleScript_ = gameObject()->AddComponent<DenItemScale>();
  scaleScript_->Scale(isCustomizer);
}

// Each behaviour present is set up with this item's object and record; empty entries are skipped.
void DenItem::SetupDenAccessoryBehaviours() {
  if (!dataObject_) return;
  for (const auto& behaviour : dataObject_->behaviourData)
    if (behaviour) behaviour->Setup(gameObject(), denAccessoryInfo, false, false);
}

void DenItem::SpawnSocialEmote() {
  // The guard keeps repeated calls from making a second object. If the spawn returned null, the
  // next call tries again.
  if (!socialEmote_) socialEmote_ = Interactable::SpawnSocialEmote(dataObject_.get(), gameObject(), this);
}

void DenItem::SpawnPortal() {
  // Guarded like the social emote: one portal at most, with another attempt after a null result.
  if (!portal_) portal_ = Interactable::SpawnPortal(dataObject_.get(), gameObject(), this);
}

Engine::GameObject* DenItem::socialEmote() const { return socialEmote_.get(); }
Engine::GameObject* DenItem::portal() const { return portal_.get(); }

void DenItem::SpawnInteractive() {
  // Spots are made once. One object is added per social info in the same order, and
  // UpdateSocialActions depends on those matching positions.
  if (!interactiveObjects_.empty() || !dataObject_ || dataObject_->socialInfo.empty()) return;
  for (const DenSocialInfo& info : dataObject_->socialInfo)
    interactiveObjects_.emplace_back(PlaceSpot(transform(), itemParent_.get(), info.attachNodeName, info.objectReference,
                                               "socialInfo", gameObject()->name() + "socialInfo", true,
                                               info.localPosition, info.localRotation));
}

void DenItem::SpawnAttachments() {
  if (!attachedObjects_.empty() || !dataObject_ || dataObject_->attachmentInfo.empty()) return;
  for (const DenAttachmentInfo& info : dataObject_->attachmentInfo) {
    // A missing object is logged but doesn't stop the loop, so the list still gets one entry per
    // attachment info.
    if (!info.objectReference)
      Dbg::LogError("Attachment without an object for " + (denAccDef ? denAccDef->defName : std::string()) +
                    ": an empty object takes its place");
    attachedObjects_.emplace_back(PlaceSpot(transform(), itemParent_.get(), info.attachNodeName, info.objectReference,
                                            "_attInfo", gameObject()->name() + "_attInfo", false, info.localPosition,
                                            info.localRotation));
  }
}

// Names are stored in lower case and added to those already in the list. An action whose id has no
// def contributes nothing.
void DenItem::AddSocialActions() {
  if (!dataObject_) return;
  for (const DenSocialInfo& info : dataObject_->socialInfo)
    for (const DenInteractiveActions& action : info.interactiveActions)
      if (const auto def = AvatarActionChartData::GetDefWithDefID(action.interactiveAction, false))
        socialActions_.push_back(FastToLower(def->animationName));
}

// The spots are hidden but stay in the list, so its size still matches the social infos and
// UpdateSocialActions can show them again.
void DenItem::DisableInteractive() {
  for (const auto& spot : interactiveObjects_)
    if (spot) spot->SetActive(false);
}

void DenItem::UpdateSocialActions(int count) {
  if (!dataObject_) return;
  const auto& infos = dataObject_->socialInfo;
  // Equal sizes guarantee that index i means the same spot in both lists. Before SpawnInteractive
  // has run the sizes differ, and nothing is updated.
  if (infos.empty() || infos.size() != interactiveObjects_.size()) return;
  // The list only grows here; existing flags are kept and new ones start as false.
  if (interacting_.size() < infos.size()) interacting_.resize(infos.size(), false);
  const bool decorating = isCustomizing();
  for (size_t i = 0; i < infos.size(); ++i) {
    // A tap-emote spot is active at any count. Others need a threshold of at least 1 that the
    // count reaches: with interactiveCount 2, a count of 1 leaves the spot inactive and 2
    // activates it. A threshold of 0 never does.
    const bool active = infos[i].customLogic == DenAccessoryCustomLogic::TAPEMOTE ||
                        (infos[i].interactiveCount >= 1 && count >= infos[i].interactiveCount);
    // Decorating hides the object but doesn't change the flag stored below, which follows the
    // count alone.
    if (interactiveObjects_[i]) interactiveObjects_[i]->SetActive(active && !decorating);
    interacting_[i] = active;
  }
}

// --- the den's answers to a placed accessory: the decorating state, a den item's parts, the portal
// and the tap-emote object ---
bool InteractableSeam::IsCustomizing() {
  // Asks in the same order as DenItem::isCustomizing, but needs no den item.
  if (DenManager::instance()) return DenManager::IsCustomizing();
  if (const HotSpotManager* hotSpots = HotSpotManager::instance()) return hotSpots->isCustomizing;
  return false;
}

Engine::Transform* InteractableSeam::DenItemParent(DenItem* denItem) { return denItem ? denItem->itemParent() : nullptr; }

// On false, center and size are left untouched, so the caller must check the result before using
// them.
bool InteractableSeam::DenItemBox(DenItem* denItem, Engine::Vector3& center, Engine::Vector3& size) {
  const Engine::BoxCollider* box = denItem ? denItem->boxCollider() : nullptr;
  if (!box) return false;
  center = box->center();
  size = box->size();
  return true;
}

void InteractableSeam::SetUpPortal(Engine::GameObject& portal, DenItem* denItem, Interactable* interactable,
                                   const DenPortalInfo& info) {
  auto* component = portal.AddComponent<DenItemPortal>();
  // A den item takes precedence as the portal's owner; the interactable is used only when there is
  // none.
  if (denItem) component->Setup(denItem, info);
  else component->Setup(interactable, info);
}

void InteractableSeam::SetTapEmotes(Engine::GameObject& object, const std::vector<std::string>& tapEmoteIDs) {
  // An existing component is reused, so a second call replaces its ids instead of adding another
  // component.
  auto* emote = object.GetComponent<InteractableEmote>();
  if (!emote) emote = object.AddComponent<InteractableEmote>();
  emote->tapEmoteIDs = tapEmoteIDs;
}

// This overload sets the den item and leaves the interactable member alone; the other overload
// does the reverse.
void DenItemPortal::Setup(DenItem* item, const DenPortalInfo& info) {
  denItem = item;
  portalInfo = info;
}

void DenItemPortal::Setup(Interactable* owner, const DenPortalInfo& info) {
  interactable = owner;
  portalInfo = info;
}

// A null item can't be climbed. Otherwise the overload taking an object and its record decides.
bool Interactable::CanClimb(DenItem* denItem) {
  return denItem && CanClimb(denItem->gameObject(), denItem->denAccessoryInfo.get());
}
