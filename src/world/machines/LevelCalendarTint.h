#pragma once
// A seasonal look: on each enable while its calendar is available, the scene's own copies of the
// chosen materials (named "<material> (Instance)") take their colour with "TINT_ON", and the fog
// takes `fogColor` (and `fogStart`/`fogEnd` when neither is −1). The fog is restored when the
// component is destroyed. Threads: main thread only.
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Color.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class Material;
class Renderer;
}  // namespace Engine

class LevelCalendarTint : public SceneBehaviour {
  KVRT_TYPE(LevelCalendarTint, SceneBehaviour, "LevelCalendarTint")
  KVRT_MEMBERS(LevelCalendarTint)

 public:
  struct CalendarColorTint {
    std::vector<Engine::Ref<Engine::Material>> materialList;
    Engine::Color color = Engine::Color::white();
    KVRT_MEMBERS(CalendarColorTint)
  };

  LevelCalendarTint() = default;
  LevelCalendarTint(const LevelCalendarTint& other);

  bool forceOn = false;
  Engine::Color fogColor = Engine::Color::white();
  float fogStart = -1;
  float fogEnd = -1;
  std::string calendarID;
  std::vector<CalendarColorTint> colorTintList;

  bool fogChanged() const { return fogChanged_; }
  void TintMaterial(const std::vector<Engine::Ref<Engine::Material>>& materials, Engine::Color color);

 protected:
  void OnEnable() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  Engine::Color savedFogColor_;
  float savedFogStart_ = 0;
  float savedFogEnd_ = 0;
  bool fogChanged_ = false;
  bool renderersFound_ = false;
  std::vector<Engine::Ref<Engine::Renderer>> foundRenderers_;
};
