// Frame-loop costs: per-behaviour update and per-routine resumption beside a bare virtual call
// and a bare coroutine resume; camera conversions and view tests against the same arithmetic
// inline; the camera brain's frame; rendering: stamps drawn by a camera against a bare blending
// loop, PNG coding against bare libpng calls, particle steps; a pool item with its main-thread
// hand-back against a bare queue pair; building a multipart body against a copy; animators
// against a bare loop over the same curves; directors and audio sources; member tables: a field
// handle against a virtual call, the JSON utility against the parser plus assignment by hand, the
// search by kind against a bare scan; label measurement against summing cached advances.
#include <benchmark/benchmark.h>
#include <png.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/AnimationStage.h"
#include "engine/FontRecord.h"
#include "engine/AssetBundle.h"
#include "engine/Animator.h"
#include "engine/Audio.h"
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/CameraBrain.h"
#include "engine/EffectsClock.h"
#include "engine/GameObject.h"
#include "engine/JsonUtility.h"
#include "engine/LoadedObjects.h"
#include "engine/Log.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Mesh.h"
#include "engine/ParticleSystem.h"
#include "engine/Rasterizer.h"
#include "engine/PlayableDirector.h"
#include "engine/RenderStage.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "support/AllocationCounter.h"
#include "support/Baselines.h"
#include "engine/ThreadPool.h"
#include "engine/WebForm.h"

namespace {

// The update does one increment and nothing else, so a frame over many of these spends nearly all
// its time in the engine's walk and call, not in the behaviour.
class Ticker : public Engine::Behaviour {
 public:
  int ticks = 0;

 protected:
  void Update() override { ++ticks; }
};

// The Runtimes in this program all start from these options, so their benchmarks run under the
// same settings. BM_ThreadPoolHandBack takes a copy and changes only the worker count.
Engine::RuntimeOptions Options() {
  Engine::RuntimeOptions o;
  o.dataRoot = std::filesystem::temp_directory_path() / "kvrt-bench";
  o.fixedDeltaTime = 1000.0f;  // no fixed steps: measure updates only
  return o;
}

// The routine suspends at each yield and never finishes, so the number of live routines stays at
// the count the benchmark started. Each resume costs one turn of the loop and one yield.
Engine::Routine Loop() {
  while (true) co_yield nullptr;
}

void BM_FrameWithBehaviours(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::Runtime rt(Options());
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) Engine::GameObject::Create("b")->AddComponent<Ticker>();
  // One frame runs before the timed loop, so work the engine does only when a component is new
  // stays out of the measurement.
  rt.Frame();
  for (auto _ : state) rt.Frame();
  state.SetItemsProcessed(state.iterations() * n);
  // The flags multiply n by the iteration count, divide by the measured time and then invert the
  // result, which leaves time per behaviour. The value is in seconds despite the counter's name: a
  // 50 µs frame over 10,000 behaviours gives 5e-9, which the console prints as 5n.
  state.counters["ns_per_behaviour"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_RoutineResumption(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::Runtime rt(Options());
  const int n = static_cast<int>(state.range(0));
  // One host carries all n routines, so the frame cost grows with the routines and not with the
  // number of objects or components.
  auto* host = Engine::GameObject::Create("host")->AddComponent<Engine::Behaviour>();
  for (int i = 0; i < n; ++i) host->StartCoroutine(Loop());
  rt.Frame();
  for (auto _ : state) rt.Frame();
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["ns_per_resume"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResumption)->Arg(10000)->Unit(benchmark::kMicrosecond);

constexpr int kPoints = 10000;

// The coordinates follow from the index alone, so both sides of a comparison convert the same
// points on each run. x lies in [-20, 20), y in [-10, 10) and z in [5, 55). Index 100 gives x = 37
// - 20 = 17, y = 61 mod 20 - 10 = -9 and z = 5 + 0 = 5.
std::vector<Engine::Vector3> Points() {
  std::vector<Engine::Vector3> points;
  points.reserve(kPoints);
  for (int i = 0; i < kPoints; ++i) {
    const float f = static_cast<float>(i);
    points.push_back({std::fmod(f * 0.37f, 40.0f) - 20.0f, std::fmod(f * 0.61f, 20.0f) - 10.0f, 5.0f + std::fmod(f, 50.0f)});
  }
  return points;
}

// Needs a live Runtime, which the callers construct first. The pose is away from the origin and
// turned about two axes, so the view matrix is neither the identity nor aligned with the world
// axes. The camera calls and their inline baselines use this same pose.
Engine::Camera* BenchCamera() {
  auto* go = Engine::GameObject::Create("cam");
  go->transform()->SetPosition({1, 2, -3});
  go->transform()->SetRotation(Engine::Quaternion::Euler(10, 20, 0));
  return go->AddComponent<Engine::Camera>();
}

// 10,000 world-to-screen conversions through the camera.
void BM_WorldToScreen(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::Runtime rt(Options());
  Engine::Camera* cam = BenchCamera();
  const auto points = Points();
  for (auto _ : state) {
    // DoNotOptimize makes the compiler treat the result as used. Without it a conversion whose
    // result nobody reads could be dropped from the loop.
    for (const Engine::Vector3& p : points) benchmark::DoNotOptimize(cam->WorldToScreenPoint(p));
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_WorldToScreen)->Unit(benchmark::kMicrosecond);

// The baseline: the same arithmetic inline over a view-projection matrix and pixel rectangle
// computed once.
void BM_WorldToScreenInline(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::Runtime rt(Options());
  Engine::Camera* cam = BenchCamera();
  // The view matrix is applied first and the projection second, so the product takes a world point
  // straight to clip space. The view matrix is also kept by itself below, because the returned
  // depth is a view-space distance and can't be read from the clip coordinates used here.
  const Engine::Matrix4x4 m = cam->projectionMatrix() * cam->worldToCameraMatrix();
  const Engine::Matrix4x4 v = cam->worldToCameraMatrix();
  const Engine::Rect r = cam->pixelRect();
  const auto points = Points();
  for (auto _ : state) {
    for (const Engine::Vector3& p : points) {
      // These are rows 0, 1 and 3 of the product, giving clip x, y and w. Row 2, clip z, is left
      // out because the result doesn't use it.
      const float x = m.m00 * p.x + m.m01 * p.y + m.m02 * p.z + m.m03;
      const float y = m.m10 * p.x + m.m11 * p.y + m.m12 * p.z + m.m13;
      const float w = m.m30 * p.x + m.m31 * p.y + m.m32 * p.z + m.m33;
      // The view looks along negative z, so the sign is turned to make the depth of a point in
      // front of the camera positive.
      const float d = -(v.m20 * p.x + v.m21 * p.y + v.m22 * p.z + v.m23);
      // Dividing by w brings a visible point's x and y into [-1, 1], and the next step maps that
      // range onto the pixel rectangle: -1 goes to the left edge, 0 to r.x + r.width / 2 and 1 to
      // the right edge. Nothing is clamped, so a point out of view gets a position outside the
      // rectangle.
      const float inv = 1.0f / w;
      benchmark::DoNotOptimize(
          Engine::Vector3{r.x + (x * inv + 1.0f) * 0.5f * r.width, r.y + (y * inv + 1.0f) * 0.5f * r.height, d});
    }
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_WorldToScreenInline)->Unit(benchmark::kMicrosecond);

// One box for each of Points(), so kPoints is also the item count of the view tests. Doubling the
// centres spreads them over x in [-40, 40), y in [-20, 20) and z in [10, 110).
std::vector<Engine::Bounds> Boxes() {
  std::vector<Engine::Bounds> boxes;
  for (const Engine::Vector3& p : Points()) boxes.emplace_back(p * 2.0f, Engine::Vector3{1, 1, 1});
  return boxes;
}

// 10,000 view tests of boxes through the camera.
void BM_FrustumTests(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::Runtime rt(Options());
  Engine::Camera* cam = BenchCamera();
  const auto boxes = Boxes();
  for (auto _ : state) {
    for (const Engine::Bounds& b : boxes) benchmark::DoNotOptimize(cam->IsVisible(b));
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_FrustumTests)->Unit(benchmark::kMicrosecond);

// The baseline: the plane test inline over planes computed once.
void BM_FrustumTestsInline(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::Runtime rt(Options());
  Engine::Camera* cam = BenchCamera();
  const auto planes = cam->FrustumPlanes();
  const auto boxes = Boxes();
  for (auto _ : state) {
    for (const Engine::Bounds& b : boxes) {
      bool inside = true;
      for (const Engine::Plane& p : planes) {
        // This is how far the box reaches from its centre along the plane's normal. With extents
        // of 0.5 and a normal of (0.6, 0, 0.8) the reach is 0.3 + 0.4 = 0.7, so a centre 0.6
        // behind the plane still passes and one 0.8 behind it doesn't.
        const float reach = b.extents.x * std::fabs(p.normal.x) + b.extents.y * std::fabs(p.normal.y) +
                            b.extents.z * std::fabs(p.normal.z);
        // A box wholly behind one plane can't be visible, so the remaining planes are skipped. The
        // test leans towards visible: a box near a corner of the view can lie outside it without
        // being wholly behind any single plane.
        if (Engine::Vector3::Dot(p.normal, b.center) + p.distance + reach < 0.0f) {
          inside = false;
          break;
        }
      }
      benchmark::DoNotOptimize(inside);
    }
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_FrustumTestsInline)->Unit(benchmark::kMicrosecond);

// The render stage with one brain over 50 virtual cameras that follow and look at moving
// targets; reports heap allocations per frame.
void BM_BrainOverFiftyVirtualCameras(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::Runtime rt(Options());
  auto* camGo = Engine::GameObject::Create("cam");
  camGo->AddComponent<Engine::Camera>();
  auto* brain = camGo->AddComponent<Engine::CameraBrain>();
  brain->defaultBlend = Engine::BlendDefinition(Engine::BlendStyle::EaseInOut, 0.5f);
  std::vector<Engine::VirtualCamera*> cams;
  Engine::Transform* target = Engine::GameObject::Create("target")->transform();
  for (int i = 0; i < 50; ++i) {
    auto* v = Engine::GameObject::Create("v")->AddComponent<Engine::VirtualCamera>();
    // The starting priorities are 0 to 49, all different, so no two cameras tie. The switches in
    // the timed loop build on these values.
    v->priority = i;
    v->follow = target;
    v->lookAt = target;
    v->GetNoise()->profile = Engine::NoiseProfile::Shake(0.1f, 0.5f, 3.0f, static_cast<std::uint32_t>(i));
    cams.push_back(v);
  }
  rt.Frame();
  int frame = 0;
  // The count is taken after the setup and the first frame, so only allocations made inside the
  // loop are divided by the number of frames.
  const int64_t before = BenchSupport::AllocationCount();
  for (auto _ : state) {
    target->SetPosition({static_cast<float>(frame % 100), 0, 0});
    // Every 30 frames the next camera in turn is raised by 50, which always makes it the new
    // highest. Frame 0 lifts camera 0 from 0 to 50, above 49. Frame 30 lifts camera 1 to 51, and
    // after a full round camera 0 goes from 50 to 100, above 99. Raising by less than 50 would
    // leave some of these steps without a switch.
    if (frame % 30 == 0) cams[static_cast<size_t>(frame / 30 % 50)]->priority += 50;  // switches now and then
    ++frame;
    Engine::RenderStage::Run();
  }
  const int64_t allocations = BenchSupport::AllocationCount() - before;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BrainOverFiftyVirtualCameras)->Unit(benchmark::kMicrosecond);
// ---- rendering ----

constexpr int kTargetWidth = 1024, kTargetHeight = 768;
constexpr int kStamps = 2500;  // the painting canvas's stamp limit
// The side of a stamp. StampCorner, the quad's size and the bare loop all take it from here, so
// both sides cover the same area.
constexpr int kStampPixels = 20;
// Half transparent, so each drawn pixel has to read what is already in the target and mix with it,
// and can't simply overwrite it.
const Engine::Color kStampColor(1, 0, 0, 0.5f);

// Where stamp i lies, in pixels (lower-left corner), spread over the target.
void StampCorner(int i, int& x, int& y) {
  // The modulus leaves room for a whole stamp: x stays below 1004 and y below 748, so corner plus
  // 20 never passes the target's edge. The bare loop writes without a bounds check and relies on
  // this. Stamp 30 lies at x = 1110 mod 1004 = 106 and y = 1590 mod 748 = 94.
  x = (i * 37) % (kTargetWidth - kStampPixels);
  y = (i * 53) % (kTargetHeight - kStampPixels);
}

// A camera over a 1024 × 768 target showing one world unit per 768 pixels, and kStamps quads of
// kStampPixels square with a source-alpha material (optionally textured).
struct StampScene {
  // Members are constructed in this order and destroyed in reverse, so the runtime exists before
  // the target and the brush and outlasts them. The camera and the material are given the
  // addresses of those two, which is why they are members and not locals of the constructor.
  Engine::Runtime rt{Options()};
  Engine::RenderTexture target{kTargetWidth, kTargetHeight, 24};
  Engine::Texture2D brush{16, 16, Engine::TextureFormat::RGBA32, false};

  explicit StampScene(bool textured) {
    auto* camObject = Engine::GameObject::Create("camera");
    camObject->transform()->SetPosition({0, 0, -10});
    auto* cam = camObject->AddComponent<Engine::Camera>();
    cam->orthographic = true;
    // The orthographic size is half the view's height, so the view is 1 unit high over 768 pixels.
    // That makes one pixel 1 / kTargetHeight units, and the placements below rest on it. Changing
    // this value alone would break the match with the bare loop's pixels.
    cam->orthographicSize = 0.5f;
    cam->clearFlags = Engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = Engine::Color::white();
    cam->SetTargetTexture(&target);
    // The vector must hold one entry for each texel, and 16 × 16 is 256.
    brush.SetPixels32(std::vector<Engine::Color32>(256, Engine::Color32{255, 255, 255, 255}));
    auto* material = Engine::Asset::Make<Engine::Material>(Engine::Shader::Find("Unlit/Transparent"));
    material->SetColor(kStampColor);
    if (textured) material->SetMainTexture(&brush);
    const float unit = 1.0f / kTargetHeight;
    const float half = kStampPixels * unit * 0.5f;
    auto* quad = Engine::Asset::Make<Engine::Mesh>("stamp");
    quad->SetVertices({{-half, -half, 0}, {half, -half, 0}, {-half, half, 0}, {half, half, 0}});
    quad->SetUV({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    // The two triangles share the edge between corners 1 and 2 and both run clockwise as seen from
    // the camera at z = -10, so they face the same way.
    quad->SetTriangles({0, 2, 1, 2, 3, 1});
    for (int i = 0; i < kStamps; ++i) {
      int x = 0, y = 0;
      StampCorner(i, x, y);
      auto* go = Engine::GameObject::Create("stamp");
      // Converts a corner in pixels to the quad's centre in world units: the origin moves from the
      // target's corner to its middle, pixels scale to units, and half a stamp is added because
      // the mesh is centred on its object. Stamp 0 gets x = -512 / 768 + 10 / 768, about -0.654,
      // which puts its left edge on the left edge of the view.
      go->transform()->SetPosition({(static_cast<float>(x) - kTargetWidth / 2.0f) * unit + half,
                                    (static_cast<float>(y) - kTargetHeight / 2.0f) * unit + half, 0});
      go->AddComponent<Engine::MeshFilter>()->SetSharedMesh(quad);
      go->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);
    }
    rt.Frame();
  }
};

void BM_StampsThroughCamera(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  StampScene scene(state.range(0) != 0);
  for (auto _ : state) scene.rt.Frame();
  state.SetItemsProcessed(state.iterations() * kStamps);
}
BENCHMARK(BM_StampsThroughCamera)->Arg(0)->Arg(1)->ArgName("textured")->Unit(benchmark::kMillisecond);

// Baseline: clear, then blend the same spans with the same float arithmetic in a bare loop.
void BM_StampsBareBlendLoop(benchmark::State& state) {
  std::vector<Engine::Color32> pixels(static_cast<size_t>(kTargetWidth) * kTargetHeight);
  for (auto _ : state) {
    // The clear is part of each iteration, as the camera clears to white on each frame. Without it
    // the stamps would blend over the previous iteration's picture. One iteration writes 786,432
    // pixels here and then blends 2,500 × 400 = 1,000,000.
    std::fill(pixels.begin(), pixels.end(), Engine::Color32{255, 255, 255, 255});
    for (int i = 0; i < kStamps; ++i) {
      int x0 = 0, y0 = 0;
      StampCorner(i, x0, y0);
      for (int y = y0; y < y0 + kStampPixels; ++y)
        for (int x = x0; x < x0 + kStampPixels; ++x) {
          // Rows lie one after another, kTargetWidth pixels each. The result is stored back as
          // 8-bit channels after every stamp, so where stamps overlap the later one blends with
          // the rounded value: over white, green goes from 1 to about 0.5 and then to about 0.25.
          Engine::Color32& p = pixels[static_cast<size_t>(y) * kTargetWidth + static_cast<size_t>(x)];
          p = Engine::Color32(Engine::Raster::Blend(kStampColor, static_cast<Engine::Color>(p),
                                                    Engine::BlendMode::SrcAlpha, Engine::BlendMode::OneMinusSrcAlpha));
        }
    }
    benchmark::DoNotOptimize(pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * kStamps);
}
BENCHMARK(BM_StampsBareBlendLoop)->Unit(benchmark::kMillisecond);

// A 1024 × 1024 picture with smooth areas and some noise, as paintings have.
Engine::Texture2D& Picture() {
  // The picture is built on the first call and shared by the PNG benchmarks, so engine and bare
  // library work on the same pixels. It is held by pointer, so no destructor runs for it at
  // program exit.
  static Engine::Texture2D* tex = [] {
    auto* t = new Engine::Texture2D(1024, 1024, Engine::TextureFormat::RGBA32, false);
    std::vector<Engine::Color32> px(1024 * 1024);
    uint32_t noise = 1;
    for (size_t i = 0; i < px.size(); ++i) {
      noise = noise * 1664525u + 1013904223u;
      // Red and green are ramps that rise by one every four pixels, so 1024 columns or rows span 0
      // to 255. Pixel 5000 is column 904 of row 4, which gives red 226 and green 1. Blue takes
      // four high bits of the generator, so the noise stays between 0 and 15.
      const auto x = static_cast<uint8_t>(i % 1024 / 4), y = static_cast<uint8_t>(i / 1024 / 4);
      px[i] = {x, y, static_cast<uint8_t>((noise >> 24) & 0x0F), 255};
    }
    t->SetPixels32(px);
    return t;
  }();
  return *tex;
}

void BM_PngEncodeTexture(benchmark::State& state) {
  Engine::Texture2D& tex = Picture();
  for (auto _ : state) benchmark::DoNotOptimize(tex.EncodeToPNG());
}
BENCHMARK(BM_PngEncodeTexture)->Unit(benchmark::kMillisecond);

std::vector<uint8_t> BarePngEncode(const uint8_t* rgba, int w, int h) {
  png_image image;
  // The library needs the structure zeroed and its version set before the first call, since it
  // reads the other fields to decide what to do.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(w);
  image.height = static_cast<png_uint_32>(h);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With no buffer this call only sets size to the number of bytes the file needs. The second call
  // writes into a vector of that size, and the resize then keeps just the bytes written. The row
  // stride of 0 means that the rows are packed without gaps.
  png_image_write_to_memory(&image, nullptr, &size, 0, rgba, 0, nullptr);
  std::vector<uint8_t> out(size);
  png_image_write_to_memory(&image, out.data(), &size, 0, rgba, 0, nullptr);
  out.resize(size);
  return out;
}

void BM_PngEncodeBareLibpng(benchmark::State& state) {
  // The texture is RGBA32, four bytes a pixel, which is the layout PNG_FORMAT_RGBA expects in
  // BarePngEncode. The width and height passed below must be those of Picture(), because a bare
  // pointer carries no size.
  const auto& raw = Picture().GetRawTextureData();
  for (auto _ : state) benchmark::DoNotOptimize(BarePngEncode(raw.data(), 1024, 1024));
}
BENCHMARK(BM_PngEncodeBareLibpng)->Unit(benchmark::kMillisecond);

void BM_PngDecodeTexture(benchmark::State& state) {
  // The file is encoded once before the loop, so only decoding is timed.
  const auto png = Picture().EncodeToPNG();
  Engine::Texture2D tex(1, 1);
  for (auto _ : state) benchmark::DoNotOptimize(tex.LoadImage(png));
}
BENCHMARK(BM_PngDecodeTexture)->Unit(benchmark::kMillisecond);

void BM_PngDecodeBareLibpng(benchmark::State& state) {
  const auto png = Picture().EncodeToPNG();
  for (auto _ : state) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    png_image_begin_read_from_memory(&image, png.data(), png.size());
    // The order matters. Starting the read fills in width, height and the file's own format, so
    // the wanted format has to be set after it. PNG_IMAGE_SIZE depends on that format and so has
    // to come later still: 1024 × 1024 × 4 = 4,194,304 bytes. Finishing the read also releases
    // what the library allocated for the image.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BM_PngDecodeBareLibpng)->Unit(benchmark::kMillisecond);

// 1,000 playing systems stepped once per iteration; counts heap allocations in the steps.
void BM_ParticleSystemsStep(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::Runtime rt(Options());
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    auto* ps = Engine::GameObject::Create("fx")->AddComponent<Engine::ParticleSystem>();
    // Lifetimes between 0.5 and 1.5 s average 1 s, so 20 particles a second keep about 20 alive,
    // and the repeating burst of 5 adds a few more. That stays well under the limit of 100, so the
    // steps measure live particles and not a system stuck at its cap.
    ps->main().startLifetime = Engine::MinMaxCurve(0.5f, 1.5f);
    ps->main().maxParticles = 100;
    ps->emission().rateOverTime = Engine::MinMaxCurve(20);
    ps->emission().SetBursts({Engine::Burst(0.5f, 5, 0, 1.0f)});
  }
  for (int i = 0; i < 120; ++i) rt.Frame();  // every system playing, counts at their level
  // Read after the warm-up frames, so buffers that grew while the systems filled up are not
  // charged to the steps.
  const int64_t before = BenchSupport::AllocationCount();
  int64_t steps = 0;
  for (auto _ : state) {
    Engine::EffectsClock::Step();
    ++steps;
  }
  state.counters["allocations_per_step"] =
      static_cast<double>(BenchSupport::AllocationCount() - before) / static_cast<double>(steps);
  state.counters["ns_per_system"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ParticleSystemsStep)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Five states of three position curves each, cycling on a trigger with 0.1 s transitions.
std::shared_ptr<Engine::AnimatorController> FiveStates(std::vector<Engine::AnimationClipPtr>& clips) {
  auto c = std::make_shared<Engine::AnimatorController>();
  c->parameters.push_back({"Next", Engine::AnimatorControllerParameterType::Trigger});
  Engine::AnimatorControllerLayer layer;
  layer.name = "Base Layer";
  for (int i = 0; i < 5; ++i) {
    auto clip = std::make_shared<Engine::AnimationClip>("c" + std::to_string(i));
    const float f = static_cast<float>(i);
    // The curves are added in the order x, y, z, and the bare loop's pose() reads them by
    // position. Reordering them here would swap axes there without any error.
    clip->SetCurve("", "Transform", "m_LocalPosition.x", Engine::AnimationCurve::EaseInOut(0, f, 1, f + 1));
    clip->SetCurve("", "Transform", "m_LocalPosition.y", Engine::AnimationCurve::Linear(0, 0, 1, f));
    clip->SetCurve("", "Transform", "m_LocalPosition.z",
                   Engine::AnimationCurve({{0, 0}, {0.3f, 1}, {0.6f, -1}, {1, f}}));
    clip->loopTime = true;
    // The clips are appended in state order, so the bare loop can take clip s for state s. Callers
    // pass an empty vector; existing entries would shift those indices.
    clips.push_back(clip);
    Engine::AnimatorState s;
    s.name = "S" + std::to_string(i);
    s.clip = clip;
    Engine::AnimatorStateTransition t;
    // The states form a ring: S0 leads to S1 and so on, and S4 leads back to S0, so a trigger
    // finds a way out of whichever state is current.
    t.destinationState = "S" + std::to_string((i + 1) % 5);
    t.conditions.push_back({Engine::AnimatorConditionMode::If, "Next", 0});
    t.duration = 0.1f;
    s.transitions.push_back(t);
    layer.stateMachine.states.push_back(s);
  }
  // The layer is copied into the controller, so it has to be complete here. States added to the
  // local variable afterwards would not reach the controller.
  c->layers.push_back(layer);
  return c;
}

constexpr int kAnimators = 500;
constexpr float kStep = 1.0f / 60.0f;

// 500 animators stepped as the animation pass does; each changes state once a second (a 0.1 s
// transition), spread over the frames.
constexpr int kChangeEvery = 60, kTransitionFrames = 6;

void BM_FiveHundredAnimators(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::Runtime rt(Options());
  std::vector<Engine::AnimationClipPtr> clips;
  auto controller = FiveStates(clips);
  std::vector<Engine::Animator*> animators;
  for (int i = 0; i < kAnimators; ++i) {
    auto* a = Engine::GameObject::Create("a")->AddComponent<Engine::Animator>();
    a->SetRuntimeAnimatorController(controller);
    animators.push_back(a);
  }
  rt.Frame();
  int frame = 0;
  // The name is hashed once, so the timed loop sets triggers by number and doesn't pay for a
  // string.
  const int hash = Engine::StringToHash("Next");
  const int64_t before = BenchSupport::AllocationCount();
  for (auto _ : state) {
    // Animator i is triggered on the frames that equal i modulo 60. With 500 animators that is 9
    // on frames 0 to 19 of each second and 8 on the other 40. The trigger is set before the
    // updates of the same frame, so the change begins in that step.
    for (int i = frame % kChangeEvery; i < kAnimators; i += kChangeEvery) animators[static_cast<size_t>(i)]->SetTrigger(hash);
    ++frame;
    // The animators are updated directly and not through rt.Frame(), so the rest of the frame loop
    // isn't counted.
    for (Engine::Animator* a : animators) a->Update(kStep);
  }
  const int64_t allocations = BenchSupport::AllocationCount() - before;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * kAnimators);
}
BENCHMARK(BM_FiveHundredAnimators)->Unit(benchmark::kMicrosecond);

// The baseline: the same curves on the same keys, on the same schedule (both clips blended
// during a transition), evaluated and written by a bare loop.
void BM_FiveHundredAnimatorsBareLoop(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::Runtime rt(Options());
  std::vector<Engine::AnimationClipPtr> clips;
  FiveStates(clips);
  std::vector<Engine::Transform*> targets;
  std::vector<double> times(kAnimators, 0.0), nextTimes(kAnimators, 0.0);
  for (int i = 0; i < kAnimators; ++i) targets.push_back(Engine::GameObject::Create("a")->transform());
  // Keeping only the fraction loops the one-second clips: a time of 2.25 samples the curves at
  // 0.25. The times are held as doubles, so adding a sixtieth of a second over a long run loses
  // little precision.
  auto pose = [](const Engine::AnimationClip& c, double time) {
    const float t = static_cast<float>(time - std::floor(time));
    const auto& curves = c.curves();
    return Engine::Vector3(curves[0].curve.Evaluate(t), curves[1].curve.Evaluate(t), curves[2].curve.Evaluate(t));
  };
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (size_t i = 0; i < targets.size(); ++i) {
      // Frames since animator i last changed state. The added 60,000 keeps the left side of the
      // modulus from going negative while frame is still below i mod 60, and being a multiple of
      // 60 it doesn't alter the result. Animator 45 at frame 10 gives 59,965 mod 60 = 25, and at
      // frame 50 it gives 5.
      const int since = (frame - static_cast<int>(i) % kChangeEvery + kChangeEvery * 1000) % kChangeEvery;
      // The same sum divided by 60 counts the changes so far. The offset adds 1,000 to that count,
      // which is 0 modulo 5. Animator 45 is in state 999 mod 5 = 4 at frame 10 and in state 0 from
      // frame 45 on.
      const size_t s = static_cast<size_t>((frame + kChangeEvery * 1000 - static_cast<int>(i) % kChangeEvery) / kChangeEvery) % 5;
      times[i] += kStep;
      Engine::Vector3 p = pose(*clips[s], times[i]);
      // Frames 1 to 5 after a change evaluate two clips and blend them with weights from 1/6 to
      // 5/6. The other frames evaluate one.
      if (since > 0 && since < kTransitionFrames) {
        nextTimes[i] += kStep;
        p = Engine::Vector3::Lerp(p, pose(*clips[(s + 1) % 5], nextTimes[i]), static_cast<float>(since) / kTransitionFrames);
      }
      targets[i]->SetLocalPosition(p);
    }
  }
  state.SetItemsProcessed(state.iterations() * kAnimators);
}
BENCHMARK(BM_FiveHundredAnimatorsBareLoop)->Unit(benchmark::kMicrosecond);

// Receives the signal track's cues. The handler registered in the benchmark only adds one, so the
// cost seen is that of finding and calling it.
class CueReceiver : public Engine::Behaviour {
  KVRT_TYPE(CueReceiver, Engine::Behaviour, "Bench.CueReceiver")

 public:
  int cues = 0;
};

// The animation pass over 100 looping directors (animation and signal tracks, and with argument 1
// an activation track that shows and hides an object twice a loop) and 1,000 playing audio
// sources; reports heap allocations per frame.
void BM_DirectorsAndAudioSources(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::Runtime rt(Options());
  auto asset = std::make_shared<Engine::TimelineAsset>();
  auto slide = std::make_shared<Engine::AnimationClip>("slide");
  slide->SetCurve("", "Transform", "m_LocalPosition.x", Engine::AnimationCurve::Linear(0, 0, 2, 2));
  Engine::TimelineTrack show{"Show", Engine::TrackKind::Activation, false, {}, {}};
  show.clips.push_back({0.5, 1, 0, "on", nullptr, nullptr, nullptr});
  Engine::TimelineTrack move{"Move", Engine::TrackKind::Animation, false, {}, {}};
  move.clips.push_back({0, 2, 0, "slide", slide, nullptr, nullptr});
  Engine::TimelineTrack cue{"Cue", Engine::TrackKind::Signal, false, {}, {}};
  cue.markers.push_back({1, "OnCue", {}});
  // The position in this list is the index SetGenericBinding uses below: 0 for the shown object, 1
  // for the moved one and 2 for the receiver. Reordering the tracks means renumbering those calls.
  asset->tracks = {show, move, cue};
  // The list holds copies, so the mute has to go on the asset's own track; setting it on the local
  // show would change nothing by now. All 100 directors share this asset, so one flag covers them.
  if (state.range(0) == 0) asset->tracks[0].muted = true;
  Engine::MessageHandlers::Register<CueReceiver>("OnCue", [](CueReceiver& r, const Engine::MessageArgument&) { ++r.cues; });
  for (int i = 0; i < 100; ++i) {
    auto* d = Engine::GameObject::Create("d")->AddComponent<Engine::PlayableDirector>();
    d->playableAsset = asset;
    d->extrapolationMode = Engine::DirectorWrapMode::Loop;
    d->SetGenericBinding(0, Engine::GameObject::Create("shown"));
    d->SetGenericBinding(1, Engine::GameObject::Create("moved"));
    auto* receiver = Engine::GameObject::Create("receiver");
    receiver->AddComponent<CueReceiver>();
    d->SetGenericBinding(2, receiver);
  }
  // 44,100 samples on one channel at 44,100 a second make a clip of one second. The sources loop
  // it, so none stops during the run and the load stays at 1,000.
  auto* clip = Engine::Asset::Make<Engine::AudioClip>("tone", 44100, 1, 44100);
  for (int i = 0; i < 1000; ++i) {
    auto* s = Engine::GameObject::Create("s")->AddComponent<Engine::AudioSource>();
    s->clip = clip;
    s->loop = true;
    s->Play();
  }
  rt.Frame();
  rt.Frame();
  const int64_t before = BenchSupport::AllocationCount();
  // Only the animation stage runs here, not a whole frame, so the allocation count belongs to the
  // directors and sources and not to other parts of the loop.
  for (auto _ : state) Engine::AnimationStage::Run();
  const int64_t allocations = BenchSupport::AllocationCount() - before;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DirectorsAndAudioSources)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Baselines: a bare virtual call per behaviour, a bare coroutine resume per routine.
BENCHMARK(BenchSupport::BaselineVirtualCalls)->Name("Baseline_VirtualCall")->Arg(10000)->Unit(benchmark::kMicrosecond);
// Uses the same count of 10,000 as BM_RoutineResumption, so the times of the two can be compared
// directly.
BENCHMARK(BenchSupport::BaselineCoroutineResumes)->Name("Baseline_CoroutineResume")->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace


// ---- physics and navigation, each against the bare library on the same world ----

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <btBulletDynamicsCommon.h>

#include <vector>

#include "engine/Collider.h"
#include "engine/NavMesh.h"
#include "engine/NavigationWorld.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"
#include "engine/Transform.h"
#include "support/AllocationCounter.h"

namespace {

// Deterministic numbers in [0, 1).
struct Numbers {
  // The seed is fixed, so two instances yield the same sequence. It must not be 0: shifts and
  // exclusive-ors turn 0 into 0, and the sequence would never leave it.
  uint32_t s = 12345;
  float Next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    // The low 24 bits divided by 2^24 fit a float exactly, so the largest result is 16777215 /
    // 16777216 and rounding can't bring it up to 1.
    return static_cast<float>(s & 0xFFFFFF) / 16777216.0f;
  }
  // The braces fix the order of evaluation, so x, y and z take three successive numbers in that
  // order. Written as function arguments in parentheses, the order would be up to the compiler and
  // the points could differ between builds.
  Engine::Vector3 In(float x, float y, float z) { return {x * Next(), y * Next(), z * Next()}; }
};

// The boxes are drawn first, then an origin and a direction for each ray, all from one sequence.
// Changing a count or the order changes everything drawn after it, so results from before and
// after such a change don't compare.
struct RayCase {
  std::vector<Engine::Vector3> boxes;
  std::vector<Engine::Vector3> from, dir;
  RayCase() {
    Numbers n;
    for (int i = 0; i < 1000; ++i) boxes.push_back(n.In(100, 20, 100));
    for (int i = 0; i < 10000; ++i) {
      from.push_back(n.In(100, 20, 100));
      // Shifting each axis from [0, 2) to [-1, 1) lets the rays point to all sides, and
      // normalizing makes kRayLength a true distance in both versions.
      dir.push_back((n.In(2, 2, 2) - Engine::Vector3{1, 1, 1}).normalized());
    }
  }
};
const RayCase& Rays() {
  static const RayCase c;
  return c;
}
constexpr float kRayLength = 50.0f;

void BM_Raycast10000Engine(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::Runtime rt(Options());
  const RayCase& c = Rays();
  for (Engine::Vector3 p : c.boxes) {
    auto* go = Engine::GameObject::Create("box");
    go->transform()->SetPosition(p);
    go->AddComponent<Engine::BoxCollider>();
  }
  Engine::RaycastHit hit;
  int hits = 0;
  for (auto _ : state)
    for (size_t i = 0; i < c.from.size(); ++i) hits += Engine::Physics::Raycast(c.from[i], c.dir[i], hit, kRayLength);
  benchmark::DoNotOptimize(hits);
  // One iteration casts all 10,000 rays, so the inverted rate is the time of one ray: 20 ms an
  // iteration reads as 2 µs.
  state.counters["per_ray"] = benchmark::Counter(static_cast<double>(c.from.size()),
                                                    benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Raycast10000Engine)->Unit(benchmark::kMillisecond);

void BM_Raycast10000Bare(benchmark::State& state) {
  const RayCase& c = Rays();
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btCollisionWorld world(&dispatcher, &broadphase, &config);
  // The library takes half sizes, so this is a box of side 1. The objects all point to this single
  // shape, which must therefore outlive them.
  btBoxShape shape({0.5f, 0.5f, 0.5f});
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  for (Engine::Vector3 p : c.boxes) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(&shape);
    btTransform x = btTransform::getIdentity();
    x.setOrigin({p.x, p.y, p.z});
    o->setWorldTransform(x);
    world.addCollisionObject(o.get());
    objects.push_back(std::move(o));
  }
  world.updateAabbs();
  int hits = 0;
  for (auto _ : state)
    for (size_t i = 0; i < c.from.size(); ++i) {
      const btVector3 a(c.from[i].x, c.from[i].y, c.from[i].z);
      // The library takes a ray as two end points, while the engine's call takes a direction and a
      // length. Origin plus direction times 50 gives the same segment.
      const Engine::Vector3 e = c.from[i] + c.dir[i] * kRayLength;
      const btVector3 b(e.x, e.y, e.z);
      // The callback remembers the closest hit so far and is made anew for each ray. Reusing one
      // would carry the previous ray's distance over and hide farther hits.
      btCollisionWorld::ClosestRayResultCallback cb(a, b);
      world.rayTest(a, b, cb);
      hits += cb.hasHit();
    }
  benchmark::DoNotOptimize(hits);
  // The world keeps plain pointers and owns none of the objects. The vector was declared after the
  // world and so is destroyed before it, and without this loop the world's destructor would reach
  // objects already gone.
  for (auto& o : objects) world.removeCollisionObject(o.get());
  state.counters["per_ray"] = benchmark::Counter(static_cast<double>(c.from.size()),
                                                    benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Raycast10000Bare)->Unit(benchmark::kMillisecond);

void BM_RaycastNonAllocAllocations(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::Runtime rt(Options());
  const RayCase& c = Rays();
  for (Engine::Vector3 p : c.boxes) {
    auto* go = Engine::GameObject::Create("box");
    go->transform()->SetPosition(p);
    go->AddComponent<Engine::BoxCollider>();
  }
  std::vector<Engine::RaycastHit> buffer(50);
  // One query runs before counting starts, so anything set up by the first use is not charged to
  // the measured queries.
  Engine::Physics::RaycastNonAlloc(c.from[0], c.dir[0], buffer, kRayLength);
  int64_t allocations = 0, queries = 0;
  for (auto _ : state) {
    // The counter is read just before and just after the queries, so allocations by the benchmark
    // loop itself stay out. The buffer is allocated once above, and each query writes into it
    // again.
    const int64_t before = BenchSupport::AllocationCount();
    for (size_t i = 0; i < 1000; ++i)
      benchmark::DoNotOptimize(Engine::Physics::RaycastNonAlloc(c.from[i], c.dir[i], buffer, kRayLength));
    allocations += BenchSupport::AllocationCount() - before;
    queries += 1000;
  }
  state.counters["allocs_per_query"] = static_cast<double>(allocations) / static_cast<double>(queries);
}
BENCHMARK(BM_RaycastNonAllocAllocations)->Unit(benchmark::kMillisecond);

// 500 bodies dropped in a pile; the same 300 steps from the same start on both sides.
constexpr int kBodies = 500;
// Both step benchmarks fix their iterations to this number. A step's cost changes as the pile
// falls, collides and comes to rest, so letting the library choose the count could time different
// stretches of the fall on the two sides.
constexpr int kSteps = 300;
// A grid of 10 × 10 × 5 unit boxes, 1.1 apart, so neighbours start with a gap of 0.1. Body 237
// starts at x = 7 × 1.1 = 7.7, y = 1 + 2 × 1.1 = 3.2 and z = 3 × 1.1 = 3.3. The lowest layer is
// centred at y = 1, half a unit clear of the floor.
Engine::Vector3 BodyStart(int i) {
  return {static_cast<float>(i % 10) * 1.1f, 1.0f + static_cast<float>(i / 100) * 1.1f,
          static_cast<float>((i / 10) % 10) * 1.1f};
}

void BM_Step500BodiesEngine(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::Runtime rt(Options());
  auto* floor = Engine::GameObject::Create("floor");
  // The floor is 1 thick and centred at -0.5, so its top lies at y = 0. The bare version gives the
  // same box by half sizes: 20, 0.5 and 20.
  floor->transform()->SetPosition({5, -0.5f, 5});
  floor->AddComponent<Engine::BoxCollider>()->SetSize({40, 1, 40});
  for (int i = 0; i < kBodies; ++i) {
    auto* go = Engine::GameObject::Create("body");
    go->transform()->SetPosition(BodyStart(i));
    go->AddComponent<Engine::BoxCollider>();
    go->AddComponent<Engine::Rigidbody>();
  }
  // The physics step is called directly. Options() sets a fixed step far too long for frames to
  // trigger one, so going through rt.Frame() would not measure this.
  for (auto _ : state) Engine::Physics::Simulate(0.02f);
}
BENCHMARK(BM_Step500BodiesEngine)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

void BM_Step500BodiesBare(benchmark::State& state) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  // The engine's world settings: 6 solver iterations, sleep below 0.1.
  world.setGravity({0, -9.81f, 0});
  world.getSolverInfo().m_numIterations = 6;
  btBoxShape floorShape({20, 0.5f, 20});
  btBoxShape boxShape({0.5f, 0.5f, 0.5f});
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  auto add = [&](btCollisionShape* shape, float mass, Engine::Vector3 p) {
    btVector3 inertia(0, 0, 0);
    // A mass of 0 makes a body static, as the floor is, and its inertia stays zero. A moving body
    // needs the inertia of its shape or it would not turn when hit.
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform.setIdentity();
    info.m_startWorldTransform.setOrigin({p.x, p.y, p.z});
    bodies.push_back(std::make_unique<btRigidBody>(info));
    bodies.back()->setSleepingThresholds(0.1f, 0.1f);
    world.addRigidBody(bodies.back().get());
  };
  add(&floorShape, 0, {5, -0.5f, 5});
  for (int i = 0; i < kBodies; ++i) add(&boxShape, 1, BodyStart(i));
  // With 0 substeps allowed, the library advances by exactly the time given in one step. Otherwise
  // it would cut the time into its own fixed steps, and an iteration would no longer match one
  // Simulate(0.02f).
  for (auto _ : state) world.stepSimulation(0.02f, 0);
  // The bodies vector is destroyed before the world that holds pointers to them, so they are taken
  // out first.
  for (auto& b : bodies) world.removeRigidBody(b.get());
}
BENCHMARK(BM_Step500BodiesBare)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

// A 60 × 60 floor with rows of walls; 1,000 paths between fixed points.
Engine::NavMeshSourceData PathLevel() {
  Engine::NavMeshSourceData s;
  s.name = "bench-level";
  auto quad = [&](Engine::Vector3 a, Engine::Vector3 b, Engine::Vector3 c, Engine::Vector3 d, uint8_t area) {
    // The index of the first new corner, read before the insertion moves the end. The quad becomes
    // the triangles (0, 1, 2) and (0, 2, 3) relative to it, and areas gets two entries because it
    // holds one for each triangle.
    const auto base = static_cast<int32_t>(s.vertices.size());
    s.vertices.insert(s.vertices.end(), {a, b, c, d});
    s.triangles.insert(s.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    s.areas.insert(s.areas.end(), {area, area});
  };
  // The corner order gives the floor an upward normal: the edge along z crossed with the diagonal
  // points to positive y. The wall tops below use the same order.
  quad({0, 0, 0}, {0, 0, 60}, {60, 0, 60}, {60, 0, 0}, 0);
  for (int row = 1; row < 6; ++row) {
    const float x = static_cast<float>(row) * 10;
    const float gap = row % 2 ? 50.0f : 5.0f;  // alternating openings
    // Odd rows run from z = 0 to 50 and leave 50 to 60 open; even rows run from 10 to 60 and leave
    // 0 to 10 open. A path across several rows must swing from one side to the other, which gives
    // it corners to find.
    const float z0 = row % 2 ? 0.0f : 10.0f, z1 = row % 2 ? gap : 60.0f;
    quad({x - 0.5f, 2, z0}, {x - 0.5f, 2, z1}, {x + 0.5f, 2, z1}, {x + 0.5f, 2, z0}, 1);
    quad({x - 0.5f, 0, z0}, {x - 0.5f, 2, z0}, {x - 0.5f, 2, z1}, {x - 0.5f, 0, z1}, 1);
    quad({x + 0.5f, 0, z1}, {x + 0.5f, 2, z1}, {x + 0.5f, 2, z0}, {x + 0.5f, 0, z0}, 1);
  }
  return s;
}

// Each coordinate lies in [1, 59), one unit in from the floor's edge. Both path benchmarks build
// their own instance, and the fixed seed in Numbers makes the 1,000 pairs the same.
struct PathEnds {
  std::vector<Engine::Vector3> a, b;
  PathEnds() {
    Numbers n;
    for (int i = 0; i < 1000; ++i) {
      a.push_back({1 + 58 * n.Next(), 0, 1 + 58 * n.Next()});
      b.push_back({1 + 58 * n.Next(), 0, 1 + 58 * n.Next()});
    }
  }
};

void BM_Path1000Engine(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::Runtime rt(Options());
  Engine::NavMesh::Load(PathLevel());
  const PathEnds ends;
  // One path object is reused for all the queries, so its storage can be kept from call to call.
  Engine::NavMeshPath path;
  size_t corners = 0;
  for (auto _ : state)
    for (size_t i = 0; i < ends.a.size(); ++i) {
      Engine::NavMesh::CalculatePath(ends.a[i], ends.b[i], Engine::NavMesh::kAllAreas, path);
      corners += path.corners().size();
    }
  benchmark::DoNotOptimize(corners);
}
BENCHMARK(BM_Path1000Engine)->Unit(benchmark::kMillisecond);

void BM_Path1000Bare(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::Runtime rt(Options());
  Engine::NavMesh::Load(PathLevel());
  // This is the mesh the engine built from the level, so both sides search the same polygons. It
  // stays the engine's property: only the query object allocated here is freed at the end.
  auto* mesh = static_cast<dtNavMesh*>(rt.navigation().nativeMesh());
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  query->init(mesh, 4096);
  dtQueryFilter filter;
  const PathEnds ends;
  const float ext[3] = {2.5f, 2, 2.5f};
  dtPolyRef polys[512];
  // Three floats for each corner, with room for the 512 corners that findStraightPath is allowed
  // to write.
  float straight[512 * 3];
  size_t corners = 0;
  for (auto _ : state)
    for (size_t i = 0; i < ends.a.size(); ++i) {
      dtPolyRef s = 0, e = 0;
      float sp[3], ep[3];
      // The address of x is passed as an array of three floats, which relies on Vector3 holding x,
      // y and z next to each other as plain floats.
      query->findNearestPoly(&ends.a[i].x, ext, &filter, &s, sp);
      query->findNearestPoly(&ends.b[i].x, ext, &filter, &e, ep);
      int n = 0, m = 0;
      // The first search returns the chain of polygons from start to end, and the second pulls a
      // straight line through that chain to find the corners. The chain's length n feeds the
      // second call, so the order can't change.
      query->findPath(s, e, sp, ep, &filter, polys, &n, 512);
      query->findStraightPath(sp, ep, polys, n, straight, nullptr, nullptr, &m, 512);
      corners += static_cast<size_t>(m);
    }
  benchmark::DoNotOptimize(corners);
  dtFreeNavMeshQuery(query);
}
BENCHMARK(BM_Path1000Bare)->Unit(benchmark::kMillisecond);

// ---- member tables

class BenchCounterBase {
 public:
  virtual ~BenchCounterBase() = default;
  virtual int32_t value() const = 0;
  virtual void SetValue(int32_t v) = 0;
};

class BenchCounter : public BenchCounterBase {
  KVRT_MEMBERS(BenchCounter)

 public:
  int32_t count = 0;
  // Not inlined: elsewhere the compiler does not know the object's class, and a virtual call is
  // a call.
  [[gnu::noinline]] int32_t value() const override { return count; }
  [[gnu::noinline]] void SetValue(int32_t v) override { count = v; }
};

// The name given here is the one BM_MemberHandleGetSet looks up, so the two strings must match.
Engine::MemberTable BenchCounter::MakeMemberTable() {
  return Engine::MemberTableBuilder<BenchCounter>("Bench.Counter").Field("count", &BenchCounter::count).Build();
}

void BM_DirectVirtualGetSet(benchmark::State& state) {
  auto counter = std::make_unique<BenchCounter>();
  BenchCounterBase* base = counter.get();
  // Hides where the pointer came from. Otherwise the compiler could see that it is a BenchCounter
  // and call the methods directly, and no virtual call would be left to measure.
  benchmark::DoNotOptimize(base);
  for (auto _ : state) {
    base->SetValue(base->value() + 1);
    // Forces the stored value out to memory on each pass, so the increments can't be merged into
    // one.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DirectVirtualGetSet);

void BM_MemberHandleGetSet(benchmark::State& state) {
  BenchCounter counter;
  // The lookup by name happens once, before the loop, so the loop measures only reads and writes
  // through the finished handle. The handle's type has to be that of the field, int32_t.
  const Engine::FieldHandle<int32_t> handle(BenchCounter::StaticMembers().FindField("count"));
  for (auto _ : state) {
    handle.Set(&counter, handle.Get(&counter) + 1);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemberHandleGetSet);

// A record of 200 float fields, its table made by hand over the array.
struct BenchWide {
  float values[200] = {};
};

// Built once and shared by the table and the assignment by hand, so building the strings field0 to
// field199 costs neither side anything inside its loop after the first use.
const std::vector<std::string>& WideNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (int i = 0; i < 200; ++i) n.push_back("field" + std::to_string(i));
    return n;
  }();
  return names;
}

const Engine::MemberTable& WideTable() {
  static const Engine::MemberTable table = [] {
    std::vector<Engine::FieldInfo> fields;
    for (size_t i = 0; i < 200; ++i) {
      Engine::FieldInfo f;
      f.name = WideNames()[i];
      f.type = &typeid(float);
      f.valueType = &Engine::ValueTypeOf<float>();
      // The index is captured by value because the table outlives the loop that fills it. The cast
      // takes any pointer on trust, so the table may only be used with a BenchWide.
      f.address = [i](const void* o) -> const void* { return &static_cast<const BenchWide*>(o)->values[i]; };
      fields.push_back(std::move(f));
    }
    return Engine::MemberTable("Bench.Wide", nullptr, std::move(fields), 200, {}, {});
  }();
  return table;
}

std::string WideText() {
  BenchWide w;
  // Halves up to 99.5 are exact both as floats and as short decimals, so writing and parsing the
  // text loses nothing. Field 3, for example, is 1.5.
  for (size_t i = 0; i < 200; ++i) w.values[i] = static_cast<float>(i) * 0.5f;
  return Engine::JsonUtility::ToJson(WideTable(), &w);
}

void BM_ParseAndAssignByHand(benchmark::State& state) {
  const std::string text = WideText();
  BenchWide w;
  for (auto _ : state) {
    // The text is parsed into a complete tree before any field is taken. A name that is absent or
    // not a number leaves its field as it was.
    const nlohmann::json j = nlohmann::json::parse(text);
    for (size_t i = 0; i < 200; ++i)
      if (auto it = j.find(WideNames()[i]); it != j.end() && it->is_number()) w.values[i] = it->get<float>();
    benchmark::DoNotOptimize(w.values);
  }
}
BENCHMARK(BM_ParseAndAssignByHand)->Unit(benchmark::kMicrosecond);

void BM_JsonUtilityFromJson(benchmark::State& state) {
  const std::string text = WideText();
  BenchWide w;
  for (auto _ : state) {
    Engine::JsonUtility::FromJsonOverwrite(text, WideTable(), &w);
    benchmark::DoNotOptimize(w.values);
  }
}
BENCHMARK(BM_JsonUtilityFromJson)->Unit(benchmark::kMicrosecond);

class BenchKindA : public Engine::Object {
  KVRT_TYPE(BenchKindA, Engine::Object, "Bench.KindA")
};
class BenchKindB : public Engine::Object {
  KVRT_TYPE(BenchKindB, Engine::Object, "Bench.KindB")
};

std::vector<std::unique_ptr<Engine::Object>> MakeKinds() {
  std::vector<std::unique_ptr<Engine::Object>> objects;
  for (int i = 0; i < 100000; ++i) {
    // Odd indices become kind A and even ones kind B, so 50,000 of the 100,000 match and the
    // answer flips with every object.
    if (i % 2) objects.push_back(std::make_unique<BenchKindA>());
    else objects.push_back(std::make_unique<BenchKindB>());
  }
  return objects;
}

void BM_BareScanByKind(benchmark::State& state) {
  const auto objects = MakeKinds();
  std::vector<Engine::Object*> list;
  for (const auto& o : objects) list.push_back(o.get());
  for (auto _ : state) {
    // The result starts empty in each iteration, so growing it is part of the cost, as it is for
    // the list that FindAll returns.
    std::vector<Engine::Object*> found;
    for (Engine::Object* o : list)
      if (o->GetType().Is(BenchKindA::StaticType())) found.push_back(o);
    benchmark::DoNotOptimize(found.data());
  }
}
BENCHMARK(BM_BareScanByKind)->Unit(benchmark::kMicrosecond);

void BM_LoadedObjectsByKind(benchmark::State& state) {
  // The vector is not read again, but it must stay: it owns the objects, and the search can only
  // find them while they live.
  const auto objects = MakeKinds();
  for (auto _ : state) {
    std::vector<BenchKindA*> found = Engine::LoadedObjects::FindAll<BenchKindA>();
    benchmark::DoNotOptimize(found.data());
  }
}
BENCHMARK(BM_LoadedObjectsByKind)->Unit(benchmark::kMicrosecond);

}  // namespace

// ---- thread pool hand-back against a bare queue pair ----

namespace {

constexpr int kBatch = 1000;

// Baseline: one worker behind a mutex-and-condition-variable queue; results come back through a
// second locked queue that the main thread drains.
class BareQueuePair {
 public:
  BareQueuePair() : worker_([this] { Work(); }) {}
  ~BareQueuePair() {
    {
      // The flag is set under the mutex the worker waits with. Set without it, the change could
      // fall between the worker's check and its sleep; the notification would be lost and the join
      // would never return.
      std::lock_guard lock(m_);
      stop_ = true;
    }
    cv_.notify_one();
    worker_.join();
  }
  void Queue(std::function<void()> item) {
    {
      std::lock_guard lock(m_);
      items_.push_back(std::move(item));
    }
    // The notification comes after the lock is released, so the woken worker doesn't run straight
    // into a mutex still held here.
    cv_.notify_one();
  }
  // Called on the worker thread. The results have a mutex of their own, so handing one back
  // doesn't hold up the main thread while it queues more items.
  void Post(std::function<void()> fn) {
    std::lock_guard lock(back_);
    results_.push_back(std::move(fn));
  }
  void Drain() {
    std::vector<std::function<void()>> run;
    {
      std::lock_guard lock(back_);
      // The swap empties the list in a moment under the lock, and the functions run after it is
      // released. The worker is not blocked while they run, and a function that posts again would
      // not deadlock.
      run.swap(results_);
    }
    for (auto& fn : run) fn();
  }

 private:
  void Work() {
    while (true) {
      std::function<void()> item;
      {
        std::unique_lock lock(m_);
        // The condition is checked again on each wake, so a wake without cause does nothing, and
        // items queued before the worker first waits are still seen.
        cv_.wait(lock, [this] { return stop_ || !items_.empty(); });
        // Stopping wins over remaining items, which are dropped. The benchmark waits until all
        // results have arrived before the queue is destroyed, so none are lost there.
        if (stop_) return;
        item = std::move(items_.front());
        items_.pop_front();
      }
      item();
    }
  }
  std::mutex m_, back_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> items_;
  std::vector<std::function<void()>> results_;
  bool stop_ = false;
  // Declared last so that it is constructed last. The thread starts at once and uses the mutex,
  // the queue and the stop flag, which must all exist by then.
  std::thread worker_;
};

void BM_BareQueueHandBack(benchmark::State& state) {
  BareQueuePair q;
  // A plain integer is enough: the worker only passes the posted function along, and the increment
  // itself runs on the main thread inside Drain().
  int arrived = 0;
  for (auto _ : state) {
    arrived = 0;
    for (int i = 0; i < kBatch; ++i)
      q.Queue([&q, &arrived, i] { q.Post([&arrived, i] { arrived += i >= 0 ? 1 : 0; }); });
    while (arrived < kBatch) q.Drain();
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
  state.counters["ns_per_item"] =
      benchmark::Counter(kBatch, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BareQueueHandBack)->Unit(benchmark::kMicrosecond);

void BM_ThreadPoolHandBack(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::RuntimeOptions o = Options();
  // One worker, to match the single thread of BareQueuePair. More would measure parallel work and
  // not the cost of handing results back.
  o.threadPoolWorkers = 1;
  Engine::Runtime rt(o);
  Engine::ThreadPool& pool = Engine::ThreadPool::Current();
  int arrived = 0;
  for (auto _ : state) {
    arrived = 0;
    for (int i = 0; i < kBatch; ++i)
      pool.Queue([&rt, &arrived, i] { rt.Post([&arrived, i] { arrived += i >= 0 ? 1 : 0; }); });
    while (arrived < kBatch) rt.Frame();
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
  state.counters["ns_per_item"] =
      benchmark::Counter(kBatch, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ThreadPoolHandBack)->Unit(benchmark::kMicrosecond);

// ---- a 4 MiB multipart body against copying its bytes ----

const std::string& MultipartPicture() {
  static const std::string bytes = [] {
    std::string s(4u << 20, '\0');
    // The product is 64 bits wide and the cast keeps its bits 24 to 31, which gives varied bytes
    // without storing any data. Index 1 gives 158, and index 2 gives 316, cut to 60.
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<char>(i * 2654435761u >> 24);
    return s;
  }();
  return bytes;
}

void BM_CopyFourMiB(benchmark::State& state) {
  for (auto _ : state) {
    std::string copy = MultipartPicture();
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(MultipartPicture().size()));
}
BENCHMARK(BM_CopyFourMiB)->Unit(benchmark::kMicrosecond);

void BM_MultipartFourMiB(benchmark::State& state) {
  for (auto _ : state) {
    Engine::WebForm form;
    form.AddField("authToken", "t1");
    form.AddBinaryData("image", MultipartPicture(), "ArtStudioImage", "image/jpeg");
    void* mime = form.MakeMime(nullptr);
    benchmark::DoNotOptimize(mime);
    // The body built by MakeMime is released here in every iteration. Left out, bodies would pile
    // up for as long as the benchmark runs.
    Engine::WebForm::FreeMime(mime);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(MultipartPicture().size()));
}
BENCHMARK(BM_MultipartFourMiB)->Unit(benchmark::kMicrosecond);

// ---- bundle files ----

// A test bundle the build wrote: a window template of five plain objects (421 bytes).
std::filesystem::path BenchBundle(const char* file) {
  // The directory is fixed by the build through a macro, so the benchmark doesn't depend on the
  // directory it is started from.
  return std::filesystem::path(KVRT_TEST_BUNDLES_DIR) / file;
}

// 1,000 opens of a cached bundle, each taking its first asset and closing the bundle (not fully),
// as the bundle manager's loads do.
void BM_BundleOpenLoadClose(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::Runtime rt(Options());
  const std::filesystem::path path = BenchBundle("window.bundle");
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      Engine::AssetBundle* bundle = Engine::AssetBundle::LoadFromFile(path);
      // A bundle that doesn't open ends the benchmark with an error. Going on would use a null
      // pointer in the next step.
      if (!bundle) {
        state.SkipWithError("the test bundle does not open");
        return;
      }
      // Argument 0 measures opening and closing alone, and argument 1 adds loading the first
      // asset; the difference between the two is the cost of the load.
      Engine::Object* asset = state.range(0) ? bundle->LoadAsset(bundle->GetAllAssetNames().front()) : nullptr;
      benchmark::DoNotOptimize(asset);
      // Closing this way leaves the loaded asset alive, so it is destroyed separately on the next
      // line. Otherwise each iteration would leave 1,000 of them behind.
      bundle->Unload(false);
      Engine::Object::DestroyImmediate(asset);
    }
  }
}
BENCHMARK(BM_BundleOpenLoadClose)->Arg(0)->Arg(1)->ArgName("load")->Unit(benchmark::kMillisecond);

// Baseline: 1,000 bare reads of the same file into memory.
void BM_BundleBareRead(benchmark::State& state) {
  const std::filesystem::path path = BenchBundle("window.bundle");
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      std::ifstream in(path, std::ios::binary);
      // The extra parentheses around the first iterator are needed. Without them the line would
      // declare a function named bytes and read nothing.
      std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      benchmark::DoNotOptimize(bytes.data());
    }
  }
}
BENCHMARK(BM_BundleBareRead)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// 10,000 labels of 20 characters (letters, digits, spaces), the same for both benchmarks.
const std::vector<std::string>& BenchLabels() {
  static const std::vector<std::string> labels = [] {
    std::vector<std::string> out;
    const std::string alphabet = "abcdefghij klmnopqrstuvwxyz ABCDEFGHIJ 0123456789";
    uint32_t state = 12345;
    for (int i = 0; i < 10000; ++i) {
      std::string text;
      for (int k = 0; k < 20; ++k) {
        state = state * 1664525u + 1013904223u;
        // The index comes from bits 16 and up, because the lowest bits of such a generator repeat
        // after very few steps. The alphabet is plain ASCII, which the 128-entry table of the
        // baseline relies on.
        text += alphabet[(state >> 16) % alphabet.size()];
      }
      out.push_back(std::move(text));
    }
    return out;
  }();
  return labels;
}

}  // namespace

static void BM_MeasureLabels(benchmark::State& state) {
  const Engine::FontRecord* font = Engine::FontRecord::Get(Engine::FontRecord::kDefaultFace, 20);
  const auto& labels = BenchLabels();
  for (auto _ : state) {
    float total = 0;
    // The widths are summed and the sum is handed to DoNotOptimize, so no single measurement can
    // be skipped.
    for (const std::string& text : labels) total += font->Measure(text).width;
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_MeasureLabels)->Unit(benchmark::kMicrosecond);

// Baseline: the same texts' advances summed from a table filled from the font once.
static void BM_MeasureLabelsBareAdvances(benchmark::State& state) {
  const Engine::FontRecord* font = Engine::FontRecord::Get(Engine::FontRecord::kDefaultFace, 20);
  float advances[128];
  // Filling the table is left outside the timing, so the loop holds only a lookup and an addition
  // for each character.
  for (char32_t c = 0; c < 128; ++c) advances[c] = font->Advance(c);
  const auto& labels = BenchLabels();
  for (auto _ : state) {
    float total = 0;
    for (const std::string& text : labels) {
      float width = 0;
      // The mask keeps the index within the 128 entries whatever the byte is. The labels are
      // ASCII, so it doesn't change any index here.
      for (char c : text) width += advances[static_cast<unsigned char>(c) & 0x7F];
      total += width;
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_MeasureLabelsBareAdvances)->Unit(benchmark::kMicrosecond);

// Supplies main() and runs the benchmarks registered above. A program can have only one, so
// another benchmark source with its own has to be built as a separate program.
BENCHMARK_MAIN();
