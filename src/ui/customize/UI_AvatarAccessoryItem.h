#pragma once
// One tile of the clothing window's grid: an owned clothing record shown through the item tile,
// marked new, worn (the tile's current mark) and demoted (member-only, not worn, the player not
// a member). A tap wears the record on the actor the customizer's stage shows, or takes it off
// when worn; the change goes into that actor's record (the customizer's edited copy) and its mesh,
// never to the server. Refusals: a pet accessory while a prize pal is selected ("62600"), pet
// clothing with no pet selected ("43819"), a member-only item for a non-member (silently). A
// non-member replacing a worn member-only item on the same attach point confirms the demotion
// first. Left Alt held copies the def id instead; one tap per frame. On the contest level
// "21886" worn accessories are matched by inventory id (the contest's records carry positional
// ids). The trade windows reuse the tile with a vertical drag.
// Threads: main thread; the look-up, click and attach routines run on the global runner.
#include <cstdint>
#include <memory>

#include "core/ManagedBehaviour.h"
#include "engine/Color.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
class ActorMeshAttachedAccessory;
class ClothingInfo;
class CoreAudioSource;
class PurchasableDef;
class PurchasedItemInfo;
class UI_InventoryItem;
class UI_PageSystemItem;
class UI_Window_AvatarClothing;
class UI_Window_Trade;

class UI_AvatarAccessoryItem : public ManagedBehaviour {
  KVRT_TYPE(UI_AvatarAccessoryItem, ManagedBehaviour, "UI_AvatarAccessoryItem")
  KVRT_MEMBERS(UI_AvatarAccessoryItem)

 public:
  static constexpr const char* kContestLevel = "21886";

  UI_AvatarAccessoryItem() = default;
  UI_AvatarAccessoryItem(const UI_AvatarAccessoryItem& other);
  ~UI_AvatarAccessoryItem() override;

  // --- template fields ---
  Engine::Ref<Engine::Transform> scaleTransform, modelParent;
  Engine::Ref<Engine::GameObject> groupLoading;
  Engine::Ref<CoreAudioSource> itemPlacedSound, itemRemovedSound;

  // --- set-up ---
  // Shows the record (a clothing record; anything else is shown with no def); ready once the
  // inner tile exists and the tile is active.
  void Setup(std::shared_ptr<PurchasedItemInfo> record, int32_t index, UI_PageSystemItem* holder);
  // The trade windows' form: with a trade window the tile also gets a vertical drag.
  void Setup(UI_Window_Trade* tradeWindow, std::shared_ptr<PurchasedItemInfo> record, UI_PageSystemItem* holder);
  void External_UpdateSelectedVisuals() { UpdateSelectedVisuals(); }
  void SetAttachedAccessory(std::shared_ptr<ActorMeshAttachedAccessory> accessory) { _attachedAcc = std::move(accessory); }

  // --- taps ---
  void OnClick();
  void Loading(bool on);
  void SetNotNew();
  // Wears the record on the shown actor (record and mesh); ends when the mesh has it.
  static Engine::Routine Attach(Engine::Ref<UI_AvatarAccessoryItem> self);
  void Detach();

  // --- state ---
  UI_InventoryItem* InvItem() const;
  const std::shared_ptr<ClothingInfo>& AccessoryInfo() const { return _accessoryInfo; }
  // The record as the page system gave it (kept when it is no clothing record).
  const std::shared_ptr<PurchasedItemInfo>& info() const { return _record; }
  int32_t InventoryIndex() const { return _inventoryIndex; }
  UI_PageSystemItem* PageSystemItem() const { return _pageSystemItem; }
  UI_Window_Trade* TradeWindow() const;
  bool IsNewItem() const { return _isNewItem; }
  bool isLoading() const { return _isLoading; }
  bool itemReady() const { return _itemReady; }
  bool accessoryIsAttached() const { return _attachedAcc != nullptr; }
  const std::shared_ptr<ActorMeshAttachedAccessory>& attachedAccessory() const { return _attachedAcc; }
  int32_t visualRefreshes = 0;  // worn-state look-ups started

 protected:
  void MStart() override;
  void MOnDisable() override;
  void MUpdate() override;

 private:
  void UpdateSelectedVisuals();
  static Engine::Routine WaitForAccessories(Engine::Ref<UI_AvatarAccessoryItem> self);
  static Engine::Routine ClickRoutine(Engine::Ref<UI_AvatarAccessoryItem> self);
  bool MemberOnlyForThisPlayer() const;

  Engine::Ref<UI_InventoryItem> _invItem;
  std::shared_ptr<ActorMeshAttachedAccessory> _attachedAcc;
  bool _isLoading = false;
  bool _isNewItem = false;
  bool _itemReady = false;
  int32_t _frameCount = -1;
  Engine::Color _selectedColor{0.0f, 181.0f / 255.0f, 1.0f, 1.0f};
  Engine::Color _bestDressedColor{235.0f / 255.0f, 204.0f / 255.0f, 1.0f, 1.0f};
  Engine::Color _baseColor{1.0f, 237.0f / 255.0f, 204.0f / 255.0f, 1.0f};
  std::shared_ptr<PurchasedItemInfo> _record;
  std::shared_ptr<ClothingInfo> _accessoryInfo;
  int32_t _inventoryIndex = -1;
  Engine::Ref<UI_Window_Trade> _tradeWindow;
  Engine::Ref<UI_Window_AvatarClothing> _clothingWindow;
  std::shared_ptr<PurchasableDef> _def;
  UI_PageSystemItem* _pageSystemItem = nullptr;
};
