#pragma once
// The gift popup ("UI_Popup_Gift"): shows the gifts that reach the player one at a time and
// answers each with "gr" (accept or decline), "grm" (same potions together), a choosable pick or a
// reroll "grr". The queue belongs to the class and outlives every popup: redeemed gifts are
// appended, others put in front, and gifts are taken from the back, so redeemed gifts show first
// (newest first), then the others (oldest first). A gift may pop up only when no delay
// (DelayGiftPopupsUntilTs, Unix ms) is running and, while the monthly rewards window exists, only
// when it comes from the daily spin or the monthly rewards. A destroyed popup empties the queue
// unless a delay is still running or the registration window was open when it opened. The last
// close with no gift left switches to the last gifted animal and pet and tells
// AllPopupGiftsClosed (a copy of the handler list). Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Delegate.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Routine.h"
#include "ui/framework/UIPopup.h"

namespace Engine {
class GameObject;
class Transform;
class UIButton;
class UIGrid;
class UILabel;
class UITexture;
}  // namespace Engine
enum class GiftFromType : int32_t;
class ActorBase;
class AvatarInfo;
class BundlePackDef;
class GiftInfo;
class GiftRedeemMessage;
class GiftRedeemMultiMessage;
class GiftRerollMessage;
class KVRTWindow;
class PetInfo;
class PotionDef;
class PrizeDef;
class PurchasableDef;
class UI_AlphaItemSideBar;
class UI_BlueprintInfo;
class UI_Btn_ExpeditionItem;
class UI_Btn_GiftRedeem;
class UI_CraftingInfoButton;
class UI_SpinWithMouse;

class UI_Popup_Gift : public UIPopup {
  KVRT_TYPE(UI_Popup_Gift, UIPopup, "UI_Popup_Gift")
  KVRT_MEMBERS(UI_Popup_Gift)

 public:
  static constexpr const char* _windowId = "UI_Popup_Gift";

  struct GiftDetails {
    std::shared_ptr<GiftInfo> giftInfo;
    std::string gifter;
    bool canPopup() const;
  };

  UI_Popup_Gift() = default;
  UI_Popup_Gift(const UI_Popup_Gift& other) = default;

  using UIPopup::Open;
  // --- the class-wide queue ---
  static void Enqueue(std::shared_ptr<GiftInfo> inGiftInfo, std::string inGifter);
  static void Open(std::shared_ptr<GiftInfo> inGift, std::string inGifter = "");
  // The local player's gift of that inventory id, when held.
  static void Open(int32_t inGiftId);
  // Only asks for the popup (for callers that enqueued already).
  static void Open();
  // A local currency gift (inventory id -1: accepting it sends nothing).
  static void GiveGems(int32_t inAmount, int32_t inFrom);
  static bool IsGiftQueuedIncludeUnavailable() { return !_giftQueue.empty(); }
  static int32_t AvailableGiftCount();
  static bool IsGiftQueued() { return AvailableGiftCount() > 0; }
  static void ClearGiftQueue() { _giftQueue.clear(); }
  static void RemoveGiftFromQueue(int32_t giftInvId);
  static const std::vector<GiftDetails>& Queue() { return _giftQueue; }
  static UI_Popup_Gift* instance() { return instance_.get(); }
  // Every class-wide field back to its start (tests).
  static void ResetStaticsForTesting();

  inline static int64_t DelayGiftPopupsUntilTs = 0;
  inline static bool ItemSpawned = false;
  inline static Engine::Delegate<void()> AllPopupGiftsClosed;

  // --- the shown gift ---
  bool NextGiftOrClose();
  void Setup(GiftDetails details);
  void UpdateRedeemButtons();
  void ToggleVisible(bool visible);
  void RedeemCustomizableGift(int32_t inColorIndex, const std::string& inPetEyeDefID, const std::string& inEyeColorDefID,
                              const std::string& inPetBodyColor1DefID, const std::string& inPetBodyColor2DefID,
                              const std::string& inPetBodyColor3DefID);
  // The template's buttons by name: "btn_ok", "btn_yes" (accept), "btn_no" (decline),
  // "btn_recycle", "btn_reroll", "btn_prizelist", "btn_colorswap".
  void OnConfirmButton(const std::string& button) override;
  void BtnClicked_OK();
  void OnRedeemButton();
  void OnCancelButton();
  void BtnClicked_Recycle();
  void BtnClicked_ReRoll();
  void BtnClicked_ShowPrizeList();
  // The colour picker's swap: the next colour set, wrapping to the first after the last.
  void BtnClicked_RedeemableItemColorSwap();
  void OnGiftRerolled(GiftRerollMessage& message);
  // --- bundle choice and colour picker ---
  void SetupBundleSelection(const std::shared_ptr<BundlePackDef>& bundle);
  void OnBundleItemSelect(UI_Btn_GiftRedeem* inButton);
  // The def's model under the parent (its old children destroyed); under the bundle-selection
  // anchor its first child becomes the spin target once it is there.
  void SpawnModel(Engine::Transform* inParent, const std::shared_ptr<PurchasableDef>& inDef);
  void SpawnBundleItem(const std::shared_ptr<PurchasableDef>& inDef);
  void OnModelSpawned(Engine::GameObject* model);
  void SetupRedemption_ColorSelection();
  // Applies the colour set at that index (an index outside the list becomes 0).
  void SetColorIndex(int32_t index);
  int32_t selectedColorIndex() const { return _selectedColorIndex; }
  const std::vector<std::vector<std::string>>& colorList() const { return _colorlist; }
  const std::vector<Engine::Ref<UI_Btn_GiftRedeem>>& spawnedGifts() const { return _spawnedGifts; }
  const std::shared_ptr<PurchasableDef>& selectedDef() const { return _selectedDef; }
  const std::shared_ptr<GiftInfo>& gift() const { return _gift; }
  std::string TitleText() const;
  static std::string TitleTextFor(const GiftInfo* gift);
  // Shown flat (2D) rather than as a model: rooms, songs, badges, name bars, buddy-card items,
  // user variables, phantom coins and paint seeds, potions with a def, wallpaper and flooring.
  static bool IsShownFlat(const GiftInfo& gift);
  static bool IsMemberGift(const GiftInfo* gift);
  // Whether the reroll group shows for the gift: global "82831" on, not rerolled yet, its def
  // (when it has one) and its prize def both eligible.
  static bool CanReroll(const GiftInfo& gift);
  // The frame, the 2D or 3D groups, the membership and level-up groups and the name's place.
  void SetThemeFromGift();

  // Template widgets (any may be missing).
  Engine::Ref<Engine::GameObject> groupWindowVisible, tweenObject, groupYesNo, groupOK, groupRare, groupLoading,
      groupReroll, groupGifter, groupPotion, groupMembershipCurrency, groupItemName, groupThemeNormal,
      groupThemeMemberDailyReward, group2D, group2DMembership, group3D, group3DMembership, groupMembershipThankYou,
      groupLevelUp, groupRefund, groupBundleSelection, groupStarBurst, groupFromPet, groupPetLevel, groupExpedition,
      groupCollectible, groupBlueprint, groupDescription, groupRerollPrizeList, groupColorPicker, groupPotionDuration;
  Engine::Ref<Engine::UILabel> labelTitle, labelMembershipTitle, labelFrom, labelItemName, labelGifter, labelOK,
      labelMembershipCurrency, labelLevelUp, labelRefund, labelFromPet, labelExpedition, labelDescription,
      labelPotionDuration;
  Engine::Ref<Engine::UIButton> buttonOK;
  // Anchors: items, animals, pets, e-books, the bundle choice, and the pet back from an expedition.
  Engine::Ref<Engine::Transform> itemParent, itemParentAvatar, itemParentPet, itemParentEBook, itemParentBundleSelection,
      petParent, rerollTransform;
  Engine::Ref<Engine::UITexture> textureItem;
  Engine::Ref<UI_SpinWithMouse> spin;
  Engine::Ref<Engine::UIGrid> gridBundle;
  Engine::Ref<Engine::GameObject> bundleButtonTemplate;
  Engine::Ref<UI_AlphaItemSideBar> alphaItemSideBar;
  Engine::Ref<UI_BlueprintInfo> blueprintInfo;
  Engine::Ref<UI_CraftingInfoButton> craftingInfoButton;
  Engine::Ref<UI_Btn_ExpeditionItem> expeditionItem;
  std::vector<Engine::Ref<Engine::GameObject>> pendingMembershipObjects, nonPendingMembershipObjects;

 protected:
  void MAwake() override;
  void MUpdate() override;
  void OnOpen() override;
  void OnClose() override;
  void MOnEnable() override;
  void MOnDisable() override;
  void MOnDestroy() override;

 private:
  // Whether a gift of that server inventory id waits in the queue or is the one shown.
  static bool IsInQueue(int32_t giftInvId);
  static Engine::Routine SpawnItem(Engine::Ref<UI_Popup_Gift> self, std::shared_ptr<GiftInfo> gift);
  static Engine::Routine OpenRecycleWindow(Engine::Ref<UI_Popup_Gift> self);
  void FinishSpawn();
  void OnRedeemReply(GiftRedeemMessage&) { UpdateRedeemButtons(); }
  void OnRedeemMultiReply(GiftRedeemMultiMessage&) { UpdateRedeemButtons(); }
  void OnRecycleWindowClosed(KVRTWindow* window);
  void SetTitleLabel();
  void SetItemDescription();
  void DestroyAll();
  void CheckAndRefreshExpeditions();
  void OnExpeditionPetBuilt(ActorBase* actor);
  // Points the spin control at the object (its layer taken from the anchor).
  void SetSpinTarget(Engine::Transform* target, const Engine::Transform* anchor);
  void SendReroll();
  static Engine::Routine WaitForBundleModel(Engine::Ref<UI_Popup_Gift> self);
  void CollectSamePotions();
  // The potion group, duration, crystal tint, crafting help or blueprint panel, and the count of
  // same potions accepted with it.
  void SetupPotion(const std::shared_ptr<PotionDef>& potion);
  static int64_t NowMs();

  inline static std::vector<GiftDetails> _giftQueue;
  inline static std::vector<GiftDetails> _samePotionGiftQueue;
  inline static std::shared_ptr<AvatarInfo> _lastAvatarInfo;
  inline static std::shared_ptr<PetInfo> _lastPetInfo;
  inline static Engine::Ref<UI_Popup_Gift> instance_;

  std::shared_ptr<GiftInfo> _gift;
  GiftDetails _giftDetails;
  std::shared_ptr<PurchasableDef> _giftDef;
  GiftFromType _giftFromType{};
  std::string _giftGifter;
  std::shared_ptr<PurchasableDef> _selectedDef;
  std::vector<Engine::Ref<UI_Btn_GiftRedeem>> _spawnedGifts;
  int32_t _selectedColorIndex = 0;
  std::vector<std::vector<std::string>> _colorlist;
  std::shared_ptr<PrizeDef> _rerollPrizeDef;
  Engine::Quaternion _initialRotation;
  std::string _initialOkText;
  Engine::Vector3 _initialNameScale{1, 1, 1};
  std::shared_ptr<PetInfo> _petThatCompletedExpedition;
  Engine::Ref<ActorBase> _spawnedPet;
  bool _allowClearingQueue = true;
  bool listening_ = false;
  Engine::Ref<KVRTWindow> recycleWindow_;
};
