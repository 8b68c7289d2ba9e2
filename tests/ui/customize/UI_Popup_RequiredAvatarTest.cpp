// The required-animal popup, the gate button that needs an animal and the need-pet popup on a
// live window manager: the rows of each subject, the store button's availability filter and its
// way into the animal window, the gate button's choice of animal and its errors, and where the
// need-pet button leads.
#include "ui/customize/UI_Popup_RequiredAvatar.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../data/ChartSession.h"
#include "../stores/StoreTestHost.h"
#include "data/charts/AvatarChartData.h"
#include "data/charts/ImageChartData.h"
#include "data/charts/LevelChartData.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/ImageDef.h"
#include "data/defs/LevelDef.h"
#include "data/features/SocialEventDefs.h"
#include "economy/StoreManager2D.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "engine/WidgetKitLayout.h"
#include "ui/customize/UI_AvatarCustomizer.h"
#include "ui/customize/UI_AvatarRequiredButton.h"
#include "ui/customize/UI_Popup_NeedPet.h"
#include "ui/customize/UI_Window_AvatarCreate.h"
#include "ui/framework/KVRTWindowManager.h"
#include "world/LevelGate.h"
#include "world/RoomManager.h"

namespace {

using Engine::GameObject;
using Strings = std::vector<std::string>;
using Popup = UI_Popup_RequiredAvatar;

// Runs the popup on a live window manager with small charts filled by hand, so that each expected
// row, message and error can be traced to a line of the test. Animal and Level put defs into
// charts, where the code under test finds them by id. Hunt and Gate build subjects that are handed
// straight to Setup. A gate or a party carries just a level id, so the tests cache that level
// first. OpenPopup then opens the registered template, and Rows reads back what Setup built.
class RequiredAnimalTest : public storetest::StoreTest {
 protected:
  // The base set-up runs first, because the template and text helpers used below come from it.
  // Each chart is made the current instance before a def is cached in it.
  void SetUp() override {
    StoreTest::SetUp();
    animals_ = GameObject::Create("animals")->AddComponent<AvatarChartData>();
    animals_->SetInstance();
    levels_ = GameObject::Create("levels")->AddComponent<LevelChartData>();
    levels_->SetInstance();
    images_ = GameObject::Create("images")->AddComponent<ImageChartData>();
    images_->SetInstance();
    AddPopupTemplate(Popup::_windowId, {"btn_cancel"});
    BuildPopupTemplate();
    window_ = AddTemplate<UI_Window_AvatarCreate>(UI_Window_AvatarCreate::_windowId);
    // Three animals have defs, and the tests use 999 as an id without one. Changing 202 after it
    // was cached works because Animal returns the def it gave to the chart.
    Animal("201", "Wolf");
    Animal("202", "Fox")->isAlpha_ = true;  // not for sale
    Animal("203", "Bear");
    // The first two texts are the message and title expected when nothing can be bought. The third
    // is the message a party shows.
    Text("36123", "No animal can be bought");
    Text("36124", "Sorry");
    Text("30398", "Party animals only");
  }
  // A test that stops at an ASSERT never reaches its own Close, so an animal window still open is
  // closed here. The two frames let that close run before the base class takes the stage down.
  void TearDown() override {
    if (UI_Window_AvatarCreate* open = UI_Window_AvatarCreate::instance()) open->Close(true, false);
    t.Frames(2);
    StoreTest::TearDown();
  }

  // The popup template: a grid of rows made from a template row holding an icon and a name.
  void BuildPopupTemplate() {
    GameObject* go = GameObject::CreateTemplate(Popup::_windowId);
    go->AddComponent<Engine::UIPanel>();
    auto* popup = go->AddComponent<Popup>();
    popup->stackType = StackType::Popup;
    popup->gridAnimals = ChildWith<Engine::UIGrid>("Grid", go);
    popup->scrollView = ChildWith<Engine::UIScrollView>("Scroll", go);
    GameObject* row = Child("Row", go);
    // The sample row is inactive and hangs from the popup's root, not from the grid. Rows counts
    // every child of the grid, so a sample placed there would appear as an extra animal.
    row->SetActive(false);
    ChildWith<Engine::UITexture>("Icon", row);
    ChildWith<Engine::UILabel>("Name", row);
    popup->requiredAvatarItem = row;
    popup->message = ChildWith<Engine::UILabel>("Message", go);
    // This text is a marker: a test that still reads it after Setup knows that Setup left the
    // message alone, as it does for a gate or an empty hunt text.
    popup->message->text = "template text";
    popup->groupShopButtons = Child("Shop", go);
    // The shop buttons start hidden and the OK group starts shown, the reverse of what the rows
    // test expects after Setup. The expectations therefore prove that Setup switched both.
    popup->groupShopButtons->SetActive(false);
    popup->groupOkButton = Child("Ok", go);
    popup->groupLoading = Child("Loading", go);
    popup->groupLoading->SetActive(false);
    // The template is registered under the window path plus its id, which lets OpenPopup ask for
    // it by id alone.
    templates[std::string("UI/Windows/") + Popup::_windowId] = go;
  }
  // Builds every key from the id: "201" gives the name key "n201" and the icon id "i201". The
  // icon's image is not cached here, so a test that needs one adds it to the image chart itself.
  std::shared_ptr<AvatarDef> Animal(const std::string& id, const std::string& name, bool dino = false) {
    auto def = std::make_shared<AvatarDef>();
    def->defID = id;
    def->defName = "Avatar_" + id;
    def->localizedNameID = "n" + id;
    def->iconDefID = "i" + id;
    def->isDino_ = dino;
    def->parentChartName = "AvatarChart";
    animals_->CacheDef(def);
    Text("n" + id, name);
    return def;
  }
  // The order of the allowed ids is kept and matters, since the popup's rows are expected in that
  // order.
  std::shared_ptr<LevelDef> Level(const std::string& id, Strings allowed) {
    auto def = std::make_shared<LevelDef>();
    def->defID = id;
    def->allowedAvatars = std::move(allowed);
    levels_->CacheDef(def);
    return def;
  }
  // The hunt goes into no chart, because Setup receives the def itself. Being static, it can be
  // called from lambdas that capture nothing.
  static std::shared_ptr<TreasureHuntDef> Hunt(Strings allowed) {
    auto def = std::make_shared<TreasureHuntDef>();
    def->defID = "700";
    def->allowedAvatars = std::move(allowed);
    return def;
  }
  LevelGate* Gate(const std::string& toLevel) {
    auto* gate = GameObject::Create("Gate")->AddComponent<LevelGate>();
    gate->toLevelID = toLevel;
    return gate;
  }
  Popup* OpenPopup() { return Open<Popup>(Popup::_windowId); }
  // The names shown by the popup's rows, in grid order.
  static Strings Rows(const Popup* popup) {
    Strings names;
    // Every child counts as a row and must hold a label, or the read below would go through a null
    // pointer.
    Engine::Transform* grid = popup->gridAnimals->transform();
    for (int i = 0; i < grid->childCount(); ++i)
      names.push_back(grid->GetChild(i)->gameObject()->GetComponentInChildren<Engine::UILabel>(true)->text);
    return names;
  }

  AvatarChartData* animals_ = nullptr;
  LevelChartData* levels_ = nullptr;
  ImageChartData* images_ = nullptr;
  UI_Window_AvatarCreate* window_ = nullptr;
};

// Rows follow the subject's list and skip ids without a def: {"203", "999", "201"} gives Bear,
// Wolf, not the order in which the animals were cached. Fox is listed for the hunt although it is
// not for sale, so the sale filter plays no part in the rows.
TEST_F(RequiredAnimalTest, EachSubjectListsItsAllowedAnimalsInOrder) {
  Level("900", {"203", "999", "201"});
  auto party = std::make_shared<PartyDef>();
  party->defID = "800";
  party->levelRef = "900";
  struct Case {
    const char* what;
    std::function<void(Popup*)> setup;
    Strings rows;
    const char* message;
  } cases[] = {
      {"hunt", [](Popup* p) { p->Setup(Hunt({"202", "999", "201"}), nullptr, "Hunters only"); }, {"Fox", "Wolf"},
       "Hunters only"},
      {"hunt without text", [](Popup* p) { p->Setup(Hunt({"201"}), nullptr, ""); }, {"Wolf"}, "template text"},
      {"party", [party](Popup* p) { p->Setup(party, nullptr); }, {"Bear", "Wolf"}, "Party animals only"},
      {"gate", [this](Popup* p) { p->Setup(Gate("900")); }, {"Bear", "Wolf"}, "template text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Popup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr) << t.log().Dump();
    c.setup(popup);
    EXPECT_EQ(Rows(popup), c.rows);
    EXPECT_EQ(popup->message->text, c.message);
    EXPECT_TRUE(popup->groupShopButtons->activeSelf());
    EXPECT_FALSE(popup->groupOkButton->activeSelf());
    EXPECT_EQ(popup->scrollView->resetCount, 0);
    // Four frames to 0.25 s makes a frame 0.0625 s, so the tenth of a second has passed by the
    // second one. The count was 0 right after Setup, which shows that the reset is delayed, and
    // exactly 1 here shows that it is not repeated.
    t.Frames(4);  // 0.25 s
    EXPECT_EQ(popup->scrollView->resetCount, 1) << "the scroll view is reset a tenth of a second later";
    popup->BtnClicked_Cancel();
    t.Frames(8);
    EXPECT_EQ(KVRTWindowManager::GetWindow<Popup>(Popup::_windowId), nullptr) << "closed";
  }
}

// The filter drops ids whose def is not for sale, and the player is told only when that leaves the
// list empty. Both entries of {"202", "202"} must go for this. From {"202", "999"} the unknown id
// survives, so the list is not empty, yet no animal is found and there is just the log line.
TEST_F(RequiredAnimalTest, TheStoreButtonGivesUpWhenNoAllowedAnimalCanBeBought) {
  struct Case {
    const char* what;
    Strings allowed;
    bool toldThePlayer;
  } cases[] = {
      {"every allowed animal is not for sale", {"202", "202"}, true},
      {"an unknown id stays, and alone finds nothing", {"202", "999"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Popup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    popup->Setup(Hunt(c.allowed), nullptr, "");
    // Cleared after Setup, so that the single log line counted below belongs to this tap and not
    // to the case before it.
    t.log().Clear();
    popup->BtnClicked_GotoStore();
    t.Frames(8);
    EXPECT_EQ(t.log().Count("Dont open UI_Window_AvatarCreate. No available avatars"), 1u) << t.log().Dump();
    EXPECT_EQ(KVRTWindowManager::GetWindow<Popup>(Popup::_windowId), nullptr) << "the popup closed at once";
    EXPECT_EQ(UI_Window_AvatarCreate::instance(), nullptr);
    UIPopup* shown = Shown();
    if (c.toldThePlayer) {
      ASSERT_NE(shown, nullptr);
      EXPECT_EQ(shown->Message(), "No animal can be bought");
      EXPECT_EQ(shown->Title(), "Sorry");
      // The dialog is dismissed here because the next case expects none to be shown.
      Press("btn_ok");
    } else {
      EXPECT_EQ(shown, nullptr);
    }
  }
}

// The subject travels with the player into the animal window: a gate as its level id, a party or a
// hunt as its def. Each list keeps at least one animal for sale after the filter, for example 203
// in the hunt beside 202, so the window does open.
TEST_F(RequiredAnimalTest, TheStoreButtonOpensTheAnimalWindowForTheSubject) {
  Level("900", {"201", "202", "203"});
  auto party = std::make_shared<PartyDef>();
  party->defID = "800";
  party->levelRef = "900";
  auto hunt = Hunt({"203", "202"});
  struct Case {
    const char* what;
    std::function<void(Popup*)> setup;
    std::string level;
    bool party, hunt;
  } cases[] = {
      {"gate", [this](Popup* p) { p->Setup(Gate("900")); }, "900", false, false},
      {"party", [party](Popup* p) { p->Setup(party, nullptr); }, "", true, false},
      {"hunt", [hunt](Popup* p) { p->Setup(hunt, nullptr, ""); }, "", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Popup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    c.setup(popup);
    // The group is held in a Ref taken before the tap. The check afterwards then need not go
    // through the popup, and a group that is gone fails the test instead of being dereferenced.
    const Engine::Ref<GameObject> loading = popup->groupLoading;
    popup->BtnClicked_GotoStore();
    EXPECT_TRUE(loading && loading->activeSelf()) << "loading until the animal window exists";
    t.Frames(8);
    UI_Window_AvatarCreate* window = UI_Window_AvatarCreate::instance();
    ASSERT_NE(window, nullptr) << t.log().Dump();
    EXPECT_EQ(window->selectionMode.mode, UI_Window_AvatarCreate::Mode::Purchase);
    EXPECT_EQ(window->_postBuyLevelDefID, c.level);
    EXPECT_EQ(window->_postBuyPartyDef == party, c.party);
    EXPECT_EQ(window->_postBuyTreasureHuntDef == hunt, c.hunt);
    EXPECT_EQ(t.log().Count("No available avatars"), 0u);
    // The window is reached through a single instance, so it is closed before the next case reads
    // its destination fields.
    window->Close(true, false);
    t.Frames(4);
  }
}

// The button takes the first listed id that has a def: "Missing" and "999" are passed over, and
// 203 wins over 201 because it comes earlier. With no match the error names the primary id 77, not
// the listed ids. A missing image is logged but costs only the icon, so the button for 212 stays
// visible.
TEST_F(RequiredAnimalTest, TheGateButtonShowsTheAnimalItRequires) {
  Animal("212", "Stego");
  // Images exist for 201 and 203 only, which leaves 212 as the animal with a def but no icon.
  for (const char* id : {"i201", "i203"}) {
    auto image = std::make_shared<ImageDef>();
    image->defID = id;
    images_->CacheDef(image);
  }
  struct Case {
    const char* what;
    Strings listed;
    std::string shown;  // the chosen animal; "" for none
    const char* error;
  } cases[] = {
      {"the first listed animal with a def", {"Missing", "999", "203", "201"}, "203", nullptr},
      {"no listed animal", {"999"}, "", "Unable to find Avatar with ID: 77"},
      {"no image for the icon", {"212"}, "212", "Unable to find Image with ID: i212"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    t.log().Clear();
    GameObject* object = GameObject::Create("RequiredButton");
    // The object stays inactive while its fields are filled, so that its start, which runs after
    // activation, finds the list, the primary id and the icon in place.
    object->SetActive(false);
    auto* button = object->AddComponent<UI_AvatarRequiredButton>();
    for (const auto& id : c.listed) button->_avatarRequired.push_back({id});
    button->_primaryID = "77";
    button->_avatarIcon = ChildWith<Engine::UITexture>("Icon", object);
    object->SetActive(true);
    t.Frames(3);
    EXPECT_EQ(button->_primaryDef ? button->_primaryDef->defID : "", c.shown);
    EXPECT_EQ(object->activeSelf(), !c.shown.empty()) << "a button without its animal hides";
    if (c.error) {
      EXPECT_EQ(t.log().Count(c.error), 1u) << t.log().Dump();
    }
    Engine::Object::DestroyImmediate(object);
  }
}

// The button stores text ids, not texts. The dialog must show the texts looked up for 61 and 62.
TEST_F(RequiredAnimalTest, TheGateButtonExplainsTheRequirementWhenTapped) {
  Text("61", "Members' grove");
  Text("62", "Only a bear may pass");
  auto* button = GameObject::Create("RequiredButton")->AddComponent<UI_AvatarRequiredButton>();
  button->titleDefID = "61";
  button->descriptionDefID = "62";
  button->BtnClicked();
  t.Frames(4);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->Title(), "Members' grove");
  EXPECT_EQ(Shown()->Message(), "Only a bear may pass");
}

// Reuses the animal fixture's stage and adds the need-pet popup and a second window, "Other",
// which shows whether a tap closes just the popup or everything. Deriving from the fixture does
// not run its tests again.
class NeedPetTest : public RequiredAnimalTest {
 protected:
  void SetUp() override {
    RequiredAnimalTest::SetUp();
    GameObject* go = GameObject::CreateTemplate(UI_Popup_NeedPet::_windowId);
    go->AddComponent<Engine::UIPanel>();
    go->AddComponent<UI_Popup_NeedPet>()->stackType = StackType::Popup;
    templates[std::string("UI/Windows/") + UI_Popup_NeedPet::_windowId] = go;
    AddTemplate<uitest::ProbeWindow>("Other");
  }
  void TearDown() override {
    // A case that stops at an ASSERT may leave the customizer registered, so the static instance
    // is cleared before the base tear-down.
    UI_AvatarCustomizer::SetInstance(nullptr);
    RequiredAnimalTest::TearDown();
  }
};

// The cases follow the order of the button's choices. If the player is already in level 1432,
// windows close, and the customizer decides whether the others survive. Elsewhere a pet store
// inside the popup is opened, and without one the player is teleported to 1432.
TEST_F(NeedPetTest, TheButtonLeadsToThePetStoreAndClosesWhatItShould) {
  struct Case {
    const char* what;
    bool inCustomizer, withStore, alreadyThere;
    Strings teleports;
    bool otherStaysOpen;
  } cases[] = {
      {"already in the pet shop: every window closes", false, false, true, {}, false},
      {"already in the pet shop, in the customizer: only the popup", true, false, true, {}, true},
      // Last, and only their first step followed: the store's opening and the level load.
      {"the store inside opens instead", false, true, false, {}, false},
      {"no store: to the pet shop's interior", false, false, false, {"1432 0"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The list of teleports is static and outlives a case, so it is emptied before each one.
    RoomManager::Teleports().clear();
    RoomManager::currentLevelID = c.alreadyThere ? "1432" : "1446";
    GameObject* customizer = GameObject::Create(UI_AvatarCustomizer::_windowId);
    customizer->SetActive(false);
    UI_AvatarCustomizer::SetInstance(c.inCustomizer ? customizer->AddComponent<UI_AvatarCustomizer>() : nullptr);
    Open<uitest::ProbeWindow>("Other");  // checked below where it matters
    auto* popup = Open<UI_Popup_NeedPet>(UI_Popup_NeedPet::_windowId);
    ASSERT_NE(popup, nullptr);
    // The store is made a child of the popup's own object, since that is the store the button is
    // expected to open.
    StoreManager2D* store = c.withStore ? ChildWith<StoreManager2D>("Store", popup->gameObject()) : nullptr;
    if (store) store->storeType = EStoreType::PET;
    popup->BtnCLicked_AdoptPet();
    if (store) {
      EXPECT_EQ(store->opens, 1);
    }
    EXPECT_EQ(RoomManager::Teleports(), c.teleports);
    // The store and teleport cases end here, so the last column of their rows is not checked.
    if (store || !c.teleports.empty()) continue;
    t.Frames(8);
    EXPECT_EQ(KVRTWindowManager::GetWindow<UI_Popup_NeedPet>(UI_Popup_NeedPet::_windowId), nullptr);
    auto* still = KVRTWindowManager::GetWindow<uitest::ProbeWindow>("Other");
    // A window that is gone and one that is merely no longer open both count as closed.
    EXPECT_EQ(still && still->IsOpen(), c.otherStaysOpen);
    if (still) still->Close(true, false);
    UI_AvatarCustomizer::SetInstance(nullptr);
    Engine::Object::DestroyImmediate(customizer);
    t.Frames(4);
  }
}

// The sample charts: the avatar chart's first dinosaur is "108" (chart order from the database).
class RequiredDinoTest : public charttest::ChartSession {};

// With the dinosaur flag set, the choice comes from the avatar chart and not from the button's
// list. The listed 101 would win if the list were still consulted, so the expected 108 shows that
// it was ignored.
TEST_F(RequiredDinoTest, AGateThatRequiresADinosaurShowsTheFirstAvailableOneInChartOrder) {
  GameObject* object = GameObject::Create("RequiredButton");
  object->SetActive(false);
  auto* button = object->AddComponent<UI_AvatarRequiredButton>();
  button->_requireDino = true;
  button->_avatarRequired.push_back({"101"});  // not a dinosaur, and ignored
  object->SetActive(true);
  button->MStart();  // the splash scene runs no managed start for objects made here
  t_->Frames(3);
  ASSERT_NE(button->_primaryDef, nullptr) << t_->log().Dump();
  EXPECT_EQ(button->_primaryDef->defID, "108");
  EXPECT_TRUE(object->activeSelf());
  EXPECT_EQ(Logged("Unable to find Avatar with ID: "), 0u);
}

}  // namespace
