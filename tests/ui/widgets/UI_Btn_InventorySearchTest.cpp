// The inventory search box: the search mode following the input's focus, the skipped and forced
// searches, the typed placeholder, the character limit, the sort tag and the missing input.
#include "ui/inventory/UI_Btn_InventorySearch.h"

#include "WidgetTestHost.h"
#include "engine/WidgetKitInput.h"
#include "ui/input/KeyboardManager.h"
#include "ui/input/KeyboardSwitcher.h"
#include "ui/input/UI_UserInput.h"
#include "ui/input/UIInputKV.h"
#include "ui/hud/UI_PageSystem.h"
#include "ui/inventory/UI_SortList.h"

namespace {

using namespace widgettest;

// MakeBox wires a search box to a small list of three items, and the tests then drive it through
// its input or by calling Search. Results are read from the list's searches, one string per search
// that ran: the first number is how many items matched, the last is the number handed in by the
// caller. The input pointers stay null for the inputs a test did not ask for.
class UI_Btn_InventorySearchTest : public WidgetTest {
 protected:
  UI_Btn_InventorySearch* MakeBox(bool withInput = true, bool withGameInput = false) {
    Engine::GameObject* go = Engine::GameObject::Create("SearchBox");
    // Kept inactive until the inputs, the buttons and the list are in place, so that the box finds
    // them when it starts.
    go->SetActive(false);
    if (withInput) {
      input = go->AddComponent<Engine::UIInput>();
      input->label = ChildWith<Engine::UILabel>("Label", go);
    }
    if (withGameInput) {
      gameInput = go->AddComponent<UIInputKV>();
      gameInput->label = ChildWith<Engine::UILabel>("GameLabel", go);
      gameInput->caretColor = Engine::Color(0.25f, 0.5f, 0.75f, 1);
      gameInput->activeTextColor = Engine::Color(0.5f, 0, 0, 1);
      go->AddComponent<UI_UserInput>()->inputKV = gameInput;  // focus goes through the keyboard manager
      Engine::GameObject::Create("KeyboardManager")->AddComponent<KeyboardManager>()->InitInternal();
    }
    auto* box = go->AddComponent<UI_Btn_InventorySearch>();
    box->groupInput = ChildObject("InputGroup", go);
    box->buttonClear = ChildWith<Engine::UIButton>("Clear", go);
    list = std::make_shared<UI_PageSystem::PageSystemInfo>();
    list->allSearchItems = {{"Red Hat", "hats"}, {"Blue Hat", "hats"}, {"Red Shoe", "shoes"}};
    list->hasSetupSearchItems = true;
    box->SetPageSystemInfo(list);
    go->SetActive(true);
    t.Frames(2);
    // Bound after the first frames, so nothing written to an input during start-up counts as a
    // change. With both inputs present just the game input is bound; binding both would search
    // twice when the box writes its text to each.
    if (gameInput)
      gameInput->onChange.Add([box] { box->OnSearchChanged(); });
    else if (input)
      input->onChange.Add([box] { box->OnSearchChanged(); });
    return box;
  }
  // Types the text one letter at a time, a frame per letter.
  void Type(const std::string& text) {
    // Starts from the text already there, so typing appends. It goes byte by byte and therefore
    // suits plain ASCII text; the input must exist.
    std::string typed = input->value();
    for (char c : text) {
      typed += c;
      input->SetValue(typed);
      t.Frames(1);
    }
  }
  Engine::UIInput* input = nullptr;
  UIInputKV* gameInput = nullptr;
  std::shared_ptr<UI_PageSystem::PageSystemInfo> list;
};

TEST_F(UI_Btn_InventorySearchTest, RepeatedTextSearchesOnlyWhenForced) {
  UI_Btn_InventorySearch* box = MakeBox();
  // MakeBox adds neither the switcher nor the limit of 15; both come from the box's own start-up.
  EXPECT_NE(box->GetComponent<KeyboardSwitcher>(), nullptr);
  EXPECT_EQ(input->characterLimit, 15);
  // "red" is found in Red Hat and Red Shoe, which gives the leading 2, with the case of the
  // letters ignored. The trailing 0 is the last argument.
  box->Search("red", false, 0);
  t.Frames(1);
  EXPECT_EQ(list->searches, (std::vector<std::string>{"2 0 0"}));
  EXPECT_EQ(box->resultCount, 3);
  EXPECT_EQ(box->CurrentSearchString(), "red");
  // The same text without force leaves the list of searches as it was, while the refresh below
  // repeats it and passes its 2 through as the last number.
  box->Search("red", false, 0);
  t.Frames(1);
  EXPECT_EQ(list->searches.size(), 1u);
  box->RefreshCurrentSearch(2);
  t.Frames(1);
  EXPECT_EQ(list->searches.back(), "2 0 2");
  // Showing everything drops the text filter, so the count rises from 2 to the 3 items of the
  // list.
  box->External_ShowAll(true);
  t.Frames(1);
  EXPECT_EQ(list->searches.back(), "3 0 0");
}

TEST_F(UI_Btn_InventorySearchTest, TypingThePlaceholderLetterByLetterCountsAsTyped) {
  UI_Btn_InventorySearch* box = MakeBox();
  box->defaultSearchString = "Hat";
  // The text equals the placeholder and nobody has typed it, so it does not count as a search.
  // Typed into the focused input, the same three letters do count, and they match the two hats.
  box->Search("Hat", false, 0);  // the placeholder, untyped: skipped
  t.Frames(1);
  EXPECT_TRUE(list->searches.empty());
  input->SetSelected(true);
  t.Frames(1);
  Type("Hat");
  EXPECT_TRUE(box->defaultStringTyped);
  EXPECT_EQ(box->CurrentSearchString(), "Hat");
  EXPECT_EQ(list->searches.back(), "2 0 0");
  EXPECT_TRUE(box->buttonClear->gameObject()->activeSelf());
}

TEST_F(UI_Btn_InventorySearchTest, SearchModeFollowsFocusAndTheBackPressEndsIt) {
  UI_Btn_InventorySearch* box = MakeBox();
  EXPECT_FALSE(box->searchOn());
  input->SetSelected(true);
  // The mode is not switched by the selection itself; the box notices the focus on its next frame.
  t.Frames(1);
  EXPECT_TRUE(box->searchOn());
  EXPECT_TRUE(box->groupInput->activeSelf());
  // Takes effect at once, with no frame in between. It must also deselect the input, since the box
  // follows the focus and would turn the mode back on in the next frame; the two frames further
  // down check that it stays off.
  box->BtnCLicked_ToggleSearch(true);  // what the window's back press does
  EXPECT_FALSE(box->searchOn());
  EXPECT_FALSE(input->isSelected());
  EXPECT_FALSE(box->groupInput->activeSelf());
  t.Frames(2);
  EXPECT_FALSE(box->searchOn());
}

TEST_F(UI_Btn_InventorySearchTest, TheGameInputLeadsWhereItSitsBesideTheKitInput) {
  UI_Btn_InventorySearch* box = MakeBox(true, true);
  EXPECT_EQ(box->inputKV(), gameInput);
  EXPECT_EQ(gameInput->characterLimit, 15);
  // The kit input draws with the game input's label and colours.
  EXPECT_EQ(input->label.get(), gameInput->label.get());
  // One colour of the game input serves two of the kit input's: the caret colour also becomes the
  // default colour, and the active text colour also becomes the selection colour.
  for (const Engine::Color& c : {input->caretColor, input->defaultColor}) {
    EXPECT_EQ(std::vector<float>({c.r, c.g, c.b, c.a}), std::vector<float>({0.25f, 0.5f, 0.75f, 1}));
  }
  for (const Engine::Color& c : {input->activeTextColor, input->selectionColor}) {
    EXPECT_EQ(std::vector<float>({c.r, c.g, c.b, c.a}), std::vector<float>({0.5f, 0, 0, 1}));
  }

  // Focus and text are the game input's; the kit input's selection does nothing.
  input->SetSelected(true);
  t.Frames(1);
  EXPECT_FALSE(box->searchOn());
  // The kit input is released first, so the search mode seen below can come only from the game
  // input's focus.
  input->SetSelected(false);
  gameInput->SetFocused(true);
  t.Frames(1);
  EXPECT_TRUE(box->searchOn());
  gameInput->Insert("red");
  t.Frames(1);
  EXPECT_EQ(box->CurrentSearchString(), "red");
  EXPECT_EQ(list->searches.back(), "2 0 0");
  EXPECT_TRUE(box->buttonClear->gameObject()->activeSelf());
  // Clearing also gives up the focus, not just the text.
  box->BtnClicked_ClearSearch();
  EXPECT_FALSE(gameInput->isFocused());
  EXPECT_EQ(gameInput->text(), "");

  // Writing the current search string fills both inputs; only the game input's change list
  // (bound to the box) then searches.
  const size_t searches = list->searches.size();
  box->SetCurrentSearchString("Blue");
  EXPECT_EQ(gameInput->text(), "Blue");
  EXPECT_EQ(input->value(), "Blue");
  t.Frames(1);
  EXPECT_EQ(list->searches.size(), searches + 1);
}

TEST_F(UI_Btn_InventorySearchTest, InputHoldsFifteenUtf16Units) {
  MakeBox();
  // The limit counts UTF-16 units, not bytes or characters. Fourteen letters leave room for one
  // unit, but the last character needs two, so it is dropped whole instead of being cut in half.
  // The accented letters take two bytes but one unit each, so both stay.
  struct Case {
    std::string typed, kept;
  } cases[] = {
      {"abcdefghijklmnopqrst", "abcdefghijklmno"},
      {"abcdefghijklmn\xF0\x9F\x98\x80", "abcdefghijklmn"},  // a pair of units does not fit the last one
      {"\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kept);
    input->SetValue(c.typed);
    EXPECT_EQ(input->value(), c.kept);
  }
}

TEST_F(UI_Btn_InventorySearchTest, SortTagOfAnEnabledSortListJoinsTheSearch) {
  // Built by hand because MakeBox activates the box before returning, and the sort list has to be
  // set before that.
  Engine::GameObject* go = Engine::GameObject::Create("SearchBox");
  go->SetActive(false);
  input = go->AddComponent<Engine::UIInput>();
  auto* box = go->AddComponent<UI_Btn_InventorySearch>();
  box->sortList = ChildWith<UI_SortList>("Sort", go);
  box->sortList->currentSortTag = "hats";
  list = std::make_shared<UI_PageSystem::PageSystemInfo>();
  list->allSearchItems = {{"Red Hat", "hats"}, {"Blue Hat", "hats"}, {"Red Shoe", "shoes"}};
  list->hasSetupSearchItems = true;
  box->SetPageSystemInfo(list);
  go->SetActive(true);
  t.Frames(2);
  // Text and tag must both match: "red" alone finds two items, but Red Shoe has the tag "shoes",
  // so one is left.
  box->Search("red", false, 0);
  t.Frames(1);
  EXPECT_EQ(list->searches, (std::vector<std::string>{"1 0 0"}));
  EXPECT_TRUE(box->IsSearched({"Red Hat", "hats"}));
  EXPECT_FALSE(box->IsSearched({"Red Shoe", "shoes"}));
}

TEST_F(UI_Btn_InventorySearchTest, WithoutAKitInputItLogsAndNeverWaitsOnAGoneBox) {
  UI_Btn_InventorySearch* box = MakeBox(false);
  EXPECT_EQ(t.log().Count("need UIUnput on search for PC Support : SearchBox"), 1u);
  // Without a list the forced search cannot finish and stays pending, which is what isSearching
  // reports. Deactivating the box has to end that wait, or the flag would stay set for good.
  box->SetPageSystemInfo(nullptr);
  box->Search("x", true, 0);
  EXPECT_TRUE(box->isSearching());
  box->gameObject()->SetActive(false);
  t.Frames(2);
  EXPECT_FALSE(box->isSearching());
}

}  // namespace
