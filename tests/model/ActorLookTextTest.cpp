/*
 * Pins down the compact Base64 text that carries the look of an avatar or pet, in both directions.
 * The writers are compared with fixture strings from an outside writer; the readers then take such
 * strings apart, and writing the result again must give the same text. The text does not say which
 * optional sections it holds, so the caller passes flags for them, and accessories go to a
 * separate list instead of being equipped. Later tests cover the marker for a second eye colour,
 * broken input, and the pet info packed into an avatar's metadata.
 */
#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/AvatarDef.h"
#include "model/AvatarInfo.h"
#include "model/ClothingInfo.h"
#include "model/PetInfo.h"
#include "util/Base64.h"

namespace {

// Written by scripts/make_look_fixtures.py, an independent writer.
constexpr const char* kMinimalAvatar =
    "AkFsBwAAAAEAAAACAAAAAwAAAAQAAAAFAAAABgAAAAAAAAAAAAAAAAAAAAAA//////////8AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
    "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
    "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
    "AAAAAAAAAAAA==";
constexpr const char* kFullAvatar =
    "BFpvw6sHAAAACwAAAAwAAAANAAAADgAAAHwPAAAAEAAAABEAAAABCQAAAAL0AQAAFQAAABYAAAAXAAAAGAAAAAEAAACrPAEAAgAAAAAAAAACaG"
    "kCAAAAAnlvAwAAAP////8FODEwNjf1AQAAHwAAACAAAAAhAAAAIgAAAAAAAAAAAAAA//////////8AAgAAAO9uAQAcOwEAAQAAAMpOAQDJTgEA"
    "BAAAAAUAAAAFODA2NjgAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
    "AAAAAAAAAAAA==";
constexpr const char* kPetWithoutPattern =
    "A1JleBQAAAApAAAAKgAAACsAAAAsAAAALQAAAP////8AMwAAADQAAAA1AAAANgAAADcAAAABWAIAAD0AAAA+AAAAPwAAAEAAAAAAAAAA/////w"
    "IAAAABAAAAAAYAAAAAAAAA//////////8AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
    "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
    "AAAAAAAAAAAA==";

// The pet info of a fantasy avatar, same writer: Base64 of a big-endian length and gzip.
constexpr const char* kFantasyPetCompressed = "AAAAHh+LCAAAAAAAAgOrVkpJTfNMUbKyNDS2MNFRykvMTVWyUnLNTUotUqoFACfTYQ0eAAAA";
// Valid Base64 whose gzip data stops early, so the failure has to come from unpacking and not from
// decoding the text.
constexpr const char* kFantasyPetTruncated = "AAAAHh+LCAAAAAAAAgOrVkpJTfNMUbKyNDS2";
// The leading length is 2147483647, the number the expected log line repeats, and it is refused
// for its size.
constexpr const char* kFantasyPetOverCap = "f////x+LCAAAAAAAAgOrVkpJTfNMUbKyNDS2MKkFANyNh9MPAAAA";
// Unpacks without an error, so this text is refused only at the JSON step.
constexpr const char* kCompressedHello = "AAAABR+LCAAAAAAAAgPLSM3JyQcAhqYQNgUAAAA=";

// Registers the defs named by the ids in the fixture strings, so that a look read from text can
// find them, and builds the avatar that kFullAvatar describes.
class ActorLookTextTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    globals_["86484"] = 4;
    AddAnimal("7", InventoryType::Avatar);
    AddAnimal("20", InventoryType::Pet);
    for (const char* id : {"500", "501"}) AddDef(id, {.kind = InventoryType::AvatarAccessory});
    AddDef("600", {.kind = InventoryType::PetAccessory});
  }
  // Avatars and pets both get an AvatarDef; only the kind in traits_ tells them apart here. Both
  // maps are filled under the same id.
  void AddAnimal(const std::string& id, InventoryType kind) {
    auto made = std::make_shared<AvatarDef>();
    made->defID = id;
    defs_[id] = made;
    traits_[id] = {.kind = kind};
  }
  // Needs at least four colours: they are read by index with no check on the size of the list. An
  // id missing from defs_ makes at() throw.
  std::shared_ptr<ClothingInfo> Accessory(const std::string& defId, std::initializer_list<std::string> colors) {
    auto it = colors.begin();
    return std::make_shared<ClothingInfo>(defs_.at(defId), it[0], it[1], it[2], it[3]);
  }
  // The expected text depends on the values set here, so a change needs a new fixture string. The
  // id 3 is not part of the text: reading it back gives -999.
  std::shared_ptr<AvatarInfo> FullAvatar() {
    auto avatar = std::make_shared<AvatarInfo>(3);
    // The last letter takes two bytes in UTF-8, so the name is four bytes long though it has three
    // letters.
    avatar->SetLocalizedName("Zo\xC3\xAB");
    avatar->setDefID("7");
    avatar->setColorBody1DefID("11");
    avatar->setColorBody2DefID("12");
    avatar->setColorPatternDefID("13");
    avatar->setColorEyeDefID("14");
    avatar->setColorEye2DefID("15");
    avatar->setEyeDefID("16");
    avatar->setPatternDefID("17");
    avatar->setHasEyelashes(true);
    avatar->setExtraAvatarOptions(9);
    // This upgrade lets the second eye colour 15 be written. SecondEyeMarker adds it for its
    // heterochromatic cases and shows that a stored second colour is left out without it.
    avatar->addUpgrade("93935");
    avatar->addUpgrade("80668");
    avatar->Attributes = {{"85706", "85705"}};
    avatar->SetGummyFlavor(4);
    avatar->SetSweetHeartFlavor(5);
    avatar->SetMetaData("SelectedUpgrade", "80668");
    auto hat = Accessory("500", {"21", "22", "23", "24"});
    hat->invId = 1;
    hat->addUpgrade("81067");
    // Key 1 is left out, so a format that kept positions instead of keys would not give the same
    // map back.
    hat->SetCustomData({{0, "hi"}, {2, "yo"}});
    hat->SetGummyFlavor(3);
    hat->SetMetaData("SelectedUpgrade", "81067");
    auto scarf = Accessory("501", {"31", "32", "33", "34"});
    scarf->invId = 2;
    // The order matters: the list read back is expected to hold the hat first and the scarf
    // second.
    avatar->SetEquipped(hat, true);
    avatar->SetEquipped(scarf, true);
    return avatar;
  }
};

TEST_F(ActorLookTextTest, WritersMatchTheIndependentWriter) {
  auto minimal = std::make_shared<AvatarInfo>(1);
  minimal->SetLocalizedName("Al");
  minimal->setDefID("7");
  // The first pair fixes the element type, so all six setters need the same signature. The values
  // 1 to 6 differ, so two swapped fields would change the text.
  for (auto [setter, value] : {std::pair{&ActorInfo::setColorBody1DefID, "1"}, {&ActorInfo::setColorBody2DefID, "2"},
                               {&ActorInfo::setColorPatternDefID, "3"}, {&ActorInfo::setColorEyeDefID, "4"},
                               {&ActorInfo::setEyeDefID, "5"}, {&ActorInfo::setPatternDefID, "6"}})
    ((*minimal).*setter)(value);
  // With nullptr the writer takes the accessories that are equipped: none here, two for
  // FullAvatar.
  EXPECT_EQ(minimal->ToBase64String(nullptr), kMinimalAvatar);
  EXPECT_EQ(FullAvatar()->ToBase64String(nullptr), kFullAvatar);

  // No pattern is set on this pet. A pet may lack one, while an avatar without a pattern writes an
  // empty text.
  PetInfo pet(9);
  pet.SetLocalizedName("Rex");
  pet.setDefID("20");
  pet.setColorBody1DefID("41");
  pet.setColorBody2DefID("42");
  pet.setColorPatternDefID("43");
  pet.setColorEyeDefID("44");
  pet.setEyeDefID("45");
  pet.trait1DefID = "51";
  pet.trait2DefID = "52";
  pet.trait3DefID = "53";
  pet.favoriteToyDefID = "54";
  pet.favoriteFoodDefID = "55";
  pet.adoptedWithGoldToken = true;
  pet.setExtraAvatarOptions(6);
  auto collar = Accessory("600", {"61", "62", "63", "64"});
  collar->SetSweetHeartFlavor(2);
  pet.SetEquipped(collar, true);
  EXPECT_EQ(pet.ToBase64String(nullptr), kPetWithoutPattern);
}

TEST_F(ActorLookTextTest, ReadingEverySectionGivesTheLookBack) {
  ActorInfo::Accessories accessories;
  auto read = AvatarInfo::FromBase64String(kFullAvatar, true, true, true, true, true, true, accessories);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->invId, -999);
  EXPECT_EQ(read->LocalizedName(), "Zo\xC3\xAB");
  EXPECT_EQ(read->defID(), "7");
  // The text holds only the def's id; the reader has to look up the registered def from it.
  EXPECT_EQ(read->def, defs_.at("7"));
  EXPECT_EQ(read->colorBody1DefID(), "11");
  EXPECT_EQ(read->colorBody2DefID(), "12");
  EXPECT_EQ(read->colorPatternDefID(), "13");
  EXPECT_EQ(read->colorEyeDefID(), "14");
  EXPECT_EQ(read->colorEye2DefID(), "15");
  EXPECT_EQ(read->eyeDefID(), "16");
  EXPECT_EQ(read->patternDefID(), "17");
  EXPECT_TRUE(read->hasEyelashes());
  EXPECT_EQ(read->ExtraAvatarOptions(), 9);
  EXPECT_EQ(read->upgrades(), (std::vector<std::string>{"93935", "80668"}));
  EXPECT_EQ(read->Attributes, (ActorInfo::AttributeMap{{"85706", "85705"}}));
  EXPECT_EQ(read->GetGummyFlavor(), 4);
  EXPECT_EQ(read->GetSweetHeartFlavor(), 5);
  EXPECT_EQ(read->GetMetaDataString("SelectedUpgrade"), "80668");
  // Accessories come out only through the list.
  EXPECT_TRUE(read->GetEquippedAccessories().empty());
  // Stops the test on a wrong count, as the lines below index into the list.
  ASSERT_EQ(accessories.size(), 2u);
  const auto& hat = *accessories[0];
  EXPECT_EQ(hat.def, defs_.at("500"));
  EXPECT_EQ(hat.color1DefID(), "21");
  EXPECT_EQ(hat.color4DefID(), "24");
  EXPECT_EQ(hat.upgrades(), std::vector<std::string>{"81067"});
  EXPECT_EQ(hat.GetCustomData(), (std::map<int32_t, std::string>{{0, "hi"}, {2, "yo"}}));
  EXPECT_EQ(hat.GetGummyFlavor(), 3);
  // The hat was given only a gummy flavour; -1 stands for a flavour that is not set.
  EXPECT_EQ(hat.GetSweetHeartFlavor(), -1);
  EXPECT_EQ(hat.GetMetaDataString("SelectedUpgrade"), "81067");
  EXPECT_EQ(accessories[1]->color3DefID(), "33");
  EXPECT_FALSE(accessories[1]->HasMetaData("SelectedUpgrade"));
  // Written again, the look read is the same text.
  EXPECT_EQ(read->ToBase64String(&accessories), kFullAvatar);
}

// An entry saved with bits 1 and 2 only ends after the attributes; the accessory count 0 is
// followed directly by the upgrade and attribute sections.
TEST_F(ActorLookTextTest, OlderEntriesEndAfterTheAttributes) {
  // The minimal look up to its accessory count (0), then one upgrade 12345 and attribute 1 -> 2.
  std::string old = Base64::Decode(kMinimalAvatar).substr(0, 37);
  // The length is passed because the zero bytes would otherwise end the string. Numbers are
  // little-endian, four bytes each: a count of 1, then 39 30 00 00, which is 0x3039 or 12345.
  old += std::string("\x01\x00\x00\x00\x39\x30\x00\x00", 8);
  old += std::string("\x01\x00\x00\x00\x01\x00\x00\x00\x02\x00\x00\x00", 12);
  ActorInfo::Accessories accessories;
  // The first two flags ask for upgrades and attributes, the fourth for flavours. They have to
  // match what the record was saved with.
  auto read = AvatarInfo::FromBase64String(Base64::Encode(old), true, true, false, false, false, false, accessories);
  ASSERT_TRUE(read);
  EXPECT_TRUE(accessories.empty());
  EXPECT_EQ(read->upgrades(), std::vector<std::string>{"12345"});
  EXPECT_EQ(read->Attributes, (ActorInfo::AttributeMap{{"1", "2"}}));
  EXPECT_EQ(read->GetGummyFlavor(), -1);
  EXPECT_FALSE(read->HasMetaData("SelectedUpgrade"));
  // Asking for the flavour section too runs past the end of that record.
  EXPECT_EQ(AvatarInfo::FromBase64String(Base64::Encode(old), true, true, false, true, false, false, accessories),
            nullptr);
}

// A marker byte 0x7C comes ahead of a second eye colour. An eye shape whose low byte is 0x7C would
// look like that marker: 124 is 0x7C, and 380 is 256 + 124. For such shapes the marker is written
// anyway, with the first eye's colour as the second, so that the shape still reads back right.
TEST_F(ActorLookTextTest, SecondEyeMarker) {
  struct Case {
    const char* name;
    bool heterochromatic;
    const char* secondEye;
    const char* eyeShape;
    bool marker;
  };
  const Case cases[] = {
      {"heterochromatic, second equals first", true, "14", "16", false},
      {"heterochromatic, differing", true, "15", "16", true},
      {"not heterochromatic, stored second differs", false, "15", "16", false},
      {"eye shape whose low byte is the marker", false, "", "124", true},
      {"eye shape 380 (0x17C)", false, "", "380", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AvatarInfo avatar(1);
    // A one-letter name takes two bytes, which puts the marker at index 2 + 4 + 4 * 4 = 22.
    avatar.SetLocalizedName("A");
    avatar.setDefID("7");
    for (auto setter : {&ActorInfo::setColorBody1DefID, &ActorInfo::setColorBody2DefID, &ActorInfo::setColorPatternDefID,
                        &ActorInfo::setPatternDefID})
      (avatar.*setter)("1");
    avatar.setColorEyeDefID("14");
    avatar.setColorEye2DefID(c.secondEye);
    avatar.setEyeDefID(c.eyeShape);
    if (c.heterochromatic) avatar.addUpgrade("93935");
    const std::string bytes = Base64::Decode(avatar.ToBase64String(nullptr));
    // Name (2 bytes), def and four colours, then the marker or the eye shape's low byte.
    EXPECT_EQ(static_cast<uint8_t>(bytes[22]) == 0x7C, c.marker);
    ActorInfo::Accessories accessories;
    auto read = AvatarInfo::FromBase64String(avatar.ToBase64String(nullptr), true, true, true, true, true, true,
                                             accessories);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->eyeDefID(), c.eyeShape);
    EXPECT_EQ(read->colorEyeDefID(), "14");
    // Without the marker the second colour reads back empty, even where 15 had been stored. With
    // it the colour is 15 where the eyes differ, and 14 where the marker is there only for the
    // shape.
    EXPECT_EQ(read->storedColorEye2DefID(), c.marker ? (c.heterochromatic ? "15" : "14") : "");
  }
}

TEST_F(ActorLookTextTest, PetWithoutPatternReadsBackWithNone) {
  ActorInfo::Accessories accessories;
  // Pets take four section flags where avatars take six.
  auto pet = PetInfo::FromBase64String(kPetWithoutPattern, true, true, true, true, accessories);
  ASSERT_TRUE(pet);
  EXPECT_EQ(pet->invId, -999);
  EXPECT_EQ(pet->LocalizedName(), "Rex");
  EXPECT_EQ(pet->patternDefID(), "");
  EXPECT_EQ(pet->eyeDefID(), "45");
  EXPECT_EQ(pet->trait3DefID, "53");
  EXPECT_EQ(pet->favoriteToyDefID, "54");
  EXPECT_EQ(pet->favoriteFoodDefID, "55");
  EXPECT_TRUE(pet->adoptedWithGoldToken);
  EXPECT_EQ(pet->ExtraAvatarOptions(), 6);
  ASSERT_EQ(accessories.size(), 1u);
  EXPECT_EQ(accessories[0]->def, defs_.at("600"));
  EXPECT_EQ(accessories[0]->GetSweetHeartFlavor(), 2);
  EXPECT_EQ(pet->ToBase64String(&accessories), kPetWithoutPattern);
}

TEST_F(ActorLookTextTest, BadInputAndMissingFieldsGiveNothing) {
  ActorInfo::Accessories accessories;
  const std::string full = Base64::Decode(kFullAvatar);
  struct Case {
    const char* name;
    std::string text;
  };
  // The name takes 5 bytes and the def 4, so a cut at 12 falls three bytes into the first colour.
  // The accessories begin at byte 44, so a cut at 60 leaves 16 bytes of the first one.
  const Case cases[] = {
      {"not Base64", "***"},
      {"ends inside the colours", Base64::Encode(full.substr(0, 12))},
      {"ends inside an accessory", Base64::Encode(full.substr(0, 60))},
      {"upgrade count overruns", Base64::Encode(full.substr(0, 62) + std::string("\xFF\xFF\xFF\x7F", 4))},
      {"text length overruns", Base64::Encode(std::string("\xFF\xFF\x03", 3))},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts an entry in the list so that the check below proves a failed read empties it.
    accessories.push_back(nullptr);
    // Drops the messages of the previous case, which would otherwise satisfy the log check.
    log_.Clear();
    EXPECT_EQ(AvatarInfo::FromBase64String(c.text, true, true, true, true, true, true, accessories), nullptr);
    EXPECT_TRUE(accessories.empty());
    EXPECT_TRUE(log_.Contains("Compact look")) << log_.Dump();
    EXPECT_EQ(PetInfo::FromBase64String(c.text, true, true, true, true, accessories), nullptr);
  }

  // A required field of none writes nothing; so do more than 255 accessories.
  auto avatar = FullAvatar();
  avatar->setPatternDefID("");
  EXPECT_EQ(avatar->ToBase64String(nullptr), "");
  auto crowded = FullAvatar();
  // The entries all share one record, which is enough for testing the count.
  ActorInfo::Accessories many(256, Accessory("501", {"1", "2", "3", "4"}));
  EXPECT_EQ(crowded->ToBase64String(&many), "");
  // This avatar also wears two accessories. That 255 still pass shows that a list given to the
  // writer replaces the equipped ones.
  ActorInfo::Accessories most(255, Accessory("501", {"1", "2", "3", "4"}));
  EXPECT_NE(crowded->ToBase64String(&most), "");
  PetInfo unnamed;
  unnamed.setDefID("20");
  EXPECT_EQ(unnamed.ToBase64String(nullptr), "") << "a pet without traits";
}

}  // namespace

// The pet info may be packed or plain Base64 JSON. A missing or empty value is normal and stays
// silent, while a damaged one gives no pet and logs the step that failed.
TEST_F(ActorLookTextTest, FantasyAvatarPetInfo) {
  AddAnimal("91384", InventoryType::Pet);
  struct Case {
    const char* name;
    const char* metadata;  // none: no metadata key
    const char* petDefId;  // none: no record
    const char* logged;    // none: nothing logged
  };
  const Case cases[] = {
      {"compressed", kFantasyPetCompressed, "91384", nullptr},
      {"plain Base64 JSON", "eyJkZWZJZCI6OTEzODR9", "91384", nullptr},
      {"absent", nullptr, nullptr, nullptr},
      {"empty", "", nullptr, nullptr},
      {"not Base64", "pet*info", nullptr, "GetFantasyAvatarPetInfo: Error decompressing pet info string! Compact string is not Base64"},
      {"truncated gzip", kFantasyPetTruncated, nullptr, "GetFantasyAvatarPetInfo: Error decompressing pet info string! Compact string with damaged gzip data"},
      {"length over the cap", kFantasyPetOverCap, nullptr, "GetFantasyAvatarPetInfo: Error decompressing pet info string! Compact string longer than allowed: "
       "2147483647"},
      {"compressed text that is no JSON", kCompressedHello, nullptr, "GetFantasyAvatarPetInfo: the pet info is no JSON object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_.Clear();
    AvatarInfo avatar;
    // Leaves the key out altogether for "absent", which is a different state from the empty text
    // of the next case.
    if (c.metadata) avatar.SetMetaData("fantasyAvatarPetInfo", c.metadata);
    const auto pet = avatar.GetFantasyAvatarPetInfo();
    if (c.petDefId) {
      ASSERT_NE(pet, nullptr);
      EXPECT_EQ(pet->defID(), c.petDefId);
      // The def is found only because 91384 was registered at the top of the test.
      EXPECT_NE(pet->def, nullptr);
    } else {
      EXPECT_EQ(pet, nullptr);
    }
    if (c.logged) {
      EXPECT_TRUE(log_.Contains(c.logged)) << log_.Dump();
    } else {
      EXPECT_EQ(log_.Dump(), "");
    }
  }
}
