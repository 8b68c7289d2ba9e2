/*
 * Keeps one set of scene look values for the process and hands them out through static accessors.
 * Getters and setters go through S(), which returns the same function-local Settings object, so a
 * value set by one caller is what the next reader gets. Setters store what they are given without
 * range checks or locking.
 */
#include "engine/Light.h"

namespace Engine {

namespace {

// These initialisers are the defaults Reset returns to, so a new field needs its default here and
// no change there.
struct Settings {
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  FogMode fogMode = FogMode::ExponentialSquared;
  float fogDensity = 0.01f;
  float fogStart = 0;
  float fogEnd = 300;
  AmbientMode ambientMode = AmbientMode::Skybox;
  Color ambientSky{0.212f, 0.227f, 0.259f, 1};
  Color ambientEquator{0.114f, 0.125f, 0.133f, 1};
  Color ambientGround{0.047f, 0.043f, 0.035f, 1};
  float ambientIntensity = 1;
  Ref<Material> skybox;
};

// Built on the first call, so code running during another file's static initialisation still finds
// it constructed.
Settings& S() {
  static Settings settings;
  return settings;
}

}  // namespace

bool RenderSettings::fog() { return S().fog; }
void RenderSettings::SetFog(bool on) { S().fog = on; }
Color RenderSettings::fogColor() { return S().fogColor; }
void RenderSettings::SetFogColor(Color c) { S().fogColor = c; }
FogMode RenderSettings::fogMode() { return S().fogMode; }
void RenderSettings::SetFogMode(FogMode m) { S().fogMode = m; }
float RenderSettings::fogDensity() { return S().fogDensity; }
void RenderSettings::SetFogDensity(float d) { S().fogDensity = d; }
float RenderSettings::fogStartDistance() { return S().fogStart; }
void RenderSettings::SetFogStartDistance(float d) { S().fogStart = d; }
float RenderSettings::fogEndDistance() { return S().fogEnd; }
void RenderSettings::SetFogEndDistance(float d) { S().fogEnd = d; }
AmbientMode RenderSettings::ambientMode() { return S().ambientMode; }
void RenderSettings::SetAmbientMode(AmbientMode m) { S().ambientMode = m; }
// The flat ambient colour is the sky colour, as in the original runtime.
Color RenderSettings::ambientLight() { return S().ambientSky; }
// Writes the same field as SetAmbientSkyColor, so the later of the two calls wins; the equator and
// ground colours keep their values.
void RenderSettings::SetAmbientLight(Color c) { S().ambientSky = c; }
Color RenderSettings::ambientSkyColor() { return S().ambientSky; }
void RenderSettings::SetAmbientSkyColor(Color c) { S().ambientSky = c; }
Color RenderSettings::ambientEquatorColor() { return S().ambientEquator; }
void RenderSettings::SetAmbientEquatorColor(Color c) { S().ambientEquator = c; }
Color RenderSettings::ambientGroundColor() { return S().ambientGround; }
void RenderSettings::SetAmbientGroundColor(Color c) { S().ambientGround = c; }
float RenderSettings::ambientIntensity() { return S().ambientIntensity; }
void RenderSettings::SetAmbientIntensity(float i) { S().ambientIntensity = i; }
Material* RenderSettings::skybox() { return S().skybox.get(); }
void RenderSettings::SetSkybox(Material* m) { S().skybox = m; }
// Assigns a whole new Settings, so the skybox held until now is let go along with the plain
// values.
void RenderSettings::Reset() { S() = Settings(); }

}  // namespace Engine
