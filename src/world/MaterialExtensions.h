#pragma once
// Material helpers of the world's presentation.
class DenAccessoryDataObject;
namespace Engine {
class Material;
}

class MaterialExtensions {
 public:
  // An animated picture turns on "UVSCROLL_ON" and "COLORCHANGE_ON" with "_UVAnimateFramerate"
  // and "_UVAnimateFrameCount" from the data object; any other turns "COLORCHANGE_ON" off with
  // frame rate 0 and frame count 1. Nothing for a missing material.
  static void SetFrameAnimationFromDenAccessoryData(Engine::Material* material, const DenAccessoryDataObject& data);
};
