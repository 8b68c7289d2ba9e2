#pragma once
// The animal window ("UI_Window_AvatarCreate"): a paged grid of animal choice buttons, the chosen
// animal turning on a dais (actor template "50071", dais at 150 degrees, one hidden preview kept
// per species), its price tag and an optional bundle offer, then the naming window and a new
// animal. Modes: AccountCreation (the first animal of a new account: guest creation "lcg" or the
// fast pass "afp", then the world), Purchase (bought with currency) and Token (redeemed from an
// animal token den item: no price tag, bundle offer or affordability, still the animal cap).
// The chosen name sends "ab" (Purchase, Token); "Network.aa" closes the window, tells the buy
// callback and makes the new animal current. A bundle offer that is switched on buys the bundle
// instead ("$bb"). Given animals that the shop list "18723" lacks are left out in every mode.
// A build while one runs is ignored; a build that finds no animal ends, so a later one runs.
// A successful "Network.aa" without its record is handled as a failure. The buy step does nothing
// without the chosen animal's def. The log-in after guest creation listens for its result even
// when the name was chosen while logged in.
// Threads: main thread only.
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "model/AccountRecords.h"
#include "ui/framework/KVRTWindow.h"

namespace Engine {
class Camera;
class GameObject;
class Transform;
class UIButton;
class UILabel;
class UISprite;
class UITexture;
class UIWidget;
}  // namespace Engine
class ActorBase;
class AvatarAccessorySetDef;
class AvatarBuyMessage;
class AvatarDef;
class AvatarFastPassMessage;
class AvatarInfo;
class AvatarListMessage;
class BundleBuyMessage;
class BundlePackDef;
class CreateGuestAccountMessage;
class DenAccessoryInfo;
class ImageDef;
class Message;
class PageSystemInfo;
class PartyDef;
class TreasureHuntDef;
class UI_BundleItemList;
class UI_Btn_AvatarSelect;
class UI_Btn_Toggle;
enum class LoginStatus : int32_t;

class UI_Window_AvatarCreate : public KVRTWindow {
  KVRT_TYPE(UI_Window_AvatarCreate, KVRTWindow, "UI_Window_AvatarCreate")
  KVRT_MEMBERS(UI_Window_AvatarCreate)

 public:
  static constexpr const char* _windowId = "UI_Window_AvatarCreate";
  static constexpr const char* kShopList = "18723";
  static constexpr const char* kPreviewTemplate = "50071";
  static constexpr int32_t kNoAvatar = INT32_MIN;
  using AvatarDefs = std::vector<std::shared_ptr<AvatarDef>>;
  using BuyCallback = std::function<void(bool)>;

  class SelectionMode {
    KVRT_MEMBERS(SelectionMode)

   public:
    enum class Mode : int32_t { AccountCreation = 0, Purchase = 1, Token = 2 };
    Mode mode = Mode::Purchase;
    std::vector<Engine::Ref<Engine::GameObject>> accountCreationOnObjects, purchaseOnObjects;
    bool IsPurchase() const { return mode == Mode::Purchase || mode == Mode::Token; }
  };
  using Mode = SelectionMode::Mode;

  UI_Window_AvatarCreate();
  UI_Window_AvatarCreate(const UI_Window_AvatarCreate& other);
  ~UI_Window_AvatarCreate() override;

  static UI_Window_AvatarCreate* instance() { return instance_.get(); }

  // --- opening (each closes every window but the HUD first) ---
  static void Open(AvatarDefs animals, Mode mode, std::string postBuyLevelDefID);
  static void Open(AvatarDefs animals, Mode mode, std::shared_ptr<PartyDef> party);
  static void Open(AvatarDefs animals, Mode mode, std::shared_ptr<TreasureHuntDef> hunt);
  static void Open(AvatarDefs animals, Mode mode, std::string postBuyLevelDefID, std::shared_ptr<PartyDef> party,
                   std::shared_ptr<TreasureHuntDef> hunt, std::shared_ptr<DenAccessoryInfo> token,
                   BuyCallback onBuy);
  using KVRTWindow::Open;
  // The log-in window's entry into the account road: on the open window, or on the next one.
  static void SetCreateAccountMode();
  // How often the account road was entered (kept for the log-in window's tests).
  static int32_t CreateAccountModes() { return createAccountModes_; }
  static void ResetForTests() {
    createAccountModes_ = 0;
    pendingCreateAccountMode_ = false;
  }

  // --- template ---
  std::shared_ptr<PageSystemInfo> pageSystemInfo;
  Engine::Ref<Engine::GameObject> buttonTemplate;
  Engine::Ref<Engine::Transform> avatarParent, parentEbook;
  Engine::Ref<Engine::Camera> camera3D;
  Engine::Ref<Engine::UILabel> labelUserName, labelAvatarName, bundleItemPrice;
  Engine::Ref<Engine::GameObject> groupNameBadge, groupLoading, groupLogIn, group2DUI, groupPriceTag,
      groupAvatarAvailable, gorupAvatarNotAvailable, groupEbook, groupBundleOn, groupBundleOff;
  Engine::Ref<Engine::UISprite> spritePriceTagBG;
  Engine::Ref<Engine::UIWidget> bundleItemCurrency;
  Engine::Ref<Engine::UIButton> playButton, buttonLoginExisting, buttonBuy;
  Engine::Ref<UI_Btn_Toggle> bundleToggle;
  Engine::Ref<UI_BundleItemList> bundleItemList;
  std::vector<Engine::Ref<Engine::GameObject>> groupMemberColorSwap, groupOnIfMemberColorIndexSelected,
      groupOnIfZoomedIn, groupOnIfZoomedOut;
  SelectionMode selectionMode;
  bool oldCreateAccount = false;

  // --- state ---
  std::optional<AvatarDefs> avatars;
  std::shared_ptr<AvatarDef> _thisAvatarDef;
  Engine::Ref<ActorBase> _spawnedAvatar;
  std::shared_ptr<BundlePackDef> _currentBundlePackDef;
  std::shared_ptr<AvatarAccessorySetDef> _currentAccessorySetDef;
  int32_t _bundleColorIndex = 0;
  bool _hideCurrency = false;
  std::string _postBuyLevelDefID;
  std::shared_ptr<PartyDef> _postBuyPartyDef;
  std::shared_ptr<TreasureHuntDef> _postBuyTreasureHuntDef;
  std::shared_ptr<DenAccessoryInfo> _openedFromTokenInfo;
  std::string _openedFromTokenUpgrade;
  BuyCallback onAvatarBuy;
  int32_t _createdAvatarId = kNoAvatar;
  Engine::Coroutine _buildButtonsRoutine;
  CreateAccountInfo createAccountInfo;
  bool _isCreatingAccount = false;
  Engine::Coroutine _timeout;

  bool openedFromToken() const;

  // --- the grid and the preview ---
  void ApplyModeBasedSettings();
  void ZoomIn(bool zoomIn);
  void BtnClicked_Zoom();
  void BuildButtons(std::optional<AvatarDefs> list);
  void HideUI(bool hide, bool rebuild);
  // The naming window's close asks for the log-in group's tween; the window has none to play.
  void TweenLogInOut(bool) {}
  void UpdateSelectedAvatar(UI_Btn_AvatarSelect* button);
  void OnAvatarSelected(ActorBase* actor, UI_Btn_AvatarSelect* button);
  void SpawnAvatar(ActorBase* chosen);
  void DestroyAvatar();
  void DeselectAll();
  void DestroyButtons();
  void Loading(bool on);
  // The image def's texture from the object cache, put on `texture` and made pixel-perfect when it
  // arrives (nothing without an image, a texture or a cache). The window's own flows start neither.
  static Engine::Routine SetAvatarBundleIcon(std::shared_ptr<ImageDef> image, Engine::Ref<Engine::UITexture> texture);
  static Engine::Routine SetBookBundleIcon(std::shared_ptr<ImageDef> image, Engine::Ref<Engine::UITexture> texture);

  // --- the bundle offer ---
  void SetBundleAvailable(bool on);
  void SetBundleMode(bool on, bool setToggle);
  void OnBundleToggled(const std::string& state);
  void OnIncludedBundleItemTapped(const std::shared_ptr<AvatarAccessorySetDef>& set);
  void SetAttachedBundleAccessories(const std::shared_ptr<AvatarAccessorySetDef>& set);
  bool BundleHasMultipleColors() const;
  void BtnClicked_BundleAccessoryColorSwap();
  void SetBundleColorIndex();

  // --- buying ---
  void BtnClicked_CreateAvatar();
  void OnNameSelected(const std::string& name, const std::string& id1, const std::string& id2, const std::string& id3);
  void RecreateAvatarName();
  void OnAvatarBuy(AvatarBuyMessage& reply);
  void OnBundleBuyMessage(BundleBuyMessage& reply);

  // --- the account road ---
  void BtnClicked_CreateAccount_Next();
  void BtnClicked_CreateAccount_CreateAccount() {}
  void BtnClicked_CreateAccount_LogIntoExistingAccount();
  void BtnClicked_Switch();
  void BtnClicked_Play();
  void SetLoggedIn();
  void SetLoggedOut();
  void OnLoadScreen();
  void OnLoadScreenFirstTime() {}
  void Play(const std::shared_ptr<AvatarInfo>& avatar);
  void CreateAccount();
  void DoFastPass();
  void CancelTimeout();
  void ErrorLoading(const std::string& textId, std::function<void()> onClosed = nullptr);
  void OnLoginToCreate(Message& message);
  void OnLogin(Message& message);
  void OnCreateGuestAccount(CreateGuestAccountMessage& reply);
  void OnAvatarFastPass(AvatarFastPassMessage& reply);
  void OnAvatarList(AvatarListMessage& list);
  // The text of a failed log-in's status.
  static const char* LoginErrorText(LoginStatus status);

 protected:
  void MOnEnable() override;
  void MStart() override;
  void MOnDisable() override;
  void MOnDestroy() override;
  void MUpdate() override;
  void OnOpen() override;
  void OnClose() override;
  void OnCloseComplete() override;
  void OnBackButton() override;

 private:
  static Engine::Routine BuildButtonsRoutine(Engine::Ref<UI_Window_AvatarCreate> self);
  static Engine::Routine SelectionRoutine(Engine::Ref<UI_Window_AvatarCreate> self, Engine::Ref<UI_Btn_AvatarSelect> button);
  static Engine::Routine UpdateBundleInfo(Engine::Ref<UI_Window_AvatarCreate> self, Engine::Ref<UI_Btn_AvatarSelect> button);
  static Engine::Routine AffordabilityRoutine();
  static Engine::Routine CurrencyWindowRoutine();
  static Engine::Routine NameChosenRoutine(Engine::Ref<UI_Window_AvatarCreate> self, std::vector<std::string> ids);
  static Engine::Routine TimeoutRoutine(Engine::Ref<UI_Window_AvatarCreate> self);
  static Engine::Routine LoginAfterCreation(Engine::Ref<UI_Window_AvatarCreate> self, std::string userName,
                                            std::string token);
  static Engine::Routine AccountStartRoutine(Engine::Ref<UI_Window_AvatarCreate> self);
  void StartTimeout();
  void PlayChosen(ActorBase* actor);
  static void PlaySelectionSound(const std::string& defName);
  void RecolourPriceTag();
  void OnCurrencyUpdate(Message& message);
  void ListenFor(std::string_view eventId, bool on);
  void BindButtons();
  void AccountNameChosen(const std::vector<std::string>& ids);

  std::vector<std::string> listening_;
  bool buttonsBound_ = false;
  void ApplyCreateAccountMode();
  inline static bool pendingCreateAccountMode_ = false;
  inline static int32_t createAccountModes_ = 0;
  inline static Engine::Ref<UI_Window_AvatarCreate> instance_;
};
