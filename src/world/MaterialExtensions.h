#pragma once
// Material helpers of the world's presentation.
class DenAccessoryDataObject;
namespace Engine {
class Material;
}

class MaterialExtensions {
 public:
  // Turns on the material's UV frame animation ("UV_FRAME_ANIMATION") with the data object's
  // frames across ("_FrameColumns"), down ("_FrameRows") and per second ("_FrameRate").
  // Nothing for a missing material.
  static void SetFrameAnimationFromDenAccessoryData(Engine::Material* material, const DenAccessoryDataObject& data);
};
