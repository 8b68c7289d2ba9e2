#pragma once
// A den toy for the player's pet. A tap on the toy's "touch" part (outside decorating) sends the
// local player's primary pet to it, walking, to perch 0; while the pet stands within
// `interactDistanceToAttachPoint` of the "Pet_Attach" point (the item's own place without one)
// the toy shows its in-use look ("_interacting_yes" shown, "_interacting_no" hidden, texture
// `textureID_On`) and plays its animation, after which the pet goes back to following its owner;
// when the pet has left, the idle look comes back at once and the animation is rewound. A switch
// blocks the next one for 1 s (the next frame after that tries again). Parts are found by name,
// ignoring case, depth first from the item's object; a missing part skips its step. Nothing is
// sent to the server. Threads: main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "dens/behaviours/DenAccessoryBehaviour.h"
#include "engine/Delegate.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class Touchable;
namespace Engine {
class Animation;
class Behaviour;
class BoxCollider;
class GameObject;
class Transform;
}  // namespace Engine

class DenAccessoryBehaviourData_TappablePetInteraction;

class DenAccessoryBehaviour_TappablePetInteraction final : public DenAccessoryBehaviour {
  KVRT_TYPE(DenAccessoryBehaviour_TappablePetInteraction, DenAccessoryBehaviour,
            "DenAccessoryBehaviour_TappablePetInteraction")
  KVRT_MEMBERS(DenAccessoryBehaviour_TappablePetInteraction)

 public:
  DenAccessoryBehaviour_TappablePetInteraction() = default;
  DenAccessoryBehaviour_TappablePetInteraction(const DenAccessoryBehaviour_TappablePetInteraction& other);

  // Keeps the record, finds the parts and builds the touch target at once.
  void Setup(DenAccessoryBehaviourData& record, std::shared_ptr<DenAccessoryInfo> item, bool inUI,
             bool inShop) override;
  void OnTouched(Touchable* touched);
  void Interact();
  // Switches to the in-use look (arrived) or the idle look (left).
  void SetInteracting(bool arrived);
  // The collider on outside decorating; the pet's arrival or leaving.
  void MUpdate() override;

  bool interacting() const { return _interacting; }
  bool transitioning() const { return _transitioning; }
  Touchable* touchable() const { return _touchable.get(); }

  Engine::Ref<Engine::GameObject> touchObject;
  Engine::Ref<Engine::Transform> transformPetInteracted, transformPetNotInteracted, transformPetAttach;
  Engine::Ref<Engine::Animation> animation;
  Engine::Ref<Engine::Behaviour> textureAssigner;

 protected:
  void MOnEnable() override;
  void MOnDisable() override;

 private:
  void SetupTouchable();
  void AddTapListener();
  const DenAccessoryBehaviourData_TappablePetInteraction* Record() const;

  Engine::Ref<Touchable> _touchable;
  Engine::Ref<Engine::BoxCollider> _touchCollider;
  Engine::Delegate<void(Touchable*)>::Token _actionTapped{};
  bool _tapListening = false;
  bool _interacting = false;
  bool _transitioning = false;
};

class DenAccessoryBehaviourData_TappablePetInteraction final
    : public DenAccessoryBehaviourDataFor<DenAccessoryBehaviour_TappablePetInteraction> {
  KVRT_TYPE(DenAccessoryBehaviourData_TappablePetInteraction, DenAccessoryBehaviourData,
            "DenAccessoryBehaviourData_TappablePetInteraction")
  KVRT_MEMBERS(DenAccessoryBehaviourData_TappablePetInteraction)

 public:
  DenAccessoryBehaviourData_TappablePetInteraction() = default;
  DenAccessoryBehaviourData_TappablePetInteraction(const DenAccessoryBehaviourData_TappablePetInteraction&) = default;
  bool UseInUI() const override { return true; }

  // Seconds from the pet's arrival to the animation and to the in-use look; 0 or less: the
  // scheduler's next pass.
  float animDelay = -1;
  float objectOnDelay = -1;
  float interactDistanceToAttachPoint = 0;
  // Texture ids put on arrival and on departure; empty: no change.
  std::string textureID_On;
  std::string textureID_Off;
};
