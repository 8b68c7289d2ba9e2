/*
 * Renders one orange quad on a blue background and compares pixels read back from the screen
 * target, a render texture and a written PNG. The two helpers build the same scene for the tests,
 * which then choose where a camera draws: to the screen, to a texture or nowhere. Screen::SetSize
 * comes before rendering, because the expected pixel positions and image sizes depend on it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/Routine.h"
#include "engine/Screen.h"
#include "engine/Shader.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "support/RoutineHost.h"
#include "support/TestRuntime.h"

using namespace Engine;

namespace {

// The orthographic size is half the view's height, so the view is 1 unit tall. On a 40 by 30
// target that makes 30 pixels per unit, and the quad of 0.5 units covers 15 by 15 pixels in the
// middle. The camera draws nowhere until the caller gives it a target or sets rendersToScreen.
Camera* ScreenTestCamera(const char* name) {
  auto* go = GameObject::Create(name);
  go->transform()->SetPosition({0, 0, -10});
  Camera* camera = go->AddComponent<Camera>();
  camera->orthographic = true;
  camera->orthographicSize = 0.5f;
  camera->clearFlags = CameraClearFlags::SolidColor;
  camera->backgroundColor = Color(0, 0, 1, 1);
  return camera;
}

void ScreenTestQuad() {
  auto* mesh = Asset::Make<Mesh>("quad");
  mesh->SetVertices({{-0.25f, -0.25f, 0}, {0.25f, -0.25f, 0}, {-0.25f, 0.25f, 0}, {0.25f, 0.25f, 0}});
  mesh->SetUV({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
  mesh->SetColors(std::vector<Color>(4, Color(1, 0.5f, 0, 1)));
  // Both triangles wind the same way, clockwise as seen from the camera at z -10, so the quad
  // faces it as a whole.
  mesh->SetTriangles({0, 2, 1, 2, 3, 1});
  auto* go = GameObject::Create("quad");
  go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
  // No texture is set on the material, so the vertex colour alone decides the result: a green of
  // 0.5 becomes 128 in the pixel checks.
  go->AddComponent<MeshRenderer>()->SetSharedMaterial(Asset::Make<Material>(Shader::Find("Unlit/Texture")));
}

Routine ReadScreenAfterEndOfFrame(std::vector<Color32>* out) {
  co_yield WaitForEndOfFrame{};
  // Fetched after the wait, so that it is the target in use at that moment and already holds the
  // finished frame.
  RenderTexture* screen = Screen::renderTarget();
  *out = screen->ReadPixels({0, 0, screen->width(), screen->height()});
}

// The screen camera renders through the same rasteriser as a camera with a texture of the
// screen's size: the same scene gives the same pixels.
TEST(ScreenTargetTest, AScreenCameraRendersAndItsPixelsAreReadAfterTheFrame) {
  TestRuntime t;
  Screen::SetSize(40, 30);
  ScreenTestQuad();
  Camera* onScreen = ScreenTestCamera("photo");
  onScreen->rendersToScreen = true;
  RenderTexture reference(40, 30, 24);
  ScreenTestCamera("reference")->SetTargetTexture(&reference);
  int postRenders = 0;
  // The event fires for the reference camera as well, so the handler compares addresses and counts
  // just the screen camera: one per frame, 3 in all.
  const auto post = Camera::onPostRender().Add([&](Camera& c) { postRenders += &c == onScreen ? 1 : 0; });
  std::vector<Color32> pixels;
  TestSupport::RoutineHost::Create()->StartCoroutine(ReadScreenAfterEndOfFrame(&pixels));
  t.Frames(3);
  Camera::onPostRender().Remove(post);
  EXPECT_EQ(postRenders, 3);
  ASSERT_EQ(pixels.size(), 40u * 30u);
  // The routine read the screen at the end of frame 1, the texture is read after frame 3. They can
  // be equal because nothing in the scene moves.
  EXPECT_EQ(pixels, reference.ReadPixels({0, 0, 40, 30}));
  // Row 15, column 20 is the centre, inside the quad, and index 0 is a corner outside it. Both
  // hold whichever way up the rows are stored.
  EXPECT_EQ(pixels[15 * 40 + 20], (Color32{255, 128, 0, 255}));
  EXPECT_EQ(pixels[0], (Color32{0, 0, 255, 255}));
  EXPECT_EQ(onScreen->pixelRect(), Rect(0, 0, 40, 30));
}

TEST(ScreenTargetTest, TheScreenTargetFollowsTheScreenSizeAndPlainScreenCamerasStayIdle) {
  TestRuntime t;
  Screen::SetSize(16, 8);
  EXPECT_EQ(Screen::renderTarget()->width(), 16);
  Screen::SetSize(20, 10);
  EXPECT_EQ(Screen::renderTarget()->width(), 20);
  EXPECT_EQ(Screen::renderTarget()->height(), 10);
  // Has neither a target texture nor rendersToScreen, so it must not render and no event may fire.
  ScreenTestCamera("idle");
  int postRenders = 0;
  const auto post = Camera::onPostRender().Add([&](Camera&) { ++postRenders; });
  t.Frames(2);
  Camera::onPostRender().Remove(post);
  EXPECT_EQ(postRenders, 0);
}

// A capture writes the camera targets, then the main camera's view at the screen's size: drawn
// for the capture when the camera draws nowhere, the screen's pixels when it renders to the screen.
TEST(ScreenTargetTest, ACaptureWritesTheMainCamerasViewAtTheScreenSize) {
  for (bool toScreen : {false, true}) {
    SCOPED_TRACE(toScreen);
    // Made anew in both passes, so the cameras of the first pass cannot add files to the second.
    TestRuntime t;
    Screen::SetSize(40, 30);
    ScreenTestQuad();
    RenderTexture small(4, 4, 24);
    ScreenTestCamera("minimap")->SetTargetTexture(&small);
    ScreenTestCamera("untagged");  // neither tagged nor with a target: not written
    Camera* main = ScreenTestCamera("Main Camera");
    main->gameObject()->SetTag("MainCamera");
    main->rendersToScreen = toScreen;
    main->backgroundColor = Color(0, 0, 1, 0);  // written opaque: the screen shows no alpha
    t.Frames(1);
    TempDir dir;
    const auto files = Graphics::CaptureCameraTargets(dir.path());
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].filename(), "minimap.png");
    EXPECT_EQ(files[1].filename(), "Main Camera.png");
    std::ifstream in(files[1], std::ios::binary);
    const std::vector<uint8_t> png{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The 1 by 1 size is a placeholder that LoadImage replaces with the size of the PNG. The size
    // is asserted before the pixels are indexed, as a smaller image would be read out of range.
    Texture2D loaded(1, 1);
    ASSERT_TRUE(loaded.LoadImage(png));
    ASSERT_EQ(loaded.width(), 40);
    ASSERT_EQ(loaded.height(), 30);
    const std::vector<Color32> pixels = loaded.GetPixels32();
    EXPECT_EQ(pixels[15 * 40 + 20], (Color32{255, 128, 0, 255}));
    EXPECT_EQ(pixels[0], (Color32{0, 0, 255, 255}));
  }
}

}  // namespace
