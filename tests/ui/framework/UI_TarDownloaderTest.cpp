#include <gtest/gtest.h>

#include "core/CoreStatics.h"
#include "core/TarDownloaderCore.h"
#include "engine/Canvas.h"
#include "engine/CanvasControls.h"
#include "engine/CanvasGraphic.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"
#include "ui/framework/UI_TarDownloader.h"

namespace {

// The screen's template: a panel with a canvas group, a bar group holding the slider, labels.
struct ArchiveScreen {
  ArchiveScreen() {
    ResetCoreStatics();
    core = Engine::GameObject::Create("TarDownloaderCore")->AddComponent<TarDownloaderCore>();
    Engine::GameObject* go = Engine::GameObject::Create("UI_TarDownloader");
    go->SetActive(false);
    screen = go->AddComponent<UI_TarDownloader>();
    Engine::GameObject* canvasObject = Child(go, "Canvas");
    canvas = canvasObject->AddComponent<Engine::Canvas>();
    Engine::GameObject* panel = Child(canvasObject, "groupOnOff");
    group = panel->AddComponent<Engine::CanvasGroup>();
    Engine::GameObject* bar = Child(panel, "groupProgressBar");
    screen->groupOnOff = panel;
    screen->groupProgressBar = bar;
    screen->progressBar = Child(bar, "progressBar")->AddComponent<Engine::Slider>();
    screen->labelPercentage = Child(panel, "labelPercentage")->AddComponent<Engine::Text>();
    screen->labelProgressText = Child(panel, "labelProgressText")->AddComponent<Engine::Text>();
    panel->SetActive(false);
    go->SetActive(true);
  }
  ~ArchiveScreen() { ResetCoreStatics(); }
  static Engine::GameObject* Child(Engine::GameObject* parent, const char* name) {
    Engine::GameObject* c = Engine::GameObject::Create(name);
    c->transform()->SetParent(parent->transform(), false);
    return c;
  }
  TestRuntime t{0.05};
  TarDownloaderCore* core = nullptr;
  UI_TarDownloader* screen = nullptr;
  Engine::Canvas* canvas = nullptr;
  Engine::CanvasGroup* group = nullptr;
};

TEST(UI_TarDownloaderTest, PercentageRoundsHalvesToEvenAndTheBarShowsBetweenTheEnds) {
  struct Case {
    float value;
    const char* label;
    bool bar;
  };
  const Case cases[] = {{0.5f, "50%", true},  {0, "0%", false},     {1, "100%", false}, {0.004f, "0%", false},
                        {0.01f, "1%", true},  {0.125f, "12%", true}, {0.994f, "99%", true}, {0.995f, "100%", false}};
  ArchiveScreen s;
  s.t.Frames(1);
  EXPECT_EQ(UI_TarDownloader::instance(), s.screen);
  EXPECT_EQ(s.screen->canvas(), s.canvas);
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
  s.t.Frames(6);
  EXPECT_FLOAT_EQ(s.group->alpha, 1);
  s.screen->SetProgressLabel("Unpacking");
  EXPECT_EQ(s.screen->labelProgressText->text(), "Unpacking");
  s.screen->SetEstimatedTimeLabel("ignored: no label");  // a missing label is left alone
  s.screen->SetProgressSlider(0.3f);
  s.t.Frames(1);
  EXPECT_EQ(s.screen->labelPercentage->text(), "30%");
  Engine::Object::DestroyImmediate(s.core->gameObject());
  s.screen->SetProgressSlider(0.7f);
  s.t.Frames(1);
  EXPECT_EQ(s.screen->labelPercentage->text(), "30%");
  s.screen->Close();
  EXPECT_TRUE(s.screen->groupOnOff->activeSelf());
  s.t.Frames(6);
  EXPECT_FALSE(s.screen->groupOnOff->activeSelf());
  Engine::Object::DestroyImmediate(s.screen->gameObject());
  EXPECT_EQ(UI_TarDownloader::instance(), nullptr);
}

}  // namespace
