/*
 * Tints one object with one of an item's three colours. The colours come from an attached
 * accessory, from the caller or from a den item's colour ids; useColor picks one, and the paths
 * meet in ApplyColor, which writes it to the particle system, renderers, text and image it finds.
 * Enabling the object reapplies the parent accessory's colour, so parentAccessory has to be set
 * before that for the tint to follow by itself.
 */
#include "actors/fx/FXApplyParentAccessoryColor.h"

#include "actors/ActorMeshAttachedAccessory.h"
#include "data/charts/ColorChartData.h"
#include "engine/BundleTypes.h"
#include "engine/CanvasGraphic.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MemberTableBuilder.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"
#include "model/DenAccessoryInfo.h"
#include "util/CoreStringExtensions.h"

using Engine::Color;

Engine::MemberTable FXApplyParentAccessoryColor::MakeMemberTable() {
  return Engine::MemberTableBuilder<FXApplyParentAccessoryColor>("FXApplyParentAccessoryColor")
      .Field("useColor", &FXApplyParentAccessoryColor::useColor)
      .Build();
}
KVRT_BUNDLE_COMPONENT(FXApplyParentAccessoryColor);

// The weak pointer is locked for the length of the call; if the accessory is gone or was never
// set, the present tint stays.
void FXApplyParentAccessoryColor::MOnEnable() {
  if (auto record = parentAccessory.lock()) ApplyColorFromActorAccessory(*record);
}

void FXApplyParentAccessoryColor::ApplyColorFromActorAccessory(const ActorMeshAttachedAccessory& record) {
  ApplyColorManual(record.colorRed, record.colorGreen, record.colorBlue);
}

void FXApplyParentAccessoryColor::ApplyColorManual(Color red, Color green, Color blue) {
  switch (useColor) {
    case UseColor::Red: return ApplyColor(red);
    case UseColor::Green: return ApplyColor(green);
    case UseColor::Blue: return ApplyColor(blue);
  }
  ApplyColor(Color::white());
}

// Goes straight to ApplyColor, so an override of the virtual ApplyColorManual does not see den
// colours.
void FXApplyParentAccessoryColor::ApplyColorFromDenAccessory(const DenAccessoryInfo& item) {
  std::string id;
  switch (useColor) {
    case UseColor::Red: id = item.color1DefID(); break;
    case UseColor::Green: id = item.color2DefID(); break;
    case UseColor::Blue: id = item.color3DefID(); break;
    default: return ApplyColor(Color::white());
  }
  // An id without a chart entry leaves the old tint in place, whereas an unknown useColor has
  // already returned with white.
  if (const auto def = ColorChartData::GetDefWithDefID(id, false)) ApplyColor(def->primaryColor());
}

namespace {
// The object's own renderer wins. Without one the search moves to the parent and its children, so
// the result can belong to a sibling; an object without a parent yields null.
template <class R>
R* OwnOrParentRenderer(Engine::GameObject& object) {
  if (R* own = object.GetComponent<R>()) return own;
  Engine::Transform* parent = object.transform()->parent();
  return parent ? parent->gameObject()->GetComponentInChildren<R>() : nullptr;
}

bool IsCorruptionShader(const Engine::Material& material) {
  const Engine::Shader* shader = material.shader();
  return shader && CoreStringExtensions::ToLowerInvariant(shader->name()).find("corruption") != std::string::npos;
}
}  // namespace

void FXApplyParentAccessoryColor::ApplyColor(Color c) {
  Engine::GameObject& object = *gameObject();
  if (auto* system = object.GetComponent<Engine::ParticleSystem>()) {
    system->main().startColor = c;
    if (auto* renderer = object.GetComponent<Engine::ParticleSystemRenderer>())
      if (Engine::Material* material = renderer->sharedMaterial(); material && IsCorruptionShader(*material))
        material->SetColor("_RedColor", c);
  }
  if (auto* mesh = OwnOrParentRenderer<Engine::MeshRenderer>(object))
    if (Engine::Material* material = mesh->sharedMaterial()) material->SetColor("_Color", c);
  if (auto* skinned = OwnOrParentRenderer<Engine::SkinnedMeshRenderer>(object))
    if (Engine::Material* material = skinned->sharedMaterial()) material->SetColor("_Color", c);
  if (auto* text = object.GetComponent<Engine::Text>()) text->color = c;
  if (auto* image = object.GetComponent<Engine::Image>()) image->color = c;
}
