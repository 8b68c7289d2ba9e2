// Item names in chat: the index built over frames from the linkable defs, the longest name found
// in a message coloured where the player typed it, the player's own markup made plain text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/charts/AvatarAccessoryChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/GlobalDef.h"
#include "data/defs/LocalizationDef.h"
#include "engine/GameObject.h"
#include "support/RoutineHost.h"
#include "support/TestRuntime.h"
#include "util/SharedUtils.h"

namespace {

using Defs = std::vector<std::shared_ptr<PurchasableDef>>;

// Each item gets a text in the localization chart and a def in the accessory chart; BuildIndex
// then runs the routine that collects the linkable ones into the static index the message look-up
// uses.
class SharedUtilsChatNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The index is static, and the routine adds nothing while it holds entries, so leftovers would
    // keep this test's items out.
    SharedUtils::ClearPurchasables();
    globals_ = Engine::GameObject::Create("globals")->AddComponent<GlobalChartData>();
    globals_->SetInstance();
    texts_ = Engine::GameObject::Create("texts")->AddComponent<LocalizationChartData>();
    texts_->SetInstance();
    accessories_ = Engine::GameObject::Create("accessories")->AddComponent<AvatarAccessoryChartData>();
    accessories_->SetInstance();
    // Both switches must be on for a name to be found, so they start that way.
    detect_ = Switch("37344", true);
    record_ = Switch("37391", true);
  }
  void TearDown() override { SharedUtils::ClearPurchasables(); }

  // The chart and the caller share the def, so changing boolValue later takes effect without
  // caching it again.
  std::shared_ptr<GlobalDef> Switch(const char* id, bool on) {
    auto def = std::make_shared<GlobalDef>();
    def->defID = id;
    def->boolValue = on;
    globals_->CacheDef(def);
    return def;
  }
  std::shared_ptr<AvatarAccessoryDef> AddItem(const std::string& id, const std::string& name, bool linkable = true,
                                              const char* nameID = nullptr) {
    auto text = std::make_shared<LocalizationDef>();
    // Item 100 gets text 9100, which keeps the text ids apart from one another. Passing a nameID
    // instead points the item elsewhere; "-1" leaves it without a name.
    text->defID = "9" + id;
    text->localizedString = name;
    texts_->CacheDef(text);
    auto def = std::make_shared<AvatarAccessoryDef>();
    def->defID = id;
    def->localizedNameID = nameID ? nameID : text->defID;
    def->canLinkInChat = linkable;
    accessories_->CacheDef(def);
    return def;
  }
  void BuildIndex() {
    TestSupport::RoutineHost::Create()->StartCoroutine(SharedUtils::SetupAvailablePurchasables());
    // Starting the routine takes in 1 def and each frame up to 50 more, so three frames are enough
    // for the 121 defs of the largest test.
    t_.Frames(3);
  }
  // Sofa, two cozy sofas and an unlinkable one.
  void AddSofas() {
    sofa_ = AddItem("100", "Sofa");
    cozyA_ = AddItem("101", "Cozy Sofa");
    // Differs from the item before in case and outer spaces, yet counts as the same name, so one
    // message finds both.
    cozyB_ = AddItem("102", " cozy sofa ");
    AddItem("103", "Cozy Sofa Deluxe", false);
    AddItem("104", "Lamp", true, "-1");
    BuildIndex();
  }

  TestRuntime t_;
  GlobalChartData* globals_ = nullptr;
  LocalizationChartData* texts_ = nullptr;
  AvatarAccessoryChartData* accessories_ = nullptr;
  std::shared_ptr<GlobalDef> detect_, record_;
  std::shared_ptr<PurchasableDef> sofa_, cozyA_, cozyB_;
};

TEST_F(SharedUtilsChatNamesTest, LongestNameIsColouredAsTypedForEitherKit) {
  AddSofas();
  // Three defs, not two names: the deluxe sofa is not linkable and the lamp has no name.
  EXPECT_EQ(SharedUtils::PurchasablesCount(), 3u);
  struct Case {
    bool richText;
    const char* message;
    const char* shown;
  } cases[] = {
      {true, "I love my Cozy Sofa", "I love my <color=#002eff>Cozy Sofa</color>"},
      {false, "I love my Cozy Sofa", "I love my [42f1f4]Cozy Sofa[-]"},
      {false, "COZY SOFA or Cozy Sofa? COZY SOFA!", "[42f1f4]COZY SOFA[-] or Cozy Sofa? [42f1f4]COZY SOFA[-]!"},
      {true, "deluxe cozy sofa deluxe", "deluxe <color=#002eff>cozy sofa</color> deluxe"},
      {false, "Ünd COZY SOFA, Ö", "Ünd [42f1f4]COZY SOFA[-], Ö"},
  };
  // In "COZY SOFA or Cozy Sofa? COZY SOFA!" the first spelling met is the one coloured, at each
  // exact repeat, and the other spelling stays plain. The "Ü" case has a two-byte letter in front
  // of the name, so positions counted in letters rather than bytes would cut it in the wrong
  // place.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    Defs found;
    std::string shown;
    EXPECT_TRUE(SharedUtils::GetMessageAndGetPurchasableFromMessage(c.message, found, shown, c.richText));
    EXPECT_EQ(shown, c.shown);
    // Two and not three: the shorter "Sofa" is also in the text, but the longest name wins. The
    // order of the two is left open.
    EXPECT_EQ(found.size(), 2u);
    EXPECT_EQ(std::count(found.begin(), found.end(), cozyA_), 1);
    EXPECT_EQ(std::count(found.begin(), found.end(), cozyB_), 1);
  }
  Defs found;
  std::string shown;
  EXPECT_TRUE(SharedUtils::GetMessageAndGetPurchasableFromMessage("my sofa", found, shown, true));
  EXPECT_EQ(found, Defs{sofa_});
  EXPECT_EQ(shown, "my <color=#002eff>sofa</color>");
}

TEST_F(SharedUtilsChatNamesTest, NothingFoundLeavesTheMessageUnchanged) {
  AddSofas();
  struct Case {
    bool detect;
    bool record;
    const char* message;
  } cases[] = {{false, true, "I love my Cozy Sofa"},
               {true, false, "I love my Cozy Sofa"},
               {false, false, "I love my Cozy Sofa"},
               {true, true, "a lamp and [ff0000]a deluxe"},
               {true, true, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    detect_->boolValue = c.detect;
    record_->boolValue = c.record;
    // Both outputs start out filled, so the call has to overwrite them even when it finds nothing.
    Defs found{sofa_};
    std::string shown = "stale";
    // The fourth message holds "[ff0000]" and comes back as it was: markup is made plain only when
    // a name is found.
    EXPECT_FALSE(SharedUtils::GetMessageAndGetPurchasableFromMessage(c.message, found, shown, false));
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(shown, c.message);
  }
}

// Only the opening sign of the kit in use is made plain: "[" becomes "[[]" without rich text, "<"
// is wrapped in noparse with it. The other kit's signs mean nothing there and pass through.
TEST_F(SharedUtilsChatNamesTest, PlayersMarkupIsShownAsText) {
  AddSofas();
  struct Case {
    bool richText;
    const char* message;
    const char* shown;
  } cases[] = {
      {false, "[ff0000]my sofa[-]", "[[]ff0000]my [42f1f4]sofa[-][[]-]"},
      {true, "<color=red>my sofa</color>", "<noparse><</noparse>color=red>my <color=#002eff>sofa</color><noparse><</noparse>/color>"},
      {true, "[b]sofa", "[b]<color=#002eff>sofa</color>"},
      {false, "<b>sofa", "<b>[42f1f4]sofa[-]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    Defs found;
    std::string shown;
    EXPECT_TRUE(SharedUtils::GetMessageAndGetPurchasableFromMessage(c.message, found, shown, c.richText));
    EXPECT_EQ(shown, c.shown);
  }
}

// Chat text is unlimited in variety, so caching its lower-case form would use more memory with
// each new message.
TEST_F(SharedUtilsChatNamesTest, MessagesDoNotGrowTheLowerCaseCache) {
  AddSofas();
  // Measured after the index is built, so anything the item names add is not counted against the
  // messages.
  const size_t before = SharedUtils::ToLowerCacheSize();
  for (const char* message : {"Hello There", "ÄÖÜ my Sofa", "Cozy Sofa again", "İstanbul SOFA"}) {
    Defs found;
    std::string shown;
    SharedUtils::GetMessageAndGetPurchasableFromMessage(message, found, shown, true);
  }
  EXPECT_EQ(SharedUtils::ToLowerCacheSize(), before);
}

// The routine pauses after defs 1, 51 and 101, so 120 defs need three more frames after the start.
// The fifth value repeats 120 to show that nothing is added once it has finished.
TEST_F(SharedUtilsChatNamesTest, IndexYieldsAFrameAfterEveryFiftiethDefAndIsBuiltOnce) {
  for (int i = 0; i < 120; ++i) AddItem(std::to_string(1000 + i), "item " + std::to_string(i));
  TestSupport::RoutineHost::Create()->StartCoroutine(SharedUtils::SetupAvailablePurchasables());
  const size_t expected[] = {1, 51, 101, 120, 120};
  for (size_t frame = 0; frame < std::size(expected); ++frame) {
    SCOPED_TRACE(frame);
    // Checked before the frame runs, so the first value is what starting the routine did by
    // itself.
    EXPECT_EQ(SharedUtils::PurchasablesCount(), expected[frame]);
    t_.Frames(1);
  }
  AddItem("2000", "late item");
  BuildIndex();  // the index already holds entries: nothing is added
  EXPECT_EQ(SharedUtils::PurchasablesCount(), 120u);
  SharedUtils::ClearPurchasables();
  EXPECT_EQ(SharedUtils::PurchasablesCount(), 0u);
  BuildIndex();
  // Clearing is what allows a rebuild, which now takes in the 120 items and the late one.
  EXPECT_EQ(SharedUtils::PurchasablesCount(), 121u);
}

}  // namespace
