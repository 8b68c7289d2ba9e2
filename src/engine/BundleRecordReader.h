#pragma once
// Internal: the objects made from the records of a bundle file: templates and scenes (objects,
// their components and handle fields), textures, sprites, meshes, data assets, audio clips and
// mixers.
// Threads: main thread only.
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

class AnimatorControllerAsset;
class AudioClip;
class AudioMixer;
struct BundleRecord;
class DataAsset;
class GameObject;
class Material;
class Mesh;
class NavMeshSourceAsset;
class Object;
class PlayableAsset;
class Shader;
class Sprite;
class Texture2D;

class BundleRecordReader {
 public:
  // Another asset of the same bundle by name (none when it does not load).
  using AssetLookup = std::function<Object*(std::string_view name)>;

  // Each answers the object, or none with `error` set. Inside a template or scene, faults of
  // single components, children and handles are logged as they are met and the rest is made.
  static GameObject* MakeTemplate(const BundleRecord& r, const std::string& name, const AssetLookup& assets,
                                  std::string& error);
  // Builds a scene's objects into the active scene (a scene builder).
  static void BuildScene(const BundleRecord& r, const AssetLookup& assets);
  static Texture2D* MakeTexture(const BundleRecord& r, const std::string& name, std::string& error);
  static Sprite* MakeSprite(const BundleRecord& r, Texture2D* texture, const std::string& name, std::string& error);
  static Mesh* MakeMesh(const BundleRecord& r, const std::string& name, std::string& error);
  static DataAsset* MakeDataAsset(const BundleRecord& r, const std::string& name, const AssetLookup& assets,
                                  std::string& error);
  static AudioClip* MakeAudioClip(const BundleRecord& r, const std::string& name, std::string& error);
  // The mixer with its groups and snapshots.
  static AudioMixer* MakeAudioMixer(const BundleRecord& r, const std::string& name, std::string& error);
  static Shader* MakeShader(const BundleRecord& r, const std::string& name, std::string& error);
  // A material of a shader found by name (Shader::Find) with textures of the same bundle.
  static Material* MakeMaterial(const BundleRecord& r, const std::string& name, const AssetLookup& assets,
                                std::string& error);
  static AnimatorControllerAsset* MakeAnimatorController(const BundleRecord& r, const std::string& name,
                                                         std::string& error);
  // Nested timelines are other timeline records of the bundle.
  static PlayableAsset* MakeTimeline(const BundleRecord& r, const std::string& name, const AssetLookup& assets,
                                     std::string& error);
  // Checked as it reads (lists, indices, areas, settings); NavMesh::Load checks the rest.
  static NavMeshSourceAsset* MakeNavigationSource(const BundleRecord& r, const std::string& name, std::string& error);
};

}  // namespace Engine
