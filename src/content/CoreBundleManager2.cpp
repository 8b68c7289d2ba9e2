/*
 * Loads game assets out of downloadable asset bundles and closes those bundles again once nothing
 * uses them. Each public load call is packed into a LoadRequest and run as a routine, which finds
 * the manifest def, gets or makes the shared entry for it, and steps that entry through download,
 * open and asset load before answering the caller's handler. Entries live in three static tables
 * (global, standard, level), so requests for one def in one table share a single download and a
 * single open bundle. InitRoutine has to run first to build the priority groups and install the
 * loader; until then loads fall back to the standard routine group. Every MUpdate sweeps the
 * standard table and unloads ready bundles whose references are gone and whose delay has run out.
 */
#include "content/CoreBundleManager2.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>

#include "content/BundlePackAssets.h"
#include "content/CoreBundleManager2Extensions.h"
#include "content/MultiBundle.h"
#include "content/http/CoreHTTPRequest.h"
#include "core/CoreGlobalSettingsManager.h"
#include "core/CorePlatformManager.h"
#include "core/ErrorCode.h"
#include "core/SplashError.h"
#include "core/logging/Dbg.h"
#include "core/routines/BundleDownloadCollection.h"
#include "core/routines/QRoutineGroup.h"
#include "core/routines/QRoutineMaster.h"
#include "data/charts/ManifestChartData.h"
#include "data/defs/ManifestDef.h"
#include "engine/Application.h"
#include "engine/AssetBundle.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Shader.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "util/CoreListExtensions.h"
#include "util/CoreTransformExtensions.h"
#include "util/InvariantNumber.h"
#include "util/core/CoreSharedUtils.h"

namespace fs = std::filesystem;
using State = CoreBundleManager2::LoadedAssetBundleState;

namespace {

// Counts the first try too: LoadAssetBundleAsync gives up once the tenth open has failed, so there
// are at most nine retries.
constexpr int kOpenAttempts = 10;
// InitRoutine makes one sub-group per value listed here. A priority left out would have no group,
// and GroupFor would send its loads to the standard group instead.
constexpr BundlePriority kPriorities[] = {BundlePriority::High, BundlePriority::Normal, BundlePriority::Low};
// Lists load types, not tables: the first three share the standard table, so a loop over this list
// visits that table three times.
constexpr BundleLoadType kLoadTypes[] = {BundleLoadType::DownloadAsset, BundleLoadType::LoadAsset,
                                         BundleLoadType::InstantiateAsset, BundleLoadType::GlobalAsset,
                                         BundleLoadType::Level};

// Function-local static, so the tables are built on first use and belong to no manager instance;
// they keep their entries when an instance goes away. The index isn't checked and must be 0, 1 or
// 2.
CoreBundleManager2::EntryTable& Table(int index) {
  static CoreBundleManager2::EntryTable tables[3];  // global, standard, level
  return tables[index];
}
CoreBundleManager2::EntryTable& StandardTable() { return Table(1); }

// With no settings instance the answer is false, which means the bundle road.
bool LocalFilesMode() {
  CoreGlobalSettingsManager* settings = CoreGlobalSettingsManager::coreInstance();
  return settings && settings->bundleMode == BundleManagerMode::LocalFiles;
}

// Gives High or Low and never None, so a request whose quality was None has a definite one after
// this.
AssetQualityLevel DeviceQuality() {
  switch (CorePlatformManager::DeviceQuality()) {
    case DeviceQualityLevel::Default:
    case DeviceQualityLevel::High:
    case DeviceQualityLevel::Highest: return AssetQualityLevel::High;
    default: return AssetQualityLevel::Low;
  }
}

// Only the name is lowered, so the suffixes passed in must be lower case already. "Sky.PNG"
// matches ".png", but no name would ever match ".PNG".
bool EndsWith(const std::string& name, std::initializer_list<std::string_view> suffixes) {
  const std::string lower = CoreSharedUtils::FastToLower(name);
  return std::any_of(suffixes.begin(), suffixes.end(), [&](std::string_view s) { return lower.ends_with(s); });
}

// A scene copy of a template (or of a component's object) at `at` without rotation.
Engine::Object* InstantiateAt(Engine::Object* asset, Engine::Vector3 at) {
  // Both stay null for a null asset or one that is neither a GameObject nor a Component, and the
  // caller takes the null result as a failed instantiate.
  Engine::Object* copy = nullptr;
  Engine::GameObject* object = nullptr;
  if (auto* go = dynamic_cast<Engine::GameObject*>(asset)) {
    object = Engine::GameObject::Instantiate(*go);
    copy = object;
  } else if (auto* component = dynamic_cast<Engine::Component*>(asset)) {
    // Cloning a component yields the matching component on the new object. That component is what
    // gets returned, while the object that carries it is what gets moved.
    Engine::Component* made = Engine::GameObject::Instantiate<Engine::Component>(*component);
    object = made ? made->gameObject() : nullptr;
    copy = made;
  }
  if (object) object->transform()->SetPositionAndRotation(at, Engine::Quaternion::identity());
  return copy;
}

// A null object gives null as well, since dynamic_cast passes null through; callers rely on that
// when a load has failed.
Engine::GameObject* SceneObjectOf(Engine::Object* object) {
  if (auto* go = dynamic_cast<Engine::GameObject*>(object)) return go;
  if (auto* component = dynamic_cast<Engine::Component*>(object)) return component->gameObject();
  return nullptr;
}

}  // namespace

// The switch has no default, so a compiler can warn when a new state is added without a name;
// "Unknown" covers values outside the enum.
const char* ToString(CoreBundleManager2::LoadedAssetBundleState state) {
  switch (state) {
    case State::Init: return "Init";
    case State::Downloading: return "Downloading";
    case State::Downloaded: return "Downloaded";
    case State::FailedToDownload: return "FailedToDownload";
    case State::Loading: return "Loading";
    case State::Loaded: return "Loaded";
    case State::FailedToLoad: return "FailedToLoad";
    case State::Ready: return "Ready";
  }
  return "Unknown";
}

// These strings also become the names of the priority groups made in InitRoutine.
const char* ToString(BundlePriority priority) {
  switch (priority) {
    case BundlePriority::High: return "High";
    case BundlePriority::Normal: return "Normal";
    case BundlePriority::Low: return "Low";
  }
  return "Unknown";
}

// --- the entry ---

CoreBundleManager2::LoadedAssetBundleEntry::LoadedAssetBundleEntry(std::shared_ptr<ManifestDef> def, std::string id,
                                                                   BundleLoadType type)
    : bundleDef(std::move(def)), bundleID(std::move(id)), loadType(type), _lastRefTime(Engine::Time::time()) {}

// Global, level and download-only entries are never closed by the sweeps. The type tested is the
// one of the request that created the entry: a later request of another type that shares the table
// reuses the entry without changing it.
bool CoreBundleManager2::LoadedAssetBundleEntry::CanTimeout() const {
  return loadType == BundleLoadType::LoadAsset || loadType == BundleLoadType::InstantiateAsset;
}

// Restarts the unload delay even when the object is already listed, so asking again for a bundle
// keeps it open longer. A null object changes nothing, not even the time.
bool CoreBundleManager2::LoadedAssetBundleEntry::AddReference(Engine::GameObject* object) {
  if (!object) return false;
  _lastRefTime = Engine::Time::time();
  return CoreListExtensions::AddIfAbsent(_references, Engine::Ref<Engine::GameObject>(object));
}

// Walks from the back so that an erase shifts only elements already visited. The delay restarts
// when a lost reference is noticed here, not when the object went away, so the bundle still gets
// its full delay after the last user is gone.
void CoreBundleManager2::LoadedAssetBundleEntry::UpdateReferences() {
  for (size_t i = _references.size(); i-- > 0;) {
    if (_references[i]) continue;
    _references.erase(_references.begin() + static_cast<std::ptrdiff_t>(i));
    _lastRefTime = Engine::Time::time();
  }
}

// -1 means no countdown is running, because the entry can't time out or still has references.
// Callers may compare with -1.0f exactly, since the clamp keeps every other result at 0 or above.
// With a delay of 30, for example, 12 seconds since the last reference leaves 18, and 45 seconds
// leaves 0.
float CoreBundleManager2::LoadedAssetBundleEntry::TimeLeft() const {
  if (!CanTimeout() || !_references.empty()) return -1.0f;
  const float since = Engine::Time::time() - _lastRefTime;
  // The clock can read earlier than the stored time, for instance after a restart of the count;
  // the full delay is then given.
  if (since < 0.0f) return kUnloadDelaySeconds;
  return std::clamp(kUnloadDelaySeconds - since, 0.0f, kUnloadDelaySeconds);
}

// Leaves state and table alone, so the callers here also take the entry out of its table;
// otherwise a Ready entry would go on offering a closed bundle.
void CoreBundleManager2::LoadedAssetBundleEntry::Unload(bool full) {
  if (Engine::AssetBundle* bundle = assetBundle.get()) bundle->Unload(full);
}

// --- one load ---

struct CoreBundleManager2::LoadRequest {
  std::string bundleId;
  BundleLoadType loadType = BundleLoadType::LoadAsset;
  // Held as a Ref because the object may be gone by the time the load routine runs; AddReference
  // then gets null and adds nothing.
  Engine::Ref<Engine::GameObject> reference;
  const Engine::TypeInfo* type = nullptr;
  ObjectHandler handler;
  // None stands for "pick by device" and is replaced near the start of ActuallyLoadBundledAsset.
  AssetQualityLevel quality = AssetQualityLevel::None;
  EntryHandler entryHandler;
  // Set when the id points into a MultiBundle, and reset when that bundle has no def. After that,
  // its presence decides whether the asset is looked up inside a MultiBundle component.
  std::optional<std::string> multiBundlePath;
  std::string assetId;
  std::shared_ptr<ManifestDef> def;
  EntryPtr entry;
  // Written by the callback given to LoadAssetBundleAsync; still null afterwards means that the
  // open failed.
  Engine::AssetBundle* opened = nullptr;
  bool answered = false;

  // The handler hears once.
  void Answer(Engine::Object* object) {
    if (answered) return;
    // Set before the call, so a handler that leads back into Answer for the same request isn't
    // called a second time.
    answered = true;
    CallHandler(handler, object);
  }
};

// Exceptions stop here because the load routine still has work after answering. If one escaped,
// the entry would never reach Ready, and the sweeps, which only look at Ready entries, would keep
// its bundle open.
void CoreBundleManager2::CallHandler(const ObjectHandler& handler, Engine::Object* object) {
  if (!handler) return;
  try {
    handler(object);
  } catch (const std::exception& e) {
    Dbg::LogError(std::string("Exception in Bundle Load Callback:\n") + e.what());
  } catch (...) {
    Dbg::LogError("Exception in Bundle Load Callback:\nunknown exception");
  }
}

// Lets the static functions log through the instance when there is one and still log when there is
// none.
void CoreBundleManager2::LogThroughManager(const std::string& text) {
  if (CoreBundleManager2* self = coreInstance()) self->LogError(text);
  else Dbg::LogError(text);
}

// Common end for a load that failed after its entry was found; it dereferences both r.entry and
// r.def, so neither may be null. The state is set before the handler is answered, so a handler
// that asks for the bundle again already finds the entry failed.
void CoreBundleManager2::Fail(LoadRequest& r, LoadedAssetBundleState state, const std::string& line,
                              const std::string& resetLine, ErrorCode& code) {
  LogThroughManager(line);
  r.entry->state = state;
  // The file was there but of no use, so it is dropped from the cache; a later fresh start then
  // has to download it instead of opening the same file again. A failed download has nothing to
  // drop.
  if (state == State::FailedToLoad) r.def->DeleteFromCache();
  r.Answer(nullptr);
  // For an ordinary bundle the null answer is the whole consequence. An important one resets the
  // game, and does so last, after the handler has heard.
  if (!r.def->IsImportant()) return;
  LogThroughManager(resetLine + r.bundleId);
  CoreSharedUtils::CoreReset(SplashError::BUNDLE_INCOMPATIBLE, code.WithSubCode(r.def->defID));
}

// Runs one request from id to answer. Several of these may work on the same entry: the one that
// finds it in Init or Downloaded does the shared work, the others wait for the state to move on,
// and then each one loads its own asset from the open bundle.
Engine::Routine CoreBundleManager2::ActuallyLoadBundledAsset(std::shared_ptr<LoadRequest> request) {
  // The reference stays valid across every co_yield because the shared_ptr parameter is kept in
  // the coroutine's frame.
  LoadRequest& r = *request;
  if (!CoreGlobalSettingsManager::coreInstance()) {
    Dbg::LogError("Missing global settings instance on actuallyloadbundledasset");
    r.Answer(nullptr);
    co_return;
  }
  std::tie(r.multiBundlePath, r.assetId) = CoreBundleManager2Extensions::MultiBundleElements(r.bundleId);
  if (r.quality == AssetQualityLevel::None) r.quality = DeviceQuality();
  if (QRoutine* running = QRoutineMaster::CurrentActiveQRoutine())
    if (auto group = running->parentGroup()) {
      group->SetCanTrackAssets(true);
      // A load stopped halfway would leave the shared entry in Downloading or Loading, and other
      // requests for that entry wait there with no time limit.
      group->SetCanBeCanceledBeforeFinish(false);
    }
  if (LocalFilesMode()) {
    const CoreGlobalSettingsManager* settings = CoreGlobalSettingsManager::coreInstance();
    if (settings && settings->bundleEmulateSlowBundlesInEditor) {
      // Applies to local-files mode only: waits a random time of up to two seconds so loads don't
      // finish at once as they otherwise would.
      const QRoutineWaitForSeconds slow(Engine::Random::Range(0.0f, 2.0f));
      co_yield slow;
    }
    LoadLocalBundledAsset(r);
    co_return;
  }

  // For a MultiBundle the def belongs to the container, so its path is looked up; the asset id is
  // needed only later, inside the loaded container.
  std::string lookedUp = r.multiBundlePath.value_or(r.assetId);
  r.def = ManifestChartData::GetDefWithPathAndQualityLevel(lookedUp, r.quality, true);
  if (r.multiBundlePath && !r.def) {
    LogThroughManager("MultiBundle " + *r.multiBundlePath +
                      " requested but there is no def found for it, falling back to non multi bundle for " + r.assetId);
    // Must be cleared, not just ignored: the asset step below tests it again and would otherwise
    // look for a MultiBundle component in a plain bundle.
    r.multiBundlePath.reset();
    lookedUp = r.assetId;
    r.def = ManifestChartData::GetDefWithPathAndQualityLevel(lookedUp, r.quality, true);
  }
  if (!r.def) {
    LogThroughManager("Can't find manifestdef for " + lookedUp);
    r.Answer(nullptr);
    co_return;
  }
  // Keyed by def id, so different bundle ids that resolve to the same def, such as two assets in
  // one MultiBundle, share an entry. The slot refers into the table, which others may change while
  // this routine is suspended, so the shared_ptr is copied out before the first wait that follows.
  EntryPtr& slot = LoadedAssetBundles(r.loadType)[r.def->defID];
  if (!slot) slot = std::make_shared<LoadedAssetBundleEntry>(r.def, r.bundleId, r.loadType);
  r.entry = slot;
  r.entry->AddReference(r.reference.get());
  // Called before any download starts, so the caller can follow progress and state from the
  // beginning.
  if (r.entryHandler) r.entryHandler(*r.entry);

  // Each pass handles one state. A bundle not yet on disk goes Init, Downloading, Downloaded,
  // Loading, Loaded and then leaves the loop; a cached one goes from Init straight to Downloaded.
  // The state is changed before each wait, which is what keeps a second request from starting the
  // same work.
  for (bool going = true; going;) {
    switch (r.entry->state) {
      case State::Init:
        if (r.def->IsCachedInAnyWay()) {
          r.entry->state = State::Downloaded;
          break;
        }
        r.entry->state = State::Downloading;
        {
          Engine::Routine download = InternalDownloadBundleRoutine(r.def, r.entry);
          co_yield std::move(download);
        }
        // The download routine returns no result, so success is judged by whether the bundle is
        // now in the cache.
        if (r.def->IsCachedInAnyWay()) {
          r.entry->state = State::Downloaded;
          break;
        }
        Fail(r, State::FailedToDownload, "Failed to download: " + r.bundleId, "Resetting due to failure to download: ",
             ErrorCode::BundleDownloadFailure());
        co_return;
      case State::Downloading:
      case State::Loading:
        co_yield nullptr;  // another routine is at work on the entry
        break;
      case State::Downloaded:
        r.entry->state = State::Loading;
        {
          // The callback holds the request by shared_ptr, so the place it writes to exists however
          // long the open takes.
          Engine::Routine open = LoadAssetBundleAsync(r.def, r.loadType, [request](Engine::AssetBundle* b) { request->opened = b; });
          co_yield std::move(open);
        }
        if (!r.opened) {
          Fail(r, State::FailedToLoad, "Failed to load: " + r.def->defID, "Resetting due to failure to load: ",
               ErrorCode::BundleDownloadFailure());
          co_return;
        }
        r.entry->assetBundle = r.opened;
        r.entry->state = State::Loaded;
        break;
      case State::Loaded:
      // Loaded is enough to go on: a request that waited needn't hold until the first one has
      // finished with its own asset.
      case State::Ready: going = false; break;
      case State::FailedToDownload:
      case State::FailedToLoad:
        // A failed entry stays failed until ClearFailedBundles: answer at once.
        LogThroughManager("Bundle " + r.def->defID + " is " + ToString(r.entry->state) + ", not loading " + r.bundleId +
                          " (ClearFailedBundles lets it start over)");
        r.Answer(nullptr);
        co_return;
    }
  }

  Engine::AssetBundle* bundle = r.entry->assetBundle.get();
  if (r.loadType == BundleLoadType::Level) {
    // Null is the normal answer for a level, not a failure: the open bundle itself is the result,
    // and no asset is taken from it.
    r.Answer(nullptr);
  } else {
    const std::vector<std::string> names = bundle ? bundle->GetAllAssetNames() : std::vector<std::string>{};
    // Also true when the bundle is gone by now, since a null bundle gives an empty name list.
    if (names.empty()) {
      Fail(r, State::FailedToLoad, "Unable to find any assets in " + r.def->defID, "Resetting due to no assets found in: ",
           ErrorCode::LoadedEmptyAssetBundle());
      co_return;
    }
    // Only a global bundle with two or more assets is a pack. Its assets are loaded for their side
    // effects and the handler gets null; a global bundle with a single asset takes the ordinary
    // road and hands that asset over.
    if (r.loadType == BundleLoadType::GlobalAsset && names.size() > 1) {
      Engine::Routine pack = LoadGlobalPack(request, bundle, names);
      co_yield std::move(pack);
      r.Answer(nullptr);
    } else {
      // A MultiBundle is loaded as the GameObject that carries the component; the type the caller
      // asked for is applied afterwards, in GetAsset.
      const Engine::TypeInfo& asked = r.multiBundlePath ? Engine::GameObject::StaticType() : *r.type;
      // Outside packs only the first asset name counts; any further assets in the bundle aren't
      // looked at.
      const auto load = bundle->LoadAssetAsync(names.front(), asked);
      while (!load->isDone()) co_yield nullptr;
      Engine::Object* asset = load->asset();
      // An asset of the wrong type is treated as missing, so the handler never receives something
      // it can't cast to the type it asked for.
      if (asset && !asset->GetType().Is(asked)) asset = nullptr;
      if (r.multiBundlePath && asset) {
        // The static_cast relies on the check above: with a MultiBundle path the asked type was
        // GameObject, and anything else has been turned into null.
        const auto* multi = static_cast<Engine::GameObject*>(asset)->GetComponent<MultiBundle>();
        asset = multi ? multi->GetAsset(r.assetId, *r.type) : nullptr;
        if (!multi)
          LogThroughManager("Requested a MultiBundle at " + *r.multiBundlePath + " but no MultiBundle found");
        else if (!asset)
          LogThroughManager("Requested asset " + r.assetId + " from MultiBundle at " + *r.multiBundlePath +
                            " but no matching asset found (or it can't be converted to requested type)");
      }
      if (!asset) {
        Fail(r, State::FailedToLoad, "Unable to load " + names.front() + " from " + r.def->defID,
             "Resetting due to failure to load asset from : ", ErrorCode::BundleDownloadFailure());
        co_return;
      }
      if (r.loadType == BundleLoadType::InstantiateAsset) {
        co_yield nullptr;
        Engine::Object* copy = InstantiateAt(asset, kInstantiateLocation);
        if (!copy) {
          LogThroughManager("Unable to instantiate BundledAssets/" + r.bundleId);
          Fail(r, State::FailedToLoad, "Failed to load: " + r.bundleId, "Resetting due to failure to load: ",
               ErrorCode::BundleDownloadFailure());
          co_return;
        }
        // The copy itself counts as a user of the bundle. Without this, the bundle could time out
        // and be fully unloaded while the copy is still in the scene.
        r.entry->AddReference(SceneObjectOf(copy));
        // From here on the caller's result is the scene copy, not the template in the bundle.
        asset = copy;
      }
      r.Answer(asset);
    }
  }
  // Set last on purpose: the sweeps skip every other state, so an entry can't be timed out before
  // a request has got this far.
  r.entry->state = State::Ready;
  co_yield QRoutine::NoYield();
}

// Loads every asset of a pack one after another, picking the type by file suffix. One that fails
// is logged and skipped, and the entry still becomes Ready. The names are taken by value because
// the routine outlives the call that made it.
Engine::Routine CoreBundleManager2::LoadGlobalPack(std::shared_ptr<LoadRequest> request, Engine::AssetBundle* bundle,
                                                   std::vector<std::string> names) {
  // A Ref, not the raw pointer, since the bundle may be closed during one of the waits; the
  // remaining names are then skipped.
  Engine::Ref<Engine::AssetBundle> open(bundle);
  for (const std::string& name : names) {
    const Engine::TypeInfo* type = nullptr;
    // "Sky.png" loads as a Texture2D and "Water.shader" as a Shader, while "notes.txt" matches no
    // suffix, keeps a null type and is passed over.
    if (EndsWith(name, {".tga", ".png", ".exr"})) type = &Engine::Texture2D::StaticType();
    else if (EndsWith(name, {".shader"})) type = &Engine::Shader::StaticType();
    else if (EndsWith(name, {".shadervariants", ".mat", ".ttf"})) type = &Engine::Object::StaticType();
    if (!type || !open) continue;
    const auto load = open->LoadAssetAsync(name, *type);
    while (!load->isDone()) co_yield nullptr;
    Engine::Object* asset = load->asset();
    if (!asset) {
      LogThroughManager("Unable to load " + name + " from " + request->def->defID);
      continue;
    }
    // Stored under the shader's own name, not its asset path, because GlobalShaderFind searches by
    // that name. A later shader of the same name replaces the earlier one.
    if (auto* shader = dynamic_cast<Engine::Shader*>(asset))
      if (CoreBundleManager2* self = coreInstance()) self->_globalShaders[shader->name()] = shader;
  }
}

void CoreBundleManager2::LoadLocalBundledAsset(LoadRequest& r) {
  // The entry lives under the def id when the id has one, else under the id.
  const auto def = ManifestChartData::GetDefWithPathAndQualityLevel(r.assetId, r.quality, false);
  // Unlike on the bundle road, a missing def is no error here. r.def stays unset as well, so Fail,
  // which dereferences it, can't be used in this function.
  EntryPtr& slot = LoadedAssetBundles(r.loadType)[def ? def->defID : r.bundleId];
  if (!slot) slot = std::make_shared<LoadedAssetBundleEntry>(def, r.bundleId, r.loadType);
  r.entry = slot;
  r.entry->AddReference(r.reference.get());
  if (r.entryHandler) r.entryHandler(*r.entry);
  if (r.loadType == BundleLoadType::Level) {
    // A level has nothing to load in this mode. No handler is called, and LoadBundledLevel passes
    // none.
    r.entry->state = State::Ready;
    return;
  }
  // The previous state isn't looked at, so in this mode each request tries again, even after a
  // failure.
  r.entry->state = State::Loading;
  if (!r.handler && r.loadType != BundleLoadType::GlobalAsset) {
    // Nothing is loaded for no one: the entry fails rather than stay Loading, so a later
    // request for the bundle starts over instead of waiting.
    Dbg::LogError("Null result parameter for when loading " + r.bundleId + " as type " + ToString(r.loadType));
    r.entry->state = State::FailedToLoad;
    return;
  }
  // Source folders exist only in tool runs: nothing loads here. The entry is failed and the
  // handler hears none.
  Engine::Object* asset = LoadLocalAssetAtPath<Engine::Object>(r.bundleId, r.quality);
  if (!asset && r.loadType == BundleLoadType::InstantiateAsset)
    Dbg::LogError("Unable to instantiate BundledAssets/" + r.bundleId);
  r.entry->state = asset ? State::Ready : State::FailedToLoad;
  r.Answer(asset);
}

// Reports nothing back except through the log; the caller checks the cache afterwards. The
// progress callback holds the entry by shared_ptr, so it has somewhere to write even if the tables
// are cleared during the download.
Engine::Routine CoreBundleManager2::InternalDownloadBundleRoutine(std::shared_ptr<ManifestDef> def, EntryPtr entry) {
  entry->progress = 0.0f;
  const std::string url = def->DownloadURL();
  const auto temp = def->BundleCacheTempFilePath();
  const auto final = def->BundleCacheFilePath();
  // Without both paths there is nowhere to put the file, so nothing is requested; the caller finds
  // the bundle uncached and fails the load.
  if (!temp || !final) {
    Dbg::Report("Downloading " + CoreHTTPRequest::UrlForLogs(url) + " failed due to the bundle's name is not a plain name");
    co_return;
  }
  auto request = std::make_shared<CoreHTTPRequest>();
  Engine::Routine download =
      request->DownloadBinary(url, *temp, *final, [entry](float percent) { entry->progress = percent; }, false, -1, false);
  co_yield std::move(download);
  // A failed download leaves progress where it stopped, while a finished one is set to 100
  // whatever the last callback reported.
  if (!request->Succeeded())
    Dbg::Report("Downloading " + CoreHTTPRequest::UrlForLogs(url) + " failed due to " +
                request->ErrorMessage(CoreHTTPRequest::ErrorMessageLogType::None).value_or(""));
  else
    entry->progress = 100.0f;
}

// Calls the handler once, with the bundle or with null, on every way out.
Engine::Routine CoreBundleManager2::LoadAssetBundleAsync(std::shared_ptr<ManifestDef> def, BundleLoadType /*loadType*/,
                                                         std::function<void(Engine::AssetBundle*)> handler) {
  // The local path exists exactly when the bundle is on disk in any way; each retry looks again.
  std::optional<std::string> file = def->BundleLocalFilePath();
  // Not on disk at the start means no retries at all; they are meant for a file that is there but
  // doesn't open yet.
  if (!file) {
    LogThroughManager("Attempted to load asset bundle " + def->defID + " that isn't on disk");
    if (handler) handler(nullptr);
    co_return;
  }
  Engine::AssetBundle* bundle = nullptr;
  for (int attempt = 1;; ++attempt) {
    // The path may have changed or gone since the last try. If it is gone, the try counts as
    // failed without an open.
    if (attempt > 1) file = def->BundleLocalFilePath();
    if (file) {
      const auto open = Engine::AssetBundle::LoadFromFileAsync(*file);
      while (!open->isDone()) co_yield nullptr;
      bundle = open->assetBundle();
    }
    // Tested before the log line, so a first failure logs "retry #1" and a ninth "retry #9", while
    // the tenth leaves the loop and the caller reports it.
    if (bundle || attempt >= kOpenAttempts) break;
    co_yield nullptr;
    LogThroughManager("Failed to load asset bundle " + def->defID + ", retry #" + Invariant::ToString(attempt));
  }
  if (handler) handler(bundle);
  co_yield QRoutine::NoYield();
}

// --- starting loads ---

std::shared_ptr<QRoutineGroup> CoreBundleManager2::GroupFor(Engine::GameObject* reference, BundlePriority priority) {
  // The priority matters only on this road; the standard group used as a fallback doesn't know it.
  if (CoreBundleManager2* self = coreInstance())
    if (auto group = self->GetQRoutineGroupForSceneObject(reference, priority)) return group;
  // Without the manager's groups: the standard group (the object's sub-group of it).
  return reference ? QRoutineMaster::StandardGroup()->GetAutomaticSubGroupWithTarget(reference)
                   : QRoutineMaster::StandardGroup();
}

// Null means there is no usable group, because InitRoutine hasn't filled the map or the group was
// removed, and GroupFor then falls back. With an object, the load goes into that object's own
// sub-group.
std::shared_ptr<QRoutineGroup> CoreBundleManager2::GetQRoutineGroupForSceneObject(Engine::GameObject* object,
                                                                                  BundlePriority priority) {
  const auto at = qroutineGroupsByPriority.find(priority);
  if (at == qroutineGroupsByPriority.end() || !at->second || at->second->Removed()) return nullptr;
  return object ? at->second->GetAutomaticSubGroupWithTarget(object) : at->second;
}

QRoutinePtr CoreBundleManager2::StartLoad(std::string_view namePrefix, std::string bundleId, BundleLoadType loadType,
                                          Engine::GameObject* reference, const Engine::TypeInfo& type,
                                          ObjectHandler handler, AssetQualityLevel quality, BundlePriority priority,
                                          EntryHandler entryHandler) {
  auto request = std::make_shared<LoadRequest>();
  // Copied, not moved, because the id is needed again below for the routine's name.
  request->bundleId = bundleId;
  request->loadType = loadType;
  request->reference = reference;
  // Only the address is kept, so the type info has to outlive the load.
  request->type = &type;
  request->handler = std::move(handler);
  request->quality = quality;
  request->entryHandler = std::move(entryHandler);
  // Global loads run in the priority group itself, the others in the reference's sub-group.
  auto group = GroupFor(loadType == BundleLoadType::GlobalAsset ? nullptr : reference, priority);
  StartQRoutineOptions options;
  options.name = std::string(namePrefix) + bundleId;
  options.routine = ActuallyLoadBundledAsset(std::move(request));
  return group->StartQRoutine(std::move(options));
}

// Passes no handler: the outcome shows in the entry, which entryHandler receives, or in the end of
// the returned routine.
QRoutinePtr CoreBundleManager2::LoadBundledLevel(std::string bundleId, AssetQualityLevel quality,
                                                 EntryHandler entryHandler) {
  return StartLoad("Load Level ", std::move(bundleId), BundleLoadType::Level, nullptr, Engine::Object::StaticType(), {},
                   quality, BundlePriority::High, std::move(entryHandler));
}

// Wraps the caller's handler so that the copy is parented and switched on or off before the caller
// sees it. After a failed load the placing is skipped, and the caller still hears null.
QRoutinePtr CoreBundleManager2::InstantiateOfType(std::string bundleId, Engine::GameObject* reference,
                                                  Engine::Transform* parent, bool active, const Engine::TypeInfo& type,
                                                  ObjectHandler handler, AssetQualityLevel quality,
                                                  BundlePriority priority, EntryHandler entryHandler) {
  // The parent may be destroyed while the load runs; the Ref then gives null instead of a dangling
  // pointer.
  Engine::Ref<Engine::Transform> under(parent);
  ObjectHandler placed = [under, active, h = std::move(handler)](Engine::Object* object) {
    if (Engine::GameObject* go = SceneObjectOf(object)) {
      CoreTransformExtensions::SetParentAndResetToZero(go->transform(), under.get());
      // Applies only when the result is a GameObject; if it is a component, its object is left
      // active.
      if (!active && dynamic_cast<Engine::GameObject*>(object)) go->SetActive(false);
    }
    if (h) h(object);
  };
  return StartLoad("Instantiate ", std::move(bundleId), BundleLoadType::InstantiateAsset, reference, type,
                   std::move(placed), quality, priority, std::move(entryHandler));
}

Engine::Routine CoreBundleManager2::WaitFor(QRoutinePtr routine) {
  // A null routine counts as already finished, so the wait ends at once.
  if (!routine) co_return;
  Engine::Routine wait = routine->Wait();
  co_yield std::move(wait);
}

// Not a coroutine itself: the load is started by this call, and only the waiting happens in the
// routine it returns.
Engine::Routine CoreBundleManager2::LoadBundledLevelAndWait(std::string bundleId, AssetQualityLevel quality,
                                                            EntryHandler entryHandler) {
  return WaitFor(LoadBundledLevel(std::move(bundleId), quality, std::move(entryHandler)));
}

// --- the tables ---

CoreBundleManager2::EntryTable& CoreBundleManager2::LoadedAssetBundles(BundleLoadType type) {
  // The same def loaded both as a global asset and as a normal one has an entry in each table, and
  // each is tracked on its own.
  if (type == BundleLoadType::GlobalAsset) return Table(0);
  if (type == BundleLoadType::Level) return Table(2);
  return StandardTable();
}

bool CoreBundleManager2::HasLoadedBundledAsset(std::string_view bundleId, BundleLoadType loadType,
                                               AssetQualityLevel quality) {
  const auto def = ManifestChartData::GetDefWithPathAndQualityLevel(bundleId, quality, true);
  if (!def) {
    LogThroughManager("Can't find manifestdef for " + std::string(bundleId));
    return false;
  }
  // True as soon as an entry exists, so also while it is still downloading or after it has failed;
  // check the entry's state to know whether it can be used.
  return LoadedAssetBundles(loadType).contains(def->defID);
}

// Asks the manifest only; a true result doesn't mean that the bundle is on disk.
bool CoreBundleManager2::BundleExists(std::string_view bundleId) {
  return ManifestChartData::GetDefWithPathAndQualityLevel(bundleId, AssetQualityLevel::None, false) != nullptr;
}

void CoreBundleManager2::ClearFailedBundles() {
  for (int i = 0; i < 3; ++i)
    std::erase_if(Table(i), [](const auto& item) {
      // A null entry is read as Init and so is kept. Once a failed entry is erased, the next
      // request makes a new one and runs through all the steps again.
      const State state = item.second ? item.second->state : State::Init;
      if (state != State::FailedToDownload && state != State::FailedToLoad) return false;
      item.second->Unload(false);
      return true;
    });
}

CoreBundleManager2::EntryPtr CoreBundleManager2::GetLoadedAssetBundleEntryWithManifestDef(const ManifestDef& def) {
  // The first hit wins, and the list order makes that the standard table, then global, then level.
  for (const BundleLoadType type : kLoadTypes) {
    const EntryTable& table = LoadedAssetBundles(type);
    if (const auto at = table.find(def.fileName); at != table.end()) return at->second;
  }
  return nullptr;
}

// Drops the entries without calling Unload on their bundles. To close them as well, run
// ForceUnloadAllAssetBundles first, while the tables still lead to them.
void CoreBundleManager2::CoreReset() {
  for (int i = 0; i < 3; ++i) Table(i).clear();
}

void CoreBundleManager2::UnloadAllAssetBundlesOfType(BundleLoadType loadType, bool full) {
  EntryTable taken;
  // The table is emptied before the first Unload, so a lookup made meanwhile can't find an entry
  // whose bundle is being closed.
  taken.swap(LoadedAssetBundles(loadType));
  for (auto& [id, entry] : taken) {
    if (!entry) {
      LogThroughManager("Loaded Asset Bundle Entry has null value! Can't unload");
      continue;
    }
    entry->Unload(full);
  }
}

void CoreBundleManager2::UnloadAllLevelAssetBundles() { UnloadAllAssetBundlesOfType(BundleLoadType::Level, false); }

void CoreBundleManager2::ForceUnloadAllAssetBundles() {
  // The standard table comes up three times, but the first pass leaves it empty, so the next two
  // do nothing.
  for (const BundleLoadType type : kLoadTypes) UnloadAllAssetBundlesOfType(type, true);
}

// Closes every ready, unreferenced bundle in the standard table without waiting for its delay;
// global and level tables aren't touched.
void CoreBundleManager2::ForceUnloadUnreferencedBundles() {
  std::erase_if(StandardTable(), [](const auto& item) {
    LoadedAssetBundleEntry* entry = item.second.get();
    if (!entry) return false;
    // Has to come before TimeLeft: references to vanished objects would otherwise still count and
    // give -1, which keeps the bundle.
    entry->UpdateReferences();
    if (entry->state != State::Ready || !entry->CanTimeout() || entry->TimeLeft() == -1.0f) return false;
    entry->Unload(true);
    return true;
  });
}

void CoreBundleManager2::MUpdateUnloadAssetBundlesWithNoRefs(bool ignoreTimeouts) {
  // Ids are collected first and erased after the loop, because erasing inside a range-for would
  // invalidate its iterator. The list is a member, so its storage is reused from one sweep to the
  // next.
  _removeLoadedAssetBundles.clear();
  for (auto& [id, entry] : StandardTable()) {
    if (!entry) continue;
    entry->UpdateReferences();
    if (entry->state != State::Ready || !entry->CanTimeout()) continue;
    const float left = entry->TimeLeft();
    // With 5 seconds left an entry stays, unless ignoreTimeouts is set; with 0 left it goes either
    // way. At -1 it stays even when timeouts are ignored, since something still refers to it.
    if (left == -1.0f || (left != 0.0f && !ignoreTimeouts)) continue;
    entry->Unload(true);
    _removeLoadedAssetBundles.push_back(id);
  }
  for (const std::string& id : _removeLoadedAssetBundles) StandardTable().erase(id);
}

// --- files ---

bool CoreBundleManager2::FastFileExists(const std::string& path) {
  // Compares names taken from the folder listing, so case must match even on a file system that
  // ignores it: "Art/Icon.png" isn't found when the disk holds "icon.png". A folder that can't be
  // read gives false, and a directory of that name counts as a match.
  const fs::path file(path);
  const fs::path folder = file.parent_path();
  const std::string wanted = (folder / file.filename()).string();
  std::error_code ec;
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end; !ec && it != end; it.increment(ec))
    if ((folder / it->path().filename()).string() == wanted) return true;
  return false;
}

bool CoreBundleManager2::HasLocalAssetAtPath(std::string_view path, AssetQualityLevel quality) {
  // Trailing slashes are removed so that the quality suffix joins the last folder's name:
  // "ui/menu/" with a suffix "_x" becomes "ui/menu_x/", not "ui/menu/_x/".
  std::string bare(path);
  while (!bare.empty() && bare.back() == '/') bare.pop_back();
  for (const std::string_view suffix : ManifestChartData::GetPostFixesInOrder(quality)) {
    const fs::path folder = Engine::Application::dataPath() / ("BundledAssets/" + bare + std::string(suffix) + "/");
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) continue;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string name = CoreSharedUtils::FastToLower(it->path().filename().string());
      // Any name containing ".meta" is passed over, so a folder that holds nothing else doesn't
      // count as an asset.
      if (it->is_regular_file(ec) && name.find(".meta") == std::string::npos) return true;
    }
  }
  return false;
}

void CoreBundleManager2::LogLocalAssetsOnDevice(std::string_view path) {
  Dbg::LogError("Attempted to load local assets instead of bundle on device: " + Engine::Application::dataPath().string() +
                "/" + std::string(path));
}

// Gives BundleDownloadCollection its way into this class. Both load functions ask for the base
// Object type, so the bundle's asset isn't narrowed to a certain kind.
void CoreBundleManager2::InstallBundleLoader() {
  BundleDownloadCollection::BundleLoader loader;
  loader.bundleExists = [](const std::string& id) { return BundleExists(id); };
  loader.loadBundledAsset = [](Engine::GameObject* target, const std::string& id,
                               BundleDownloadCollection::ObjectResult result, AssetQualityLevel quality,
                               BundlePriority priority) {
    return StartLoad("Load ", id, BundleLoadType::LoadAsset, target, Engine::Object::StaticType(), std::move(result),
                     quality, priority, {});
  };
  loader.instantiateBundledAsset = [](Engine::GameObject* target, const std::string& id, Engine::Transform* parent,
                                      bool active, BundleDownloadCollection::ObjectResult result,
                                      AssetQualityLevel quality, BundlePriority priority) {
    return InstantiateOfType(id, target, parent, active, Engine::Object::StaticType(), std::move(result), quality,
                             priority, {});
  };
  BundleDownloadCollection::SetBundleLoader(std::move(loader));
}

// --- the instance ---

Engine::Routine CoreBundleManager2::InitRoutine() {
  LinkBundlePackAssets();
  // On a repeated init the old group is taken out of its parent first, so the master group doesn't
  // end up with two of them.
  if (_bundleManagerQRoutineGroup && !_bundleManagerQRoutineGroup->Removed())
    if (auto parent = _bundleManagerQRoutineGroup->parentGroup()) parent->RemoveSubGroup(_bundleManagerQRoutineGroup);
  const int32_t cap = LocalFilesMode() ? -1 : kMaxStartsPerFrame;
  _bundleManagerQRoutineGroup = QRoutineGroup::Create("BundleManager", gameObject(), cap, -1);
  QRoutineMaster::MasterGroup()->AddSubGroup(_bundleManagerQRoutineGroup);
  qroutineGroupsByPriority.clear();
  for (const BundlePriority priority : kPriorities) {
    auto group = QRoutineGroup::Create(ToString(priority));
    _bundleManagerQRoutineGroup->AddSubGroup(group);
    qroutineGroupsByPriority[priority] = group;
  }
  // Comes after the groups are in the map, so that loads arriving through the loader find their
  // priority group.
  InstallBundleLoader();
  co_return;
}

void CoreBundleManager2::MUpdate() { MUpdateUnloadAssetBundlesWithNoRefs(false); }

void CoreBundleManager2::SetCachedSprite(const std::string& bundleId, Engine::Sprite* sprite) {
  spriteCache[bundleId] = sprite;
}

// Each call makes a new sprite from the cached one, so callers don't share an instance. Null means
// that nothing was cached under the id or that the cached sprite is gone.
Engine::Sprite* CoreBundleManager2::GetCachedSpriteInstance(const std::string& bundleId) const {
  const auto at = spriteCache.find(bundleId);
  const Engine::Sprite* cached = at == spriteCache.end() ? nullptr : at->second.get();
  return cached ? Engine::Asset::Make<Engine::Sprite>(*cached) : nullptr;
}

Engine::Shader* CoreBundleManager2::GlobalShaderFind(const std::string& name) const {
  // The engine's own shaders come first; those from global packs are used only when the engine has
  // none of that name.
  if (Engine::Shader* shader = Engine::Shader::Find(name)) return shader;
  if (const auto at = _globalShaders.find(name); at != _globalShaders.end() && at->second) return at->second.get();
  LogError("Unable to find global shader with name " + name);
  return nullptr;
}

// True only when bytes were asked for and the room is there. With requiredBytes at 0 or below it
// just removes aged files and returns false, which isn't a failure in that case.
bool CoreBundleManager2::PruneBundleCache(double ageInHours, int64_t requiredBytes, bool resetOnFailure) {
  if (requiredBytes > 0) {
    // Fits, or aged files freed the bytes; a shortage or an I/O failure takes the out-of-space
    // road when asked to.
    if (ManifestChartData::PruneBundleCache(ageInHours, requiredBytes, resetOnFailure)) return true;
    LogError("Unable to free " + Invariant::ToString(requiredBytes) + " bytes from the bundle caches");
    return false;
  }
  ManifestChartData::PruneAgedBundleFiles(ageInHours);
  return false;
}

void CoreBundleManager2::ClearTarBundleCache() { ManifestChartData::ClearTarBundleCache(); }
void CoreBundleManager2::ClearBundleCache() { ManifestChartData::ClearBundleCache(); }
