#pragma once
// What the layers below the feature windows ask of those windows, without their classes: the
// popups and windows the framework, widgets, dens, social managers, shops and mini-games open,
// and the few window states they read. The feature windows define these (ui/FeatureWindows.cpp).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"

class ActorBase;
class Actor_Pet_PrizePal;
class DenStoreBuyMessage;
class GiftInfo;
class KVRTWindow;
class LevelGate;
class PackPointUpdateMessage;
class PetInfo;
class PurchasableDef;
class UserInfo;
struct PackInfo;
struct PackJoinRequestInfo;
struct TradeInfo;
struct TradeItem;
enum class UserNameStatus : int32_t;
enum class CurrencyType : int32_t;
class UI_InteractiveButtonSecretArea;
namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

struct FeatureWindows {
  // The window framework: the parent gate's loading state, the gift queue, open item searches.
  static void ParentChallengeLoading(bool on);
  static void ClearGiftQueue();
  // A gift waits in the gift popup's queue (one that may pop up now).
  static bool GiftQueued();
  // Ends every open inventory search; true when one was open.
  static bool EndInventorySearches();

  // Widgets: the create-username form re-reads its inputs.
  static void UpdateCreateUsernameInput();

  // Dens: the membership-expired popup.
  static void OpenMemberExpired(std::string titleId, std::string messageId);
  // Dens: the decorating window's placed-item counter, its drag and release steps (a den item's
  // drag in the den starts or ends), and whether it is open.
  static void UpdateDenPlacedItemCount();
  static void DenCustomizeDragDenItem();
  static void DenCustomizeReleaseDenItem();
  static bool DenCustomizeIsOpen();

  // Social: buddy requests, pack popups and the trade windows.
  static void QueueConfirmBuddyRequest(const std::string& userName, UserNameStatus status);
  static void OpenPackInvite(std::shared_ptr<PackJoinRequestInfo> invite);
  static void OpenPackUserJoined(std::shared_ptr<UserInfo> user);
  static void OpenPackCertificate(std::shared_ptr<PackInfo> pack, bool fromCreator);
  static void SetupTrade(std::shared_ptr<TradeInfo> trade, bool isRefresh);
  // Shows or hides the live trade's summary when the trade view is open.
  static void ShowTradeSummary(bool show);
  static void OpenTradeSuccess(std::vector<std::shared_ptr<TradeItem>> items);
  // Chat: the phrase-chat tables of both modes (chat and mail notes) are built from the lists.
  static void BuildPhraseTables();

  // Shops: the store item popup, the shop window over several items (the sapphire skin or the gem
  // one) and the pet shop's loading state.
  static void PreviewStoreItem(std::shared_ptr<PurchasableDef> def, const std::string& storeDefID,
                               bool allowColorSwitch, bool allowPurchase);
  static void OpenShop(const std::vector<std::shared_ptr<PurchasableDef>>& defs, const std::string& storeDefID,
                       bool sapphireSkin);
  // The pet shop over a pet store's pets, the first one shown first.
  static void OpenPetShop(const std::vector<std::shared_ptr<PurchasableDef>>& defs, const std::string& storeDefID);
  static bool PetShopIsOpen();
  static void PetShopLoading(bool on);

  // Mini-games: the fact window (no world location, prize action or experience award).
  static void OpenFacts(const std::string& factId);
  // Mini-games: the journal.
  static bool JournalIsOpen();
  static void OpenJournal(const std::string& journalDefId, bool loreJournal);

  // Conditional events: the tip window is up; the player card's shown trade list (-1 while no
  // card is open); the customizer in avatar mode on its clothing menu.
  static bool TipWindowOpen();
  static int32_t PlayerCardTradeListCount();
  static void OpenCustomizerClothing();
  // Mini-games: the currency toast of a staff gift; false for a currency it does not show.
  static bool ShowCurrencyGift(CurrencyType type, int32_t amount);

  // Room items: a collected item's gift joins the gift popup's queue; a refused chest's highlight.
  static void EnqueueGift(std::shared_ptr<GiftInfo> gift, std::string gifter);
  static void OpenItemHighlight(const std::string& highlightDefId);

  // Mini-games: the fact window or the shop is open (a game waits while one is); an actor's
  // overlay, when it has one, shows no name bar.
  static bool FactWindowOpen();
  static bool ShopOpen();
  static void DisableNameBar(ActorBase* actor);

  // Actors and the objects that frame them: the avatar viewer is showing (a pet waits); the
  // prize-pal window for a tapped prize pal; the HUD hides while that player's prize pal opens
  // (nothing without a HUD); the controller's tutorial hint below an object is marked seen; the
  // open photo window takes its capture after the camera has rendered.
  static bool AvatarViewerShowing();
  static void OpenPrizePal(std::shared_ptr<PetInfo> pet, Actor_Pet_PrizePal* prizePal);
  static void HudPrizePalOpening(bool opening, const std::string& username);
  static void MarkTutorialHintSeen(Engine::GameObject* under);
  static void SkarnCamPostRender();

  // Window queue: the settings window; the XP popup (open or opening, and opened for a pack-point
  // update); the journal's new pages; a den-shop sale's notice; the create-account upsell (the
  // journal focus, the set-up of a downloaded one, the new-member one); an item highlight with its
  // texts and button.
  static void OpenSettings();
  static bool XPNotifyOpenOrOpening();
  static void OpenXPNotify(std::shared_ptr<PackPointUpdateMessage> update);
  static bool AnyJournalPageNew();
  static void QueueSoldItem(std::shared_ptr<DenStoreBuyMessage> sale);
  static int32_t UpsellJournalFocus();
  static void SetupCreateAccountUpsell(KVRTWindow* window, int32_t focus);
  static void OpenNewMemberUpsell();
  static void OpenItemHighlight(const std::string& defToHighlight, const std::string& message,
                                std::function<void()> buttonAction, const std::string& imageDefId,
                                const std::string& buttonText, const std::string& titleText);

  // Room avatars: a new networked avatar's overlay shows its loading spiral (an actor without an
  // overlay shows none); the name tags' canvas, when there is one, moves to the named layer.
  static void ShowActorLoadingSpiral(ActorBase* actor);
  static void SetNameTagCanvasLayer(const char* layerName);

  // Room gates: a gate's flying icon made from its template under the icons' parent (the icon's
  // transform; none when it was not made); the secret-area button among a gate's descendants,
  // looked up into the gate's handle the first time only (`looked`).
  static Engine::Transform* CreateLevelGateIcon(const Engine::GameObject& iconTemplate, LevelGate* gate,
                                                Engine::Transform* parent);
  static UI_InteractiveButtonSecretArea* GateSecretAreaButton(Engine::GameObject* gate, bool& looked,
                                                              Engine::Ref<UI_InteractiveButtonSecretArea>& held);
};
