// ActorMesh's extra options and joint offsets from the animal's JSON, and the late step that
// enforces every scale-based hiding after the animation has been applied.
#include "actors/ActorMeshOptions.h"

#include <memory>
#include <utility>

#include "actors/ActorBase.h"
#include "actors/ActorMesh_JointOffset.h"
#include "actors/fx/ChameleonColors.h"
#include "data/catalogue/TimedOfferDefs.h"
#include "data/charts/AvatarChartData.h"
#include "data/defs/AvatarDef.h"
#include "economy/ExpeditionManager.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "model/ActorInfo.h"
#include "model/PetInfo.h"

using Engine::Transform;
using Engine::Vector3;

namespace {
// Used for tail, ears, horns and toes. Extra options are hidden with an exact zero scale instead.
const Vector3 kHiddenScale{0.001f, 0.001f, 0.001f};

// Every frame, so that the animation cannot bring a hidden part back; unchanged scales are not
// written again.
void KeepScale(Transform* node, Vector3 scale) {
  if (node->localScale() != scale) node->SetLocalScale(scale);
}
}  // namespace

// --- joints ---

ActorMesh::OffsetJoint::OffsetJoint(ActorMesh* mesh, const AvatarJointOffsetJsonData::OffsetJointData& data)
    : _nodeName(data.jointName),
      _actorMesh(mesh),
      _offsetPosition(data.vector3Offset),
      _offsetRotation(data.vector3Rotation),
      _offsetScale(data.vector3Scale) {}

// A joint that belongs to an option keeps a raw pointer to it, so the option must outlive the
// joint and stay at the same address. UpdateOptionalNodes creates options through make_shared,
// which keeps that address fixed.
ActorMesh::OffsetJoint::OffsetJoint(std::string name, ExtraOptionNode* parent, ActorMesh* mesh, Vector3 position,
                                    Vector3 rotation, Vector3 scale)
    : _nodeName(std::move(name)),
      _actorMesh(mesh),
      _offsetPosition(position),
      _offsetRotation(rotation),
      _offsetScale(scale),
      _parent(parent) {}

// A miss is remembered until Reset. LateUpdate waits for the finished build before it gets here,
// so the one search does not run on a half-built model.
Transform* ActorMesh::OffsetJoint::JointNode() {
  if (!_searchedForNode && _actorMesh) {
    _searchedForNode = true;
    if (Transform* node = _actorMesh->GetNode({_nodeName}, true)) {
      _jointNode = node;
      auto* offset = node->gameObject()->GetComponent<ActorMesh_JointOffset>();
      // A component already on the joint is reused and given this offset, so the node does not
      // collect several of them.
      if (!offset) offset = node->gameObject()->AddComponent<ActorMesh_JointOffset>();
      offset->SetOffsetData(_offsetPosition, _offsetRotation, _offsetScale);
      offset->RecordInitialTransform();
      _jointOffset = offset;
    }
  }
  return _jointNode.get();
}

void ActorMesh::OffsetJoint::Update() {
  if (!JointNode() || !_jointOffset) return;
  // Without a parent option the offset always shows; otherwise it follows the option's current
  // state, read anew on each update.
  _jointOffset->SetShow(!_parent || _parent->Showing());
}

// Only the references are dropped. The offset component itself stays on the old node.
void ActorMesh::OffsetJoint::Reset() {
  _searchedForNode = false;
  _jointNode = nullptr;
  _jointOffset = nullptr;
}

// --- options ---

ActorMesh::ExtraOptionNode::ExtraOptionNode(ActorMesh* mesh, const AvatarOptionsJsonData::ExtraAvatarOption& option,
                                            bool showing)
    : _nodeName(option.name),
      _actorMesh(mesh),
      _showing(showing),
      _morphingNode(option.name == "ChameleonColors" || option.name == "ColorMorphing") {
  _jointOffsets.reserve(option.offsetJointsArray.size());
  for (const auto& joint : option.offsetJointsArray)
    _jointOffsets.emplace_back(joint.jointName, this, mesh, joint.vector3Offset, joint.vector3Rotation,
                               joint.vector3Scale);
}

// The showing state survives, so the node found on the next model takes the same state at the next
// Update.
void ActorMesh::ExtraOptionNode::Reset() {
  _searchedForNode = false;
  _optionNode = nullptr;
  _optionRenderer = nullptr;
  for (OffsetJoint& joint : _jointOffsets) joint.Reset();
}

Transform* ActorMesh::ExtraOptionNode::OptionNode() {
  if (!_searchedForNode && _actorMesh) {
    _searchedForNode = true;
    _optionNode = _actorMesh->GetNode({_nodeName}, true);
    // Only the node's own object is asked for a renderer, not its children, so _optionRenderer may
    // stay null; hiding then rests on the scale.
    if (Transform* node = _optionNode.get()) _optionRenderer = node->gameObject()->GetComponent<Engine::Renderer>();
  }
  return _optionNode.get();
}

// Without its node, an option does nothing, and its joints are not updated either.
void ActorMesh::ExtraOptionNode::Update() {
  Transform* node = OptionNode();
  if (!node) return;
  if (_morphingNode)
    if (auto* morphing = _actorMesh->gameObject()->GetComponentInChildren<ChameleonColors>(true)) {
      // The component is looked up on the whole actor, and once found it replaces the renderer,
      // scale and joint steps. A morphing option without that component falls through and is
      // handled like any other.
      morphing->SetEnabled(_showing);
      return;
    }
  if (Engine::Renderer* renderer = _optionRenderer.get(); renderer && renderer->enabled() != _showing)
    renderer->SetEnabled(_showing);
  KeepScale(node, _showing ? Vector3::one() : Vector3::zero());
  for (OffsetJoint& joint : _jointOffsets) joint.Update();
}

// --- the mesh's side ---

void ActorMesh::UpdateOptionalNodes(int32_t flags) {
  _extraOptions = flags;
  ActorBase* actor = actorBase();
  // An animal without JSON ("Missing" when its chart cell is unset) has neither.
  if (!actor || !_avatarDef || _avatarDef->jsonString.empty() || _avatarDef->jsonString == "Missing") return;
  const std::shared_ptr<ActorInfo> record = actor->CurrentModelInfo();
  if (const auto joints = AvatarChartData::GetAvatarJointOffsetJsonData(*_avatarDef))
    for (const auto& data : joints->offsetJointsArray)
      if (!_offsetJointNodes.contains(data.jointName))
        _offsetJointNodes.emplace(data.jointName, std::make_shared<OffsetJoint>(this, data));
  const auto options = AvatarChartData::GetExtraOptionJsonData(*_avatarDef, false);
  // The joint offsets are registered before this return, so an animal with joints but no options
  // still gets them.
  if (!options) return;
  for (const auto& option : options->extraAvatarOptions) {
    // With no model record the option is registered as hidden.
    const bool showing = record && record->GetExtraOptionState(option.index, flags);
    const auto it = _extraOptionNodes.find(option.index);
    if (it != _extraOptionNodes.end()) it->second->SetShowingState(showing);
    else _extraOptionNodes.emplace(option.index, std::make_shared<ExtraOptionNode>(this, option, showing));
  }
}

// Clears the permanent joint offsets only; the options and the joints they own remain.
void ActorMesh::ResetOptionalNodes() { _offsetJointNodes.clear(); }

void ActorMesh::ResetOptionalNodeSearches() {
  for (const auto& [index, option] : _extraOptionNodes) option->Reset();
  for (const auto& [name, joint] : _offsetJointNodes) joint->Reset();
}

// FootNodes fills the list on first use. A toe whose foot is not shrunk is held at scale one, so
// clearing a flag restores it: foot 2, for example, reads shrinkBackLeftToes.
void ActorMesh::ApplyToeScale() {
  const bool shrink[4] = {shrinkFrontLeftToes, shrinkFrontRightToes, shrinkBackLeftToes, shrinkBackRightToes};
  FootNodes();
  for (const auto& [toe, foot] : _footNodeList)
    if (toe && foot >= 0 && foot < 4) KeepScale(toe, shrink[foot] ? kHiddenScale : Vector3::one());
}

// Runs after the animation has posed the model, so the scales written here are the ones that show.
// The tail is handled only for non-pets and the horns only for pets, while the ears are handled
// for both.
void ActorMesh::LateUpdate() {
  if (!_finishedBuilding || !gameObject()) return;
  if (std::string_view{_avatarDefID} == "89251")
    if (Transform* head = HeadNode()) KeepScale(head, Vector3{0.8f, 0.8f, 0.8f});
  const bool pet = IsPet();
  if (!pet)
    if (Transform* tail = TailNode()) KeepScale(tail, hideTail ? kHiddenScale : Vector3::one());
  if (Transform* ear = EarNode()) KeepScale(ear, hideEars ? kHiddenScale : Vector3::one());
  if (pet)
    if (Transform* horn = HornNode()) KeepScale(horn, hideHorns ? kHiddenScale : Vector3::one());
  for (const auto& [index, option] : _extraOptionNodes) option->Update();
  for (const auto& [name, joint] : _offsetJointNodes) joint->Update();
  ApplyToeScale();
  ActorBase* actor = actorBase();
  // Sailing stops only the expedition blackening below; the hiding above has already been done.
  if (!actor || ExpeditionManager::sailing) return;
  const std::shared_ptr<ActorInfo>& info = actor->info();
  // The address alone is not enough, because a new record may be allocated where a freed one was.
  // The expired check catches that, and the pet record is fetched again only when the actor's
  // record changes or is gone.
  if (info.get() != _lateRecord || _lateRecordHeld.expired()) {
    _lateRecord = info.get();
    _lateRecordHeld = info;
    _latePetRecord = info ? info->petInfo() : nullptr;
  }
  PetInfo* petRecord = _latePetRecord;
  if (petRecord && petRecord->isOnExpedition()) {
    const auto expedition = petRecord->expeditionDef();
    // An expedition without a definition counts as an ordinary one, so the pet still turns black;
    // only a mini game is exempt.
    if (!expedition || !expedition->IsMiniGame())
      if (ActorMesh* body = actor->Mesh()) body->SetBlack();
  }
}
