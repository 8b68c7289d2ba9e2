/*
 * Checks the search over loaded objects by kind and the memory totals built on it. Small test
 * kinds stand for an asset with a known size, a component that owns it and a plain component, so
 * counts and bytes can be worked out by hand. Objects appear in the results once constructed and
 * disappear once destroyed, with no registration call in the tests. The last test repeats the size
 * checks on a real texture and mesh.
 */
#include "engine/LoadedObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/Shader.h"
#include "engine/Texture2D.h"
#include "support/TestRuntime.h"

namespace {

using namespace Engine;

// An asset kind holding pixel data, as a texture would: RGBA32, four bytes per pixel.
class LoadedPixels : public Object {
  KVRT_TYPE(LoadedPixels, Object, "Tests.LoadedPixels")

 public:
  LoadedPixels(int w, int h) : Object("pixels"), width_(w), height_(h) {}
  // Each factor is widened before multiplying, so the product is not computed in int. 256 × 256 ×
  // 4 gives 262144.
  size_t MemorySize() const override { return static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4; }

 private:
  int width_, height_;
};

// Holds its asset the way a material holds its texture: reachable through nothing else.
class LoadedHolder : public Behaviour {
  KVRT_TYPE(LoadedHolder, Behaviour, "Tests.LoadedHolder")

 public:
  // Owned here, so resetting the pointer destroys the pixels and takes them out of later searches.
  std::unique_ptr<LoadedPixels> pixels;
};

// Does not override MemorySize, so it shows what a plain object is counted as.
class LoadedMarker : public Behaviour {
  KVRT_TYPE(LoadedMarker, Behaviour, "Tests.LoadedMarker")
};

// Compares addresses. When the item's type is derived from the list's, T must be written out, as
// in Contains<Behaviour>, because the two arguments would deduce different types.
template <class T>
bool Contains(const std::vector<T*>& list, const T* item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

TEST(LoadedObjectsTest, FindsAssetsInactiveObjectsAndTemplatesByKind) {
  TestRuntime t;
  auto* holder = GameObject::Create("holder")->AddComponent<LoadedHolder>();
  holder->pixels = std::make_unique<LoadedPixels>(256, 256);
  auto* inactive = GameObject::Create("off")->AddComponent<LoadedMarker>();
  inactive->gameObject()->SetActive(false);
  auto* tpl = GameObject::CreateTemplate("tpl");
  // Both markers now sit on inactive objects, one of them a template, so a search limited to
  // active scene objects would find none.
  tpl->SetActive(false);
  auto* inTemplate = tpl->AddComponent<LoadedMarker>();
  t.Frames(1);

  const std::vector<LoadedPixels*> pixels = LoadedObjects::FindAll<LoadedPixels>();
  // Fatal, since the next line reads element 0.
  ASSERT_EQ(pixels.size(), 1u);
  EXPECT_EQ(pixels[0], holder->pixels.get());
  const std::vector<LoadedMarker*> markers = LoadedObjects::FindAll<LoadedMarker>();
  EXPECT_EQ(markers.size(), 2u);
  EXPECT_TRUE(Contains(markers, inactive));
  EXPECT_TRUE(Contains(markers, inTemplate));
  // A base kind finds the kinds below it.
  const std::vector<Behaviour*> behaviours = LoadedObjects::FindAll<Behaviour>();
  EXPECT_TRUE(Contains<Behaviour>(behaviours, holder));
  EXPECT_TRUE(Contains<Behaviour>(behaviours, inTemplate));

  // The search must drop the asset at once; no frame runs in between.
  holder->pixels.reset();
  EXPECT_TRUE(LoadedObjects::FindAll<LoadedPixels>().empty());
  // Destroying the object takes its component with it, which leaves only the template's marker.
  Object::DestroyImmediate(inactive->gameObject());
  EXPECT_EQ(LoadedObjects::FindAll<LoadedMarker>(), (std::vector<LoadedMarker*>{inTemplate}));
}

TEST(LoadedObjectsTest, CountsMemoryByKindWithAFixedSizeForPlainObjects) {
  TestRuntime t;
  auto* holder = GameObject::Create("holder")->AddComponent<LoadedHolder>();
  holder->pixels = std::make_unique<LoadedPixels>(256, 256);
  // Adds 2 × 3 × 4 = 24 bytes, so the kind totals 262144 + 24 = 262168. This object hangs on no
  // component and is counted all the same.
  auto extra = std::make_unique<LoadedPixels>(2, 3);
  GameObject::Create("a")->AddComponent<LoadedMarker>();
  GameObject::Create("b")->AddComponent<LoadedMarker>();

  EXPECT_EQ(holder->pixels->MemorySize(), 262144u);
  EXPECT_EQ(LoadedObjects::TotalBytes(LoadedPixels::StaticType()), 262168u);
  const std::vector<LoadedObjects::KindTotal> totals = LoadedObjects::TotalsByKind();
  ASSERT_FALSE(totals.empty());
  // The pixel kind, by far the heaviest here, is expected at the front of the list; the marker's
  // place is not fixed, so it is searched for.
  EXPECT_EQ(totals[0].kind, "Tests.LoadedPixels");
  EXPECT_EQ(totals[0].count, 2u);
  EXPECT_EQ(totals[0].bytes, 262168u);
  const auto marker = std::find_if(totals.begin(), totals.end(),
                                   [](const LoadedObjects::KindTotal& k) { return k.kind == "Tests.LoadedMarker"; });
  ASSERT_NE(marker, totals.end());
  EXPECT_EQ(marker->count, 2u);
  // Two markers at 256 bytes each.
  EXPECT_EQ(marker->bytes, 512u);
}

TEST(LoadedObjectsTest, TexturesCountTheirPixelsAndMeshesTheirData) {
  TestRuntime t;
  Material material(Shader::Find("Standard"));
  auto texture = std::make_unique<Texture2D>(256, 256, TextureFormat::RGBA32, false);
  material.SetTexture("_MainTex", texture.get());  // the material is the texture's only user
  const std::vector<Texture2D*> textures = LoadedObjects::FindAll<Texture2D>();
  ASSERT_EQ(textures.size(), 1u);
  EXPECT_EQ(textures[0]->MemorySize(), 262144u);
  // RGB24 takes three bytes per pixel: 4 × 2 × 3 = 24.
  EXPECT_EQ(Texture2D(4, 2, TextureFormat::RGB24, false).MemorySize(), 24u);

  Mesh mesh;
  mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  mesh.SetTriangles({0, 1, 2}, 0);
  EXPECT_EQ(mesh.MemorySize(), 3u * 12u + 3u * 4u);  // three vertices of 12 bytes, three 4-byte indices
}

}  // namespace
