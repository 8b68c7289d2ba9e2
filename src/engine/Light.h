#pragma once
// Lighting and scene look records: lights, the scene's fog, ambient light and skybox. The
// rasteriser draws unlit; these are kept for the code that reads and sets them.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Material.h"
#include "engine/MemberTable.h"

namespace Engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2, Area = 3 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

class Light final : public Behaviour {
  KVRT_TYPE(Light, Behaviour, "Engine.Light")

 public:
  Light() = default;
  Light(const Light&) = default;
  LightType type = LightType::Point;
  Color color = Color::white();
  float intensity = 1;
  float range = 10;
  float spotAngle = 30;
  LightShadows shadows = LightShadows::None;
  float shadowStrength = 1;
  std::int32_t cullingMask = -1;
  KVRT_MEMBERS(Light)

 public:
};

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3, Custom = 4 };

// The scene's look settings (one set per runtime; reset with the runtime).
class RenderSettings {
 public:
  static bool fog();
  static void SetFog(bool on);
  static Color fogColor();
  static void SetFogColor(Color c);
  static FogMode fogMode();
  static void SetFogMode(FogMode m);
  static float fogDensity();
  static void SetFogDensity(float d);
  static float fogStartDistance();
  static void SetFogStartDistance(float d);
  static float fogEndDistance();
  static void SetFogEndDistance(float d);
  static AmbientMode ambientMode();
  static void SetAmbientMode(AmbientMode m);
  static Color ambientLight();
  static void SetAmbientLight(Color c);
  static Color ambientSkyColor();
  static void SetAmbientSkyColor(Color c);
  static Color ambientEquatorColor();
  static void SetAmbientEquatorColor(Color c);
  static Color ambientGroundColor();
  static void SetAmbientGroundColor(Color c);
  static float ambientIntensity();
  static void SetAmbientIntensity(float i);
  static Material* skybox();
  static void SetSkybox(Material* m);
  // Back to the defaults.
  static void Reset();
};

}  // namespace Engine
