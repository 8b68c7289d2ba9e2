#pragma once
// Material helpers of the world's presentation.
class DenAccessoryDataObject;
namespace Engine {
class Material;
class Renderer;
}  // namespace Engine

class MaterialExtensions {
 public:
  // The renderer's own material, and its shared one; nothing for a missing renderer.
  static void SetMaterial(Engine::Renderer* renderer, Engine::Material* material);
  static void SetSharedMaterial(Engine::Renderer* renderer, Engine::Material* material);
  // An animated picture turns on "UVSCROLL_ON" and "COLORCHANGE_ON" with "_UVAnimateFramerate"
  // and "_UVAnimateFrameCount" from the data object; any other turns "COLORCHANGE_ON" off with
  // frame rate 0 and frame count 1. Nothing for a missing material.
  static void SetFrameAnimationFromDenAccessoryData(Engine::Material* material, const DenAccessoryDataObject& data);
};
