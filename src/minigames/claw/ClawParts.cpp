// The stick bridge reads the on-screen joystick widget of the input windows (ui/input).
#include "minigames/claw/ClawParts.h"

#include "data/charts/DenAccessoryChartData.h"
#include "data/defs/DenDefs.h"
#include "engine/BundleTypes.h"
#include "engine/Animation.h"
#include "engine/BundleTypes.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "minigames/claw/Claw3DGameManager.h"
#include "minigames/framework/MiniGamePopupUIManager.h"
#include "ui/widgets/UIJoystick.h"
#include "util/CoreTransformExtensions.h"
#include "util/SharedUtils.h"

namespace MiniGames::ClawMachine {

namespace {
// Subtracted from the model's start height, so a start of 1.5 gives a pressed height of 1.4.
constexpr float kClawButtonTravel = 0.1f;
}  // namespace

void ClawJoystickHandler::MAwake() {
  MiniGameObject::MAwake();
  // Both references are cached here so that MUpdate only has to read them.
  gameManager = Claw3DGameManager::instance();
  joystick = GetComponent<UIJoystick>();
}

void ClawJoystickHandler::MUpdate() {
  MiniGameObject::MUpdate();
  Claw3DGameManager* game = gameManager.get();
  const UIJoystick* stick = joystick.get();
  // If either reference is null the copy is skipped and joystickPos keeps its last value.
  if (game && stick) game->joystickPos = stick->position;
}

Engine::MemberTable ClawButtonHandler::MakeMemberTable() {
  using B = ClawButtonHandler;
  return Engine::MemberTableBuilder<B>("MiniGames.ClawMachine.ClawButtonHandler")
      .Field("button", &B::button)
      .Build();
}
KVRT_BUNDLE_COMPONENT(ClawButtonHandler);

void ClawButtonHandler::Start() {
  // With no model assigned the start position keeps its default, which does no harm because Update
  // tests the same reference before using it.
  if (Engine::Transform* model = button.get()) buttonStartPos = model->position();
  buttonDownYPos = buttonStartPos.y - kClawButtonTravel;
}

void ClawButtonHandler::Update() {
  // The game is looked up again each frame until an instance exists. The frame that finds it
  // returns early, so the model first follows the press flag one frame later.
  if (!gameManager.get()) {
    gameManager = Claw3DGameManager::instance();
    _gameStart = gameManager.get() != nullptr;
    return;
  }
  // The height is written every frame from the flag, so OnPress only has to store a bool. x and z
  // stay at their start values.
  if (Engine::Transform* model = button.get())
    model->SetPosition({buttonStartPos.x, _buttonDown ? buttonDownYPos : buttonStartPos.y, buttonStartPos.z});
}

void ClawUIEventHandler::Start() { MiniGamePopupUIManager::UseMiniGameUICamera(true); }

void ClawButtonBlink::SetButtonLight(bool on) {
  auto* renderer = GetComponent<Engine::Renderer>();
  // A missing renderer or material leaves the light as it was.
  if (Engine::Material* material = renderer ? renderer->material() : nullptr)
    material->SetMainTextureOffset(on ? Engine::Vector2{0, 0} : Engine::Vector2{0.5f, 0});
}

Engine::MemberTable ClawPlushies::MakeMemberTable() {
  using P = ClawPlushies;
  return Engine::MemberTableBuilder<P>("ClawPlushies").Field("plushieAnim", &P::plushieAnim).Build();
}
KVRT_BUNDLE_COMPONENT(ClawPlushies);

void ClawPlushies::OnTriggerEnter(Engine::Collider* other) {
  // The null test comes first because CompareTag is called through the pointer. Colliders with
  // other tags leave the animation alone.
  if (other && other->CompareTag("Player"))
    if (Engine::Animation* anim = plushieAnim.get()) anim->Play("Plushie_Down");
}

void ClawPlushies::OnTriggerExit(Engine::Collider* other) {
  if (other && other->CompareTag("Player"))
    if (Engine::Animation* anim = plushieAnim.get()) anim->Play("Plushie_Up");
}

}  // namespace MiniGames::ClawMachine

namespace MiniGames::Claw {

Engine::MemberTable RandomColorFromDenAccessoryDef::MakeMemberTable() {
  using R = RandomColorFromDenAccessoryDef;
  return Engine::MemberTableBuilder<R>("MiniGames.Claw.RandomColorFromDenAccessoryDef")
      .Field("denDefId", &R::denDefId)
      .Build();
}
KVRT_BUNDLE_COMPONENT(RandomColorFromDenAccessoryDef);

void RandomColorFromDenAccessoryDef::Start() {
  // Runs before the lookup, so the materials are split even when no definition is found.
  CoreTransformExtensions::SplitAllMaterials(transform());
  const auto def =
      DenAccessoryChartData::HasInstance() ? DenAccessoryChartData::GetDefWithDefID(denDefId, false) : nullptr;
  // A chart that is not loaded and an unknown denDefId both end here, and the object keeps its
  // colours.
  if (!def) return;
  const int32_t sets = static_cast<int32_t>(def->colorDefIDs.size());
  int32_t chosen = 0;
  // With no colour sets the index is 0 and no random number is drawn. `chosen` is not read after
  // the call.
  SharedUtils::ChangeColor(gameObject(), def.get(), sets > 0 ? Engine::Random::Range(0, sets) : 0, chosen, true);
}

}  // namespace MiniGames::Claw
