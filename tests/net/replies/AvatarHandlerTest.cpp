// Avatar and item replies routed through the router, watched on the bus and in the player model.
#include "net/handlers/avatar/AvatarHandler.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "core/LoadingManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/Message.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/AvatarDef.h"
#include "engine/GameObject.h"
#include "model/AvatarInfo.h"
#include "model/ClothingInfo.h"
#include "model/GiftInfo.h"
#include "model/ItemDefs.h"
#include "model/UserFitData.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/AvatarListMessage.h"
#include "net/replies/XtRouter.h"
#include "net/replies/avatar/AvatarCreateMessage.h"
#include "net/replies/avatar/AvatarGetMessage.h"
#include "net/replies/avatar/AvatarMessages.h"
#include "net/replies/avatar/AvatarUpdateMessage.h"
#include "net/replies/avatar/ItemMessages.h"
#include "net/replies/avatar/ItemUseMessage.h"
#include "net/requests/AvatarXtHandler.h"
#include "social/PackManager.h"
#include "support/ScopedTimeZone.h"
#include "support/client/NetHarness.h"
#include "model/NameBadgeData.h"

namespace {

using Strings = std::vector<std::string>;

// An avatar record after its def id: inventory id, shop id, metadata, upgrades, name, colours,
// pattern, eye, eyelashes, pet level, tier effects, options, no attributes.
Strings AvatarRecordFields(const std::string& defId, const std::string& invId, const std::string& name) {
  // The closing "0" is the attribute count, so the record ends there and further parts can be
  // joined straight on. The handler reads by position: a field added to the record must be added
  // here at the same place.
  return {defId, invId, "0", "", "", name, "b1", "b2", "pc", "ec", "ec2", "pt", "ey", "1", "0", "0", "3", "0"};
}

// One accessory of the "ag" list: def id, inventory id, shop id, metadata, upgrades, four colours.
Strings AccessoryFields(const std::string& defId, const std::string& invId) {
  return {defId, invId, "0", "", "", "c1", "c2", "c3", "c4"};
}

// Flattens the parts into one field list, so a test can put a record between its own header and
// tail fields. An empty part adds nothing.
Strings Join(std::initializer_list<Strings> parts) {
  Strings all;
  for (const Strings& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Routes hand-made field lists through the real router and checks both the posted messages and the
// player model. The local player is "Me" with user id 1, and item definitions come from defs_
// instead of real data.
class AvatarHandlerTest : public ::testing::Test {
 protected:
  AvatarHandlerTest() {
    loading_ = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
    UserInfo::Clear();
    // Looks definitions up in defs_ and gives null for an unknown id, which lets a test send an
    // item without a definition. The lambda holds this, so the destructor must reset the hooks
    // before the fixture is gone.
    ItemDefs::Hooks().getDef = [this](InventoryType kind, std::string_view id) -> std::shared_ptr<BaseDef> {
      const auto it = defs_.find({kind, std::string(id)});
      return it == defs_.end() ? nullptr : it->second;
    };
    AddDef<AvatarDef>(InventoryType::Avatar, "av1");
    AddDef<AvatarDef>(InventoryType::Avatar, "av2");
    AddDef<AvatarAccessoryDef>(InventoryType::AvatarAccessory, "acc1");
    AddDef<AvatarAccessoryDef>(InventoryType::AvatarAccessory, "acc2");
    me_ = UserInfo::Create("Me", UserNameStatus::Moderated, 1);
    UserInfo::Me::SetUser(me_);
    // The switch decides whether an "ag" reply is read with pack fields, so it needs a known value
    // in each test; one test turns it on.
    PackManager::packsEnabled = false;
  }
  // The users, the local player's values, the hooks and the pack switch are static and would
  // otherwise leak into the next test.
  ~AvatarHandlerTest() override {
    PackManager::packsEnabled = false;
    UserInfo::Me::AvatarInvId = 0;
    UserInfo::Me::Gems = 0;
    UserInfo::Me::SetUser(nullptr);
    UserInfo::Clear();
    ItemDefs::ResetHooks();
    loading_->DeinitInternal();
    Engine::Object::DestroyImmediate(loading_->gameObject());
  }
  // Registers a bare definition with nothing but its id. A definition must be added before a reply
  // that names it is routed.
  template <class T>
  void AddDef(InventoryType kind, const std::string& id) {
    auto def = std::make_shared<T>();
    def->defID = id;
    defs_[{kind, id}] = def;
  }
  // The first field is the reply code by which the router chooses the handler; the rest must stand
  // in the order of the wire.
  static void Route(Strings fields) {
    Xt::XtRouter::OnStringMessage(std::make_shared<const Strings>(std::move(fields)));
  }
  // Copies of the payloads of T posted under `key` (and `tag`) from now on: the bus lends a
  // payload for the call only.
  template <class T>
  std::shared_ptr<std::vector<T>> Watch(std::string_view key, std::string_view tag = "") {
    // The list is shared with the listener, so it stays valid for as long as either side holds it.
    // An empty tag is the default and hears tagged posts too.
    auto seen = std::make_shared<std::vector<T>>();
    CoreMessageManager::AddListener<T>(key, [seen](T& m) { seen->push_back(m); }, tag);
    return seen;
  }

  // Declared first and so destroyed last, after the other members.
  TestSupport::NetHarness net_;
  LoadingManager* loading_ = nullptr;
  std::map<std::pair<InventoryType, std::string>, std::shared_ptr<BaseDef>> defs_;
  std::shared_ptr<UserInfo> me_;
};

TEST_F(AvatarHandlerTest, ABuyThatFailedCreatesNothingAndOneThatWorkedGivesTheLocalAvatar) {
  std::vector<bool> success;
  CoreMessageManager::AddListener<AvatarBuyMessage>(
      "Network.aa", [&](AvatarBuyMessage& m) { success.push_back(m.Success()); });
  // A result of 0 still posts the message, with Success() false, but must leave the avatar list
  // empty. The same fields with 1 create avatar 55 named Bob.
  Route({"ab", "-1", "0", "55", "av1", "Bob"});
  EXPECT_TRUE(me_->AvatarList().empty());
  Route({"ab", "-1", "1", "55", "av1", "Bob"});
  EXPECT_EQ(success, (std::vector<bool>{false, true}));
  const auto made = me_->GetAvatarByInvId(55);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->LocalizedNameText(), "Bob");
  EXPECT_EQ(made->defID(), "av1");
}

// The number after the avatar record is a set of bits that tells which optional fields follow.
// Each case gives the bits and exactly their fields, so reading one too many or too few shows up
// at AtEnd.
TEST_F(AvatarHandlerTest, AnEnteringAvatarReadsOnlyTheFieldsOfItsFlags) {
  struct Case {
    const char* name;
    Strings optional;
    AccountType account;
    int32_t nameBar;
    size_t effects;
    int32_t packId;
  };
  // A crest takes nine fields, after the pack id.
  const Strings crest = {"i", "ip", "ic1", "ic2", "s", "sc", "sp", "spc1", "spc2"};
  // Bits add up: 3 is 1 + 2, so an account type (2, premium) and then a name bar (5) follow. 8
  // brings one field and 128 none. 256 brings a status effect and 512 a pack id with its crest.
  const Case cases[] = {
      {"none", {"0"}, AccountType::NonMember, 0, 0, 0},
      {"blend colour takes one field", {"8", "blend"}, AccountType::NonMember, 0, 0, 0},
      {"custom adventure takes none", {"128"}, AccountType::NonMember, 0, 0, 0},
      {"account and name bar", {"3", "2", "5"}, AccountType::PremiumMember, 5, 0, 0},
      {"effects", {"256", "1", "fx", "80", "30", "cause", "9"}, AccountType::NonMember, 0, 1, 0},
      {"pack", Join({{"512", "77"}, crest}), AccountType::NonMember, 0, 0, 77},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without clearing, Bob would keep values from the case before: the premium account of the
    // third case would spoil the NonMember expected in the fourth.
    UserInfo::Clear();
    CoreMessageManager::FastPlayModeReset();
    auto seen = Watch<AvatarCreateMessage>("Network.ac");
    // After the code come room 12, user 20, the name, a 2, level 14, three coordinates, a
    // rotation, the action, the flying flag and the name badge. The avatar record and the optional
    // fields follow.
    Route(Join({{"ac", "12", "20", "Bob", "2", "14", "1.5", "0", "-2", "90", "act", "1", "4,L,0,4,B,0,0,,0"},
                AvatarRecordFields("av1", "300", "Blue"),
                c.optional}));
    ASSERT_EQ(seen->size(), 1u);
    const AvatarCreateMessage& m = seen->front();
    EXPECT_TRUE(m.Data.AtEnd()) << "every field read, none beyond";
    EXPECT_EQ(m.IssRoomID, 12);
    EXPECT_EQ(m.ActionDefID, "act");
    EXPECT_TRUE(m.IsFlying);
    EXPECT_EQ(m.StatusEffectData.size(), c.effects);
    EXPECT_EQ(m.PrimaryPetInfo, nullptr);
    const auto bob = UserInfo::GetBySfsUserId(20);
    ASSERT_NE(bob, nullptr);
    EXPECT_EQ(bob->userName(), "Bob");
    EXPECT_EQ(bob->level, 14);
    EXPECT_EQ(bob->accountType, c.account);
    EXPECT_EQ(bob->nameBarData, c.nameBar);
    EXPECT_EQ(bob->PackId, c.packId);
    EXPECT_TRUE(bob->Pets().empty());
    ASSERT_NE(bob->CurrentAvInfo, nullptr);
    // The current avatar must be the very object held in the user's list, not a copy, or later
    // updates by inventory id would miss it.
    EXPECT_EQ(bob->CurrentAvInfo, bob->GetAvatarByInvId(300));
    EXPECT_EQ(bob->CurrentAvInfo->colorBody1DefID(), "b1");
    EXPECT_EQ(bob->CurrentAvInfo->persistentEmote, nullptr);
    EXPECT_EQ(bob->CurrentAvInfo->activeEmote, nullptr);
  }
  // Looks at what the last case left behind, so the "pack" case must stay last in the table.
  const auto bob = UserInfo::GetByUserName("Bob");
  ASSERT_TRUE(bob->CurrentPackCrestInfo.has_value());
  EXPECT_EQ(bob->CurrentPackCrestInfo->shapePatternColor2DefId, "spc2");
}

// "ag": Bob's full look, with his name badge and buddy card empty (their defaults).
Strings AvatarGetFields(const std::string& result, Strings accessories, Strings pack, Strings fits) {
  // The pack part stands in the middle: pass it empty while packs are off and filled while they
  // are on, since the reply itself does not tell which form it has. The 12 before it is the level,
  // and the 2 after it counts the badges.
  return Join({{"ag", "-1", "Bob", result, "2", "1", "2", "1700000000"},
               AvatarRecordFields("av1", "300", "Blue"),
               accessories,
               {"0", "0", "12"},
               pack,
               {"2", "badgeA", "badgeB", "", ""},
               fits});
}

// Avatar 300 wears item 9 before the reply. The reply lists 41, 42 and 43, of which 42 has the
// unknown def "gone". Its nine fields must still be read past, or 43 would be misread; the avatar
// ends up wearing 41 and 43.
TEST_F(AvatarHandlerTest, AFullLookReplacesAKnownAvatarsAccessoriesAndSkipsUnknownOnes) {
  auto bob = UserInfo::Create("Bob", UserNameStatus::Unknown, 20);
  auto known = AvatarInfo::CreateAvatar(bob, 300);
  auto old = std::make_shared<ClothingInfo>();
  old->invId = 9;
  known->SetEquipped(old, true);
  // A fit stored beforehand for the avatar in the reply, to show that a fit count of 0 does not
  // clear it.
  auto fits = std::make_shared<UserFitData>();
  fits->AddFitFromString("av1", "acc1|0|1|2|3|4|5|6|7");
  bob->userFitData = fits;
  auto tagged = Watch<AvatarGetMessage>("Network.ag", "Bob");
  // A second watcher under another name, to show that the message is posted for Bob's tag and not
  // for others.
  auto other = Watch<AvatarGetMessage>("Network.ag", "Ann");

  Route(AvatarGetFields("1", Join({{"3"}, AccessoryFields("acc1", "41"), AccessoryFields("gone", "42"),
                                   AccessoryFields("acc2", "43")}),
                        {}, {"0"}));
  ASSERT_EQ(tagged->size(), 1u);
  EXPECT_TRUE(other->empty());
  const AvatarGetMessage& m = tagged->front();
  EXPECT_TRUE(m.Data.AtEnd());
  EXPECT_EQ(m.AvatarInfo, known) << "the held record is updated";
  std::vector<int32_t> worn;
  for (const auto& a : known->GetEquippedAccessories()) worn.push_back(a->invId);
  EXPECT_EQ(worn, (std::vector<int32_t>{41, 43})) << "the old one is off, the unknown def skipped";
  ASSERT_EQ(bob->avatarAccessories().size(), 2u);
  EXPECT_EQ(bob->avatarAccessories()[1]->color4DefID(), "c4");
  EXPECT_EQ(known->colorPatternDefID(), "pc");
  EXPECT_EQ(bob->accountType, AccountType::PremiumMember);
  EXPECT_TRUE(bob->isGuide);
  EXPECT_EQ(bob->userNameStatus, UserNameStatus::Moderated);
  EXPECT_EQ(bob->level, 12) << "with packs off the badges follow the level";
  EXPECT_EQ(bob->unlockedBadges, (std::set<std::string>{"badgeA", "badgeB"}));
  EXPECT_EQ(bob->PackId, 0);
  EXPECT_EQ(bob->userFitData, fits);
  EXPECT_NE(fits->GetUserFitsForAvatar("av1"), nullptr) << "a fit count of 0 keeps the fits";
}

TEST_F(AvatarHandlerTest, AFullLookReadsPackFieldsOnlyWhilePacksAreOnAndItsFitsReplaceAnotherPlayers) {
  // Turned on before routing, so that the filled pack part is read. The destructor turns it off
  // again.
  PackManager::packsEnabled = true;
  auto bob = UserInfo::Create("Bob", UserNameStatus::Unknown, 20);
  auto fits = std::make_shared<UserFitData>();
  fits->AddFitFromString("av2", "acc1|0|1|2|3|4|5|6|7");
  bob->userFitData = fits;
  auto seen = Watch<AvatarGetMessage>("Network.ag");
  // Pack 7, language 3, the nine crest fields, then the owner Ann. One fit follows, without an
  // avatar id of its own.
  Route(AvatarGetFields("1", {"0"}, {"7", "3", "i", "ip", "ic1", "ic2", "s", "sc", "sp", "spc1", "spc2", "Ann", "2"},
                        {"1", "acc2|0|5|0|0|0|0|0|0"}));
  ASSERT_EQ(seen->size(), 1u);
  const AvatarGetMessage& m = seen->front();
  EXPECT_TRUE(m.Data.AtEnd());
  EXPECT_EQ(m.PackId, 7);
  EXPECT_EQ(m.PackLanguage, 3);
  EXPECT_EQ(m.PackOwnerUsername, "Ann");
  ASSERT_TRUE(m.PackCrestInfo.has_value());
  EXPECT_EQ(m.PackCrestInfo->iconDefId, "i");
  EXPECT_EQ(bob->PackId, 7);
  // Bob's fits were for av2 and the reply is about av1. The same UserFitData object is kept, its
  // av2 entry goes, and the new fit is filed under av1.
  EXPECT_EQ(fits->GetUserFitsForAvatar("av2"), nullptr) << "another player's fits are cleared first";
  const auto* added = fits->GetUserFitsForAvatar("av1");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->size(), 1u);
}

TEST_F(AvatarHandlerTest, AnUnavailableLookHasNoAvatarAndAnEmptyTag) {
  auto seen = Watch<AvatarGetMessage>("Network.ag");
  // A result of 3 ends the reply right after it. No avatar fields may be read, no user is created
  // for Bob, and the message is posted without a tag.
  Route({"ag", "-1", "Bob", "3"});
  ASSERT_EQ(seen->size(), 1u);
  EXPECT_EQ(seen->front().AvatarInfo, nullptr);
  EXPECT_EQ(seen->front().GetTag(), "");
  EXPECT_EQ(UserInfo::GetByUserName("Bob"), nullptr);
}

// The reply holds 1700000000 seconds, which is 22:13 in UTC. In the POSIX form "EST5" the zone
// lies five hours behind UTC, so the stored hour must be 22 - 5 = 17.
TEST_F(AvatarHandlerTest, TheLastLogInIsStoredAsLocalTime) {
  struct Case {
    const char* zone;
    int32_t hour;
  };
  for (const Case& c : {Case{"UTC0", 22}, Case{"EST5", 17}}) {
    SCOPED_TRACE(c.zone);
    TestSupport::ScopedTimeZone zone(c.zone);
    Route(AvatarGetFields("1", {"0"}, {}, {"0"}));
    const auto bob = UserInfo::GetByUserName("Bob");
    ASSERT_NE(bob, nullptr);
    EXPECT_EQ(bob->lastLoginTime.Hour(), c.hour) << "2023-11-14 22:13:20 UTC";
    EXPECT_EQ(bob->lastLoginTime.Minute(), 13);
  }
}

// Listeners to the recycling reply run before the balance is announced. The first reply names no
// avatar and removes none; the second names avatar 5, so 6 remains. Both carry a balance, and the
// last one, 130, stays as the gem count.
TEST_F(AvatarHandlerTest, RecyclingPostsTheRepliesThenTheGemBalance) {
  AvatarInfo::CreateAvatar(me_, 5);
  AvatarInfo::CreateAvatar(me_, 6);
  std::vector<std::string> order;
  CoreMessageManager::AddListener<AvatarKillMessage>("Network.ak",
                                                     [&](AvatarKillMessage& m) { order.push_back("ak:" + std::to_string(m.CurrencyBalance())); });
  // The balance is announced as a generic message with named parameters; the trailing 0 in
  // "cu:120:0" is the currency type of gems.
  CoreMessageManager::AddListener("Network.cu", [&](Message& m) {
    order.push_back("cu:" + std::to_string(m.GetParam<int32_t>("currencyBalance")) + ":" +
                    std::to_string(static_cast<int32_t>(m.GetParam<CurrencyType>("currencyType"))));
  });
  Route({"ak", "-1", "120"});
  EXPECT_EQ(me_->AvatarList().size(), 2u);
  Route({"ak", "-1", "130", "5"});
  EXPECT_EQ(order, (Strings{"ak:120", "cu:120:0", "ak:130", "cu:130:0"}));
  ASSERT_EQ(me_->AvatarList().size(), 1u);
  EXPECT_EQ(me_->AvatarList()[0]->invId, 6);
  EXPECT_EQ(UserInfo::Me::Gems, 130);
}

TEST_F(AvatarHandlerTest, AvatarListsForTheLocalPlayerAndForOthers) {
  auto seen = Watch<AvatarListMessage>("Network.al");
  net_.t().log().Clear();
  // A list for a user who is not known is logged and still posted, with no avatars, so a waiting
  // listener gets its answer.
  Route({"al", "-1", "Stranger", "1", "8", "Name"});
  EXPECT_TRUE(net_.t().log().Contains(
      "Received an avatarList for userName=Stranger but we have no UserInfo for them!"));
  // The id of the worn avatar is set before the list arrives; the handler uses it to make 301 the
  // current avatar.
  UserInfo::Me::AvatarInvId = 301;
  // The local player's list has full avatar records, while another player's has pairs of inventory
  // id and name. Such pairs go into the user's model and not into the message's Avatars.
  Route(Join({{"al", "-1", "Me", "2"}, AvatarRecordFields("av1", "300", "One"), AvatarRecordFields("av2", "301", "Two")}));
  auto bob = UserInfo::Create("Bob", UserNameStatus::Moderated, 20);
  Route({"al", "-1", "Bob", "1", "8", "Spot"});
  ASSERT_EQ(seen->size(), 3u);
  EXPECT_TRUE((*seen)[0].Avatars.empty());
  EXPECT_TRUE((*seen)[1].IsMine);
  ASSERT_EQ((*seen)[1].Avatars.size(), 2u);
  EXPECT_EQ(me_->CurrentAvInfo, me_->GetAvatarByInvId(301));
  EXPECT_EQ(me_->CurrentAvInfo->defID(), "av2");
  EXPECT_TRUE((*seen)[2].Avatars.empty());
  ASSERT_NE(bob->GetAvatarByInvId(8), nullptr);
  EXPECT_EQ(bob->GetAvatarByInvId(8)->LocalizedNameText(), "Spot");
}

TEST_F(AvatarHandlerTest, ASwitchChangesAnotherPlayersLookButNotTheLocalOne) {
  // The local avatar has a colour that the reply would overwrite, to show that a switch relayed
  // back to its own sender changes nothing.
  auto mine = AvatarInfo::CreateAvatar(me_, 300);
  mine->setColorBody1DefID("mine");
  auto bob = UserInfo::Create("Bob", UserNameStatus::Moderated, 20);
  auto tagged = Watch<AvatarSwitchMessage>("Network.as", "20");
  // The look ends with an attribute count of 1, its name and value, and the metadata as JSON text.
  const Strings look = {"av2", "k1", "k2", "kp", "ke", "ke2", "pat", "eye", "1", "6", "Rex", "", "1", "trait", "x",
                        "{\"fav\":\"1\"}"};
  Route(Join({{"as", "-1", "1", "1", "300"}, look}));
  EXPECT_EQ(mine->colorBody1DefID(), "mine");
  // User 20 had no avatar 400, so it is created, filled from the look and made current.
  Route(Join({{"as", "-1", "1", "20", "400"}, look}));
  ASSERT_EQ(tagged->size(), 1u);
  const auto theirs = bob->GetAvatarByInvId(400);
  ASSERT_NE(theirs, nullptr);
  EXPECT_EQ(bob->CurrentAvInfo, theirs);
  EXPECT_EQ(theirs->defID(), "av2");
  EXPECT_EQ(theirs->colorBody1DefID(), "k1");
  EXPECT_EQ(theirs->eyeDefID(), "eye");
  EXPECT_EQ(theirs->ExtraAvatarOptions(), 6);
  EXPECT_EQ(theirs->LocalizedNameText(), "Rex");
  EXPECT_EQ(theirs->Attributes, (ActorInfo::AttributeMap{{"trait", "x"}}));
  EXPECT_EQ(theirs->GetMetaDataString("fav"), "1");
}

TEST_F(AvatarHandlerTest, RelayedNodesKeepTheirOrderAndFieldCounts) {
  auto seen = Watch<AvatarUpdateMessage>("Network.au");
  // Two avatars: user 20 with two nodes, user 21 with one. A node starts with its type, then three
  // coordinates and a rotation; type 3 adds a slide id and type 5 an action id, while type 1 adds
  // nothing. A wrong count would shift the nodes after it.
  Route({"au", "-1", "2", "20", "2", "3", "1", "2", "3", "90", "slide9", "1", "4", "5", "6", "180", "21", "1", "5",
         "0", "0", "0", "0", "wave"});
  ASSERT_EQ(seen->size(), 1u);
  const AvatarUpdateMessage& m = seen->front();
  EXPECT_TRUE(m.Data.AtEnd()) << "a slide node has six fields, a move five";
  ASSERT_EQ(m.Avatars.size(), 2u);
  ASSERT_EQ(m.Avatars[0].Nodes.size(), 2u);
  const AvatarUpdateNodeMessage& slide = m.Avatars[0].Nodes[0];
  EXPECT_EQ(slide.IssUserIdString, "20");
  EXPECT_EQ(slide.UpdateType, AvatarUpdateType::Slide);
  EXPECT_EQ(slide.SlideID, "slide9");
  EXPECT_EQ(slide.Rot, 90);
  EXPECT_EQ(m.Avatars[0].Nodes[1].UpdateType, AvatarUpdateType::Move);
  EXPECT_EQ(m.Avatars[0].Nodes[1].Pos.z, 6.0f);
  EXPECT_EQ(m.Avatars[0].Nodes[1].SlideID, "");
  ASSERT_EQ(m.Avatars[1].Nodes.size(), 1u);
  EXPECT_EQ(m.Avatars[1].Nodes[0].IssUserIdString, "21");
  EXPECT_EQ(m.Avatars[1].Nodes[0].ActionDefID, "wave");
}

TEST_F(AvatarHandlerTest, ItemMetadataReachesTheOwnersItemAndItsTaggedListeners) {
  auto bob = UserInfo::Create("Bob", UserNameStatus::Moderated, 20);
  auto item = std::make_shared<ClothingInfo>();
  item->invId = 1234;
  bob->AddAvatarAccessory(item);
  // The tag is made of user name, item kind and inventory id. The kind arrives as the number 2 and
  // appears in the tag by name.
  auto tagged = Watch<ItemMetaDataValueMessage>("ItemMetaDataValueMessage", "Bob.AvatarAccessory.1234");
  auto otherTag = Watch<ItemMetaDataValueMessage>("ItemMetaDataValueMessage", "Bob.AvatarAccessory.9");
  Route({"aim", "x", "Bob", "2", "1234", "fav", "1"});
  Route({"aim", "x", "Bob", "2", "9", "fav", "1"});
  // The same item id under an unknown user must not touch Bob's item, so "fav" stays "1" and his
  // tag is heard once.
  Route({"aim", "x", "Nobody", "2", "1234", "fav", "0"});
  ASSERT_EQ(tagged->size(), 1u);
  EXPECT_EQ(tagged->front().ItemInfo, item);
  EXPECT_EQ(item->GetMetaDataString("fav"), "1");
  ASSERT_EQ(otherTag->size(), 1u);
  EXPECT_EQ(otherTag->front().ItemInfo, nullptr) << "not held: nothing stored";
}

TEST_F(AvatarHandlerTest, AnItemRecordUpdatesTheHeldOneInPlace) {
  auto bob = UserInfo::Create("Bob", UserNameStatus::Moderated, 20);
  auto held = std::make_shared<ClothingInfo>();
  // The same inventory id as in the routed record; this is what makes the handler fill the held
  // object instead of adding a second one, so references to it stay current.
  held->invId = 41;
  held->def = defs_[{InventoryType::AvatarAccessory, "acc1"}];
  bob->AddAvatarAccessory(held);
  auto tagged = Watch<ItemInfoMessage>("ItemInfoMessage", "41");
  Route(Join({{"Ii", "x", "Bob", "2"}, AccessoryFields("acc1", "41")}));
  ASSERT_EQ(tagged->size(), 1u);
  ASSERT_EQ(bob->avatarAccessories().size(), 1u);
  EXPECT_EQ(bob->avatarAccessories()[0], held);
  EXPECT_EQ(held->color3DefID(), "c3");
}

// Sends the short replies in a row against one user. Their order matters: the pack is set before
// it is cleared, and the removal comes last because it takes away Bob's current avatar.
TEST_F(AvatarHandlerTest, ShortRepliesChangeKnownUsersOnlyAndAreAlwaysPosted) {
  auto bob = UserInfo::Create("Bob", UserNameStatus::Moderated, 20);
  auto avatar = AvatarInfo::CreateAvatar(bob, 400);
  bob->CurrentAvInfo = avatar;
  bob->PackId = 5;
  auto removed = Watch<AvatarRemoveMessage>("Network.ar", "20");
  // The rename and pack replies name user 20 by id but are tagged with his user name, whereas
  // removal and flight are tagged with the id.
  auto renamed = Watch<AvatarRenameMessage>("Network.arn", "Bob");
  auto packs = Watch<AvatarPackUpdateMessage>("Network.a#", "Bob");
  auto flights = Watch<AvatarFlightMessage>("Network.AvatarFlight", "20");
  auto promotions = Watch<AvatarMemberPromotionMessage>("Network.amp");
  auto badges = Watch<AvatarNameBadgeSwitchMessage>("Network.ans");

  Route({"arn", "-1", "20", "400", "Rex"});
  EXPECT_EQ(avatar->LocalizedNameText(), "Rex");
  Route({"a#", "-1", "20", "9", "i", "ip", "ic1", "ic2", "s", "sc", "sp", "spc1", "spc2"});
  EXPECT_EQ(bob->PackId, 9);
  ASSERT_TRUE(bob->CurrentPackCrestInfo.has_value());
  EXPECT_EQ(bob->CurrentPackCrestInfo->iconPatternColor2DefId, "ic2");
  // A pack id of -1 means no pack: no crest fields follow, the stored id becomes 0 and the old
  // crest is dropped.
  Route({"a#", "-1", "20", "-1"});
  EXPECT_EQ(bob->PackId, 0);
  EXPECT_FALSE(bob->CurrentPackCrestInfo.has_value());
  Route({"afl", "-1", "20", "1"});
  Route({"amp", "-1", "Bob", "30"});
  EXPECT_EQ(bob->accountType, AccountType::PremiumMember);
  // User id 1 is the local player, hence IsMine below.
  Route({"ans", "-1", "1", "4,L,0,4,B,0,0,,0"});
  Route({"ar", "-1", "20"});
  EXPECT_EQ(bob->CurrentAvInfo, nullptr);
  Route({"ar", "-1", "99"});
  // The model has no such user to promote, yet the message is posted, which brings the count of
  // promotions to two.
  Route({"amp", "-1", "Nobody", "30"});

  EXPECT_EQ(removed->size(), 1u) << "tagged with the user id; the unknown id goes to untagged listeners";
  ASSERT_EQ(renamed->size(), 1u);
  EXPECT_EQ(renamed->front().NewName, "Rex");
  EXPECT_EQ(packs->size(), 2u);
  ASSERT_EQ(flights->size(), 1u);
  EXPECT_TRUE(flights->front().IsFlying);
  EXPECT_EQ(promotions->size(), 2u);
  ASSERT_EQ(badges->size(), 1u);
  EXPECT_TRUE(badges->front().IsMine);
  EXPECT_EQ(badges->front().badgeData->slotBar.value, "B");
}

TEST_F(AvatarHandlerTest, AvatarDataTagsTheUsersIdAndAFastPassClearsItsFlag) {
  auto bob = UserInfo::Create("Bob", UserNameStatus::Unknown, 20);
  auto tagged = Watch<AvatarDataMessage>("Network.ad", "20");
  // The reply names the user by name, while its message is tagged with his id, so the handler has
  // to find Bob first. The 2 and the 6 end up as his name status and name bar.
  Route(Join({{"ad", "-1", "Bob", "2", "6"}, AvatarRecordFields("av2", "410", "Green")}));
  ASSERT_EQ(tagged->size(), 1u);
  EXPECT_EQ(bob->nameBarData, 6);
  EXPECT_EQ(bob->userNameStatus, UserNameStatus::Moderated);
  const auto avatar = bob->GetAvatarByInvId(410);
  ASSERT_NE(avatar, nullptr);
  EXPECT_EQ(tagged->front().AvInfo, avatar);
  EXPECT_EQ(avatar->defID(), "av2");
  EXPECT_EQ(avatar->userInfo(), bob);

  UserInfo::Me::SetPendingFlagsFromServer(static_cast<int32_t>(AccountPendingFlag::NeedsFastPass), true);
  // A result of 0 must leave the pending flag standing; just the 1 below clears it.
  Route({"afp", "-1", "0"});
  EXPECT_TRUE(UserInfo::Me::NeedsFastPass());
  Route({"afp", "-1", "1"});
  EXPECT_FALSE(UserInfo::Me::NeedsFastPass());
}

TEST_F(AvatarHandlerTest, PetToAvatarReadsTheAvatarOnlyOnSuccess) {
  auto seen = Watch<PetToAvatarMessage>("Network.apa");
  // A failure has no pet id and no avatar record after the 0, so reading on would run past the
  // end.
  Route({"apa", "-1", "0"});
  Route(Join({{"apa", "-1", "1", "77"}, AvatarRecordFields("av1", "500", "Grown")}));
  ASSERT_EQ(seen->size(), 2u);
  EXPECT_FALSE((*seen)[0].success);
  EXPECT_EQ((*seen)[0].avatarInfo, nullptr);
  EXPECT_TRUE((*seen)[1].success);
  EXPECT_EQ((*seen)[1].petInvId, 77);
  ASSERT_NE((*seen)[1].avatarInfo, nullptr);
  EXPECT_EQ((*seen)[1].avatarInfo->invId, 500);
  EXPECT_TRUE(me_->AvatarList().empty()) << "the model is left to the listeners";
}

TEST_F(AvatarHandlerTest, AnotherPlayersPrizePalUseReadsNoGiftAndAddsNothingLocally) {
  // Built directly, not routed, so that the reading position can be checked. The 2 is the kind of
  // the redeemed item, followed by its nine fields; the last field stands where a gift would
  // begin.
  ItemUseMessage use(std::make_shared<const Strings>(
      Join({{"aiu", "20", "Bob", "77", "1", "2"}, AccessoryFields("acc1", "41"), {"gift-fields-not-read"}})));
  const auto data = use.GetItemUseData<ItemUseMessage::PrizePalItemUseData>();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->RedeemedItemType, InventoryType::AvatarAccessory);
  ASSERT_NE(data->RedeemedItemInfo, nullptr);
  EXPECT_EQ(data->RedeemedItemInfo->invId, 41);
  EXPECT_EQ(data->Gift, nullptr);
  EXPECT_TRUE(me_->avatarAccessories().empty());
  EXPECT_TRUE(UserInfo::Me::gifts.empty());
  // Peeking leaves the position alone and shows that reading stopped right before the gift field.
  EXPECT_EQ(use.Data.PeekString(), "gift-fields-not-read");
}

// Use data that counts its constructions.
struct CountingUseData : ItemUseMessage::ItemUseData {
  // Takes one field from the message on each construction, so a second construction would both
  // raise the count and read a different value.
  explicit CountingUseData(ItemUseMessage& message) : value(message.Data.ReadString()) { ++built; }
  std::string value;
  // Shared by all instances and not reset by itself; a test sets it to 0 before it counts.
  inline static int built = 0;
};
struct OtherUseData : ItemUseMessage::ItemUseData {
  explicit OtherUseData(ItemUseMessage&) {}
};

// The first request builds the data from "extra", and later ones of the same kind return that
// object. Were it built again, it would read "more". A request for another kind gives null instead
// of reading the fields in the wrong form.
TEST_F(AvatarHandlerTest, ItemUseDataIsReadOnceAndOnlyAsItsOwnKind) {
  ItemUseMessage use(std::make_shared<const Strings>(Strings{"aiu", "20", "Bob", "77", "1", "extra", "more"}));
  EXPECT_EQ(use.GetTag(), "77");
  EXPECT_FALSE(use.IsMine());
  CountingUseData::built = 0;
  const auto first = use.GetItemUseData<CountingUseData>();
  const auto second = use.GetItemUseData<CountingUseData>();
  EXPECT_EQ(first, second);
  EXPECT_EQ(CountingUseData::built, 1);
  EXPECT_EQ(first->value, "extra");
  EXPECT_EQ(use.GetItemUseData<OtherUseData>(), nullptr);
}

TEST_F(AvatarHandlerTest, AnItemUseIsPostedTaggedWithTheItem) {
  auto tagged = Watch<ItemUseMessage>("ItemUseMessage", "77");
  auto other = Watch<ItemUseMessage>("ItemUseMessage", "78");
  // The user id is 20, as in the test above where the use was not the local player's. Only the
  // name differs, so IsMine goes by the user name.
  Route({"aiu", "20", "Me", "77", "1"});
  ASSERT_EQ(tagged->size(), 1u);
  EXPECT_TRUE(tagged->front().IsMine());
  EXPECT_TRUE(other->empty());
}

// Offline, the fake server's relay of the local walk reaches the bus tagged for the clone.
TEST(AvatarHandlerOfflineTest, TheFakeRelayOfTheLocalWalkIsTaggedForTheClone) {
  // Uses its own harness rather than the fixture, since it needs the live server manager and
  // fake-server mode. The resets at its end do by hand what the fixture's destructor does.
  TestSupport::NetHarness net(false, 0.1, TestSupport::NetHarness::Server::Live);
  auto* loading = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
  loading->InitInternal();
  UserInfo::Clear();
  UserInfo::Me::SetUser(UserInfo::Create("kid", UserNameStatus::Moderated, 42));
  net.network().SetServerMode(ServerMode::FakeServer);
  net.SetOnline(true, true);
  // The queue of update nodes is static; it is emptied here and at the end so that nodes do not
  // pass between tests.
  AvatarXtHandler::ResetForTesting();
  std::vector<std::string> nodes;
  CoreMessageManager::AddListener<AvatarUpdateMessage>("Network.au", [&](AvatarUpdateMessage& m) {
    for (const auto& avatar : m.Avatars)
      for (const auto& node : avatar.Nodes)
        nodes.push_back(node.IssUserIdString + ":" + std::to_string(static_cast<int32_t>(node.UpdateType)));
  });
  AvatarXtHandler::QueueMoveUpdateNode({1, 0, 2}, 10, 1.0f);
  AvatarXtHandler::QueueSlideUpdateNode({1, 0, 2}, 10, {5, 0, 5}, 20, "slide1");
  // Queued nodes leave in this call, so both have to be queued before it.
  AvatarXtHandler::Update();
  // The relay comes some frames later, so the loop stops once both nodes have arrived. The limit
  // of 40 makes a missing relay fail the comparison below instead of hanging the test.
  for (int i = 0; i < 40 && nodes.size() < 2; ++i) {
    net.t().Frames(1);
    net.fakeServer().MUpdate();
  }
  // The walk was sent by user 42, but comes back under the id "CLONE", in the order queued: type 1
  // is the move and type 3 the slide.
  EXPECT_EQ(nodes, (Strings{"CLONE:1", "CLONE:3"}));
  AvatarXtHandler::ResetForTesting();
  UserInfo::Me::SetUser(nullptr);
  UserInfo::Clear();
  loading->DeinitInternal();
  Engine::Object::DestroyImmediate(loading->gameObject());
}

}  // namespace
