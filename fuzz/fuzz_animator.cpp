// An animator controller from the input stepped 100 frames with parameters from the input.
// Input: the controller's JSON up to the first NUL byte; the bytes after it drive the frames
// (per frame: a parameter index, a value, a frame length). Broken controllers must be refused
// with an error; working ones must step without a crash and keep finite times. The same JSON
// read as a timeline, when accepted, plays on a director for 100 frames of lengths from the input.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "FuzzInput.h"
#include "FuzzRuntime.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayableDirector.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

namespace fs = std::filesystem;

namespace {

Engine::Runtime& SharedRuntime() { return SharedFuzzRuntime("kvrt-fuzz-animator-XXXXXX"); }

Engine::AnimationClipPtr Clip(std::string_view name) {
  if (name != "walk" && name != "jump") return nullptr;
  auto c = std::make_shared<Engine::AnimationClip>(std::string(name));
  c->SetCurve("", "Transform", "m_LocalPosition.x", Engine::AnimationCurve::Linear(0, 0, name == "walk" ? 1.0f : 0.0f, 1));
  c->SetCurve("a/b", "GameObject", "m_IsActive", Engine::AnimationCurve::Linear(0, 0, 1, 1));
  c->loopTime = name == "walk";
  Engine::AnimationEvent e;
  e.time = 0.5f;
  e.functionName = "OnStep";
  c->AddEvent(e);
  return c;
}

// Tracks bound by index: audio tracks to a source on `root`, the others to `root` itself.
void PlayTimeline(const std::shared_ptr<Engine::TimelineAsset>& timeline, FuzzInput& in) {
  Engine::GameObject* root = Engine::GameObject::Create("root");
  auto* director = root->AddComponent<Engine::PlayableDirector>();
  auto* source = root->AddComponent<Engine::AudioSource>();
  director->playOnAwake = false;
  director->extrapolationMode = static_cast<Engine::DirectorWrapMode>(in.Byte() % 3);
  director->playableAsset = timeline;
  for (size_t i = 0; i < timeline->tracks.size(); ++i)
    director->SetGenericBinding(static_cast<int>(i), timeline->tracks[i].kind == Engine::TrackKind::Audio
                                                         ? static_cast<Engine::Object*>(source)
                                                         : root);
  director->Play();
  for (int frame = 0; frame < 100; ++frame) {
    director->Step(static_cast<float>(in.Byte()) / 64.0f);
    FUZZ_CHECK(std::isfinite(director->time()));
  }
  Engine::Object::DestroyImmediate(root);
}

Engine::AudioClipPtr NoAudio(std::string_view) { return nullptr; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SharedRuntime();
  FuzzInput in(data, size);
  const std::string_view json = in.Until('\0');
  std::string error;
  std::vector<std::string> warnings;
  Engine::TimelineAsset::Assets assets{Clip, NoAudio, nullptr};
  if (auto timeline = Engine::TimelineAsset::FromJson(json, assets, error, &warnings)) {
    PlayTimeline(timeline, in);
    return 0;
  }
  FUZZ_CHECK(!error.empty());
  error.clear();
  auto controller = Engine::AnimatorController::FromJson(json, Clip, error, &warnings);
  if (!controller) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  Engine::GameObject* root = Engine::GameObject::Create("root");
  Engine::GameObject* a = Engine::GameObject::Create("a");
  a->transform()->SetParent(root->transform());
  Engine::GameObject::Create("b")->transform()->SetParent(a->transform());
  auto* animator = root->AddComponent<Engine::Animator>();
  animator->SetRuntimeAnimatorController(controller);
  const auto& params = animator->parameters();
  for (int frame = 0; frame < 100; ++frame) {
    if (!params.empty()) {
      const auto& p = params[in.Byte() % params.size()];
      const float v = static_cast<float>(static_cast<int8_t>(in.Byte())) / 16.0f;
      switch (p.type) {
        case Engine::AnimatorControllerParameterType::Float: animator->SetFloat(p.name, v); break;
        case Engine::AnimatorControllerParameterType::Int: animator->SetInteger(p.name, static_cast<int>(v)); break;
        case Engine::AnimatorControllerParameterType::Bool: animator->SetBool(p.name, v > 0); break;
        case Engine::AnimatorControllerParameterType::Trigger: animator->SetTrigger(p.name); break;
      }
    }
    const uint8_t step = in.Byte();
    if (step == 255) animator->Play(Engine::StringToHash("Base Layer.A"), -1, 0.5f);
    animator->Update(static_cast<float>(step) / 256.0f);
    for (int l = 0; l < animator->layerCount(); ++l)
      FUZZ_CHECK(std::isfinite(animator->GetCurrentAnimatorStateInfo(l).normalizedTime));
  }
  Engine::Object::DestroyImmediate(root);
  return 0;
}
