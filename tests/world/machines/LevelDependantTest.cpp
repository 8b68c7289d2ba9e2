// Level- and calendar-dependent objects and tints; the fossil machine, the lore-book shelf.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/routines/WaitController.h"
#include "data/charts/CalendarChartData.h"
#include "data/charts/ListChartData.h"
#include "data/defs/CalendarDef.h"
#include "data/defs/ListDef.h"
#include "data/defs/DenDefs.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/WidgetKit.h"
#include "model/InventoryItemInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "support/client/NetHarness.h"
#include "ui/framework/WindowTestHost.h"
#include "ui/inventory/UI_Window_ChooseItem.h"
#include "ui/journey/UI_Window_LoreBookBrowser.h"
#include "ui/stores/UI_Window_ItemHighlight.h"
#include "world/LevelTouchable.h"
#include "world/machines/FossilExchange.h"
#include "world/machines/LevelCalendarTint.h"
#include "world/machines/LevelDependantObject.h"
#include "world/machines/LevelDependantTint.h"
#include "world/machines/LevelLoreBookBrowser.h"

namespace {

using Engine::Color;
using Engine::GameObject;

// The comparison yields 0 or 1 and is added directly. Both fixtures use this helper, one on the
// harness's requests and the other on its recording network.
size_t CountSent(const std::vector<SentRequest>& requests, const std::string& command) {
  size_t n = 0;
  for (const SentRequest& r : requests) n += r.command == command;
  return n;
}

// Shared base for the level objects, the tints, the fossil machine and the book shelf. Its
// TearDown empties the static records of opened windows, so each test counts its own openings
// alone.
class LevelObjectsTest : public ::testing::Test {
 protected:
  LevelObjectsTest() : net_(true, 0.1) { OV::Waiters::WaitController::Init(); }
  void TearDown() override {
    UI_Window_LoreBookBrowser::openings.clear();
    UI_Window_ItemHighlight::Opened().clear();
    UI_Window_ChooseItem::CloseWindow();
    UserInfo::Me::SetUser(nullptr);
  }
  size_t Sent(const std::string& command) { return CountSent(net_.Sent(), command); }
  TestSupport::NetHarness net_;
};

TEST_F(LevelObjectsTest, LevelObjectsShowByTheLevelMatch) {
  auto* dependant = GameObject::Create("dependant")->AddComponent<LevelDependantObject>();
  GameObject* on = GameObject::Create("on");
  GameObject* off = GameObject::Create("off");
  // The null entry stands for a list slot left unassigned in a scene; Apply must skip it and still
  // handle the rest.
  dependant->onIfLevelMatch = {on, nullptr};
  dependant->offIfLevelMatch = {off};
  dependant->Apply(true);
  EXPECT_TRUE(on->activeSelf());
  EXPECT_FALSE(off->activeSelf());
  // The second call reverses both lists, so Apply sets the state each time and does not depend on
  // what was shown before.
  dependant->Apply(false);
  EXPECT_FALSE(on->activeSelf());
  EXPECT_TRUE(off->activeSelf());

  auto* unset = GameObject::Create("unset")->AddComponent<LevelDependantObject>();
  GameObject* kept = GameObject::Create("kept");
  unset->onIfLevelMatch = {kept};
  unset->MStart();
  // A few frames pass so that a check delayed by the start would also have had its chance to
  // switch the object.
  net_.t().Frames(3);
  EXPECT_TRUE(kept->activeSelf()) << "no level id: the scene's state stays";
}

TEST_F(LevelObjectsTest, TheTintRestoresTheFirstColourItReplacedEvenBlack) {
  GameObject* go = GameObject::Create("label");
  auto* widget = go->AddComponent<Engine::UISprite>();
  // Opaque black is chosen because it could be mistaken for "no colour saved". Whether a colour
  // was saved has to be known separately from its value.
  widget->color = Color(0, 0, 0, 1);
  auto* tint = go->AddComponent<LevelDependantTint>();
  // Restoring before any tint must leave the widget alone and must not count as a save.
  tint->ForceSetColorDefault();
  EXPECT_EQ(widget->color, Color(0, 0, 0, 1)) << "nothing saved yet: nothing happens";
  EXPECT_FALSE(tint->HasSavedColor());

  // Two tints in a row: the first saves black, and the second must not overwrite that with red, or
  // the restore below would bring back the wrong colour.
  tint->SetColor(Color(1, 0, 0, 1));
  tint->SetColor(Color(0, 1, 0, 1));
  EXPECT_EQ(widget->color, Color(0, 1, 0, 1));
  tint->ForceSetColorDefault();
  EXPECT_EQ(widget->color, Color(0, 0, 0, 1)) << "a saved opaque black is restored";

  GameObject* mesh = GameObject::Create("mesh");
  auto material = std::make_unique<Engine::Material>(Engine::Shader::Find("Standard"));
  material->SetColor(Color(0.5f, 0.5f, 0.5f, 1));
  // Without a widget the tint works on the renderer's material. The test keeps ownership of the
  // material and reads it directly.
  mesh->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material.get());
  auto* meshTint = mesh->AddComponent<LevelDependantTint>();
  meshTint->colorIfMatch = Color(0, 0, 1, 1);
  meshTint->ForceSetColorTint();
  EXPECT_EQ(material->color(), Color(0, 0, 1, 1)) << "the shared material itself";
  meshTint->ForceSetColorDefault();
  EXPECT_EQ(material->color(), Color(0.5f, 0.5f, 0.5f, 1));
}

// Adds a calendar chart with one active and one expired range and known fog values, against which
// the tests see whether a tint was applied and later undone.
class CalendarTintTest : public LevelObjectsTest {
 protected:
  void SetUp() override {
    calendars_ = GameObject::Create("calendars")->AddComponent<CalendarChartData>();
    calendars_->SetInstance();
    // A range of 0 to 0 sets no limits, while 1 to 2 ended moments after the epoch. Neither result
    // depends on the day the test runs.
    Calendar("700", 0, 0);  // always on
    Calendar("701", 1, 2);  // long past
    // The fog settings are global, so they are put to known values before each test; the restore
    // check compares against exactly this colour.
    Engine::RenderSettings::SetFogColor(Color(0.1f, 0.1f, 0.1f, 1));
    Engine::RenderSettings::SetFogStartDistance(10);
    Engine::RenderSettings::SetFogEndDistance(100);
  }
  void Calendar(const std::string& id, int64_t start, int64_t end) {
    auto def = std::make_shared<CalendarDef>();
    def->defID = id;
    def->dateType = CalendarDef::EDate::RANGE;
    def->SetRange(start, end);
    calendars_->CacheDef(def);
  }
  LevelCalendarTint* MakeTint(const std::string& calendar, Engine::Material* snow) {
    GameObject* go = GameObject::Create("tint");
    // The tint is returned inactive. The caller activates it once everything is set, and that
    // activation is what applies it.
    go->SetActive(false);
    auto* tint = go->AddComponent<LevelCalendarTint>();
    tint->calendarID = calendar;
    tint->fogColor = Color(1, 1, 1, 1);
    tint->fogStart = 5;
    // An end of −1 marks the distances as unused, so the start of 5 must be ignored as well,
    // although it is a usable number.
    tint->fogEnd = -1;
    LevelCalendarTint::CalendarColorTint entry;
    entry.materialList.emplace_back(snow);
    entry.color = Color(0.8f, 0.9f, 1, 1);
    tint->colorTintList.push_back(entry);
    return tint;
  }
  CalendarChartData* calendars_ = nullptr;
};

TEST_F(CalendarTintTest, AnActiveCalendarTintsTheSceneCopiesAndTheFogColourOnly) {
  auto snow = std::make_unique<Engine::Material>(Engine::Shader::Find("Standard"));
  snow->SetName("Snow");
  auto other = std::make_unique<Engine::Material>(Engine::Shader::Find("Standard"));
  other->SetName("Rock");
  auto* ground = GameObject::Create("ground")->AddComponent<Engine::MeshRenderer>();
  ground->SetSharedMaterials({snow.get(), other.get()});

  LevelCalendarTint* tint = MakeTint("700", snow.get());
  tint->gameObject()->SetActive(true);
  // The renderer now hands out its own copies, recognisable by the "(Instance)" suffix. The tint
  // has to find the right one although it was configured with the shared material.
  const std::vector<Engine::Material*> own = ground->materials();
  ASSERT_EQ(own.size(), 2u);
  EXPECT_EQ(own[0]->name(), "Snow (Instance)");
  EXPECT_EQ(own[0]->GetColor("_Color"), Color(0.8f, 0.9f, 1, 1));
  // The colour alone is not enough: the keyword switches on the shader variant that uses the tint.
  EXPECT_TRUE(own[0]->IsKeywordEnabled("TINT_ON"));
  EXPECT_NE(own[1]->GetColor("_Color"), Color(0.8f, 0.9f, 1, 1)) << "another material stays";
  EXPECT_EQ(snow->GetColor("_Color"), Color(1, 1, 1, 1)) << "the shared material stays";
  EXPECT_EQ(Engine::RenderSettings::fogColor(), Color(1, 1, 1, 1));
  EXPECT_FLOAT_EQ(Engine::RenderSettings::fogStartDistance(), 10) << "fogEnd −1 keeps both distances";
  EXPECT_FLOAT_EQ(Engine::RenderSettings::fogEndDistance(), 100);

  // Immediate destruction runs the restore within this call, so the fog can be checked without
  // advancing a frame.
  Engine::Object::DestroyImmediate(tint->gameObject());
  EXPECT_EQ(Engine::RenderSettings::fogColor(), Color(0.1f, 0.1f, 0.1f, 1)) << "restored when destroyed";
}

TEST_F(CalendarTintTest, AnInactiveCalendarLeavesTheSceneAlone) {
  auto snow = std::make_unique<Engine::Material>(Engine::Shader::Find("Standard"));
  snow->SetName("Snow");
  auto* ground = GameObject::Create("ground")->AddComponent<Engine::MeshRenderer>();
  ground->SetSharedMaterial(snow.get());
  LevelCalendarTint* tint = MakeTint("701", snow.get());
  tint->gameObject()->SetActive(true);
  // The object is active but its calendar is not, so it must not even record a fog change;
  // otherwise destroying it later would write back a colour it never replaced.
  EXPECT_FALSE(tint->fogChanged());
  EXPECT_EQ(Engine::RenderSettings::fogColor(), Color(0.1f, 0.1f, 0.1f, 1));
  EXPECT_FALSE(ground->materials()[0]->IsKeywordEnabled("TINT_ON"));

  // Calendar 702 was never cached. The lookup fails, and the tint has to report it in the log and
  // carry on.
  LevelCalendarTint* missing = MakeTint("702", snow.get());
  missing->gameObject()->SetActive(true);
  EXPECT_TRUE(net_.t().log().Contains("Failed to find CalendarChart def on tint")) << net_.t().log().Dump();
}

TEST_F(LevelObjectsTest, TheFossilMachineHighlightsWithoutAFossilAndTradesAChosenOne) {
  UserInfo::Me::SetUser(UserInfo::Create("kid", UserNameStatus::Moderated, 42));
  auto* machine = GameObject::Create("fossils")->AddComponent<FossilExchange>();
  // The user owns no fossil, so the button leads to the highlight for item 71572 and neither opens
  // a chooser nor sends anything.
  machine->BtnClicked_Exchange();
  EXPECT_FALSE(machine->hadFossil());
  EXPECT_EQ(UI_Window_ItemHighlight::Opened(), (std::vector<std::string>{"71572"}));
  EXPECT_FALSE(UI_Window_ChooseItem::hasInstance);
  EXPECT_EQ(Sent("fex"), 0u);

  auto fossilDef = std::make_shared<DenAccessoryDef>();
  fossilDef->defID = "70485";
  // The chooser is opened first so that its closing can be observed. Its callback is null because
  // the test calls OnFossilChosen itself.
  UI_Window_ChooseItem::OpenWindowChoosePurchasableFromInventory(fossilDef, nullptr);
  auto fossil = std::make_shared<InventoryItemInfo>();
  fossil->invId = 321;
  machine->OnFossilChosen(fossil);
  ASSERT_EQ(Sent("fex"), 1u);
  // The first parameter of the trade request is the inventory id of the chosen item, not its
  // definition id.
  EXPECT_EQ(net_.Sent().back().parameters.front(), "321");
  EXPECT_FALSE(UI_Window_ChooseItem::hasInstance) << "the chooser closes";
}

TEST_F(LevelObjectsTest, TheShelfOpensItsBooksOrAnEmptyBrowser) {
  auto* lists = GameObject::Create("lists")->AddComponent<ListChartData>();
  lists->SetInstance();
  auto list = std::make_shared<ListDef>();
  list->defID = "800";
  list->refs = {"801", "802"};
  lists->CacheDef(list);
  auto* shelf = GameObject::Create("shelf")->AddComponent<LevelLoreBookBrowser>();
  // The object's name doubles as the title id: "4242" is passed on to the browser, while "-1"
  // means that there is no title and becomes nullopt.
  shelf->name = "4242";
  shelf->bookListDefId = "800";
  shelf->OnTouched();
  shelf->name = "-1";
  shelf->bookListDefId = "-1";
  // A list id of "-1" still opens the browser, just with no books, so a touch always gets a
  // visible response.
  shelf->OnTouched();
  ASSERT_EQ(UI_Window_LoreBookBrowser::openings.size(), 2u);
  EXPECT_EQ(UI_Window_LoreBookBrowser::openings[0].books, (std::vector<std::string>{"801", "802"}));
  EXPECT_EQ(UI_Window_LoreBookBrowser::openings[0].title, std::optional<std::string>("4242"));
  EXPECT_TRUE(UI_Window_LoreBookBrowser::openings[1].books.empty());
  EXPECT_EQ(UI_Window_LoreBookBrowser::openings[1].title, std::nullopt);
}

TEST_F(LevelObjectsTest, TheShelfSetsUpItsTouchPromptAndATouchOpensTheBrowser) {
  struct Case {
    const char* ownImage;
    const char* shown;
  };
  // A prompt with no image of its own gets 18174, while one that already has an image, here 5150,
  // keeps it.
  for (const Case& c : {Case{"", "18174"}, Case{"5150", "5150"}}) {
    UI_Window_LoreBookBrowser::openings.clear();
    GameObject* go = GameObject::Create("shelf");
    auto* prompt = go->AddComponent<LevelTouchable>();
    prompt->_imageDefID = c.ownImage;
    // The shelf adds 0.7 to this height, so 0.1 becomes the 0.8 checked below. A shelf that
    // replaced the offset would show 0.7.
    prompt->iconOffset = {0, 0.1f, 0};
    auto* shelf = go->AddComponent<LevelLoreBookBrowser>();
    shelf->bookListDefId = "-1";
    // Awake comes before start, in the engine's order; after both, the shelf must have found the
    // prompt on its own object and set it up.
    shelf->MAwake();
    shelf->MStart();
    ASSERT_EQ(shelf->touchable(), prompt);
    ASSERT_TRUE(prompt->isSetUp());
    EXPECT_EQ(prompt->offset(), Engine::Vector3(0, 0.8f, 0)) << "added to the prompt's own offset";
    EXPECT_EQ(prompt->scale(), 0.002f);
    EXPECT_EQ(prompt->shownImageDefID(), c.shown);
    EXPECT_FALSE(prompt->hasNotificationCheck());
    // The touch goes to the prompt and not to the shelf, which proves that the setup connected the
    // two.
    prompt->OnTouched();
    EXPECT_EQ(UI_Window_LoreBookBrowser::openings.size(), 1u);
    Engine::Object::Destroy(go);
  }
  auto* bare = GameObject::Create("bare shelf")->AddComponent<LevelLoreBookBrowser>();
  bare->MAwake();
  bare->MStart();
  EXPECT_EQ(bare->touchable(), nullptr) << "a shelf without a prompt starts all the same";
}

// A fossil the player offers in the own shop: the machine asks first ("57566", on a live window
// manager), and "no" sends nothing.
class FossilInShopTest : public uitest::WindowTest {
 protected:
  void SetUp() override {
    // The core has to run before the popup templates and the network are added, since the question
    // is shown by real windows here.
    StartCore();
    AddPopupTemplate("UI_Popup_YesNo");
    AddPopupTemplate("UI_Popup_OK", {"btn_ok"});
    network_.Start();
    UserInfo::Me::SetUser(UserInfo::Create("kid", UserNameStatus::Moderated, 42));
  }
  void TearDown() override {
    network_.Stop();
    UserInfo::Me::SetUser(nullptr);
  }
  // Reads the requests recorded by this fixture's own network, as this test does not use the
  // harness of the other classes.
  size_t Sent(const std::string& command) const { return CountSent(network_.real->requests, command); }
  uitest::RecordingNetwork network_;
};

TEST_F(FossilInShopTest, AFossilInThePlayersShopIsAskedAboutFirstAndNoSendsNothing) {
  auto* machine = GameObject::Create("fossils")->AddComponent<FossilExchange>();
  auto fossil = std::make_shared<InventoryItemInfo>();
  fossil->invId = 321;
  // A shop inventory id marks the fossil as being on offer in the player's shop. This is the one
  // difference from the plain fossil below, which leaves the field at its default.
  fossil->playerStoreInvId = 9;
  machine->OnFossilChosen(fossil);
  // The popup needs a few frames to appear, and again a few to handle the answer, before the
  // checks can rely on it.
  t.Frames(3);
  ASSERT_NE(Shown(), nullptr) << t.log().Dump();
  // The question is recognised by its localisation id in the log, so the test does not depend on
  // translated text.
  EXPECT_TRUE(t.log().Contains("Localization defID: 57566")) << t.log().Dump();
  EXPECT_EQ(Sent("fex"), 0u) << "nothing before the answer";
  Press("btn_no");
  t.Frames(3);
  EXPECT_EQ(Sent("fex"), 0u);

  auto plain = std::make_shared<InventoryItemInfo>();
  plain->invId = 322;
  // No frame passes before the check: without a question to ask, the request is sent within the
  // call. The count of 1 also confirms that the refused fossil never went out.
  machine->OnFossilChosen(plain);
  EXPECT_EQ(Sent("fex"), 1u) << "a fossil outside the shop goes at once";
}

}  // namespace
