#include "WindowTestHost.h"

#include <cctype>

#include "core/routines/GCR.h"
#include "engine/AssetBundle.h"
#include "support/SourceTree.h"
#include "ui/framework/UIWindowId.h"

namespace {

using namespace uitest;

// Serves bundle paths from the sample bundles the build writes ("UI/Windows/UI_Popup_OK" is
// "android_ui_windows_ui_popup_ok.bundle"), as the bundle manager would: a copy of the main asset.
class WindowTemplateBundleTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowSeams::Get().loadAsset = [](const std::string& path, WindowAssetLoad, WindowSeams::AssetDone done) {
      std::string file = "android_" + path + ".bundle";
      for (char& c : file) c = c == '/' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      Engine::AssetBundle* bundle = Engine::AssetBundle::LoadFromFile(TestSupport::SampleBundlePath(file));
      if (!bundle) return done(nullptr);
      auto* tpl = bundle->LoadAsset<Engine::GameObject>(bundle->GetAllAssetNames().front());
      done(tpl ? Engine::GameObject::Instantiate(*tpl) : nullptr);
      bundle->Unload(false);
    };
    StartCore();
  }
};

TEST_F(WindowTemplateBundleTest, SampleYesNoPopupsShowTheirTextsAndReportTheButton) {
  struct Case {
    std::string message;
    const char* window;
  } cases[] = {{"Leave the den?", "UI_Popup_YesNo"}, {std::string(71, 'x'), "UI_Popup_YesNo_Large"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    std::string heard;
    KVRTWindowManager::QueuePopupYesNo(c.message, "Leaving", [&](const std::string& b) { heard = b; }, "", "Stay");
    auto* popup = dynamic_cast<UIPopup*>(KVRTWindowManager::CurrentPopup());
    ASSERT_NE(popup, nullptr) << t.log().Dump();
    EXPECT_EQ(popup->name(), c.window);
    EXPECT_EQ(popup->Title(), "Leaving");
    EXPECT_EQ(popup->Message(), c.message);
    EXPECT_TRUE(popup->_groupTitle->activeSelf());
    ASSERT_EQ(popup->_buttons.size(), 2u);
    ASSERT_TRUE(popup->_buttons[0] && popup->_buttons[1]) << t.log().Dump();
    EXPECT_EQ(popup->_buttons[0]->GetComponentInChildren<Engine::UILabel>()->text, "");
    EXPECT_EQ(popup->_buttons[1]->GetComponentInChildren<Engine::UILabel>()->text, "Stay");
    EXPECT_EQ(popup->gameObject()->parentObject()->name(), "Popups");
    EXPECT_EQ(popup->Depth(), 1000);
    popup->_buttons[0]->Click();
    EXPECT_EQ(heard, "btn_yes");
    t.Frames(2);
  }
}

TEST_F(WindowTemplateBundleTest, SampleOkPopupAndInputBlockerLoad) {
  KVRTWindowManager::QueuePopupOK("Saved.");
  auto* ok = dynamic_cast<UIPopup*>(KVRTWindowManager::CurrentPopup());
  ASSERT_NE(ok, nullptr) << t.log().Dump();
  ASSERT_EQ(ok->_buttons.size(), 1u);
  EXPECT_EQ(ok->_buttons[0]->name(), "btn_ok");
  EXPECT_TRUE(ok->closeOnEnter);
  EXPECT_FALSE(ok->_groupTitle->activeSelf());  // no title given

  KVRTWindow* blocker = nullptr;
  GCR::instance()->StartCoroutine(
      KVRTWindowManager::LoadBundledWindow(std::string(UIWindowId::InputBlocker), [&](KVRTWindow* w) { blocker = w; }));
  t.Frames(1);
  ASSERT_NE(blocker, nullptr) << t.log().Dump();
  EXPECT_EQ(blocker->backButtonBehavior, BackButtonBehavior::None);
  EXPECT_TRUE(blocker->dontCountTowardsGlobalOpenWindowCount);
  EXPECT_EQ(KVRTWindowManager::GetWindow(UIWindowId::InputBlocker), blocker);
}

}  // namespace
