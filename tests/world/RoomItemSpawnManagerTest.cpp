// The room item spawns out of a real bundle file: a chest of "ric" is registered by its UUID and
// placed at its event spawn point; its use ("riu") shows the gift or, refused, removes it at once
// and shows the highlight (or its popup) a second later; a pick-up's use reads no gift; room
// events send their despawn keys; the flower waits behind its camera effect; bad replies are
// logged and change nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/BundleSession.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/Message.h"
#include "core/routines/WaitController.h"
#include "data/catalogue/OfferDefs.h"
#include "data/charts/BundleIDChartData.h"
#include "data/charts/HighlightChartData.h"
#include "data/charts/RoomObjectChartData.h"
#include "data/features/SocialEventDefs.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "model/GiftInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/SentRequest.h"
#include "net/connection/FakeServerManager.h"
#include "net/replies/room/RoomEventData.h"
#include "net/replies/room/RoomEventMessage.h"
#include "net/replies/room/RoomReplyMessages.h"
#include "support/client/NetHarness.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/gifts/UI_Popup_Gift.h"
#include "ui/stores/UI_Window_ItemHighlight.h"
#include "util/GetLayer.h"
#include "world/LevelBase.h"
#include "world/PlayerCamera.h"
#include "world/level/RoomItemSpawnManager.h"
#include "world/RoomManager.h"
#include "world/Touchable.h"
#include "world/fx/PlayerCameraFX.h"
#include "world/fx/TriggerEnterSlip.h"
#include "world/level/LevelEventManager.h"
#include "world/level/RoomEventObjects.h"
#include "world/level/RoomItemSpawn.h"

namespace {

using bundletest::EncodeBundle;
using bundletest::WriteBytes;
using Engine::GameObject;

constexpr const char* kChestPrefix = "assets/bundledassets/roomobjects/chest/";
// Far in the future: ms since 1970.
constexpr const char* kLater = "4102444800000";

// Puts a separator before every field, so the result can be appended straight to a command head:
// {"c-1", "0"} gives "%c-1%0". An empty list gives an empty string and leaves the head as it is.
std::string Joined(const std::vector<std::string>& fields) {
  std::string out;
  for (const std::string& f : fields) out += "%" + f;
  return out;
}

// The tests feed replies in as wire text, split and parsed as messages and sent through
// CoreMessageManager to the listening manager. Loading a model takes frames, so a test waits for
// an item with LoadedItem before it touches it, and moves time on with Seconds.
class RoomItemSpawnManagerTest : public bundletest::BundleSession {
 protected:
  void SetUp() override {
    BundleSession::SetUp();
    // A fatal failure in the base set-up ends just that function, not this one. Going on would use
    // a session that is not ready. Returning here leaves manager_ null, which TearDown allows for.
    if (HasFatalFailure()) return;
    OV::Waiters::WaitController::Init();
    // The gift queue, the list of opened highlight windows and the player's gifts are static and
    // outlive a test, so what an earlier test left would be counted here.
    UI_Popup_Gift::ResetStaticsForTesting();
    UI_Window_ItemHighlight::Opened().clear();
    UserInfo::Me::gifts.clear();
    // The bundles are written to their cache paths before the manager starts. This one prefab
    // serves the five room object defs registered further down, since they share one bundleID.
    WriteBytes(*Def("android_roomobjects_chest")->BundleCacheFilePath(),
               EncodeBundle({{1, std::string(kChestPrefix) + "chest.prefab", "",
                              R"({"name":"RoomChest","components":[{"type":"RoomItemSpawn"},)"
                              R"({"type":"RoomObject_BlossomingFlower"}]})"}}));
    // The sample's flower, peel and petals bundles, as the sample charts name them.
    for (const auto& [bundle, asset, json] :
         std::vector<std::array<std::string, 3>>{
             {"android_roomobjects_blossomingflower", "blossomingflower",
              R"({"name":"BlossomingFlower","components":[{"type":"RoomObject_BlossomingFlower"}]})"},
             {"android_fx_camera_petals", "petals", R"({"name":"FX_Petals"})"},
             {"android_roomobjects_bananapeel", "bananapeel",
              R"({"name":"Peel","children":[{"name":"Slip","components":[{"type":"TriggerEnterSlip","fields":{"colliderTrigger":{"ref":"Slip"}}}]}]})"},
             {"android_roomobjects_bananapeel_attachment", "attachment", R"({"name":"Shine"})"}}) {
      // The asset path follows from the bundle name: "android_roomobjects_bananapeel" loses its
      // first part, its underscores become slashes, and the asset ends up as
      // "assets/bundledassets/roomobjects/bananapeel/bananapeel.prefab".
      std::string prefix = bundle.substr(std::string("android_").size());
      std::replace(prefix.begin(), prefix.end(), '_', '/');
      WriteBytes(*Def(bundle)->BundleCacheFilePath(),
                 EncodeBundle({{1, "assets/bundledassets/" + prefix + "/" + asset + ".prefab", "", json}}));
    }
    rooms_ = GameObject::Create("rooms")->AddComponent<RoomObjectChartData>();
    rooms_->SetInstance();
    // These ids are the ones the room object chart knows here. A test that needs an unknown object
    // uses an id outside this list, such as 12345.
    for (const char* id : {"71207", "63760", "66089", "66664", "79789"}) {
      auto def = std::make_shared<RoomObjectDef>();
      def->defID = id;
      def->bundleID = "RoomObjects/Chest/";
      rooms_->CacheDef(def);
    }
    // The chart starts without highlights. The refused chest test relies on that for its first
    // pass and adds 71232 itself for the second.
    highlights_ = GameObject::Create("highlights")->AddComponent<HighlightChartData>();
    highlights_->SetInstance();
    GameObject* level = GameObject::Create("Level");
    GameObject* spawn = GameObject::Create("Spawn");
    spawn->transform()->SetPosition({1, 0, 2});
    // The level stays inactive until its spawn point is set, so whatever LevelBase does on
    // becoming active finds the point in place.
    level->SetActive(false);
    LevelBase* base = level->AddComponent<LevelBase>();
    base->defaultSpawnPoint = spawn->transform();
    level->SetActive(true);
    GameObject* events = GameObject::Create("RoomEvents");
    GameObject* group = GameObject::Create("Chests");
    group->transform()->SetParent(events->transform(), false);
    group->AddComponent<LevelEventGroup>()->roomObjectDefIDs = {"71207", "66089"};
    // The order of creation gives the spawn indexes: index 0 is the location at x = 5, index 1 the
    // one at x = 7.
    for (float x : {5.0f, 7.0f}) {
      GameObject* location = GameObject::Create("Location");
      location->transform()->SetParent(group->transform(), false);
      location->transform()->SetPosition({x, 0, 5});
    }
    // Added once the group and its locations hang below the object, so the manager starts on a
    // complete tree.
    events->AddComponent<LevelEventManager>();
    windows_ = GameObject::Create("KVRTWindowManager")->AddComponent<KVRTWindowManager>();
    windows_->InitInternal();
    manager_ = GameObject::Create("RoomItemSpawnManager")->AddComponent<RoomItemSpawnManager>();
    manager_->InitInternal();
    manager_->Init();
  }
  void TearDown() override {
    // The manager is shut down while the session it works in still exists. It is null when SetUp
    // returned early.
    if (manager_) manager_->Deinit();
    BundleSession::TearDown();
  }

  // Goes out with SendMessage, while the use and event helpers below go out with
  // SendTaggedMessage. A test that mixed the two up might not reach the manager's listener.
  void Create(const std::vector<std::string>& fields) {
    RoomItemCreateMessage message(XtReader::Split("ric%-1" + Joined(fields)));
    CoreMessageManager::SendMessage(message);
  }
  void Use(const std::vector<std::string>& fields) {
    RoomItemUseMessage message(XtReader::Split("riu%-1" + Joined(fields)));
    CoreMessageManager::SendTaggedMessage(message);
  }
  void Event(const std::vector<std::string>& fields) {
    RoomEventMessage message(XtReader::Split("re%-1" + Joined(fields)));
    CoreMessageManager::SendTaggedMessage(message);
  }
  // Runs frames until the item is registered. It returns a value, so it cannot use a fatal
  // assertion, which needs a void function. On a timeout it records the failure and returns null,
  // and callers must check for that before using the item.
  RoomItemSpawn* LoadedItem(const std::string& uuid) {
    EXPECT_TRUE(Frames([&] { return manager_->GetItem(uuid) != nullptr; })) << uuid;
    return manager_->GetItem(uuid);
  }
  // Time runs at 60 frames a second in this fixture. The added half rounds to the nearest frame:
  // without it a product that falls just below 42, for 0.7 s, would be cut to 41.
  void Seconds(float seconds) { t_->Frames(static_cast<int>(seconds * 60 + 0.5f)); }
  static std::vector<std::string> Gift(int32_t giftInvId) {
    return FakeServerManager::AccessoryGiftRecord("701", giftInvId, -1);
  }
  // The head is taken by value and extended, so the caller's own list stays as it was. A use reply
  // is made this way: the UUID and the result come first, the gift record behind them.
  static std::vector<std::string> With(std::vector<std::string> head, const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  }

  RoomObjectChartData* rooms_ = nullptr;
  HighlightChartData* highlights_ = nullptr;
  KVRTWindowManager* windows_ = nullptr;
  RoomItemSpawnManager* manager_ = nullptr;
};

TEST_F(RoomItemSpawnManagerTest, AChestIsRegisteredAndPlacedAndItsGiftShowsOnUse) {
  // Spawn index -3 of two locations is the second one (the remainder keeps the sign, made positive).
  Create({"c-1", "71207", "0", kLater, "-3"});
  // In C++ -3 % 2 is -1, which made positive is 1, so the chest belongs at x = 7 and not at x = 5.
  RoomItemSpawn* chest = LoadedItem("c-1");
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(chest->def()->defID, "71207");
  EXPECT_FLOAT_EQ(chest->giftPopupDelay(), 1.5f);
  EXPECT_FALSE(chest->isMemberOnly());
  ASSERT_TRUE(chest->expiration());
  // The wire time of 4102444800000 ms is midnight UTC at the start of 1 January 2100. Read in a
  // time zone west of UTC it would still be 2099.
  EXPECT_EQ(chest->expiration()->Year(), 2100);
  EXPECT_FLOAT_EQ(chest->transform()->position().x, 7.0f);
  EXPECT_FLOAT_EQ(chest->transform()->position().z, 5.0f);

  Use(With({"c-1", "1"}, Gift(901)));
  // No frame runs between the reply and these checks, so removal, popup and gift must all come
  // from handling the message itself. The chest pointer stays usable for the same reason: its
  // object has had no frame in which to go away.
  EXPECT_EQ(manager_->ItemCount(), 0u);
  ASSERT_EQ(UI_Popup_Gift::Queue().size(), 1u);
  EXPECT_EQ(UI_Popup_Gift::Queue()[0].giftInfo->invId, 901);
  EXPECT_EQ(UI_Popup_Gift::Queue()[0].gifter, "");
  EXPECT_TRUE(UserInfo::Me::gifts.contains(901));
  EXPECT_TRUE(chest->shrinking()) << "an item without a touched clip is shrunk by the reply";
}

TEST_F(RoomItemSpawnManagerTest, ARefusedChestLeavesAtOnceAndShowsTheHighlightOrItsPopupASecondLater) {
  // The pass without the highlight has to come first. The def cached in the second pass stays in
  // the chart, so in the other order both passes would find it.
  for (const bool withHighlight : {false, true}) {
    SCOPED_TRACE(withHighlight ? "with highlight 71232" : "without it");
    if (withHighlight) {
      auto def = std::make_shared<HighlightDef>();
      def->defID = "71232";
      highlights_->CacheDef(def);
    }
    UI_Window_ItemHighlight::Opened().clear();
    const std::string uuid = withHighlight ? "r-1" : "r-2";
    Create({uuid, "71207", "0", kLater, "0"});
    RoomItemSpawn* chest = LoadedItem(uuid);
    ASSERT_NE(chest, nullptr);
    // The popup's text is looked up as it is queued (the sample charts do not hold it).
    const size_t asked = Logged("Localization defID: 63897");
    // The "0" after the UUID refuses the chest, and no gift record follows it.
    Use({uuid, "0"});
    EXPECT_EQ(manager_->GetItem(uuid), nullptr) << "removed at once";
    EXPECT_TRUE(chest->shrinking());
    Seconds(0.5f);
    EXPECT_TRUE(UI_Window_ItemHighlight::Opened().empty()) << "not before a second";
    EXPECT_EQ(Logged("Localization defID: 63897"), asked);
    // Together with the half second before, 1.2 s have now passed. The two readings enclose the
    // one-second delay from both sides.
    Seconds(0.7f);
    if (withHighlight) {
      EXPECT_EQ(UI_Window_ItemHighlight::Opened(), std::vector<std::string>{"71232"});
      // The two outcomes exclude each other: the highlight window opens and the popup's text is
      // not asked for, or the other way round.
      EXPECT_EQ(Logged("Localization defID: 63897"), asked);
    } else {
      EXPECT_TRUE(UI_Window_ItemHighlight::Opened().empty());
      EXPECT_EQ(Logged("Localization defID: 63897"), asked + 1) << "the OK popup";
    }
    EXPECT_TRUE(UI_Popup_Gift::Queue().empty());
  }
}

TEST_F(RoomItemSpawnManagerTest, MemberChestsPickupsAndUnknownItemsReadNoGift) {
  // A member-only chest opened by a non-member: nothing read, nothing shown.
  Create({"m-1", "63760", "1", kLater, "0"});
  ASSERT_NE(LoadedItem("m-1"), nullptr);
  // The reply itself grants the chest and carries a full gift record, so an empty queue shows that
  // the member flag alone kept the gift from being read. The gift ids differ from case to case,
  // which tells whose gift it was if one slips through.
  Use(With({"m-1", "1"}, Gift(902)));
  EXPECT_TRUE(UI_Popup_Gift::Queue().empty());
  EXPECT_FALSE(UserInfo::Me::gifts.contains(902));

  // A pick-up: one field skipped, no gift read, out of the registry.
  Create({"p-1", "66089", kLater, "1"});
  // A pick-up's create reply has no member flag, so its time stands third, right after the def id.
  // For a chest that place holds the flag and the time comes fourth.
  RoomItemSpawn* pickup = LoadedItem("p-1");
  ASSERT_NE(pickup, nullptr);
  Use(With({"p-1", "skipped"}, Gift(903)));
  // The item still leaves the registry and shrinks, although the field after the UUID is not a
  // result and the record behind it stays unread.
  EXPECT_EQ(manager_->GetItem("p-1"), nullptr);
  EXPECT_TRUE(pickup->shrinking());
  EXPECT_FALSE(UserInfo::Me::gifts.contains(903));

  // An unregistered UUID: the gift stays unread.
  Use(With({"nobody", "1"}, Gift(904)));
  // The set was emptied in SetUp, so this covers gifts 902 and 903 as well as 904.
  EXPECT_TRUE(UserInfo::Me::gifts.empty());
  EXPECT_TRUE(UI_Popup_Gift::Queue().empty());
}

TEST_F(RoomItemSpawnManagerTest, DespawnEventsSendTheirKeys) {
  std::vector<std::string> heard;
  // Capturing the key as a pointer is enough, since it points to a string literal that lives as
  // long as the program.
  for (const char* key : {"OnShovelDespawn", "potDespawn", "BinocularsDespawn", "BlossomingFlowersDespawn", "myGameOver"})
    CoreMessageManager::AddListener(key, MessageCallback<Message>([&heard, key](Message&) { heard.push_back(key); }));
  Event({"73596", "Juniper"});
  Event({"80045", "Juniper"});
  Event({"91820", "Juniper"});
  Event({"94035", "Juniper"});
  // The four events before this one have fixed keys. Here the key is the last field of the event
  // itself, so the name sent must come back unchanged. The comparison below also holds the keys to
  // the order of the events.
  Event({"97713", "Juniper", "myGameOver"});
  EXPECT_EQ(heard, (std::vector<std::string>{"OnShovelDespawn", "potDespawn", "BinocularsDespawn",
                                             "BlossomingFlowersDespawn", "myGameOver"}));
}

TEST_F(RoomItemSpawnManagerTest, ASecondFlowerEventReplacesTheWaitAndALevelChangeSpawnsNothing) {
  StartObjectCache();
  GameObject* cameraObject = GameObject::Create("PlayerCamera");
  cameraObject->AddComponent<PlayerCamera>();
  cameraObject->AddComponent<PlayerCameraFX>();
  ASSERT_NE(PlayerCamera::instance(), nullptr);
  // The level is set before the first event because the spawn depends on it: the last part of this
  // test changes it during the wait and expects no flower.
  RoomManager::currentLevelID = "1446";
  const std::string started = "0";  // long ago by the device clock; no network manager: elapsed counts as 0
  Event({"94034", "Juniper", "0", started, kLater});
  Seconds(10);
  Event({"94034", "Juniper", "0", started, kLater});
  // Each flower shows the camera's flower effect (the sample's petals).
  EXPECT_EQ(Logged("#CameraFX# 66761 shown on PlayerCamera"), 2u);
  Seconds(10);
  // This is 20 s after the first event but 10 s after the second. A first wait still running would
  // have placed a flower by now, while the second has more time to go.
  EXPECT_TRUE(Engine::FindObjectsOfType<RoomObject_BlossomingFlower>().empty()) << "the first wait was cancelled";
  ASSERT_TRUE(Frames([] { return !Engine::FindObjectsOfType<RoomObject_BlossomingFlower>().empty(); }));
  // Two more seconds give a possible second flower time to appear, so the count of one below means
  // something.
  Seconds(2);
  const auto flowers = Engine::FindObjectsOfType<RoomObject_BlossomingFlower>();
  ASSERT_EQ(flowers.size(), 1u);
  EXPECT_EQ(flowers[0]->expiration->Year(), 2100);

  // The flower from the first part has to go, or the search at the end would find it and fail.
  Engine::Object::Destroy(flowers[0]->gameObject());
  Event({"94034", "Juniper", "0", started, kLater});
  // Changed after the event but before its wait ends. The spawn has to notice at the end of the
  // wait that the player is somewhere else.
  RoomManager::currentLevelID = "1448";
  Seconds(20);
  EXPECT_TRUE(Engine::FindObjectsOfType<RoomObject_BlossomingFlower>().empty()) << "the level changed";
  // The level id is static, so it is cleared for the tests that follow.
  RoomManager::currentLevelID.reset();
}

TEST_F(RoomItemSpawnManagerTest, EachBananaPeelLandsOnItsPlaceWithItsSlipTriggerAndGoesAfter35Seconds) {
  StartObjectCache();
  // The chest bundle is overwritten with a peel model before anything loads it. The BundleIDDef
  // cached below, with id 86572, leads to this path.
  WriteBytes(*Def("android_roomobjects_chest")->BundleCacheFilePath(),
             EncodeBundle({{1, std::string(kChestPrefix) + "chest.prefab", "",
                            R"({"name":"Peel","children":[{"name":"Slip","components":[{"type":"TriggerEnterSlip","fields":{"colliderTrigger":{"ref":"Slip"}}}]}]})"}}));
  auto* bundleIds = GameObject::Create("bundleIds")->AddComponent<BundleIDChartData>();
  bundleIds->SetInstance();
  auto peel = std::make_shared<BundleIDDef>();
  peel->defID = "86572";
  peel->path = "RoomObjects/Chest";
  bundleIds->CacheDef(peel);
  // After the name comes the number of peels, 2, and then three coordinates for each: (1, 0, 2)
  // and (-4, 0, 6).
  Event({"86569", "Juniper", "2", "1", "0", "2", "-4", "0", "6"});
  // The slip triggers of the placed peels (the object cache keeps the model's original too).
  auto placed = [] {
    std::vector<TriggerEnterSlip*> slips;
    for (TriggerEnterSlip* slip : Engine::FindObjectsOfType<TriggerEnterSlip>())
      if (slip->fixLayerCalls > 0) slips.push_back(slip);
    return slips;
  };
  ASSERT_TRUE(Frames([&] { return placed().size() == 2; }));
  // These references turn false once their object is destroyed, so they can be tested after the
  // peels are gone. Plain pointers would dangle by then.
  std::vector<Engine::Ref<GameObject>> parents;
  for (TriggerEnterSlip* slip : placed()) {
    EXPECT_EQ(slip->fixLayerCalls, 1);
    EXPECT_EQ(slip->gameObject()->layer(), GetLayer::PlayerInteract());
    // Two steps up: the trigger sits on "Slip", its parent is the peel model, and that one hangs
    // below the parent made for the place.
    GameObject* parent = slip->transform()->parent()->parent()->gameObject();
    EXPECT_EQ(parent->name(), "BananaParent");
    parents.emplace_back(parent);
  }
  ASSERT_EQ(parents.size(), 2u);
  std::vector<float> xs = {parents[0]->transform()->position().x, parents[1]->transform()->position().x};
  // The order in which the search finds the triggers is not relied on, so the x values are sorted
  // before the comparison.
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(xs, (std::vector<float>{-4, 1}));
  Seconds(34);
  EXPECT_TRUE(parents[0] && parents[1]);
  // The peels still stand at 34 s and are gone at 36 s, which encloses the 35 seconds counted from
  // the moment they were placed.
  Seconds(2);
  EXPECT_FALSE(parents[0] || parents[1]) << "gone 35 s after the model came";
}

TEST_F(RoomItemSpawnManagerTest, BadRepliesAreLoggedOrIgnoredAndChangeNothing) {
  Create({"u-1", "12345", "0", kLater, "0"});
  Create({"t-1", "71207", "0", "soon", "0"});
  Create({"b-1", "63788", "Juniper", "x", "55555"});
  Create({"s-1", "71207", "0"});
  // A pot of gold whose data is of another kind.
  RoomEventMessage other;
  // Built by hand and given straight to the handler, because the id and the kind of data have to
  // disagree.
  other.DefID = "80044";
  other.EventData = std::make_shared<RoomEventData_DayToggle>();
  manager_->OnRoomEvent(other);
  // Loading takes frames, so an item wrongly accepted would turn up after the calls above. A
  // second of frames gives it time to be counted.
  Seconds(1);
  EXPECT_EQ(manager_->ItemCount(), 0u);
  // The two are t-1, whose time "soon" is not a number, and s-1, which ends after the member flag.
  EXPECT_EQ(Logged("#RoomItem# Bad \"ric\" of 71207"), 2u);
  EXPECT_EQ(Logged("cPotionDef is NULL"), 1u);
  EXPECT_EQ(Logged("#RoomItem# Room object"), 0u);
}

}  // namespace

namespace {

// The item's own road on the wire: a tap sends "riu" after the gift delay, and an item without a
// touched clip waits, shrunk, for the reply, which still finds it and shows the gift.
class RoomItemSpawnTapTest : public ::testing::Test {
 protected:
  // The harness runs at 0.1 s a frame, which is why Seconds multiplies by 10 in this fixture.
  // Nothing is loaded from a bundle here: tests build their chest by hand and register it.
  RoomItemSpawnTapTest() : net_(true, 0.1) {
    OV::Waiters::WaitController::Init();
    UI_Popup_Gift::ResetStaticsForTesting();
    UserInfo::Me::gifts.clear();
    manager_ = GameObject::Create("RoomItemSpawnManager")->AddComponent<RoomItemSpawnManager>();
    manager_->InitInternal();
    manager_->Init();
  }
  // This body runs before the members are destroyed, so the manager is shut down while the harness
  // still exists.
  ~RoomItemSpawnTapTest() override { manager_->Deinit(); }

  // Builds a chest as a root with a touchable lid and hands the lid back through target. The lid
  // must exist and Setup must be done before MStart, which prepares the item for taps. AddItem
  // comes last and lets a reply find the item by its UUID.
  RoomItemSpawn* Chest(const std::string& uuid, bool memberOnly, Touchable*& target) {
    GameObject* root = GameObject::Create("RoomChest");
    GameObject* lid = GameObject::Create("ChestLid");
    lid->transform()->SetParent(root->transform(), false);
    target = lid->AddComponent<Touchable>();
    auto* item = root->AddComponent<RoomItemSpawn>();
    auto def = std::make_shared<RoomObjectDef>();
    def->defID = "71207";
    item->Setup("", uuid, def, std::nullopt, memberOnly, RoomItemSpawnManager::kGiftDelaySeconds);
    item->MStart();
    manager_->AddItem(uuid, item);
    return item;
  }
  std::vector<std::string> UsesSent() {
    std::vector<std::string> uuids;
    // Collects the UUIDs in the order the requests were sent. at(0) throws on a request without
    // parameters, so a malformed one fails the test.
    for (const SentRequest& r : net_.Sent())
      if (r.command == "riu") uuids.push_back(r.parameters.at(0));
    return uuids;
  }
  void Seconds(float seconds) { net_.t().Frames(static_cast<int>(seconds * 10 + 0.5f)); }

  TestSupport::NetHarness net_;
  RoomItemSpawnManager* manager_ = nullptr;
};

TEST_F(RoomItemSpawnTapTest, ATappedChestAsksToBeUsedAndItsReplyStillFindsIt) {
  Touchable* lid = nullptr;
  // Held as a reference, since the test must be able to see that the object is destroyed at the
  // end.
  const Engine::Ref<RoomItemSpawn> chest(Chest("c-9", false, lid));
  lid->TouchTap();
  EXPECT_FALSE(lid->enabled()) << "no second tap";
  Seconds(1.2f);
  EXPECT_TRUE(UsesSent().empty()) << "the request waits for the gift delay";
  ASSERT_TRUE(chest) << "shrunk, it waits for the reply";
  EXPECT_EQ(manager_->GetItem("c-9"), chest.get());
  // The request goes out between 1.2 s and 1.7 s after the tap. Through all that time the item has
  // to stay registered, or the reply could not be matched to it.
  Seconds(0.5f);
  EXPECT_EQ(UsesSent(), std::vector<std::string>{"c-9"});

  const std::vector<std::string> gift = FakeServerManager::AccessoryGiftRecord("701", 905, -1);
  std::string payload = "riu%-1%c-9%1";
  for (const std::string& f : gift) payload += "%" + f;
  RoomItemUseMessage reply(XtReader::Split(payload));
  CoreMessageManager::SendTaggedMessage(reply);
  // The gift is queued while the message is handled. The object goes a little later, within the
  // three frames that follow.
  ASSERT_EQ(UI_Popup_Gift::Queue().size(), 1u);
  EXPECT_EQ(UI_Popup_Gift::Queue()[0].giftInfo->invId, 905);
  Seconds(0.3f);
  EXPECT_FALSE(chest) << "destroyed once the reply came";
  EXPECT_EQ(manager_->ItemCount(), 0u);
}

TEST_F(RoomItemSpawnTapTest, AMemberOnlyChestIgnoresANonMembersTap) {
  UserInfo::Me::SetUser(UserInfo::Create("me", UserNameStatus{}, 7));
  Touchable* lid = nullptr;
  const Engine::Ref<RoomItemSpawn> chest(Chest("m-9", true, lid));
  lid->TouchTap();
  // Two seconds is longer than the 1.7 s by which an open chest's request has left, so an empty
  // list means that none was started.
  Seconds(2);
  EXPECT_TRUE(lid->enabled()) << "it can be tapped again";
  EXPECT_TRUE(UsesSent().empty());
  EXPECT_FALSE(chest->shrinking());
  // The user is static and would otherwise stay signed in for later tests.
  UserInfo::Me::SetUser(nullptr);
}

}  // namespace
