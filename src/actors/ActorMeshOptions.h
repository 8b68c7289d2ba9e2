#pragma once
// The nested classes of ActorMesh's extra options and joint offsets. An option is a named node
// of the model that the player switches (shown at scale one, hidden at zero; a colour-morphing
// node toggles its component instead), with joints that take an offset pose while it shows. A
// joint offset without an option always shows.
#include <string>
#include <vector>

#include "actors/ActorMesh.h"
#include "data/defs/AvatarJsonShapes.h"
#include "engine/Math.h"
#include "engine/Object.h"

class ActorMesh_JointOffset;
namespace Engine {
class Renderer;
}

class ActorMesh::OffsetJoint {
 public:
  // A permanent joint offset from the animal's JSON.
  OffsetJoint(ActorMesh* mesh, const AvatarJointOffsetJsonData::OffsetJointData& data);
  OffsetJoint(std::string name, ExtraOptionNode* parent, ActorMesh* mesh, Engine::Vector3 position,
              Engine::Vector3 rotation, Engine::Vector3 scale);

  // Searched once; a found joint gets its offset component, given the offset and its own pose.
  Engine::Transform* JointNode();
  void Update();
  // Forgets the joint so that a new model is searched.
  void Reset();
  const std::string& Name() const { return _nodeName; }
  ActorMesh_JointOffset* JointOffset() const { return _jointOffset.get(); }

 private:
  Engine::Ref<Engine::Transform> _jointNode;
  bool _searchedForNode = false;
  std::string _nodeName;
  Engine::Ref<ActorMesh> _actorMesh;
  Engine::Vector3 _offsetPosition;
  Engine::Vector3 _offsetRotation;
  Engine::Vector3 _offsetScale;
  Engine::Ref<ActorMesh_JointOffset> _jointOffset;
  ExtraOptionNode* _parent = nullptr;
};

class ActorMesh::ExtraOptionNode {
 public:
  ExtraOptionNode(ActorMesh* mesh, const AvatarOptionsJsonData::ExtraAvatarOption& option, bool showing);

  const std::string& Name() const { return _nodeName; }
  bool Showing() const { return _showing; }
  void SetShowingState(bool showing) { _showing = showing; }
  // Forgets the node (and the joints' nodes) so that a new model is searched.
  void Reset();
  Engine::Transform* OptionNode();
  void Update();
  const std::vector<OffsetJoint>& JointOffsets() const { return _jointOffsets; }

 private:
  bool _searchedForNode = false;
  Engine::Ref<Engine::Transform> _optionNode;
  std::string _nodeName;
  Engine::Ref<ActorMesh> _actorMesh;
  bool _showing = false;
  std::vector<OffsetJoint> _jointOffsets;
  // Found with the node: its renderer, and whether it names the colour-morphing option.
  Engine::Ref<Engine::Renderer> _optionRenderer;
  bool _morphingNode = false;
};
