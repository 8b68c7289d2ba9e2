#pragma once
// One entry of a paged grid of animals or pets (or a first-play choice): an item tile showing the
// record, kept current in step with what the customizer shows, and a tap that does what the
// owning window needs. The window kind comes from the grid's page-system info: the purchase
// window, the switch panel, or the AR picker.
//
// A purchase entry builds the record's model under itself (the purchase window's preview
// template); once built, a highlighted entry hands itself to the window's `UpdateSelectedAvatar`,
// as a tap does; its buy handler runs the window's buy step. Its bundle group shows when a bundle
// offer exists and the window was not opened from a token; from a token the price tag is hidden.
//
// Tap: Left Alt held copies the def id and does nothing else; a first-play callback takes the
// button; a pet on an expedition shows its popup. On the switch panel the current entry is
// unequipped in the pet modes ("ps" with 0 and the mode's secondary flag, the stage's slot
// emptied) and selected; another animal goes to `SetAvatar`, another pet to `SetPet`, after the
// player-shop warning "57566" when the pet is listed there (asked once per tap). Then
// "onSelectPet" or "onSelectAvatar" is sent and the stage's environment follows an animal.
// Set-up failures log "Page system not setup properly for UI_Btn_AvatarSelect", "UI_Btn_AvatarSelect
// setup not setup for window expected", "AvatarCustomize is Null", "avatarInfo is NULL",
// "avatarDef is null" or "Avatar not a pet". Threads: main thread only.
#include <cstdint>
#include <functional>
#include <memory>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace Engine {
class GameObject;
class Transform;
class UIButton;
}  // namespace Engine
class ActorBase;
class ActorInfo;
class AvatarDef;
class KVRTWindow;
class IMessage;
class Message;
class PurchasedItemInfo;
class UI_InventoryItem;
class UI_PageSystemItem;
class UI_Window_AnimalSwitch;

class UI_Btn_AvatarSelect : public ManagedBehaviour {
  KVRT_TYPE(UI_Btn_AvatarSelect, ManagedBehaviour, "UI_Btn_AvatarSelect")
  KVRT_MEMBERS(UI_Btn_AvatarSelect)

 public:
  using Chosen = std::function<void(UI_Btn_AvatarSelect*)>;
  static constexpr const char* kMyShopWarning = "57566";

  UI_Btn_AvatarSelect() = default;
  UI_Btn_AvatarSelect(const UI_Btn_AvatarSelect& other);
  ~UI_Btn_AvatarSelect() override;

  // --- template references ---
  Engine::Ref<Engine::Transform> tweenTransform, tweenScaleOnEnable;
  Engine::Ref<Engine::UIButton> button;
  Engine::Ref<Engine::GameObject> groupBundleAvatar;

  // --- owners and state ---
  Engine::Ref<KVRTWindow> avatarCreateWindow, avatarARWindow;
  Engine::Ref<UI_Window_AnimalSwitch> animalSwitchWindow;
  std::shared_ptr<PurchasedItemInfo> actorInfo;
  bool isOwned = false;
  bool _highlightCurrentAvatar = false, _highlightFirstAvatar = false, _highlightCurrentPet = false;
  bool _seenMyShopWarning = false;
  int32_t _numOwned = 0;

  // --- set-up ---
  void Setup(std::shared_ptr<PurchasedItemInfo> actor, bool owned, UI_PageSystemItem* holder);
  void SetupFPE(std::shared_ptr<PurchasedItemInfo> actor, Chosen onChosen, std::function<void()> onSetupComplete);
  void UpdateAvatar();
  void ToggleSelected(bool on);
  void Loading(bool on);

  // --- queries ---
  std::shared_ptr<AvatarDef> avatarDef() const;
  ActorBase* spawnedAvatar() const;
  ActorBase* spawnedPet() const { return spawnedAvatar(); }
  bool IsSelected() const;
  bool isCurrent() const;
  bool isLoading() const;
  UI_InventoryItem* tile() const;
  UI_PageSystemItem* pageSystemItem() const;

  // --- taps ---
  void BtnClicked_AvatarButton();
  void BtnClicked_BuyAvatar();

 protected:
  void MAwake() override;
  void MOnEnable() override;
  void OnDisable() override;
  void MOnDestroy() override;
  void MUpdate() override;

 private:
  enum class Kind : int32_t { None, Purchase, Switch, AR, FirstPlay };
  void CreateTile(float scale, int32_t tileMode);
  void SpawnPreview();
  static Engine::Routine SetupRoutine(Engine::Ref<UI_Btn_AvatarSelect> self);
  static Engine::Routine UpdateAvatarRoutine(Engine::Ref<UI_Btn_AvatarSelect> self);
  void SharedSetup();
  bool SwitchTap();  // false: stop, no selection message
  void Listen(bool on);
  void OnPetRename(IMessage& message);
  void OnAvatarRename(IMessage& message);
  void ShowName();

  Kind _kind = Kind::None;
  Engine::Ref<UI_PageSystemItem> _pageSystemItem;
  Engine::Ref<UI_InventoryItem> _invItem;
  bool _registeredForListeners = false;
  bool _selected = false;  // the selected look while there is no tile
  Chosen _onChosen;
  std::function<void()> _onSetupComplete;
};
