#pragma once
// Assets: engine objects that are not scene objects (textures, materials, meshes, shaders,
// sprites...). Every live asset is listed by kind, so a reset can find and free them; an asset made
// with Asset::Make is owned by the asset store and freed when destroyed (Object::Destroy at the end
// of the frame, DestroyImmediate at once) or when the runtime ends. Assets made otherwise (on the
// stack, by a test) are listed while they live but cannot be destroyed through Object.
#include <memory>
#include <vector>

#include "engine/Object.h"

namespace Engine {

class Asset : public Object {
 public:
  Asset();
  explicit Asset(std::string name);
  Asset(const Asset& other);
  ~Asset() override;

  // Makes an asset owned by the store (released by Destroy or when the runtime ends).
  template <class T, class... Args>
  static T* Make(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Adopt(std::unique_ptr<Asset>(std::move(owned)));
    return raw;
  }

  // Every live asset, in making order.
  static std::vector<Asset*> All();
  // Frees an owned asset now; false when the store does not own it.
  static bool Release(Object* object);
  // Number of assets the store owns.
  static size_t OwnedCount();

 private:
  static void Adopt(std::unique_ptr<Asset> asset);
};

// Every live asset of kind T (textures, materials, ...), in making order.
template <class T>
std::vector<T*> FindAssetsOfType() {
  std::vector<T*> out;
  for (Asset* a : Asset::All())
    if (auto* t = dynamic_cast<T*>(a)) out.push_back(t);
  return out;
}

}  // namespace Engine
