/*
 * Searches a transform hierarchy and changes layers, static flags, colliders, materials and
 * parents across it. Whole-tree operations pass a lambda to Walk, while operations that stop at a
 * match or leave out a subtree recurse on their own, because a Walk visitor cannot end the
 * descent. Name searches ignoring case compare against text lowered by CoreSharedUtils. Setters
 * that go through sharedMaterial() change a material other renderers may hold too, whereas
 * materials() gives a renderer its own copies. The one state kept between calls is the list of
 * transforms already split.
 */
#include "util/CoreTransformExtensions.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/logging/Dbg.h"
#include "engine/Application.h"
#include "engine/Collider.h"
#include "engine/Material.h"
#include "engine/Object.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/Rigidbody.h"
#include "engine/Shader.h"
#include "engine/SkinnedMeshRenderer.h"
#include "util/CoreSceneObjectExtensions.h"
#include "util/core/CoreSharedUtils.h"

namespace {

// Built on first use and kept until the program ends; SplitAllMaterialsTracked and the count share
// it. The entries are Refs, not raw pointers, so that a destroyed transform can be told from a
// live one.
std::vector<Engine::Ref<Engine::Transform>>& SplitTracked() {
  static std::vector<Engine::Ref<Engine::Transform>> tracked;  // _splitMaterialsTracked
  return tracked;
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

// Eight bytes at a time, the last word overlapping the one before: names are short and this runs
// for every object a search visits.
bool IsAsciiName(std::string_view text) {
  // The top bit of each of the eight bytes. Every byte of a non-ASCII character in UTF-8 has it
  // set, so one AND tests a whole word.
  constexpr uint64_t kHigh = 0x8080808080808080ull;
  const size_t n = text.size();
  if (n < 8) {
    for (char c : text)
      if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
  }
  uint64_t word;
  // The strict comparison leaves the last one to eight bytes to the load after the loop. For n =
  // 16 the loop reads bytes 0 to 7 and the last load 8 to 15; for n = 11 the last load reads 3 to
  // 10.
  for (size_t i = 0; i + 8 < n; i += 8) {
    std::memcpy(&word, text.data() + i, 8);
    if (word & kHigh) return false;
  }
  // The short-name branch above guarantees n >= 8, so this offset cannot wrap. memcpy is used
  // because the address need not be aligned.
  std::memcpy(&word, text.data() + n - 8, 8);
  return (word & kHigh) == 0;
}

// Whether the lower-cased name equals or contains `lowered` (already lower-cased). ASCII names
// are lowered on the fly, the same as the invariant lower-casing; others go through the cache.
bool LoweredMatch(std::string_view name, std::string_view lowered, bool exact) {
  if (!IsAsciiName(name)) {
    const std::string& own = CoreSharedUtils::FastToLower(name);
    return exact ? own == lowered : own.find(lowered) != std::string::npos;
  }
  if (exact) {
    // Lowering ASCII keeps the length, so names of different size can be rejected before any byte
    // is compared.
    if (name.size() != lowered.size()) return false;
    for (size_t i = 0; i < name.size(); ++i)
      if (AsciiLower(name[i]) != lowered[i]) return false;
    return true;
  }
  // Must come before lowered[0] is read. An empty text is contained in every name.
  if (lowered.empty()) return true;
  // Also keeps the subtraction for `last` from wrapping below zero.
  if (lowered.size() > name.size()) return false;
  const char first = lowered[0];
  // Knowing both cases of the first letter lets the scan pass over most positions without lowering
  // the name's bytes. A first byte that is no letter stands for itself.
  const char firstUpper = first >= 'a' && first <= 'z' ? static_cast<char>(first - ('a' - 'A')) : first;
  const size_t last = name.size() - lowered.size();
  // For "LeftArm" and "arm", last is 7 - 3 = 4. Positions 0 to 3 fail on the first letter; at 4
  // the "A" equals firstUpper and j runs from 1 to 3, the full length.
  for (size_t i = 0; i <= last; ++i) {
    if (name[i] != first && name[i] != firstUpper) continue;
    size_t j = 1;
    while (j < lowered.size() && AsciiLower(name[i + j]) == lowered[j]) ++j;
    if (j == lowered.size()) return true;
  }
  return false;
}

// Pre-order search over scene objects (one pointer less per step than through transforms); the
// matcher is a template argument so that the default search tests no flags per object.
template <class Match>
const Engine::GameObject* FindIn(const Engine::GameObject* go, const Match& match) {
  if (match(go->name())) return go;
  for (const auto& child : go->children())
    if (const Engine::GameObject* found = FindIn(child.get(), match)) return found;
  return nullptr;
}

template <class Match>
Engine::Transform* FindFrom(Engine::Transform* start, bool excludeSelf, const Match& match) {
  const Engine::GameObject* go = start->gameObject();
  // Leaving out the start skips only its own name test; its children are still searched in order,
  // each with its whole subtree.
  if (!excludeSelf) {
    const Engine::GameObject* found = FindIn(go, match);
    return found ? found->transform() : nullptr;
  }
  for (const auto& child : go->children())
    if (const Engine::GameObject* found = FindIn(child.get(), match)) return found->transform();
  return nullptr;
}

bool ColorsClose(Engine::Color a, Engine::Color b) {
  const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  // Squared distance over all four channels, so the limit is a distance of about 0.00001. One step
  // of an 8-bit channel, 1/255, squares to about 0.000015 and counts as different.
  return dr * dr + dg * dg + db * db + da * da < 9.9999994e-11f;
}

}  // namespace

Engine::Transform* CoreTransformExtensions::FindChildByName(Engine::Transform* parent, std::string_view findName,
                                                            bool excludeParent, bool exactName, bool caseSensitive) {
  if (!parent) return nullptr;
  if (caseSensitive) {
    if (exactName) return FindFrom(parent, excludeParent, [findName](const std::string& n) { return n == findName; });
    return FindFrom(parent, excludeParent,
                    [findName](const std::string& n) { return n.find(findName) != std::string::npos; });
  }
  // The view borrows the text FastToLower returns, and LoweredMatch calls FastToLower again for
  // non-ASCII names during the search. Earlier results must therefore stay valid across later
  // calls.
  const std::string_view lowered = CoreSharedUtils::FastToLower(findName);
  if (exactName)
    return FindFrom(parent, excludeParent, [lowered](const std::string& n) { return LoweredMatch(n, lowered, true); });
  return FindFrom(parent, excludeParent, [lowered](const std::string& n) { return LoweredMatch(n, lowered, false); });
}

std::vector<Engine::Transform*> CoreTransformExtensions::FindChildrenByName(Engine::Transform* parent,
                                                                            std::span<const std::string> names) {
  std::vector<Engine::Transform*> out;
  if (!parent) return out;
  // One full walk per text sets the result order. If the walk meets "LeftLeg" before "LeftArm",
  // the texts "arm" and "left" give LeftArm first, then LeftLeg; the second pass meets LeftArm
  // again and the find over `out` drops it.
  for (const std::string& name : names) {
    const std::string& lowered = CoreSharedUtils::FastToLower(name);
    Walk(parent, [&](const Engine::Transform& t) {
      // Walk hands out const references, but the caller passed a mutable parent and gets mutable
      // transforms back.
      auto* found = const_cast<Engine::Transform*>(&t);
      if (CoreSharedUtils::FastToLower(t.gameObject()->name()).find(lowered) != std::string::npos &&
          std::find(out.begin(), out.end(), found) == out.end())
        out.push_back(found);
    });
  }
  return out;
}

namespace {
// The first object of the walk that satisfies `test`; the start only unless excluded.
template <class Test>
Engine::Transform* FirstInWalk(Engine::Transform* t, bool excludeSelf, const Test& test) {
  if (!excludeSelf && test(*t->gameObject())) return t;
  for (int i = 0; i < t->childCount(); ++i)
    if (Engine::Transform* found = FirstInWalk(t->GetChild(i), false, test)) return found;
  return nullptr;
}
}  // namespace

Engine::Transform* CoreTransformExtensions::FindSkinnedMeshObject(Engine::Transform* parent, bool excludeParent) {
  if (!parent) return nullptr;
  return FirstInWalk(parent, excludeParent, [](const Engine::GameObject& go) {
    return go.GetComponent<Engine::SkinnedMeshRenderer>() != nullptr;
  });
}

Engine::Transform* CoreTransformExtensions::FindSkinnedMeshObjectContainingName(Engine::Transform* parent,
                                                                               std::string_view containing,
                                                                               bool excludeParent) {
  if (!parent) return nullptr;
  return FirstInWalk(parent, excludeParent, [containing](const Engine::GameObject& go) {
    // The cheaper name test goes first, so components are looked up only on objects whose name
    // fits. Both conditions must hold on the same object.
    return CoreSharedUtils::CaseInsensitiveContains(go.name(), containing) &&
           go.GetComponent<Engine::SkinnedMeshRenderer>() != nullptr;
  });
}

Engine::Renderer* CoreTransformExtensions::FindRendererObjectContainingName(Engine::Transform* parent,
                                                                           std::string_view containing,
                                                                           bool excludeParent) {
  if (!parent) return nullptr;
  Engine::Transform* found = FirstInWalk(parent, excludeParent, [containing](const Engine::GameObject& go) {
    return go.name().find(containing) != std::string::npos && go.GetComponent<Engine::Renderer>() != nullptr;
  });
  // The walk returns only the transform, so the renderer is fetched again from the object that
  // matched.
  return found ? found->gameObject()->GetComponent<Engine::Renderer>() : nullptr;
}

Engine::Transform* CoreTransformExtensions::FindRootParent(Engine::Transform* start) {
  if (!start) return nullptr;
  while (start->parent()) start = start->parent();
  return start;
}

Engine::Transform* CoreTransformExtensions::FindParentContainingName(Engine::Transform* start, std::string_view name) {
  // The parent test ends the loop before the topmost object, so a start without a parent gives
  // null even if its own name fits.
  for (Engine::Transform* t = start; t && t->parent(); t = t->parent())
    if (CoreSharedUtils::CaseInsensitiveContains(t->gameObject()->name(), name)) return t;
  return nullptr;
}

std::vector<Engine::Renderer*> CoreTransformExtensions::GetAllChildRenderers(const Engine::Transform* parent) {
  return GetAllComponentsOfType<Engine::Renderer>(parent);
}

std::vector<Engine::MeshCollider*> CoreTransformExtensions::GetAllChildMeshColliders(const Engine::Transform* parent,
                                                                                   bool verifyRigidbody) {
  std::vector<Engine::MeshCollider*> colliders = GetAllComponentsOfType<Engine::MeshCollider>(parent);
  if (verifyRigidbody)
    for (Engine::MeshCollider* collider : colliders) {
      Engine::GameObject* go = collider->gameObject();
      // A body that is already there keeps its gravity and kinematic settings; only bodies added
      // here get the values below.
      if (go->GetComponent<Engine::Rigidbody>()) continue;
      auto* body = go->AddComponent<Engine::Rigidbody>();
      body->SetUseGravity(false);
      body->SetIsKinematic(true);
    }
  return colliders;
}

std::vector<Engine::Transform*> CoreTransformExtensions::GetAllChildTransforms(Engine::Transform* parent) {
  std::vector<Engine::Transform*> out;
  if (parent) Walk(parent, [&out](const Engine::Transform& t) { out.push_back(const_cast<Engine::Transform*>(&t)); });
  return out;
}

void CoreTransformExtensions::SetLayer(Engine::Transform* parent, int32_t layer) {
  if (!parent || layer < 0 || layer > 31) return;
  Walk(parent, [layer](const Engine::Transform& t) { t.gameObject()->SetLayer(layer); });
}

namespace {
// Marks `t` without testing it, so the caller must first have made sure that it has no rigid body.
// The same test before each recursive call ends the branch at a child that has one.
void MarkStatic(Engine::Transform* t) {
  t->gameObject()->SetStatic(true);
  for (int i = 0; i < t->childCount(); ++i) {
    Engine::Transform* child = t->GetChild(i);
    if (!child->gameObject()->GetComponent<Engine::Rigidbody>()) MarkStatic(child);
  }
}
}  // namespace

void CoreTransformExtensions::SetStatic(Engine::Transform* parent, bool isStatic) {
  if (!parent || !isStatic) return;
  if (!parent->gameObject()->GetComponent<Engine::Rigidbody>()) {
    MarkStatic(parent);
    return;
  }
  for (int i = 0; i < parent->childCount(); ++i) {  // the start's children are visited all the same
    Engine::Transform* child = parent->GetChild(i);
    if (!child->gameObject()->GetComponent<Engine::Rigidbody>()) MarkStatic(child);
  }
}

void CoreTransformExtensions::SetRecursiveEmission(Engine::Transform* parent, bool enabled) {
  // A null parent needs no check here, since GetAllComponentsOfType then returns an empty list.
  for (Engine::ParticleSystem* system : GetAllComponentsOfType<Engine::ParticleSystem>(parent))
    system->emission().enabled = enabled;
}

void CoreTransformExtensions::SetActiveFXRecursively(Engine::Transform* parent, bool active) {
  if (!parent) return;
  if (parent->gameObject()->name() == "FX") {
    parent->gameObject()->SetActive(active);
    return;
  }
  for (int i = 0; i < parent->childCount(); ++i) SetActiveFXRecursively(parent->GetChild(i), active);
}

void CoreTransformExtensions::SetAllChildColors(Engine::Transform* parent, std::string_view matParam,
                                                Engine::Color color, bool shared) {
  if (!parent) return;
  // Outside play mode the shared material is used even when the caller asked for own copies.
  const bool useShared = shared || !Engine::Application::isPlaying();
  Walk(parent, [&](const Engine::Transform& t) {
    auto* renderer = t.gameObject()->GetComponent<Engine::Renderer>();
    if (!renderer) return;
    Engine::Material* material = useShared ? renderer->sharedMaterial() : renderer->material();
    if (!material) {
      Dbg::LogError(t.gameObject()->name() + (useShared ? " has a null shared material!" : " has a null material!"));
      // Ends the visit of this object only; the walk goes on to its children.
      return;
    }
    // HasProperty comes first so that the colour is read only where it exists. A colour that is
    // already close enough is not written again.
    if (material->HasProperty(matParam) && !ColorsClose(material->GetColor(matParam), color))
      material->SetColor(matParam, color);
  });
}

void CoreTransformExtensions::SetAllChildShaderColor(Engine::Transform* parent, std::string_view colorName,
                                                     Engine::Color color, const char* ignoreName) {
  if (!parent) return;
  // Unlike SetAllChildColors, this writes without checking the property or the old colour, and
  // passes over missing materials without logging. Walk applies ignoreName to children only, so
  // the start is changed whatever its name.
  Walk(parent, [&](const Engine::Transform& t) {
    auto* renderer = t.gameObject()->GetComponent<Engine::Renderer>();
    if (Engine::Material* material = renderer ? renderer->sharedMaterial() : nullptr) material->SetColor(colorName, color);
  }, ignoreName);
}

void CoreTransformExtensions::SetAllChildMultiShaderKeyword(Engine::Transform* parent, std::string_view enableKeyword,
                                                            std::string_view disableKeyword, const char* ignoreName) {
  if (!parent) return;
  Walk(parent, [&](const Engine::Transform& t) {
    auto* renderer = t.gameObject()->GetComponent<Engine::Renderer>();
    if (Engine::Material* material = renderer ? renderer->sharedMaterial() : nullptr) {
      material->EnableKeyword(enableKeyword);
      material->DisableKeyword(disableKeyword);
    }
  }, ignoreName);
}

void CoreTransformExtensions::SetAllChildShaderKeywords(Engine::Transform* parent,
                                                        std::span<const std::string> enableKeywords,
                                                        std::span<const std::string> disableKeywords,
                                                        const char* ignoreName) {
  if (!parent) return;
  Walk(parent, [&](const Engine::Transform& t) {
    auto* renderer = t.gameObject()->GetComponent<Engine::Renderer>();
    Engine::Material* material = renderer ? renderer->sharedMaterial() : nullptr;
    if (!material) return;
    // Disabling runs second, so a keyword found in both lists ends up off.
    for (const std::string& keyword : enableKeywords) material->EnableKeyword(keyword);
    for (const std::string& keyword : disableKeywords) material->DisableKeyword(keyword);
  }, ignoreName);
}

void CoreTransformExtensions::SetAllChildMultiShaderQuality(Engine::Transform* parent, int32_t quality) {
  const bool high = quality == 15;
  // Both keywords are passed each time so that the opposite one is cleared: 15 turns HQ_ON on and
  // HQ_OFF off, 14 the reverse. The filter skips children whose name merely contains "FX", such as
  // "SmokeFX", while SetActiveFXRecursively wants the exact name.
  SetAllChildMultiShaderKeyword(parent, high ? "HQ_ON" : "HQ_OFF", high ? "HQ_OFF" : "HQ_ON", "FX");
}

void CoreTransformExtensions::SetAllChildMultiShaderDirty(Engine::Transform* parent, bool enabled) {
  SetAllChildMultiShaderKeyword(parent, enabled ? "DIRTY_ON" : "DIRTY_OFF", enabled ? "DIRTY_OFF" : "DIRTY_ON", "FX");
}

void CoreTransformExtensions::SetAllChildShaderLODs(Engine::Transform* parent, int32_t lod, const char* ignoreName) {
  if (!parent) return;
  Walk(parent, [lod](const Engine::Transform& t) {
    auto* renderer = t.gameObject()->GetComponent<Engine::Renderer>();
    Engine::Material* material = renderer ? renderer->sharedMaterial() : nullptr;
    // The limit is set on the shader, not on the material, so it also reaches materials outside
    // this tree that hold the same shader object.
    if (material && material->shader()) material->shader()->SetMaximumLOD(lod);
  }, ignoreName);
}

void CoreTransformExtensions::SetAllChildShaders(Engine::Transform* parent, std::string_view shaderName) {
  if (!parent) return;
  // The shader is looked up inside the visit, once for each renderer with a shared material, so a
  // tree without such renderers causes no lookup.
  Walk(parent, [shaderName](const Engine::Transform& t) {
    auto* renderer = t.gameObject()->GetComponent<Engine::Renderer>();
    if (Engine::Material* material = renderer ? renderer->sharedMaterial() : nullptr)
      material->SetShader(Engine::Shader::Find(shaderName));
  });
}

void CoreTransformExtensions::SetAllChildShaders(Engine::Transform* parent, Engine::Shader* shader,
                                                 const char* ignoreName) {
  if (!parent) return;
  Walk(parent, [shader](const Engine::Transform& t) {
    auto* renderer = t.gameObject()->GetComponent<Engine::Renderer>();
    if (Engine::Material* material = renderer ? renderer->sharedMaterial() : nullptr) material->SetShader(shader);
  }, ignoreName);
}

void CoreTransformExtensions::ReplaceAllChildShaders(Engine::Transform* parent, std::string_view replaceShader,
                                                     std::string_view shader) {
  if (!parent) return;
  auto* renderer = parent->gameObject()->GetComponent<Engine::Renderer>();
  if (Engine::Material* material = renderer ? renderer->sharedMaterial() : nullptr) {
    // A material without a shader gets a fallback text here. The comparisons below test the shader
    // as well, so that this text never counts as a match.
    const std::string_view current = material->shader() ? std::string_view(material->shader()->name()) : "";
    // Ends the whole branch. When replacing A by B, an object with A gets B and its children are
    // still visited, but below an object that already has B an A stays as it is. Objects without a
    // renderer or material do not stop the descent.
    if (material->shader() && current == shader) return;
    if (material->shader() && current == replaceShader) material->SetShader(Engine::Shader::Find(shader));
  }
  for (int i = 0; i < parent->childCount(); ++i) ReplaceAllChildShaders(parent->GetChild(i), replaceShader, shader);
}

void CoreTransformExtensions::SetTexture(Engine::Transform* parent, std::string_view matParam, Engine::Texture* texture) {
  if (!parent) return;
  auto* renderer = parent->gameObject()->GetComponent<Engine::Renderer>();
  Engine::Material* material = renderer ? renderer->sharedMaterial() : nullptr;
  if (material && material->HasProperty(matParam) && material->GetTexture(matParam) != texture)
    material->SetTexture(matParam, texture);
}

void CoreTransformExtensions::SetAllChildTextures(Engine::Transform* parent, std::string_view matParam,
                                                  Engine::Texture* texture) {
  if (!parent) return;
  Walk(parent, [matParam, texture](const Engine::Transform& t) {
    auto* renderer = t.gameObject()->GetComponent<Engine::Renderer>();
    if (Engine::Material* material = renderer ? renderer->sharedMaterial() : nullptr) material->SetTexture(matParam, texture);
  });
}

std::vector<Engine::Material*> CoreTransformExtensions::GetAllMaterials(Engine::Transform* parent,
                                                                        std::string_view shaderName) {
  std::vector<Engine::Material*> out;
  if (!parent) return out;
  Walk(parent, [&](const Engine::Transform& t) {
    auto* renderer = t.gameObject()->GetComponent<Engine::Renderer>();
    if (!renderer) return;
    // Calling materials() is what makes the copies, so every visited renderer is split, even one
    // whose materials the shader filter then leaves out.
    for (Engine::Material* material : renderer->materials())
      if (shaderName.empty() ||
          (material && material->shader() && CoreSharedUtils::CaseInsensitiveContains(material->shader()->name(), shaderName)))
        out.push_back(material);
  });
  return out;
}

void CoreTransformExtensions::SplitAllMaterials(Engine::Transform* parent) {
  if (!parent) return;
  Walk(parent, [](const Engine::Transform& t) {
    // Called only for its effect of giving the renderer its own copies; the returned list is not
    // needed.
    if (auto* renderer = t.gameObject()->GetComponent<Engine::Renderer>()) renderer->materials();
  });
}

void CoreTransformExtensions::SplitAllMaterialsTracked(Engine::Transform* parent) {
  auto& tracked = SplitTracked();
  // Only the exact start transform is recognised. A child of a tracked start counts as new, and is
  // split and tracked itself.
  if (!parent || std::any_of(tracked.begin(), tracked.end(), [parent](const auto& r) { return r.get() == parent; })) return;
  SplitAllMaterials(parent);
  tracked.emplace_back(parent);
  // Running backwards means an erase moves only entries already checked. The test happens before
  // the decrement, so three entries give i = 2, 1, 0 and the unsigned index is never used after
  // wrapping.
  for (size_t i = tracked.size(); i-- > 0;)
    if (!tracked[i]) tracked.erase(tracked.begin() + static_cast<std::ptrdiff_t>(i));
}

// Destroyed transforms are still counted until the next addition removes them.
size_t CoreTransformExtensions::SplitMaterialsTrackedCount() { return SplitTracked().size(); }

void CoreTransformExtensions::ResetToZero(Engine::Transform* transform) {
  transform->SetLocalPositionAndRotation(Engine::Vector3::zero(), Engine::Quaternion::identity());
  // The neutral scale is one, not zero, despite the method's name.
  transform->SetLocalScale(Engine::Vector3::one());
}

void CoreTransformExtensions::SetParentAndResetToZero(Engine::Transform* transform, Engine::Transform* parent) {
  transform->SetParent(parent, true);
  // Has to follow the parenting: keeping the world pose computes new local values, which would
  // undo an earlier reset.
  ResetToZero(transform);
}

void CoreTransformExtensions::SetParentUI(Engine::Transform* transform, Engine::Transform* parent) {
  transform->SetParent(parent, true);
  // Without a parent there is no layer to take over, so the subtree keeps the layers it has.
  if (parent) CoreSceneObjectExtensions::SetLayerRecursively(transform->gameObject(), parent->gameObject()->layer());
  ResetToZero(transform);
}

std::string CoreTransformExtensions::GetPath(const Engine::Transform* current) {
  // The topmost object ends the recursion and supplies the leading slash; each level below appends
  // its own name. Slashes inside a name are not escaped.
  if (!current->parent()) return "/" + current->gameObject()->name();
  return GetPath(current->parent()) + "/" + current->gameObject()->name();
}

float CoreTransformExtensions::AngleTo(const Engine::Transform* transform, Engine::Vector3 position) {
  const Engine::Vector3 own = transform->position();
  // The difference runs from the target to the transform, and the added 90 turns the result so
  // that +Y is 0. A target toward −X gives atan2(0, 1) = 0, then 450, then 90; one straight above
  // gives -90, then 360, then 0. Adding 360 keeps the sum positive, as fmod would keep a minus
  // sign. Equal positions give 90.
  const float angle = std::atan2(own.y - position.y, own.x - position.x) * 57.29578f + 360.0f + 90.0f;
  return std::fmod(angle, 360.0f);
}
