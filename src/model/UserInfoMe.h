#pragma once
// The local player's account: one state for the whole program, filled from the game server's
// log-in reply (Load), topped up from the web authenticator's reply (ParseAPILoginData) and left
// by Clear. Load reads its keys in a fixed order; a required key that is absent or of the wrong
// JSON type (an integer is never a boolean, 32-bit values must fit) raises LoginReplyError
// naming the key, the fields read before it keep their new values. The account's e-mail, UUID
// and session id are never logged.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "model/LanguageIDUtil.h"
#include "model/MissionProgress.h"
#include "model/UserInfo.h"
#include "model/XorShifter.h"
#include "net/requests/AdPlacementType.h"
#include "util/DateTime.h"

enum class AccountStatus : int32_t { Unknown = 0, Guest = 1, Enabled = 2, Disabled = 3 };
enum class ParentEmailState : int32_t { None = 0, Pending = 1, Activated = 2 };
enum class PrivacySetting : int32_t { Private = 0, Buddies = 1, Public = 2 };
enum class AccountChatType : int32_t { NoChat = -1, RestrictedBubble = 0, Bubble = 1, Restricted = 2 };
// Bits of the account's pending flags.
enum class AccountPendingFlag : int32_t {
  TutorialCompleted = 0,
  AccountRegistered = 1,
  NewsCrew = 2,
  TradeBlocked = 3,
  NeedsFastPass = 4,
  FitCheckBlocked = 10,
};

class ActorBase;
class BundlePackDef;
class GiftInfo;
class InventoryItemInfo;
class IPurchasable;
class PurchasableDef;
class PackJoinRequestInfo;
class XtReader;

// What analytics sampling reads of the network layer: the saved accounts (none while there is no
// saved-account manager; by default there is none) and whether the game-server connection
// manager exists (by default: its live instance); the global settings count as loaded while
// their chart exists.
struct AnalyticsSamplingHooks {
  std::function<std::optional<size_t>()> savedAccountCount;
  std::function<bool()> serverManagerReady;
  std::function<bool()> globalSettingsLoaded;
};

class LoreBookDef;
class MissionDef;

class LoginReplyError : public std::runtime_error {
 public:
  explicit LoginReplyError(const std::string& key)
      : std::runtime_error("Log-in reply: key \"" + key + "\" missing or of the wrong type"), key_(key) {}
  const std::string& key() const { return key_; }

 private:
  std::string key_;
};

class UserInfo::Me {
 public:
  // Fills the account from the log-in reply's "params" object.
  static void Load(const nlohmann::json& params);
  // Parent e-mail and two-factor state from the authenticator's reply.
  static void ParseAPILoginData(const nlohmann::json& reply);
  // CanTrade = bit 1; bit 3 clear makes the chat setting NoChat.
  static void ParseInteractions(int32_t interactions);
  // Leaves the account: no local record, the per-log-in lists emptied.
  static void Clear();

  static std::shared_ptr<UserInfo> User() { return user_; }
  static void SetUser(std::shared_ptr<UserInfo> user) { user_ = std::move(user); }
  static std::string UserName() { return user_ ? user_->userName() : std::string(); }
  // The local record's current avatar actor; none without a local record or an actor.
  static ActorBase* CurrentAvatar();
  // A guest, or fewer than 50 log-ins.
  static bool IsNewUser() { return IsGuest() || NumLogins < 50; }
  static bool EligibleForNewOnboarding();
  // Queues "UI_Popup_Member_New" unless already a member; days -1 leave the days unchanged.
  static void PromoteToMember(int32_t days);

  // On a new world day the counter goes up by one in the same month (year and month compared),
  // else restarts at 1, and LastLogin becomes now.
  static int32_t NumLoginsThisMonth();
  static void SetNumLoginsThisMonth(int32_t count) { numLoginsThisMonth_ = count; }
  static bool HasParentEmail();
  static bool IsKVGuest() { return parentEmailState == ParentEmailState::None; }
  static bool IsParentEmailPending() { return parentEmailState == ParentEmailState::Pending; }
  static bool IsParentEmailActivated() { return parentEmailState == ParentEmailState::Activated; }
  // The client's language setting as an account language.
  static LanguageId AccountLanguageId();
  // Sampling: true without saved accounts; false without a usable server manager or global
  // settings; else whether DbUserId modulo global "19991" is 0 (-1 samples every account, 0 only
  // user id 0). Decided once per account, until Clear.
  static bool ShouldReportAnalytics();
  static AnalyticsSamplingHooks& AnalyticsSampling();
  // Global text "92638" read as an en-US date: true when it does not read, else whether the
  // account was made before it.
  static bool IsIncentivisedAdsEligible();
  static void AddBadge(const std::string& defId);
  static void AddNameBar(const std::string& defId);
  static void AddBuddyCardItem(const std::string& defId);

  // --- local inventory: every change posts "OnInventoryUpdate" with the list's kind ---
  // The record for a def just given (colours of the def's variant at colorIndex; custom data
  // on clothing as "customData<key>"); none for a def of no listed kind. A pet accessory is put
  // on the primary active pet unless the customiser is open or the pet is a prize pet; another
  // accessory on the current avatar when asked and the customiser is not open.
  static std::shared_ptr<InventoryItemInfo> AddItemToInventory(const std::shared_ptr<PurchasableDef>& def,
                                                               int32_t colorIndex, int32_t invId,
                                                               bool autoEquipAccessory,
                                                               const std::map<int32_t, std::string>& customData);
  static std::shared_ptr<InventoryItemInfo> ParseAndAddItemToInventory(InventoryType type, XtReader& reader);
  // Owner set to the local user; pets are prepended replacing the same id, an owned avatar of
  // the id takes the new look. A record of the wrong class is refused with a logged error.
  static void AddItemToInventory(InventoryType type, const std::shared_ptr<InventoryItemInfo>& record);
  // By identity (pets and avatars by id), then the collection history is dropped.
  static void RemoveItemFromInventory(InventoryType type, const std::shared_ptr<InventoryItemInfo>& record);
  static void RemoveDenRoomFromInventory(int32_t invId);
  // Also drops the trade entry when found.
  static std::shared_ptr<DenAccessoryInfo> RemoveDenAccessoryFromInventory(int32_t invId);
  // These drop the trade entry of the id whether or not the item was owned.
  static void RemoveDenAudioFromInventory(int32_t invId);
  static void RemoveAvatarAccessoryFromInventory(int32_t invId);
  static void RemovePetAccessoryFromInventory(int32_t invId);
  static void RemovePotionFromInventory(int32_t invId);
  static std::shared_ptr<DenAudioItemInfo> GetDenAudioByInvId(int32_t invId);
  static std::shared_ptr<DenAccessoryInfo> GetDenAccessoryByInvId(int32_t invId);
  static std::shared_ptr<ClothingInfo> GetClothingInfoByInvId(int32_t invId);
  static std::shared_ptr<ClothingInfo> GetPetClothingInfoByInvId(int32_t invId);
  static std::shared_ptr<PotionInfo> GetPotionFromInventory(int32_t invId);

  // --- ownership and counts ---
  static bool DoesOwn(const PurchasableDef* def);
  static bool HasCollectedCollectionItem(const std::string& collectionDefId, const PurchasableDef& def);
  using CollectionHistory = std::map<std::string, std::set<std::string>>;
  static const std::optional<CollectionHistory>& CollectionItemHistoryCache() { return collectionHistory_; }
  static void UpdateCollectionItemHistoryCache(CollectionHistory cache) { collectionHistory_ = std::move(cache); }
  static void InvalidateCollectionItemHistoryCache() { collectionHistory_.reset(); }
  static void MarkCollectionForAlert(const std::string& collectionDefId, bool alertSeen);
  static bool CollectionHasAlert(const std::string& collectionDefId) { return collectionAlerts_.count(collectionDefId) != 0; }
  static bool AnyCollectionAlerts() { return !collectionAlerts_.empty(); }
  // The cached count; on a miss the owned instances of the def, stored.
  static int32_t GetCachedOwnedCount(const PurchasableDef& def);
  static void ClearOwnedCountCache(const PurchasableDef* def = nullptr);
  static std::vector<std::shared_ptr<PotionInfo>> GetAllPotionsOfDef(const std::string& defId);
  // Potions of the def that are in no player store.
  static int32_t GetUsableMaterialCount(const std::string& defId);
  static int32_t GetNumAvatarsWithDefID(const std::string& defId);
  // True for an empty id list.
  static bool HasAvatarOfAnyType(const std::vector<std::string>& avatarDefIds);
  // False for an empty def list.
  static bool HasAvatarOfAnyType(const std::vector<std::shared_ptr<BaseDef>>& avatarDefs);

  // --- user variables: changed only by asking the server, stored when its reply comes ---
  // 0 without an entry; -1 while there is no local user.
  static int32_t GetUserVar(const std::string& defId);
  static bool GetUserVarBit(const std::string& defId, int32_t bit);
  // Nothing for an id the user-variable chart lacks. Not from the server: sends "zs" (def id,
  // value, bit state) and stores nothing; from the server: stores the value.
  static void SetUserVar(const std::string& defId, int32_t value, bool bitState, bool fromServer);

  // Settings bits of "19938"; an inverted property is true while its bit is clear.
  static bool AllowBuddyRequests() { return !SettingsBit(0); }
  static void SetAllowBuddyRequests(bool v) { SetSettingsBit(0, AllowBuddyRequests(), v, true); }
  static bool AllowGameInvites() { return !SettingsBit(1); }
  static void SetAllowGameInvites(bool v) { SetSettingsBit(1, AllowGameInvites(), v, true); }
  static bool UserNameChatBubble() { return SettingsBit(2); }
  static void SetUserNameChatBubble(bool v) { SetSettingsBit(2, UserNameChatBubble(), v, false); }
  static bool BarIsUserName() { return SettingsBit(3); }
  static void SetBarIsUserName(bool v) { SetSettingsBit(3, BarIsUserName(), v, false); }
  static bool FirstOpenWorld() { return !SettingsBit(4); }
  static void SetFirstOpenWorld(bool v) { SetSettingsBit(4, FirstOpenWorld(), v, true); }
  static bool AllowPackInvites() { return !SettingsBit(5); }
  static void SetAllowPackInvites(bool v) { SetSettingsBit(5, AllowPackInvites(), v, true); }
  static bool ActivePetEmoting() { return !SettingsBit(7); }
  static void SetActivePetEmoting(bool v) { SetSettingsBit(7, ActivePetEmoting(), v, true); }
  static bool HideNametags() { return SettingsBit(9); }
  static void SetHideNametags(bool v) { SetSettingsBit(9, HideNametags(), v, false); }
  static bool SmallNametags() { return SettingsBit(11); }
  static void SetSmallNametags(bool v) { SetSettingsBit(11, SmallNametags(), v, false); }
  // For a member while global "83782" is on: the opposite of bit 12; true for everybody else,
  // whose setter always sends bit 12 set.
  static bool AdvancedShoppingOff();
  static void SetAdvancedShoppingOff(bool off);

  static bool HasRedeemedReturnIncentivePet() { return GetUserVar("81026") > 0; }
  static int32_t GetRiftSeedsDetonated() { return GetUserVar("63789"); }
  static void SetRiftSeedsDetonated(int32_t value) { SetUserVar("63789", value, false, false); }
  static int32_t GetHuntPhantomsDefeated() { return GetUserVar("71206"); }
  static int32_t GetHeartStamps() { return GetUserVar("78006"); }
  static bool HasTakenAlphaQuiz() { return GetUserVar("66218") > 0; }
  static int32_t GetMatchedPackAlpha() { return HasTakenAlphaQuiz() ? GetUserVar("66214") : -1; }
  // The bit of the daily-gift def's user variable.
  static bool HasRedeemedDailyGift(const PurchasableDef& dailyGift);

  // --- local switches (per-user local saves, kept on the device) ---
  // Bit 0 of "87168", an Internal account, or a server tier other than PROD.
  static bool BetaFreeCamEnabled();
  // The save "freeCamEnabled" while the beta switch is on or the account is Internal; else false.
  static bool FreeCamEnabled();
  static void SetFreeCamEnabled(bool enabled);
  // The save "tpsPackRuns", false when never stored.
  static bool EnableNewPackRunControls();
  static void SetEnableNewPackRunControls(bool enabled);

  // --- pending flags ---
  static void SetPendingFlagsFromServer(int32_t flag, bool state);
  static bool PendingFlag(AccountPendingFlag flag);
  static bool IsGuest() { return !PendingFlag(AccountPendingFlag::AccountRegistered); }
  static bool HasCompletedTutorial() { return PendingFlag(AccountPendingFlag::TutorialCompleted); }
  static bool NeedsFastPass() { return PendingFlag(AccountPendingFlag::NeedsFastPass); }
  static bool IsFitCheckBlocked() { return PendingFlag(AccountPendingFlag::FitCheckBlocked); }

  // --- chat permissions ---
  static bool IsChatDegraded() { return ChatSettingBase != ChatSettingCurrent; }
  static bool CanBubbleChat() { return ChatSettingCurrent != AccountChatType::NoChat; }
  // True while "86089" is 0 (the contract still has to be accepted); false without a local user.
  static bool SocialContractAgreed();
  // Typed chat refused until a parent confirms the e-mail, for accounts made after the policy
  // start (calendar "86088"): always with "86087" below 1, else for that many days.
  static bool TypeChatRejected_ParentEmailConfirmation();
  static bool CanTypeChat();
  static bool CanTypeInSkarnAGrams() { return CanTypeChat(); }

  inline static std::string UUID;
  // Database user id; per-player keys use it.
  inline static int32_t DbUserId = 0;
  inline static int32_t Shard = 0;
  inline static int32_t AvatarInvId = 0;
  inline static int32_t PetInvIdPrimary = 0;
  inline static int32_t PetInvIdSecondary = 0;
  inline static int32_t ActiveDenRoomInvId = 0;
  inline static bool IsGuide = false;
  inline static bool IsModerator = false;
  inline static bool IsSilenced = false;
  inline static int32_t NumLogins = 0;
  inline static int32_t NumUniqueDays = 0;
  inline static int32_t DaysLeftOnSubscription = 0;
  inline static bool Is2FAEnabled = false;
  inline static std::vector<int32_t> MonthlyLoginRewardsRedeemedThisMonth;
  inline static PrivacySetting DenPrivacy = PrivacySetting::Private;
  inline static PrivacySetting TradePrivacy = PrivacySetting::Private;
  inline static AccountChatType ChatSettingCurrent = AccountChatType::RestrictedBubble;
  inline static AccountChatType ChatSettingBase = AccountChatType::RestrictedBubble;
  inline static bool CanTrade = false;
  inline static int32_t NumUnreadQuibs = 0;
  inline static int32_t Gems = 0, Sapphires = 0, Tickets = 0, PhantomCoins = 0, PaintSeeds = 0, EcoCredits = 0;
  // Stores the balance of one of the six currencies above; any other type is ignored.
  static void UpdateCurrency(int32_t balance, CurrencyType type);
  // The balance of the six currencies above; -1 for any other type.
  static int32_t GetBalance(CurrencyType type);
  // The balance minus the cost is at least 0, for the six currencies above; false otherwise.
  static bool CanAfford(CurrencyType type, int32_t cost);
  // The balance left after paying the item: priced in Gems, Sapphires, Tickets, PhantomCoins or
  // EcoCredits; -1 without an item or for any other currency.
  static int32_t GetBalanceIfPurchase(const IPurchasable* item);
  // The same for a bundle pack: Gems, Sapphires, Tickets or EcoCredits; else -1.
  static int32_t GetBalanceIfPurchase(const BundlePackDef* bundle);
  // In an open exchange shop an exchange item asks CanExchange; else the balance left is >= 0.
  static bool CanAfford(const IPurchasable* item);
  static bool CanPurchase(const IPurchasable* item) { return CanAfford(item) && CanFitInInventory(item); }
  // A user-variable currency: the variable is at least the cost; an owned-item currency (den
  // items, potions, avatar clothing of the currency's def, player-store listings counted): the
  // count is at least the cost; anything else false.
  static bool CanExchange(const PurchasableDef* def);
  // The owned items, in no player store, that would pay the exchange price, the preferred den
  // item first; empty for a user-variable currency, a missing currency def, or a preferred item
  // that is listed in a player store.
  static std::vector<std::shared_ptr<InventoryItemInfo>> GetFirstInvInfosToExchange(const PurchasableDef* def,
                                                                                   int32_t preferredInvId);
  // Room for one more of the item's inventory type (a hot-spot den item always fits; types
  // without a limit fit only for a currency exchange, pack status or prize def).
  static bool CanFitInInventory(const IPurchasable* item);
  // A gift of a purchasable def as above; currency, user-variable, badge, name-bar and buddy-card
  // gifts fit; anything else is logged and does not.
  static bool CanFitInInventory(const GiftInfo& gift);
  // The type's limit holds its list plus count; types without a limit: true.
  static bool CanFitInInventory(InventoryType type, int32_t count);
  // A trade: the clothing and den items got less those given, against their limits.
  static bool CanFitInInventory(const std::vector<std::shared_ptr<InventoryItemInfo>>& itemsToGet,
                                const std::vector<std::shared_ptr<InventoryItemInfo>>& itemsToGive);
  // The length of the type's list (0 without one), and its limit plus the increases bought (0
  // without a limit).
  static int32_t GetCurrentInventorySize(InventoryType type);
  static int32_t GetMaxInventorySize(InventoryType type);
  // Global "29300" for each of the type's three inventory-increase items whose bit is used.
  static int32_t GetPurchasedInventoryCount(InventoryType type);
  // Eco credits grow by hours × global "62310" × the den's eco power (power 1 or more), capped
  // at global "62312".
  static void UpdateRedeemableEcoCredits();
  static int32_t RedeemableEcoCredits();
  // Set by the pack-status buy request; nothing clears it during a run.
  inline static bool HasSentPurchaseMembershipEventThisSession = false;
  inline static DateTime LastEcoCreditUpdate;
  inline static double UnredeemedEcoCredits = 0;
  inline static bool NeedsDailySpin = false;
  inline static int32_t MaxAvatars = 0, MaxClothingItems = 0, MaxPetClothingItems = 0, MaxDenItems = 0,
                        MaxDenRooms = 0, MaxDenAudio = 0, MaxGifts = 0, MaxTradeItems = 0, MaxPets = 0,
                        MaxPotions = 0;
  inline static int32_t PetTreasureDailyCount = 0;
  inline static int32_t TotalPoints = 0, PointsTowardNext = 0, PointsNeededForNext = 0;
  inline static int32_t RiftDamageDealtToday = 0;
  inline static std::optional<std::string> ParentEmail;
  inline static ParentEmailState parentEmailState = ParentEmailState::None;
  inline static int32_t AccountExpirationDaysLeft = 0;
  inline static ::AccountStatus accountStatus = ::AccountStatus::Unknown;
  inline static DateTime LastLogin;
  inline static bool IsTradeAndGiftingSuspended = false;
  inline static std::string IsoCountryCode;
  inline static int32_t AdsAvailabilityFlags = 0;
  inline static std::map<AdPlacementType, int32_t> adsViewedToday;
  inline static std::map<AdPlacementType, int32_t> dailyAdMaxes;
  inline static uint32_t PendingFlags = 0;
  inline static int64_t AccountCreatedTs = 0;
  inline static bool HasSentAnalyticsThisSession = false;
  inline static std::string ActiveMissionDefId = "-1";
  inline static std::map<std::string, MissionProgress> Missions;
  // Without a progress record: false. Complete when every task entry reaches its task def's
  // target value (1 when the task def does not exist).
  static bool IsMissionComplete(const std::string& missionDefId);
  // The task's entry in the mission's record reaches its target; false without record or entry.
  static bool IsMissionTaskComplete(const std::string& missionDefId, const std::string& taskDefId);
  // The mission's record exists and its prize was claimed.
  static bool HasClaimedReward(const std::string& missionDefId);
  // None for "0" or an id that names no def.
  static std::shared_ptr<MissionDef> ActiveMissionDef();
  // 0 without the record or the task.
  static int32_t GetMissionTaskProgress(const std::string& missionDefId, const std::string& taskDefId);
  static void SetMissionRewardClaimed(const std::string& missionDefId);
  // Stores the task's progress (making the record when needed); reaching the task's target
  // opens a notice for 5 s whose button opens the missions window, unless the mission is a
  // hidden achievement or the task has no def.
  static void SetMissionProgress(const std::string& missionDefId, const std::string& taskDefId, int32_t progress);

  // --- outfits: inventory ids of clothing put on together ---
  inline static std::vector<std::vector<int32_t>> outfits;
  static int32_t OutfitCount() { return static_cast<int32_t>(outfits.size()); }
  // An index outside the list gives an empty outfit.
  static std::vector<int32_t> GetOutfit(int32_t index);
  static void AddOutfit(std::vector<int32_t> invIds, bool tellServer);
  // An index outside the list is logged and changes nothing.
  static void RemoveOutfit(int32_t index, bool tellServer);
  static void SetOutfits(std::vector<std::vector<int32_t>> list) { outfits = std::move(list); }

  // --- gifts waiting in the inbox, by gift inventory id ---
  inline static std::map<int32_t, std::shared_ptr<GiftInfo>> gifts;
  // A new map of the gifts waiting until the account is a member.
  static std::map<int32_t, std::shared_ptr<GiftInfo>> pendingMembershipGifts();

  // --- treasure hunts done today ---
  inline static std::set<std::string> treasureHuntDefIdsCompletedToday;
  static void SetTreasureHunt(const std::string& huntDefId, DateTime /*time*/) {
    treasureHuntDefIdsCompletedToday.insert(huntDefId);
  }
  static bool IsTreasureHuntAvailable(const std::string& huntDefId) {
    return treasureHuntDefIdsCompletedToday.count(huntDefId) == 0;
  }

  // --- cut-scenes watched on this device (shared by its accounts), setting "DialoguesWatched" ---
  static const std::set<std::string>& WatchedCutscenes();
  static bool HasWatchedCutscene(const std::string& defId) { return WatchedCutscenes().count(defId) != 0; }
  static void MarkCutsceneWatched(const std::string& defId);
  // The ids joined by ',' and the settings flushed at once.
  static void SaveWatchedCutscenes();
  static void ClearWatchedCutscenes();
  static bool LoreBookHasUnwatchedCutscene(const LoreBookDef& book);
  // Forgets the set read (a fresh program run, tests).
  static void ResetWatchedCutscenes() { watchedCutscenes_.reset(); }
  inline static bool AllowAchievements = false;
  inline static XorShifter xorShifter;
  // A persistent emote waiting to be shown, with its data, and the time it has left.
  inline static std::string PendingPersistentEmoteDefId;
  inline static std::string PendingPersistentEmoteData;
  inline static float PersistentEmoteTimer = 0;
  // Time of the last advert viewed (kept by the ad features).
  inline static int64_t lastAdViewedTime = 0;
  // Open pack join requests and pack invitations by pack id (kept by the pack features).
  inline static std::map<int32_t, std::shared_ptr<PackJoinRequestInfo>> MyPackRequests;
  inline static std::map<int32_t, std::shared_ptr<PackJoinRequestInfo>> MyPackInvites;

 private:
  static bool HasParentEmailText();
  static bool SettingsBit(int32_t bit) { return GetUserVarBit("19938", bit); }
  // Sends the bit only when the wanted value differs from the current one.
  static void SetSettingsBit(int32_t bit, bool current, bool wanted, bool inverted);
  inline static std::shared_ptr<UserInfo> user_;
  inline static int32_t numLoginsThisMonth_ = 0;
  inline static std::optional<bool> analyticsSample_;
  inline static std::optional<CollectionHistory> collectionHistory_;
  inline static std::set<std::string> collectionAlerts_;
  inline static std::map<std::string, int32_t> ownedCounts_;
  inline static std::optional<std::set<std::string>> watchedCutscenes_;
};
