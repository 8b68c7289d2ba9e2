// The scrolling picker: entry texts, selection by centring, and the registration window's
// re-read on each new selection.
#include "ui/widgets/UI_DropDownList.h"

#include "WidgetTestHost.h"
#include "engine/WidgetKitLayout.h"

namespace {

using namespace widgettest;

// Builds a picker in the widget runtime and reads back what its entries show and which one is
// selected. MakePicker wires the grid, scroll view, centring component and entry template together
// and lets the build finish, so a test starts with the entries spawned and the first one already
// centred.
class UI_DropDownListTest : public WidgetTest {
 protected:
  UI_DropDownList* MakePicker(std::vector<UI_DropDownList::ButtonNameEntry> names, bool useIndex) {
    Engine::GameObject* go = Engine::GameObject::Create("Picker");
    // Inactive until the fields are filled, so the list finds its complete wiring when it is
    // enabled.
    go->SetActive(false);
    auto* list = go->AddComponent<UI_DropDownList>();
    list->buttonNames = std::move(names);
    list->useIndexAsEntry = useIndex;
    list->grid = ChildWith<Engine::UIGrid>("Grid", go);
    list->scrollview = go->AddComponent<Engine::UIScrollView>();
    list->centerOnChild = go->AddComponent<Engine::UICenterOnChild>();
    list->spriteScrollBG = ChildWith<Engine::UISprite>("ScrollBG", go);
    list->spriteScrollBG->width = 180;
    Engine::GameObject* tpl = Engine::GameObject::CreateTemplate("Entry");
    tpl->AddComponent<Engine::UIWidget>();
    auto* item = tpl->AddComponent<UI_DropDownItem>();
    item->label = ChildWith<Engine::UILabel>("Label", tpl);
    item->spriteBG = ChildWith<Engine::UISprite>("BG", tpl);
    item->nameGeneratorSelectSound = Engine::GameObject::Create("select")->AddComponent<CoreAudioSource>();
    list->buttonTemplate = item;
    go->SetActive(true);
    // Four frames of 1/60 s are about 67 ms, which covers both the build and the delayed centring
    // of the first entry.
    t.Frames(4);
    return list;
  }
  static std::vector<std::string> Texts(const UI_DropDownList* list) {
    std::vector<std::string> texts;
    for (const auto& b : list->spawnedButtons) texts.push_back(b->label->text);
    return texts;
  }
};

TEST_F(UI_DropDownListTest, IndexEntriesShowTheirNumbersAndCentringSelects) {
  // With useIndex on, the identical names are ignored and entry i shows i + 1, so 31 entries run
  // from "1" to "31".
  UI_DropDownList* list = MakePicker(std::vector<UI_DropDownList::ButtonNameEntry>(31, {"5001", ""}), true);
  ASSERT_EQ(list->spawnedButtons.size(), 31u);
  EXPECT_EQ(list->spawnedButtons.front()->label->text, "1");
  EXPECT_EQ(list->spawnedButtons.back()->label->text, "31");
  // Entries take their width from the scroll background, which MakePicker set to 180.
  EXPECT_EQ(list->spawnedButtons[4]->GetComponent<Engine::UIWidget>()->width, 180);
  // The first entry is centred a hundredth of a second after the build.
  EXPECT_EQ(list->currentSelection, 1);
  EXPECT_TRUE(list->selectionMade);
  // The count belongs to the window class and not to this picker, so the test compares against a
  // baseline.
  const int readsBefore = UI_Window_CreateUsername::UpdateInputDataCount();

  UI_DropDownItem* twelve = list->spawnedButtons[11].get();
  twelve->BtnClicked();
  EXPECT_EQ(list->currentSelection, 12);
  EXPECT_EQ(list->currentSelectedString, "12");
  EXPECT_EQ(twelve->spriteBG->color, (Engine::Color{113 / 255.0f, 1, 94 / 255.0f, 1}));
  EXPECT_EQ(list->spawnedButtons[0]->spriteBG->color, (Engine::Color{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}));
  EXPECT_EQ(list->spawnedButtons[0]->label->color, (Engine::Color{94 / 255.0f, 54 / 255.0f, 23 / 255.0f, 1}));
  EXPECT_FLOAT_EQ(twelve->label->transform()->localScale().x, 1.3f);
  EXPECT_EQ(UI_Window_CreateUsername::UpdateInputDataCount(), readsBefore + 1);

  const size_t sounds = played.size();
  twelve->BtnClicked();  // already centred: nothing replays
  EXPECT_EQ(played.size(), sounds);
  EXPECT_EQ(UI_Window_CreateUsername::UpdateInputDataCount(), readsBefore + 1);
}

// A filled second field is shown as it stands, as with "7" and "March". When it is empty the first
// field is looked up, so "6002" gives the look-up's answer.
TEST_F(UI_DropDownListTest, NumbersWinOverNamesAndNamesAreLocalised) {
  UI_DropDownList* list = MakePicker({{"6001", "7"}, {"6002", ""}, {"", "March"}}, false);
  // Without charts a name's look-up answers "-1".
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"7", "-1", "March"}));
  EXPECT_EQ(list->currentSelectedString, "7");
}

}  // namespace
