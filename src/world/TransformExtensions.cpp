/*
 * Applies changes to the materials below a scene object through two recursive walks, and also
 * gathers tweeners and copies local transforms. The filtered walk serves the keyword, queue, float
 * and int setters and checks object, material and shader names against the ignore list. The
 * unfiltered walk serves the two shader replacements. Both change shared materials, so other
 * objects using the same material change too.
 */
#include "world/TransformExtensions.h"

#include <algorithm>
#include <functional>

#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "util/CoreTransformExtensions.h"

namespace {

// With the list {"FX"}, "GlowFX" fails while "glowfx" passes.
bool NamePasses(const std::string& name, TransformExtensions::IgnoreList ignore) {
  if (!ignore) return true;
  // An empty entry has to be skipped because it is contained in every name and would reject
  // everything.
  for (const std::string& entry : *ignore)
    if (!entry.empty() && name.find(entry) != std::string::npos) return false;
  return true;
}

// The filtered walk: the first renderer's passing shared materials, then the passing children.
void Walk(Engine::Transform* node, TransformExtensions::IgnoreList ignore,
          const std::function<void(Engine::Material*)>& change) {
  if (!node) return;
  // Only the first renderer on each object is considered here, while WalkAll takes them all.
  Engine::Renderer* renderer = node->gameObject()->GetComponent<Engine::Renderer>();
  // The starting node is not tested as a transform. If its name is on the list, its own materials
  // are skipped here but its children are still visited.
  if (renderer && TransformExtensions::ValidRendererName(renderer, ignore)) {
    for (Engine::Material* material : renderer->sharedMaterials()) {
      if (!material || !TransformExtensions::ValidMaterialName(material, ignore) ||
          !TransformExtensions::ValidShaderName(material, ignore))
        continue;
      // A material used by several renderers is passed on once per use, so a change must give the
      // same result when repeated.
      change(material);
    }
  }
  for (int i = 0; i < node->childCount(); ++i) {
    Engine::Transform* child = node->GetChild(i);
    // A rejected child is not entered, so nothing below it changes, whatever the names there.
    if (TransformExtensions::ValidTransformName(child, ignore)) Walk(child, ignore, change);
  }
}

// Every shared material of every renderer in the subtree, unfiltered.
void WalkAll(Engine::Transform* node, const std::function<void(Engine::Renderer&, std::vector<Engine::Material*>&)>& change) {
  if (!node) return;
  for (Engine::Renderer* renderer : node->gameObject()->GetComponents<Engine::Renderer>()) {
    // This is a local copy of the list: changing a material takes effect, but replacing an entry
    // in the vector would not by itself reach the renderer.
    std::vector<Engine::Material*> materials = renderer->sharedMaterials();
    change(*renderer, materials);
  }
  for (int i = 0; i < node->childCount(); ++i) WalkAll(node->GetChild(i), change);
}

}  // namespace

// A missing renderer passes, as do a missing transform and material in the checks below, so
// callers must test for null themselves before use.
bool TransformExtensions::ValidRendererName(const Engine::Renderer* renderer, IgnoreList ignore) {
  return !renderer || NamePasses(renderer->gameObject()->name(), ignore);
}

bool TransformExtensions::ValidTransformName(const Engine::Transform* transform, IgnoreList ignore) {
  return !transform || NamePasses(transform->gameObject()->name(), ignore);
}

bool TransformExtensions::ValidMaterialName(const Engine::Material* material, IgnoreList ignore) {
  return !material || NamePasses(material->name(), ignore);
}

bool TransformExtensions::ValidShaderName(const Engine::Material* material, IgnoreList ignore) {
  if (!ignore || !material || !material->shader()) return true;
  return NamePasses(material->shader()->name(), ignore);
}

bool TransformExtensions::ValidShaderName(const Engine::Renderer* renderer, IgnoreList ignore) {
  if (!renderer) return true;
  // One rejected shader fails the whole renderer, whereas the filtered walk decides for each
  // material separately.
  for (const Engine::Material* material : renderer->sharedMaterials())
    if (material && material->shader() && !ValidShaderName(material, ignore)) return false;
  return true;
}

void TransformExtensions::SetAllChildMultiShaderKeyword(Engine::Transform* parent, std::string_view enableKeyword,
                                                        std::string_view disableKeyword, IgnoreList ignore) {
  // Capturing by reference is fine because the walk finishes before this method returns.
  Walk(parent, ignore, [&](Engine::Material* m) {
    m->EnableKeyword(enableKeyword);
    m->DisableKeyword(disableKeyword);
  });
}

void TransformExtensions::SetAllChildMultiShaderQueue(Engine::Transform* parent, int queue, IgnoreList ignore) {
  Walk(parent, ignore, [queue](Engine::Material* m) { m->SetRenderQueue(queue); });
}

void TransformExtensions::SetAllChildMultiShaderFloat(Engine::Transform* parent, std::string_view property, float value,
                                                      IgnoreList ignore) {
  Walk(parent, ignore, [&](Engine::Material* m) { m->SetFloat(property, value); });
}

void TransformExtensions::SetAllChildMultiShaderInt(Engine::Transform* parent, std::string_view property, int value,
                                                    IgnoreList ignore) {
  Walk(parent, ignore, [&](Engine::Material* m) { m->SetInt(property, value); });
}

void TransformExtensions::SetAllChildShaders(Engine::Transform* parent, std::string_view shaderName) {
  // Looked up once for the whole subtree. If the name is not found, the walk still runs but
  // changes nothing.
  Engine::Shader* shader = Engine::Shader::Find(shaderName);
  WalkAll(parent, [&](Engine::Renderer&, std::vector<Engine::Material*>& materials) {
    // A renderer whose first material slot is empty is left alone, even if later slots are filled.
    if (materials.empty() || !materials.front()) return;
    for (Engine::Material* m : materials)
      if (m && (!m->shader() || m->shader()->name() != shaderName) && shader) m->SetShader(shader);
  });
}

void TransformExtensions::ReplaceAllChildShaders(Engine::Transform* parent, std::string_view from, std::string_view to) {
  Engine::Shader* shader = Engine::Shader::Find(to);
  // An unknown target shader ends the call before any material is touched.
  if (!shader) return;
  WalkAll(parent, [&](Engine::Renderer&, std::vector<Engine::Material*>& materials) {
    for (Engine::Material* m : materials)
      if (m && m->shader() && m->shader()->name() == from) m->SetShader(shader);
  });
}

void TransformExtensions::SetAllChildMultiShaderGlow(Engine::Transform* parent, bool enabled) {
  // One keyword is switched on and its opposite off, so the two do not stay enabled together.
  if (enabled) CoreTransformExtensions::SetAllChildMultiShaderKeyword(parent, "GLOW_ON", "GLOW_OFF", "FX");
  else CoreTransformExtensions::SetAllChildMultiShaderKeyword(parent, "GLOW_OFF", "GLOW_ON", "FX");
}

void TransformExtensions::SetAllChildMultiShaderAlpha(Engine::Transform* parent, bool enabled, float alpha,
                                                      IgnoreList ignore) {
  // Five walks follow in all, for keywords, alpha, both blend values and queue. They use the same
  // ignore list, so each material that passes gets the complete set. The alpha value is written
  // when switching to opaque as well.
  if (enabled) SetAllChildMultiShaderKeyword(parent, "ALPHA_ON", "ALPHA_OFF", ignore);
  else SetAllChildMultiShaderKeyword(parent, "ALPHA_OFF", "ALPHA_ON", ignore);
  SetAllChildMultiShaderFloat(parent, "_Alpha", alpha, ignore);
  SetAllChildMultiShaderInt(parent, "_SrcBlend", enabled ? 5 : 1, ignore);
  SetAllChildMultiShaderInt(parent, "_DstBlend", enabled ? 10 : 0, ignore);
  SetAllChildMultiShaderQueue(parent, enabled ? 3005 : 2000, ignore);
}

std::vector<Engine::UITweener*> TransformExtensions::GetAllChildWidgetTweeners(Engine::Transform* parent, int32_t group) {
  std::vector<Engine::UITweener*> result;
  if (!parent) return result;
  Engine::UITweener* own = parent->gameObject()->GetComponent<Engine::UITweener>();
  // A tweener in group -1 matches whatever group is asked for. Asking for -1 returns only those in
  // group -1.
  if (own && (own->tweenGroup == group || own->tweenGroup == -1)) result.push_back(own);
  for (int i = 0; i < parent->childCount(); ++i)
    for (Engine::UITweener* tweener : GetAllChildWidgetTweeners(parent->GetChild(i), group))
      if (std::find(result.begin(), result.end(), tweener) == result.end()) result.push_back(tweener);
  return result;
}

// Copies local values only, so the two objects coincide in the world only if their parents do.
void TransformExtensions::SyncTransform(const Engine::Transform* source, Engine::Transform* synced) {
  if (!source || !synced) return;
  synced->SetLocalPosition(source->localPosition());
  synced->SetLocalEulerAngles(source->localEulerAngles());
  synced->SetLocalScale(source->localScale());
}

// Mirrors across the local YZ plane: position (1, 2, 3) becomes (-1, 2, 3), angles (10, 20, 30)
// become (10, -20, -30) and scale (1, 1, 1) becomes (-1, 1, 1). Mirroring the result again gives
// back the source values.
void TransformExtensions::MirrorTransform(const Engine::Transform* source, Engine::Transform* mirrored) {
  if (!source || !mirrored) return;
  mirrored->SetLocalPosition(MirroredPositionOrScale(source->localPosition()));
  mirrored->SetLocalEulerAngles(MirroredEulerAngles(source->localEulerAngles()));
  mirrored->SetLocalScale(MirroredPositionOrScale(source->localScale()));
}
