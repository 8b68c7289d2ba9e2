/*
 * Runs the cotton candy stand from cone choice to collected floss, with the shared state held in
 * `CottonCandy_GM`. Clicking a cone shows its model, which the scene cues notice by polling and
 * answer, after a delay, by dropping the sugar boxes. Clicking a box tints the candy and starts
 * the spinning floss; the cues time that spin and then swap in the floss that can be collected.
 * Contacts with the floss take it layer by layer and grow the blob selected by `sugarBlob`, which
 * is only read here.
 */
#include "minigames/toymachines/CottonCandyProps.h"

#include <utility>

#include "engine/Animator.h"
#include "engine/BundleTypes.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Material.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "minigames/toymachines/CottonCandy_GM.h"
#include "ui/framework/UIUtils.h"
#include "util/CoreTransformExtensions.h"

using MiniGames::CottonCandy::CottonCandy_GM;
using MiniGames::CottonCandy::CottonCandyAudio;

namespace {

// Height of the horizontal plane on which `ConeMover` places the pointer's target.
constexpr float kConePlaneHeight = 0.838f;

// Scene references may be unset, so these helpers accept null: showing does nothing, and an unset
// object counts as hidden.
void PropShow(Engine::GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

bool PropShown(Engine::GameObject* object) { return object && object->activeSelf(); }

Engine::Animator* PropAnimatorOf(Engine::GameObject* object) {
  return object ? object->GetComponent<Engine::Animator>() : nullptr;
}

// A trigger can stay pending until a transition uses it. Clearing the opposite one stops an old
// request from playing after the new one.
void PropSwap(Engine::Animator* animator, const char* set, const char* cleared) {
  if (!animator) return;
  animator->SetTrigger(set);
  animator->ResetTrigger(cleared);
}

// The blob of the layer being made: `sugar`, `sugar2` or `sugar3`.
Engine::GameObject* PropCurrentBlob(CottonCandy_GM& cc) {
  // An index outside 0 to 2 gives null, which `PropAnimatorOf` passes on as no animator, so no
  // growth is triggered.
  switch (cc.sugarBlob) {
    case 0: return cc.sugar.get();
    case 1: return cc.sugar2.get();
    case 2: return cc.sugar3.get();
    default: return nullptr;
  }
}

}  // namespace

// --- member tables ---

Engine::MemberTable Cones::MakeMemberTable() {
  return Engine::MemberTableBuilder<Cones>("Cones").Field("myConeType", &Cones::myConeType).Field("cc", &Cones::cc).Build();
}
KVRT_BUNDLE_COMPONENT(Cones);

Engine::MemberTable ConeTilt::MakeMemberTable() {
  return Engine::MemberTableBuilder<ConeTilt>("ConeTilt")
      .Field("cone", &ConeTilt::cone)
      .Field("coneCollider", &ConeTilt::coneCollider)
      .Build();
}
KVRT_BUNDLE_COMPONENT(ConeTilt);

Engine::MemberTable ConeMover::MakeMemberTable() {
  return Engine::MemberTableBuilder<ConeMover>("ConeMover")
      .Field("moveSpeed", &ConeMover::moveSpeed)
      .Field("collisionLayer", &ConeMover::collisionLayer)
      .Build();
}
KVRT_BUNDLE_COMPONENT(ConeMover);

Engine::MemberTable BoxDrop::MakeMemberTable() {
  return Engine::MemberTableBuilder<BoxDrop>("BoxDrop").Field("cc", &BoxDrop::cc).Build();
}
KVRT_BUNDLE_COMPONENT(BoxDrop);

Engine::MemberTable SugarBoxes::MakeMemberTable() {
  return Engine::MemberTableBuilder<SugarBoxes>("SugarBoxes")
      .Field("mySugarColor", &SugarBoxes::mySugarColor)
      .Field("cc", &SugarBoxes::cc)
      .Build();
}
KVRT_BUNDLE_COMPONENT(SugarBoxes);

Engine::MemberTable Floss::MakeMemberTable() {
  return Engine::MemberTableBuilder<Floss>("Floss")
      .Field("topFloss", &Floss::topFloss)
      .Field("midFloss", &Floss::midFloss)
      .Field("bottomFloss", &Floss::bottomFloss)
      .Field("_topCounter", &Floss::_topCounter)
      .Field("cc", &Floss::cc)
      .Build();
}
KVRT_BUNDLE_COMPONENT(Floss);

Engine::MemberTable FlossSwitcher::MakeMemberTable() {
  return Engine::MemberTableBuilder<FlossSwitcher>("FlossSwitcher").Field("cc", &FlossSwitcher::cc).Build();
}
KVRT_BUNDLE_COMPONENT(FlossSwitcher);

Engine::MemberTable CottonCandySceneCues::MakeMemberTable() {
  using S = CottonCandySceneCues;
  return Engine::MemberTableBuilder<S>("CottonCandySceneCues")
      .Field("cc", &S::cc)
      .Field("boxDrop", &S::boxDrop)
      .Field("flossSwitcher", &S::flossSwitcher)
      .Field("boxSwitchSeconds", &S::boxSwitchSeconds)
      .Field("spinSeconds", &S::spinSeconds)
      .Build();
}
KVRT_BUNDLE_COMPONENT(CottonCandySceneCues);

// --- cones ---

int32_t Cones::ConeStyleOf(ConeType type) {
  // The result indexes `cones` in the game and is also stored as `coneStyle`. It does not follow
  // the order of the cases: Heart is 3 and Lightning is 2, so reordering the model list means
  // changing this mapping.
  switch (type) {
    case ConeType::Plain: return 0;
    case ConeType::RedStripe: return 1;
    case ConeType::Heart: return 3;
    case ConeType::Lightning: return 2;
    case ConeType::Star: return 4;
    case ConeType::PolkaDot: return 5;
  }
  // Reached for a value outside the listed types; `OnMouseDown` then leaves the models and
  // `coneStyle` alone.
  return -1;
}

void Cones::OnMouseDown() {
  // A click that lands on the interface must not also pick the cone behind it.
  if (UIUtils::InputOverUI()) return;
  CottonCandyAudio::PlayConeSelect();
  CottonCandy_GM* game = cc.get();
  const int32_t style = ConeStyleOf(myConeType);
  if (game && style >= 0) {
    // Showing the model is also what starts the box drop, because `CottonCandySceneCues` watches
    // these objects. A style beyond the list shows nothing but is still stored.
    if (static_cast<size_t>(style) < game->cones.size()) PropShow(game->cones[static_cast<size_t>(style)].get(), true);
    game->coneStyle = style;
  }
  gameObject()->SetActive(false);
  if (!game) return;
  PropShow(game->coneText.get(), false);
  if (Engine::Animator* stand = PropAnimatorOf(game->coneStand.get())) stand->SetTrigger("BoxSwitch");
  if (Engine::Animator* cam = game->mainCam ? PropAnimatorOf(game->mainCam->gameObject()) : nullptr)
    PropSwap(cam, "CameraTransition", "Reset");
}

// --- cone tilt and movement ---

void ConeTilt::OnMouseEnter() {
  CottonCandyAudio::PlayConeDown();
  // The collider is switched on when the pointer enters and off again when it leaves, alongside
  // the tilt.
  if (Engine::Collider* c = coneCollider.get()) c->SetEnabled(true);
}

void ConeTilt::OnMouseOver() { PropSwap(cone.get(), "Rotate_Down", "Rotate_Up"); }

void ConeTilt::OnMouseExit() {
  CottonCandyAudio::PlayConeUp();
  PropSwap(cone.get(), "Rotate_Up", "Rotate_Down");
  if (Engine::Collider* c = coneCollider.get()) c->SetEnabled(false);
}

// `Update` casts against this plane, so it has to be set up first.
void ConeMover::Start() { _intersectPlane = Engine::Plane(Engine::Vector3::up(), Engine::Vector3{0, kConePlaneHeight, 0}); }

void ConeMover::Update() {
  Engine::Camera* camera = Engine::Camera::main();
  if (!camera) return;
  const Engine::Ray ray = camera->ScreenPointToRay(Engine::Input::mousePosition());
  float enter = 0;
  // A ray that misses the plane gives no target, and the cone stays where it is.
  if (!_intersectPlane.Raycast(ray, enter)) return;
  const Engine::Vector3 target = ray.GetPoint(enter);
  // The step is capped by speed and frame time, without overshooting: at `moveSpeed` 2 and a frame
  // of 0.02 s the cone moves at most 0.04 units.
  transform()->SetPosition(
      Engine::Vector3::MoveTowards(transform()->position(), target, moveSpeed * Engine::Time::deltaTime()));
}

// --- sugar boxes ---

void BoxDrop::DropBoxes() {
  // The boxes appear one by one over later frames, while the flavour text shows at once.
  StartCoroutine(ActiveBox(this));
  if (CottonCandy_GM* game = cc.get()) PropShow(game->flavorText.get(), true);
}

Engine::Routine BoxDrop::ActiveBox(Engine::Ref<BoxDrop> self) {
  if (!self || !self->cc) co_return;
  auto& boxes = self->cc->sugarBoxes;
  const int n = static_cast<int>(boxes.size());
  // Shuffles in place by swapping each entry with itself or a later one: for three boxes, index 0
  // draws from 0 to 2, index 1 from 1 to 2, and index 2 stays. This reorders the game's own list,
  // so a position in it does not identify a flavour afterwards.
  for (int i = 0; i < n; ++i) std::swap(boxes[static_cast<size_t>(i)], boxes[static_cast<size_t>(Engine::Random::Range(i, n))]);
  for (int i = 0; i < n; ++i) {
    // The script or the game may be gone after a wait, so both are checked again before each box.
    // `n` is read once, so the list must keep its length until the last box is out.
    if (!self || !self->cc) co_return;
    PropShow(self->cc->sugarBoxes[static_cast<size_t>(i)].get(), true);
    co_yield Engine::WaitForSeconds{Engine::Random::Range(self->cc->minRand, self->cc->maxRand)};
  }
}

void BoxDrop::PlaySpinnerCottonEnter() { CottonCandyAudio::PlaySpinnerCottonEnter(); }

void SugarBoxes::OnMouseEnter() { CottonCandyAudio::PlayCottonRollover(); }

void SugarBoxes::OnMouseDown() {
  if (UIUtils::InputOverUI()) return;
  CottonCandyAudio::PlayCottonSelect();
  CottonCandy_GM* game = cc.get();
  if (!game) return;
  // Only a hidden floss starts a spin. Clicking another box during the spin changes the colour and
  // flavour without restarting the animation or its sound.
  if (!PropShown(game->animatedFloss.get())) {
    PropShow(game->animatedFloss.get(), true);
    if (Engine::Animator* spin = PropAnimatorOf(game->machineCenter.get())) {
      spin->SetTrigger("Machine_Spin");
      CottonCandyAudio::PlayCottonSpun();
    }
  }
  if (PropShown(game->floss.get())) PropShow(game->floss.get(), false);
  if (Engine::Material* m = game->machineMat.get()) m->SetColor(Engine::Color::white());
  if (Engine::Material* m = game->machineCenterMat.get()) m->SetColor(Engine::Color::white());
  PropShow(game->machineCollider.get(), true);
  const int32_t mine = static_cast<int32_t>(mySugarColor);
  // Without a colour for this box, the stored flavour and the tints stay as they were, but the
  // steps after this block still run.
  if (const Engine::Color* color = game->BoxColor(mine)) {
    if (Engine::Material* m = game->flossMaterial.get()) m->SetColor(*color);
    // Each layer sets its own channel and the later ones, leaving earlier picks intact. Picks A
    // then B give red A, green B, blue B; a third pick C changes only blue.
    switch (game->sugarBlob) {
      case 0:
        game->sugarFlavor1 = mine;
        SetCottonCandyColors(color, color, color);
        break;
      case 1:
        game->sugarFlavor2 = mine;
        SetCottonCandyColors(nullptr, color, color);
        break;
      case 2:
        game->sugarFlavor3 = mine;
        SetCottonCandyColors(nullptr, nullptr, color);
        break;
      default: break;
    }
  }
  game->SugarType();
  // Collection starts over for the new sugar; `Floss` raises this count when the bottom layer is
  // taken.
  game->endSugar = 0;
  PropShow(game->flavorText.get(), false);
}

void SugarBoxes::SetCottonCandyColors(const Engine::Color* red, const Engine::Color* green, const Engine::Color* blue) {
  CottonCandy_GM* game = cc.get();
  // A null colour below means that channel keeps its present tint. Whichever layer is being made,
  // the colours are applied from the transform of `sugar`.
  if (!game || !game->sugarMaterial || !game->sugar) return;
  Engine::Transform* root = game->sugar->transform();
  if (red) CoreTransformExtensions::SetAllChildColors(root, "_RedColor", *red, true);
  if (green) CoreTransformExtensions::SetAllChildColors(root, "_GreenColor", *green, true);
  if (blue) CoreTransformExtensions::SetAllChildColors(root, "_BlueColor", *blue, true);
}

// --- floss ---

void Floss::OnTriggerEnter(Engine::Collider* other) {
  if (!other || !other->CompareTag("Player")) return;
  CottonCandy_GM* game = cc.get();
  bool collected = false;
  // Layers come off from the top, paced by `_topCounter`. Starting at 0, the first contact takes
  // the top and its exit makes the count 1; the second takes the middle and its exit makes it 2;
  // the third takes the bottom. Because the count rises on exit, a contact that begins at 0 cannot
  // take the middle as well.
  if (PropShown(topFloss.get())) {
    PropShow(topFloss.get(), false);
    if (game) {
      if (game->sugarBlob == 0) {
        PropShow(game->sugar.get(), true);
      } else if (game->sugarBlob == 1) {
        // The new blob replaces the previous layer's, so the two are not shown together.
        PropShow(game->sugar2.get(), true);
        PropShow(game->sugar.get(), false);
      } else if (game->sugarBlob == 2) {
        PropShow(game->sugar3.get(), true);
        PropShow(game->sugar2.get(), false);
      }
    }
    collected = true;
  }
  if (PropShown(midFloss.get()) && _topCounter == 1) {
    PropShow(midFloss.get(), false);
    if (game)
      if (Engine::Animator* blob = PropAnimatorOf(PropCurrentBlob(*game))) blob->SetTrigger("Grow2");
    collected = true;
  }
  if (PropShown(bottomFloss.get()) && _topCounter == 2) {
    PropShow(bottomFloss.get(), false);
    if (game) {
      if (Engine::Animator* blob = PropAnimatorOf(PropCurrentBlob(*game))) blob->SetTrigger("Grow3");
      game->endSugar += 1;
    }
    collected = true;
  }
  // With the bottom layer hidden or unset, the count returns to 0.
  if (!PropShown(bottomFloss.get())) _topCounter = 0;
  if (collected) CottonCandyAudio::PlayCottonGet();
  // This happens on every contact by the player, even when no layer was collected.
  if (game)
    for (const auto& c : game->boxColliders)
      if (Engine::Collider* collider = c.get()) collider->SetEnabled(false);
}

void Floss::OnTriggerExit(Engine::Collider*) { _topCounter += 1; }

void FlossSwitcher::ChangeFloss() {
  CottonCandy_GM* game = cc.get();
  if (!game) return;
  PropShow(game->flossCollision.get(), true);
  // Hiding the spinning floss lets the next box click start a new spin, and lets the cues see that
  // spin as new.
  PropShow(game->animatedFloss.get(), false);
  PropShow(game->floss.get(), true);
  // Drops a spin request still pending, so the machine does not start again by itself.
  if (Engine::Animator* spin = PropAnimatorOf(game->machineCenter.get())) spin->ResetTrigger("Machine_Spin");
}

// --- scene cues ---

void CottonCandySceneCues::Update() {
  CottonCandy_GM* game = cc.get();
  if (!game) return;
  const float dt = Engine::Time::deltaTime();
  bool coneShown = false;
  // The cone choice is found by polling the models, so `Cones` needs no reference to this script.
  for (const auto& model : game->cones) coneShown = coneShown || PropShown(model.get());
  // With no cone shown, a pending drop is cancelled and the next cone can arm a new one.
  if (!coneShown) {
    _dropped = false;
    _dropIn = -1;
  } else if (!_dropped) {
    // The flag limits the drop to one for as long as a cone stays visible.
    _dropped = true;
    _dropIn = boxSwitchSeconds;
  }
  // A negative value means the timer is idle. It already counts down in the frame that arms it:
  // 1.0 s with frames of 0.4 s goes to 0.6, 0.2 and -0.2, firing in the third frame. A delay of 0
  // fires at once.
  if (_dropIn >= 0 && (_dropIn -= dt) <= 0) {
    _dropIn = -1;
    if (BoxDrop* drop = boxDrop.get()) drop->DropBoxes();
  }
  const bool spinning = PropShown(game->animatedFloss.get());
  // Only the change from hidden to shown starts the timer; restarting it in each spinning frame
  // would keep it from running out.
  if (spinning && !_spinning) _switchIn = spinSeconds;
  _spinning = spinning;
  if (_switchIn >= 0 && (_switchIn -= dt) <= 0) {
    _switchIn = -1;
    if (FlossSwitcher* switcher = flossSwitcher.get()) switcher->ChangeFloss();
  }
}
