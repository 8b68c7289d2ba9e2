#pragma once
// The invasion look: colour grading, bloom and the image-enhancing effect added to the player
// camera's object from disabled templates, chosen by device quality from the phantom adventure's
// tuning data (mini-game "52021"), with a calm main look and a battle look. The global switch
// (`SetEffectAllowed`) turns it on and off; while it is on, camera effects leave the camera's
// grading and bloom alone. The first controller started is the instance; later ones stay inert.
#include <memory>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class BloomEffect;
class ColorGradingEffect;
class EnhancementEffect;
class Texture;
}  // namespace Engine
namespace MiniGames::PhD {
struct PhDData;
struct PostProcessingSettings;
}  // namespace MiniGames::PhD

class PhantomInvasionPostProcessController : public SceneBehaviour {
  KVRT_TYPE(PhantomInvasionPostProcessController, SceneBehaviour, "PhantomInvasionPostProcessController")
  KVRT_MEMBERS(PhantomInvasionPostProcessController)

 public:
  static constexpr const char* kDataDef = "52021";

  PhantomInvasionPostProcessController();
  PhantomInvasionPostProcessController(const PhantomInvasionPostProcessController& other);
  ~PhantomInvasionPostProcessController() override;

  Engine::Ref<Engine::ColorGradingEffect> colorGradingStub;
  Engine::Ref<Engine::BloomEffect> bloomStub;
  Engine::Ref<Engine::EnhancementEffect> beautifyStub;
  float battleBloomIntensity = 1.5f;
  float battleBloomThreshold = 0.7f;
  Engine::Ref<Engine::ColorGradingEffect> _colorGrading;
  Engine::Ref<Engine::BloomEffect> _bloom;
  Engine::Ref<Engine::EnhancementEffect> _beautify;
  bool _savedCameraSettingHDR = false;
  bool _isActive = true;

  static PhantomInvasionPostProcessController* Instance() { return instance_.get(); }
  static bool EffectAllowed() { return _globalAllowEffect; }
  static void SetEffectAllowed(bool allowed);
  // The tuning data, once loaded (none before).
  static const MiniGames::PhD::PhDData* Data() { return _data.get(); }

  void ActivateEffect(bool useMainLook, bool bypassLevelCheck);
  void DeactivateEffect();
  void ToggleEffect(bool useMainLook, bool bypassLevelCheck);
  void SetPostProcessingProfile(Engine::Texture* lookupTexture, float bloomIntensity, float bloomThreshold);
  // The templates' enabled states.
  MiniGames::PhD::PostProcessingSettings GetPostProcessing() const;
  void DestroyEffect();
  // The level check: not in a den; "84276" and "17317"; else the level def's top-level flag.
  static bool LevelAllowsEffect();

  // Clears the class-level state (the client's reset between in-process runs).
  static void ResetStatics();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void SetupByQuality();
  void MainLook();
  void BattleLook();
  static void LoadData();

  bool inert_ = false;
  inline static Engine::Ref<PhantomInvasionPostProcessController> instance_;
  inline static bool _globalAllowEffect = false;
  inline static std::shared_ptr<MiniGames::PhD::PhDData> _data;
  inline static bool _dataHasSettings = false;
};
