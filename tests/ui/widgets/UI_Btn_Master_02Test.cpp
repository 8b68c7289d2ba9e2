// The second button look: the HUD's skin copy and its overlay, selection through the list's
// category controller, the rock on every click.
#include "ui/inventory/UI_Btn_Master_02.h"

#include "WidgetTestHost.h"
#include "ui/hud/UI_HUD.h"
#include "ui/inventory/UI_CategoryLabelController.h"

namespace {

using namespace widgettest;

// Fixture for buttons that work as a group: selection belongs to the category controller on the
// parent, so a single button without a list would not show it.
class UI_Btn_Master_02Test : public WidgetTest {
 protected:
  // A list with a category controller and `count` buttons, each with a picture.
  std::vector<UI_Btn_Master_02*> MakeList(int count, bool noCategory) {
    Engine::GameObject* list = Engine::GameObject::Create("List");
    // Keeps controller and buttons from starting until the list is complete, so the first
    // selection meets all of its buttons.
    list->SetActive(false);
    list->AddComponent<UI_CategoryLabelController>();
    std::vector<UI_Btn_Master_02*> buttons;
    for (int i = 0; i < count; ++i) {
      Engine::GameObject* go = ChildObject("Tab" + std::to_string(i), list);
      go->AddComponent<Engine::UIButton>();
      auto* b = go->AddComponent<UI_Btn_Master_02>();
      b->groupScale = ChildObject("Scale", go);
      // The picture is not assigned to a field; the tests read it back through texture(), so the
      // button has to find it among its children.
      ChildWith<Engine::UITexture>("Picture", go);
      b->noCategory = noCategory;
      b->startSelected = i == 0;
      buttons.push_back(b);
    }
    list->SetActive(true);
    t.Frames(2);
    return buttons;
  }
};

TEST_F(UI_Btn_Master_02Test, SkinFromTheHudAndSelectionByTheController) {
  Engine::GameObject* hudObject = Engine::GameObject::Create("HUD");
  auto* hud = hudObject->AddComponent<UI_HUD>();
  Engine::GameObject* skin = Engine::GameObject::CreateTemplate("Skin");
  // The two children are told apart by name, and the button is expected to take them from its own
  // copy of the skin.
  ChildObject("Btn_Darken", skin);
  ChildObject("btn_OVERLAY", skin);
  hud->skinButtonMaster2 = skin;
  // The HUD has to be in place before MakeList, because the buttons fetch their skin while they
  // start.
  ASSERT_EQ(UI_HUD::instance(), hud);

  std::vector<UI_Btn_Master_02*> tabs = MakeList(3, false);
  ASSERT_NE(tabs[0]->skin(), nullptr);
  EXPECT_EQ(tabs[0]->groupDarken->name(), "Btn_Darken");
  EXPECT_EQ(tabs[0]->GetComponent<Engine::UIButton>()->tweenTarget->name(), "btn_OVERLAY");
  EXPECT_TRUE(tabs[0]->Selected());  // started selected
  // The darkening group marks the buttons that are not selected, so it is off for the first tab
  // and on for the second.
  EXPECT_FALSE(tabs[0]->groupDarken->activeSelf());
  EXPECT_TRUE(tabs[1]->groupDarken->activeSelf());

  // Clicking the third tab must also deselect the first, which the buttons cannot do alone; the
  // controller passes the change on.
  tabs[2]->OnClick();
  EXPECT_EQ((std::vector<bool>{tabs[0]->Selected(), tabs[1]->Selected(), tabs[2]->Selected()}),
            (std::vector<bool>{false, false, true}));
  t.Frames(10);  // rocking: the picture turned about z
  EXPECT_NE(tabs[2]->texture()->transform()->localEulerAngles().z, 0.0f);
}

TEST_F(UI_Btn_Master_02Test, WithoutCategoryOrHudAClickOnlyRocks) {
  std::vector<UI_Btn_Master_02*> tabs = MakeList(2, true);
  EXPECT_EQ(tabs[0]->skin(), nullptr);
  EXPECT_FALSE(tabs[0]->groupDarken);
  // Read before the click, so the test compares with whatever start-up has counted and does not
  // rely on zero.
  const int selects = tabs[0]->GetComponentInParent<UI_CategoryLabelController>()->selectCount;
  tabs[1]->OnClick();
  EXPECT_EQ(tabs[0]->GetComponentInParent<UI_CategoryLabelController>()->selectCount, selects);
  EXPECT_FALSE(tabs[1]->Selected());
  t.Frames(10);
  // The rock does not depend on selection or skin: it runs although the click selected nothing.
  EXPECT_NE(tabs[1]->texture()->transform()->localEulerAngles().z, 0.0f);
}

}  // namespace
