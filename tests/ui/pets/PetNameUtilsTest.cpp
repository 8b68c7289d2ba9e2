// Pet names and tiers on the sample charts. The pet word lists hold one word each: "28910"
// ("Etoile$f", a female word) on list "28907" and "28911" ("Brillant$Brillante", not female)
// on list "28908".
#include <gtest/gtest.h>

#include "../../data/ChartSession.h"
#include "actors/PetTierUtils.h"
#include "data/catalogue/OfferDefs.h"
#include "data/names/PetNameUtils.h"

namespace {

using Words = PetNameUtils::WordList;

class PetNameUtilsTest : public charttest::ChartSession {
 protected:
  void SetUp() override {
    PetNameUtils::ResetStatics();
    charttest::ChartSession::SetUp();
  }
  void TearDown() override {
    PetNameUtils::ResetStatics();
    charttest::ChartSession::TearDown();
  }
};

struct NameCase {
  const char* stored;
  const char* english;
  const char* french;
};

TEST_F(PetNameUtilsTest, StoredNamesReadInTheLanguagesOrderAndGender) {
  const NameCase cases[] = {
      // Word 1 is not female: in English word 2 keeps its male form; in French word 2 leads
      // and, being female, puts word 1 in its female form.
      {"28911|28910", "BrillantEtoile", "EtoileBrillante"},
      // Word 1 female: in English it puts word 2 in its female form.
      {"28910|28911", "EtoileBrillante", "BrillantEtoile"},
      // A missing word leaves only the other one, in its male form.
      {"404|28911", "Brillant", "Brillant"},
      // No bar, or more than one part, is one text id.
      {"17599", "New!", "Nouveau !"},
      {"28911|28910|28911", "-1", "-1"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(PetNameUtils::GetLocalizedName(c.stored), c.english);
  }
  Start("French");
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(PetNameUtils::GetLocalizedName(c.stored), c.french);
  }
}

TEST_F(PetNameUtilsTest, BarrelsAndRandomNamesFollowTheLanguage) {
  EXPECT_FALSE(PetNameUtils::IsCurrentLanguageReversed());
  EXPECT_EQ(PetNameUtils::GetNameDefListForBarrel(1), Words({"28910"}));
  EXPECT_EQ(PetNameUtils::GetNameDefListForBarrel(2), Words({"28911"}));
  EXPECT_EQ(PetNameUtils::GetNameDefListForBarrel(3), std::nullopt);
  std::string first, second;
  PetNameUtils::GenerateRandomName(first, second);
  EXPECT_EQ(first, "28910");
  EXPECT_EQ(second, "28911");
  EXPECT_EQ(PetNameUtils::GenerateRandomName(), "EtoileBrillante");

  Start("French");
  ASSERT_TRUE(PetNameUtils::IsCurrentLanguageReversed());
  EXPECT_EQ(PetNameUtils::GetNameDefListForBarrel(1), Words({"28911"}));
  EXPECT_EQ(PetNameUtils::GetNameDefListForBarrel(2), Words({"28910"}));
  // The ids keep their lists; only the shown order turns.
  PetNameUtils::GenerateRandomName(first, second);
  EXPECT_EQ(first, "28910");
  EXPECT_EQ(second, "28911");
}

TEST(PetTierUtils, LevelsMapToTiers) {
  const std::pair<int32_t, PetInfo::Tier> cases[] = {
      {-3, PetInfo::Tier::zero},    {0, PetInfo::Tier::zero},     {5, PetInfo::Tier::zero},
      {6, PetInfo::Tier::ruby},     {10, PetInfo::Tier::ruby},    {11, PetInfo::Tier::emerald},
      {13, PetInfo::Tier::emerald}, {15, PetInfo::Tier::emerald}, {16, PetInfo::Tier::diamond},
      {20, PetInfo::Tier::diamond}, {21, PetInfo::Tier::rainbow}, {25, PetInfo::Tier::rainbow},
  };
  for (const auto& [level, tier] : cases) {
    SCOPED_TRACE(level);
    EXPECT_EQ(PetTierUtils::GetTierFromLevel(level), tier);
  }
}

TEST_F(PetNameUtilsTest, TiersNameTheirEffectBundles) {
  const auto emerald = PetTierUtils::GetBundleDefFromTier(PetInfo::Tier::emerald);
  ASSERT_NE(emerald, nullptr);
  EXPECT_EQ(emerald->defID, "72147");
  EXPECT_EQ(PetTierUtils::GetBundleDefFromTier(PetInfo::Tier::zero), nullptr);
  EXPECT_EQ(PetTierUtils::GetBundleDefFromTier(7), nullptr);
  // The sample charts have no ruby effect bundle.
  EXPECT_EQ(PetTierUtils::GetBundleDefFromTier(PetInfo::Tier::ruby), nullptr);
}

}  // namespace
