// The creation of other players' avatars beside the bare copy of the same template in the same
// run. One iteration makes 20 avatars of one animal from the avatar manager's cached template and
// destroys them again after the iteration (outside the timing).
//   BM_CreateNetworked_CachedTemplate  AvatarManager::CreateNetworked: the template choice, the
//                                      copy, the controller's set-up from the record (listeners,
//                                      registration, the queued look rebuild), room id, name,
//                                      group, loading spinner, "AvatarCreated"
//   BM_InstantiateTemplate             GameObject::Instantiate of that template
// The per-frame step of 50 faded fading objects (one renderer and material each) beside a bare
// loop that steps and writes the same 50 alphas:
//   BM_FadingObjectStep_50             InteractiveFadingObject::Step, kept faded by FadeOut
//   BM_BareAlphaStep_50                MoveTowards and the colour write per material
// A social prop's frame beside the bare comparison it must keep close to: 30 actor bodies inside,
// four configured actions, no group full.
//   BM_InteractiveSocial_MUpdate       InteractiveSocial::MUpdate: the count over the bodies
//   BM_LowerCaseCompare_Bare           30 names lower-cased once each and compared with 4 names
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorMesh.h"
#include "actors/Avatar_Network.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/MessageManager.h"
#include "core/routines/GCR.h"
#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Math.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "model/AvatarInfo.h"
#include "model/UserInfo.h"
#include "support/NetworkAvatarTemplate.h"
#include "util/CoreStringExtensions.h"
#include "actors/AvatarManager.h"
#include "world/interactive/InteractiveFadingObject.h"
#include "world/interactive/InteractiveSocial.h"

namespace {

using Engine::GameObject;

constexpr int kAvatars = 20;
constexpr const char* kNetworkTemplate = "22088";


struct BenchWorld {
  Engine::Runtime rt{[] {
    Engine::Debug::SetDefaultSinkEnabled(false);
    Engine::RuntimeOptions o;
    o.dataRoot = std::filesystem::temp_directory_path() / "kvrt-bench-world";
    return o;
  }()};
  MessageManager* bus = nullptr;
  GameObject* templ = nullptr;
  std::vector<std::shared_ptr<AvatarInfo>> records;

  BenchWorld() {
    CoreMessageManager::FastPlayModeReset();
    bus = GameObject::Create("MessageManager")->AddComponent<MessageManager>();
    bus->InitInternal();
    bus->Init();
    AvatarManager::ResetStatics();
    UserInfo::Clear();
    GameObject::Create("AvatarManager")->AddComponent<AvatarManager>()->InitInternal();
    templ = BenchSupport::NetworkAvatarTemplate();
    AvatarManager::SetActorTemplate(kNetworkTemplate, templ);
    GCR::instance();
    for (int i = 0; i < kAvatars; ++i) {
      const std::string name = "player" + std::to_string(i);
      auto record = std::make_shared<AvatarInfo>(100 + i);
      record->setUserInfo(UserInfo::Create(name, UserNameStatus::Unknown, 1000 + i));
      record->SetLocalizedName(name);
      records.push_back(record);
    }
  }
  ~BenchWorld() {
    records.clear();
    AvatarManager::ResetStatics();
    UserInfo::Clear();
    bus->DeinitInternal();
    CoreMessageManager::FastPlayModeReset();
  }
};

BenchWorld& World() {
  static BenchWorld world;
  return world;
}

// Without a managed loop in this program the avatars' managed end is called here, as the loop
// calls it when an avatar is destroyed in the client.
void DestroyAll(std::vector<GameObject*>& objects, bool managedEnd) {
  for (GameObject* go : objects) {
    if (managedEnd)
      if (auto* actor = go->GetComponent<ActorBase>()) actor->MOnDestroy();
    Engine::Object::DestroyImmediate(go);
  }
  objects.clear();
}

void BM_CreateNetworked_CachedTemplate(benchmark::State& state) {
  BenchWorld& w = World();
  std::vector<GameObject*> made;
  for (auto _ : state) {
    for (const auto& record : w.records) {
      ActorBase* actor = AvatarManager::CreateNetworked(record, {0, 0, 0}, Engine::Quaternion::identity());
      if (!actor) std::abort();
      made.push_back(actor->gameObject());
    }
    state.PauseTiming();
    for (const auto& record : w.records)
      if (auto user = record->userInfo()) user->CurrentAvatar = nullptr;
    DestroyAll(made, true);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kAvatars);
}
BENCHMARK(BM_CreateNetworked_CachedTemplate)->Unit(benchmark::kMicrosecond);

void BM_InstantiateTemplate(benchmark::State& state) {
  BenchWorld& w = World();
  std::vector<GameObject*> made;
  for (auto _ : state) {
    for (int i = 0; i < kAvatars; ++i) made.push_back(GameObject::Instantiate(*w.templ));
    state.PauseTiming();
    DestroyAll(made, false);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kAvatars);
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);

constexpr int kFadingObjects = 50;
constexpr float kFrame = 1.0f / 60;

Engine::MeshRenderer* FadingPiece(const std::string& name) {
  GameObject* go = GameObject::Create(name);
  auto* renderer = go->AddComponent<Engine::MeshRenderer>();
  renderer->SetSharedMaterial(Engine::Asset::Make<Engine::Material>(Engine::Asset::Make<Engine::Shader>("Solid")));
  return renderer;
}

void BM_FadingObjectStep_50(benchmark::State& state) {
  World();
  auto* fade = Engine::Asset::Make<Engine::Shader>("Fade");
  std::vector<InteractiveFadingObject*> objects;
  for (int i = 0; i < kFadingObjects; ++i) {
    auto* fading = FadingPiece("Rock" + std::to_string(i))->gameObject()->AddComponent<InteractiveFadingObject>();
    fading->fadingShader = fade;
    fading->MStart();
    fading->FadeOut();
    objects.push_back(fading);
  }
  for (auto _ : state)
    for (InteractiveFadingObject* fading : objects) {
      fading->FadeOut();
      fading->Step(kFrame, false);
    }
  for (InteractiveFadingObject* fading : objects) Engine::Object::DestroyImmediate(fading->gameObject());
  state.SetItemsProcessed(state.iterations() * kFadingObjects);
}
BENCHMARK(BM_FadingObjectStep_50)->Unit(benchmark::kMicrosecond);

void BM_BareAlphaStep_50(benchmark::State& state) {
  World();
  std::vector<Engine::Material*> materials;
  std::vector<float> alphas(kFadingObjects, 1.0f);
  std::vector<Engine::MeshRenderer*> renderers;
  for (int i = 0; i < kFadingObjects; ++i) {
    renderers.push_back(FadingPiece("Bare" + std::to_string(i)));
    materials.push_back(renderers.back()->material());
  }
  for (auto _ : state)
    for (size_t i = 0; i < materials.size(); ++i) {
      alphas[i] = Engine::Mathf::MoveTowards(alphas[i], 0.2f, 4 * kFrame);
      Engine::Color color = materials[i]->color();
      color.a = alphas[i];
      materials[i]->SetColor(color);
    }
  for (Engine::MeshRenderer* renderer : renderers) Engine::Object::DestroyImmediate(renderer->gameObject());
  state.SetItemsProcessed(state.iterations() * kFadingObjects);
}
BENCHMARK(BM_BareAlphaStep_50)->Unit(benchmark::kMicrosecond);
constexpr int kSocialActors = 30;
const char* const kSocialAnimations[] = {"dance", "cheer", "wave", "spin"};

std::vector<std::string> SocialAnimationNames() {
  std::vector<std::string> names;
  for (int i = 0; i < kSocialActors; ++i) names.push_back(i % 3 == 0 ? "Movement" : i % 3 == 1 ? "Dance" : "Cheer_Loop");
  return names;
}

void BM_InteractiveSocial_MUpdate(benchmark::State& state) {
  World();
  GameObject* root = GameObject::Create("DanceFloor");
  auto* prop = root->AddComponent<InteractiveSocial>();
  prop->socialCount = 1000;
  for (const char* name : kSocialAnimations) prop->actionAnim.emplace_back(name);
  std::vector<GameObject*> bodies;
  for (const std::string& name : SocialAnimationNames()) {
    GameObject* go = GameObject::Create("actor");
    auto* mesh = go->AddComponent<ActorMesh>();
    mesh->SetCurrentAnimationName(name);
    prop->_actors.emplace_back(mesh);
    bodies.push_back(go);
  }
  for (auto _ : state) {
    prop->MUpdate();
    benchmark::DoNotOptimize(prop->socialActionCount);
  }
  state.SetItemsProcessed(state.iterations() * kSocialActors);
  bodies.push_back(root);
  DestroyAll(bodies, false);
}
BENCHMARK(BM_InteractiveSocial_MUpdate)->Unit(benchmark::kMicrosecond);

void BM_LowerCaseCompare_Bare(benchmark::State& state) {
  const std::vector<std::string> names = SocialAnimationNames();
  const std::vector<std::string> actions(std::begin(kSocialAnimations), std::end(kSocialAnimations));
  for (auto _ : state) {
    int count = 0;
    for (const std::string& name : names) {
      const std::string lower = CoreStringExtensions::ToLowerInvariant(name);
      for (const std::string& action : actions) count += lower == action;
    }
    benchmark::DoNotOptimize(count);
  }
  state.SetItemsProcessed(state.iterations() * kSocialActors);
}
BENCHMARK(BM_LowerCaseCompare_Bare)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
