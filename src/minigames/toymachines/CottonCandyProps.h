#pragma once
// The cotton-candy machine's scene pieces. The pointer over a piece's collider reaches it through
// the scene camera's pointer caster (`Engine::PointerCaster`): `OnMouseDown`, `OnMouseEnter`,
// `OnMouseOver` and `OnMouseExit`.
//
// `Cones`: a tap (not over a widget) shows the cone model of its type (Heart and Lightning swap
// places: Heart shows model 3, Lightning model 2), sets the cone style, hides itself and the
// prompt and moves stand and camera on. `SugarBoxes`: a tap starts the spin, tints the floss and
// makes the box colour the flavour of the layer being made: the first layer colours all three
// cotton channels, the second the last two, the third only the blue one. `Floss`: a collider
// tagged "Player" (the cone) winds the top part, after one pass the middle and after two the
// bottom, which adds a finished piece; any collider leaving counts a pass.
#include <cstdint>

#include "core/SceneBehaviour.h"
#include "engine/Geometry.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/PointerCaster.h"
#include "engine/Routine.h"
#include "minigames/toymachines/CottonCandyTypes.h"

namespace Engine {
class Animator;
class Collider;
class GameObject;
struct Color;
}  // namespace Engine

namespace MiniGames::CottonCandy {
class CottonCandy_GM;
}

class Cones : public SceneBehaviour, public Engine::IPointerTarget {
  KVRT_TYPE(Cones, SceneBehaviour, "Cones")
  KVRT_MEMBERS(Cones)

 public:
  Cones() = default;
  Cones(const Cones& other) = default;

  ConeType myConeType = ConeType::Plain;
  Engine::Ref<MiniGames::CottonCandy::CottonCandy_GM> cc;

  // The cone style and the index of the model shown for a cone type; -1 for an unknown type.
  static int32_t ConeStyleOf(ConeType type);
  void OnMouseDown() override;
};

class ConeTilt : public SceneBehaviour, public Engine::IPointerTarget {
  KVRT_TYPE(ConeTilt, SceneBehaviour, "ConeTilt")
  KVRT_MEMBERS(ConeTilt)

 public:
  ConeTilt() = default;
  ConeTilt(const ConeTilt& other) = default;

  Engine::Ref<Engine::Animator> cone;
  Engine::Ref<Engine::Collider> coneCollider;

  void OnMouseEnter() override;
  void OnMouseOver() override;
  void OnMouseExit() override;
};

class ConeMover : public SceneBehaviour {
  KVRT_TYPE(ConeMover, SceneBehaviour, "ConeMover")
  KVRT_MEMBERS(ConeMover)

 public:
  ConeMover() = default;
  ConeMover(const ConeMover& other) = default;

  float moveSpeed = 0.2f;
  int32_t collisionLayer = 0;

 protected:
  void Start() override;
  void Update() override;

 private:
  Engine::Plane _intersectPlane;
};

class BoxDrop : public SceneBehaviour {
  KVRT_TYPE(BoxDrop, SceneBehaviour, "BoxDrop")
  KVRT_MEMBERS(BoxDrop)

 public:
  BoxDrop() = default;
  BoxDrop(const BoxDrop& other) = default;

  Engine::Ref<MiniGames::CottonCandy::CottonCandy_GM> cc;

  void DropBoxes();
  void PlaySpinnerCottonEnter();

 private:
  static Engine::Routine ActiveBox(Engine::Ref<BoxDrop> self);
};

class SugarBoxes : public SceneBehaviour, public Engine::IPointerTarget {
  KVRT_TYPE(SugarBoxes, SceneBehaviour, "SugarBoxes")
  KVRT_MEMBERS(SugarBoxes)

 public:
  SugarBoxes() = default;
  SugarBoxes(const SugarBoxes& other) = default;

  SugarColor mySugarColor = SugarColor::White;
  Engine::Ref<MiniGames::CottonCandy::CottonCandy_GM> cc;

  void OnMouseEnter() override;
  void OnMouseDown() override;
  // Each given colour tints its channel on `sugar` and everything under it; nothing without
  // the sugar material.
  void SetCottonCandyColors(const Engine::Color* red, const Engine::Color* green, const Engine::Color* blue);
};

class Floss : public SceneBehaviour {
  KVRT_TYPE(Floss, SceneBehaviour, "Floss")
  KVRT_MEMBERS(Floss)

 public:
  Floss() = default;
  Floss(const Floss& other) = default;

  Engine::Ref<Engine::GameObject> topFloss, midFloss, bottomFloss;
  int32_t _topCounter = 0;
  Engine::Ref<MiniGames::CottonCandy::CottonCandy_GM> cc;

  void OnTriggerEnter(Engine::Collider* other) override;
  void OnTriggerExit(Engine::Collider* other) override;
};

class FlossSwitcher : public SceneBehaviour {
  KVRT_TYPE(FlossSwitcher, SceneBehaviour, "FlossSwitcher")
  KVRT_MEMBERS(FlossSwitcher)

 public:
  FlossSwitcher() = default;
  FlossSwitcher(const FlossSwitcher& other) = default;

  Engine::Ref<MiniGames::CottonCandy::CottonCandy_GM> cc;

  void ChangeFloss();
};

// The calls the machine's animations make at their events, timed here because bundles carry no
// animation clips: `boxSwitchSeconds` after a cone model shows (the stand's switch) the boxes drop
// (`BoxDrop::DropBoxes`), and `spinSeconds` after the spinning floss shows the collectable floss
// takes over (`FlossSwitcher::ChangeFloss`). A restart, which hides the cone models, arms the
// drop again.
class CottonCandySceneCues : public SceneBehaviour {
  KVRT_TYPE(CottonCandySceneCues, SceneBehaviour, "CottonCandySceneCues")
  KVRT_MEMBERS(CottonCandySceneCues)

 public:
  CottonCandySceneCues() = default;
  CottonCandySceneCues(const CottonCandySceneCues& other) = default;

  Engine::Ref<MiniGames::CottonCandy::CottonCandy_GM> cc;
  Engine::Ref<BoxDrop> boxDrop;
  Engine::Ref<FlossSwitcher> flossSwitcher;
  float boxSwitchSeconds = 1;
  float spinSeconds = 1;

 protected:
  void Update() override;

 private:
  bool _dropped = false;
  bool _spinning = false;
  float _dropIn = -1, _switchIn = -1;
};
