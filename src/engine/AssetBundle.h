#pragma once
// Bundle files: versioned, checksummed files of named assets (object templates, level scenes,
// textures, sprites, meshes, text, data assets, audio clips and mixers, shaders, materials, animator
// controllers, timelines, navigation sources), written by scripts/make_bundle.py and read here; docs/bundles.md gives the format. Data only: a record names a type the program registered
// (engine/BundleTypes.h) and the values of its fields, never code.
//
// Opening reads and checks the whole file (magic, version, lengths, names, CRC-32): a file that
// fails is refused with one logged error naming the file and the fault, and nothing is opened.
// Asset names are lower-case project paths ("assets/bundledassets/ui/windows/x/x.prefab"), in the
// file's order. An asset is made on its first load and kept by the bundle: later loads answer the
// same object while it lives. Unload(false) closes the bundle and leaves the made assets to their
// users (the asset store owns them, templates stay in the template store); Unload(true) destroys
// them as well. A level bundle holds scenes and the assets they use (at most one navigation
// source, built into the navigation mesh when one of its scenes loads): while it is open each
// scene can be loaded by its name through SceneManager; scenes already loaded stay when it
// closes. The shaders of a bundle are made when it opens, so Shader::Find answers them.
// An open bundle is an asset (Asset::All, FindAssetsOfType<AssetBundle>); closing destroys it, so
// a Ref<AssetBundle> reads none afterwards.
// A bundle closed with UnloadKeeping leaves what it read: its checked contents and the assets it
// made (held weakly, so they stay the users' and the unused-asset sweep's). LoadFromKept opens
// those contents again without touching the file, and answers the made assets that still live;
// the others are made again. Whoever keeps the contents decides when they still stand for the file.
// Threads: main thread only; LoadFromFileAsync reads and checks the file on the thread pool.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"
#include "engine/AsyncOperation.h"

namespace Engine {

class AssetBundleCreateRequest;
class AssetBundleRequest;
struct BundleContents;
struct ObjectAnchor;

// What a closed bundle leaves to open again (AssetBundle::UnloadKeeping).
struct AssetBundleKept {
  std::string label;
  std::shared_ptr<const BundleContents> contents;
  std::vector<std::weak_ptr<ObjectAnchor>> made;  // by record; expired where none was made or it was freed
  // The bytes the records hold.
  size_t Bytes() const;
};

// What a record of a bundle file holds (the tag stored in the file).
enum class BundleAssetKind : uint8_t {
  Template = 1,  // a scene object with its transform, components and children (GameObject)
  Scene = 2,     // a level scene (level bundles only)
  Texture = 3,   // PNG or JPEG pixels (Texture2D)
  Sprite = 4,    // a rectangle of a texture of the same bundle (Sprite)
  Mesh = 5,      // vertices, normals, uvs, colours, triangles (Mesh)
  Text = 6,      // text or bytes (TextAsset)
  Data = 7,      // a registered data asset type with its fields (DataAsset)
  AudioClip = 8, // a clip's length and data-load settings (AudioClip)
  AudioMixer = 9,  // groups, exposed parameters and snapshots (AudioMixer)
  Shader = 10,   // properties, keywords, queue and raster settings (Shader; made when the bundle opens)
  Material = 11, // a shader by name with property values (Material)
  AnimatorController = 12,  // a controller's bundle form (AnimatorControllerAsset)
  Timeline = 13,            // a timeline's bundle form (PlayableAsset)
  NavigationSource = 14,    // walkable triangles of a level (NavMeshSourceAsset; built when a scene loads)
};

class AssetBundle final : public Asset {
  KVRT_TYPE(AssetBundle, Object, "Engine.AssetBundle")

 public:
  // The file-name extension of bundle files.
  static constexpr std::string_view kExtension = ".bundle";
  // The format version this program reads and the tool writes.
  static constexpr uint32_t kFormatVersion = 1;

  // Opens a bundle file now; none, with a logged error, when it is missing, unreadable, of
  // another version, truncated or corrupt, or names a scene that is already registered.
  static AssetBundle* LoadFromFile(const std::filesystem::path& path);
  // Opens over frames: the file is read and checked off the main thread and the request completes
  // in a later frame with the bundle, or with none (and the same logged error).
  static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::filesystem::path& path);
  // Opens bundle bytes held in memory; `label` names them in logs.
  static AssetBundle* LoadFromMemory(std::span<const uint8_t> bytes, std::string_view label = "memory");
  // Opens what a closed bundle kept, with the assets it made that still live; none (logged) as
  // an open of the file would refuse it when one of its scenes is registered meanwhile.
  static AssetBundle* LoadFromKept(const AssetBundleKept& kept);
  // The open bundles, in opening order.
  static std::vector<AssetBundle*> GetAllLoadedAssetBundles();
  // Closes every open bundle.
  static void UnloadAllAssetBundles(bool unloadAllLoadedObjects);

  AssetBundle(std::string name, std::shared_ptr<const BundleContents> contents);
  ~AssetBundle() override;

  // True for a level bundle (scenes only).
  bool isStreamedSceneAssetBundle() const;
  // The asset names in the file's order; empty for a level bundle.
  std::vector<std::string> GetAllAssetNames() const;
  // The scenes' names in the file's order ("assets/bundledassets/levels/forest/forest.scene").
  std::vector<std::string> GetAllScenePaths() const;
  // The names the scenes load by (SceneManager::LoadScene), in the same order.
  std::vector<std::string> GetAllSceneNames() const;
  // Whether the bundle holds an asset or scene of that name (letter case ignored).
  bool Contains(std::string_view name) const;

  // The asset of that name (its full name, letter case ignored), made on first load; none (logged)
  // when there is no such asset or its record does not read, and none when it is not of `type`.
  Object* LoadAsset(std::string_view name);
  Object* LoadAsset(std::string_view name, const TypeInfo& type);
  template <class T>
  T* LoadAsset(std::string_view name) {
    return static_cast<T*>(LoadAsset(name, T::StaticType()));
  }
  // Every asset that reads (of `type`), in the file's order.
  std::vector<Object*> LoadAllAssets();
  std::vector<Object*> LoadAllAssets(const TypeInfo& type);
  // The same as LoadAsset, completing in the next frame.
  std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view name, const TypeInfo& type);
  std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view name) {
    return LoadAssetAsync(name, Object::StaticType());
  }

  // Closes the bundle (it is destroyed now); with `unloadAllLoadedObjects` also destroys every
  // asset made from it.
  void Unload(bool unloadAllLoadedObjects);
  // Closes the bundle as Unload(false) does and answers its contents and made assets.
  AssetBundleKept UnloadKeeping();

  // The bytes the file's records hold.
  size_t MemorySize() const override;

 private:
  struct Loaded;
  // Opens checked contents (registers their scenes), with the assets already made of them by
  // record when given; none, logged, when a scene name is taken.
  static AssetBundle* Adopt(std::string_view label, std::shared_ptr<const BundleContents> contents,
                            std::vector<Ref<Object>>* made = nullptr);
  Object* Make(size_t index);
  Object* MakeRecord(size_t index);
  void Close(bool unloadAllLoadedObjects);
  std::shared_ptr<const BundleContents> contents_;
  std::unique_ptr<Loaded> loaded_;
  bool closed_ = false;
};

// The open of LoadFromFileAsync.
class AssetBundleCreateRequest final : public AsyncOperation {
 public:
  // The bundle once done; none while running, when refused, or once it was closed.
  AssetBundle* assetBundle() const { return bundle_.get(); }

 private:
  friend class AssetBundle;
  Ref<AssetBundle> bundle_;
};

// The load of LoadAssetAsync.
class AssetBundleRequest final : public AsyncOperation {
 public:
  // The asset once done; none while running or when it did not load.
  Object* asset() const { return asset_.get(); }

 private:
  friend class AssetBundle;
  Ref<Object> asset_;
};

}  // namespace Engine
