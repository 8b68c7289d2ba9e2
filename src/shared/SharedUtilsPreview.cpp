// Showing one item: the store item popup and the item viewer, whether the viewer may spin it,
// what the drag-spin control turns, and the eco badges of den items.
#include <memory>
#include <string>
#include <vector>

#include "core/logging/Dbg.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/DenDefs.h"
#include "data/defs/PurchasableDef.h"
#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/Renderer.h"
#include "engine/Routine.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "model/DenAccessoryInfo.h"
#include "model/InventoryItemInfo.h"
#include "model/TradeItem.h"
#include "ui/input/UI_SpinWithMouse.h"
#include "ui/inventory/UI_InventoryItem.h"
#include "ui/trading/UI_Trade_Item.h"
#include "util/SharedUtils.h"

namespace {

// Decides how a single item is presented: which viewer opens, whether it can be spun, which
// transform the spin turns and which eco badge lies over it. The viewers are hooks in PetEnv, so a
// preview whose hook is unset does nothing. The choices follow the item definition's class and den
// behaviour, found by dynamic casts that also accept a null definition. SetSpinTarget is a
// coroutine that waits across frames for a tile's model to exist before it picks a transform.
constexpr const char* kEcoGeneratorBadge = "62429";
constexpr const char* kEcoConsumerBadge = "62428";
constexpr const char* kEcoConsumerOfflineBadge = "62810";

const DenAccessoryDef* AsDenItem(const PurchasableDef* def) { return dynamic_cast<const DenAccessoryDef*>(def); }

// Picks out the den items whose picture belongs to the individual copy; PreviewItem shows these
// from the object in the slot instead of from the record alone.
bool MadeByPlayers(const PurchasableDef* def) {
  const DenAccessoryDef* den = AsDenItem(def);
  return den && (den->behaviorType == DenAccessoryDef::BehaviorType::PaintSeedTree ||
                 den->behaviorType == DenAccessoryDef::BehaviorType::Masterpiece);
}

// The slot's own picture when its texture shows one, else the first model under the tile.
Engine::GameObject* ShownObject(const UI_InventoryItem* tile) {
  if (!tile) return nullptr;
  // An icon widget without a texture counts as showing nothing, and the search moves on to the
  // model.
  if (tile->iconItem && tile->iconItem->texture) return tile->iconItem->gameObject();
  const Engine::Transform* parent = tile->modelParent.get();
  return parent && parent->childCount() > 0 ? parent->GetChild(0)->gameObject() : nullptr;
}

template <class T>
Engine::Transform* FirstTransform(const Engine::GameObject& root) {
  T* found = root.GetComponentInChildren<T>(false);
  return found ? found->transform() : nullptr;
}

// The order is the rule here: a skinned mesh wins over an animation, an animator or a plain mesh,
// wherever each sits in the hierarchy. The result is null when none of the four is found.
Engine::Transform* SpinTargetOf(const Engine::GameObject& root) {
  if (Engine::Transform* t = FirstTransform<Engine::SkinnedMeshRenderer>(root)) return t;
  if (Engine::Transform* t = FirstTransform<Engine::Animation>(root)) return t;
  if (Engine::Transform* t = FirstTransform<Engine::Animator>(root)) return t;
  return FirstTransform<Engine::MeshRenderer>(root);
}

}  // namespace

void SharedUtils::PreviewItem(std::shared_ptr<PurchasableDef> def, const std::string& storeDefID,
                              bool forceNoColorSwapping, bool allowPurchase) {
  PreviewItem(std::vector<std::shared_ptr<PurchasableDef>>{std::move(def)}, storeDefID, forceNoColorSwapping,
              allowPurchase);
}

void SharedUtils::PreviewItem(const std::vector<std::shared_ptr<PurchasableDef>>& defs, const std::string& storeDefID,
                              bool forceNoColorSwapping, bool allowPurchase) {
  // The hook takes the opposite sense of the flag: forceNoColorSwapping set to true arrives as
  // false, meaning no swapping.
  if (const auto& preview = PetEnv().previewStoreItems) preview(defs, storeDefID, !forceNoColorSwapping, allowPurchase);
}

void SharedUtils::PreviewItem(const UI_Trade_Item* slot) {
  if (!slot) return;
  // Two definitions are in play: the purchased item's own one answers whether it can spin, while
  // the slot's shared one below decides which viewer is used.
  const PurchasableDef* ownDef =
      slot->purchasedItemInfo ? dynamic_cast<const PurchasableDef*>(slot->purchasedItemInfo->def.get()) : nullptr;
  const bool spinnable = IsSpinnable(ownDef);
  const PurchasableDef* shared = slot->def ? slot->def->sharedPurchasableDef() : nullptr;
  // Stays null when the slot holds no item, and is passed to the viewer like that.
  std::shared_ptr<PurchasedItemInfo> record = slot->item() ? slot->item()->info : nullptr;
  const PetEnvironment& env = PetEnv();
  if (MadeByPlayers(shared)) {
    if (!env.openItemViewerForObject) return;
    // The name is the def's own (GetLocalizedName caches it on the def).
    auto* named = const_cast<PurchasableDef*>(shared);
    env.openItemViewerForObject(ShownObject(slot->invItem()), named->GetLocalizedName(), spinnable, record);
    return;
  }
  if (env.openItemViewer) env.openItemViewer(record, spinnable);
}

// A list of permitted kinds: a null definition and inventory types not named here do not spin.
bool SharedUtils::IsSpinnable(const PurchasableDef* def) {
  if (!def) return false;
  switch (def->InventoryTypeOfClass()) {
    case InventoryType::DenAccessory:
    case InventoryType::Pet:
    case InventoryType::Avatar:
    case InventoryType::PetAccessory:
      return true;
    case InventoryType::AvatarAccessory: {
      const auto* clothing = dynamic_cast<const AvatarAccessoryDef*>(def);
      // Clothing is the one kind with a per-item switch, so a single accessory can opt out through
      // its definition.
      return !clothing || !clothing->disableUISpin;
    }
    default:
      return false;
  }
}

// The Refs are taken by value so that they live in the coroutine's own frame; references could
// dangle after the first yield.
Engine::Routine SharedUtils::SetSpinTarget(Engine::Ref<UI_SpinWithMouse> spin, Engine::Ref<UI_InventoryItem> tile) {
  // Looks the parent up afresh on each call, because the tile may be destroyed or given another
  // parent object between two frames.
  const auto parentOf = [tile]() -> Engine::Transform* { return tile ? tile->modelParent.get() : nullptr; };
  while (!parentOf() || parentOf()->childCount() == 0) {
    // Without this exit a destroyed tile would keep the loop waiting for a model that can no
    // longer arrive.
    if (!tile) co_return;
    co_yield nullptr;
  }
  Engine::Transform* target = nullptr;
  const PurchasableDef* def = tile->def ? tile->def->sharedPurchasableDef() : nullptr;
  if (dynamic_cast<const AvatarDef*>(def)) {
    Engine::Animator* animator = nullptr;
    // An avatar's first child can exist before its animator does, so this waits a second time, and
    // inactive objects count in the search.
    while (!(animator = parentOf() ? parentOf()->gameObject()->GetComponentInChildren<Engine::Animator>(true) : nullptr)) {
      if (!tile) co_return;
      co_yield nullptr;
    }
    target = animator->transform();
  } else {
    // No yield lies between the end of the first loop and this line, so the parent found there
    // still exists.
    target = SpinTargetOf(*parentOf()->gameObject());
  }
  // The spin control may have gone during the wait. A model without a suitable component sets its
  // target to null.
  if (spin) spin->target = target;
}

void SharedUtils::SetEcoItemTexture(Engine::UITexture* texture, const PurchasableDef* def,
                                    const EcoConsumerItemInfo* consumer) {
  if (!texture) return;
  const DenAccessoryDef* den = AsDenItem(def);
  if (!den) {
    SetActiveUI(texture, false);
    return;
  }
  const bool generator = den->behaviorType == DenAccessoryDef::BehaviorType::Eco_Generator;
  std::string imageID = generator ? kEcoGeneratorBadge : kEcoConsumerBadge;
  const auto& offline = PetEnv().ecoItemsOffline;
  // The offline badge replaces either of the other two, but needs a consumer record that is
  // switched on as well as a hook reporting the den's eco items as offline.
  if (consumer && offline && consumer->IsOn && offline()) imageID = kEcoConsumerOfflineBadge;
  SetIconUsingImageDefID(imageID, texture, EImageQuality::DeviceHigh, nullptr, false, true, true);
  // The badge is assigned before this test, so a den item without an eco role also gets an image
  // but stays hidden.
  SetActiveUI(texture, den->IsEcoItem());
}
