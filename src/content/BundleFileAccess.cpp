/*
 * Gives empty answers for the whole bundle-file interface: nothing opens, lists or loads, and
 * Unload has no effect. The calls that run over frames return a load that is already done, so a
 * caller polling isDone goes straight on to a null result.
 */
#include "content/BundleFileAccess.h"

namespace BundleFileAccess {

namespace {
class Done : public Pending {
 public:
  bool isDone() const override { return true; }
};
}  // namespace

Engine::AssetBundle* Open(const std::string&) { return nullptr; }
std::shared_ptr<Pending> OpenAsync(const std::string&) { return std::make_shared<Done>(); }
Engine::AssetBundle* Result(const Pending&) { return nullptr; }
std::vector<std::string> AssetNames(Engine::AssetBundle&) { return {}; }
Engine::Object* LoadAsset(Engine::AssetBundle&, const std::string&, const Engine::TypeInfo&) { return nullptr; }
std::shared_ptr<Pending> LoadAssetAsync(Engine::AssetBundle&, const std::string&, const Engine::TypeInfo&) {
  return std::make_shared<Done>();
}
Engine::Object* Asset(const Pending&) { return nullptr; }
void Unload(Engine::AssetBundle*, bool) {}

}  // namespace BundleFileAccess
