#pragma once
// The pet adoption shop ("UI_Window_PetShop"): the pets of one store on a paged list, the chosen
// one previewed as a 3D model (actor template "30212"), and three steps over the same previewed
// record: choosing (`SHOP`), colouring (`CUSTOMIZE`, the customisation window) and naming
// (`CREATENAME`, the naming window, whose purchase button buys through the store service). A
// one-pet shop starts in `CUSTOMIZE` with no way back. The buy reply ("Network.pb") makes the new
// pet active ("ps", not inside a den), opens the adoption certificate and closes the shop. Opened
// for a customisable gift, Next in `CUSTOMIZE` redeems the gift through the gift popup instead.
//
// Kept for the store service's tests: `open` (a shop counts as open while it is set) and
// `loadingCalls`, every switch of the static `Loading`, in order.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/framework/KVRTWindow.h"

namespace Engine {
class GameObject;
class Transform;
class UIButton;
class UILabel;
class UISprite;
class UITexture;
}  // namespace Engine
class ActorBase;
class CoreAudioSource;
class GiftInfo;
class IPurchasable;
class PageSystemInfo;
class PetBuyMessage;
class PetInfo;
class PurchasableDef;

class UI_Window_PetShop : public KVRTWindow {
  KVRT_TYPE(UI_Window_PetShop, KVRTWindow, "UI_Window_PetShop")
  KVRT_MEMBERS(UI_Window_PetShop)

 public:
  static constexpr const char* _windowId = "UI_Window_PetShop";
  enum class Menu : int32_t { SHOP = 0, CUSTOMIZE = 1, CREATENAME = 2 };
  using Purchasables = std::vector<std::shared_ptr<PurchasableDef>>;

  UI_Window_PetShop();
  UI_Window_PetShop(const UI_Window_PetShop& other);
  ~UI_Window_PetShop() override;

  static UI_Window_PetShop* instance() { return _instance.get(); }
  static bool IsOpen() { return open || _instance; }
  // Shows or hides the open shop's loading indicator (the store service calls it with false).
  static void Loading(bool on);
  inline static bool open = false;
  inline static std::vector<bool> loadingCalls;

  static void Open(Purchasables purchasables, std::string storeDefID, std::shared_ptr<PurchasableDef> initial,
                   std::shared_ptr<GiftInfo> gift);
  static void Open(std::shared_ptr<PurchasableDef> purchasable, std::string storeDefID,
                   std::shared_ptr<PurchasableDef> initial);
  static void Open(std::shared_ptr<GiftInfo> gift);
  using KVRTWindow::Open;

  // --- template ---
  std::shared_ptr<PageSystemInfo> pageSystemInfo;
  Engine::Ref<Engine::Transform> pageSystemParent;
  Engine::Ref<Engine::GameObject> shopItemTemplate;
  Engine::Ref<Engine::Transform> spawnedPetParent, layer3D, tweenCamera, transformPetRight, transformPetLeft, tween,
      petMenuRot;
  Engine::Ref<Engine::GameObject> groupLoading, groupLoadingSpawnedPet, groupButtonNext, groupPriceTag;
  Engine::Ref<Engine::UIButton> buttonNext, buttonBack;
  Engine::Ref<Engine::UILabel> labelPriceTag;
  Engine::Ref<Engine::UISprite> spriteBG;
  Engine::Ref<Engine::UITexture> spriteCurrency;
  Engine::Ref<CoreAudioSource> avatarSpawnSound, pcEnterSound, pcExitSound;

  // --- state ---
  Purchasables _purchasableDefs;
  std::string storeDefID;
  std::shared_ptr<PurchasableDef> _initialPurchasableDef;
  std::shared_ptr<PurchasableDef> purchasableDefSelected;
  Engine::Ref<ActorBase> spawnedPetObject, spawnedPetAvatarToDestroy;
  float _petDestroyTimer = -1;
  Menu currentMenu = Menu::SHOP;
  float _backButtonEnableTimer = 0;
  std::vector<std::string> userItemDefIDs;
  const std::shared_ptr<GiftInfo>& customizableGiftInfo() const { return _customizableGiftInfo; }
  // The previewed model's record when it is a pet's.
  std::shared_ptr<PetInfo> spawnedPetInfo() const;

  void Setup(Purchasables purchasables, std::string storeDefId, std::shared_ptr<PurchasableDef> initial,
             std::shared_ptr<GiftInfo> gift);
  void Setup(std::string storeDefId);
  void SpawnPets();
  void SpawnSelectedPet(const std::shared_ptr<PurchasableDef>& purchasable);
  void GotoMenu(Menu menu);
  void TweenWindow();
  void MoveCamera(Engine::Transform* target);
  void AnimatePetInOut(ActorBase* model, bool exit);
  void BtnClicked_Next();
  void BtnClicked_Back();
  void BtnClicked_Close();
  void BtnClicked_Purchase();
  void Dance();
  void SetLoading(bool on);
  void LoadingSpawnedPet(bool on);
  void ClearSpawnedPetButtons();
  void DestroySpawnedPets();

  void OnOpen() override;
  void OnClose() override;
  void MUpdate() override;

 private:
  static Engine::Routine PreviewRoutine(Engine::Ref<UI_Window_PetShop> shop, std::shared_ptr<PurchasableDef> purchasable);
  static Engine::Routine AffordabilityRoutine();
  static Engine::Routine TryOpenCurrencyWindow(Engine::Ref<UI_Window_PetShop> shop);
  void OnMenuDownloaded(KVRTWindow* window);
  void OnPetSpawnedFinished(ActorBase* model);
  void OnCloseConfirm(const std::string& answer);
  void OnBuy(PetBuyMessage& reply);
  void ShowPriceTag(const PurchasableDef& purchasable);
  void CloseShop();
  void BindButtons();

  std::shared_ptr<GiftInfo> _customizableGiftInfo;
  bool _avatarViewerWasOpen = false, _denCustomizeWasOpen = false, _avatarCustomizeWasOpen = false;
  bool listening_ = false;
  bool buttonsBound_ = false;
  inline static Engine::Ref<UI_Window_PetShop> _instance;
};
