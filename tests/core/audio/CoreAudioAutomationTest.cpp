// Automation: a value of another component, by name or dotted path, drives a mixer parameter.
#include "core/audio/CoreAudioAutomation.h"

#include "AudioCoreFixture.h"
#include "engine/MemberTableBuilder.h"
#include "engine/TypeRegistry.h"

namespace {

using audiotest::AudioCoreFixture;

// A plain struct, not a component. Its member table is what lets a dotted path step into it by
// name.
struct AutomationEngineState {
  KVRT_MEMBERS(AutomationEngineState)

 public:
  float rpm = 0;
};

Engine::MemberTable AutomationEngineState::MakeMemberTable() {
  return Engine::MemberTableBuilder<AutomationEngineState>("Tests.AutomationEngineState")
      .Field("rpm", &AutomationEngineState::rpm)
      .Build();
}

class AutomationKart final : public Engine::Component {
  KVRT_TYPE(AutomationKart, Component, "Tests.AutomationKart")
  KVRT_MEMBERS(AutomationKart)

 public:
  float speed = 0;
  AutomationEngineState engine;
};

Engine::MemberTable AutomationKart::MakeMemberTable() {
  // The names given here are the ones a path uses: "engine.rpm" finds engine in this table, then
  // rpm in the struct's own.
  return Engine::MemberTableBuilder<AutomationKart>("Tests.AutomationKart")
      .Field("speed", &AutomationKart::speed)
      .Field("engine", &AutomationKart::engine)
      .Build();
}
KVRT_REGISTER_TYPE(AutomationKart);

class CoreAudioAutomationTest : public AudioCoreFixture {};

// The driving range 10 to 20 maps in a straight line onto -80 to 0 dB. Speed 15 is halfway and
// gives -40; 25 and 5 lie outside and are held at the ends, 0 and -80.
TEST_F(CoreAudioAutomationTest, TheDrivingValueMapsToTheParameterWithinItsRange) {
  ASSERT_NE(StartCore(), nullptr);
  auto* kart = Engine::GameObject::Create("Kart")->AddComponent<AutomationKart>();
  Engine::GameObject* go = Engine::GameObject::Create("Automation");
  // Kept inactive until every field is set, so the component does not start half configured.
  go->SetActive(false);
  auto* automation = go->AddComponent<CoreAudioAutomation>();
  automation->componentThatWillDrive = kart;
  automation->minForDrivingProperty = 10;
  automation->maxForDrivingProperty = 20;
  auto driven = std::make_shared<DrivenAudioParameter>();
  driven->targetMixerGroup = master_->groups[1];
  driven->audioPropertyThatWillBeDriven = "MusicVolume";
  driven->minForAudioProperty = -80;
  driven->maxForAudioProperty = 0;
  // The null entry must be logged and passed over without stopping the valid one beside it.
  automation->drivenProperties = {driven, nullptr};
  go->SetActive(true);
  struct Case {
    const char* path;
    float speed, rpm, decibels;
  };
  // In the last case speed is 0, which would give -80, so -60 can come only from rpm: 12.5 is a
  // quarter of the way up.
  for (const Case& c : {Case{"speed", 25, 0, 0}, Case{"speed", 5, 0, -80}, Case{"speed", 15, 0, -40},
                        Case{"engine.rpm", 0, 12.5f, -60}}) {
    SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.speed));
    // The path changes while the component is live and has to take effect by the next frame.
    automation->propertyThatWillDrive = c.path;
    kart->speed = c.speed;
    kart->engine.rpm = c.rpm;
    t_.Frames(1);
    // Starts above the 0 dB maximum, so a value that was not written cannot pass for a result.
    float value = 1;
    ASSERT_TRUE(master_->GetFloat("MusicVolume", value));
    EXPECT_FLOAT_EQ(value, c.decibels);
  }
  EXPECT_TRUE(t_.log().Contains("DrivenAudioParameter is NULL"));
  // A name the type does not have gives an empty result, not a zero that could be taken for a
  // reading.
  EXPECT_EQ(CoreAudioAutomation::GetProperty(Engine::TypeRegistry::Find(typeid(AutomationKart)), "wheels", kart),
            std::nullopt);
}

}  // namespace
