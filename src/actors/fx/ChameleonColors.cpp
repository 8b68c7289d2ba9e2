/*
 * Drives the colour blend of a pet's body material. Start builds the sampling textures, stores the
 * original colours and finds out whose model this is; Update then compares the animator's speed
 * with a threshold and calls MorphIn or MorphOut on a change of state. MorphIn waits, samples
 * through the camera and blends part of the way; MorphOut blends back at once towards the stored
 * colours. Both end in MorphColors, which starts from whatever colours the material has at that
 * moment.
 */
#include "actors/fx/ChameleonColors.h"

#include <algorithm>

#include "actors/ActorBase.h"
#include "actors/Actor_Pet.h"
#include "engine/Animator.h"
#include "engine/Asset.h"
#include "engine/BundleTypes.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Renderer.h"
#include "engine/RenderTexture.h"
#include "engine/Texture2D.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "util/GetLayer.h"

using Engine::Color;
using Engine::Ref;

Engine::MemberTable ChameleonColors::MakeMemberTable() {
  using C = ChameleonColors;
  return Engine::MemberTableBuilder<C>("ChameleonColors")
      .Field("samplerCam", &C::samplerCam)
      .Field("bodyMesh", &C::bodyMesh)
      .Field("animator", &C::animator)
      .Field("morphDelay", &C::morphDelay)
      .Field("morphInDuration", &C::morphInDuration)
      .Field("morphOutDuration", &C::morphOutDuration)
      .Field("morphPercent", &C::morphPercent)
      .Build();
}
KVRT_BUNDLE_COMPONENT(ChameleonColors);

// Copies the configured fields but not the runtime state, so a clone makes its own textures in
// Start and does not share a render target with its source. The frame event is requested again
// because the default constructor does not run here.
ChameleonColors::ChameleonColors(const ChameleonColors& other)
    : SceneBehaviour(other),
      samplerCam(other.samplerCam),
      bodyMesh(other.bodyMesh),
      animator(other.animator),
      morphDelay(other.morphDelay),
      morphInDuration(other.morphInDuration),
      morphOutDuration(other.morphOutDuration),
      morphPercent(other.morphPercent) {
  SetFrameEvents(kUpdate);
}

ChameleonColors::~ChameleonColors() = default;

namespace {
Engine::Material* BodyMaterial(const Ref<Engine::Renderer>& body) {
  Engine::Renderer* renderer = body.get();
  return renderer ? renderer->material() : nullptr;
}
}  // namespace

void ChameleonColors::Start() {
  _started = true;
  if (Engine::Camera* cam = samplerCam.get()) {
    // Three pixels by one: one pixel for each body colour.
    samplerRT = Engine::Asset::Make<Engine::RenderTexture>(3, 1, 0);
    cam->SetTargetTexture(samplerRT.get());
  }
  if (Engine::Material* body = BodyMaterial(bodyMesh)) {
    // Read before any blend has touched the material, since these are the colours MorphOut returns
    // to.
    colorR = body->GetColor("_RedColor");
    colorG = body->GetColor("_GreenColor");
    colorB = body->GetColor("_BlueColor");
  }
  _sampledTex = Engine::Asset::Make<Engine::Texture2D>(3, 1);
  const int layer = gameObject()->layer();
  _isUI = layer == GetLayer::UI() || layer == GetLayer::UI3D();
  // An owning pet component is looked for first; only without one is an avatar that uses a pet
  // model accepted.
  _petActor = GetComponentInParent<Actor_Pet>();
  if (!_petActor)
    if (ActorBase* avatar = GetComponentInParent<ActorBase>(); avatar && avatar->UsePetModelInsteadOfAvatar())
      _isPlayAsPet = true;
}

void ChameleonColors::Update() {
  if (!_started || _isUI) return;
  // The cast holds because Start fills _petActor only from a search for Actor_Pet.
  auto* pet = static_cast<Actor_Pet*>(_petActor.get());
  // A pet without an owner does not morph, unless the model is an avatar played as a pet.
  if (!(pet && pet->OwnerActor()) && !_isPlayAsPet) return;
  Engine::Animator* anim = animator.get();
  // Without an animator the speed counts as 0, so the model is treated as standing still.
  const float speed = anim ? anim->GetFloat("MoveSpeed") : 0;
  // One threshold both ways: a speed below it is still. Leaving at any speed above 0 would make
  // a pet creeping below the threshold flip in and out every frame and never blend.
  if (camouflaged && speed >= kStillSpeed) MorphOut();
  else if (!camouflaged && speed < kStillSpeed) MorphIn();
}

void ChameleonColors::MorphIn() {
  // Set at once, not when the blend ends, so that Update does not start the wait anew each frame.
  camouflaged = true;
  StopMorphRoutines();
  _morphInRoutine = StartCoroutine(WaitForMorph(Ref<ChameleonColors>(this)));
}

void ChameleonColors::MorphOut() {
  camouflaged = false;
  StopMorphRoutines();
  // No delay here, and an amount of 1 aims at the full original colours.
  _morphOutRoutine = StartCoroutine(MorphColors(Ref<ChameleonColors>(this), colorR, colorG, colorB, morphOutDuration, 1));
}

void ChameleonColors::StopMorphRoutines() {
  if (_morphInRoutine) StopCoroutine(_morphInRoutine);
  if (_morphOutRoutine) StopCoroutine(_morphOutRoutine);
}

// Samples only after the delay, so the colours are those of the place where the pet has come to
// rest. They are taken once and stay the target for the whole blend.
Engine::Routine ChameleonColors::WaitForMorph(Ref<ChameleonColors> self) {
  co_yield Engine::WaitForSeconds{self->morphDelay};
  if (!self) co_return;
  const std::array<Color, 3> sampled = self->SampleColors();
  Engine::Coroutine blend = self->StartCoroutine(
      MorphColors(self, sampled[0], sampled[1], sampled[2], self->morphInDuration, self->morphPercent));
  while (blend.IsRunning()) co_yield nullptr;
}

// The amount scales the progress, so it sets how far the blend goes. With a duration of 3 and an
// amount of 0.85, t = 1.5 gives 0.5 * 0.85 = 0.425, and f nears 0.85 towards the end. A duration
// of 0 skips the loop, so there is no division by zero.
Engine::Routine ChameleonColors::MorphColors(Ref<ChameleonColors> self, Color r, Color g, Color b, float duration,
                                             float amount) {
  Engine::Material* body = self ? BodyMaterial(self->bodyMesh) : nullptr;
  if (!body) co_return;
  const Color startR = body->GetColor("_RedColor"), startG = body->GetColor("_GreenColor"),
              startB = body->GetColor("_BlueColor");
  for (float t = 0; t < duration; t += Engine::Time::deltaTime()) {
    if (!self) co_return;
    const float f = std::clamp(t / duration * amount, 0.0f, 1.0f);
    body->SetColor("_RedColor", Color::Lerp(startR, r, f));
    body->SetColor("_GreenColor", Color::Lerp(startG, g, f));
    body->SetColor("_BlueColor", Color::Lerp(startB, b, f));
    co_yield nullptr;
  }
}

// Pixels 0, 1 and 2 become the targets for the red, green and blue material colours. Without a
// render target or texture, the previously sampled colours are returned.
std::array<Color, 3> ChameleonColors::SampleColors() {
  Engine::RenderTexture* target = samplerRT.get();
  Engine::Texture2D* tex = _sampledTex.get();
  if (Engine::Camera* cam = samplerCam.get()) cam->Render();
  if (target && tex) {
    // ReadPixels reads from the active render texture, so the sampler's is made active for the
    // read and the former one is put back for whoever was using it.
    Engine::RenderTexture* previous = Engine::RenderTexture::active();
    Engine::RenderTexture::SetActive(target);
    tex->ReadPixels(Engine::Rect(0, 0, 3, 1), 0, 0);
    tex->Apply();
    for (int i = 0; i < 3; ++i) _sampledColors[static_cast<size_t>(i)] = tex->GetPixel(i, 0);
    Engine::RenderTexture::SetActive(previous);
  }
  return _sampledColors;
}

// Start created both textures for this component alone, so they are released with it.
void ChameleonColors::OnDestroy() {
  if (Engine::Texture2D* tex = _sampledTex.get()) Engine::Object::Destroy(tex);
  if (Engine::RenderTexture* rt = samplerRT.get()) Engine::Object::Destroy(rt);
}
