/*
 * Checks that the archive download screen turns a progress fraction into a percentage label and a
 * bar, fades in and out, and stops following progress once its core is gone. ArchiveScreen sets up
 * the runtime, the core and the screen; a test runs one frame to start them, opens the screen,
 * sets values and reads the widgets after further frames.
 */
#include <gtest/gtest.h>

#include "shared/CoreStatics.h"
#include "core/TarDownloaderCore.h"
#include "engine/Canvas.h"
#include "engine/CanvasControls.h"
#include "engine/CanvasGraphic.h"
#include "engine/GameObject.h"
#include "support/TestRuntime.h"
#include "ui/framework/UI_TarDownloader.h"

namespace {

// The screen's template with the archive-download scene's core.
struct ArchiveScreen {
  ArchiveScreen() {
    ResetCoreStatics();
    core = Engine::GameObject::Create("TarDownloaderCore")->AddComponent<TarDownloaderCore>();
    screen = UI_TarDownloader::Build();
    group = screen->groupOnOff->GetComponent<Engine::CanvasGroup>();
  }
  // Runs while the runtime member is still alive, since members are destroyed after this body, and
  // leaves no core statics for the next test.
  ~ArchiveScreen() { ResetCoreStatics(); }
  TestRuntime t{0.05};
  TarDownloaderCore* core = nullptr;
  UI_TarDownloader* screen = nullptr;
  Engine::CanvasGroup* group = nullptr;
};

TEST(UI_TarDownloaderTest, PercentageRoundsHalvesToEvenAndTheBarShowsBetweenTheEnds) {
  struct Case {
    float value;
    const char* label;
    bool bar;
  };
  // The bar follows the rounded percentage, not the raw value: 0.004 gives 0% and 0.995 gives
  // 100%, and both hide it although they lie between the ends. 0.125 is 12.5%, a tie that goes to
  // the even 12.
  const Case cases[] = {{0.5f, "50%", true},  {0, "0%", false},     {1, "100%", false}, {0.004f, "0%", false},
                        {0.01f, "1%", true},  {0.125f, "12%", true}, {0.994f, "99%", true}, {0.995f, "100%", false}};
  ArchiveScreen s;
  s.t.Frames(1);
  EXPECT_EQ(UI_TarDownloader::instance(), s.screen);
  ASSERT_NE(s.screen->canvas(), nullptr);
  EXPECT_EQ(s.screen->canvas()->gameObject()->name(), "Canvas");
  s.screen->Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    s.screen->SetProgressSlider(c.value);
    s.t.Frames(1);
    EXPECT_EQ(s.screen->labelPercentage->text(), c.label);
    EXPECT_EQ(s.screen->groupProgressBar->activeSelf(), c.bar);
  }
}

TEST(UI_TarDownloaderTest, FadesInAndOutAndStopsWithoutTheCore) {
  ArchiveScreen s;
  s.t.Frames(1);
  s.screen->Open();
  EXPECT_TRUE(s.screen->groupOnOff->activeSelf());
  EXPECT_FLOAT_EQ(s.group->alpha, 0);
  // Six frames of 0.05 s are 0.3 s, enough for the whole fade.
  s.t.Frames(6);
  EXPECT_FLOAT_EQ(s.group->alpha, 1);
  s.screen->SetProgressLabel("Unpacking");
  EXPECT_EQ(s.screen->labelProgressText->text(), "Unpacking");
  s.screen->labelEstimatedTime = nullptr;
  s.screen->SetEstimatedTimeLabel("ignored");  // a missing label is left alone
  s.screen->SetCurrentTarNameLabel("charts.tar");
  EXPECT_EQ(s.screen->labelCurrentTarName->text(), "charts.tar");
  s.screen->SetProgressSlider(0.3f);
  s.t.Frames(1);
  EXPECT_EQ(s.screen->labelPercentage->text(), "30%");
  // Destroyed at once, so the core is already gone when the next frame runs. The label then keeps
  // 30% although 0.7 is set, while Close below still fades out.
  Engine::Object::DestroyImmediate(s.core->gameObject());
  s.screen->SetProgressSlider(0.7f);
  s.t.Frames(1);
  EXPECT_EQ(s.screen->labelPercentage->text(), "30%");
  s.screen->Close();
  // The group has to stay active while it fades; it is switched off only when the fade is over.
  EXPECT_TRUE(s.screen->groupOnOff->activeSelf());
  s.t.Frames(6);
  EXPECT_FALSE(s.screen->groupOnOff->activeSelf());
  Engine::Object::DestroyImmediate(s.screen->gameObject());
  EXPECT_EQ(UI_TarDownloader::instance(), nullptr);
}

}  // namespace
