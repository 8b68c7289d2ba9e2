#pragma once
// A firework: a spark rises to a random height over 1.5 to 2.5 s (out-quad) and bursts into the
// flash and one shape group (a random one of six for RANDOM), with that shape's sound; 4 to 5 s
// later it launches again when looping, else destroys its object. On low-quality devices every
// particle system emits at 0.3 of its rate with one burst of 0.3 of its first burst's maximum.
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Color.h"

class CoreAudioSource;
namespace Engine {
class GameObject;
class ParticleSystem;
class Transform;
}

class FX_Firework : public SceneBehaviour {
  KVRT_TYPE(FX_Firework, SceneBehaviour, "FX_Firework")

 public:
  enum class ETYPE { GENERIC = 0, PAW = 1, HEART = 2, STAR = 3, RANDOM = 4, BUNNY = 5, ROMANCANDLE = 6 };

  FX_Firework() = default;
  FX_Firework(const FX_Firework& other) = default;

  Engine::Ref<Engine::Transform> firework;
  Engine::Ref<Engine::GameObject> groupSpark, groupFlash, groupGeneric, groupPaw, groupHeart, groupStar, groupBunny,
      groupRomanCandle;
  float heightMin = 4, heightMax = 6;
  bool randomColor = false;
  Engine::Color color = Engine::Color::white();
  float _destroyTimer = 0, _delayTimer = 0;
  std::vector<Engine::Ref<Engine::ParticleSystem>> _particleSystems;
  ETYPE type = ETYPE::GENERIC;
  Engine::Ref<CoreAudioSource> genericSound, pawSound, heartSound, starSound, bunnySound, romanCandleSound;
  bool loop = false;
  float delay = 0;

  void Launch();
  void Explode();
  void Reset();
  void SetColor();
  void SetLQ();
  // One system's low-quality form.
  static void SetLQ(Engine::ParticleSystem& system);
  void HideAll();
  void PlaySound(ETYPE burst);
  static ETYPE SelectRandomType();
  void Destroy();
  const std::vector<Engine::Ref<Engine::ParticleSystem>>& GetParticleSystems() const { return _particleSystems; }
  ETYPE ShownType() const { return shown_; }
  bool Rising() const { return riseTime_ > 0; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override { Reset(); }
  void Update() override;

 private:
  Engine::GameObject* GroupOf(ETYPE burst) const;
  float riseTime_ = 0, riseElapsed_ = 0, riseFrom_ = 0, riseTo_ = 0;
  bool destroying_ = false, delaying_ = false;
  ETYPE shown_ = ETYPE::RANDOM;
};
