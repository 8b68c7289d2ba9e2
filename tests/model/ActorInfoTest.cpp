/*
 * Checks the look records of avatars and pets: which changes reach registered actors, how names
 * are composed, how records are read from server payloads, built for NPCs, cloned and copied, and
 * how pet stats decay and add up. Setters mark parts of a record as dirty, and
 * ApplyChangesToRegisteredActors turns the marks into refresh calls and clears them. The tests
 * fill the fixture's def, trait and text maps first, since records look their defs up by id. Id
 * counters, language and world clock are shared between tests, so the fixtures reset them around
 * each one.
 */
#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "actors/ActorBase.h"
#include "core/CoreGlobalSettingsManager.h"
#include "data/catalogue/WishDefs.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/ImageDef.h"
#include "data/catalogue/TimedOfferDefs.h"
#include "data/features/NPCDefs.h"
#include "model/AvatarInfo.h"
#include "model/ClothingInfo.h"
#include "model/PetInfo.h"
#include "net/wire/XtReader.h"
#include "util/core/CoreDateUtils.h"

namespace {

// An actor that records the refreshes its record asks for.
class RecordingActor : public ActorBase {
 public:
  void UpdateColorsFromInfo() override { calls.emplace_back("UpdateColorsFromInfo"); }
  void UpdateEyesFromInfo() override { calls.emplace_back("UpdateEyesFromInfo"); }
  void UpdatePatternFromInfo() override { calls.emplace_back("UpdatePatternFromInfo"); }
  void UpdateAccessoriesFromInfo() override { calls.emplace_back("UpdateAccessoriesFromInfo"); }
  void UpdateEffectStateFromInfo() override { calls.emplace_back("UpdateEffectStateFromInfo"); }
  void UpdateExtraOptionsFromInfo() override { calls.emplace_back("UpdateExtraOptionsFromInfo"); }
  // Keeps the calls in order and with repeats, so a comparison catches a wrong order or a doubled
  // refresh as well as a missing one.
  std::vector<std::string> calls;
};

class ActorInfoTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    // Tests below expect exact generated ids, such as -100000 for the first avatar built and
    // -100001 for its clone, so numbering has to restart for each test.
    AvatarInfo::ResetCounters();
    PetInfo::ResetCounters();
  }
  void TearDown() override {
    // The name test switches the language, which would otherwise stay switched for the tests that
    // follow.
    CoreGlobalSettingsManager::SetLanguage(Engine::SystemLanguage::English);
    ModelTest::TearDown();
  }
  // Adds a def with its traits and its name text, "Animal 7" for id "7". The colour, eye and
  // pattern defaults are all different strings, so an assertion shows which field a value came
  // from. Entries in logic, such as allowHeterochromia, switch on optional behaviour.
  std::shared_ptr<AvatarDef> AddAnimal(const std::string& id, InventoryType kind,
                                       std::map<std::string, std::string> logic = {}) {
    auto made = std::make_shared<AvatarDef>();
    made->defID = id;
    made->localizedNameID = "name" + id;
    made->colorBody1DefID = "b1";
    made->colorBody2DefID = "b2";
    made->colorPatternDefID = "pc";
    made->colorEyeDefID = "e1";
    made->colorEye2DefID = "e2";
    made->defaultEyeDefID = "eye";
    made->defaultPatternDefID = "pat";
    defs_[id] = made;
    traits_[id] = {.kind = kind, .logic = std::move(logic)};
    texts_["name" + id] = "Animal " + id;
    return made;
  }
  // Makes an item without a def and with one colour in all four slots. Equipping goes by invId, so
  // two items with the same number count as the same one.
  std::shared_ptr<ClothingInfo> Worn(int32_t invId, const std::string& color = "c") {
    auto item = std::make_shared<ClothingInfo>(nullptr, color, color, color, color);
    item->invId = invId;
    return item;
  }
};

TEST_F(ActorInfoTest, ChangedPartsReachEachActorOncePerPart) {
  struct Case {
    const char* name;
    std::function<void(AvatarInfo&)> change;
    std::vector<std::string> calls;
  };
  // Calls are counted per dirty part, not per setter. Both body colours share one part and give
  // one call, while body, eye and pattern colour are three parts that each end in
  // UpdateColorsFromInfo. The order follows the parts too: in the last row the tier effects are
  // set first, yet the pattern is refreshed first.
  const Case cases[] = {
      {"both body colours", [](AvatarInfo& a) { a.setColorBody1DefID("1"); a.setColorBody2DefID("2"); },
       {"UpdateColorsFromInfo"}},
      {"body, eye and pattern colour",
       [](AvatarInfo& a) { a.setColorBody1DefID("1"); a.setColorEyeDefID("2"); a.setColorPatternDefID("3"); },
       {"UpdateColorsFromInfo", "UpdateColorsFromInfo", "UpdateColorsFromInfo"}},
      {"eye shape and eyelashes", [](AvatarInfo& a) { a.setEyeDefID("1"); a.setHasEyelashes(true); },
       {"UpdateEyesFromInfo", "UpdateEyesFromInfo"}},
      {"extra option through its bit", [](AvatarInfo& a) { a.SetExtraOptionState(3, true); },
       {"UpdateExtraOptionsFromInfo"}},
      {"extra option bit already so", [](AvatarInfo& a) { a.SetExtraOptionState(3, false); }, {}},
      {"def, level and name mark nothing",
       [](AvatarInfo& a) { a.setDefID("7"); a.PetToAvatarLevel = 3; a.SetLocalizedName("x"); }, {}},
      {"unequipping what is not worn", [this](AvatarInfo& a) { a.SetEquipped(Worn(9), false); },
       {"UpdateAccessoriesFromInfo"}},
      {"tier effects and pattern", [](AvatarInfo& a) { a.setShowingTierEffects(true); a.setPatternDefID("p"); },
       {"UpdatePatternFromInfo", "UpdateEffectStateFromInfo"}},
  };
  // One row calls setDefID("7"), which takes an id only if its def is known.
  AddAnimal("7", InventoryType::Avatar);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AvatarInfo avatar(1);
    RecordingActor first, second;
    avatar.RegisterActor(&first);
    avatar.RegisterActor(&second);
    // Registering the same actor twice must not double its calls.
    avatar.RegisterActor(&first);
    c.change(avatar);
    avatar.ApplyChangesToRegisteredActors();
    EXPECT_EQ(first.calls, c.calls);
    EXPECT_EQ(second.calls, c.calls);
    // The second apply finds no marks left, so the cleared list has to stay empty.
    first.calls.clear();
    avatar.ApplyChangesToRegisteredActors();
    EXPECT_TRUE(first.calls.empty());
  }
  // Without actors the marks still clear.
  AvatarInfo lonely(1);
  lonely.setColorBody1DefID("1");
  lonely.ApplyChangesToRegisteredActors();
  EXPECT_FALSE(lonely.IsDirty(ActorDirtyType::BodyColor));
}

TEST_F(ActorInfoTest, AccessoriesOptionsAndTheSecondEye) {
  AvatarInfo avatar(1);
  auto red = Worn(5, "red");
  avatar.SetEquipped(red, true);
  // Clears the mark left by the first equip, so that the mark checked below can only come from the
  // second.
  avatar.ApplyChangesToRegisteredActors();
  // An item with the same invId doesn't replace the one worn: red stays, the count stays at 1, and
  // the accessory part is marked all the same.
  avatar.SetEquipped(Worn(5, "blue"), true);
  ASSERT_EQ(avatar.GetEquippedAccessories().size(), 1u);
  EXPECT_EQ(avatar.GetEquipped(5), red);
  EXPECT_TRUE(avatar.IsDirty(ActorDirtyType::Accessory));

  // Option numbers wrap at 32. With 0b10 stored, 33 reads bit 1, which is set, and 32 reads bit 0,
  // which is clear.
  avatar.setExtraAvatarOptions(0b10);
  EXPECT_TRUE(avatar.GetExtraOptionState(33));
  EXPECT_FALSE(avatar.GetExtraOptionState(32));
  EXPECT_TRUE(avatar.GetExtraOptionState(0, 1));

  auto plain = AddAnimal("8", InventoryType::Avatar);
  auto mixed = AddAnimal("9", InventoryType::Avatar, {{"allowHeterochromia", "true"}});
  avatar.setColorEyeDefID("e1");
  avatar.setColorEye2DefID("e2");
  // A def without allowHeterochromia shows the first eye's colour for both eyes. The stored "e2"
  // is hidden, not overwritten, and shows again once upgrade 93935 is added.
  avatar.def = plain;
  EXPECT_EQ(avatar.colorEye2DefID(), "e1");
  avatar.addUpgrade("93935");
  EXPECT_EQ(avatar.colorEye2DefID(), "e2");
  AvatarInfo other(2);
  // Here the def allows two colours but none is stored for the second eye, so the first one stands
  // in.
  other.def = mixed;
  other.setColorEyeDefID("e1");
  EXPECT_EQ(other.colorEye2DefID(), "e1") << "heterochromatic with no stored second eye";

  // The def setter keeps an id the chart does not know out.
  other.setDefID("9");
  // The refused id leaves "9" in place but the def field empty; Def() still finds the def through
  // the id that was kept.
  other.setDefID("404");
  EXPECT_EQ(other.defID(), "9");
  EXPECT_EQ(other.def, nullptr);
  EXPECT_EQ(other.Def(), mixed);
}

TEST_F(ActorInfoTest, ComposedNamesFollowTheLanguage) {
  // The text after "$" is the female form of a word. A bare "f" there marks the word itself as
  // female, as in "Lune$f".
  texts_ = {{"1", "A"},        {"2", "x$y"},          {"3", "n$f"},   {"4", "Solo"},
            {"5", "Sir$Dame"}, {"6", "Petit$Petite"}, {"7", "Lune$f"}};
  struct Case {
    Engine::SystemLanguage language;
    const char* value;
    const char* name;
  };
  // The first word stands apart, and the other two are joined. English keeps their order: in 5|7|6
  // Lune leads and is female, so the next word is Petite. Spanish, French and Portuguese swap
  // them, so 5|6|7 in Portuguese gives the same "Sir LunePetite". In 1|2|3 the swap puts "n$f" in
  // front: it shows "n", and being female it turns "x$y" into "y".
  const Case cases[] = {
      {Engine::SystemLanguage::Spanish, "1|2|3", "A ny"},
      {Engine::SystemLanguage::French, "1|2|3", "A ny"},
      // No '$' form shows in any language: the first word is male, the following word takes
      // the leading word's gender.
      {Engine::SystemLanguage::English, "1|2|3", "A xn"},
      {Engine::SystemLanguage::English, "5|6|7", "Sir PetitLune"},
      {Engine::SystemLanguage::English, "5|7|6", "Sir LunePetite"},
      {Engine::SystemLanguage::Portuguese, "5|6|7", "Sir LunePetite"},
      {Engine::SystemLanguage::French, "1|3|2", "A xn"},
      {Engine::SystemLanguage::English, "4", "Solo"},
      {Engine::SystemLanguage::English, "Bob", "Bob"},
      {Engine::SystemLanguage::English, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    CoreGlobalSettingsManager::SetLanguage(c.language);
    AvatarInfo avatar;
    avatar.SetLocalizedName(std::string(c.value));
    EXPECT_EQ(avatar.LocalizedName(), c.name);
  }
}

TEST_F(ActorInfoTest, ServerAvatarReadsEveryLookField) {
  AddAnimal("7", InventoryType::Avatar);
  // Neighbouring fields mostly hold different values, so a reader that slips by one field fails.
  // The upgrade 93935 matters: def 7 doesn't allow two eye colours, and without the upgrade the
  // second eye would report the first one's colour instead of "5".
  XtReader reader =
      XtReader::FromPayload("7%12%0%{}%[93935]%Ann%1%2%3%4%5%6%7%1%4%0%9%1%85706%85705%next");
  auto avatar = AvatarInfo::FromServer(reader);
  EXPECT_EQ(avatar->invId, 12);
  EXPECT_EQ(avatar->defID(), "7");
  EXPECT_EQ(avatar->LocalizedName(), "Ann");
  EXPECT_EQ(avatar->colorEye2DefID(), "5");
  EXPECT_EQ(avatar->patternDefID(), "6");
  EXPECT_EQ(avatar->eyeDefID(), "7");
  EXPECT_TRUE(avatar->hasEyelashes());
  EXPECT_EQ(avatar->PetToAvatarLevel, 4);
  EXPECT_FALSE(avatar->ShowingTierEffects());
  EXPECT_EQ(avatar->ExtraAvatarOptions(), 9);
  EXPECT_EQ(avatar->Attributes, (ActorInfo::AttributeMap{{"85706", "85705"}}));
  // A record fresh from the server has all nine parts marked, so its first apply refreshes the
  // whole look.
  for (int32_t part = 0; part < 9; ++part) EXPECT_TRUE(avatar->IsDirty(static_cast<ActorDirtyType>(part)));
  // The marker after the last field proves that exactly the avatar's own fields were consumed.
  EXPECT_EQ(reader.ReadString(), "next");
}

TEST_F(ActorInfoTest, NpcBuilders) {
  auto wolf = AddAnimal("7", InventoryType::Avatar);
  for (const char* id : {"31", "32", "33"}) AddDef(id, {.kind = InventoryType::AvatarAccessory, .colorSets = {{"k1", "k2", "k3", "k4"}}});
  texts_["npcName"] = "Guide";

  NPCDef npc;
  npc.avatarRef = "7";
  npc.bundleIdName = "npcName";
  // Deliberately not in sorted order: the worn list has to keep the order given here.
  npc.accessories = std::vector<std::string>{"32", "31", "33"};
  npc.colors = std::vector<std::string>{"r1", "r2", "r3", "r4"};
  npc.eyeTypeRef = "-1";
  // The name comes from the text behind bundleIdName, "Guide", and the given "fallback" is not
  // used. The four colours of the NPC def replace those of the avatar def, the fourth being the
  // eye colour.
  auto dressed = AvatarInfo::CreateNPC("fallback", "-1", &npc);
  ASSERT_TRUE(dressed);
  std::vector<std::string> worn;
  for (const auto& item : dressed->GetEquippedAccessories()) worn.push_back(item->def->defID);
  EXPECT_EQ(worn, (std::vector<std::string>{"32", "31", "33"}));
  EXPECT_EQ(dressed->GetEquippedAccessories()[0]->color1DefID(), "k1");
  EXPECT_EQ(dressed->colorBody1DefID(), "r1");
  EXPECT_EQ(dressed->colorEyeDefID(), "r4");
  EXPECT_EQ(dressed->eyeDefID(), "eye") << "an eye ref of -1 keeps the default";
  EXPECT_EQ(dressed->invId, -100000);
  ASSERT_TRUE(dressed->userInfo());
  EXPECT_EQ(dressed->userInfo()->userName(), "Guide");
  EXPECT_EQ(dressed->userInfo()->sfsUserId(), -5000);

  NPCDef broken = npc;
  broken.bundleIdName = "-1";
  broken.accessories = std::vector<std::string>{"31", "99"};
  // Emptied so that the message found below must come from this build.
  log_.Clear();
  // One unknown accessory, 99, makes the whole build fail. No user may stay registered after that,
  // neither under the given name nor under the avatar def's name.
  EXPECT_EQ(AvatarInfo::CreateNPC("Lost", "-1", &broken), nullptr);
  EXPECT_TRUE(log_.Contains("accessory def is null on NPC")) << log_.Dump();
  EXPECT_EQ(UserInfo::GetByUserName("Lost"), nullptr);
  EXPECT_EQ(UserInfo::GetByUserName("Animal 7"), nullptr);

  // Empty colours keep the def's; a missing def gives none.
  auto plain = AvatarInfo::CreateNPC("Pat", wolf, {"31", "nope"});
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->colorBody1DefID(), "b1");
  EXPECT_EQ(plain->GetEquippedAccessories().size(), 1u);
  // The next id after -5000, so the failed build above used none up.
  EXPECT_EQ(plain->userInfo()->sfsUserId(), -5001);
  EXPECT_EQ(AvatarInfo::CreateNPC("Pat", std::shared_ptr<AvatarDef>(), {}), nullptr);
}

TEST_F(ActorInfoTest, CloneAndCopy) {
  // Two eye colours are allowed here so that "e2" is visible and its copy can be checked.
  auto fox = AddAnimal("7", InventoryType::Avatar, {{"allowHeterochromia", "true"}});
  auto source = AvatarInfo::CreateDefault(fox);
  ASSERT_TRUE(source);
  EXPECT_EQ(source->invId, -100000);
  EXPECT_EQ(source->LocalizedName(), "Animal 7");
  EXPECT_EQ(source->colorEye2DefID(), "e2");
  EXPECT_TRUE(source->ShowingTierEffects());
  source->TreasureHuntID = "555";
  source->SetGummyFlavor(3);
  source->SetSweetHeartFlavor(4);
  source->SetMetaData("SelectedUpgrade", "80668");
  source->setUserInfo(UserInfo::Create("owner", UserNameStatus::Moderated, 3));
  source->SetEquipped(Worn(8), true);

  // A clone gets its own id and takes over the look, flavours and metadata. It shares the worn
  // items, as the same pointer comes back for item 8. Name, user and treasure hunt belong to the
  // source and are left out.
  auto clone = source->Clone();
  EXPECT_EQ(clone->invId, -100001);
  EXPECT_EQ(clone->colorEyeDefID(), "e1");
  EXPECT_EQ(clone->colorEye2DefID(), "e2");
  EXPECT_EQ(clone->GetGummyFlavor(), 3);
  EXPECT_EQ(clone->GetSweetHeartFlavor(), 4);
  EXPECT_EQ(clone->GetMetaDataString("SelectedUpgrade"), "80668");
  EXPECT_EQ(clone->GetEquipped(8), source->GetEquipped(8));
  EXPECT_EQ(clone->LocalizedName(), "");
  EXPECT_EQ(clone->userInfo(), nullptr);
  EXPECT_FALSE(clone->IsOnTreasureHunt());
  EXPECT_TRUE(source->IsOnTreasureHunt());

  // CopyInto: every part marked on the target, the accessory mark taken from the source.
  source->ApplyChangesToRegisteredActors();
  AvatarInfo target;
  source->CopyInto(target);
  EXPECT_FALSE(target.IsDirty(ActorDirtyType::Accessory));
  EXPECT_TRUE(target.IsDirty(ActorDirtyType::BodyColor));
  EXPECT_TRUE(target.IsDirty(ActorDirtyType::ExtraOptions));
  // Unlike Clone, CopyInto carries the treasure hunt and the name across.
  EXPECT_EQ(target.TreasureHuntID, "555");
  EXPECT_EQ(target.LocalizedName(), "Animal 7");
}

TEST_F(ActorInfoTest, PetsNamesPatternsAndExpeditions) {
  auto cat = AddAnimal("20", InventoryType::Pet);
  // A pattern of "-1" gives way to the def's default "pat". The creation time of 0 counts from 1
  // January 1601, the start of Windows file time, not from 1970.
  PetInfo made(4, "20", "Tom", 0, "-1", "1", "2", "3", "4", "5", "t1", "t2", "t3", "food", "toy");
  EXPECT_EQ(made.patternDefID(), "pat");
  EXPECT_EQ(made.dateCreated, DateTime(1601, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc));
  EXPECT_EQ(made.favoriteFoodDefID, "food");

  PetInfo unnamed;
  unnamed.setDefID("20");
  EXPECT_EQ(unnamed.LocalizedName(), "Animal 20") << "none shows the def's name";
  // A name set to an empty string is a name and stays empty; only a name that was never set falls
  // back to the def's.
  unnamed.SetLocalizedName(std::string());
  EXPECT_EQ(unnamed.LocalizedName(), "");

  auto trip = std::make_shared<ExpeditionDef>();
  trip->defID = "70";
  trip->duration = 6;
  defs_["70"] = trip;
  traits_["70"] = {};
  DateTime now(2027, 5, 1, 15, 30, 0, 0, DateTimeKind::Utc);
  // The clock reads now by reference, so assigning to now later moves the time. It has to be taken
  // out again before the test ends, because now is a local variable.
  CoreDateUtils::SetWorldClock([&] { return now; });
  PetInfo pet;
  pet.expeditionDefID = "70";
  pet.lastExpeditionStartDate = DateTime(2027, 5, 1, 10, 0, 0, 0, DateTimeKind::Utc);
  // The duration is in hours: 10:00 plus 6 is 16:00, which leaves 30 minutes at 15:30.
  EXPECT_EQ(pet.lastExpeditionEndDate(), DateTime(2027, 5, 1, 16, 0, 0, 0, DateTimeKind::Utc));
  EXPECT_EQ(pet.expeditionTimeLeft().Ticks(), TimeSpan::TicksPerMinute * 30);
  EXPECT_FALSE(pet.isExpeditionComplete());
  // The end moment itself already counts as complete.
  now = DateTime(2027, 5, 1, 16, 0, 0, 0, DateTimeKind::Utc);
  EXPECT_TRUE(pet.isExpeditionComplete());
  // An id of "0" means no expedition, and a pet that isn't on one hasn't completed one either.
  pet.expeditionDefID = "0";
  EXPECT_FALSE(pet.isOnExpedition());
  EXPECT_EQ(pet.expeditionDef(), nullptr);
  EXPECT_FALSE(pet.isExpeditionComplete());
  CoreDateUtils::SetWorldClock({});
}

TEST_F(ActorInfoTest, PetColourNameAndSickness) {
  // Knows one colour and answers with an empty string for the rest, which leads to the bare
  // brackets in "Rex ()".
  ItemDefs::Hooks().colorName = [](std::string_view id) { return id == "2965" ? std::string("Black") : std::string(); };
  PetInfo pet;
  pet.SetLocalizedName(std::string("Rex"));
  pet.setColorBody1DefID("2965");
  pet.setColorBody2DefID("17");
  EXPECT_EQ(pet.LocalizedColorName(), "Black") << "body colour 1, not 2";
  EXPECT_EQ(pet.LocalizedNameWithColor(), "Rex (Black)");
  pet.setColorBody1DefID("17");
  EXPECT_EQ(pet.LocalizedNameWithColor(), "Rex ()");

  auto image = std::make_shared<ImageDef>();
  image->defID = "59790";
  defs_["59790"] = image;
  traits_["59790"] = {};
  struct Case {
    const char* sickness;
    bool sick;
    bool hasDef;
  };
  // Being sick depends on the id alone: empty, "0" and "-1" mean healthy. 59791 has no def, yet
  // the pet is sick and sicknessDef() is null.
  const Case cases[] = {
      {"", false, false}, {"0", false, false}, {"-1", false, false}, {"59790", true, true}, {"59791", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sickness);
    pet.stats.sicknessDefId = c.sickness;
    EXPECT_EQ(pet.isSick(), c.sick);
    EXPECT_EQ(pet.sicknessDef(), c.hasDef ? image : nullptr);
  }
  EXPECT_EQ(log_.Dump(), "") << "looked up without error report";
}

TEST_F(ActorInfoTest, ServerPetAndRandomTraits) {
  AddAnimal("20", InventoryType::Pet);
  // Stats of level 0 take one field; a pattern of -1 takes the def's default.
  XtReader reader = XtReader::FromPayload(
      "20%6%0%%[]%Tom%1700000000%1%2%3%4%5%-1%t1%t2%t3%toy%food%0%0%1700000000000%1%1%0%3%0%next");
  auto pet = PetInfo::FromServer(reader);
  EXPECT_EQ(reader.ReadString(), "next");
  EXPECT_EQ(pet->patternDefID(), "pat");
  // The creation time is sent in seconds and the expedition start in milliseconds; 1700000000 and
  // 1700000000000 are the same moment.
  EXPECT_EQ(pet->dateCreated, DateTime(2023, 11, 14, 22, 13, 20, 0, DateTimeKind::Utc));
  EXPECT_EQ(pet->lastExpeditionStartDate, DateTime(2023, 11, 14, 22, 13, 20, 0, DateTimeKind::Utc));
  EXPECT_TRUE(pet->adoptedWithToken);
  EXPECT_TRUE(pet->showingTierEffects);
  EXPECT_EQ(pet->ExtraAvatarOptions(), 3);
  EXPECT_EQ(pet->stats.level, 0);

  // An unknown def is read whole, without def, and logged once per id.
  for (int i = 0; i < 2; ++i) {
    XtReader unknown = XtReader::FromPayload("77%6%0%%[]%Tom%0%1%2%3%4%5%-1%t1%t2%t3%toy%food%0%0%0%0%0%0%0%0");
    auto orphan = PetInfo::FromServer(unknown);
    EXPECT_EQ(orphan->def, nullptr);
    // Without a def there is no default pattern to put in place of "-1".
    EXPECT_EQ(orphan->patternDefID(), "-1");
  }
  EXPECT_EQ(log_.Count("pet def 77 not in the pet chart"), 1u) << log_.Dump();

  // No trait or favourite defs are set up in this test, so the fixed fallback ids replace what the
  // payload had given.
  pet->SetRandomTraits();
  EXPECT_TRUE(log_.Contains("No pet trait ref was found. It may need to be set in the charts.")) << log_.Dump();
  EXPECT_EQ(pet->trait1DefID, "58982");
  EXPECT_EQ(pet->trait3DefID, "58982");
  EXPECT_EQ(pet->favoriteFoodDefID, "58804");
  EXPECT_EQ(pet->favoriteToyDefID, "57924");
}

// Adds a fixed world clock and the global numbers that the stats are computed from, so that decay
// can be checked to exact values.
class PetStatsTest : public ActorInfoTest {
 protected:
  void SetUp() override {
    ActorInfoTest::SetUp();
    globalFloats_ = {{"58061", 0.1f}, {"58073", 50}, {"58063", 1}, {"58059", 1}, {"58060", 2}, {"59723", 4}, {"58123", 30}};
    CoreDateUtils::SetWorldClock([this] { return now_; });
  }
  void TearDown() override {
    // The clock function captures the fixture, so it must be removed before the fixture is
    // destroyed.
    CoreDateUtils::SetWorldClock({});
    ActorInfoTest::TearDown();
  }
  // The last update lies one hour back, so one hour of decay is due. Level 3 matters because a pet
  // of level 0 takes a different path in UpdateStats.
  std::shared_ptr<PetInfo> Pet(int32_t invId, double dirt) {
    auto pet = std::make_shared<PetInfo>(invId);
    pet->stats.level = 3;
    pet->stats.dirt = dirt;
    pet->stats.lastUpdated = now_.AddHours(-1);
    return pet;
  }
  DateTime now_{2027, 5, 1, 12, 0, 0, 0, DateTimeKind::Utc};
};

// The pet that is out loses 0.1 in the hour, from 0.5 to 0.4. A pet at home, or one without an
// owner, loses half of that and ends at 0.45. A value of 0.01 stops at 0 and doesn't go negative.
TEST_F(PetStatsTest, DecayByOwnerAndSickness) {
  auto owner = LogInAs("ann");
  auto out = Pet(1, 0.5);
  auto home = Pet(2, 0.5);
  auto empty = Pet(3, 0.01);
  for (const auto& pet : {out, home, empty}) {
    pet->setUserInfo(owner);
    owner->AddPet(pet);
  }
  owner->SetCurrentPetInfoPrimary(out);
  auto stray = Pet(4, 0.5);
  for (const auto& pet : {out, home, empty, stray}) pet->UpdateStats();
  EXPECT_NEAR(out->stats.dirt, 0.4, 1e-6);
  EXPECT_NEAR(home->stats.dirt, 0.45, 1e-6);
  EXPECT_NEAR(stray->stats.dirt, 0.45, 1e-6);
  EXPECT_EQ(empty->stats.dirt, 0);
  EXPECT_EQ(out->stats.health, 1) << "a healthy pet";
  EXPECT_EQ(out->stats.lastUpdated, now_);
  // A second update decays only the time since the first.
  out->UpdateStats();
  EXPECT_NEAR(out->stats.dirt, 0.4, 1e-6);

  // At level 0 an update sets starting values instead of applying decay: hunger and health go from
  // their defaults to 0.3.
  auto fresh = Pet(5, 0);
  fresh->stats.level = 0;
  fresh->UpdateStats();
  EXPECT_DOUBLE_EQ(fresh->stats.hunger, 0.3);
  EXPECT_DOUBLE_EQ(fresh->stats.health, 0.3);
}

TEST_F(PetStatsTest, HappinessTiersAndReading) {
  // The value 1.4 is above the full mark and enters the sum below as 1.
  auto pet = Pet(1, 1.4);
  pet->stats.hunger = 0.5;
  pet->stats.play = 0.25;
  pet->stats.health = 0;
  pet->SetGlobalPetStats();
  // (1 x 1 + 0.5 x 1 + 0.25 x 2) / 4: health does not count for a healthy pet.
  EXPECT_FLOAT_EQ(pet->CalculateHappiness(), 0.5f);
  // Once the pet is sick, health joins with a weight of 4 and a value of 0. The sum stays 2 but is
  // divided by 8, giving 0.25.
  pet->stats.sicknessDefId = "12";
  EXPECT_FLOAT_EQ(pet->CalculateHappiness(), 0.25f);
  // With no weights the total to divide by is 0; the result has to be 0 and not NaN.
  globalFloats_ = {};
  PetInfo weightless;
  weightless.SetGlobalPetStats();
  EXPECT_EQ(weightless.CalculateHappiness(), 0);

  // Both sides of each tier boundary are listed, such as 5 and 6 or 20 and 21, so a limit moved by
  // one level is caught.
  const std::pair<int32_t, PetInfo::Tier> tiers[] = {
      {5, PetInfo::Tier::zero},     {6, PetInfo::Tier::ruby},     {10, PetInfo::Tier::ruby},
      {11, PetInfo::Tier::emerald}, {15, PetInfo::Tier::emerald}, {16, PetInfo::Tier::diamond},
      {20, PetInfo::Tier::diamond}, {21, PetInfo::Tier::rainbow},
  };
  for (const auto& [level, tier] : tiers) EXPECT_EQ(PetInfo::Stats::DetermineTier(level), tier) << level;
  PetInfo ranked;
  // The sign is seen from the pet's own tier: 1 when it is above the tier passed in, -1 when
  // below.
  const std::pair<PetInfo::Tier, int32_t> compared[] = {
      {PetInfo::Tier::diamond, 1}, {PetInfo::Tier::emerald, 0}, {PetInfo::Tier::ruby, -1}};
  for (const auto& [own, result] : compared) {
    ranked.stats.tier = own;
    EXPECT_EQ(ranked.CompareTier(PetInfo::Tier::emerald), result);
  }
  ranked.stats.level = 25;
  EXPECT_EQ(ranked.GetPercentXpToNextLevel(), 1);
  ranked.stats.level = 0;
  EXPECT_EQ(ranked.GetPercentXpToNextLevel(), 0);
  ranked.stats.level = 3;
  // At level 3 an energy of 2.25 is a quarter of the way on. A value of exactly 3 counts as a full
  // step, not as 0.
  ranked.stats.energy = 2.25;
  EXPECT_FLOAT_EQ(ranked.GetStatToNextEnergyLevel(), 0.25f);
  ranked.stats.energy = 3;
  EXPECT_EQ(ranked.GetStatToNextEnergyLevel(), 1);

  PetInfo::Stats stats;
  stats.dirt = 0.7;
  // Level 0 is sent as a single field, so Read must stop there and leave the other stats as they
  // were, here dirt at 0.7.
  XtReader none = XtReader::FromPayload("0%next");
  stats.Read(none);
  EXPECT_EQ(none.ReadString(), "next");
  EXPECT_EQ(stats.dirt, 0.7);
  XtReader full = XtReader::FromPayload("12%3.5%2%0.25%0.5%0.75%1%1700000000000%0");
  stats.Read(full);
  // The tier follows from the level: 12 lies between 11 and 15.
  EXPECT_EQ(stats.tier, PetInfo::Tier::emerald);
  EXPECT_EQ(stats.xp, 3.5);
  EXPECT_EQ(stats.health, 1);
  EXPECT_EQ(stats.GetStatAsFloat(PetStat::Play), 0.75f);
  EXPECT_EQ(stats.GetStatAsFloat(PetStat::Mud), 0);
  EXPECT_TRUE(stats.IsFull(PetStat::Health));
  EXPECT_FALSE(stats.IsFull(PetStat::Energy));
}

TEST_F(ActorInfoTest, MaterialLooks) {
  auto cat = AddAnimal("20", InventoryType::Pet);
  struct Case {
    const char* name;
    std::vector<std::string> upgrades;
    std::string selected;
    bool goldToken;
    bool has;
    ActorMeshShaderOverrideType type;
  };
  using T = ActorMeshShaderOverrideType;
  // Type and has are separate answers. With glitter owned but 80000 selected, the type is still
  // Glitter while has is false. A galaxy upgrade wins over the gold token, but the gold upgrade
  // 74804 wins over galaxy.
  const Case cases[] = {
      {"gold token alone", {}, "", true, true, T::Gold},
      {"gold token and galaxy", {"80668"}, "", true, true, T::Galaxy},
      {"gold before galaxy", {"74804", "80668"}, "", false, true, T::Gold},
      {"glitter owned, another selected", {"92977", "80000"}, "80000", false, false, T::Glitter},
      {"glitter owned and selected", {"92977"}, "92977", false, true, T::Glitter},
      {"nothing", {}, "", false, false, T::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PetInfo pet;
    pet.def = cat;
    for (const auto& id : c.upgrades) pet.addUpgrade(id);
    // Metadata is written only when a row names a selection, so the other rows test a pet that has
    // none stored.
    if (!c.selected.empty()) pet.SetMetaData("SelectedUpgrade", c.selected);
    pet.adoptedWithGoldToken = c.goldToken;
    EXPECT_EQ(pet.HasMaterialOverride(false), c.has);
    EXPECT_EQ(pet.MaterialOverrideType(false), c.type);
  }
}

}  // namespace
