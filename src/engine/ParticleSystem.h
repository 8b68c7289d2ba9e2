#pragma once
// Particle systems as counts on the frame clock: each particle is only its remaining life.
// A system plays for `duration` (after `startDelay`), looping or not, emitting at a rate over
// time and over distance moved and in bursts (time, count range, cycles, interval, probability);
// lifetimes are constant or drawn from a range by the system's own seeded generator (never the
// shared one). Stopping ends emission and, unless cleared, leaves the living particles to die.
// A non-looping system that has stopped and has no particle left runs its stop action. Shape and
// the other modules are records for the code that reads them. A bundle record sets the "main"
// and "emission" modules (constants and ranges; curves keep only their multiplier) and the
// "collision" switch.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Delegate.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Mesh.h"
#include "engine/Renderer.h"
#include "engine/SkinnedMeshRenderer.h"

namespace Engine {

class SkinnedMeshRenderer;

enum class ParticleSystemCurveMode { Constant = 0, Curve = 1, TwoCurves = 2, TwoConstants = 3 };
enum class ParticleSystemStopAction { None = 0, Disable = 1, Destroy = 2, Callback = 3 };
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };
enum class ParticleSystemSimulationSpace { Local = 0, World = 1, Custom = 2 };
enum class ParticleSystemShapeType {
  Sphere = 0,
  Hemisphere = 2,
  Cone = 4,
  Box = 5,
  Mesh = 6,
  Circle = 10,
  Edge = 12,
  MeshRenderer = 13,
  SkinnedMeshRenderer = 14,
};

// A constant or a range (curves are kept as their multiplier).
struct MinMaxCurve {
  ParticleSystemCurveMode mode = ParticleSystemCurveMode::Constant;
  float constant = 0;
  float constantMin = 0;
  float constantMax = 0;
  float curveMultiplier = 1;
  MinMaxCurve() = default;
  MinMaxCurve(float value) : constant(value), constantMin(value), constantMax(value) {}
  MinMaxCurve(float min, float max)
      : mode(ParticleSystemCurveMode::TwoConstants), constantMin(min), constantMax(max) {}
  // `random` in [0, 1) picks within a range.
  float Evaluate(float random) const;
  KVRT_MEMBERS(MinMaxCurve)
};

struct Burst {
  float time = 0;
  MinMaxCurve count = MinMaxCurve(30);
  int cycleCount = 1;  // 0: every interval while the system plays
  float repeatInterval = 0.01f;
  float probability = 1;
  Burst() = default;
  Burst(float time_, float count_, int cycles = 1, float interval = 0.01f)
      : time(time_), count(count_), cycleCount(cycles), repeatInterval(interval) {}
  KVRT_MEMBERS(Burst)
};

struct ParticleMainModule {
  float duration = 5;
  bool loop = true;
  bool prewarm = false;
  MinMaxCurve startDelay = MinMaxCurve(0);
  MinMaxCurve startLifetime = MinMaxCurve(5);
  MinMaxCurve startSpeed = MinMaxCurve(5);
  MinMaxCurve startSize = MinMaxCurve(1);
  MinMaxCurve startRotation = MinMaxCurve(0);
  Color startColor = Color::white();
  MinMaxCurve gravityModifier = MinMaxCurve(0);
  ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
  float simulationSpeed = 1;
  bool useUnscaledTime = false;
  bool playOnAwake = true;
  int maxParticles = 1000;
  ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
  KVRT_MEMBERS(ParticleMainModule)
};

struct ParticleEmissionModule {
  bool enabled = true;
  MinMaxCurve rateOverTime = MinMaxCurve(10);
  MinMaxCurve rateOverDistance = MinMaxCurve(0);
  std::vector<Burst> bursts;
  int burstCount() const { return static_cast<int>(bursts.size()); }
  void SetBursts(std::vector<Burst> list) { bursts = std::move(list); }
  KVRT_MEMBERS(ParticleEmissionModule)
};

struct ParticleShapeModule {
  bool enabled = true;
  ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
  float radius = 1;
  float angle = 25;
  float arc = 360;
  Vector3 position;
  Vector3 rotation;
  Vector3 scale = Vector3::one();
  Ref<Mesh> mesh;
  // The renderer a MeshRenderer or SkinnedMeshRenderer shape emits from (recorded).
  Ref<Renderer> meshRenderer;
  Ref<SkinnedMeshRenderer> skinnedMeshRenderer;
  bool useMeshColors = true;
};

// Records of the other modules the client sets.
struct ParticleColorOverLifetimeModule {
  bool enabled = false;
  Color start = Color::white();
  Color end = Color::white();
};
struct ParticleSizeOverLifetimeModule {
  bool enabled = false;
  MinMaxCurve size = MinMaxCurve(1);
};
struct ParticleVelocityOverLifetimeModule {
  bool enabled = false;
  MinMaxCurve x, y, z;
  ParticleSystemSimulationSpace space = ParticleSystemSimulationSpace::Local;
};
struct ParticleNoiseModule {
  bool enabled = false;
  MinMaxCurve strength = MinMaxCurve(1);
  float frequency = 0.5f;
};
// Collisions with the world's colliders; hits reach the system's object only while it is on and
// sends messages (see ParticleCollision.h).
struct ParticleCollisionModule {
  bool enabled = false;
  bool sendCollisionMessages = true;
  KVRT_MEMBERS(ParticleCollisionModule)
};
struct ParticleTextureSheetModule {
  bool enabled = false;
  int numTilesX = 1;
  int numTilesY = 1;
};

class ParticleSystem final : public Component {
  KVRT_TYPE(ParticleSystem, Component, "Engine.ParticleSystem")
  KVRT_MEMBERS(ParticleSystem)

 public:
  ParticleSystem();
  ParticleSystem(const ParticleSystem& other);
  ~ParticleSystem() override;

  ParticleMainModule& main() { return main_; }
  ParticleEmissionModule& emission() { return emission_; }
  ParticleShapeModule& shape() { return shape_; }
  ParticleColorOverLifetimeModule& colorOverLifetime() { return colorOverLifetime_; }
  ParticleSizeOverLifetimeModule& sizeOverLifetime() { return sizeOverLifetime_; }
  ParticleVelocityOverLifetimeModule& velocityOverLifetime() { return velocityOverLifetime_; }
  ParticleNoiseModule& noise() { return noise_; }
  ParticleTextureSheetModule& textureSheetAnimation() { return textureSheet_; }
  ParticleCollisionModule& collision() { return collision_; }
  const ParticleCollisionModule& collision() const { return collision_; }

  void Play(bool withChildren = true);
  void Pause(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  // Emits now, whatever the state (the system does not start playing).
  void Emit(int count);
  // Advances by `t` seconds at once (from the start when `restart`), then pauses.
  void Simulate(float t, bool withChildren = true, bool restart = true);
  // Emitting, or with living particles (this system, or any below it with children).
  bool IsAlive(bool withChildren = true) const;

  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const { return state_ == State::Stopped; }
  bool isEmitting() const { return state_ == State::Playing && emitting_; }
  int particleCount() const { return static_cast<int>(lives_.size()); }
  // Seconds into the current cycle.
  float time() const { return time_; }
  uint32_t randomSeed() const { return seed_; }
  // A new seed restarts the generator's sequence.
  void SetRandomSeed(uint32_t seed);
  bool useAutoRandomSeed() const { return autoSeed_; }
  void SetUseAutoRandomSeed(bool on) { autoSeed_ = on; }

  // Raised by the Callback stop action.
  Delegate<void()>& stopped() { return stopped_; }

  // One frame step (the effects clock): `scaled` and `unscaled` seconds.
  void Tick(float scaled, float unscaled);

  // After a bundle record set the modules: room for the read particle limit.
  static void FieldsRead(Component* system);

 protected:
  void OnAttached() override;

 private:
  enum class State { Stopped, Playing, Paused };
  template <class F>
  void ForSelfAndChildren(bool withChildren, F&& f);
  void Advance(float dt);
  void EmitFromBursts(float from, float to);
  void Spawn(int count);
  void Restart();
  float Random01();
  void RunStopAction();

  ParticleMainModule main_;
  ParticleEmissionModule emission_;
  ParticleShapeModule shape_;
  ParticleColorOverLifetimeModule colorOverLifetime_;
  ParticleSizeOverLifetimeModule sizeOverLifetime_;
  ParticleVelocityOverLifetimeModule velocityOverLifetime_;
  ParticleNoiseModule noise_;
  ParticleTextureSheetModule textureSheet_;
  ParticleCollisionModule collision_;

  std::vector<float> lives_;  // remaining seconds per particle, capacity kept
  std::vector<int> burstCycles_;
  State state_ = State::Stopped;
  bool emitting_ = false;
  bool awakePlayed_ = false;
  bool wasActive_ = false;
  bool stopActionDone_ = true;
  float time_ = 0;
  float delayLeft_ = 0;
  float rateCarry_ = 0;
  float distanceCarry_ = 0;
  Vector3 lastPosition_;
  uint32_t seed_ = 0;
  uint32_t rng_ = 0;
  bool autoSeed_ = true;
  Delegate<void()> stopped_;
};

enum class ParticleSystemRenderMode { Billboard = 0, Stretch = 1, HorizontalBillboard = 2, VerticalBillboard = 3, Mesh = 4, None = 5 };
// The per-particle values handed to the material's shader, in the renderer's order.
enum class ParticleSystemVertexStream { Position = 0, Normal = 1, Tangent = 2, Color = 3, UV = 4, UV2 = 5, SizeXY = 12 };

// Records how particles would be drawn; the rasteriser does not draw particles.
class ParticleSystemRenderer final : public Renderer {
  KVRT_TYPE(ParticleSystemRenderer, Renderer, "Engine.ParticleSystemRenderer")

 public:
  ParticleSystemRenderer() = default;
  ParticleSystemRenderer(const ParticleSystemRenderer&) = default;
  ParticleSystemRenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(ParticleSystemRenderMode mode) { renderMode_ = mode; }
  Material* trailMaterial() const { return trailMaterial_.get(); }
  void SetTrailMaterial(Material* m) { trailMaterial_ = m; }
  Mesh* mesh() const { return mesh_.get(); }
  void SetMesh(Mesh* m) { mesh_ = m; }
  float maxParticleSize() const { return maxParticleSize_; }
  void SetMaxParticleSize(float s) { maxParticleSize_ = s; }
  // Position, colour and UV until set.
  const std::vector<ParticleSystemVertexStream>& activeVertexStreams() const { return vertexStreams_; }
  void SetActiveVertexStreams(std::vector<ParticleSystemVertexStream> streams) { vertexStreams_ = std::move(streams); }

 private:
  ParticleSystemRenderMode renderMode_ = ParticleSystemRenderMode::Billboard;
  Ref<Material> trailMaterial_;
  Ref<Mesh> mesh_;
  float maxParticleSize_ = 0.5f;
  std::vector<ParticleSystemVertexStream> vertexStreams_{ParticleSystemVertexStream::Position,
                                                         ParticleSystemVertexStream::Color,
                                                         ParticleSystemVertexStream::UV};
};

}  // namespace Engine
