// An animator controller from the input stepped 100 frames with parameters from the input.
// Input: the controller's JSON up to the first NUL byte; the bytes after it drive the frames
// (per frame: a parameter index, a value, a frame length). Broken controllers must be refused
// with an error; working ones must step without a crash and keep finite times.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "FuzzInput.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

namespace fs = std::filesystem;

namespace {

// Made once per process and never destroyed, so that the clean-up at exit can still read it.
Engine::Runtime& SharedRuntime() {
  static Engine::Runtime* runtime = [] {
    std::string pattern = (fs::temp_directory_path() / "kvrt-fuzz-animator-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    static const std::string root = pattern;
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(root, ec);
    });
    Engine::Debug::SetDefaultSinkEnabled(false);
    Engine::RuntimeOptions o;
    o.dataRoot = root;
    o.packagedRoot = fs::path(root) / "packaged";
    o.clock = std::make_shared<Engine::SimulatedClock>();
    return new Engine::Runtime(std::move(o));
  }();
  return *runtime;
}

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SharedRuntime();
  FuzzInput in(data, size);
  const std::string_view json = in.Until('\0');
  std::string error;
  std::vector<std::string> warnings;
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
