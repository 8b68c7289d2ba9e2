// A task row's title on the sample texts: "78990" is "Collect {0} shells", "78991" the broken
// "Find {1} stars" (one argument is given, so its second pass fails).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../data/ChartSession.h"
#include "data/features/MissionDefs.h"
#include "engine/GameObject.h"
#include "engine/WidgetKit.h"
#include "model/MissionProgress.h"
#include "model/UserInfoMe.h"
#include "ui/journey/UI_Window_MissionDetails.h"

namespace {

class MissionTaskRowTest : public charttest::ChartSession {
 protected:
  void TearDown() override {
    UserInfo::Me::Missions.clear();
    charttest::ChartSession::TearDown();
  }
};

TEST_F(MissionTaskRowTest, TitlesShowProgressAboveATargetOfOne) {
  auto mission = std::make_shared<MissionDef>();
  mission->defID = "900";
  UserInfo::Me::SetMissionProgress("900", "901", 2);
  struct Case {
    const char* title;
    int32_t target;
    const char* shown;
    size_t errors;
  };
  const Case cases[] = {
      {"78990", 1, "Collect 1 shells", 0},
      {"78990", 5, "Collect 5 shells (2/5)", 0},
      // The broken title keeps the first pass and logs; nothing throws.
      {"78991", 5, "Find {1} stars (2/5)", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    auto task = std::make_shared<MissionTaskDef>();
    task->defID = "901";
    task->titleLocDefID = c.title;
    task->targetValue = c.target;
    Engine::GameObject* go = Engine::GameObject::Create("Task");
    auto* row = go->AddComponent<UI_Btn_Mission_Task>();
    row->labelTitle = go->AddComponent<Engine::UILabel>();
    const size_t before = Logged("Unable to format the text of 78991");
    row->Setup(mission, task, nullptr);
    EXPECT_EQ(row->labelTitle->text, c.shown);
    EXPECT_EQ(Logged("Unable to format the text of 78991") - before, c.errors);
    Engine::Object::DestroyImmediate(go);
  }
}

}  // namespace
