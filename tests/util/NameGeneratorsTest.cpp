// Avatar, pet, song and teleporter names on the word lists of the sample charts: single-word
// lists make the random picks certain; "$" separates a word's male and female forms, a female
// form beginning with "f" marks the word female.
#include <gtest/gtest.h>

#include "../data/ChartSession.h"
#include "core/CoreGlobalSettingsManager.h"
#include "engine/Random.h"
#include "data/names/AvatarNameUtils.h"
#include "data/names/SongNameUtils.h"
#include "data/names/TeleporterUtils.h"

namespace {

using Words = std::optional<std::vector<std::string>>;

class NameGeneratorsTest : public charttest::ChartSession {};

TEST_F(NameGeneratorsTest, EnglishOrder) {
  EXPECT_FALSE(AvatarNameUtils::IsCurrentLanguageReversed());
  EXPECT_EQ(AvatarNameUtils::GenerateRandomName(), "Sir PetitLune");
  EXPECT_EQ(AvatarNameUtils::GetNameDefListForBarrel(2, false), Words({"17391"}));
  EXPECT_EQ(AvatarNameUtils::GetNameDefListForBarrel(3, false), Words({"17392"}));
  EXPECT_EQ(AvatarNameUtils::GetNameDefListForBarrel(1, true), Words({"28910"}));
  EXPECT_EQ(AvatarNameUtils::GetNameDefListForBarrel(4, false), std::nullopt);
  EXPECT_EQ(AvatarNameUtils::GetNameDefListForBarrel(3, true), std::nullopt);

  EXPECT_EQ(SongNameUtils::GenerateRandomName(), "Bleu Danse Grand");
  struct Case {
    const char* combined;
    const char* name;
  };
  const Case songs[] = {
      {"71241/71240/71242", "Bleu Danse Grand"},
      {"71241/71240", "Bleu Danse"},
      {"71241/404/71242", "Bleu Grand"},
      {"404/71240/71242", "Danse Grand"},
      {"17599", "New!"},
      {"", ""},
  };
  for (const Case& c : songs) {
    SCOPED_TRACE(c.combined);
    EXPECT_EQ(SongNameUtils::getLocalizedNameFromCombinedDefId(c.combined), c.name);
  }
  EXPECT_EQ(SongNameUtils::GetNameDefListForBarrel(1), Words({"71240"}));
}

// Names draw from a source of their own: the shared generator, which game code seeds and
// replays, stays where it was.
TEST_F(NameGeneratorsTest, DrawingANameLeavesTheSharedGeneratorAlone) {
  Engine::Random::InitState(1234);
  const Engine::RandomState before = Engine::Random::state();
  EXPECT_EQ(AvatarNameUtils::GenerateRandomName(), "Sir PetitLune");
  EXPECT_EQ(SongNameUtils::GenerateRandomName(), "Bleu Danse Grand");
  std::string id1, id2, id3;
  SongNameUtils::GenerateRandomName(id1, id2, id3);
  EXPECT_EQ(id1 + "/" + id2 + "/" + id3, "71241/71240/71242");
  EXPECT_EQ(Engine::Random::state(), before);
}

TEST_F(NameGeneratorsTest, FrenchSwapsSlotsAndAgreesInGender) {
  Start("French");
  ASSERT_TRUE(AvatarNameUtils::IsCurrentLanguageReversed());
  // The slot-2 word (female) comes second and puts the slot-1 word in its female form.
  EXPECT_EQ(AvatarNameUtils::GenerateRandomName(), "Sir LunePetite");
  EXPECT_EQ(AvatarNameUtils::GetNameDefListForBarrel(1, false), Words({"17390"}));
  EXPECT_EQ(AvatarNameUtils::GetNameDefListForBarrel(2, false), Words({"17392"}));
  EXPECT_EQ(AvatarNameUtils::GetNameDefListForBarrel(3, false), Words({"17391"}));
  EXPECT_EQ(AvatarNameUtils::GetNameDefListForBarrel(1, true), Words({"28911"}));
  EXPECT_EQ(AvatarNameUtils::GetNameDefListForBarrel(2, true), Words({"28910"}));

  // The female leading word puts both following words in their female forms.
  EXPECT_EQ(SongNameUtils::GetLocalizedName("71241", "71240", "71242"), "Danse Bleue Grande");
  EXPECT_EQ(SongNameUtils::getLocalizedNameFromCombinedDefId("71241/71240/71242"), "Danse Bleue Grande");
  EXPECT_EQ(SongNameUtils::getLocalizedNameFromCombinedDefId("71240/71241/71242"), "Bleu Danse Grand");
  EXPECT_EQ(SongNameUtils::getLocalizedNameFromCombinedDefId("17599"), "Nouveau !");
}

TEST_F(NameGeneratorsTest, TeleporterNounsFollowTheLanguage) {
  EXPECT_EQ(TeleporterUtils::GetAdjectiveDefIDs(), Words({"57710", "57711"}));
  EXPECT_EQ(TeleporterUtils::GetNounDefIDs(), Words({"57712"}));
  CoreGlobalSettingsManager::SetLanguage(Engine::SystemLanguage::French);
  EXPECT_EQ(TeleporterUtils::GetNounDefIDs(), Words({"57713"}));
  EXPECT_EQ(TeleporterUtils::GetNameDefListForBarrel(2), std::nullopt);
}

}  // namespace
