/*
 * Runs a smoothie game in which fruit falls and a cup, moved sideways by the player, has to catch
 * the chosen flavour. GameFlow is the spine: it waits for a flavour, announces it, runs PlayGame
 * until the cup is full, then stores an emote and leaves. Other code steers it through fields that
 * the routines poll: the flavour buttons set _flavor through setFlavor, and the cup's trigger
 * reports to onFruitCatch, which sets _gameFinished. The fill layers on show mirror _fruitsCaught,
 * so the two have to change together.
 */
#include "minigames/toymachines/SMGameManager.h"

#include <algorithm>

#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "engine/BundleTypes.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Material.h"
#include "engine/MemberTableBuilder.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Rigidbody.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "ui/framework/UIUtils.h"
#include "util/CoreParticleSystemExtensions.h"
#include "util/SharedUtils.h"
#include "util/core/CoreSharedUtils.h"

namespace {
// Negative, so the push is downwards; SMFruit copies it into its acceleration.
constexpr float kSmoothieFruitForceY = -7;
}  // namespace

namespace MiniGames::SmoothieMachine {

namespace {

using Flavor = SMGameManager::SMFlavor;

// Both the number of fill layers under the cup and the number of right catches that ends the game.
constexpr int32_t kSmoothieLayers = 5;
constexpr float kSmoothieSpawnY = 4;

// Takes a null parent and returns null for a missing child, so lookups can be chained without a
// check between them.
Engine::GameObject* SmoothieChild(Engine::GameObject* parent, std::string_view name) {
  if (!parent) return nullptr;
  Engine::Transform* t = parent->transform()->Find(name);
  return t ? t->gameObject() : nullptr;
}

}  // namespace

Engine::MemberTable SmoothieData::MakeMemberTable() {
  return Engine::MemberTableBuilder<SmoothieData>("MiniGames.SmoothieMachine.SmoothieData").Build();
}

Engine::MemberTable SMAudio::MakeMemberTable() {
  using A = SMAudio;
  return Engine::MemberTableBuilder<A>("MiniGames.SmoothieMachine.SMAudio")
      .Field("cupFillPopup", &A::cupFillPopup)
      .Field("enjoy", &A::enjoy)
      .Field("fruitCorrect", &A::fruitCorrect)
      .Field("fruitWrong", &A::fruitWrong)
      .Field("fruitAppear", &A::fruitAppear)
      .Field("flavorPopup", &A::flavorPopup)
      .Build();
}
KVRT_BUNDLE_COMPONENT(SMAudio);

Engine::MemberTable SMGameManager::MakeMemberTable() {
  using C = SMGameManager;
  return Engine::MemberTableBuilder<C>("MiniGames.SmoothieMachine.SMGameManager")
      .Base<::MiniGameBase>()
      .Field("enjoyText", &C::enjoyText)
      .Field("closeButton", &C::closeButton)
      .Field("uiManager", &C::uiManager)
      .Field("smoothieMachineObject", &C::smoothieMachineObject)
      .Field("fruitHighlight", &C::fruitHighlight)
      .Field("smoothieSplash", &C::smoothieSplash)
      .Field("smoothieCup", &C::smoothieCup)
      .Field("smGrape", &C::smGrape)
      .Field("smBanana", &C::smBanana)
      .Field("smStrawberry", &C::smStrawberry)
      .Field("smOrange", &C::smOrange)
      .Field("cam", &C::cam)
      .Field("keyboardCupMoveSpeed", &C::keyboardCupMoveSpeed)
      .Build();
}
KVRT_BUNDLE_COMPONENT(SMGameManager);

Engine::MemberTable SMUIManager::MakeMemberTable() {
  using U = SMUIManager;
  using Object = Engine::Ref<Engine::GameObject>;
  return Engine::MemberTableBuilder<U>("MiniGames.SmoothieMachine.SMUIManager")
      .Field("popup_pickAFlavor", &U::popup_pickAFlavor)
      .Field("popup_fillYourCupWith", &U::popup_fillYourCupWith)
      .Field("grp_currentFruitIcon", &U::grp_currentFruitIcon)
      .Field("spr_banana", &U::spr_banana)
      .Field("spr_strawberry", &U::spr_strawberry)
      .Field("spr_orange", &U::spr_orange)
      .Field("spr_grape", &U::spr_grape)
      .Field("icn_banana", &U::icn_banana)
      .Field("icn_strawberry", &U::icn_strawberry)
      .Field("icn_orange", &U::icn_orange)
      .Field("icn_grape", &U::icn_grape)
      .Field<Object>("popup_QuitConfirmation", &U::popup_QuitConfirmation)
      .Field<int32_t>("popup_QuitConfirmationTweenIn", &U::popup_QuitConfirmationTweenIn)
      .Field<int32_t>("popup_QuitConfirmationTweenOut", &U::popup_QuitConfirmationTweenOut)
      .Build();
}
KVRT_BUNDLE_COMPONENT(SMUIManager);

Engine::MemberTable SMUIActions::MakeMemberTable() {
  return Engine::MemberTableBuilder<SMUIActions>("MiniGames.SmoothieMachine.SMUIActions").Build();
}
KVRT_BUNDLE_COMPONENT(SMUIActions);

Engine::MemberTable SMCup::MakeMemberTable() {
  return Engine::MemberTableBuilder<SMCup>("MiniGames.SmoothieMachine.SMCup").Build();
}
KVRT_BUNDLE_COMPONENT(SMCup);

Engine::MemberTable SMSmoothieMachine::MakeMemberTable() {
  return Engine::MemberTableBuilder<SMSmoothieMachine>("MiniGames.SmoothieMachine.SMSmoothieMachine").Build();
}
KVRT_BUNDLE_COMPONENT(SMSmoothieMachine);

// --- sounds ---

void SMAudio::PlayCupFillPopup() { ToyMachines::PlaySound(&SMAudio::cupFillPopup); }
void SMAudio::PlayEnjoy() { ToyMachines::PlaySound(&SMAudio::enjoy); }
void SMAudio::PlayFruitCorrect() { ToyMachines::PlaySound(&SMAudio::fruitCorrect); }
void SMAudio::PlayFruitWrong() { ToyMachines::PlaySound(&SMAudio::fruitWrong); }
void SMAudio::PlayFruitAppear() { ToyMachines::PlaySound(&SMAudio::fruitAppear); }
void SMAudio::PlayFlavorPopup() { ToyMachines::PlaySound(&SMAudio::flavorPopup); }

// --- flavours ---

Engine::Color SMGameManager::FlavorColor(SMFlavor flavor) {
  switch (flavor) {
    case Flavor::SMFlavor_Strawberry: return {0.914f, 0.078f, 0.078f, 1};
    case Flavor::SMFlavor_Orange: return {1, 0.435f, 0, 1};
    case Flavor::SMFlavor_Grape: return {0.494f, 0.071f, 0.682f, 1};
    case Flavor::SMFlavor_Banana: return {1, 0.804f, 0, 1};
    // Reached by a value outside the four flavours, such as SMFlavor_None.
    default: return {1, 0, 0, 1};
  }
}

const char* SMGameManager::HighlightName(SMFlavor flavor) {
  switch (flavor) {
    case Flavor::SMFlavor_Orange: return "SM_Orange_Highlight";
    case Flavor::SMFlavor_Grape: return "SM_Grape_Highlight";
    case Flavor::SMFlavor_Banana: return "SM_Banana_Highlight";
    default: return "SM_Strawberry_Highlight";
  }
}

// Layers count from 1, so layer 3 is the child Smoothie_03 of the cup's Smoothie object. The zero
// is fixed text, which suits single digits only. Asking for a layer the cup lacks gives null.
Engine::GameObject* SMGameManager::FillLayer(int32_t number) const {
  Engine::GameObject* layers = SmoothieChild(smoothieCup.get(), "Smoothie");
  return SmoothieChild(layers, "Smoothie_0" + std::to_string(number));
}

// --- life cycle ---

void SMGameManager::MStart() {
  MiniGames::MiniGameBase<SMGameManager, SmoothieData>::MStart();
  ToyMachines::BindButton(closeButton.get(), nullptr, this, &SMGameManager::BtnClicked_TryClose);
  Init();
}

// Puts the round's state back to its start. It does not touch the fill layers or highlights;
// ResetGame hides those.
void SMGameManager::Init() {
  ToyMachines::Show(enjoyText.get(), false);
  _flavor = Flavor::SMFlavor_None;
  _fallingFruits = {};
  _fallingFruitsIndex = 0;
  _fruitsCaught = 0;
  ShowCloseButton();
}

void SMGameManager::StartGame() {
  ::MiniGameBase::StartGame();
  // The flow runs beside the frame loop from here on, so StartGame returns at once.
  StartCoroutine(GameFlow(this));
}

void SMGameManager::ExitGame() { ::MiniGameBase::ExitGame(); }

// Storing the flavour is what releases GameFlow from its wait. The rest dresses the scene to
// match: the highlight, the fill layers and the splash.
void SMGameManager::setFlavor(SMFlavor flavor) {
  _flavor = flavor;
  ToyMachines::Show(SmoothieChild(fruitHighlight.get(), HighlightName(flavor)), true);
  const Engine::Color color = FlavorColor(flavor);
  // Layers that are still hidden are coloured now, so onFruitCatch only has to switch them on.
  for (int32_t n = 1; n <= kSmoothieLayers; ++n)
    if (Engine::GameObject* layer = FillLayer(n))
      if (auto* renderer = layer->GetComponent<Engine::MeshRenderer>())
        if (Engine::Material* m = renderer->material()) m->SetColor(color);
  Engine::GameObject* splash = smoothieSplash.get();
  // The splash object is the template that onFruitCatch copies, so colouring it here gives later
  // copies the flavour's colour.
  for (Engine::GameObject* o : {splash, SmoothieChild(splash, "Goop")})
    if (auto* particles = o ? o->GetComponent<Engine::ParticleSystem>() : nullptr)
      CoreParticleSystemExtensions::SetStartColor(particles, color);
}

void SMGameManager::spawnFruit(SMFlavor flavor) {
  // Strawberry is the starting choice, so a value that matches none of the tests below drops a
  // strawberry.
  Engine::GameObject* source = smStrawberry.get();
  if (flavor == Flavor::SMFlavor_Orange) source = smOrange.get();
  if (flavor == Flavor::SMFlavor_Grape) source = smGrape.get();
  if (flavor == Flavor::SMFlavor_Banana) source = smBanana.get();
  if (!source) {
    Dbg::LogError("Smoothie machine: no fruit template for flavour " + std::to_string(static_cast<int32_t>(flavor)));
    return;
  }
  Engine::GameObject* fruit = Engine::GameObject::Instantiate(*source);
  // A random value from 0 to 1 gives a strip 3 units wide that starts at the cup's left limit.
  // Widening the cup's range means changing the 3 as well, or fruit will not fall over all of it.
  const float x = Engine::Random::value() * 3 - kCupBound;
  fruit->transform()->SetPosition({x, kSmoothieSpawnY, source->transform()->position().z});
  fruit->SetActive(true);
  // The array is used as a ring: the next slot holds the oldest fruit, which is removed if it
  // still exists. This caps the number of tracked fruits at the array's size and clears away those
  // that onFruitLand has only hidden.
  auto& slot = _fallingFruits[static_cast<size_t>(_fallingFruitsIndex)];
  if (Engine::GameObject* old = slot.get()) {
    old->SetActive(false);
    Engine::Object::Destroy(old);
  }
  slot = fruit;
  _fallingFruitsIndex = (_fallingFruitsIndex + 1) % static_cast<int32_t>(_fallingFruits.size());
  SMAudio::PlayFruitAppear();
}

void SMGameManager::onFruitCatch(const std::string& caughtName) {
  // Fruit can still drop into the cup after the last layer is filled. Ignoring it keeps the count
  // from passing the last layer or falling back after the win.
  if (_gameFinished) return;
  const auto index = static_cast<size_t>(_flavor);
  // Looks for the flavour's name anywhere in the object's name, so a copy whose name carries extra
  // text still matches. A flavour without a name in the list fails the first test and the catch
  // counts as wrong.
  if (index < _fruitNames.size() && caughtName.find(_fruitNames[index]) != std::string::npos) {
    ++_fruitsCaught;
    // The count goes up first because layers are numbered from 1: the first catch shows layer 1.
    ToyMachines::Show(FillLayer(_fruitsCaught), true);
    SMAudio::PlayFruitCorrect();
    if (_fruitsCaught >= kSmoothieLayers) _gameFinished = true;
    return;
  }
  if (Engine::GameObject* splash = smoothieSplash.get()) {
    Engine::GameObject* copy = Engine::GameObject::Instantiate(*splash);
    copy->SetActive(true);
    Engine::Vector3 p = copy->transform()->position();
    // Only x follows the cup; height and depth stay as the template has them.
    if (smoothieCup) p.x = smoothieCup->transform()->position().x;
    copy->transform()->SetPosition(p);
  }
  // A wrong fruit costs one layer. With 3 caught the count drops to 2 and layer 3 is hidden. With
  // none caught it stays at 0, and hiding layer 1 changes nothing as it is not on show.
  _fruitsCaught = std::max(0, _fruitsCaught - 1);
  ToyMachines::Show(FillLayer(_fruitsCaught + 1), false);
  SMAudio::PlayFruitWrong();
}

// The fruit is hidden rather than destroyed, and stays in its ring slot until spawnFruit needs
// that slot.
void SMGameManager::onFruitLand(Engine::GameObject* fruit) { ToyMachines::Show(fruit, false); }

void SMGameManager::ShowCloseButton() {
  ToyMachines::Show(closeButton.get(), true);
  // HideCloseButton also takes the flavour popup away. While GameFlow still waits for a choice,
  // the popup has to come back or the player could not pick.
  if (_waitingForPickAFlavor)
    if (SMUIManager* ui = uiManager.get()) ui->showPickAFlavor();
}

void SMGameManager::HideCloseButton() {
  ToyMachines::Show(closeButton.get(), false);
  if (SMUIManager* ui = uiManager.get()) {
    SharedUtils::SetActiveUI(ui->popup_fillYourCupWith.get(), false);
    SharedUtils::SetActiveUI(ui->popup_pickAFlavor.get(), false);
    SharedUtils::SetActiveUI(ui->grp_currentFruitIcon.get(), false);
  }
}

// Asks before leaving: the game is paused, its own popups make way, and the quit question comes
// up. The test avoids pausing a game that is already paused.
void SMGameManager::BtnClicked_TryClose() {
  if (!IsPaused()) Pause();
  HideCloseButton();
  if (SMUIManager* ui = uiManager.get()) ui->ShowQuitConfirmation();
}

void SMGameManager::RestartGame() {
  // The old GameFlow has to end first, or it would go on beside the one StartGame launches.
  StopAllCoroutines();
  // Cleared before Init, whose ShowCloseButton would otherwise open the flavour popup at once.
  _waitingForPickAFlavor = false;
  // Has to come before Init, which sets to zero the catch count that ResetGame uses to find the
  // layers to hide.
  ResetGame();
  Init();
  StartGame();
}

void SMGameManager::ResetGame() {
  if (SMUIManager* ui = uiManager.get()) {
    SharedUtils::SetActiveUI(ui->grp_currentFruitIcon.get(), false);
    for (const auto* o : {&ui->spr_banana, &ui->spr_strawberry, &ui->spr_orange, &ui->spr_grape, &ui->icn_banana,
                          &ui->icn_strawberry, &ui->icn_orange, &ui->icn_grape})
      CoreSharedUtils::SetActive(o->get(), false);
  }
  // Highlights of all four flavours go off, so it does not matter which one was chosen.
  for (Flavor f : {Flavor::SMFlavor_Strawberry, Flavor::SMFlavor_Orange, Flavor::SMFlavor_Grape, Flavor::SMFlavor_Banana})
    ToyMachines::Show(SmoothieChild(fruitHighlight.get(), HighlightName(f)), false);
  for (int32_t n = 1; n <= _fruitsCaught; ++n) ToyMachines::Show(FillLayer(n), false);
}

// Called once per frame by PlayGame, so the cup moves only while fruit is falling. A held pointer
// wins over the keyboard.
void SMGameManager::MoveCup(float deltaTime) {
  Engine::GameObject* cup = smoothieCup.get();
  if (!cup) return;
  Engine::Vector3 p = cup->transform()->position();
  if (Engine::Input::GetMouseButton(0) && cam) {
    // ScreenToWorldPoint needs to know how far from the camera the point lies. Projecting the
    // offset to the cup onto the camera's forward direction gives the cup's depth, so the x that
    // comes back is right for the plane the cup is in.
    const float depth = Engine::Vector3::Dot(p - cam->transform()->position(), cam->transform()->forward());
    const Engine::Vector3 pointer = Engine::Input::mousePosition();
    p.x = cam->ScreenToWorldPoint({pointer.x, pointer.y, depth}).x;
  } else if (const float axis = Engine::Input::GetAxisRaw("Horizontal"); axis != 0) {
    // Scaled by the frame time, so the speed is in units per second at any frame rate.
    p.x += axis * deltaTime * keyboardCupMoveSpeed;
  }
  // Applies to both kinds of input: a pointer beyond the edge leaves the cup at its limit.
  p.x = std::clamp(p.x, -kCupBound, kCupBound);
  cup->transform()->SetPosition(p);
}

// Holds the manager by Ref and tests it after each wait before using it, because the scene may be
// gone when the routine resumes.
Engine::Routine SMGameManager::GameFlow(Engine::Ref<SMGameManager> self) {
  co_yield Engine::WaitForSeconds{0.5f};
  co_yield Engine::WaitForSeconds{0.5f};
  if (!self) co_return;
  if (SMUIManager* ui = self->uiManager.get()) ui->showPickAFlavor();
  // From here ShowCloseButton knows to bring the popup back; the flag drops as soon as a flavour
  // is set.
  self->_waitingForPickAFlavor = true;
  while (self && self->_flavor == Flavor::SMFlavor_None) co_yield nullptr;
  if (!self) co_return;
  // Copied now, so the emote at the end uses this choice.
  const int32_t choice = static_cast<int32_t>(self->_flavor);
  self->_waitingForPickAFlavor = false;
  if (SMUIManager* ui = self->uiManager.get()) ui->hidePickAFlavor();
  ToyMachines::Show(SmoothieChild(self->smoothieMachineObject.get(), "Machine_Lights"), true);
  ToyMachines::Show(SmoothieChild(self->smoothieMachineObject.get(), "Rays"), true);
  co_yield Engine::WaitForSeconds{1};
  if (!self) co_return;
  if (SMUIManager* ui = self->uiManager.get()) ui->showFillYourCup(self->_flavor);
  SMAudio::PlayCupFillPopup();
  co_yield Engine::WaitForSeconds{3};
  if (!self) co_return;
  if (SMUIManager* ui = self->uiManager.get()) ui->hideFillYourCup();
  Engine::Routine play = PlayGame(self);
  // Yielding the inner routine holds this one until PlayGame ends. From there to the exit takes 1
  // + 0.25 + 2.5, or 3.75 seconds.
  co_yield std::move(play);
  co_yield Engine::WaitForSeconds{1};
  if (!self) co_return;
  self->HideCloseButton();
  self->GameOver(EWinCondition::NOT_AVAILABLE);
  SMAudio::PlayEnjoy();
  co_yield Engine::WaitForSeconds{0.25f};
  if (!self) co_return;
  ToyMachines::Show(self->enjoyText.get(), true);
  // The helper takes a list of indices and packs it into one number, so the single choice is
  // passed as a list of one.
  const int32_t one[] = {choice};
  const std::string data = std::to_string(SharedUtils::GetIntFromPersistentEmoteIndices(one));
  SetPersistentEmote(kEmoteDefId, data);
  DBG_LOG("#Smoothie# the smoothie is done: emote " + std::string(kEmoteDefId) + " data " + data);
  co_yield Engine::WaitForSeconds{2.5f};
  if (self) self->ExitGame();
}

// Plays until onFruitCatch sets _gameFinished. There is no time limit and no way to lose: wrong
// fruit only takes layers away.
Engine::Routine SMGameManager::PlayGame(Engine::Ref<SMGameManager> self) {
  if (!self) co_return;
  self->_gameFinished = false;
  // Starting at zero makes the first fruit drop on the first frame.
  self->_timer = 0;
  while (self && !self->_gameFinished) {
    const float dt = Engine::Time::deltaTime();
    self->MoveCup(dt);
    self->_timer -= dt;
    if (self->_timer <= 0) {
      // Five equal shares for four flavours: 0 to 3 name a flavour directly and the fifth share
      // goes to the chosen one, which therefore comes up twice as often as another. A random value
      // of 0.3 gives 1, while 0.85 gives 4 and so the chosen flavour. Testing for 4 or more also
      // covers a random value of exactly 1, which gives 5.
      int32_t k = static_cast<int32_t>(Engine::Random::value() * 5);
      if (k >= 4) k = static_cast<int32_t>(self->_flavor);
      self->spawnFruit(static_cast<Flavor>(k));
      // The next fruit follows after half a second to a second.
      self->_timer = Engine::Random::value() * 0.5f + 0.5f;
    }
    co_yield nullptr;
  }
}

// --- the interface ---

void SMUIManager::Start() {
  Engine::GameObject* flavours = popup_pickAFlavor.get();
  ToyMachines::BindButton(flavours, "btn_Strawberry", this, &SMUIManager::onPickStrawberry);
  ToyMachines::BindButton(flavours, "btn_Orange", this, &SMUIManager::onPickOrange);
  ToyMachines::BindButton(flavours, "btn_Grape", this, &SMUIManager::onPickGrape);
  ToyMachines::BindButton(flavours, "btn_Banana", this, &SMUIManager::onPickBanana);
  BindQuitButtons(this);
  // Kept for the flavour buttons, which do nothing if there was no manager at this point.
  _game = SMGameManager::instance();
  if (SMGameManager* game = _game.get()) game->HideCloseButton();
}

void SMUIManager::showPickAFlavor() {
  SharedUtils::SetActiveUI(popup_pickAFlavor.get(), true);
  UIUtils::PlayTweenGroup(gameObject(), 2, true, true);
  SMAudio::PlayFlavorPopup();
}

void SMUIManager::hidePickAFlavor() { SharedUtils::SetActiveUI(popup_pickAFlavor.get(), false); }

// Shows two things with different lifetimes: the popup goes when hideFillYourCup is called, while
// the fruit icon stays up during play as a reminder until HideCloseButton or ResetGame hides its
// group.
void SMUIManager::showFillYourCup(SMGameManager::SMFlavor flavor) {
  SharedUtils::SetActiveUI(grp_currentFruitIcon.get(), true);
  SharedUtils::SetActiveUI(popup_fillYourCupWith.get(), true);
  UIUtils::PlayTweenGroup(gameObject(), 3, true, true);
  UIUtils::PlayTweenGroup(gameObject(), 4, true, true);
  Engine::GameObject* picture = nullptr;
  Engine::GameObject* icon = nullptr;
  switch (flavor) {
    case Flavor::SMFlavor_Strawberry: picture = spr_strawberry.get(), icon = icn_strawberry.get(); break;
    case Flavor::SMFlavor_Orange: picture = spr_orange.get(), icon = icn_orange.get(); break;
    case Flavor::SMFlavor_Grape: picture = spr_grape.get(), icon = icn_grape.get(); break;
    case Flavor::SMFlavor_Banana: picture = spr_banana.get(), icon = icn_banana.get(); break;
    default: break;
  }
  CoreSharedUtils::SetActive(picture, true);
  CoreSharedUtils::SetActive(icon, true);
}

void SMUIManager::hideFillYourCup() { SharedUtils::SetActiveUI(popup_fillYourCupWith.get(), false); }

// The four handlers only pass on the flavour. Closing the popup is left to GameFlow, which does so
// once it sees the choice.
void SMUIManager::onPickStrawberry() {
  if (SMGameManager* game = _game.get()) game->setFlavor(Flavor::SMFlavor_Strawberry);
}
void SMUIManager::onPickOrange() {
  if (SMGameManager* game = _game.get()) game->setFlavor(Flavor::SMFlavor_Orange);
}
void SMUIManager::onPickGrape() {
  if (SMGameManager* game = _game.get()) game->setFlavor(Flavor::SMFlavor_Grape);
}
void SMUIManager::onPickBanana() {
  if (SMGameManager* game = _game.get()) game->setFlavor(Flavor::SMFlavor_Banana);
}

void SMUIManager::ResetUI() {
  if (SMGameManager* game = _game.get()) game->HideCloseButton();
}

// --- popup hooks and triggers ---

void SMUIActions::ButtonGreen(MiniGamePopupType) { ToyMachines::Restart(SMGameManager::instance()); }
// The popup type is ignored, so these buttons act the same whichever popup they are pressed in.
void SMUIActions::ButtonRed(MiniGamePopupType) { ToyMachines::Leave(SMGameManager::instance()); }
void SMUIActions::ButtonX(MiniGamePopupType) { ToyMachines::Resume(SMGameManager::instance()); }

void SMCup::OnTriggerEnter(Engine::Collider* other) {
  if (!other || !other->gameObject()) return;
  // The catch is reported before the object is destroyed, while its name can still be read. The
  // fruit goes whether or not the catch counted, so each one scores at most once.
  if (SMGameManager* game = SMGameManager::instance()) game->onFruitCatch(other->gameObject()->name());
  Engine::Object::Destroy(other->gameObject());
}

// Catches what the cup missed. A landed fruit costs nothing.
void SMSmoothieMachine::OnTriggerEnter(Engine::Collider* other) {
  if (!other || !other->gameObject()) return;
  if (SMGameManager* game = SMGameManager::instance()) game->onFruitLand(other->gameObject());
}

}  // namespace MiniGames::SmoothieMachine

Engine::MemberTable SMFruit::MakeMemberTable() {
  return Engine::MemberTableBuilder<SMFruit>("SMFruit")
      .Field("rigidBody", &SMFruit::rigidBody)
      .Field("acceleration", &SMFruit::acceleration)
      .Build();
}
KVRT_BUNDLE_COMPONENT(SMFruit);

// Overwrites both fields, so values loaded through the member table do not last past this point.
void SMFruit::Start() {
  rigidBody = gameObject()->GetComponent<Engine::Rigidbody>();
  acceleration = {0, kSmoothieFruitForceY, 0};
}

void SMFruit::FixedUpdate() {
  // A force acts for one physics step only, so it is added again in each one to keep the fruit
  // speeding up.
  if (Engine::Rigidbody* body = rigidBody.get()) body->AddForce(acceleration);
}
