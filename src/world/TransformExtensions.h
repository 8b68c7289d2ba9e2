#pragma once
// Changes on the shared materials of every renderer under a scene object, filtered by name
// fragments (a missing list lets everything pass; a match is a case-sensitive "contains", empty
// entries skipped; a failing child is skipped with its subtree), the glow and transparency
// switches, the widget tweeners of one group under an object, and copying or mirroring local
// transforms.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace Engine {
class Material;
class Renderer;
class Transform;
class UITweener;
}  // namespace Engine

class TransformExtensions {
 public:
  using IgnoreList = const std::vector<std::string>*;

  static bool ValidRendererName(const Engine::Renderer* renderer, IgnoreList ignore);
  static bool ValidTransformName(const Engine::Transform* transform, IgnoreList ignore);
  static bool ValidMaterialName(const Engine::Material* material, IgnoreList ignore);
  // True when the list, the material or its shader is missing.
  static bool ValidShaderName(const Engine::Material* material, IgnoreList ignore);
  // False when any shared material's shader name fails (missing ones skipped).
  static bool ValidShaderName(const Engine::Renderer* renderer, IgnoreList ignore);

  static void SetAllChildMultiShaderKeyword(Engine::Transform* parent, std::string_view enableKeyword,
                                            std::string_view disableKeyword, IgnoreList ignore = nullptr);
  static void SetAllChildMultiShaderQueue(Engine::Transform* parent, int queue, IgnoreList ignore = nullptr);
  static void SetAllChildMultiShaderFloat(Engine::Transform* parent, std::string_view property, float value,
                                          IgnoreList ignore = nullptr);
  static void SetAllChildMultiShaderInt(Engine::Transform* parent, std::string_view property, int value,
                                        IgnoreList ignore = nullptr);
  // Every shared material whose shader is missing or named otherwise gets the named shader.
  static void SetAllChildShaders(Engine::Transform* parent, std::string_view shaderName);
  // Every shared material whose shader is named `from` gets the shader named `to`.
  static void ReplaceAllChildShaders(Engine::Transform* parent, std::string_view from, std::string_view to);
  // "GLOW_ON"/"GLOW_OFF" on the first shared material of each renderer, skipping "FX" objects.
  static void SetAllChildMultiShaderGlow(Engine::Transform* parent, bool enabled);
  // Transparent: "ALPHA_ON", "_Alpha", blend 5/10, queue 3005; opaque: "ALPHA_OFF", "_Alpha",
  // blend 1/0, queue 2000.
  static void SetAllChildMultiShaderAlpha(Engine::Transform* parent, bool enabled, float alpha,
                                          IgnoreList ignore = nullptr);
  // The tweeners of `group` (or of group -1) under the parent, each once, parent first.
  static std::vector<Engine::UITweener*> GetAllChildWidgetTweeners(Engine::Transform* parent, int32_t group);

  static void SyncTransform(const Engine::Transform* source, Engine::Transform* synced);
  static void MirrorTransform(const Engine::Transform* source, Engine::Transform* mirrored);
  static Engine::Vector3 MirroredPositionOrScale(Engine::Vector3 v) { return {-v.x, v.y, v.z}; }
  static Engine::Vector3 MirroredEulerAngles(Engine::Vector3 v) { return {v.x, -v.y, -v.z}; }
};
