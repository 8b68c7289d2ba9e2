// ActorMesh: node look-ups, jiggle, tier effects, the extra bundle, shader and eye quality and
// the accessory distance bands.
#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "actors/ActorMeshAttachedAccessory.h"
#include "actors/PetTierUtils.h"
#include "content/BundleManager.h"
#include "core/CorePlatformManager.h"
#include "core/CoreDeviceQualitySettingsEntry.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "data/catalogue/OfferDefs.h"
#include "data/charts/BundleIDChartData.h"
#include "data/defs/AvatarDef.h"
#include "engine/GameObject.h"
#include "engine/SpringBone.h"
#include "engine/Transform.h"
#include "model/AvatarInfo.h"
#include "model/PetInfo.h"
#include "util/CoreTransformExtensions.h"
#include "util/SharedUtils.h"

using Engine::GameObject;
using Engine::Ref;
using Engine::Transform;
using Engine::Vector3;

namespace {

// The lambda takes unsigned char because tolower is undefined for a negative char, which bytes
// outside ASCII can be.
std::string NodesLower(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

// The nodes whose scale is recorded when found (placing uses them).
constexpr ActorMeshAttachNode kNodesScaled[] = {
    ActorMeshAttachNode::Back_Accessory_Attach,      ActorMeshAttachNode::Adj_Back_Accessory_Attach,
    ActorMeshAttachNode::Waist_Accessory_Attach,     ActorMeshAttachNode::Balloon_Accessory_Attach,
    ActorMeshAttachNode::Chest_Accessory_Attach,     ActorMeshAttachNode::LShoulder_Accessory_Attach,
    ActorMeshAttachNode::LSide_Accessory_Attach};

}  // namespace

// Only the hierarchy under _meshObject is searched, so objects parented directly to the actor,
// such as the substitute emote node, are out of its reach. Null comes back both when there is no
// model and when nothing matches.
Transform* ActorMesh::FindUnderModel(std::string_view name, bool substring) {
  Transform* model = _meshObject ? _meshObject->transform() : nullptr;
  if (!model) return nullptr;
  return FastFindChildByName(model, name, true, substring, false);
}

// The names are tried from last to first, so the last one in the list has priority: {"Head",
// "Head_jnt"} looks for "Head_jnt" and falls back to "Head". Matching is by substring, and the
// answer is null until building has finished.
Transform* ActorMesh::GetNode(std::initializer_list<std::string_view> names, bool) {
  if (!_finishedBuilding || !_meshObject) return nullptr;
  for (auto it = std::rbegin(names); it != std::rend(names); ++it)
    if (Transform* found = FindUnderModel(*it, true)) return found;
  return nullptr;
}

// The flag is raised before the search, so a miss is remembered as well and the model is not
// walked again on each call. That includes a null from an unfinished build, which stays until
// ResetNodeSearches lowers the flag.
Transform* ActorMesh::CachedNode(bool& searched, Ref<Transform>& node, std::initializer_list<std::string_view> names) {
  if (!searched) {
    searched = true;
    node = GetNode(names);
  }
  return node.get();
}

Transform* ActorMesh::HeadNode() { return CachedNode(_searchedForHeadNode, _headNode, {"Head", "Head_jnt"}); }
Transform* ActorMesh::EarNode() { return CachedNode(_searchedForEarNode, _earNode, {"EarScale"}); }
Transform* ActorMesh::HornNode() { return CachedNode(_searchedForHornNode, _hornNode, {"HornScale"}); }
Transform* ActorMesh::TailNode() { return CachedNode(_searchedForTailNode, _tailNode, {"Tail"}); }

// A pet does no search here: it gets whatever _petAttachNode holds at the moment, which is null
// after ResetNodeSearches.
Transform* ActorMesh::PetAttachNode() {
  if (IsPet()) return _petAttachNode.get();
  return CachedNode(_searchedForPetAttachNode, _petAttachNode, {"Pet_Attach", "Pet"});
}

// The table is filled on the first call that has a mesh object and then kept; ResetNodeSearches
// does not clear it. A node the model lacks is stored as a null entry, so callers must test the
// value as well as the iterator.
const ActorMesh::AttachNodeTable* ActorMesh::AttachNodes() {
  if (!_meshObject) return nullptr;
  if (!_attachNodes) {
    // One search for all: the model's names are lowered once, not once per node.
    const std::span<const ActorMeshAttachNodeName> entries = AllActorMeshAttachNodes();
    std::vector<std::string_view> names;
    names.reserve(entries.size());
    for (const ActorMeshAttachNodeName& entry : entries) names.push_back(ToString(entry.node));
    // found runs parallel to names and entries: slot i answers entry i. The loop below relies on
    // that order, so names must not be filtered or sorted. Starting from null makes an unmatched
    // name a null entry.
    std::vector<Transform*> found(entries.size(), nullptr);
    FastFindChildrenByName(_meshObject->transform(), names, found);
    _attachNodes.emplace();
    for (size_t i = 0; i < entries.size(); ++i) {
      (*_attachNodes)[entries[i].node] = found[i];
      RecordAttachScale(entries[i].node, found[i]);
    }
  }
  return &*_attachNodes;
}

// Searches the model on each call, neither reading nor updating the AttachNodes table. For a
// scaled node, it also replaces the recorded scale with the one the node has now.
Transform* ActorMesh::FindAttachNodeTransformOnMesh(ActorMeshAttachNode node) {
  Transform* found = FindUnderModel(ToString(node), true);
  RecordAttachScale(node, found);
  return found;
}

// A node that was not found leaves an earlier recorded scale standing, and nodes outside
// kNodesScaled are ignored.
void ActorMesh::RecordAttachScale(ActorMeshAttachNode node, Transform* found) {
  if (found && std::find(std::begin(kNodesScaled), std::end(kNodesScaled), node) != std::end(kNodesScaled))
    _originalAttachScales[node] = found->localScale();
}

// A node that was missing or is not in kNodesScaled has no record and yields a default-constructed
// Vector3, so callers cannot tell that case from the value alone.
Vector3 ActorMesh::originalAttachScale(ActorMeshAttachNode node) const {
  const auto it = _originalAttachScales.find(node);
  return it == _originalAttachScales.end() ? Vector3{} : it->second;
}

// Unlike the emote node there is no substitute: without a model or without the node the caller
// gets null.
Transform* ActorMesh::ChatBubbleNode() {
  const AttachNodeTable* nodes = AttachNodes();
  if (!nodes) return nullptr;
  const auto it = nodes->find(ActorMeshAttachNode::ChatBubble_Attach);
  return it == nodes->end() ? nullptr : it->second.get();
}

// Prefers the model's own node. Failing that, it returns a stand-alone object one unit above the
// actor's origin, created on the first miss and reused afterwards, so callers get a usable
// transform even before there is a model.
Transform* ActorMesh::PersistentEmoteNode() {
  if (const AttachNodeTable* nodes = AttachNodes()) {
    const auto it = nodes->find(ActorMeshAttachNode::Emoticon_Attach);
    if (it != nodes->end() && it->second) return it->second.get();
  }
  if (!_persistentEmoteGameObject) {
    GameObject* substitute = GameObject::Create("Emoticon_Attach");
    // The parent is the actor's transform and not the model's, so the substitute does not hang on
    // the mesh object.
    substitute->transform()->SetParent(transform(), false);
    substitute->transform()->SetLocalPosition({0, 1, 0});
    substitute->transform()->SetLocalRotation(Engine::Quaternion::identity());
    _persistentEmoteGameObject = substitute;
  }
  // Reached on each call that falls back, so the error repeats and is not limited to the call that
  // creates the substitute.
  Dbg::LogError("ActorMeshAttachNode.Emoticon_Attach does not exist for " + gameObject()->name(), this);
  return _persistentEmoteGameObject->transform();
}

// Maps each toe to a foot number: 0 front left, 1 front right, 2 back left, 3 back right.
// ApplyToeScale indexes its shrink flags with the same numbers, so both orders must change
// together.
const std::map<Transform*, int>& ActorMesh::FootNodes() {
  if (_searchedForFootNodes) return _footNodes;
  // Raised before the table is fetched, so a call without a mesh object caches an empty result
  // until ResetNodeSearches.
  _searchedForFootNodes = true;
  _footNodes.clear();
  _footNodeList.clear();
  const AttachNodeTable* nodes = AttachNodes();
  if (!nodes) return _footNodes;
  const std::pair<ActorMeshAttachNode, int> feet[] = {{ActorMeshAttachNode::LHand_Accessory_Attach, 0},
                                                      {ActorMeshAttachNode::RHand_Accessory_Attach, 1},
                                                      {ActorMeshAttachNode::LFoot_Accessory_Attach, 2},
                                                      {ActorMeshAttachNode::RFoot_Accessory_Attach, 3}};
  for (const auto& [member, foot] : feet) {
    const auto it = nodes->find(member);
    Transform* node = it == nodes->end() ? nullptr : it->second.get();
    // The toes are the siblings of the attach node, so the search goes up to the parent and
    // through its children. Other attach nodes there are skipped by name, in any letter case: of
    // "Toe1" and "LHand_Accessory_Attach" only "Toe1" is kept.
    Transform* parent = node ? node->parent() : nullptr;
    if (!parent) continue;
    for (int i = 0; i < parent->childCount(); ++i) {
      Transform* toe = parent->GetChild(i);
      if (NodesLower(toe->name()).find("attach") != std::string::npos) continue;
      // The first foot to claim a toe keeps it. If the left and right hand nodes shared a parent,
      // its toes would stay with foot 0.
      _footNodes.try_emplace(toe, foot);
    }
  }
  // ApplyToeScale walks this flat copy, so it has to be refilled and cleared together with the
  // map.
  _footNodeList.assign(_footNodes.begin(), _footNodes.end());
  return _footNodes;
}

// Needed whenever the model is replaced: the cached nodes belong to the old one, and a raised flag
// would stop the next look-up from searching. The options and joint offsets forget their nodes in
// the same step.
void ActorMesh::ResetNodeSearches() {
  _searchedForPetAttachNode = _searchedForTailNode = _searchedForEarNode = _searchedForHornNode =
      _searchedForHeadNode = _searchedForFootNodes = false;
  _petAttachNode = _tailNode = _earNode = _hornNode = _headNode = nullptr;
  _footNodes.clear();
  _footNodeList.clear();
  ResetOptionalNodeSearches();
  lookSteps.emplace_back("ResetNodeSearches");
}

// A spring bone already on the node is reused, so calling this again updates its settings and does
// not stack a second component. Returns null if the node is not on the model.
Engine::SpringBone* ActorMesh::AddJiggle(const std::string& nodeName, bool fuzzy) {
  Transform* node = FindUnderModel(nodeName, fuzzy);
  if (!node) return nullptr;
  auto* bone = node->gameObject()->GetComponent<Engine::SpringBone>();
  if (!bone) bone = node->gameObject()->AddComponent<Engine::SpringBone>();
  bone->updateRate = 30;
  bone->root = node;
  // Only a node without children gets the extra end length; one with children keeps the value the
  // component has.
  if (node->childCount() == 0) bone->endLength = 5;
  // From Low to High, damping and stiffness fall while elasticity rises. With Off or no avatar
  // definition the bone is still added, but these three values stay as they are.
  switch (_avatarDef ? _avatarDef->jiggleStrength : JiggleStrength::Off) {
    case JiggleStrength::Low: bone->damping = 0.3f, bone->elasticity = 0.1f, bone->stiffness = 0.7f; break;
    case JiggleStrength::Medium: bone->damping = 0.2f, bone->elasticity = 0.2f, bone->stiffness = 0.6f; break;
    case JiggleStrength::High: bone->damping = 0.1f, bone->elasticity = 0.3f, bone->stiffness = 0.5f; break;
    default: break;
  }
  return bone;
}

// --- tier effects ---

Engine::Routine ActorMesh::LoadAndApplyTierEffects() { return TierEffectsRoutine(Ref<ActorMesh>(this)); }

// Picks the tier and the shown state from one source: the actor's pet record first, then the
// player's own record, then the current model's pet record when playing as a pet. If none fits, it
// ends without touching an effect already attached.
Engine::Routine ActorMesh::TierEffectsRoutine(Ref<ActorMesh> self) {
  ActorBase* actor = self ? self->actorBase() : nullptr;
  if (!actor) co_return;
  std::shared_ptr<BundleIDDef> bundle;
  bool shown = false;
  if (auto pet = actor->petInfo()) {
    bundle = PetTierUtils::GetBundleDefFromTier(static_cast<int32_t>(pet->stats.tier));
    shown = pet->showingTierEffects;
  } else if (actor->info() && !actor->IsPlayAsYourPet()) {
    bundle = PetTierUtils::GetBundleDefFromTier(actor->info()->PetToAvatarTier());
    shown = actor->info()->ShowingTierEffects();
  } else if (actor->IsPlayAsYourPet() && self->_avatarDef && self->_avatarDef->isPet()) {
    auto model = std::dynamic_pointer_cast<PetInfo>(actor->CurrentModelInfo());
    if (!model) co_return;
    bundle = PetTierUtils::GetBundleDefFromTier(static_cast<int32_t>(model->stats.tier));
    shown = model->showingTierEffects;
  } else {
    co_return;
  }
  co_yield self->AttachTierEffect(std::move(bundle), shown);
}

Engine::Routine ActorMesh::AttachTierEffect(std::shared_ptr<BundleIDDef> bundleDef, bool shown) {
  return AttachTierEffectRoutine(Ref<ActorMesh>(this), std::move(bundleDef), shown);
}

Engine::Routine ActorMesh::AttachTierEffectRoutine(Ref<ActorMesh> self, std::shared_ptr<BundleIDDef> bundleDef,
                                                   bool shown) {
  if (bundleDef) {
    // Shared with the load callback, so the callback has a valid place to write whatever happens
    // to this routine's own frame.
    auto loaded = std::make_shared<Ref<GameObject>>();
    BundleManager* bundles = BundleManager::instance();
    GCR* runner = GCR::InstanceIfExists();
    if (bundles && runner) {
      Engine::Coroutine load = runner->StartCoroutine(bundles->LoadBundledAsset<GameObject>(
          bundleDef->path, [loaded](GameObject* object) { *loaded = object; }, BundleLoadType::InstantiateAsset,
          BundleQueue::AvatarNetworkMesh, self->MeshQuality()));
      co_yield load;
    }
    // The mesh can be destroyed while the load is awaited. The new instance then has no owner, so
    // it is destroyed here and not left in the scene.
    if (Gone(self)) {
      if (GameObject* orphan = loaded->get()) Engine::Object::Destroy(orphan);
      co_return;
    }
    if (GameObject* effect = loaded->get()) {
      Transform* model = self->_meshObject ? self->_meshObject->transform() : nullptr;
      Transform* target = nullptr;
      // The first name found wins: "Root" before "GameNode" before "Skeleton", each matched
      // without the substring option. With no match, target stays null.
      for (const char* name : {"Root", "GameNode", "Skeleton"})
        if (!target && model) target = self->FastFindChildByName(model, name, true, false, false);
      // The old effect goes only once its replacement has arrived, so a failed load keeps the one
      // already showing.
      if (GameObject* previous = self->_tierEffects.get()) Engine::Object::Destroy(previous);
      self->_tierEffects = effect;
      CoreTransformExtensions::SetParentAndResetToZero(effect->transform(), target);
    }
  }
  // Also reached with a null bundle or a failed load, where it switches the effect that is already
  // attached.
  if (self) self->SetTierEffectsActive(shown);
}

void ActorMesh::SetTierEffectsActive(bool active) {
  if (GameObject* effect = _tierEffects.get()) effect->SetActive(active);
}

GameObject* ActorMesh::PetTierFX() const { return _tierEffects.get(); }

// --- the extra bundle ---

void ActorMesh::AttachBundleID() {
  if (!_avatarDef) return;
  const std::string bundleId = _avatarDef->GetLogicString("attachBundleID").value_or(std::string());
  if (bundleId.empty()) return;
  // An appearance update attaches it again: the earlier copy goes first.
  if (GameObject* previous = _attachedBundles[bundleId].get()) Engine::Object::Destroy(previous);
  // The slot stays absent until the download arrives; the callback creates it again through
  // operator[].
  _attachedBundles.erase(bundleId);
  const std::string nodeName = _avatarDef->GetLogicString("attachNodeName").value_or(std::string());
  const std::string defName = _avatarDef->defName;
  // The callback may run after this method has returned, so it captures a Ref and copies of the
  // strings and not the raw this pointer.
  Ref<ActorMesh> self(this);
  SharedUtils::DownloadBundle(bundleId, transform(), [self, bundleId, nodeName, defName](GameObject* object) {
    if (!object) return;
    if (!self) {
      Engine::Object::Destroy(object);
      return;
    }
    // The search starts at the actor's transform and not at the mesh object, with "Skeleton" as
    // the default node name.
    Transform* parent = CoreTransformExtensions::FindChildByName(self->transform(),
                                                                 nodeName.empty() ? "Skeleton" : nodeName, false, true);
    if (parent) {
      object->transform()->SetParent(parent, false);
      object->transform()->SetLocalScale(Vector3::one());
      object->transform()->SetLocalRotation(Engine::Quaternion::identity());
    } else {
      // The object is kept and recorded even without a parent node; only its scale and rotation
      // are left as they arrived.
      Dbg::LogError("Cannot find parent to attach bundle to : " + defName);
    }
    object->transform()->SetLocalPosition(Vector3::zero());
    // Two calls before the first copy arrived: the later arrival replaces the earlier one.
    Ref<GameObject>& attached = self->_attachedBundles[bundleId];
    if (GameObject* earlier = attached.get(); earlier && earlier != object) Engine::Object::Destroy(earlier);
    attached = object;
  });
}

// --- quality and distance ---

void ActorMesh::SetShaderQuality(AssetQualityLevel quality) {
  _qualityLevel = quality;
  // The enum goes through as its number, so renumbering AssetQualityLevel would change what the
  // shaders receive.
  CoreTransformExtensions::SetAllChildMultiShaderQuality(transform(), static_cast<int32_t>(quality));
  UpdateLighting(true);
}

// Affects the eye object alone: _qualityLevel keeps the body's setting and the lighting is not
// updated.
void ActorMesh::SetEyeQuality(AssetQualityLevel quality) {
  if (GameObject* eyes = _meshSkinnedEyeObject.get())
    CoreTransformExtensions::SetAllChildMultiShaderQuality(eyes->transform(), static_cast<int32_t>(quality));
}

// Does work only when the band changes, and only for actors that use accessory LODs, so repeated
// calls with the same band are cheap.
void ActorMesh::SetLODDistance(ActorMeshLODDistance band) {
  ActorBase* actor = actorBase();
  if (!actor || !actor->usesAccessoryLODs || currentLODDistance == band) return;
  currentLODDistance = band;
  currentPerformance = CorePlatformManager::CurrentPerformance();
  Transform* offset = OffsetBase();
  const bool far = band == ActorMeshLODDistance::Far;
  // The offset base should be active exactly when the band is not Far. Equality of activeSelf and
  // far means it is in the wrong state, so SetActive is called only then.
  if (offset->gameObject()->activeSelf() == far) offset->gameObject()->SetActive(!far);
  for (const AttachedAccessory& record : _attachedAccessories) {
    if (!record) continue;
    switch (band) {
      case ActorMeshLODDistance::Close: record->SetActive(true); break;
      // Accessories marked useLOD disappear at this band already; the others stay until Far.
      case ActorMeshLODDistance::Medium: record->SetActive(!record->useLOD); break;
      case ActorMeshLODDistance::Far: record->SetActive(false); break;
    }
  }
}
