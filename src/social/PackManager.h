#pragma once
// The single owner of pack state: the local player's own pack, every pack record seen (by id),
// the last search, the own pack's feed (oldest first, at most MaxFeedEntries, global "45308",
// default 75), the invites and join requests on both sides, the loot and gem-tree flags with the
// gem tree's hourly countdown, and the buddies' pack list (reused for 300 s on production).
// Look-ups answer from fresh records at once and otherwise ask the server ("#pg", "#pm", "b#l")
// and call back on its reply. A started manager applies its own pack replies; the pack event
// manager hands it the feed, member, join, invite and create replies. AssignPack makes a pack the
// local player's, caches it and gives the local player its crest. SetPackCrest records the crests
// asked of it (crestsDrawn) and builds no crest material yet. Main thread only.
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <memory>
#include <vector>

#include "core/SingletonManagerBase.h"
#include "net/replies/social/BuddyMessages.h"

namespace Engine {
class RawImage;
class UITexture;
}  // namespace Engine
struct PackCrestInfo;
struct PackInfo;
struct PackMemberInfo;
class PackFeedInfo;
class Message;
class PackSearchMessage;
class PackInviteListMessage;
class PackRenameFailMessage;
class PackLootAvailableMessage;
class PackStatusBuyMessage;
class PackPointUpdateMessage;
class PackFeedListMessage;
class PackFeedInfoMessage;
class PackMembersMessage;
class PackMemberStatusMessage;
class PackJoinMessage;
class PackCreateMessage;
class PackInviteInfoMessage;
class CollectionsForPackMessage;

class PackManager : public SingletonManagerBase<PackManager> {
  KVRT_TYPE(PackManager, SingletonManagerBase<PackManager>, "PackManager")

 public:
  using BuddyPackList = std::vector<BuddyPackListMessage::Buddy>;
  static constexpr float LAST_BUDDY_LIST_CACHE_TIME = 300.0f;
  static constexpr const char* packNameColored = "[D4D4D4FF]";

  PackManager() = default;
  PackManager(const PackManager& other) : SingletonManagerBase(other) {}
  ~PackManager() override;

  // --- shared state ---
  static void AssignPack(const std::shared_ptr<PackInfo>& pack);
  static void SetPackInfo(const std::shared_ptr<PackInfo>& pack) { AssignPack(pack); }
  // The local player's pack; none before AssignPack and after leaving.
  static std::shared_ptr<PackInfo> MyPack() { return myPack_; }
  static bool inPack() { return myPack_ != nullptr; }
  // A pack seen before; none otherwise.
  static std::shared_ptr<PackInfo> GetPack(int32_t packId);
  // Crest drawing onto a texture or a raw image: records "<icon def id> texture" or
  // "<icon def id> raw image" in call order; no crest material is built or shown yet.
  static void SetPackCrest(const PackCrestInfo& crest, Engine::UITexture* texture, Engine::RawImage* rawImage);
  inline static std::vector<std::string> crestsDrawn;
  static const std::deque<std::shared_ptr<PackFeedInfo>>& Feed() { return feed_; }
  static void Clear();
  inline static bool packsEnabled = false;
  inline static int32_t MaxFeedEntries = 75;
  inline static std::vector<std::shared_ptr<PackInfo>> searchedPackInfo;
  inline static bool packLootAvailable = false;
  inline static bool packGemTreeAvailable = false;
  inline static float gemTreeCountdown = 0;

  // --- look-ups ---
  // True when answered at once (own pack, or a fresh cached one); else asks "#pg" and calls back.
  static bool GetPackInfo(int32_t packId, std::function<void(std::shared_ptr<PackInfo>)> callback);
  static void GetPackMembers(const std::shared_ptr<PackInfo>& pack,
                             std::function<void(std::vector<std::shared_ptr<PackMemberInfo>>)> callback);
  static void GetBuddyPackList(std::function<void(const BuddyPackList&)> callback);
  // With the maintenance switch ("46990") on: closes the packs window, shows "46993", true.
  static bool PopupPacksUnderConstruction();
  // Yes/no popups ("45866"/"45867" to leave, "42258"/"45872" to disband, the message filled with
  // the coloured pack name); "btn_yes" sends the leave request "#pl" (disbanding is leaving as
  // the last member), any other answer nothing.
  static void LeavePack();
  static void DisbandPack();
  // Sends "#rd" (pack id) and forgets the local player's own request to join that pack.
  static void DeleteJoinRequest(int32_t packId);
  static void LootChestRedeemed() { packLootAvailable = false; }
  static void GemTreeRedeemed() { packGemTreeAvailable = false; }

  // --- replies handed over by the pack event manager ---
  static void OnPackFeedList(PackFeedListMessage& message);
  static void OnPackFeedInfo(PackFeedInfoMessage& message);
  static void OnPackMembers(PackMembersMessage& message);
  static void OnPackMemberStatus(PackMemberStatusMessage& message);
  static void OnPackJoin(PackJoinMessage& message);
  static void OnPackCreate(PackCreateMessage& message);
  static void OnInviteInfo(PackInviteInfoMessage& message);
  static void OnPackKick(Message&) {}

  // --- its own listeners ---
  void OnPackSearch(PackSearchMessage& message);
  void OnPackInviteList(PackInviteListMessage& message);
  void OnPackRenameFail(PackRenameFailMessage& message);
  void OnPackLootAvailable(PackLootAvailableMessage& message);
  void OnPackStatusBuy(PackStatusBuyMessage& message);
  void OnPackPointUpdate(PackPointUpdateMessage& message);
  void OnCollectionsForPack(CollectionsForPackMessage& message);
  void OnNewDay(Message& message);

  void MStart() override;
  void MOnDestroy() override;

 private:
  static void AppendFeed(const std::shared_ptr<PackFeedInfo>& entry);
  static void ApplyFeedEntry(const PackFeedInfo& entry);
  static void OnRemovedFromPack();
  void RemoveListeners();

  bool listening_ = false;
  inline static std::shared_ptr<PackInfo> myPack_;
  inline static std::map<int32_t, std::shared_ptr<PackInfo>> packs_;
  inline static std::deque<std::shared_ptr<PackFeedInfo>> feed_;
  inline static BuddyPackList _cachedBuddyPackListResponse;
  inline static bool hasBuddyPackList_ = false;
  inline static float _lastBuddyPackListTime = std::numeric_limits<float>::lowest();
};
