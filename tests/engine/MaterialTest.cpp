/*
 * Checks shaders, materials and renderers from lookup to visibility. A shader supplies defaults
 * and blend state, a material stores its own values over them, and a renderer shares materials
 * until material() or materials() makes private copies. Property blocks, sorting layers and the
 * camera test for isVisible() are covered on the renderer. Shader globals and sorting layers are
 * set through static calls, so their tests clear them again.
 */
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"

using namespace Engine;

TEST(ShaderTest, FindsBuiltInAndContentShadersByName) {
  TestRuntime t;
  Shader* standard = Shader::Find("Standard");
  ASSERT_NE(standard, nullptr);
  EXPECT_EQ(Shader::Find("Standard"), standard);  // made once
  // The Standard shader names a material property for its source blend, while the sprite shader
  // below has a fixed blend mode.
  EXPECT_EQ(standard->raster().srcBlendProperty, "_SrcBlend");
  EXPECT_EQ(standard->FindProperty("_Color")->defaultValue, (Vector4{1, 1, 1, 1}));
  const Shader* sprites = Shader::Find("Sprites/Default");
  ASSERT_NE(sprites, nullptr);
  EXPECT_EQ(sprites->renderQueue(), 3000);
  EXPECT_EQ(sprites->raster().srcBlend, BlendMode::SrcAlpha);
  EXPECT_EQ(Shader::Find("Custom/Missing"), nullptr);

  // Making the asset is enough for Find to see it by name, and destroying it makes the name
  // unknown again.
  auto* content = Asset::Make<Shader>("Custom/Crest");
  content->AddProperty({"_Tint", ShaderPropertyType::Color, {0, 1, 0, 1}, ""});
  EXPECT_EQ(Shader::Find("Custom/Crest"), content);
  Object::DestroyImmediate(content);
  EXPECT_EQ(Shader::Find("Custom/Crest"), nullptr);
}

TEST(ShaderTest, GlobalValuesReadBackByNameAndCountEveryWrite) {
  TestRuntime t;
  EXPECT_FALSE(Shader::HasGlobal("_Light_Pos"));
  // Reading a name that was not set is allowed: a vector reads as zero and a texture as null.
  EXPECT_EQ(Shader::GetGlobalVector("_Light_Pos"), Vector4::zero());
  EXPECT_EQ(Shader::GetGlobalTexture("_Lookup"), nullptr);
  auto* lookup = Asset::Make<Texture2D>(2, 2);
  Shader::SetGlobalTexture("_Lookup", lookup);
  Shader::SetGlobalVector("_Light_Pos", {1, 2, 3, 0});
  Shader::SetGlobalColor("_Light_Color", Color{0.5f, 0.25f, 1, 1});
  Shader::SetGlobalColor("_Light_Color", Color{0.2f, 0.6f, 1, 1});  // same value name: replaced, counted
  // One texture, one vector and two colour writes. The second colour replaces the first value but
  // still counts.
  EXPECT_EQ(Shader::GlobalWriteCount(), 4);
  EXPECT_EQ(Shader::GetGlobalTexture("_Lookup"), lookup);
  EXPECT_EQ(Shader::GetGlobalVector("_Light_Pos"), (Vector4{1, 2, 3, 0}));
  EXPECT_EQ(Shader::GetGlobalColor("_Light_Color"), (Color{0.2f, 0.6f, 1, 1}));
  // A name read as another kind answers the empty value of that kind.
  EXPECT_EQ(Shader::GetGlobalVector("_Light_Color"), Vector4::zero());
  Object::DestroyImmediate(lookup);
  EXPECT_EQ(Shader::GetGlobalTexture("_Lookup"), nullptr) << "a destroyed texture reads back as none";
  // Clears the values and the write counter together.
  Shader::ResetGlobals();
  EXPECT_EQ(Shader::GlobalWriteCount(), 0);
  EXPECT_FALSE(Shader::HasGlobal("_Light_Color"));
}

TEST(MaterialTest, PropertiesFallBackToTheShadersDefaults) {
  TestRuntime t;
  Shader* shader = Asset::Make<Shader>("Custom/Props");
  shader->AddProperty({"_Tint", ShaderPropertyType::Color, {0, 1, 0, 1}, ""});
  // A float property keeps its default in the first component of the vector, here 0.5.
  shader->AddProperty({"_Alpha", ShaderPropertyType::Float, {0.5f, 0, 0, 0}, ""});
  shader->SetRenderQueue(2450);
  Material m(shader);
  EXPECT_TRUE(m.HasProperty("_Tint"));
  EXPECT_FALSE(m.HasProperty("_Other"));
  EXPECT_EQ(m.GetColor("_Tint"), Color(0, 1, 0, 1));
  EXPECT_EQ(m.GetFloat("_Alpha"), 0.5f);
  // Without a queue of its own the material answers with the shader's; SetRenderQueue below
  // overrides that.
  EXPECT_EQ(m.renderQueue(), 2450);

  // The shader does not declare this name. Storing a value is enough for HasProperty to answer
  // true.
  m.SetFloat("_Other", 2.0f);
  EXPECT_TRUE(m.HasProperty("_Other"));
  m.SetInt("_SrcBlend", 5);
  EXPECT_EQ(m.GetInt("_SrcBlend"), 5);
  m.SetRenderQueue(3005);
  EXPECT_EQ(m.renderQueue(), 3005);

  Texture2D tex(2, 2);
  m.SetMainTexture(&tex);
  m.SetMainTextureScale({2, 3});
  // Scale and offset are stored separately: setting the offset by name must leave the scale of {2,
  // 3} set just above. A texture without settings reads a scale of {1, 1}.
  m.SetTextureOffset("_MainTex", {0.5f, 0});
  EXPECT_EQ(m.mainTexture(), &tex);
  EXPECT_EQ(m.mainTextureScale(), (Vector2{2, 3}));
  EXPECT_EQ(m.GetTextureOffset("_MainTex"), (Vector2{0.5f, 0}));
  EXPECT_EQ(m.GetTextureScale("_Unset"), (Vector2{1, 1}));
  const Matrix4x4 mat = Matrix4x4::Translate({1, 2, 3});
  m.SetMatrix("_Placement", mat);
  EXPECT_EQ(m.GetMatrix("_Placement"), mat);
}

TEST(MaterialTest, KeywordsToggleAndCopiesAreIndependent) {
  TestRuntime t;
  Material m(Shader::Find("Standard"));
  m.EnableKeyword("GLOW_ON");
  // Enabling a keyword twice must leave a single entry, so one disable is enough to remove it.
  m.EnableKeyword("GLOW_ON");
  EXPECT_EQ(m.shaderKeywords(), (std::vector<std::string>{"GLOW_ON"}));
  m.DisableKeyword("GLOW_ON");
  m.EnableKeyword("GLOW_OFF");
  EXPECT_FALSE(m.IsKeywordEnabled("GLOW_ON"));
  EXPECT_TRUE(m.IsKeywordEnabled("GLOW_OFF"));

  Material copy(m);
  copy.DisableKeyword("GLOW_OFF");
  copy.SetColor(Color(1, 0, 0, 1));
  EXPECT_TRUE(m.IsKeywordEnabled("GLOW_OFF"));
  EXPECT_EQ(m.color(), Color(1, 1, 1, 1));

  Material other(Shader::Find("Unlit/Texture"));
  // The shader is taken over as well as the values: other starts with Unlit/Texture and ends with
  // the copy's Standard.
  other.CopyPropertiesFromMaterial(copy);
  EXPECT_EQ(other.shader(), copy.shader());
  EXPECT_EQ(other.color(), Color(1, 0, 0, 1));
}

TEST(MaterialTest, LerpBlendsColoursAndFloats) {
  TestRuntime t;
  Material a(Shader::Find("Standard")), b(Shader::Find("Standard")), out(Shader::Find("Standard"));
  a.SetColor(Color(0, 0, 0, 1));
  b.SetColor(Color(1, 0.5f, 0, 1));
  a.SetFloat("_Alpha", 0);
  b.SetFloat("_Alpha", 1);
  // A quarter of the way from a to b: red 0.25, green 0.5 × 0.25 = 0.125, and alpha stays 1
  // because both ends have it.
  out.Lerp(a, b, 0.25f);
  EXPECT_EQ(out.color(), Color(0.25f, 0.125f, 0, 1));
  EXPECT_FLOAT_EQ(out.GetFloat("_Alpha"), 0.25f);
  out.Lerp(a, b, 3.0f);  // clamped
  EXPECT_EQ(out.color(), Color(1, 0.5f, 0, 1));
}

TEST(RendererTest, MaterialCopiesOnceOnFirstAccess) {
  TestRuntime t;
  Material* shared = Asset::Make<Material>(Shader::Find("Standard"));
  shared->SetName("Skin");
  auto* go = GameObject::Create("actor");
  auto* r = go->AddComponent<MeshRenderer>();
  // The same material fills both slots, so the test can tell whether copies are made slot by slot.
  r->SetSharedMaterials({shared, shared});
  EXPECT_EQ(r->sharedMaterial(), shared);

  Material* own = r->material();
  ASSERT_NE(own, shared);
  EXPECT_EQ(own->name(), "Skin (Instance)");
  EXPECT_EQ(r->material(), own);  // not copied again
  // The copy replaces the slot's entry, so sharedMaterial() no longer returns the original. That
  // is why the colour change below leaves the original white.
  EXPECT_EQ(r->sharedMaterial(), own);
  own->SetColor(Color(1, 0, 0, 1));
  EXPECT_EQ(shared->color(), Color(1, 1, 1, 1));

  const auto all = r->materials();  // slot 1 copies now, slot 0 stays
  EXPECT_EQ(all[0], own);
  EXPECT_NE(all[1], shared);

  auto* copy = GameObject::Instantiate(*go);
  auto* r2 = copy->GetComponent<MeshRenderer>();
  EXPECT_EQ(r2->sharedMaterial(), own);  // shares what it was copied with
  EXPECT_NE(r2->material(), own);        // and makes its own on first access
}

TEST(RendererTest, PropertyBlocksAndSortingLayers) {
  TestRuntime t;
  SortingLayer::SetLayers({"Background", "Default", "Front"});
  auto* r = GameObject::Create("r")->AddComponent<MeshRenderer>();
  r->SetSortingLayerName("Front");
  // The id is the position in the list given above: Background 0, Default 1, Front 2.
  EXPECT_EQ(r->sortingLayerID(), 2);
  EXPECT_EQ(r->sortingLayerName(), "Front");
  r->SetSortingLayerName("Unknown");
  EXPECT_EQ(r->sortingLayerName(), "Background");  // unknown names go to id 0
  // The layer list is not part of this renderer, so it is emptied once the names are checked.
  SortingLayer::SetLayers({});

  EXPECT_FALSE(r->HasPropertyBlock());
  MaterialPropertyBlock block;
  block.SetColor("_Color", Color(0, 0, 1, 1));
  r->SetPropertyBlock(block);
  MaterialPropertyBlock read;
  // Fills the caller's block, so the values are read through a second, empty one.
  r->GetPropertyBlock(read);
  EXPECT_EQ(read.GetColor("_Color"), Color(0, 0, 1, 1));
  EXPECT_TRUE(r->HasPropertyBlock());
}

TEST(RendererTest, VisibleOnlyInsideSomeEnabledCamerasMaskAndFrustum) {
  TestRuntime t;
  auto* camObject = GameObject::Create("camera");
  camObject->transform()->SetPosition({0, 0, -10});
  auto* cam = camObject->AddComponent<Camera>();
  // Only bit 0 is set, so layer 0 is drawn and layer 5 is not.
  cam->cullingMask = 1 << 0;

  auto* mesh = Asset::Make<Mesh>("cube");
  // Two opposite corners are enough for a box of side 1. There are no triangles, so visibility
  // here rests on bounds rather than on faces.
  mesh->SetVertices({{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}});
  auto* go = GameObject::Create("box");
  go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
  auto* r = go->AddComponent<MeshRenderer>();
  const struct {
    const char* what;
    Vector3 position;
    int layer;
    bool visible;
  } cases[] = {
      {"in front, layer in the mask", {0, 0, 0}, 0, true},
      {"layer outside the mask", {0, 0, 0}, 5, false},
      {"behind the camera", {0, 0, -20}, 0, false},
      {"far to the side", {100, 0, 0}, 0, false},
      {"half inside the edge", {5.9f, 0, 0}, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Position and layer are both set for each case, so nothing carries over from the one before.
    go->transform()->SetPosition(c.position);
    go->SetLayer(c.layer);
    EXPECT_EQ(r->isVisible(), c.visible);
  }
  // Puts the box back where it was visible, so that only the enabled flags can change the answer.
  go->SetLayer(0);
  go->transform()->SetPosition({0, 0, 0});
  cam->SetEnabled(false);
  EXPECT_FALSE(r->isVisible());
  // The camera is switched on again first; otherwise the last check would pass because of the
  // camera and prove nothing about the renderer.
  cam->SetEnabled(true);
  r->SetEnabled(false);
  EXPECT_FALSE(r->isVisible());
}
