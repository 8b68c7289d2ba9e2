/*
 * Paints small scenes into a render texture and compares single pixels with colours worked out by
 * hand. A scene test makes a TestRuntime, then a Scene2D with its camera and target, adds objects,
 * runs a frame and reads the target back. The camera paints only while a frame runs, so a changed
 * material, texture setting or camera mask shows after the next t.Frames call. Graphics::Blit and
 * Graphics::CopyTexture, by contrast, act at once and need no camera.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/LineRenderer.h"
#include "engine/Mesh.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "support/RoutineHost.h"
#include "support/TestRuntime.h"

using namespace Engine;

namespace {

// The camera's background Color(0, 0, 1, 1) in bytes, so a pixel equal to it was cleared and not
// drawn on. The two must change together.
const Color32 kClear{0, 0, 255, 255};

// A camera at z −10 looking along +z into its own square target. Orthographic size 0.5 shows one
// unit of height, so at the default 100 pixels a pixel is 0.01 units wide and world x falls at
// column (x + 0.5) × 100: 0.3 is column 80. Make it after the TestRuntime, since the constructor
// creates a game object.
struct Scene2D {
  RenderTexture target;
  Camera* camera;

  explicit Scene2D(int size = 100, bool orthographic = true) : target(size, size, 24) {
    auto* go = GameObject::Create("camera");
    go->transform()->SetPosition({0, 0, -10});
    camera = go->AddComponent<Camera>();
    camera->orthographic = orthographic;
    camera->orthographicSize = 0.5f;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0, 0, 1, 1);
    camera->SetTargetTexture(&target);
  }
  Color32 At(int x, int y) const { return target.GetPixel(x, y); }
};

// Corners go bottom left, bottom right, top left, top right, and both triangles wind clockwise as
// seen from the camera's side. The texture coordinates span 0 to 1, so a texture fills the quad
// once.
Mesh* QuadMesh(float half, Color color = Color::white()) {
  auto* m = Asset::Make<Mesh>("quad");
  m->SetVertices({{-half, -half, 0}, {half, -half, 0}, {-half, half, 0}, {half, half, 0}});
  m->SetUV({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
  m->SetColors(std::vector<Color>(4, color));
  m->SetTriangles({0, 2, 1, 2, 3, 1});
  return m;
}

// The camera looks along +z, so of two quads the one with the smaller z is nearer. Callers reach
// the object and its transform through the returned renderer.
MeshRenderer* QuadObject(const char* name, Mesh* mesh, Material* material, Vector3 position = {}) {
  auto* go = GameObject::Create(name);
  go->transform()->SetPosition(position);
  go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
  auto* r = go->AddComponent<MeshRenderer>();
  r->SetSharedMaterial(material);
  return r;
}

// Makes a new material on each call, so a colour or blend factor set for one quad does not leak
// into another.
Material* Unlit(const char* shader = "Unlit/Texture") { return Asset::Make<Material>(Shader::Find(shader)); }

}  // namespace

TEST(RasterizerTest, OrthographicQuadCoversExactlyItsColumns) {
  TestRuntime t;
  Scene2D scene;
  QuadObject("quad", QuadMesh(0.25f), Unlit());
  t.Frames(1);
  for (int x = 0; x < 100; ++x) {
    SCOPED_TRACE(x);
    // Edges at ±0.25 fall on 25.0 and 75.0. Pixel 25 has its centre at 25.5, inside, and pixel 75
    // at 75.5, outside, which leaves exactly 50 columns and, by the same sum, 50 rows.
    const bool inside = x >= 25 && x <= 74;
    EXPECT_EQ(scene.At(x, 50), inside ? Color32(255, 255, 255, 255) : kClear);
    EXPECT_EQ(scene.At(50, x), inside ? Color32(255, 255, 255, 255) : kClear);
  }
}

TEST(RasterizerTest, SourceAlphaStampOverOpaqueWhite) {
  TestRuntime t;
  Scene2D scene;
  QuadObject("base", QuadMesh(0.5f), Unlit(), {0, 0, 1});
  Material* stamp = Unlit("Unlit/Transparent");
  stamp->SetColor(Color(1, 0, 0, 0.5f));
  QuadObject("stamp", QuadMesh(0.25f), stamp);
  t.Frames(1);
  // Half red over white: green and blue are 0.5 × 255 = 127.5, stored as 128. Alpha is blended by
  // the same factors, 0.5 × 0.5 + 0.5 × 1 = 0.75, stored as 191.
  EXPECT_EQ(scene.At(50, 50), Color32(255, 128, 128, 191));
  EXPECT_EQ(scene.At(10, 10), Color32(255, 255, 255, 255));
}

TEST(RasterizerTest, BlendFactorsComeFromTheMaterialsIntProperties) {
  TestRuntime t;
  Scene2D scene;
  QuadObject("base", QuadMesh(0.5f), Unlit(), {0, 0, 1});
  // The source is (1, 0, 0, 0.5) and the destination opaque white. Additive sums pass 1 and are
  // clamped to 255, alpha included. Multiplying by white changes nothing, so that row expects the
  // same bytes as the opaque one.
  const struct {
    const char* what;
    int src, dst;
    Color32 expected;
  } cases[] = {
      {"opaque", 1, 0, {255, 0, 0, 128}},
      {"source alpha", 5, 10, {255, 128, 128, 191}},
      {"additive", 1, 1, {255, 255, 255, 255}},
      {"multiply", 2, 0, {255, 0, 0, 128}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Material* m = Unlit("Standard");
    m->SetColor(Color(1, 0, 0, 0.5f));
    m->SetInt("_SrcBlend", c.src);
    m->SetInt("_DstBlend", c.dst);
    // The overlay is nearer than the base but has to be drawn after it, or the blend would find
    // the clear colour in place of white.
    m->SetRenderQueue(3000);
    auto* r = QuadObject("overlay", QuadMesh(0.25f), m);
    t.Frames(1);
    EXPECT_EQ(scene.At(50, 50), c.expected);
    // Without this the next case would blend over this overlay as well as the base.
    Object::DestroyImmediate(r->gameObject());
  }
}

TEST(RasterizerTest, OpaqueDrawsAreDepthTestedAndTransparentOnesSortedBackToFront) {
  TestRuntime t;
  Scene2D scene;
  Material* red = Unlit("Unlit/Color");
  red->SetColor(Color(1, 0, 0, 1));
  Material* green = Unlit("Unlit/Color");
  green->SetColor(Color(0, 1, 0, 1));
  // The nearer red one is made last, the farther green one drawn... either way red wins.
  QuadObject("red near", QuadMesh(0.25f), red, {0, 0, 0});
  QuadObject("green far", QuadMesh(0.5f), green, {0, 0, 2});
  // Transparent: the far one must go first whatever the making order.
  Material* nearGlass = Unlit("Unlit/Transparent");
  nearGlass->SetColor(Color(1, 1, 1, 0.5f));
  Material* farGlass = Unlit("Unlit/Transparent");
  farGlass->SetColor(Color(0, 0, 0, 0.5f));
  // Both glasses cover columns and rows 70 to 89, so pixel 80 lies outside the red quad, which
  // ends at 74, and has only green beneath. The near one is made first on purpose: drawn in that
  // order the result would be about (64, 128, 64), not (128, 192, 128).
  QuadObject("near glass", QuadMesh(0.1f), nearGlass, {0.3f, 0.3f, -1});
  QuadObject("far glass", QuadMesh(0.1f), farGlass, {0.3f, 0.3f, -0.5f});
  t.Frames(1);
  EXPECT_EQ(scene.At(50, 50), Color32(255, 0, 0, 255));
  EXPECT_EQ(scene.At(10, 10), Color32(0, 255, 0, 255));
  // Green under black at half (green 128), then white at half over the stored 128/255:
  // 0.5 + 0.25098 = 0.75098, × 255 = 191.5, to even 192. Alpha blends the same way.
  EXPECT_EQ(scene.At(80, 80), Color32(128, 192, 128, 159));
}

TEST(RasterizerTest, TexturesSamplePointOrBilinearWithWrap) {
  TestRuntime t;
  Scene2D scene(4);
  scene.camera->orthographicSize = 0.5f;
  Texture2D* tex = Asset::Make<Texture2D>(2, 1, TextureFormat::RGBA32, false);
  tex->SetPixels32(std::vector<Color32>{{0, 0, 0, 255}, {255, 255, 255, 255}});
  tex->filterMode = FilterMode::Point;
  tex->wrapMode = TextureWrapMode::Clamp;
  Material* m = Unlit();
  m->SetMainTexture(tex);
  QuadObject("textured", QuadMesh(0.5f), m);
  t.Frames(1);
  // Four pixels span two texels, with centres at u 0.125, 0.375, 0.625 and 0.875, so point
  // sampling gives the first two the black texel and the last two the white one.
  EXPECT_EQ(scene.At(0, 0).r, 0);
  EXPECT_EQ(scene.At(1, 0).r, 0);
  EXPECT_EQ(scene.At(2, 0).r, 255);
  EXPECT_EQ(scene.At(3, 0).r, 255);

  // The material keeps the same texture; the filter and wrap modes are read when the quad is
  // drawn, so one more frame is enough.
  tex->filterMode = FilterMode::Bilinear;
  t.Frames(1);
  // Pixel centres at u 0.125, 0.375, 0.625, 0.875: clamped, then a quarter and three quarters.
  EXPECT_EQ(scene.At(0, 0).r, 0);
  EXPECT_EQ(scene.At(1, 0).r, 64);
  EXPECT_EQ(scene.At(2, 0).r, 191);
  EXPECT_EQ(scene.At(3, 0).r, 255);

  // The first pixel sits at texel position 0.125 × 2 − 0.5 = −0.25. Clamped it reads pure black;
  // repeated, a quarter of the weight goes to the white texel on the other side: 63.75, stored as
  // 64.
  tex->wrapMode = TextureWrapMode::Repeat;
  t.Frames(1);
  EXPECT_EQ(scene.At(0, 0).r, 64);  // a quarter of the white texel wrapped in from the right
}

TEST(RasterizerTest, AQuadCrossingTheNearPlaneIsClipped) {
  TestRuntime t;
  Scene2D scene(64, false);
  scene.camera->fieldOfView = 90;
  scene.camera->nearClipPlane = 1;
  // A floor from behind the camera (z −20) to far in front (z 20), 2 below the eye.
  auto* floor = Asset::Make<Mesh>("floor");
  // The first two corners are 10 units behind the eye. Projected without clipping they would be
  // divided by a negative depth, −2 / −10 = +0.2, and the floor would show above the middle.
  floor->SetVertices({{-1, -2, -20}, {1, -2, -20}, {-1, -2, 20}, {1, -2, 20}});
  floor->SetTriangles({0, 2, 1, 2, 3, 1});
  floor->SetColors(std::vector<Color>(4, Color::white()));
  Material* m = Unlit("Unlit/Color");
  QuadObject("floor", floor, m);
  t.Frames(1);
  // Upper half: sky. The floor reaches the horizon and, at the near plane (z −9), y −2 lies
  // below the view, so the bottom rows are floor and nothing wraps around from behind.
  int floorPixels = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const Color32 c = scene.At(x, y);
      if (c == Color32(255, 255, 255, 255)) {
        ++floorPixels;
        EXPECT_LT(y, 32) << "x " << x;
      }
    }
  // With a 90 degree view a point at depth d lands at −2 / d, so the floor enters the picture at
  // depth 2, half the image wide, and narrows to about two pixels at depth 30. That is roughly 500
  // pixels, well clear of the limit.
  EXPECT_GT(floorPixels, 100);
  EXPECT_EQ(scene.At(32, 0), Color32(255, 255, 255, 255));
  EXPECT_EQ(scene.At(32, 40), kClear);
}

namespace {
// The part after the wait runs once the cameras have drawn. ReadPixels takes its source from the
// active render texture, hence the switch, and the previous one is put back so that later code
// does not read this scene by accident. The pointers are held across the wait, so what they point
// to must outlive the routine.
Routine CaptureAfterEndOfFrame(Scene2D* scene, Texture2D* into, MeshRenderer* quad) {
  quad->transform()->SetPosition({0.25f, 0, 0});  // move this frame, before the render stage
  co_yield WaitForEndOfFrame{};
  RenderTexture* before = RenderTexture::active();
  RenderTexture::SetActive(&scene->target);
  into->ReadPixels(Rect(0, 0, 100, 100), 0, 0);
  into->Apply();
  RenderTexture::SetActive(before);
}
}  // namespace

TEST(RasterizerTest, ReadPixelsAfterTheEndOfFrameWaitSeesThisFramesDrawing) {
  TestRuntime t;
  Scene2D scene;
  auto* quad = QuadObject("quad", QuadMesh(0.25f), Unlit());
  t.Frames(1);
  Texture2D* layer = Asset::Make<Texture2D>(100, 100, TextureFormat::RGBA32, false);
  TestSupport::RoutineHost::Create()->StartCoroutine(CaptureAfterEndOfFrame(&scene, layer, quad));
  t.Frames(1);
  // Rows are stored one after another, so a pixel is at y × 100 + x. The move takes the quad from
  // columns 25–74 to 50–99: column 30 is the one that tells this frame from the last, since 60 is
  // covered in both.
  const auto pixels = layer->GetPixels32();
  EXPECT_EQ(pixels[50 * 100 + 30], kClear);                         // where the quad was last frame
  EXPECT_EQ(pixels[50 * 100 + 60], Color32(255, 255, 255, 255));  // where it is now
  EXPECT_EQ(layer->applyCount(), 1);

  // The routine restored the active texture, which was none, so the next read has no source and
  // must log an error. Clearing first makes the count belong to that call alone.
  t.log().Clear();
  layer->ReadPixels(Rect(0, 0, 10, 10), 0, 0);  // no active target
  EXPECT_EQ(t.log().Count("ReadPixels without an active render texture", LogLevel::Error), 1u);
}

TEST(RasterizerTest, SpritesLinesAndQueuedMeshesDraw) {
  TestRuntime t;
  Scene2D scene;
  Texture2D* tex = Asset::Make<Texture2D>(4, 4, TextureFormat::RGBA32, false);
  tex->SetPixels32(std::vector<Color32>(16, Color32{255, 255, 255, 255}));
  Sprite* sprite = Sprite::Create(tex, Rect(0, 0, 4, 4), {0.5f, 0.5f}, 8);  // half a unit wide
  ASSERT_NE(sprite, nullptr);
  auto* sr = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
  sr->SetSprite(sprite);
  sr->SetColor(Color(0, 1, 0, 1));
  // Half a unit wide around x −0.25, the sprite fills columns 0 to 49, which is why column 52 must
  // stay clear.
  sr->transform()->SetPosition({-0.25f, 0, 0});
  // No material was assigned; the renderer supplies this one itself.
  EXPECT_EQ(sr->sharedMaterial()->shader()->name(), "Sprites/Default");

  auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
  line->SetSharedMaterial(Unlit("Unlit/Transparent"));
  // With a width of 0.1 around y 0.3 the line covers rows 75 to 84, so row 80 is red and row 88 is
  // not.
  line->SetPositions({{0.1f, 0.3f, 0}, {0.4f, 0.3f, 0}});
  line->style().startWidth = line->style().endWidth = 0.1f;
  line->style().SetColors(Color(1, 0, 0, 1), Color(1, 0, 0, 1));

  Material* yellow = Unlit("Unlit/Color");
  yellow->SetColor(Color(1, 1, 0, 1));
  Graphics::DrawMesh(QuadMesh(0.05f), Matrix4x4::Translate({0.3f, -0.3f, 0}), yellow, 0);
  EXPECT_EQ(Graphics::queuedMeshCount(), 1);
  t.Frames(1);
  EXPECT_EQ(Graphics::queuedMeshCount(), 0);  // drawn for that frame only

  EXPECT_EQ(scene.At(25, 50), Color32(0, 255, 0, 255));  // sprite
  EXPECT_EQ(scene.At(52, 50), kClear);
  EXPECT_EQ(scene.At(75, 80), Color32(255, 0, 0, 255));  // line at y 0.3
  EXPECT_EQ(scene.At(75, 88), kClear);
  EXPECT_EQ(scene.At(80, 20), Color32(255, 255, 0, 255));  // queued mesh
  t.Frames(1);
  EXPECT_EQ(scene.At(80, 20), kClear);

  // Outside the camera's mask nothing draws.
  scene.camera->cullingMask = 1 << 3;
  t.Frames(1);
  EXPECT_EQ(scene.At(25, 50), kClear);
}

TEST(RasterizerTest, BlitCopyTextureAndCapture) {
  TestRuntime t;
  Texture2D* src = Asset::Make<Texture2D>(2, 2, TextureFormat::RGBA32, false);
  // The first row is red, green and the second blue, white. Stretched to 4 × 4 with point
  // sampling, each texel becomes a 2 × 2 block of unmixed colour.
  src->SetPixels32(std::vector<Color32>{{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}});
  src->filterMode = FilterMode::Point;
  RenderTexture dest(4, 4, 0);
  Graphics::Blit(src, &dest);
  EXPECT_EQ(dest.GetPixel(0, 0), Color32(255, 0, 0, 255));
  EXPECT_EQ(dest.GetPixel(3, 0), Color32(0, 255, 0, 255));
  EXPECT_EQ(dest.GetPixel(3, 3), Color32(255, 255, 255, 255));

  Material* tint = Unlit("Unlit/Texture");
  tint->SetColor(Color(0.5f, 0.5f, 0.5f, 1));
  Graphics::Blit(src, &dest, tint);
  EXPECT_EQ(dest.GetPixel(0, 0), Color32(128, 0, 0, 255));
  EXPECT_EQ(tint->mainTexture(), nullptr);  // the source was set for the draw only

  RenderTexture same(2, 2, 0);
  EXPECT_TRUE(Graphics::CopyTexture(src, &same));
  EXPECT_EQ(same.GetPixel(1, 1), Color32(255, 255, 255, 255));
  Texture2D back(2, 2, TextureFormat::RGB24, false);
  EXPECT_TRUE(Graphics::CopyTexture(&same, &back));
  EXPECT_EQ(back.GetPixels32()[1], Color32(0, 255, 0, 255));
  // Unlike Blit, a copy does not scale: 2 × 2 into 4 × 4 is refused with false and one logged
  // error.
  EXPECT_FALSE(Graphics::CopyTexture(src, &dest));
  EXPECT_EQ(t.log().Count("differ in size", LogLevel::Error), 1u);

  Scene2D scene(8);
  t.Frames(1);
  TempDir dir;
  // Writes one PNG per camera target, named after the camera's object. The blit destinations above
  // belong to no camera and so add no file.
  const auto files = Graphics::CaptureCameraTargets(dir.path());
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].filename(), "camera.png");
  std::ifstream in(files[0], std::ios::binary);
  const std::vector<uint8_t> png{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The starting size does not matter, since LoadImage takes the size from the PNG.
  Texture2D loaded(1, 1);
  ASSERT_TRUE(loaded.LoadImage(png));
  EXPECT_EQ(loaded.width(), 8);
  EXPECT_EQ(loaded.GetPixels32()[0], kClear);
}
