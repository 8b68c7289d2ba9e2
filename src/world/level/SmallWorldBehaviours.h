#pragma once
// Small components level artists put on world objects:
// - `LowQualityDestroy` / `LowQualityDisable`: at start, on a device of quality Low (10) or less,
//   the object is destroyed / deactivated.
// - `PlatformDependantObject`: at start the target shows exactly on the listed bundle platforms.
// - `TextureAssigner`: `Assign` puts the texture of an id on the renderer's material slot.
// - `UVScroll`: scrolls a material texture's offset by `uvAnimationRate` per second.
// - `RotateOnAwake`: sets the object's world rotation when it is created.
// - `ShadowCaster`: at start switches the scene from its authoring look to its play look.
// - `SplineWalkerBlocker`: restarts the spline walkers that enter its trigger volume.
// Threads: main thread only.
#include <string>
#include <vector>

#include "core/GlobalSettingsEnums.h"
#include "core/ManagedBehaviour.h"
#include "core/SceneBehaviour.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class Collider;
class GameObject;
class Material;
class Renderer;
class Texture;
class Transform;
}  // namespace Engine

class LowQualityDestroy : public ManagedBehaviour {
  KVRT_TYPE(LowQualityDestroy, ManagedBehaviour, "LowQualityDestroy")
  KVRT_MEMBERS(LowQualityDestroy)

 public:
  LowQualityDestroy() = default;
  LowQualityDestroy(const LowQualityDestroy& other) = default;
  void MStart() override;
};

class LowQualityDisable : public ManagedBehaviour {
  KVRT_TYPE(LowQualityDisable, ManagedBehaviour, "LowQualityDisable")
  KVRT_MEMBERS(LowQualityDisable)

 public:
  LowQualityDisable() = default;
  LowQualityDisable(const LowQualityDisable& other) = default;
  void MStart() override;
};

class PlatformDependantObject : public ManagedBehaviour {
  KVRT_TYPE(PlatformDependantObject, ManagedBehaviour, "PlatformDependantObject")
  KVRT_MEMBERS(PlatformDependantObject)

 public:
  PlatformDependantObject() = default;
  PlatformDependantObject(const PlatformDependantObject& other) = default;

  std::vector<SimplePlatform> enabledPlatforms;
  Engine::Ref<Engine::Transform> targetObject;
  void MStart() override;
};

class TextureAssigner : public ManagedBehaviour {
  KVRT_TYPE(TextureAssigner, ManagedBehaviour, "TextureAssigner")
  KVRT_MEMBERS(TextureAssigner)

 public:
  struct TextureAssignment {
    KVRT_MEMBERS(TextureAssignment)

   public:
    Engine::Ref<Engine::Texture> texture;
    std::string textureID;
  };

  TextureAssigner() = default;
  TextureAssigner(const TextureAssigner& other) = default;

  Engine::Ref<Engine::Renderer> meshRenderer;
  int32_t materialIndex = 0;
  std::vector<TextureAssignment> textureAssignments;

  void Assign(const std::string& textureId);
};

class UVScroll : public ManagedBehaviour {
  KVRT_TYPE(UVScroll, ManagedBehaviour, "UVScroll")
  KVRT_MEMBERS(UVScroll)

 public:
  UVScroll() = default;
  UVScroll(const UVScroll& other) = default;

  int32_t materialIndex = 0;
  Engine::Vector2 uvAnimationRate{1, 0};
  std::string textureName = "_MainTex";
  Engine::Vector2 uvOffset;

  void reset();
  void MUpdate() override;

 private:
  void Apply(bool onlyWhenShown);
};

class RotateOnAwake : public SceneBehaviour {
  KVRT_TYPE(RotateOnAwake, SceneBehaviour, "RotateOnAwake")
  KVRT_MEMBERS(RotateOnAwake)

 public:
  RotateOnAwake() = default;
  RotateOnAwake(const RotateOnAwake& other) = default;

  Engine::Vector3 rotateTo;

 protected:
  void Awake() override;
};

class ShadowCaster : public ManagedBehaviour {
  KVRT_TYPE(ShadowCaster, ManagedBehaviour, "ShadowCaster")
  KVRT_MEMBERS(ShadowCaster)

 public:
  ShadowCaster() = default;
  ShadowCaster(const ShadowCaster& other) = default;

  std::vector<Engine::Ref<Engine::GameObject>> shadowCaster;
  std::vector<Engine::Ref<Engine::GameObject>> scaledObject;
  Engine::Vector3 editorScale{0.1f, 0.1f, 0.1f};
  Engine::Vector3 playScale{1, 1, 1};
  std::vector<Engine::Ref<Engine::GameObject>> positionObject;
  Engine::Vector3 editorPosition{0.1f, 0.1f, 0.1f};
  Engine::Vector3 playPosition{1, 1, 1};
  bool objectRotation = false;
  Engine::Vector3 editorRotation{0, 0, 0};
  Engine::Vector3 playRotation{90, 0, 0};
  bool terrainShadows = true;
  std::vector<Engine::Ref<Engine::Renderer>> objectMaterial;
  std::vector<Engine::Ref<Engine::Material>> playMaterial;

  void MStart() override;
};

// Restarts at distance 0 the spline walker of every collider that enters its trigger volume.
class SplineWalkerBlocker : public ManagedBehaviour {
  KVRT_TYPE(SplineWalkerBlocker, ManagedBehaviour, "SplineWalkerBlocker")
  KVRT_MEMBERS(SplineWalkerBlocker)

 public:
  SplineWalkerBlocker() = default;
  SplineWalkerBlocker(const SplineWalkerBlocker& other) = default;
  void OnTriggerEnter(Engine::Collider* other) override;
};
