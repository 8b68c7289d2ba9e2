// The level loading screen on a live bus: the fade-in's answers and their order, a close that
// waits for the fade-in, the half-second fade-out with its answers, refused repeats, the models in
// turn, the progress bar's edges and a missing facts list.
#include "ui/hud/UI_Loading.h"

#include <memory>
#include <string>
#include <vector>

#include "../widgets/WidgetTestHost.h"
#include "core/messaging/CoreEventID.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/Message.h"
#include "data/charts/LoadingChartData.h"
#include "data/features/InterfaceDefs.h"
#include "engine/Canvas.h"
#include "engine/CanvasGraphic.h"

namespace {

using namespace widgettest;

class UI_LoadingTest : public WidgetTest {
 protected:
  UI_LoadingTest() {
    // One list takes all four answers as they arrive, so a single comparison checks which were
    // sent, how often and in what order.
    for (const char* id : {"OnLoadingUIOpened", "OnLoadingUIClosed", "LoadingScreenOpen", "LoadingScreenClosed"})
      CoreMessageManager::AddListener(id, [this](Message& m) { heard.push_back(m.EventId()); });
    Engine::GameObject* root = Engine::GameObject::Create("UI_Loading");
    // The root is inactive until the canvas, bar, fact group and models are wired, so the screen
    // does not wake up with empty fields.
    root->SetActive(false);
    screen = root->AddComponent<UI_Loading>();
    Engine::GameObject* canvasObject = ChildObject("Canvas", root);
    canvasObject->AddComponent<Engine::Canvas>();
    background = ChildWith<Engine::Image>("Scrim", canvasObject);
    Engine::GameObject* panel = ChildObject("ProgressBar", canvasObject);
    screen->panelProgressBar = panel;
    screen->imageProgressBar = ChildWith<Engine::Image>("Fill", panel);
    screen->labelProgressBarPercentage = ChildWith<Engine::Text>("Percent", panel);
    screen->groupFact = ChildObject("Fact", canvasObject);
    screen->labelBody = ChildWith<Engine::Text>("Body", screen->groupFact.get());
    screen->labelDidYouKnow = ChildWith<Engine::Text>("DidYouKnow", screen->groupFact.get());
    for (int i = 0; i < 3; ++i) screen->models.push_back({ChildObject("Model" + std::to_string(i), canvasObject)});
    UseTexts({{"17531", "Did you know?"}, {"41290", "Downloading"}, {"9001", "Owls fly at night"}});
    root->SetActive(true);
    t.Frames(2);
  }
  void Send(const char* id) { CoreMessageManager::SendMessage(id); }
  // Open, wait for the screen to stand, close and wait for the fade-out.
  void OneLoad() {
    // Thirty frames outlast the fade-in and its scale-in, and sixty outlast the half second of
    // fading out, so the screen is ready for another load when this returns.
    Send("OnLoadingUIOpen");
    t.Frames(30);
    Send("OnLoadingUIClose");
    t.Frames(60);
  }

  std::vector<std::string> heard;
  UI_Loading* screen = nullptr;
  Engine::Image* background = nullptr;
};

TEST_F(UI_LoadingTest, OpenAnswersAndACloseDuringTheFadeInWaitsForIt) {
  // The answers are checked without a frame in between: both are sent while the open message is
  // still being handled.
  Send("OnLoadingUIOpen");
  EXPECT_EQ(heard, (std::vector<std::string>{"OnLoadingUIOpened", "LoadingScreenOpen"}));
  EXPECT_EQ(screen->_fadeState, UI_Loading::EFadeState::FADE_IN);
  Send("OnLoadingUIOpen");
  EXPECT_EQ(t.log().Count("Already EFadeState.FADE_IN"), 1u);
  // The close arrives while the state is FADE_IN. It is neither refused nor carried out at once,
  // but kept until the fade-in ends, and no second close is needed to start the fade-out.
  Send("OnLoadingUIClose");
  t.Frames(2);
  EXPECT_EQ(screen->_fadeState, UI_Loading::EFadeState::FADE_IN) << "the close waits";
  t.Frames(20);  // the fade-in's frames and its 0.2 s scale-in end
  ASSERT_EQ(screen->_fadeState, UI_Loading::EFadeState::FADE_OUT);
  Send("OnLoadingUIClose");
  EXPECT_EQ(t.log().Count("Already EFadeState.FADE_OUT"), 1u);
  const size_t answersBefore = heard.size();
  // These 12 frames and the 25 below lie on either side of the fade's end: the first check must
  // still find no new answer, the second must find both.
  t.Frames(12);  // a part of the half second of fading
  EXPECT_EQ(heard.size(), answersBefore) << "not yet faded out";
  EXPECT_GT(background->color.a, 0.0f);
  t.Frames(25);
  // The whole list is compared, so it also proves that the refused second open and second close
  // added no answers of their own.
  EXPECT_EQ(heard, (std::vector<std::string>{"OnLoadingUIOpened", "LoadingScreenOpen", "OnLoadingUIClosed",
                                              "LoadingScreenClosed"}));
  EXPECT_LE(background->color.a, 0.0f);
  EXPECT_EQ(screen->_fadeState, UI_Loading::EFadeState::READY_FOR_FADE_IN);
  EXPECT_FALSE(screen->canvas()->gameObject()->activeSelf());
}

TEST_F(UI_LoadingTest, ThreeModelsTakeTurnsAcrossLoads) {
  std::vector<std::string> shown;
  // Four loads for three models: the fourth must start again at Model0.
  for (int i = 0; i < 4; ++i) {
    Send("OnLoadingUIOpen");
    t.Frames(30);
    ASSERT_NE(screen->activeModel(), nullptr);
    // The name is noted while the screen stands open, before the close is sent.
    shown.push_back(screen->activeModel()->name());
    EXPECT_FLOAT_EQ(screen->activeModel()->transform()->localScale().x, 1.0f) << "scaled in";
    Send("OnLoadingUIClose");
    t.Frames(60);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Model0", "Model1", "Model2", "Model0"}));
}

TEST_F(UI_LoadingTest, TheBarIsHiddenAtExactlyZeroAndAtOne) {
  struct Case {
    float progress;
    int frames;
    bool shown;
    const char* label;
  };
  // The bar moves towards its target by about 1/60 a frame and carries on from row to row. 15
  // frames give 25%, 15 more reach the target of 50%, and 29 more make 59/60, shown as 98%. Two
  // further frames fill the bar, and a full bar is hidden.
  const Case cases[] = {{0.0f, 1, false, ""}, {0.5f, 15, true, "25%"}, {0.5f, 15, true, "50%"}, {1.0f, 29, true, "98%"},
                        {1.0f, 2, false, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.progress);
    screen->SetProgress(c.progress);
    t.Frames(c.frames);
    EXPECT_EQ(screen->panelProgressBar->activeSelf(), c.shown);
    // A null label skips the text check, since in the last row only the hiding matters.
    if (c.label) {
      EXPECT_EQ(screen->labelProgressBarPercentage->text(), c.label);
    }
  }
  // The bar stands at 1 here. Going down to 0 takes a single frame instead of the gradual steps
  // used on the way up.
  screen->SetProgress(0);
  t.Frames(1);
  EXPECT_FALSE(screen->panelProgressBar->activeSelf()) << "0 empties the bar at once";
}

TEST_F(UI_LoadingTest, AFactShowsFromTheFactsListAndNoneWithoutIt) {
  // The first load runs before any chart exists, which shows that a missing list leaves the fact
  // empty without stopping the open or the close.
  OneLoad();
  EXPECT_EQ(screen->_factText, "") << "no facts def: no fact";
  auto* charts = Engine::GameObject::Create("loading")->AddComponent<LoadingChartData>();
  charts->SetInstance();
  auto facts = std::make_shared<LoadingDef>();
  facts->defID = "20594";
  // With one entry in the list, whichever fact is picked must be this one, so the text can be
  // compared exactly. The entry is a text id, resolved through the texts set in the constructor.
  facts->localizationRef = {"9001"};
  charts->CacheDef(facts);
  // The same screen is opened again after the chart was added, so the list must be looked up at
  // each opening and not once at start-up.
  Send("OnLoadingUIOpen");
  t.Frames(30);
  EXPECT_EQ(screen->labelBody->text(), "Owls fly at night");
  EXPECT_EQ(screen->labelDidYouKnow->text(), "Did you know?");
  EXPECT_TRUE(screen->groupFact->activeSelf());
}

}  // namespace
