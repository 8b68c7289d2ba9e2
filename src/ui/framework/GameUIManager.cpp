/*
 * Opens the HUD, runs a queue that shows one window at a time, and plays the series of notices due
 * once the first world has loaded. Server messages reach it through listeners; the handlers keep
 * what they need, then queue a window or pass the data to FeatureWindows. Names wait in
 * queuedWindows_ until their window is delivered, and that window's close-complete event moves the
 * queue on. Den-shop sales that arrive before the first notices are held back and handed over
 * during that sequence.
 */
#include "ui/framework/GameUIManager.h"

#include <algorithm>

#include "core/CoreLoadingManager.h"
#include "core/GlobalSettingsManager.h"
#include "core/CoreLocalSaveManager.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/GCR.h"
#include "core/routines/WaitController.h"
#include "data/charts/DailyGiftChartData.h"
#include "data/defs/LevelDef.h"
#include "model/GiftInfo.h"
#include "model/ItemDefs.h"
#include "model/UserInfoMe.h"
#include "net/connection/NetworkManager.h"
#include "net/replies/gift/GiftMessages.h"
#include "net/replies/moderation/GlobalVarMessages.h"
#include "net/replies/pet/PetMessages.h"
#include "net/replies/social/PackMessages.h"
#include "net/replies/den/DenStoreMessages.h"
#include "net/replies/room/RoomReplyMessages.h"
#include "net/requests/AchievementXtHandler.h"
#include "net/requests/FacilitatorXtHandler.h"
#include "net/requests/RoomXtHandler.h"
#include "ui/framework/BackButtonHandler.h"
#include "ui/framework/FeatureWindows.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/UIWindowId.h"
#include "ui/framework/WindowSeams.h"
#include "ui/framework/WindowWorld.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"
#include "util/core/CoreDateUtils.h"

using OV::Waiters::WaitController;

namespace {

constexpr const char* kContextTutorial = "20515";
constexpr float kQueuePause = 0.1f;
const std::string kGiftPopup(UIWindowId::Gift);

void RunOnGlobalRunner(Engine::Routine routine) {
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(std::move(routine));
}

CoreLocalSaveManager& Saves() { return CoreLocalSaveManager::instance(); }

// Today's date as the invariant short date "MM/dd/yyyy".
std::string TodayShortDate() {
  const DateTime now = CoreDateUtils::Now();
  // Pads to two digits: month 3 and day 7 give "03/07/" before the year.
  const auto two = [](int32_t v) { return (v < 10 ? "0" : "") + Invariant::ToString(v); };
  return two(now.Month()) + "/" + two(now.Day()) + "/" + Invariant::ToString(now.Year());
}

// A level is loading (through the windows' seam, so a core without a loading manager can say no).
bool LevelLoading() {
  const auto& seam = WindowSeams::Get().isLoading;
  return seam ? seam() : CoreLoadingManager::IsLoading();
}

// The window of the queue now shown (none while the queue is idle).
Engine::Ref<KVRTWindow>& ShownQueuedWindow() {
  static Engine::Ref<KVRTWindow> shown;
  return shown;
}

// A null gift is not a level-up gift, so OnGiftPush puts it with the others.
bool IsLevelUpGift(const std::shared_ptr<GiftInfo>& gift) { return gift && gift->fromType == GiftFromType::LevelUp; }

}  // namespace

// --- manager hooks ---

Engine::Routine GameUIManager::InitRoutine() {
  // The quoted names are matched as text, so Deinit must remove every listener with exactly the
  // string used here.
  CoreMessageManager::AddListener("FirstLevelInit", this, &GameUIManager::OnFirstLevelInit);
  CoreMessageManager::AddListener("FirstWorldInit", this, &GameUIManager::OnFirstWorldInit);
  CoreMessageManager::AddListener("Nework.gp", this, &GameUIManager::OnGiftPush);
  CoreMessageManager::AddListener(this, &GameUIManager::OnDenStoreBuy);
  CoreMessageManager::AddListener(this, &GameUIManager::OnPetExpeditionComplete);
  CoreMessageManager::AddListener("Network.#pp", this, &GameUIManager::OnPackPointUpdate);
  CoreMessageManager::AddListener("Network.gprr", this, &GameUIManager::OnPendingMembershipReady);
  // The last argument is the id of the global variable; UpdateGlobalVars requests these same two
  // ids, and each reply goes to its own handler.
  CoreMessageManager::AddListener(this, &GameUIManager::OnSelchaStatueReturnsUpdate, "73871");
  CoreMessageManager::AddListener(this, &GameUIManager::OnSirHalwicksMapUpdate, "64216");
  // The HUD opens once the window manager can load (after the core's start), not inside it.
  RunOnGlobalRunner(OpenHud());
  co_return;
}

Engine::Routine GameUIManager::OpenHud() {
  // Built outside the co_yield: g++ 12 destroys non-trivial temporaries of its expression twice.
  Engine::Routine openHud = KVRTWindowManager::OpenBundledWindow("UI_HUD", nullptr);
  co_yield std::move(openHud);
  // The HUD stays for the whole game and never takes the back key, whatever its template says: a
  // press at the main screen goes past it to the root action (OnFirstWorldInit).
  if (KVRTWindow* hud = KVRTWindowManager::GetWindow("UI_HUD")) {
    hud->SetDestroyOnClose(false);
    if (hud->backButtonBehavior != BackButtonBehavior::None) {
      // Changing the behaviour alone would leave a back-key entry the HUD had already pushed, so
      // that entry is removed first.
      BackButtonHandler::PopOwner(hud);
      hud->backButtonBehavior = BackButtonBehavior::None;
    }
  }
}

void GameUIManager::Deinit() {
  CoreMessageManager::RemoveListener("FirstLevelInit", this, &GameUIManager::OnFirstLevelInit);
  CoreMessageManager::RemoveListener("FirstWorldInit", this, &GameUIManager::OnFirstWorldInit);
  CoreMessageManager::RemoveListener("Nework.gp", this, &GameUIManager::OnGiftPush);
  CoreMessageManager::RemoveListener(this, &GameUIManager::OnDenStoreBuy);
  CoreMessageManager::RemoveListener(this, &GameUIManager::OnPetExpeditionComplete);
  CoreMessageManager::RemoveListener("Network.#pp", this, &GameUIManager::OnPackPointUpdate);
  CoreMessageManager::RemoveListener("Network.gprr", this, &GameUIManager::OnPendingMembershipReady);
  CoreMessageManager::RemoveListener(this, &GameUIManager::OnSelchaStatueReturnsUpdate, "73871");
  CoreMessageManager::RemoveListener(this, &GameUIManager::OnSirHalwicksMapUpdate, "64216");
  // This listener is added later, by CheckWishingWellProgress, and normally removes itself on the
  // reply; it is removed here too in case no reply came.
  CoreMessageManager::RemoveListener(this, &GameUIManager::OnWishingWellProgressMessage);
  SingletonManagerBase<GameUIManager>::Deinit();
}

// --- window queue ---

KVRTWindow* GameUIManager::CurrentWindow() { return ShownQueuedWindow().get(); }

// Starts an opening only when no queued window is shown and this name is the only one waiting.
// With A and B queued in a row, A starts at size 1, while B makes the size 2 and waits until A has
// closed. A name queued twice is shown twice.
void GameUIManager::QueueWindow(const std::string& windowName) {
  queuedWindows_.push_back(windowName);
  if (!ShownQueuedWindow() && queuedWindows_.size() == 1)
    if (GameUIManager* m = instance()) m->OpenQueuedWindow();
}

// The name stays at the front while its window opens, so a QueueWindow call in the meantime sees a
// longer list and does not start a second opening. DeliverQueuedWindow or DropQueuedWindow takes
// it out.
void GameUIManager::OpenQueuedWindow() {
  if (queuedWindows_.empty()) return;
  const std::string name = queuedWindows_.front();
  // A window the manager already holds is opened directly; others go through the bundle routine.
  if (KVRTWindowManager::GetWindow(name)) {
    KVRTWindowManager::OpenWindow(name, [this, name](KVRTWindow* w) { DeliverQueuedWindow(name, w); });
    return;
  }
  StartCoroutine(OpenQueuedWindowRoutine(name));
}

Engine::Routine GameUIManager::OpenQueuedWindowRoutine(std::string name) {
  bool delivered = false;
  // Points into this coroutine's frame, which stays alive while the nested open is awaited.
  bool* flag = &delivered;
  KVRTWindowManager::WindowResult onResult = [this, name, flag](KVRTWindow* w) {
    *flag = true;
    DeliverQueuedWindow(name, w);
  };
  Engine::Routine open = KVRTWindowManager::OpenBundledWindow(name, std::move(onResult));
  co_yield std::move(open);
  // The open can end without calling its callback. The name would then stay at the front and block
  // the queue for good, so it is dropped here.
  if (!delivered) DropQueuedWindow(name);
}

void GameUIManager::DeliverQueuedWindow(const std::string& name, KVRTWindow* window) {
  if (!window) return DropQueuedWindow(name);
  // Removes just the first entry of that name, so a second request for the same window stays in
  // the queue.
  if (const auto it = std::find(queuedWindows_.begin(), queuedWindows_.end(), name); it != queuedWindows_.end())
    queuedWindows_.erase(it);
  ShownQueuedWindow() = window;
  // This event is what moves the queue on; without it the window would count as shown after
  // closing and later names would wait.
  window->OnCloseCompleteEvent.Add(this, &GameUIManager::OnQueuedWindowClosed);
}

void GameUIManager::DropQueuedWindow(const std::string& name) {
  Dbg::LogError("GameUIManager: queued window " + name + " could not be opened; dropped");
  // Only the front entry can be the one that failed; the same name further back keeps its turn.
  if (!queuedWindows_.empty() && queuedWindows_.front() == name) queuedWindows_.erase(queuedWindows_.begin());
  // Goes straight on to the next name, so one window that cannot open does not hold up the rest.
  if (!ShownQueuedWindow() && !queuedWindows_.empty()) OpenQueuedWindow();
}

void GameUIManager::OnQueuedWindowClosed(KVRTWindow* window) {
  // A window object can be opened again later, so the subscription is removed after each showing;
  // otherwise one close would advance the queue twice.
  if (window) window->OnCloseCompleteEvent.Remove(this, &GameUIManager::OnQueuedWindowClosed);
  if (!queuedWindows_.empty()) {
    StartCoroutine(WaitToOpenQueuedWindow());
    return;
  }
  ShownQueuedWindow() = nullptr;
}

// The shown handle is cleared only after the pause, just before the next opening; with nothing
// waiting, OnQueuedWindowClosed clears it at once.
Engine::Routine GameUIManager::WaitToOpenQueuedWindow() {
  co_yield Engine::WaitForSeconds{kQueuePause};
  ShownQueuedWindow() = nullptr;
  OpenQueuedWindow();
}

// --- first play ---

void GameUIManager::OnFirstWorldInit(Message&) {
  // The root action for the back key: it opens the settings, and its entry belongs to the manager
  // rather than to a window.
  BackButtonHandler::Push({this, Engine::FunctionKey{}, [] {
                             Dbg::Log("GameUIManager.OnBackButton");
                             FeatureWindows::OpenSettings();
                           }});
  StartCoroutine(FirstInitFlow());
}

// Waits until the level has loaded, half a second more, and then until the user's data is there,
// since nearly every later step reads it. Windows queued here appear one after another in the
// order of these steps.
Engine::Routine GameUIManager::FirstInitFlow() {
  using Me = UserInfo::Me;
  while (LevelLoading()) co_yield nullptr;
  co_yield Engine::WaitForSeconds{0.5f};
  while (!Me::User()) co_yield nullptr;
  // From here on QueueDenStorePurchase passes sales straight through; the ones held until now are
  // handed over further down.
  HasShownFirstInitPopups = true;
  if (Me::IsGuest()) {
    // Kept in a member because the upsell window finishes loading later, when
    // OnUpsellWindowDownloaded needs it.
    _createAccountfocus = FeatureWindows::UpsellJournalFocus();
    RunOnGlobalRunner(KVRTWindowManager::LoadBundledWindow(std::string(UIWindowId::Upsell), [this](KVRTWindow* w) {
      if (w) OnUpsellWindowDownloaded(w);
    }));
  } else {
    const auto me = Me::User();
    if (me->accountTypeChanged && me->isMember())
      KVRTWindowManager::QueuePopup("UI_Popup_Member_New", "", "", nullptr, {});
    ShowVelmoraJournalIfNewVersion();
    // Only the day of the month is stored. With 5 days left, a limit of 7, 14 stored and today the
    // 15th, the reminder is queued; another start on the 15th finds 15 stored and skips it. The
    // very first run has no key and only records the day.
    const int32_t today = CoreDateUtils::Now().Day();
    if (Saves().HasKey("ExpirationPopupDate", true)) {
      const int32_t stored = Saves().GetInt("ExpirationPopupDate", true);
      if (Me::AccountExpirationDaysLeft > 0 && Me::AccountExpirationDaysLeft <= ItemDefs::GlobalInt("33252", 0) &&
          stored != today)
        QueueWindow("UI_Window_ParentPermission");
    }
    Saves().SetInt("ExpirationPopupDate", today, true, true);
    if (Saves().GetBool("JustRegistered", true)) {
      QueueWindow("UI_Window_Account_Register_Reward");
      // Deleted once used, so the registration reward is queued a single time.
      Saves().DeleteKey("JustRegistered", true);
    }
  }
  if (!Me::gifts.empty()) {
    // Gifts still marked pendingMembership stay out of the popup; OnPendingMembershipReady deals
    // with such gifts.
    for (const auto& [id, gift] : Me::gifts)
      if (gift && !gift->pendingMembership) FeatureWindows::EnqueueGift(gift, "");
    QueueWindow(kGiftPopup);
  }
  for (const auto& sale : _queuedDenStorePurchases) FeatureWindows::QueueSoldItem(sale);
  _queuedDenStorePurchases.clear();
  if (!NetworkManager::IsFakeServerMode()) ShowBirthdayGiftPopupIfAvailable();
  CheckNotifyIfNewVersion();
  HandleNewMemberGuest();
  // True at logins 5, 10, 15 and so on.
  if (Me::NumLogins >= 5 && Me::NumLogins % 5 == 0) HandleNoParentEmail();
  if (Me::NumLogins >= 2 && ItemDefs::CalendarAvailable("92642"))
    AchievementXtHandler::RequestAchievementProgress({"92643"}, "-1", 1);
  CheckWishingWellProgress();
  UpdateGlobalVars();
  for (const char* kind : {"den", "denItem", "avatarAccessory"})
    CoreMessageManager::SendMessageOld("OnInventoryMenuOpened", {{"message", std::string(kind)}});
  RunOnGlobalRunner(SharedUtils::CheckNewDay());
  if (NewFirstPlayerExperience())
    QueueWhatNextWindow();
  else
    ShowWhatNextWindowIfNeverSeen();
}

void GameUIManager::OnUpsellWindowDownloaded(KVRTWindow* window) {
  // Set up before it is queued, so the window has its content when its turn comes.
  FeatureWindows::SetupCreateAccountUpsell(window, _createAccountfocus);
  QueueWindow(window->name());
}

void GameUIManager::QueueWhatNextWindow() {
  if (NetworkManager::IsFakeServerMode()) return;
  const auto& level = WindowWorld::CurrentLevelDef();
  // A missing level definition does not stop the window; only a known level of a type other than
  // WORLD does.
  if (level && level->levelType != ELevelType::WORLD) return;
  // The fourth login can still show the window, the fifth no longer.
  if (UserInfo::Me::GetUserVar("80174") == 1 || UserInfo::Me::NumLogins > 4) return;
  QueueWindow("UI_Window_FirstPlayerExperience_WhatNext");
}

// Works in steps over several calls. While variable 27872 is not 0, the window is requested and
// the variable set to 0. The next call finds 0 and sets bit 6 of the tutorial variable, and from
// then on the first test ends the method.
void GameUIManager::ShowWhatNextWindowIfNeverSeen() {
  using Me = UserInfo::Me;
  if (Me::GetUserVarBit(kContextTutorial, 6)) return;
  if (Me::GetUserVar("27872") == 0) {
    Me::SetUserVar(kContextTutorial, 6, true, false);
    return;
  }
  QueueWhatNextWindow();
  Me::SetUserVar("27872", 0, true, false);
}

bool GameUIManager::SeenLatestJournal() {
  const std::string stored = Saves().GetString("VelmoraJournalVersion", true);
  return stored == (FeatureWindows::AnyJournalPageNew() ? TodayShortDate() : std::string());
}

void GameUIManager::ShowVelmoraJournalIfNewVersion() {
  // The editor switch shows the journal as if it had never been seen, once.
  GlobalSettingsManager* settings = GlobalSettingsManager::instance();
  if (settings && settings->showNewsPageInEditor) Saves().SetString("VelmoraJournalVersion", "", true);
  if (SeenLatestJournal()) return;
  if (settings) settings->showNewsPageInEditor = false;
  // Saved before the journal is queued, so while pages are new, another check on the same day
  // finds today's date and stays quiet.
  Saves().SetString("VelmoraJournalVersion", TodayShortDate(), true, true);
  ShowVelmoraJournal();
}

void GameUIManager::ShowVelmoraJournal() { QueueWindow(std::string(UIWindowId::VelmoraJournal)); }

// Opens the window at once instead of queueing it, so it does not wait for queued windows to
// close.
void GameUIManager::HandleNoParentEmail() {
  if (UserInfo::Me::IsGuest() || UserInfo::Me::IsParentEmailActivated()) return;
  KVRTWindowManager::OpenWindow<KVRTWindow>("UI_Window_ParentPermission");
}

// Applies to guests who hold a membership, until bit 17 of the tutorial variable is set.
void GameUIManager::HandleNewMemberGuest() {
  const auto me = UserInfo::Me::User();
  if (!UserInfo::Me::IsGuest() || !me || !me->isMember() || NetworkManager::IsFakeServerMode()) return;
  if (UserInfo::Me::GetUserVarBit(kContextTutorial, 17)) return;
  FeatureWindows::OpenNewMemberUpsell();
}

void GameUIManager::ShowLoreIntroIfNeverSeen() {
  if (NetworkManager::IsFakeServerMode() || UserInfo::Me::GetUserVarBit(kContextTutorial, 3)) return;
  QueueWindow("UI_Popup_Lore_Introduction");
}

void GameUIManager::ShowBirthdayGiftPopupIfAvailable() {
  const auto birthday = DailyGiftChartData::GetDefWithDefID("33815", false);
  if (birthday && birthday->IsToday() && !UserInfo::Me::HasRedeemedDailyGift(*birthday)) QueueWindow("UI_Popup_Birthday");
}

void GameUIManager::CheckNotifyIfNewVersion() {
  if (!ItemDefs::GlobalBool("42107", false)) return;
  KVRTWindowManager::QueuePopupOK(SharedUtils::GetNewVersionNotificationString(), ItemDefs::LocalizedString("42124"));
}

// --- server notices ---

void GameUIManager::OnGiftPush(GiftListMessage& message) {
  std::vector<std::shared_ptr<GiftInfo>> others, levelUps;
  // Splits the gifts but keeps the server's order within each group; GiftPushRoutine shows the
  // level-up group later.
  for (const auto& gift : message.Gifts) (IsLevelUpGift(gift) ? levelUps : others).push_back(gift);
  StartCoroutine(GiftPushRoutine(std::move(others), std::move(levelUps)));
}

void GameUIManager::ShowGiftPopup() {
  // With the daily gifts window present the popup opens directly, as a queued one might have to
  // wait for that window to close.
  if (KVRTWindowManager::GetWindow("UI_Window_DailyGifts"))
    KVRTWindowManager::OpenWindow<KVRTWindow>(kGiftPopup);
  else
    QueueWindow(kGiftPopup);
}

Engine::Routine GameUIManager::GiftPushRoutine(std::vector<std::shared_ptr<GiftInfo>> others,
                                               std::vector<std::shared_ptr<GiftInfo>> levelUps) {
  if (!others.empty()) {
    for (int i = 0; i < 3; ++i) co_yield nullptr;
    for (const auto& gift : others) FeatureWindows::EnqueueGift(gift, "");
    // Stays false when none of the gifts may pop up now, and then no popup is requested.
    if (FeatureWindows::GiftQueued()) {
      // One popup serves the whole gift queue, so it is not queued again while its name is waiting
      // or its window exists.
      const bool waiting = std::find(queuedWindows_.begin(), queuedWindows_.end(), kGiftPopup) != queuedWindows_.end();
      if (KVRTWindowManager::GetWindow("UI_Window_DailyGifts"))
        KVRTWindowManager::OpenWindow<KVRTWindow>(kGiftPopup);
      else if (!waiting && !KVRTWindowManager::GetWindow(kGiftPopup))
        QueueWindow(kGiftPopup);
    }
  }
  if (levelUps.empty()) co_return;
  // Level-up gifts come at least 3 seconds after this point: 2 here and 1 below, plus one frame if
  // the XP popup is up, which gives that popup time to show first.
  co_yield Engine::WaitForSeconds{2};
  if (FeatureWindows::XPNotifyOpenOrOpening()) co_yield nullptr;
  co_yield Engine::WaitForSeconds{1};
  for (const auto& gift : levelUps) FeatureWindows::EnqueueGift(gift, "");
  ShowGiftPopup();
}

void GameUIManager::OnPendingMembershipReady(PendingMembershipReadyMessage&) {
  for (const auto& [id, gift] : UserInfo::Me::pendingMembershipGifts()) {
    // Each gift is redeemed before it joins the popup's queue.
    gift->RedeemPendingMemGift();
    FeatureWindows::EnqueueGift(gift, "");
  }
  QueueWindow(kGiftPopup);
}

void GameUIManager::OnDenStoreBuy(DenStoreBuyMessage& message) {
  if (!message.Success || !message.IsMySale) return;
  // The handler only gets a reference to the message, while the notice may be shown much later, so
  // a shared copy is kept.
  auto kept = std::make_shared<DenStoreBuyMessage>(message);
  QueueDenStorePurchase(kept);
}

void GameUIManager::QueueDenStorePurchase(const std::shared_ptr<DenStoreBuyMessage>& message) {
  if (HasShownFirstInitPopups) {
    FeatureWindows::QueueSoldItem(message);
    return;
  }
  // Before the first notices have run, a sale with the same parameters as one already held counts
  // as a repeat and is dropped.
  const bool kept = std::any_of(_queuedDenStorePurchases.begin(), _queuedDenStorePurchases.end(),
                                [&](const auto& m) { return m == message || m->Params() == message->Params(); });
  // Messages without parameters cannot be told apart by comparing them, so they are all kept.
  if (!kept || message->Params().empty()) _queuedDenStorePurchases.push_back(message);
}

void GameUIManager::OnPackPointUpdate(PackPointUpdateMessage& message) {
  auto kept = std::make_shared<PackPointUpdateMessage>(message);
  // The copy keeps the message alive through the quarter second, and the Ref cancels the popup if
  // the manager is gone by then.
  WaitController::DoAfterWait(0.25f, [self = Engine::Ref<GameUIManager>(this), kept] {
    if (self) FeatureWindows::OpenXPNotify(kept);
  });
}

void GameUIManager::CheckWishingWellProgress() {
  // Added before the request goes out, so the reply cannot be missed; the handler removes it again
  // after one reply.
  CoreMessageManager::AddListener(this, &GameUIManager::OnWishingWellProgressMessage);
  RoomXtHandler::RequestWishingWellStatus();
}

void GameUIManager::OnWishingWellProgressMessage(RoomWishingWellProgressMessage& message) {
  phoenixEnabled = message.WellRevealed();
  CoreMessageManager::RemoveListener(this, &GameUIManager::OnWishingWellProgressMessage);
}

void GameUIManager::UpdateGlobalVars() {
  FacilitatorXtHandler::RequestGlobalVar("64216");
  // The statue's value is no longer requested once it counts as restored.
  if (!SelchaStatueRestored) FacilitatorXtHandler::RequestGlobalVar("73871");
}

void GameUIManager::OnSelchaStatueReturnsUpdate(GlobalVarGetMessage& message) {
  // The flag is only ever raised here. With a threshold of 500, a value of 499 leaves it as it is
  // and 500 sets it.
  if (message.Value >= ItemDefs::GlobalInt("74408", 0)) SelchaStatueRestored = true;
}

void GameUIManager::OnSirHalwicksMapUpdate(GlobalVarGetMessage& message) {
  if (message.Value >= ItemDefs::GlobalInt("64215", 0)) HalwicksMapFound = true;
}

// --- others ---

bool GameUIManager::HasRedeemedHuntPrize() const { return UserInfo::Me::GetUserVar("71212") != 0; }
bool GameUIManager::HasRedeemedRiftPrize() const { return UserInfo::Me::GetUserVar("63820") != 0; }
bool GameUIManager::PremiumMembershipBonusFeature() { return ItemDefs::GlobalBool("92980", false); }

bool GameUIManager::NewFirstPlayerExperience() {
  // ForceDisableNPE overrides both the global switch and the calendar entry.
  return !ForceDisableNPE && ItemDefs::GlobalBool("79397", false) && ItemDefs::CalendarAvailable("79398");
}

void GameUIManager::ShowRiftSuccessfulPopup() {
  if (HasRedeemedRiftPrize()) return;
  std::string message = ItemDefs::LocalizedString("63732");
  const int32_t seeds = UserInfo::Me::GetRiftSeedsDetonated();
  // The sentence with the seed count is added from one seed upwards; with none the message stays
  // as it is.
  if (seeds >= 1) message += " " + ItemDefs::LocalizedFormat("63758", {Invariant::ToString(seeds)});
  FeatureWindows::OpenItemHighlight("", message,
                                    [] {
                                      AchievementXtHandler::RequestAchievementProgress({"63821"}, "-1", 1);
                                      // This is the variable HasRedeemedRiftPrize reads, so
                                      // pressing the button stops later popups. Closing the window
                                      // without pressing it leaves the prize open and the popup
                                      // can come again.
                                      UserInfo::Me::SetUserVar("63820", 1, true, false);
                                    },
                                    "63819", ItemDefs::LocalizedString("60933"), ItemDefs::LocalizedString("63729"));
}

void GameUIManager::OpenRateWindow() { StartCoroutine(RateWindowRoutine()); }

// After two seconds it checks each frame until the window manager exists and no window is open, so
// the rating popup does not cover anything in use.
Engine::Routine GameUIManager::RateWindowRoutine() {
  co_yield Engine::WaitForSeconds{2};
  while (!KVRTWindowManager::instance() || KVRTWindowManager::currentOpenWindowCount() >= 1) co_yield nullptr;
  QueueWindow("UI_Popup_RateBrightmoss");
}
