// Colour defs and palettes on the sample colour chart.
#include "data/charts/ColorChartData.h"

#include <gtest/gtest.h>

#include "CatalogueSession.h"
#include "util/misc/JavaRandom.h"

namespace {

class ColorChartDataTest : public charttest::CatalogueSession {};

// Each channel may differ by 1e-5, which lets the tests write 0.50196 for 128/255 (0.5019608), a
// difference of under 1e-6.
void ExpectColor(Engine::Color c, float r, float g, float b, float a) {
  EXPECT_NEAR(c.r, r, 1e-5f);
  EXPECT_NEAR(c.g, g, 1e-5f);
  EXPECT_NEAR(c.b, b, 1e-5f);
  EXPECT_NEAR(c.a, a, 1e-5f);
}

TEST_F(ColorChartDataTest, ColourTexts) {
  auto grey = ColorChartData::GetDefWithDefID("2965");
  auto green = ColorChartData::GetDefWithDefID("2966");
  auto white = ColorChartData::GetDefWithDefID("2967");
  ASSERT_TRUE(grey && green && white);
  ExpectColor(grey->primaryColor(), 1, 0.50196f, 0, 1);
  ExpectColor(grey->bodySecondaryColor(), 1, 0, 0, 0.50196f);
  ExpectColor(green->primaryColor(), 0, 1, 0.50196f, 1);
  ExpectColor(white->primaryColor(), 1, 1, 1, 1);
  EXPECT_EQ(grey->ColorName(), "Grey");
  EXPECT_EQ(green->ColorName(), "") << "\"-1\"";
  EXPECT_EQ(white->ColorName(), "") << "empty id";
}

// The body secondary colour is read twice on purpose: both reads must answer the magenta fallback,
// yet the log may hold the message only once. The eye colour of the same def still reads its own
// text, so one bad cell does not spoil the others.
TEST_F(ColorChartDataTest, ATextThatIsNoColourIsLoggedOnce) {
  auto red = ColorChartData::GetDefWithDefID("2968");
  ASSERT_NE(red, nullptr);
  ExpectColor(red->bodySecondaryColor(), 1, 0, 1, 1);
  ExpectColor(red->bodySecondaryColor(), 1, 0, 1, 1);
  EXPECT_EQ(Logged("Invalid colour text on colour 2968: Missing"), 1u);
  ExpectColor(red->eyeSecondaryColor(), 0, 0, 1, 1);
}

TEST_F(ColorChartDataTest, DisplayOrder) {
  ColorChartData* chart = ColorChartData::instance();
  // With 104 entries, zero-based positions end at 103, the value expected for 2965. An id outside
  // the list gets 99999, which sorts it behind every listed colour.
  ASSERT_EQ(chart->perfectColorOrder().size(), 104u);
  EXPECT_EQ(chart->perfectColorOrder().front(), "33223");
  EXPECT_EQ(chart->SortPrecalculatedPerfectOrder(*ColorChartData::GetDefWithDefID("2965")), 103);
  EXPECT_EQ(chart->SortPrecalculatedPerfectOrder(*ColorChartData::GetDefWithDefID("2966")), 2);
  EXPECT_EQ(chart->SortPrecalculatedPerfectOrder(*ColorChartData::GetDefWithDefID("99001")), 99999);
  EXPECT_EQ(chart->IdealColorSortMap().at("18355"), 102);
}

TEST_F(ColorChartDataTest, Palettes) {
  ColorChartData* chart = ColorChartData::instance();
  const std::vector<std::string> sorted = {"2966", "2967", "2965", "99001"};
  EXPECT_EQ(Ids(chart->AvatarBodyColorList()), sorted) << "display order, unlisted last, missing skipped";
  EXPECT_EQ(Ids(chart->AvatarPatternColorList()), sorted);
  EXPECT_EQ(Ids(chart->AvatarEyeColorList()), sorted);
  // The count is taken after the three avatar lists: one miss for each list, with the first one
  // silent, gives 2.
  EXPECT_EQ(Logged("Unable to find DefID: 77777"), 2u) << "the first miss of an id is silent";
  EXPECT_EQ(Ids(chart->PetBodyColorList()), (std::vector<std::string>{"2967", "2965"})) << "list order";
  EXPECT_EQ(Ids(chart->PetEyeColorList()), (std::vector<std::string>{"2966"}));
  // Equal addresses show that a second call hands back the same list object instead of building a
  // new one.
  EXPECT_EQ(&chart->PetBodyColorList(), &chart->PetBodyColorList());
  EXPECT_EQ(chart->DefaultActorBaseColorDef()->defID, "2965");
}

TEST_F(ColorChartDataTest, SeededAlphaColoursAndRandomColours) {
  // new java.util.Random(s).nextInt(4): 42 -> 2, -7 -> 1 (tests/vectors/CatalogueRandomVectors.java).
  JavaUtils::JavaRandom a(42);
  EXPECT_EQ(ColorChartData::getRandomAlphaItemColor(a)->defID, "2967");
  JavaUtils::JavaRandom b(-7);
  EXPECT_EQ(ColorChartData::getRandomAlphaItemColor(b)->defID, "2966");

  // These draws take no seed from the test, so no particular colour can be expected; each one only
  // has to exist and be found again by its id.
  ColorChartData* chart = ColorChartData::instance();
  for (int i = 0; i < 20; ++i) {
    auto def = chart->getRandomAvatarColor();
    ASSERT_NE(def, nullptr);
    EXPECT_NE(ColorChartData::GetDefWithDefID(def->defID, false), nullptr);
  }
}

TEST_F(ColorChartDataTest, MissingColoursOfADefAreLoggedAndSkipped) {
  // A missing colour shortens its own inner list but never removes it, so the outer positions
  // still match the input: two and one ids in, one and one defs out.
  const auto lists = ColorChartData::PrimaryColorLists({{"2965", "77777"}, {"2966"}}, "Owner_Def");
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(lists[0].size(), 1u);
  EXPECT_EQ(lists[1].size(), 1u);
  EXPECT_EQ(Logged("cColorDef is null for: Owner_Def"), 1u);
}

}  // namespace
