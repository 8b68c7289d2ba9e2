// The phrase tables: categories from the chart lists, a missing category keeping its place, the
// logged fallbacks of old places, the text-or-id lookup and a rebuild in another language.
#include "ui/hud/BubbleChat.h"

#include <memory>
#include <string>
#include <vector>

#include "../widgets/WidgetTestHost.h"
#include "data/charts/ListChartData.h"
#include "data/defs/ListDef.h"

namespace {

using namespace widgettest;

// The phrase tables are built from list 29413 for the chat mode and list 29411 for the mail notes.
// Each entry there names a category list, and each entry of that list names a phrase.
class BubbleChatTest : public WidgetTest {
 protected:
  BubbleChatTest() {
    lists = Engine::GameObject::Create("lists")->AddComponent<ListChartData>();
    lists->SetInstance();
    // List 501 is named here but never cached, so category 1 must stay as an empty place and 502
    // must remain category 2.
    List("29413", {"500", "501", "502"});  // chat: the middle category list is missing
    List("500", {"7001", "7002"});
    List("502", {"7003"});
    List("29411", {"600"});  // mail notes
    List("600", {"8001"});
    UseTexts({{"7001", "hi"}, {"7002", "bye"}, {"7003", "let's play"}, {"8001", "thank you"}, {"29309", "..."}});
    // Init comes last because it copies the phrase texts into the tables; lists or texts set
    // afterwards do not show until the next Init.
    BubbleChat::Init();
  }
  void List(const std::string& id, std::vector<std::string> refs) {
    auto def = std::make_shared<ListDef>();
    def->defID = id;
    def->refs = std::move(refs);
    lists->CacheDef(def);
  }
  ListChartData* lists = nullptr;
};

constexpr const char* kOldCategory =
    "Bubble Chat: Category 42 out of bounds. Setting to 0. This can happen if you have an old QUIB with text that "
    "isn't in the game anymore.";
constexpr const char* kOldIndex =
    "Bubble Chat: Category 0 out of bounds at index 9. Setting to 0. This can happen if you have an old QUIB with "
    "text that isn't in the game anymore.";

TEST_F(BubbleChatTest, CategoriesKeepTheirPlacesAndOldPlacesFallBack) {
  BubbleChat::BubbleChatMode& chat = BubbleChat::Chat();
  EXPECT_EQ(chat.CategoryCount(), 3);
  EXPECT_EQ(chat.GetCategoryDefIds(0), (std::vector<std::string>{"7001", "7002"}));
  EXPECT_TRUE(chat.GetCategoryDefIds(1).empty());
  EXPECT_EQ(chat.GetCategoryStrings(2), (std::vector<std::string>{"let's play"}));
  EXPECT_EQ(chat.GetLocalizationDefId(0, 1), "7002");

  // An unknown category turns into 0 while the index is kept: (42, 1) becomes (0, 1), which is
  // 7002 and not 7001.
  EXPECT_EQ(chat.GetLocalizationDefId(42, 1), "7002");
  EXPECT_EQ(t.log().Count(kOldCategory), 1u);
  // Here the category is good and only the index falls back: (0, 9) becomes (0, 0), "hi".
  EXPECT_EQ(chat.GetString(0, 9), "hi");
  EXPECT_EQ(t.log().Count(kOldIndex), 1u);
  EXPECT_EQ(chat.GetLocalizationDefId(1, 0), "") << "an empty category has no phrase";

  EXPECT_EQ(BubbleChat::GetMode(0), &BubbleChat::Chat());
  EXPECT_EQ(BubbleChat::GetMode(1), &BubbleChat::Quib());
  EXPECT_EQ(BubbleChat::GetMode(2), nullptr);
  EXPECT_EQ(BubbleChat::Quib().CategoryCount(), 1);
}

TEST_F(BubbleChatTest, TextOrIdLookup) {
  // Taken before the lookups, so the comparison at the end shows that none of them logged an
  // error, not even the unknown numbers.
  const size_t errors = t.log().Count("", Engine::LogLevel::Error);
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"hey", "hey"},       // no number: as typed
      {"7003", "let's play"},
      {"12345", "..."},     // a number that is no phrase
      {"8001", "..."},      // a phrase of the other mode
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(BubbleChat::Chat().GetString(c.in), c.out) << c.in;
  EXPECT_EQ(BubbleChat::Quib().GetString("8001"), "thank you");
  EXPECT_TRUE(BubbleChat::Chat().IsValidDefId("7001"));
  EXPECT_FALSE(BubbleChat::Chat().IsValidDefId("8001"));
  EXPECT_EQ(t.log().Count("", Engine::LogLevel::Error), errors);
}

TEST_F(BubbleChatTest, RebuildFollowsTheLanguageAndAMissingCategoriesListEmptiesTheMode) {
  UseTexts({{"7001", "salut"}, {"7002", "au revoir"}, {"7003", "on joue"}});
  // New texts alone change nothing: the tables still hold the phrases from the fixture's Init.
  EXPECT_EQ(BubbleChat::Chat().GetCategoryStrings(0), (std::vector<std::string>{"hi", "bye"}));
  BubbleChat::Init();
  EXPECT_EQ(BubbleChat::Chat().GetCategoryStrings(0), (std::vector<std::string>{"salut", "au revoir"}));

  // List 404 is in no chart. The mode then has no category at all, so the fallback to category 0
  // has nothing to land on and the lookup returns an empty text.
  BubbleChat::BubbleChatMode mode;
  mode.Init("404");
  EXPECT_EQ(mode.CategoryCount(), 0);
  EXPECT_EQ(mode.GetLocalizationDefId(0, 0), "");
}

}  // namespace
