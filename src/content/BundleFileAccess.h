#pragma once
// The bundle manager's narrow view of the engine's bundle files: open (at once or over frames),
// list asset names, load an asset by name and type (at once or over frames), unload.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class AssetBundle;
class Object;
struct TypeInfo;
}  // namespace Engine

namespace BundleFileAccess {

// A load that runs over frames.
class Pending {
 public:
  virtual ~Pending() = default;
  virtual bool isDone() const = 0;
};

// None when the file does not open as a bundle.
Engine::AssetBundle* Open(const std::string& path);
std::shared_ptr<Pending> OpenAsync(const std::string& path);
Engine::AssetBundle* Result(const Pending& open);
std::vector<std::string> AssetNames(Engine::AssetBundle& bundle);
Engine::Object* LoadAsset(Engine::AssetBundle& bundle, const std::string& name, const Engine::TypeInfo& type);
std::shared_ptr<Pending> LoadAssetAsync(Engine::AssetBundle& bundle, const std::string& name, const Engine::TypeInfo& type);
Engine::Object* Asset(const Pending& load);
// With `full`, the objects loaded from the bundle go too.
void Unload(Engine::AssetBundle* bundle, bool full);

}  // namespace BundleFileAccess
