/*
 * Opens parsed bundle contents as an asset that turns records into engine objects on demand.
 * Loading from memory, a file, a worker thread or kept contents ends in Adopt, which registers the
 * scenes and makes the shaders at once. Other records are built when LoadAsset, a scene or another
 * record asks for them through Make, which remembers the object under the record's index. Close
 * ends this once: it unregisters the scenes, then destroys the made objects or leaves them to the
 * unused-asset sweep.
 */
#include "engine/AssetBundle.h"

#include "engine/Audio.h"
#include "engine/AudioMixer.h"
#include "engine/BundleAssets.h"
#include "engine/BundleFile.h"
#include "engine/BundleRecordReader.h"
#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/NavMesh.h"
#include "engine/Resources.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Shader.h"
#include "engine/Sprite.h"
#include "engine/TextAsset.h"
#include "engine/Texture2D.h"
#include "engine/IoWait.h"
#include "engine/ThreadPool.h"

namespace Engine {

namespace {

void LogRefused(std::string_view label, std::string_view error) {
  Debug::LogError("AssetBundle: '" + std::string(label) + "' refused: " + std::string(error));
}

}  // namespace

// ---- the bundle ----

struct AssetBundle::Loaded {
  // One slot per record, under the same index. An empty slot means the object is not made yet or
  // is gone, and Make then builds it.
  std::vector<Ref<Object>> made;
  std::vector<bool> making;  // records being made (a template naming itself)
  std::vector<bool> left;    // made assets taken from a kept bundle: already left to the unused-asset sweep
  std::vector<std::string> scenes;  // registered with the scene manager while open
};

AssetBundle::AssetBundle(std::string name, std::shared_ptr<const BundleContents> contents)
    : Asset(std::move(name)), contents_(std::move(contents)), loaded_(std::make_unique<Loaded>()) {
  // All three lists get one entry per record up front, so a record index is valid in each without
  // a check.
  loaded_->made.resize(contents_->records.size());
  loaded_->making.resize(contents_->records.size());
  loaded_->left.resize(contents_->records.size());
}

// Spares the made objects. After Unload the bundle is already closed and this does nothing.
AssetBundle::~AssetBundle() { Close(false); }

AssetBundle* AssetBundle::LoadFromMemory(std::span<const uint8_t> bytes, std::string_view label) {
  std::string error;
  auto contents = BundleFile::Parse(bytes, error);
  if (!contents) {
    LogRefused(label, error);
    return nullptr;
  }
  return Adopt(label, std::move(contents));
}

AssetBundle* AssetBundle::LoadFromKept(const AssetBundleKept& kept) {
  if (!kept.contents) return nullptr;
  // The kept assets go in before the open makes its shaders: a kept shader is not made twice.
  const size_t records = kept.contents->records.size();
  // A slot stays empty when the anchor has expired or its object is gone; Make then builds that
  // record anew. The kept list may be shorter than the records, as it is empty when the bundle was
  // already closed.
  std::vector<Ref<Object>> alive(records);
  for (size_t i = 0; i < records && i < kept.made.size(); ++i)
    if (const std::shared_ptr<ObjectAnchor> anchor = kept.made[i].lock(); anchor && anchor->object)
      alive[i] = anchor->object;
  return Adopt(kept.label, kept.contents, &alive);
}

size_t AssetBundleKept::Bytes() const { return contents ? contents->bytes : 0; }

AssetBundle* AssetBundle::LoadFromFile(const std::filesystem::path& path) {
  std::vector<uint8_t> bytes;
  std::string error;
  std::shared_ptr<BundleContents> contents;
  // Parsing runs only after a good read, so the error logged below belongs to the step that
  // failed.
  if (BundleFile::Read(path, bytes, error)) contents = BundleFile::Parse(bytes, error);
  if (!contents) {
    LogRefused(path.string(), error);
    return nullptr;
  }
  return Adopt(path.filename().string(), std::move(contents));
}

// The one way in for every load. `made`, when given, holds objects that survived an earlier open;
// they are moved into the new bundle's slots.
AssetBundle* AssetBundle::Adopt(std::string_view label, std::shared_ptr<const BundleContents> contents,
                               std::vector<Ref<Object>>* made) {
  // All scenes are checked before the bundle is made or any scene registered, so a refusal leaves
  // nothing to undo.
  for (const BundleRecord& r : contents->records)
    if (r.kind == BundleAssetKind::Scene && SceneManager::HasScene(r.scene)) {
      LogRefused(label, "the scene '" + r.scene + "' is already registered");
      return nullptr;
    }
  AssetBundle* bundle = Asset::Make<AssetBundle>(std::string(label), contents);
  if (made)
    for (size_t i = 0; i < made->size() && i < contents->records.size(); ++i)
      if ((*made)[i]) {
        bundle->loaded_->made[i] = std::move((*made)[i]);
        // These objects went to the unused-asset sweep when their former bundle closed; the mark
        // stops Close from handing them over twice.
        bundle->loaded_->left[i] = true;
      }
  // The record count stands for "no navigation record", which the scene builder tests with
  // navigation < size. If there are several, the last one counts.
  size_t navigation = contents->records.size();
  for (size_t i = 0; i < contents->records.size(); ++i)
    if (contents->records[i].kind == BundleAssetKind::NavigationSource) navigation = i;
  for (size_t i = 0; i < contents->records.size(); ++i) {
    const BundleRecord& r = contents->records[i];
    if (r.kind != BundleAssetKind::Scene) continue;
    // The builder shares the contents but holds the bundle only through a Ref. If the bundle is
    // gone, the scene's records can still be read, while navigation is skipped and asset names
    // resolve to null.
    SceneManager::RegisterScene(r.scene, [contents, i, navigation, self = Ref<AssetBundle>(bundle)](Scene&) {
      // The level's navigation mesh stands before its objects wake (agents find it on enable).
      if (AssetBundle* b = self.get(); b && navigation < contents->records.size())
        if (auto* source = dynamic_cast<NavMeshSourceAsset*>(b->Make(navigation))) NavMesh::Load(source->source);
      BundleRecordReader::BuildScene(contents->records[i], [self](std::string_view name) -> Object* {
        AssetBundle* b = self.get();
        return b ? b->LoadAsset(name) : nullptr;
      });
    });
    // Noted so that Close unregisters exactly the scenes this bundle registered.
    bundle->loaded_->scenes.push_back(r.scene);
  }
  // Shaders answer Shader::Find while their bundle is open.
  for (size_t i = 0; i < contents->records.size(); ++i)
    if (contents->records[i].kind == BundleAssetKind::Shader) bundle->Make(i);
  return bundle;
}

// The worker only reads and parses. Adopt touches the scene manager and the asset store, so it
// waits for the callback posted to the runtime.
std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::filesystem::path& path) {
  auto request = std::make_shared<AssetBundleCreateRequest>();
  Runtime& runtime = Runtime::Current();
  // The file read holds a clock that waits for I/O until its result is handed over.
  auto io = std::make_shared<IoWait::Ticket>(IoWait::Begin());
  ThreadPool::Current().Queue([path, request, &runtime, io] {
    std::vector<uint8_t> bytes;
    std::string error;
    std::shared_ptr<BundleContents> contents;
    if (BundleFile::Read(path, bytes, error)) contents = BundleFile::Parse(bytes, error);
    runtime.Post([path, request, io, contents = std::move(contents), error = std::move(error)]() mutable {
      // Released before the outcome is looked at, so a failed read does not keep the clock
      // waiting.
      io->Release();
      if (!contents) {
        LogRefused(path.string(), error);
      } else {
        request->bundle_ = Adopt(path.filename().string(), std::move(contents));
      }
      // Comes last and on both paths: bundle_ is set before the request counts as complete, and a
      // refused file completes it without a bundle.
      request->Complete();
    });
  });
  return request;
}

std::vector<AssetBundle*> AssetBundle::GetAllLoadedAssetBundles() { return FindAssetsOfType<AssetBundle>(); }

// Loops over a separate list, since each Unload removes its bundle from the store's own.
void AssetBundle::UnloadAllAssetBundles(bool unloadAllLoadedObjects) {
  for (AssetBundle* b : GetAllLoadedAssetBundles()) b->Unload(unloadAllLoadedObjects);
}

bool AssetBundle::isStreamedSceneAssetBundle() const { return contents_->levels; }

// Gives record names for asset bundles and an empty list for level bundles; GetAllScenePaths is
// the reverse.
std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> out;
  if (contents_->levels) return out;
  for (const BundleRecord& r : contents_->records) out.push_back(r.name);
  return out;
}

std::vector<std::string> AssetBundle::GetAllScenePaths() const {
  std::vector<std::string> out;
  if (!contents_->levels) return out;
  for (const BundleRecord& r : contents_->records)
    if (r.kind == BundleAssetKind::Scene) out.push_back(r.name);
  return out;
}

// Gives the names under which scenes are registered, not the record names that GetAllScenePaths
// returns.
std::vector<std::string> AssetBundle::GetAllSceneNames() const {
  std::vector<std::string> out;
  for (const BundleRecord& r : contents_->records)
    if (r.kind == BundleAssetKind::Scene) out.push_back(r.scene);
  return out;
}

// Lowers the name because byName is searched with lowered keys. It does not look at closed_,
// unlike LoadAsset.
bool AssetBundle::Contains(std::string_view name) const { return contents_->byName.count(BundleFile::ToLowerAscii(name)) > 0; }

Object* AssetBundle::LoadAsset(std::string_view name) { return LoadAsset(name, Object::StaticType()); }

Object* AssetBundle::LoadAsset(std::string_view name, const TypeInfo& type) {
  const auto it = contents_->byName.find(BundleFile::ToLowerAscii(name));
  if (closed_ || it == contents_->byName.end()) {
    Debug::LogError("AssetBundle: '" + this->name() + "' has no asset '" + std::string(name) + "'");
    return nullptr;
  }
  // An object of the wrong type gives null without a log line, but it stays made in its slot for
  // later calls.
  Object* object = Make(it->second);
  return object && object->GetType().Is(type) ? object : nullptr;
}

std::vector<Object*> AssetBundle::LoadAllAssets() { return LoadAllAssets(Object::StaticType()); }

// Each record is made before its type is tested, so asking for one type still builds all the
// others.
std::vector<Object*> AssetBundle::LoadAllAssets(const TypeInfo& type) {
  std::vector<Object*> out;
  if (closed_ || contents_->levels) return out;
  for (size_t i = 0; i < contents_->records.size(); ++i)
    if (Object* object = Make(i); object && object->GetType().Is(type)) out.push_back(object);
  return out;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string_view name, const TypeInfo& type) {
  auto request = std::make_shared<AssetBundleRequest>();
  Ref<AssetBundle> self(this);
  // The name is copied because the caller's view may be gone when this runs. The type is held by
  // reference and must live until then. If the bundle was unloaded meanwhile, the request still
  // completes, with no asset set.
  Runtime::Current().Post([self, request, name = std::string(name), &type] {
    if (AssetBundle* b = self.get()) request->asset_ = b->LoadAsset(name, type);
    request->Complete();
  });
  return request;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
  Close(unloadAllLoadedObjects);
  // Destroys this bundle when the store owns it, so no member may be used afterwards.
  Asset::Release(this);
}

// The anchors must be collected before Unload, which clears the slots and frees the bundle. They
// are held weakly: the result keeps the parsed contents alive but not the objects.
AssetBundleKept AssetBundle::UnloadKeeping() {
  AssetBundleKept kept;
  kept.label = name();
  kept.contents = contents_;
  if (!closed_) {
    kept.made.resize(loaded_->made.size());
    for (size_t i = 0; i < loaded_->made.size(); ++i)
      if (Object* object = loaded_->made[i].get()) kept.made[i] = object->Anchor();
  }
  Unload(false);
  return kept;
}

size_t AssetBundle::MemorySize() const { return FixedMemorySize + contents_->bytes; }

void AssetBundle::Close(bool unloadAllLoadedObjects) {
  if (closed_) return;
  // Set before any object is destroyed, so a nested or later Close returns at once and LoadAsset
  // refuses new work.
  closed_ = true;
  // When the runtime is gone or being destroyed, scenes and objects are not touched; only the
  // lists are cleared.
  if (Runtime::Exists() && !Runtime::Current().IsDestroying()) {
    for (const std::string& scene : loaded_->scenes) SceneManager::UnregisterScene(scene);
    for (size_t i = 0; i < loaded_->made.size(); ++i) {
      Object* object = loaded_->made[i].get();
      if (!object) continue;
      // With true, every object still alive is destroyed, including those taken over from a kept
      // bundle. With false, only objects not yet left to the sweep are handed to it.
      if (unloadAllLoadedObjects)
        Object::DestroyImmediate(object);
      else if (!loaded_->left[i])
        Resources::LeaveForUnusedAssets(object);
    }
  }
  loaded_->scenes.clear();
  loaded_->made.clear();
}

// Returns the object already made for this record, or builds it. A failed build leaves the slot
// empty, so the next call tries again.
Object* AssetBundle::Make(size_t index) {
  if (Object* made = loaded_->made[index].get()) return made;
  const BundleRecord& r = contents_->records[index];
  // Building a record may load others by name and come back here. If A names B and B names A, the
  // inner request for A finds its flag set and gets null, which ends the recursion.
  if (loaded_->making[index]) {
    Debug::LogError("AssetBundle: '" + r.name + "' refers to itself");
    return nullptr;
  }
  loaded_->making[index] = true;
  Object* made = MakeRecord(index);
  // Cleared after a failure too; otherwise a later attempt would be reported as a self-reference.
  loaded_->making[index] = false;
  loaded_->made[index] = made;
  return made;
}

// Picks the builder by record kind. Kinds that name other assets get a lookup that goes through
// LoadAsset and so back into Make, which lets them share objects already made.
Object* AssetBundle::MakeRecord(size_t index) {
  const BundleRecord& r = contents_->records[index];
  const std::string objectName = BundleFile::ObjectName(r.name);
  Object* made = nullptr;
  std::string error;
  switch (r.kind) {
    case BundleAssetKind::Scene:
      // Scenes are not objects; the builder registered in Adopt makes them. Asking for one by name
      // gives null with no error logged here.
      return nullptr;
    case BundleAssetKind::Template: {
      made = BundleRecordReader::MakeTemplate(r, objectName, [this](std::string_view name) { return LoadAsset(name); },
                                              error);
      break;
    }
    case BundleAssetKind::Texture:
      made = BundleRecordReader::MakeTexture(r, objectName, error);
      break;
    case BundleAssetKind::Sprite:
      // Going through Make lets sprites on one texture share it. The cast is unchecked, so
      // r.texture must be the index of a texture record; if that texture fails, the sprite builder
      // receives null.
      made = BundleRecordReader::MakeSprite(r, static_cast<Texture2D*>(Make(r.texture)), objectName, error);
      break;
    case BundleAssetKind::Mesh:
      made = BundleRecordReader::MakeMesh(r, objectName, error);
      break;
    case BundleAssetKind::Text:
      made = Asset::Make<TextAsset>(objectName, r.blob);
      break;
    case BundleAssetKind::Data:
      made = BundleRecordReader::MakeDataAsset(r, objectName, [this](std::string_view name) { return LoadAsset(name); },
                                                error);
      break;
    case BundleAssetKind::AudioClip:
      made = BundleRecordReader::MakeAudioClip(r, objectName, error);
      break;
    case BundleAssetKind::AudioMixer:
      made = BundleRecordReader::MakeAudioMixer(r, objectName, error);
      break;
    case BundleAssetKind::Shader:
      made = BundleRecordReader::MakeShader(r, objectName, error);
      break;
    case BundleAssetKind::Material:
      made = BundleRecordReader::MakeMaterial(r, objectName, [this](std::string_view name) { return LoadAsset(name); },
                                              error);
      break;
    case BundleAssetKind::AnimatorController:
      made = BundleRecordReader::MakeAnimatorController(r, objectName, error);
      break;
    case BundleAssetKind::Timeline:
      made = BundleRecordReader::MakeTimeline(r, objectName, [this](std::string_view name) { return LoadAsset(name); },
                                              error);
      break;
    case BundleAssetKind::NavigationSource:
      made = BundleRecordReader::MakeNavigationSource(r, objectName, error);
      break;
  }
  // Tested apart from `made`, so a message is logged even when the builder also returned an
  // object.
  if (!error.empty()) Debug::LogError("AssetBundle: '" + r.name + "': " + error);
  return made;
}

}  // namespace Engine
