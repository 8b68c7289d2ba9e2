#pragma once
// The flying icon of a level gate: an in-world button the gate makes while the player flies
// ("LevelGateUI: " + level id, scale 0.005, at the gate's flying-icon point). It shows its image
// def's picture, and a tap flies the local avatar into the gate.
#include <string>

#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "world/machines/UI_InteractiveButton.h"

class LevelGate;
namespace Engine {
class UITexture;
}

class UI_LevelGate : public UI_InteractiveButton {
  KVRT_TYPE(UI_LevelGate, UI_InteractiveButton, "UI_LevelGate")
  KVRT_MEMBERS(UI_LevelGate)

 public:
  UI_LevelGate() = default;
  UI_LevelGate(const UI_LevelGate& other)
      : UI_InteractiveButton(other), imageChartID(other.imageChartID), image(other.image) {}
  std::string imageChartID;
  Engine::Ref<Engine::UITexture> image;

  LevelGate* levelGate() const { return _levelGate.get(); }
  // Keeps the gate and moves the button to its flying-icon point (the gate itself without one).
  void Setup(LevelGate* inLevelGate);
  void BtnClicked_LevelGate();
  void BtnClicked() override { BtnClicked_LevelGate(); }
  void MStart() override;

  // The icon the gate makes for itself while the player flies: under `parent`, at the gate's
  // flying-icon point, from the template (its UI_LevelGate set up), or none without a template.
  static UI_LevelGate* Create(const Engine::GameObject& iconTemplate, LevelGate* gate, Engine::Transform* parent);

 private:
  static Engine::Routine LoadImage(Engine::Ref<UI_LevelGate> self);
  Engine::Ref<LevelGate> _levelGate;
};
