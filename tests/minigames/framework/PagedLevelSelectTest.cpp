// The paged level-select screen built from a page template, the flash-up label's drift and its
// UI position of a world point.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/WidgetKit.h"
#include "engine/WidgetKitLayout.h"
#include "minigames/framework/PagedLevelSelect.h"
#include "minigames/framework/UILabel_Flashup.h"
#include "support/TestRuntime.h"

namespace MiniGames::UI {
namespace {

// Builds level-select pages from a template and checks their layout, the level each button stands
// for, and how arrows and swipes move the current page; a second fixture checks a flash-up label.
// A button's level is page index times buttons per page plus its own index, and helpers below the
// button receive it through SetButtonLevel. The screen needs its template, centerer and arrows
// before Setup, and page changes follow what the centerer reports. The label tests rely on a fixed
// frame step, so drift and display time come out as exact numbers.
class LevelProbeDecoration : public SceneBehaviour, public IPagedLevelSelectButtonHelper {
  KVRT_TYPE(LevelProbeDecoration, SceneBehaviour, "minigametest.LevelProbeDecoration")

 public:
  LevelProbeDecoration() = default;
  // Leaves level at -1 in a copy, so any other value read from a page shows that SetButtonLevel
  // reached that copy's decoration.
  LevelProbeDecoration(const LevelProbeDecoration& other) : SceneBehaviour(other) {}
  int32_t level = -1;
  void SetButtonLevel(int32_t inLevel, int32_t inLevelsPerPage) override {
    level = inLevel;
    // All five buttons count although the last is inactive; counting active ones only would give 4
    // and shift every level after the first page.
    EXPECT_EQ(inLevelsPerPage, 5);
  }
};

class PagedLevelSelectScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    page_ = Engine::GameObject::CreateTemplate("Page");
    // This width is also the step between pages: the layout test expects page p at x = 400 * p.
    page_->AddComponent<Engine::UISprite>()->width = 400;
    page_->AddComponent<PagedLevelSelectPage>();
    for (int i = 0; i < 5; ++i) {
      Engine::GameObject* button = Engine::GameObject::Create("Button" + std::to_string(i));
      button->transform()->SetParent(page_->transform(), false);
      button->AddComponent<PagedLevelSelectButton>()->buttonIndex = i;
      Engine::GameObject* decoration = Engine::GameObject::Create("Decoration");
      // Placed below the button, not on it, so the screen has to look through the button's
      // children to find the helper.
      decoration->transform()->SetParent(button->transform(), false);
      decoration->AddComponent<LevelProbeDecoration>();
      if (i == 4) button->SetActive(false);  // inactive buttons count too
    }
    Engine::GameObject* go = Engine::GameObject::Create("LevelSelect");
    centerer_ = go->AddComponent<Engine::UICenterOnChild>();
    screen_ = go->AddComponent<PagedLevelSelectScreen>();
    screen_->pageTemplate = page_;
    screen_->pageCenterer = centerer_;
    screen_->pageButtonLeft = Engine::GameObject::Create("Left")->AddComponent<Engine::UIButton>();
    screen_->pageButtonRight = Engine::GameObject::Create("Right")->AddComponent<Engine::UIButton>();
    // Both listeners are attached before any Setup, so the counts in the tests cover the first
    // showing as well.
    screen_->onLevelSelected.Add([this](int32_t level) { selected_.push_back(level); });
    screen_->onLevelPageChange.Add([this] { ++pageChanges_; });
  }
  PagedLevelSelectButton* Button(size_t page, int index) const {
    // Includes inactive objects, since button 4 is switched off; without that, index 4 would lie
    // past the end of the list.
    return screen_->pages()[page]->gameObject()->GetComponentsInChildren<PagedLevelSelectButton>(true)[static_cast<size_t>(index)];
  }
  int32_t DecoratedLevel(size_t page, int index) const {
    return Button(page, index)->gameObject()->GetComponentsInChildren<LevelProbeDecoration>(true)[0]->level;
  }

  TestRuntime t;
  Engine::GameObject* page_ = nullptr;
  Engine::UICenterOnChild* centerer_ = nullptr;
  PagedLevelSelectScreen* screen_ = nullptr;
  std::vector<int32_t> selected_;
  int pageChanges_ = 0;
};

TEST_F(PagedLevelSelectScreenTest, SeventeenLevelsOnFiveButtonPagesMakeFourPagesSideBySide) {
  screen_->Setup(17);
  t.Frames(1);
  // 17 levels at 5 a page fill three pages and leave 2 over, which rounds up to a fourth page; its
  // buttons run to level 19.
  ASSERT_EQ(screen_->pages().size(), 4u);
  EXPECT_EQ(screen_->levelsPerPage(), 5);
  for (size_t p = 0; p < 4; ++p) {
    Engine::GameObject* page = screen_->pages()[p]->gameObject();
    EXPECT_EQ(page->name(), "Page" + std::to_string(p + 1));
    EXPECT_EQ(page->transform()->localPosition().x, 400.0f * static_cast<float>(p));
    EXPECT_EQ(page->transform()->parent(), screen_->transform());
  }
  EXPECT_EQ(DecoratedLevel(0, 0), 0);
  // Page 2, button 3: 2 * 5 + 3 = 13, counted from zero.
  EXPECT_EQ(DecoratedLevel(2, 3), 13);
  EXPECT_EQ(DecoratedLevel(3, 4), 19);  // past the last level: the decoration hides it

  screen_->ShowPage(2);
  EXPECT_EQ(centerer_->centeredObject(), screen_->pages()[2]->gameObject());
  Button(2, 3)->BtnClicked();
  EXPECT_EQ(selected_, std::vector<int32_t>{13});
  EXPECT_EQ(pageChanges_, 1);  // the centring reported page 2
  // Page 2 lies between the first (0) and the last (3), so both arrows stay usable.
  EXPECT_TRUE(screen_->pageButtonLeft->isEnabled);
  EXPECT_TRUE(screen_->pageButtonRight->isEnabled);

  // A swipe that centres another page changes the page once; the last disables the right arrow.
  centerer_->CenterOn(screen_->pages()[3]->transform());
  // Centring the page that is already current must raise no second event, so the count goes from 1
  // to 2, not 3.
  centerer_->CenterOn(screen_->pages()[3]->transform());
  EXPECT_EQ(pageChanges_, 2);
  EXPECT_EQ(screen_->currentPage(), 3);
  EXPECT_FALSE(screen_->pageButtonRight->isEnabled);
  screen_->BtnClicked_PagePrev();
  screen_->BtnClicked_PagePrev();
  // Three steps lead from page 3 through 2 and 1 to 0, where the left arrow has nowhere left to
  // go.
  screen_->BtnClicked_PagePrev();
  EXPECT_EQ(screen_->currentPage(), 0);
  EXPECT_FALSE(screen_->pageButtonLeft->isEnabled);
  screen_->BtnClicked_PageNext();
  EXPECT_EQ(screen_->currentPage(), 1);

  // A new set-up replaces the pages and shows the current page again.
  screen_->Setup(6);
  t.Frames(1);
  ASSERT_EQ(screen_->pages().size(), 2u);
  // Six levels need two pages, so the current page 1 still exists and is centred again instead of
  // falling back to page 0.
  EXPECT_EQ(centerer_->centeredObject(), screen_->pages()[1]->gameObject());
  Button(1, 0)->BtnClicked();
  // Page 1, button 0 gives 1 * 5 + 0 = 5; the 13 is still there from the click before the new
  // set-up.
  EXPECT_EQ(selected_, (std::vector<int32_t>{13, 5}));
}

TEST_F(PagedLevelSelectScreenTest, ATemplateWithoutButtonsBuildsNoPage) {
  // Removes the button components but leaves their objects. It is done immediately, so Setup
  // already counts zero buttons a page and has nothing to divide the 10 levels by.
  for (PagedLevelSelectButton* b : page_->GetComponentsInChildren<PagedLevelSelectButton>(true))
    Engine::Object::DestroyImmediate(b);
  screen_->Setup(10);
  EXPECT_TRUE(screen_->pages().empty());
  screen_->BtnClicked_PageNext();  // no page centred: nothing moves
  EXPECT_EQ(screen_->currentPage(), 0);
}

class UILabel_FlashupTest : public ::testing::Test {
 protected:
  // A quarter second is exact in binary, so the drift adds up without rounding and can be compared
  // with EXPECT_EQ.
  TestRuntime t{0.25};
};

TEST_F(UILabel_FlashupTest, TheLabelDriftsForItsDisplayTimeThenHidesOrIsDestroyed) {
  for (const bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "auto destruct" : "hide");
    Engine::GameObject* go = Engine::GameObject::Create("Flashup");
    Engine::GameObject* text = Engine::GameObject::Create("Text");
    text->transform()->SetParent(go->transform(), false);
    auto* label = text->AddComponent<Engine::UILabel>();
    label->text = "keep";
    auto* flash = go->AddComponent<UILabel_Flashup>();
    flash->displayTime = 2;
    flash->autoDestruct = destroy;
    flash->screenMovement = {10, 0, 0};
    go->transform()->SetLocalPosition({5, 7, 0});
    // No text given means the label keeps the one it has.
    flash->ShowFlashup(std::nullopt);
    EXPECT_EQ(label->text, "keep");
    flash->ShowFlashup("+3");
    EXPECT_EQ(label->text, "+3");
    t.Frames(8);  // 2 s at 0.25 s a frame
    // 10 units a second for 2 s is 20, added to the starting x of 5; y has no movement and stays
    // 7.
    EXPECT_EQ(go->transform()->localPosition().x, 25.0f);
    EXPECT_EQ(go->transform()->localPosition().y, 7.0f);
    // The reference turns false once the object is destroyed, while the raw pointer would dangle;
    // go is therefore used below only in the branch where the object survives.
    Engine::Ref<Engine::GameObject> held(go);
    t.Frames(2);
    if (destroy) {
      EXPECT_FALSE(held);
    } else {
      ASSERT_TRUE(held);
      EXPECT_FALSE(go->activeSelf());
    }
  }
}

TEST_F(UILabel_FlashupTest, AWorldPointMapsToUiUnitsAroundTheScreenCentre) {
  // The screen size is shared state, so it is saved here and put back at the end; the checks
  // between do not abort the test, so the restore is reached even when one fails.
  const int savedWidth = Engine::Screen::width(), savedHeight = Engine::Screen::height();
  Engine::Screen::SetSize(1920, 1080);
  Engine::GameObject* camera = Engine::GameObject::Create("Camera");
  auto* cam = camera->AddComponent<Engine::Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 5;
  cam->SetAspect(16.0f / 9.0f);
  auto* root = Engine::GameObject::Create("UIRoot")->AddComponent<Engine::UIRoot>();
  // At 16:9 a height of 1080 units gives a width of 1920, the range the expected positions are
  // measured in.
  root->manualHeight = 1080;
  auto* flash = Engine::GameObject::Create("Flashup")->AddComponent<UILabel_Flashup>();
  flash->gameCamera = cam;
  flash->uiCamera = cam;
  flash->uiRoot = root;
  // Orthographic size 5 and aspect 16:9: the view spans x ±80/9, y ±5 about the camera.
  const Engine::Vector3 world{-40.0f / 9.0f, 2.5f, 10.0f};  // viewport (0.25, 0.75)
  const Engine::Vector3 ui = flash->GetScreenPos(world);
  // Viewport (0.25, 0.75) less the centre (0.5, 0.5) is (-0.25, 0.25): -0.25 * 1920 = -480 and
  // 0.25 * 1080 = 270.
  EXPECT_NEAR(ui.x, -480.0f, 0.01f);
  EXPECT_NEAR(ui.y, 270.0f, 0.01f);
  // The world point's depth of 10 is dropped, which keeps the label in the UI plane.
  EXPECT_EQ(ui.z, 0.0f);
  Engine::Screen::SetSize(savedWidth, savedHeight);
}

}  // namespace
}  // namespace MiniGames::UI
