/*
 * Checks how den items are built from defs and server fields, and how they behave afterwards. The
 * def's behaviour type picks the record class, which then reads its own fields after the common
 * ones; den state entries add placement words and either update the account's record or make a new
 * one. Further tests cover item names, teleporter targets, messages sent, song downloads and
 * display case entries. The shown den, the placed items and the limits are shared static state, so
 * tests that change them put them back at the end.
 */
#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "dens/DenItemManager.h"
#include "dens/DenItemState.h"
#include "dens/DenManager.h"
#include "model/ClothingInfo.h"
#include "model/DenAccessoryInfo.h"
#include "model/DenItemShells.h"
#include "model/DenAudioItemInfo.h"
#include "model/DisplayCaseCatalogItem.h"
#include "model/TradeItem.h"
#include "minigames/studios/Song.h"
#include "net/connection/KVRTServerEnvironment.h"
#include "net/services/MusicSequencerService.h"
#include "support/FaultHttpServer.h"
#include "support/FrameWaits.h"
#include "support/TestRuntime.h"
#include "support/client/NetHarness.h"
#include "support/client/NetHarness.h"
#include "net/wire/XtReader.h"

namespace {

using modeltest::FixtureDef;
using modeltest::ModelTest;
using DenAccessoryInfoTest = ModelTest;

TEST_F(DenAccessoryInfoTest, AMissingDefIsLoggedAndGivesNone) {
  EXPECT_EQ(DenAccessoryInfo::Create("424242"), nullptr);
  EXPECT_TRUE(log_.Contains("Error creating DenAccessoryInfo! defId=424242 does not exist in DenAccessoryChartData!"))
      << log_.Dump();
}

// The behaviour type decides first. Types 4, 9, 12, 14 and 16 have no class of their own here and
// give the base record, and so does type 0, unless the class name in the def's logic is one that
// is known: "Den.Items.GiftStationItem" gives a gift station for types 0 and 4, while
// "Den.Items.Lamp" changes nothing.
TEST_F(DenAccessoryInfoTest, RecordClassFollowsTheBehaviourType) {
  struct Case {
    int32_t behavior;
    const char* className;
    const std::type_info& expected;
  };
  const Case cases[] = {
      {1, nullptr, typeid(PaintSeedTreeItemInfo)},
      {2, nullptr, typeid(MasterpieceItemInfo)},
      {3, nullptr, typeid(DenStoreItemInfo)},
      {5, nullptr, typeid(IncubatorDenItemInfo)},
      {7, nullptr, typeid(MasterBlockItemInfo)},
      {8, nullptr, typeid(GrowableItemInfo)},
      {11, nullptr, typeid(MyAvatarItemInfo)},
      {13, nullptr, typeid(MyPetItemInfo)},
      {4, nullptr, typeid(DenAccessoryInfo)},
      {6, nullptr, typeid(DNADenItemInfo)},
      {9, nullptr, typeid(DenAccessoryInfo)},
      {10, nullptr, typeid(EcoConsumerItemInfo)},
      {12, nullptr, typeid(DenAccessoryInfo)},
      {14, nullptr, typeid(DenAccessoryInfo)},
      {15, nullptr, typeid(GiftStationItemInfo)},
      {16, nullptr, typeid(DenAccessoryInfo)},
      {17, nullptr, typeid(DisplayCaseItemInfo)},
      {18, nullptr, typeid(TeleporterItemInfo)},
      {0, "Den.Items.GiftStationItem", typeid(GiftStationItemInfo)},
      {4, "Den.Items.GiftStationItem", typeid(GiftStationItemInfo)},
      {0, "Den.Items.Lamp", typeid(DenAccessoryInfo)},
      {0, nullptr, typeid(DenAccessoryInfo)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.behavior) + (c.className ? c.className : ""));
    FixtureDef traits{.kind = InventoryType::DenAccessory, .behaviorType = c.behavior};
    if (c.className) traits.logic["className"] = c.className;
    // Each pass registers id 10 anew, so the record has to point to the def made in this pass.
    auto def = AddDef("10", traits);
    auto record = DenAccessoryInfo::Create("10");
    ASSERT_TRUE(record);
    // typeid compares the exact class of the object, so a subclass does not pass where the base
    // record is expected.
    EXPECT_EQ(typeid(*record), c.expected);
    EXPECT_EQ(record->def, def);
  }
}

TEST_F(DenAccessoryInfoTest, ItemStringsOfTheSubclasses) {
  AddDef("30", {.kind = InventoryType::DenAccessory, .behaviorType = 3});
  AddDef("31", {.kind = InventoryType::DenAccessory, .behaviorType = 18});
  AddDef("32", {.kind = InventoryType::DenAccessory, .behaviorType = 15});
  AddDef("33", {.kind = InventoryType::DenAccessory, .behaviorType = 10});
  // The entries follow each other with no mark between them. After the four colours and the placed
  // flag come the subclass's fields: a name for the store, a name and a destination among three
  // fields for the teleporter, one setting for the gift station and one switch for the lamp. A
  // subclass that reads one field too many or too few shifts all the entries after it.
  XtReader reader = XtReader::FromPayload(
      "30%1%0%%[]%a%b%c%d%1%901|902%"
      "31%2%0%%[]%a%b%c%d%0%|%6%"
      "32%3%0%%[]%a%b%c%d%1%2%"
      "33%4%0%%[]%a%b%c%d%1%0");
  // ReadDefId takes the id off the reader before FromServer goes on with the rest, as the id is
  // needed to choose the class.
  auto store = std::dynamic_pointer_cast<DenStoreItemInfo>(DenAccessoryInfo::FromServer(reader.ReadDefId(), reader));
  ASSERT_TRUE(store);
  EXPECT_EQ(store->Name, "901|902");
  EXPECT_TRUE(store->isPlacedInDen());
  EXPECT_EQ(store->color3DefID(), "c");
  auto gate = std::dynamic_pointer_cast<TeleporterItemInfo>(DenAccessoryInfo::FromServer(reader.ReadDefId(), reader));
  ASSERT_TRUE(gate);
  EXPECT_FALSE(gate->isPlacedInDen());
  EXPECT_EQ(gate->destinationId, 6);
  EXPECT_TRUE(gate->ValidTeleporter());
  auto station = std::dynamic_pointer_cast<GiftStationItemInfo>(DenAccessoryInfo::FromServer(reader.ReadDefId(), reader));
  ASSERT_TRUE(station);
  EXPECT_EQ(station->settings, GiftStationSettings::BUDDIES_ONLY);
  auto lamp = std::dynamic_pointer_cast<EcoConsumerItemInfo>(DenAccessoryInfo::FromServer(reader.ReadDefId(), reader));
  ASSERT_TRUE(lamp);
  EXPECT_FALSE(lamp->IsOn);
  // Proves that the four records together used up exactly the fields they were sent.
  EXPECT_TRUE(reader.AtEnd());

  // The copy carries colours and portal target, not the placed flag.
  store->portalDbUserId = 5;
  store->portalUsername = "bea";
  DenStoreItemInfo copy;
  store->CopyInto(copy);
  EXPECT_EQ(copy.Name, "901|902");
  EXPECT_EQ(copy.portalUsername, "bea");
  EXPECT_EQ(copy.color1DefID(), "a");
  EXPECT_FALSE(copy.isPlacedInDen());
  copy.OnPlacedInDen();
  EXPECT_TRUE(copy.isPlacedInDen());
  copy.OnRemovedFromDen();
  EXPECT_FALSE(copy.isPlacedInDen());
}

// A display case splits its name at commas, a teleporter at bars, and both need exactly two parts.
// Ids without a text, such as 555 here, and -1 are dropped: "901,555" gives "Shiny". With nothing
// left a display case has an empty name, while a teleporter falls back to text 84119.
TEST_F(DenAccessoryInfoTest, DisplayCaseAndTeleporterNames) {
  texts_["901"] = "Shiny";
  texts_["902"] = "Case";
  texts_["84119"] = "Teleporter";
  struct Case {
    const char* name;
    bool teleporter;
    const char* expected;
  };
  const Case cases[] = {
      {"901,902", false, "Shiny Case"}, {"-1,-1", false, ""},          {"29015,902", false, "Case"},
      {"901,555", false, "Shiny"},      {"901", false, ""},            {"901,902,903", false, ""},
      {"901|902", true, "Shiny Case"},  {"", true, "Teleporter"},      {"-1|-1", true, "Teleporter"},
      {"901,902", true, "Teleporter"},  {"901|-1", true, "Shiny"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.teleporter ? TeleporterItemInfo::GetLocalizedName(c.name) : DisplayCaseItemInfo::GetLocalizedName(c.name),
              c.expected);
  }
  // A name alone does not make a teleporter valid; it also needs a destination, which this one
  // lacks.
  TeleporterItemInfo gate;
  EXPECT_EQ(gate.SetName("901", "902"), "901|902");
  EXPECT_EQ(gate.LocalizedName(), "Shiny Case");
  EXPECT_FALSE(gate.ValidTeleporter());
}

}  // namespace

namespace {

using DenStateTest = modeltest::ModelTest;

// def, inv id, x, y, z, rotation, offset, scale, wall rotation, colours, portal id and name,
// metadata, upgrades, then the subclass's fields.
constexpr const char* kStoreEntry = "30%41%150%-200%65436%0%-1%-1%0%r%g%b%w%9%bea%{\"fav\":\"1\"}%[5]%901|902";

// In the account's own den an entry with a known inventory id writes into the record the account
// already holds, so that every holder of that record sees the new colours, name and placed flag.
TEST_F(DenStateTest, TheOwnDenUpdatesTheAccountsRecord) {
  AddDef("30", {.kind = InventoryType::DenAccessory, .behaviorType = 3});
  auto me = LogInAs("ann");
  auto owned = std::static_pointer_cast<DenStoreItemInfo>(DenAccessoryInfo::Create("30"));
  owned->invId = 41;
  owned->playerStoreInvId = 77;
  me->AddDenAccessory(owned);
  // The first argument says that the shown den is the account's own; with false a new record is
  // made, as AnotherDenMakesNewRecordsAndAMissingDefIsSkipped shows.
  DenManager::SetShownDen(true, me);
  XtReader reader = XtReader::FromPayload(kStoreEntry);
  auto state = DenItemState::FromDenStateResponse(reader);
  ASSERT_TRUE(state);
  EXPECT_EQ(state->record(), owned);
  EXPECT_TRUE(state->inUse());
  EXPECT_EQ(owned->color1DefID(), "r");
  EXPECT_EQ(owned->color4DefID(), "w");
  EXPECT_TRUE(owned->isPlacedInDen());
  EXPECT_EQ(owned->Name, "901|902");
  EXPECT_EQ(owned->portalUsername, "bea");
  EXPECT_EQ(owned->portalDbUserId, 9);
  // The store's inventory id is not part of the entry, so the value from before has to survive the
  // update.
  EXPECT_EQ(owned->playerStoreInvId, 77);
  EXPECT_EQ(owned->upgrades(), std::vector<std::string>{"5"});
  // Positions arrive in hundredths: 150 is 1.5.
  EXPECT_FLOAT_EQ(state->placement().position.x, 1.5f);
  EXPECT_FLOAT_EQ(state->placement().position.y, -2.0f);
  // The value wraps at 16 bits: 65436 - 65536 = -100, which is -1.0.
  EXPECT_FLOAT_EQ(state->placement().position.z, -1.0f);
  EXPECT_TRUE(state->placement().newRotation);
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_TRUE(log_.Contains("Parse Den State: def30 (30)")) << log_.Dump();
  // The shown den outlives the test, so it is cleared for the ones that follow.
  DenManager::SetShownDen(false, nullptr);
}

TEST_F(DenStateTest, PlacementWordsUnpackWithTheDensLimits) {
  DenItemManager::SetLimits(0.5f, 0.5f, 2.0f);
  AddDef("31", {.kind = InventoryType::DenAccessory});
  DenManager::SetShownDen(false, UserInfo::Create("bea", UserNameStatus::Moderated));
  // Yaw 180 in the current scheme; offset (0.25, 0, -0.5) with the collision toggle; scale 1.5
  // centred; wall rotation x 90.
  XtReader reader =
      XtReader::FromPayload("31%42%0%0%0%268527616%1074266879%1878785791%90%a%b%c%d%0%%%");
  const auto state = DenItemState::FromDenStateResponse(reader);
  ASSERT_TRUE(state);
  const DenItemState::Placement& p = state->placement();
  // The angles take nine bits each. 268527616 is 2^28 + 180 * 512, so the second angle is 180 and
  // bit 28 marks the current scheme.
  EXPECT_FLOAT_EQ(p.rotation.y, 180.0f);
  EXPECT_TRUE(p.newRotation);
  EXPECT_FALSE(p.centeredRotation);
  // Offsets take ten bits each, with 512 as the middle. The low code is 767, so x is (767 - 512) /
  // 512 * 0.5 = 0.2490234375. The next codes, 512 and 0, give 0 and -0.5, and bit 30 is the
  // collision toggle.
  EXPECT_FLOAT_EQ(p.offset.x, 0.2490234375f);
  EXPECT_FLOAT_EQ(p.offset.y, 0.0f);
  EXPECT_FLOAT_EQ(p.offset.z, -0.5f);
  EXPECT_TRUE(p.collisionToggled);
  // All three scale codes are 767. Above the middle the scale runs from 1 to the upper limit of 2:
  // 1 + 255 / 512 = 1.498046875. Bit 30 is the centred flag here.
  EXPECT_FLOAT_EQ(p.scale.x, 1.498046875f);
  EXPECT_FLOAT_EQ(p.scale.z, 1.498046875f);
  EXPECT_TRUE(p.centeredScale);
  EXPECT_FLOAT_EQ(p.wallRotation.x, 90.0f);
  DenManager::SetShownDen(false, nullptr);
  // Puts the limits set at the top back, as they are shared by all den items.
  DenItemManager::Reset();
}

TEST_F(DenStateTest, PackedWordEdges) {
  DenItemManager::SetLimits(0.5f, 0.5f, 2.0f);
  bool centered = true, newRotation = false, flag = true;
  // Angles are capped at 359; bit 27 is the centred flag; a word of 0 is the current scheme.
  const Engine::Vector3 capped = DenItemState::UnpackRotation(134423039, centered, newRotation);
  // 134423039 is 2^27 + 400 * 512 + 511, so the codes 511 and 400 are both cut to 359. Bit 28 is
  // clear, which means the older scheme.
  EXPECT_FLOAT_EQ(capped.x, 359.0f);
  EXPECT_FLOAT_EQ(capped.y, 359.0f);
  EXPECT_TRUE(centered);
  EXPECT_FALSE(newRotation);
  DenItemState::UnpackRotation(0, centered, newRotation);
  // A word of 0 has bit 28 clear as well, yet it counts as the current scheme, so it needs a case
  // of its own in the unpacking.
  EXPECT_TRUE(newRotation);
  EXPECT_FALSE(centered);
  // -1: no offset, no scale, flags off.
  const Engine::Vector3 none = DenItemState::UnpackOffset(-1, flag);
  EXPECT_FLOAT_EQ(none.x, 0.0f);
  EXPECT_FALSE(flag);
  // Set again so that the next call has to clear it itself.
  flag = true;
  const Engine::Vector3 unscaled = DenItemState::UnpackScale(-1, flag);
  EXPECT_FLOAT_EQ(unscaled.y, 1.0f);
  EXPECT_FALSE(flag);
  // Offset codes 1023, 0 and 512; scale codes 256, 512, 1023 and 0.
  const Engine::Vector3 offset = DenItemState::UnpackOffset(1023 | 0 << 10 | 512 << 20, flag);
  // Code 1023 gives the full limit of 0.5, although 511 / 512 of it would be slightly less.
  EXPECT_FLOAT_EQ(offset.x, 0.5f);
  EXPECT_FLOAT_EQ(offset.y, -0.5f);
  EXPECT_FLOAT_EQ(offset.z, 0.0f);
  struct Case {
    int32_t code;
    float scale;
  };
  // Below 512 the scale runs down to the lower limit of 0.5, above it up to 2. So 256 is halfway
  // down: 1 - 0.5 * 0.5 = 0.75.
  const Case cases[] = {{256, 0.75f}, {512, 1.0f}, {1023, 2.0f}, {0, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // The shift by ten puts the code into the second field, which is why y is read.
    EXPECT_FLOAT_EQ(DenItemState::UnpackScale(c.code << 10, flag).y, c.scale);
  }
  DenItemManager::Reset();
}

// A teleporter keeps only the inventory id of its target and looks the record up among the placed
// items each time. Both setting and looking up accept only an item whose record is a teleporter.
TEST_F(DenStateTest, TeleportersFindTheirDestinationInTheCurrentDen) {
  TestRuntime runtime;  // the placed items are scene objects
  auto teleporterDef = AddDef("40", {.kind = InventoryType::DenAccessory, .behaviorType = 18});
  auto chairDef = AddDef("41", {.kind = InventoryType::DenAccessory});
  auto source = std::static_pointer_cast<TeleporterItemInfo>(DenAccessoryInfo::Create("40"));
  auto target = std::static_pointer_cast<TeleporterItemInfo>(DenAccessoryInfo::Create("40"));
  target->invId = 52;
  auto chair = DenAccessoryInfo::Create("41");
  chair->invId = 53;
  // A teleporter def whose record is of another class does not count.
  auto plain = std::make_shared<DenAccessoryInfo>(teleporterDef);
  plain->invId = 54;
  DenItemManager::denItems() = {Engine::Ref<DenItem>(DenItem::Create(chairDef, chair, {})),
                                Engine::Ref<DenItem>(DenItem::Create(teleporterDef, target, {})),
                                Engine::Ref<DenItem>(DenItem::Create(teleporterDef, plain, {}))};
  // No destination has been set yet, so nothing is found even though a teleporter stands in the
  // den.
  EXPECT_EQ(source->GetDestinationTeleporter(), nullptr);
  source->SetDestination(DenItemManager::denItems()[1].get());
  EXPECT_EQ(source->destinationId, 52);
  EXPECT_TRUE(source->ValidTeleporter());
  EXPECT_EQ(source->GetDestinationTeleporter(), target);
  // A chair is no valid target: the call is ignored and the earlier destination 52 stays.
  source->SetDestination(DenItemManager::denItems()[0].get());
  EXPECT_EQ(source->destinationId, 52);
  // Writing the field directly goes around the check in SetDestination, so the lookup has to
  // refuse the chair, and below the plain record, by itself.
  source->destinationId = 53;
  EXPECT_EQ(source->GetDestinationTeleporter(), nullptr);
  source->destinationId = 54;
  EXPECT_EQ(source->GetDestinationTeleporter(), nullptr);
  // Null clears the destination to 0, unlike an unsuitable item, which leaves it alone.
  source->SetDestination(nullptr);
  EXPECT_EQ(source->destinationId, 0);
  // Runs while the runtime is still alive, because the placed items are scene objects.
  DenItemManager::Reset();
}

// A word holds two forms parted by "$". A first word marked with "~" makes the following word use
// its second form: 902 with 903 gives "Bella Storia", while 901 with 903 gives "Grand Store".
TEST_F(DenStateTest, ShopNamesReadTheirWordsInTheFirstWordsGender) {
  AddDef("44", {.kind = InventoryType::DenAccessory, .behaviorType = 3});
  texts_ = {{"57560", "{0}'s Shop"}, {"57698", "{0}'s {1} {2}"}, {"57726", "{0}'s {1}"},
            {"27481", "A Shop"},     {"34609", "Shop"},         {"2525", "New Explorer"}};
  words_ = {{"901", "Grand$Grande"}, {"902", "~Bella$Bella"}, {"903", "Store$Storia"}};
  auto shop = std::static_pointer_cast<DenStoreItemInfo>(DenAccessoryInfo::Create("44"));
  // Without an owner the name does not matter: the shop shows the general text 27481.
  shop->Name = "901|903";
  EXPECT_EQ(shop->LocalizedName(), "A Shop");
  auto bea = UserInfo::Create("bea", UserNameStatus::Moderated);
  shop->setUserInfo(bea);
  struct Case {
    const char* name;
    const char* shown;
    const char* chooser;
  };
  // The number of usable words picks the pattern: two fill "{0}'s {1} {2}", one left after
  // dropping 29015 fills "{0}'s {1}", and a name that is empty or has a single part gives "{0}'s
  // Shop". The last column is the name without the owner.
  const Case cases[] = {{"901|903", "bea's Grand Store", "Grand Store"},
                        {"902|903", "bea's Bella Storia", "Bella Storia"},
                        {"29015|903", "bea's Store", "Store"},
                        {"-1|903", "bea's Shop", " Store"},
                        {"901", "bea's Shop", "Shop"},
                        {"", "bea's Shop", "Shop"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shop->Name = c.name;
    EXPECT_EQ(shop->LocalizedName(), c.shown);
    EXPECT_EQ(shop->ChooseItemLocalizedName(), c.chooser);
  }
  // The owner's name is shown only when moderated.
  bea->userNameStatus = UserNameStatus::NewRoamling;
  // The last case left the name empty, so it is set again before the owner's name is checked.
  shop->Name = "901|903";
  EXPECT_EQ(shop->LocalizedName(), "New Explorer's Grand Store");
}

// Four calls lead to three messages: both switches of the lamp are sent, but a gift station sends
// its setting only when the second argument is true.
TEST_F(DenStateTest, SwitchesAndGiftStationSettingsAreSent) {
  AddDef("42", {.kind = InventoryType::DenAccessory, .behaviorType = 10});
  AddDef("43", {.kind = InventoryType::DenAccessory, .behaviorType = 15});
  TestSupport::NetHarness net;
  auto lamp = std::static_pointer_cast<EcoConsumerItemInfo>(DenAccessoryInfo::Create("42"));
  lamp->invId = 61;
  lamp->SetOnOff(true);
  lamp->SetOnOff(false);
  EXPECT_FALSE(lamp->IsOn);
  auto station = std::static_pointer_cast<GiftStationItemInfo>(DenAccessoryInfo::Create("43"));
  station->invId = 62;
  station->ChangeSettings(GiftStationSettings::BUDDIES_ONLY, false);
  station->ChangeSettings(GiftStationSettings::PACK_BUDDIES_ONLY, true);
  EXPECT_EQ(station->settings, GiftStationSettings::PACK_BUDDIES_ONLY);
  const auto& sent = net.Sent();
  // The indexing below relies on this count, which also proves that the first ChangeSettings sent
  // nothing.
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].command, "diu");
  EXPECT_EQ(sent[0].parameters, (std::vector<std::string>{"61", "1"}));
  EXPECT_EQ(sent[1].parameters, (std::vector<std::string>{"61", "0"}));
  EXPECT_EQ(sent[2].command, "gscs");
  EXPECT_EQ(sent[2].parameters, (std::vector<std::string>{"62", "1"}));
  // Unsigned: no signature follows the two values.
  EXPECT_TRUE(sent[2].toWorldExtension && sent[2].restartKeepAlive && !sent[2].toSubRoom);
}

// Someone else's den may hold an item with the same inventory id as one of the account's. Its
// entry must not touch the account's record, so a new one is made with the den owner as its user.
TEST_F(DenStateTest, AnotherDenMakesNewRecordsAndAMissingDefIsSkipped) {
  AddDef("30", {.kind = InventoryType::DenAccessory, .behaviorType = 3});
  auto me = LogInAs("ann");
  auto bea = UserInfo::Create("bea", UserNameStatus::Moderated);
  auto owned = std::static_pointer_cast<DenStoreItemInfo>(DenAccessoryInfo::Create("30"));
  owned->invId = 41;
  me->AddDenAccessory(owned);
  DenManager::SetShownDen(false, bea);
  XtReader reader = XtReader::FromPayload(std::string("999%1%0%0%0%0%-1%-1%0%a%b%c%d%0%%%") + "%" + kStoreEntry);
  // Def 999 is not registered, so there is no state, but all fields of the entry still have to be
  // read. Otherwise the store entry behind it would start at the wrong field.
  EXPECT_EQ(DenItemState::FromDenStateResponse(reader), nullptr);
  auto state = DenItemState::FromDenStateResponse(reader);
  ASSERT_TRUE(state);
  EXPECT_NE(state->record(), owned);
  EXPECT_EQ(state->record()->userInfo(), bea);
  EXPECT_EQ(state->record()->invId, 41);
  EXPECT_EQ(typeid(*state->record()), typeid(DenStoreItemInfo));
  // The account's own record still has no colour, although the entry read carries inventory id 41
  // too.
  EXPECT_EQ(owned->color1DefID(), "");
  EXPECT_TRUE(reader.AtEnd());
  DenManager::SetShownDen(false, nullptr);
}

// The song 1,111/222/333,120,1,4,0,P in its text form.
#define kSongText "GQAAAB+LCAAAAAAAAAMz1DE0NNQ3MjLSNzY21jE0MtAx1DHRMdAJAADFdig3GQAAAA=="

// A sound without a custom id answers with no song at once. One with an id downloads its song,
// keeps it together with the creator's ids, and answers later calls from what it kept.
TEST_F(DenStateTest, CustomSongsDownloadFromTheSongService) {
  AddDef("70851", {.kind = InventoryType::DenAudio});
  AddDef("70000", {.kind = InventoryType::DenAudio});
  TestSupport::NetHarness net;
  FaultHttpServer server;
  // The reply is joined from adjacent string literals, which is why the song text is a macro and
  // not a constant.
  server.Route("/song/get/song-1",
               FaultHttpServer::Reply::Ok(R"({"creatorUserId":8,"data":")" kSongText R"(","uuid":"song-1","creatorUUID":"c-1"})"));
  KVRTServerEnvironment environment;
  environment.musicSequencerServiceURL = server.Url("/song/");
  net.network().SetConfig(environment);

  auto plain = std::make_shared<DenAudioItemInfo>(defs_["70000"]);
  int calls = 0;
  bool gotNone = false;
  plain->GetOrDownloadSong([&](std::shared_ptr<Song> s) {
    ++calls;
    gotNone = s == nullptr;
  });
  // Checked before any frame has run, so the callback must come from within the call.
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(gotNone);

  auto custom = std::make_shared<DenAudioItemInfo>(defs_["70851"]);
  custom->CustomUUID = "song-1";
  std::vector<std::string> heard;
  custom->GetOrDownloadSong([&](std::shared_ptr<Song> s) { heard.push_back("a:" + s->CombinedNameDefIds); });
  // Asked again before any frame has run, so both callbacks wait for the download and have to be
  // answered in the order of the calls.
  custom->GetOrDownloadSong([&](std::shared_ptr<Song> s) { heard.push_back("b:" + s->CombinedNameDefIds); });
  ASSERT_TRUE(RunFramesUntil(net.t(), [&] { return server.RequestCount() == 2 && !heard.empty(); }));
  // Gives a late or repeated callback the time to arrive, so that the exact list below would show
  // it.
  net.t().Frames(3);
  EXPECT_EQ(heard, (std::vector<std::string>{"a:111/222/333", "b:111/222/333"}));
  EXPECT_EQ(server.Requests()[0].path, "/song/get/song-1");
  EXPECT_EQ(custom->CreatorID, 8);
  EXPECT_EQ(custom->CreatorUUID, "c-1");
  // No frames run between this call and the check, so the answer has to come directly; the request
  // count stays at 2.
  custom->GetOrDownloadSong([&](std::shared_ptr<Song> s) { heard.push_back("c:" + s->CombinedNameDefIds); });
  EXPECT_EQ(heard.back(), "c:111/222/333") << "answered from the kept song";
  net.t().Frames(3);
  EXPECT_EQ(server.RequestCount(), 2u);
}

// An entry is four numbers parted by bars: item kind, inventory id, def id and slot. Fields
// missing from the text keep their defaults, so "2|55" becomes "2|55|-1|0".
TEST_F(DenStateTest, CatalogueEntries) {
  DisplayCaseCatalogItem fresh;
  EXPECT_EQ(fresh.ToString(), "-1|0|-1|0");
  DisplayCaseCatalogItem two;
  two.fromString("2|55");
  EXPECT_EQ(two.ToString(), "2|55|-1|0");
  DisplayCaseCatalogItem full;
  full.fromString("0|7|300|4");
  EXPECT_EQ(full.invItemType, InventoryType::DenAccessory);
  EXPECT_EQ(full.displayIndex, 4);
  DisplayCaseCatalogItem bad;
  // A field that is no number is logged and leaves the kind Unknown, but the fields after it are
  // still read.
  bad.fromString("x|7");
  EXPECT_EQ(bad.invItemType, InventoryType::Unknown);
  EXPECT_EQ(bad.invId, 7);
  EXPECT_TRUE(log_.Contains("field 0 is no number"));

  // From a trade entry: the kind of its record's def, the record's id, the def id and the slot.
  auto hat = std::make_shared<ClothingInfo>(AddDef("301", {.kind = InventoryType::PetAccessory}), "", "", "", "");
  hat->invId = 88;
  DisplayCaseCatalogItem traded;
  traded.fromTradeItem(TradeItem{TradeItemType::PetAccessory, hat}, 3);
  EXPECT_EQ(traded.ToString(), "9|88|301|3");
}

}  // namespace
