/*
 * Tears a running game down and starts it again from the Splash scene within the same process.
 * Awake lets one reset object through, raises the resetting flags of both cores and starts the
 * reset routine. Reset's routine moves to the Loading scene, stops other routines, logs out and
 * destroys the cores; it then deletes loaded objects kind by kind, with DeleteResources finding
 * them, GetDeleteList filtering them and Delete destroying them. Pauses of a few frames separate
 * the steps, because destruction is deferred. At the end the flags are lowered, Splash is loaded
 * and the reset object destroys itself.
 */
#include "shared/Reset.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/CoreBundleManager.h"
#include "content/cache/CacheManager.h"
#include "core/Core.h"
#include "core/CoreBaseImpl.h"
#include "core/IProgressScreen.h"
#include "core/SplashCore.h"
#include "core/audio/CoreAudioRandom.h"
#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "data/ChartDataObject.h"
#include "data/charts/ChatChartData.h"
#include "engine/Application.h"
#include "engine/AssetBundle.h"
#include "engine/Audio.h"
#include "engine/AudioMixer.h"
#include "engine/GameObject.h"
#include "engine/LoadedObjects.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/ParticleSystem.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/TextAsset.h"
#include "engine/Texture.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "model/UserInfo.h"
#include "net/connection/NetworkManager.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/input/KeyboardManager.h"
#include "util/AddressSet.h"
#include "util/SharedUtils.h"
#include "util/core/CoreSharedUtils.h"
#include "world/RoomManager.h"

namespace {

bool NameContains(const Engine::Object& o, std::string_view part) { return o.name().find(part) != std::string::npos; }

// Names of objects of the libraries standing in for the keyboard skin, fonts, tweens and the
// debug console: spared like the reset object.
// `resetName`: the reset object's name, or null without one.
bool SparedByName(const Engine::Object& o, const std::string* resetName) {
  if (resetName && o.name() == *resetName) return true;
  // Matched as parts of a name, so "PieChart" is spared because it contains "Chart", while the
  // reset object must match in full.
  static constexpr std::string_view kSpared[] = {"(DO NOT DELETE)", "KeyboardSkin", "BruskEmoji-Regular",
                                                 "TweenRunner", "DebugConsoleWindow", "Chart"};
  return std::any_of(std::begin(kSpared), std::end(kSpared), [&](std::string_view s) { return NameContains(o, s); });
}

// An object already marked for destruction counts as gone, which keeps it from being destroyed a
// second time.
bool Live(const Engine::Object* o) { return o && !o->IsDestroyPending(); }

}  // namespace

// The kinds in the order they are deleted, with game objects and behaviours at the end. A null
// entry keeps the place of a kind that needs no work, and DeleteResources returns at once for it.
std::vector<const Engine::TypeInfo*> CoreReset::ResetKinds() {
  return {&Engine::Material::StaticType(),
          &Engine::RenderTexture::StaticType(),
          &Engine::Texture::StaticType(),
          nullptr,  // animator controllers are plain data here
          nullptr,  // animation clips are plain data here
          nullptr,  // fonts
          &Engine::TextAsset::StaticType(),
          &Engine::ParticleSystemRenderer::StaticType(),
          &Engine::ParticleSystem::StaticType(),
          &Engine::Mesh::StaticType(),
          &Engine::AudioMixer::StaticType(),
          &Engine::AudioMixerGroup::StaticType(),
          &CoreAudioRandom::StaticType(),
          &CoreAudioSource::StaticType(),
          &Engine::AudioClip::StaticType(),
          nullptr,  // actors
          &Engine::Transform::StaticType(),
          &Engine::GameObject::StaticType(),
          &SceneBehaviour::StaticType()};
}

namespace {

// Unloads and collects within the call. The global loop would not do here, since the reset stops
// the runner's routines.
void ClearAssetsNow() { CoreSharedUtils::ClearAssets(true, false); }

template <class TCore>
void StopCoreRoutines() {
  if (TCore* core = TCore::instance()) core->StopAllCoroutines();
}

template <class TCore>
void DeinitAndDestroyCore() {
  if (TCore* core = TCore::instance()) {
    // The managers are shut down first, while the core and its game object still exist.
    core->DeinitManagers();
    Engine::Object::Destroy(core->gameObject());
  }
}

}  // namespace

void CoreReset::Awake() {
  if (CoreReset* live = _instance.get(); live && live != this) {
    Engine::Object::Destroy(gameObject());
    Dbg::LogError("Reset instance already created. Destroyed");
    return;
  }
  // A second guard besides the instance: the flag stays raised until the routine lowers it near
  // its end, so a reset that begins before then is refused.
  if (CoreBase<Core>::IsResetting()) {
    Engine::Object::Destroy(gameObject());
    Dbg::LogError("Already resetting!");
    return;
  }
  Dbg::LogError("Beginning Reset");
  _instance = this;
  // This name protects the object from its own reset: GetDeleteList spares what is named like it
  // when game objects are deleted. With another name the routine would destroy the object it runs
  // on.
  gameObject()->SetName(_name());
  // The routine loads scenes in Single mode, which would otherwise remove this object and end the
  // routine halfway.
  Engine::SceneManager::DontDestroyOnLoad(gameObject());
  CoreBase<Core>::SetIsResetting(true);
  CoreBase<SplashCore>::SetIsResetting(true);
  StartCoroutine(ResetRoutine());
}

Engine::Routine CoreReset::ResetRoutine() {
  Dbg::LogError("RESET NOT IMPLEMENTED! FIX ME BEFORE LAUNCHING ON IOS OR APPLE COULD FAIL US");
  Engine::Application::Quit();
  co_return;
}

// Lets three frames pass, so that deferred destruction can take effect before the next step.
Engine::Routine CoreReset::Delay() {
  for (int i = 0; i < 3; ++i) co_yield nullptr;
}

void CoreReset::UnloadAsset(Engine::Object* asset) {
  // An asset's data lives in its object here: destroying it releases the memory.
  (void)asset;
}

void CoreReset::DeleteMaterial(Engine::Material* material) {
  if (!Live(material)) return;
  Engine::Texture* texture = material->mainTexture();
  if (!texture) return;
  float seconds = 0;
  int count = 0;
  // The nested call ends after one level, as a texture is not a material. Its time and count are
  // dropped, so they do not show up in the caller's figures.
  Delete({texture}, seconds, count);
  material->SetTexture("_MainTex", nullptr);
}

// More than a filter: while it builds the list, it also deletes the main textures of the materials
// it meets. Objects with hide flags, chart data and spared names are left out, and duplicates are
// listed once.
std::vector<Engine::Object*> CoreReset::GetDeleteList(const std::vector<Engine::Object*>& objects) {
  std::vector<Engine::Object*> list;
  list.reserve(objects.size());
  AddressSet listed;  // first appearance keeps its place
  listed.reserve(objects.size());
  const CoreReset* reset = CoreReset::instance();
  const std::string resetName = reset ? reset->_name() : std::string();  // asked once, not per object
  for (Engine::Object* o : objects) {
    if (!Live(o) || SparedByName(*o, reset ? &resetName : nullptr) || o->hideFlags != Engine::HideFlags::None) continue;
    if (o->GetType().Is(ChartDataObject<>::StaticType())) continue;
    // An exact type match, unlike the Is tests around it, which also accept derived types.
    if (&o->GetType() == &Engine::ParticleSystemRenderer::StaticType()) {
      const std::vector<Engine::Material*> materials = static_cast<Engine::ParticleSystemRenderer*>(o)->sharedMaterials();
      for (auto it = materials.rbegin(); it != materials.rend(); ++it) DeleteMaterial(*it);
    }
    if (o->GetType().Is(Engine::Material::StaticType())) DeleteMaterial(static_cast<Engine::Material*>(o));
    if (listed.insert(o)) list.push_back(o);
  }
  return list;
}

// The list is worked through from its end. Both outputs are overwritten, with zeros for an empty
// list. The count is the length of the list, including entries skipped later because they were
// already going away.
void CoreReset::Delete(const std::vector<Engine::Object*>& objects, float& seconds, int& count) {
  const std::vector<Engine::Object*> list = GetDeleteList(objects);
  seconds = 0;
  count = 0;
  if (list.empty()) return;
  const double start = Engine::Time::realtimeSinceStartupAsDouble();
  std::string line;  // each log line built in one buffer
  const auto logDestroying = [&line](std::string_view what, const std::string& name) {
    line.assign(what);
    line += name;
    Engine::Debug::Log(line);
  };
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    Engine::Object* o = *it;
    // Tested again because the loop itself marks objects. If the list holds a game object followed
    // by one of its components, the component comes first and takes the game object with it, and
    // the game object's own entry is then skipped.
    if (!Live(o)) continue;
    const Engine::TypeInfo& type = o->GetType();
    const bool isGameObject = type.Is(Engine::GameObject::StaticType());
    const bool isComponent = type.Is(Engine::Component::StaticType());
    if (o->GetInstanceID() >= 0 && !isGameObject && !isComponent && !type.Is(Engine::AssetBundle::StaticType()))
      UnloadAsset(o);
    // A component is deleted by destroying the whole game object that carries it; one without a
    // game object is destroyed alone.
    Engine::GameObject* owner = isGameObject ? static_cast<Engine::GameObject*>(o) : nullptr;
    if (isComponent) owner = static_cast<Engine::Component*>(o)->gameObject();
    if (owner) {
      logDestroying("Destroying game object: ", owner->name());
      Engine::Object::Destroy(owner);
    } else if (isComponent) {
      logDestroying("Destroying component: ", o->name());
      Engine::Object::Destroy(o);
    } else {
      logDestroying("Destroying object: ", o->name());
      Engine::Object::Destroy(o);
    }
  }
  ClearAssetsNow();
  seconds = static_cast<float>(Engine::Time::realtimeSinceStartupAsDouble() - start);
  count = static_cast<int>(list.size());
}

int CoreReset::HandleCoreResetTargets() {
  int calls = 0;
  for (const auto& [name, table] : CoreSharedUtils::AllUserTypes()) {
    // The type's own methods come first; the inherited ones are its base's to call.
    const size_t inherited = table->base() ? table->base()->Methods().size() : 0;
    const auto& methods = table->Methods();
    // With 10 methods, 4 of them inherited, indexes 0 to 5 are visited. Adding on the left side
    // instead of subtracting on the right avoids unsigned wrap-around.
    for (size_t i = 0; i + inherited < methods.size(); ++i) {
      const Engine::MethodInfo& m = methods[i];
      if (!m.isStatic || !m.parameters.empty()) continue;
      // A method runs once for each CoreResetTarget attribute on it: tagged twice, it is called
      // twice and adds 2 to the result.
      for (size_t n = Engine::FindAttributes<CoreResetTarget>(m.attributes).size(); n > 0; --n) {
        m.invoke(nullptr, {});
        ++calls;
      }
    }
  }
  return calls;
}

Engine::Routine CoreReset::DeleteResources(const Engine::TypeInfo* kind) {
  if (!kind) co_return;
  // The raw pointers are used without a yield between finding and deleting, so no frame passes in
  // which they could go stale.
  const std::vector<Engine::Object*> found = Engine::LoadedObjects::FindAll(*kind);
  if (found.empty()) co_return;
  float seconds = 0;
  int count = 0;
  Delete(found, seconds, count);
  co_yield Delay();
}

Engine::Routine Reset::LoadLoadingScene(std::function<void(bool)> callback) {
  Engine::SceneManager::LoadScene("Loading", Engine::LoadSceneMode::Single);
  co_yield nullptr;
  Engine::Scene* scene = Engine::SceneManager::GetSceneByName("Loading");
  while (!scene || !scene->isLoaded()) {
    co_yield nullptr;
    // Looked up anew each frame, since the scene may not be known by name right after the load was
    // requested.
    scene = Engine::SceneManager::GetSceneByName("Loading");
  }
  ClearAssetsNow();
  co_yield nullptr;
  if (callback) callback(true);
}

Engine::Routine Reset::ResetRoutine() {
  Engine::Time::SetTimeScale(1.0f);
  // Shared with the loading routine, which runs on GCR. The wait for it must be over before GCR's
  // routines are stopped below, or the loading routine would be cut off.
  auto loaded = std::make_shared<bool>(false);
  if (GCR* gcr = GCR::instance()) gcr->StartCoroutine(LoadLoadingScene([loaded](bool) { *loaded = true; }));
  while (!*loaded) co_yield nullptr;
  Dbg::Log("Reset: loading scene in");

  if (KeyboardManager::Exists()) {
    KeyboardManager::Close();
    KeyboardManager::SetExists(false);
  }
  StopCoreRoutines<Core>();
  StopCoreRoutines<SplashCore>();
  KVRTWindowManager::ClearPopupQueue();
  KVRTWindowManager::CloseAll(false, nullptr);
  CoreSharedUtils::StopClearAssetsCoroutine();
  // This routine runs on the reset object and not on GCR, so it goes on. The background internet
  // tester and the asset-clearing loop end here.
  if (GCR* gcr = GCR::InstanceIfExists()) gcr->StopAllCoroutines();
  if (ChatChartData* chat = ChatChartData::instance()) chat->SetIsReloaded(false);
  if (IProgressScreen* progress = IProgressScreen::instance()) progress->DestroyScreen();
  NetworkManager::Logout();
  CoreBundleManager::ForceUnloadAllAssetBundles();
  if (CacheManager* cache = CacheManager::instance()) cache->ClearCache();
  // Comes after the cores' routines were stopped, so none of them runs on against managers that
  // have been shut down.
  DeinitAndDestroyCore<Core>();
  DeinitAndDestroyCore<SplashCore>();
  CoreBase<Core>::DestroyDoNotDestroyOnLoadList();
  CoreBase<SplashCore>::DestroyDoNotDestroyOnLoadList();
  Dbg::Log("Reset: cores destroyed");
  co_yield Delay();

  co_yield Delay();  // the screen's rotation is fixed on this platform

  NetworkManager::ServerChartVersion.reset();
  UserInfo::Clear();
  co_yield Delay();

  co_yield Delay();  // no label font cache on this platform

  // A second pass, now that the cores are destroyed, for bundles loaded since the first one.
  CoreBundleManager::ForceUnloadAllAssetBundles();
  co_yield Delay();

  ClearAssetsNow();
  co_yield Delay();

  // One kind is finished, including its pause, before the next is looked up, so objects that went
  // away with an earlier kind are not handled again.
  for (const Engine::TypeInfo* kind : ResetKinds()) co_yield DeleteResources(kind);
  Dbg::Log("Reset: resources deleted");
  co_yield Delay();

  ClearAssetsNow();
  co_yield Delay();

  // Lowered before Splash is loaded, so the cores that start with that scene do not find a reset
  // in progress.
  CoreBase<Core>::SetIsResetting(false);
  CoreBase<SplashCore>::SetIsResetting(false);
  co_yield nullptr;

  RoomManager::startScene = "Main";
  Dbg::Log("Reset: loading Splash");
  Engine::SceneManager::LoadScene("Splash", Engine::LoadSceneMode::Single);
  // Goes through the global runner again, which starts a new loop because the old one was dropped
  // above. No collection is requested.
  CoreSharedUtils::ClearAssets(false, true);
  co_yield nullptr;

  SharedUtils::ClearPurchasables();
  // Has to stay last, because this routine runs on the object being destroyed.
  Engine::Object::Destroy(gameObject());
}
