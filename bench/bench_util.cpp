// Hot paths of the shared utilities: cached lower-casing, invariant number text, the seeded
// generator, byte counts and dates.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <charconv>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "support/AllocationCounter.h"
#include "support/Baselines.h"
#include "support/Ratio.h"
#include "util/CoreTransformExtensions.h"
#include "util/SharedUtils.h"
#include "util/TextUtf16.h"
#include "data/charts/AvatarAccessoryChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/GlobalDef.h"
#include "data/defs/LocalizationDef.h"
#include "engine/Behaviour.h"
#include "util/Base64.h"
#include "util/DateTime.h"
#include "util/InvariantNumber.h"
#include "util/core/CoreSharedUtils.h"
#include "util/misc/JavaRandom.h"
#include "util/misc/JavaUtilsExtensions.h"
#include "util/misc/StringCompressor.h"
#include "util/scene/BezierSpline.h"
#include "util/scene/BezierSplineWalker.h"
#include "util/scene/TextureScale.h"

namespace {

void BM_FastToLowerCached(benchmark::State& state) {
  const std::string text = "Avatars/Wolf/Accessories/Hat_Winter_LQ";
  // This untimed call lowers the text once before the loop, so the iterations measure repeat calls
  // with a string that has been seen before.
  CoreSharedUtils::FastToLower(text);
  // The call returns a reference, so its address is enough to keep the result alive for the
  // optimizer and no string is copied in the loop.
  for (auto _ : state) benchmark::DoNotOptimize(&CoreSharedUtils::FastToLower(text));
}
BENCHMARK(BM_FastToLowerCached);

void BM_ParseInt32(benchmark::State& state) {
  int32_t v = 0;
  BenchSupport::LoopClock clock;
  for (auto _ : state) {
    // A space on both sides and a minus sign give the parser more to handle than bare digits. The
    // success flag is dropped; the value left in v is what the optimizer must keep.
    Invariant::TryParseInt32(" -123456 ", v);
    benchmark::DoNotOptimize(v);
  }
  // The clock stops before the ratio is worked out, so the time spent in the baseline lambda does
  // not count as loop time.
  clock.Stop();
  BenchSupport::ReportRatio(state, clock, 1, [] { BenchSupport::FromCharsInt(); }, 1);
}
BENCHMARK(BM_ParseInt32);

void BM_ParseDouble(benchmark::State& state) {
  double v = 0;
  BenchSupport::LoopClock clock;
  for (auto _ : state) {
    // The text has a group comma, a fraction and an exponent. With the comma read as a group
    // separator it stands for 1234.5678 × 10^-3 = 1.2345678.
    Invariant::TryParseDouble("1,234.5678e-3", v);
    benchmark::DoNotOptimize(v);
  }
  clock.Stop();
  BenchSupport::ReportRatio(state, clock, 1, [] { BenchSupport::FromCharsDouble(); }, 1);
}
BENCHMARK(BM_ParseDouble);

// Against std::to_chars of the same values: 15 significant digits for "G", "F2" and "N2" (the
// digits they round), the shortest form for "R"; against the same conversion plus the
// std::string the call returns ("x_text"); "R" also against its round-trip check done with the
// standard conversions ("x_same_work").
void BM_FormatDouble(benchmark::State& state) {
  // The benchmark argument is the index into this table, so the order here, the test for index 1
  // below and the range in the registration have to change together.
  const char* formats[] = {"", "R", "F2", "N2"};
  const char* format = formats[state.range(0)];
  const bool shortest = state.range(0) == 1;
  double x = 1234.5678;
  BenchSupport::LoopClock clock;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Invariant::ToString(x, format));
    // A new value per call keeps one result from serving for all iterations. 0.001 has no exact
    // binary form, so rounding error builds up and the values soon need more than 15 digits to be
    // named exactly, which matters for "R".
    x += 0.001;
  }
  clock.Stop();
  // The baseline starts from the same number as x and takes the same steps, so both sides convert
  // the same sequence of values.
  double y = 1234.5678;
  BenchSupport::ReportRatio(state, clock, 1, [&] {
    shortest ? BenchSupport::ToCharsShortest(y) : BenchSupport::ToChars15Digits(y);
    // y is captured by reference, so the step carries over from one baseline call to the next.
    y += 0.001;
  }, 1);
  // The previous report has moved y on, so it goes back to the start before the next comparison.
  y = 1234.5678;
  BenchSupport::ReportRatio(state, clock, 1, [&] {
    // 64 bytes leave room to spare: the shortest text of a double takes at most 24 characters, so
    // the error code of to_chars need not be looked at.
    char buf[64];
    const auto end = shortest ? std::to_chars(buf, buf + sizeof buf, y).ptr
                              : std::to_chars(buf, buf + sizeof buf, y, std::chars_format::general, 15).ptr;
    benchmark::DoNotOptimize(std::string(buf, end));
    y += 0.001;
  }, 1, "x_text");
  if (shortest) {
    // What "R" must do: 15 significant digits, read back, and 17 when they name another value,
    // then the text as a string.
    y = 1234.5678;
    BenchSupport::ReportRatio(state, clock, 1, [&] {
      char buf[64];
      char* end = std::to_chars(buf, buf + sizeof buf, y, std::chars_format::general, 15).ptr;
      double back = 0;
      std::from_chars(buf, end, back);
      // 15 digits can name a neighbouring double. 0.1 + 0.2 prints as 0.3, which reads back as a
      // different value, so the second pass writes 0.30000000000000004. It overwrites the buffer
      // with a longer text, and end has to move with it.
      if (back != y) end = std::to_chars(buf, buf + sizeof buf, y, std::chars_format::general, 17).ptr;
      benchmark::DoNotOptimize(std::string(buf, end));
      y += 0.001;
    }, 1, "x_same_work");
  }
  // The empty format is shown as "G", since an empty label would leave that row without a mark.
  state.SetLabel(*format ? format : "G");
}
// DenseRange includes both ends, so 0 to 3 covers the four entries of the format table. A larger
// upper end would index past it.
BENCHMARK(BM_FormatDouble)->DenseRange(0, 3);

// Baselines: the standard library's locale-free conversions.
BENCHMARK(BenchSupport::BaselineFromCharsInt)->Name("Baseline_FromCharsInt");
BENCHMARK(BenchSupport::BaselineFromCharsDouble)->Name("Baseline_FromCharsDouble");
BENCHMARK(BenchSupport::BaselineToCharsShortest)->Name("Baseline_ToCharsShortest");
BENCHMARK(BenchSupport::BaselineToChars15Digits)->Name("Baseline_ToChars15Digits");

void BM_JavaRandomNextIntBound(benchmark::State& state) {
  // The fixed seed gives the same sequence in each run, and the generator keeps its state across
  // iterations. The bound 100 is not a power of two, a case for which Java's own nextInt has a
  // shorter path.
  JavaUtils::JavaRandom r(42);
  for (auto _ : state) benchmark::DoNotOptimize(r.NextInt(100));
}
BENCHMARK(BM_JavaRandomNextIntBound);

void BM_JavaHashCode(benchmark::State& state) {
  // The text has 27 ASCII characters. Java's string hash multiplies by 31 for each one, so a text
  // this long goes well past 32 bits and depends on wrap-around.
  const std::string text = "GhostRainbowWolf_2024_Event";
  for (auto _ : state) benchmark::DoNotOptimize(JavaUtils::JavaUtilsExtensions::JavaHashCode(text));
}
BENCHMARK(BM_JavaHashCode);

void BM_FormatBytes(benchmark::State& state) {
  int64_t n = 123456789;
  // n grows by one byte per call, so the argument differs each time while the amount in megabytes
  // hardly moves.
  for (auto _ : state) benchmark::DoNotOptimize(CoreSharedUtils::FormatBytesToMegaBytes(n++));
}
BENCHMARK(BM_FormatBytes);

void BM_DateParts(benchmark::State& state) {
  // The walk starts on the last day of a leap year, day 366. With one hour per iteration, the 25th
  // pass already lands on 1 January 2025, so year, month and day all change early on.
  int64_t t = DateTime(2024, 12, 31).Ticks();
  for (auto _ : state) {
    // The date is rebuilt from ticks in each pass, so no part worked out for the previous value
    // can be reused. Adding the three parts makes one result that depends on all of them.
    const DateTime d(t);
    benchmark::DoNotOptimize(d.Year() + d.Month() + d.Day());
    t += TimeSpan::TicksPerHour;
  }
}
BENCHMARK(BM_DateParts);

// --- Hierarchy search: 10 chains of 20 objects under one root (201 objects); the deep hit is the
// last object of the walk, the miss walks them all.
Engine::RuntimeOptions BenchRuntimeOptions() {
  Engine::RuntimeOptions o;
  o.dataRoot = std::filesystem::temp_directory_path() / "kvrt-bench-util";
  return o;
}

// Each new object becomes the parent of the next, which gives chains 20 deep. The last object made
// is Bone_9_Joint_19, the end of the last chain. The caller constructs the Runtime before calling
// this.
Engine::Transform* BuildHierarchy() {
  Engine::Transform* root = Engine::GameObject::Create("Avatar_Root")->transform();
  for (int chain = 0; chain < 10; ++chain) {
    Engine::Transform* parent = root;
    for (int depth = 0; depth < 20; ++depth) {
      auto* go = Engine::GameObject::Create("Bone_" + std::to_string(chain) + "_Joint_" + std::to_string(depth));
      go->transform()->SetParent(parent, false);
      parent = go->transform();
    }
  }
  return root;
}

// The hit is written in capitals while the object is named Bone_9_Joint_19, so it is found only if
// the search ignores case. No other name in the tree contains that text, because the joint number
// is at the very end.
const char* SearchText(int64_t which) { return which == 0 ? "BONE_9_JOINT_19" : "Hat_Missing"; }

void BM_FindChildByName(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::Runtime rt(BenchRuntimeOptions());
  Engine::Transform* root = BuildHierarchy();
  const std::string text = SearchText(state.range(0));
  CoreTransformExtensions::FindChildByName(root, text);  // warms the lower-case cache
  // The count is taken after the warming call, so allocations made for names seen for the first
  // time stay out of the figure.
  const int64_t before = BenchSupport::AllocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(CoreTransformExtensions::FindChildByName(root, text));
  // kAvgIterations divides the difference by the number of iterations, so the counter reads as
  // allocations per search.
  state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(BenchSupport::AllocationCount() - before),
                                                     benchmark::Counter::kAvgIterations);
  state.SetLabel(state.range(0) == 0 ? "deep hit" : "miss");
}
BENCHMARK(BM_FindChildByName)->Arg(0)->Arg(1);

// Baseline: the same walk over a tree of names lowered beforehand.
struct LoweredNode {
  std::string lowered;
  // A node owns its children. Each child has its own heap allocation, so a pointer to it stays
  // valid when this vector grows, and the building loop relies on that.
  std::vector<std::unique_ptr<LoweredNode>> children;
};

// Depth-first search that tests a node before its children and returns the first match, or null
// when there is none. It matches substrings, so "joint_1" would also stop at "joint_10", and an
// empty text matches the root. The text must already be in lower case, as nothing is lowered here.
const LoweredNode* FindLowered(const LoweredNode& node, const std::string& text) {
  if (node.lowered.find(text) != std::string::npos) return &node;
  for (const auto& child : node.children)
    if (const LoweredNode* found = FindLowered(*child, text)) return found;
  return nullptr;
}

// Builds the same shape and names as BuildHierarchy, already lowered, so the gap between the two
// benchmarks comes from the engine's tree and the case handling rather than from a different walk.
void BM_Baseline_PreloweredWalk(benchmark::State& state) {
  LoweredNode root{"avatar_root", {}};
  for (int chain = 0; chain < 10; ++chain) {
    LoweredNode* parent = &root;
    for (int depth = 0; depth < 20; ++depth) {
      parent->children.push_back(std::make_unique<LoweredNode>());
      // The pointer moves to the new child first, so the name below goes to that child and the
      // next level hangs under it.
      parent = parent->children.back().get();
      parent->lowered = "bone_" + std::to_string(chain) + "_joint_" + std::to_string(depth);
    }
  }
  const std::string text = state.range(0) == 0 ? "bone_9_joint_19" : "hat_missing";
  for (auto _ : state) benchmark::DoNotOptimize(FindLowered(root, text));
  state.SetLabel(state.range(0) == 0 ? "deep hit" : "miss");
}
BENCHMARK(BM_Baseline_PreloweredWalk)->Arg(0)->Arg(1);

// --- Activation without a change, against reading the flag.
void BM_SetActiveUIUnchanged(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::Runtime rt(BenchRuntimeOptions());
  Engine::GameObject* widget = Engine::GameObject::Create("Widget");
  for (auto _ : state) {
    SharedUtils::SetActiveUI(widget, true);
    // Tells the compiler that memory may have changed, so it cannot keep the flag in a register or
    // fold repeated calls into one.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SetActiveUIUnchanged);

void BM_Baseline_ReadActiveFlag(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::Runtime rt(BenchRuntimeOptions());
  Engine::GameObject* widget = Engine::GameObject::Create("Widget");
  for (auto _ : state) {
    // Uses the same widget setup and the same memory barrier as BM_SetActiveUIUnchanged, so the
    // two differ in the call under test.
    benchmark::DoNotOptimize(widget->activeSelf());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Baseline_ReadActiveFlag);

// --- Repainting: 100 renderers of 3 item materials each, painted with the colours they already
// have, against reading the three colour properties of the same materials.
struct PaintScene {
  // Declared first because members are initialized in order of declaration: the runtime exists
  // before the constructor body creates objects, and it is destroyed after the other members.
  Engine::Runtime rt{BenchRuntimeOptions()};
  Engine::GameObject* root = nullptr;
  // Plain pointers that this list does not own, one per material slot of each renderer.
  std::vector<Engine::Material*> materials;
  PaintScene() {
    Engine::Debug::SetDefaultSinkEnabled(false);
    auto* shader = Engine::Asset::Make<Engine::Shader>("Bench/Item");
    for (const char* p : {"_RedColor", "_GreenColor", "_BlueColor"})
      shader->AddProperty({p, Engine::ShaderPropertyType::Color, {0, 0, 0, 1}, ""});
    // One material fills all three slots of all 100 renderers, so the scene starts out fully
    // shared.
    auto* shared = Engine::Asset::Make<Engine::Material>(shader);
    root = Engine::GameObject::Create("Model");
    for (int i = 0; i < 100; ++i) {
      auto* part = Engine::GameObject::Create("Part");
      part->transform()->SetParent(root->transform(), false);
      auto* renderer = part->AddComponent<Engine::MeshRenderer>();
      renderer->SetSharedMaterials({shared, shared, shared});
    }
    // The first painting is done here, outside any timed loop, with the same colours
    // BM_RepaintUnchanged uses. The material list is read afterwards, so it holds what the
    // renderers carry once painted.
    SharedUtils::ChangeColor(root, Engine::Color::red(), Engine::Color::green(), Engine::Color::blue());
    for (Engine::Renderer* r : CoreTransformExtensions::GetAllComponentsOfType<Engine::Renderer>(root->transform()))
      for (Engine::Material* m : r->sharedMaterials()) materials.push_back(m);
  }
};

void BM_RepaintUnchanged(benchmark::State& state) {
  PaintScene scene;
  for (auto _ : state)
    SharedUtils::ChangeColor(scene.root, Engine::Color::red(), Engine::Color::green(), Engine::Color::blue());
  // Items are counted in renderers, 100 per pass. BM_ReadThreeColourProperties uses the same
  // factor, so the two rates can be compared directly.
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_RepaintUnchanged);

void BM_ReadThreeColourProperties(benchmark::State& state) {
  PaintScene scene;
  for (auto _ : state)
    for (const Engine::Material* m : scene.materials) {
      benchmark::DoNotOptimize(m->GetColor("_RedColor"));
      benchmark::DoNotOptimize(m->GetColor("_GreenColor"));
      benchmark::DoNotOptimize(m->GetColor("_BlueColor"));
    }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_ReadThreeColourProperties);

// 256 KiB of pet-record-like JSON as the server would compress it (big-endian length).
const std::string& CompactJson() {
  // Built on the first call and kept for the whole run. Both users fetch it before their loops, so
  // building it is not timed.
  static const std::string compressed = [] {
    std::string json = "[";
    // The loop ends once the text reaches 262,144 - 200 = 261,944 bytes. A record is well under
    // 200 bytes, so the finished text stays below 256 KiB, the size of the output buffer in
    // BM_Baseline_Base64AndInflate.
    for (int i = 0; json.size() < 256 * 1024 - 200; ++i)
      json += "{\"petId\":" + Invariant::ToString(100000 + i) + ",\"name\":\"Pet number " + Invariant::ToString(i) +
              "\",\"colors\":[\"" + Invariant::ToString(i % 97) + "\",\"-1\"],\"level\":" + Invariant::ToString(i % 30) + "},";
    // The last character is the comma after the final record, and turning it into the bracket
    // closes the array without a trailing comma.
    json.back() = ']';
    std::string block = Base64::Decode(StringCompressor::CompressString(json));
    // The two swaps reverse the four length bytes in front of the compressed data. A length of
    // 262,016 stored as 80 FF 03 00 becomes 00 03 FF 80.
    std::swap(block[0], block[3]);
    std::swap(block[1], block[2]);
    return Base64::Encode(block);
  }();
  return compressed;
}

void BM_DecompressString(benchmark::State& state) {
  const std::string& compressed = CompactJson();
  size_t size = 0;
  for (auto _ : state) {
    const std::string text = StringCompressor::DecompressString(compressed, true);
    size = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  // The rate counts bytes of decompressed text, not of Base64 input, and the baseline does the
  // same.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
}
BENCHMARK(BM_DecompressString);

// Baseline: OpenSSL's Base64 decode and zlib's inflate of the same bytes into a buffer of the
// known size, with no checks and no UTF-8 pass.
void BM_Baseline_Base64AndInflate(benchmark::State& state) {
  const std::string& compressed = CompactJson();
  // Base64 turns four characters into three bytes, so a buffer as long as the encoded text is more
  // than large enough.
  std::string block(compressed.size(), '\0');
  std::string out(256 * 1024, '\0');
  size_t size = 0;
  for (auto _ : state) {
    // EVP_DecodeBlock counts padding as decoded zero bytes, so n can be up to two too high.
    // Inflate stops at the end of its stream, so such extra bytes do no harm here.
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(block.data()),
                                  reinterpret_cast<const unsigned char*>(compressed.data()), static_cast<int>(compressed.size()));
    z_stream zs{};
    // 15 is the largest window size and the added 16 tells zlib to expect a gzip header and
    // trailer instead of its own format.
    inflateInit2(&zs, 15 + 16);
    // Skips the four length bytes, which are not part of the gzip stream; the input length below
    // is reduced by the same four.
    zs.next_in = reinterpret_cast<Bytef*>(block.data() + 4);
    zs.avail_in = static_cast<uInt>(n - 4);
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    // Z_FINISH asks for everything in one call, which works because the output buffer is larger
    // than the whole text.
    inflate(&zs, Z_FINISH);
    size = zs.total_out;
    // Releases the state allocated by inflateInit2, so the cost of setting it up and freeing it
    // belongs to each iteration.
    inflateEnd(&zs);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
}
BENCHMARK(BM_Baseline_Base64AndInflate);

// Nearest-point resize of a 2048 × 2048 picture to 1024 × 1024: TextureScale on one thread and on
// every core, against a plain loop over the same pixels.
const std::vector<Engine::Color>& BigPicture() {
  static const std::vector<Engine::Color> px = [] {
    std::vector<Engine::Color> v(2048u * 2048u);
    // Red climbs from 0 to 1 over 256 pixels and starts again. 2048 is a multiple of 256, so all
    // rows are alike and columns differ.
    for (size_t i = 0; i < v.size(); ++i) v[i] = Engine::Color(static_cast<float>(i & 255) / 255.0f, 0.5f, 0.25f, 1);
    return v;
  }();
  return px;
}

void BM_TextureScalePoint(benchmark::State& state) {
  const auto& src = BigPicture();
  const int threads = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(TextureScale::PointPixels(src, 2048, 2048, 1024, 1024, threads));
  // An argument of 0 stands for all cores, so the counter then reports the hardware's thread count
  // instead of 0.
  state.counters["threads"] = threads > 0 ? threads : static_cast<double>(std::thread::hardware_concurrency());
}
// Wall time is used because work done on other threads does not show up in the CPU time of the
// main thread.
BENCHMARK(BM_TextureScalePoint)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Baseline_NearestLoop(benchmark::State& state) {
  const auto& src = BigPicture();
  for (auto _ : state) {
    // A new buffer per iteration matches PointPixels, which hands back its result; the versions
    // that write into a kept buffer are measured separately.
    std::vector<Engine::Color> out(1024u * 1024u);
    for (size_t y = 0; y < 1024; ++y)
      for (size_t x = 0; x < 1024; ++x) out[y * 1024 + x] = src[(y * 2) * 2048 + x * 2];
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_Baseline_NearestLoop)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same into a buffer kept from one resize to the next (no page faults of a new buffer).
void BM_TextureScalePointInto(benchmark::State& state) {
  const auto& src = BigPicture();
  // The buffer is allocated once, outside the loop, and its size has to match the 1024 × 1024
  // target given to the call.
  std::vector<Engine::Color> out(1024u * 1024u);
  const int threads = static_cast<int>(state.range(0));
  for (auto _ : state) {
    TextureScale::PointInto(src, 2048, 2048, out, 1024, 1024, threads);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_TextureScalePointInto)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Baseline_NearestLoopInto(benchmark::State& state) {
  const auto& src = BigPicture();
  std::vector<Engine::Color> out(1024u * 1024u);
  for (auto _ : state) {
    // Target pixel (x, y) takes source pixel (2x, 2y). The last one, (1023, 1023), reads index
    // 2046 × 2048 + 2046 = 4,192,254, still inside the 4,194,304 source pixels.
    for (size_t y = 0; y < 1024; ++y)
      for (size_t x = 0; x < 1024; ++x) out[y * 1024 + x] = src[(y * 2) * 2048 + x * 2];
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_Baseline_NearestLoopInto)->Unit(benchmark::kMillisecond)->UseRealTime();

// 1,000 walkers stepping along one spline of 20 curves (1,000 samples), one frame per iteration.
void BM_SplineWalkersFrame(benchmark::State& state) {
  Engine::Runtime rt(BenchRuntimeOptions());
  auto* spline = Engine::GameObject::Create("path")->AddComponent<BezierSpline>();
  // Cubic curves joined end to end share their end points, so 20 of them need 20 × 3 + 1 = 61
  // points, which is why the loop includes 60.
  for (int i = 0; i <= 60; ++i)
    spline->points.emplace_back(static_cast<float>(i), static_cast<float>(i % 3), static_cast<float>((i * 7) % 5));
  // The samples are brought up to date after the last point is added and before any walker steps
  // along them.
  spline->UpdateSamplePoints();
  std::vector<BezierSplineWalker*> walkers;
  for (int i = 0; i < 1000; ++i) {
    auto* w = Engine::GameObject::Create("walker")->AddComponent<BezierSplineWalker>();
    w->spline = spline;
    w->mode = BezierSplineWalkerMode::Loop;
    w->speed = 2;
    // Starting distances run from 0 to 49.95 in steps of 0.05, so the walkers are spread along the
    // path instead of all asking for the same spot.
    w->targetDistance = static_cast<float>(i) * 0.05f;
    walkers.push_back(w);
  }
  // The walkers are stepped directly with a fixed 1/60 instead of through the runtime's frames, so
  // one iteration is 1,000 steps and little else.
  for (auto _ : state)
    for (BezierSplineWalker* w : walkers) w->Step(1.0f / 60.0f);
  state.counters["samples"] = static_cast<double>(spline->samplePoints.size());
}
BENCHMARK(BM_SplineWalkersFrame)->Unit(benchmark::kMicrosecond);
// --- Fitting a display model: 10 skinned renderers (two bones, 240 vertices each) under one
// root, against the road that bakes each renderer into a scratch mesh first.
struct SkinnedScene {
  // Comes first so that the runtime is up before the constructor body makes objects, as in
  // PaintScene.
  Engine::Runtime rt{BenchRuntimeOptions()};
  Engine::GameObject* root = nullptr;
  SkinnedScene() {
    Engine::Debug::SetDefaultSinkEnabled(false);
    root = Engine::GameObject::Create("Model");
    for (int r = 0; r < 10; ++r) {
      auto* part = Engine::GameObject::Create("Part");
      part->transform()->SetParent(root->transform(), false);
      part->transform()->SetLocalPosition({static_cast<float>(r), 0, 0});
      auto* bone = Engine::GameObject::Create("Bone");
      bone->transform()->SetParent(part->transform(), false);
      // The bone is turned by 30 degrees while the bind poses are identity, so the skinned
      // vertices end up away from where the mesh stores them and bounds of the raw mesh would not
      // do.
      bone->transform()->SetLocalRotation(Engine::Quaternion::Euler(0, 0, 30));
      auto* mesh = Engine::Asset::Make<Engine::Mesh>("Skin");
      std::vector<Engine::Vector3> vertices;
      std::vector<Engine::BoneWeight> weights;
      for (int v = 0; v < 240; ++v) {
        // A flat grid of 12 columns and 20 rows, 0.1 apart. Vertex 239 lies at column 11, row 19,
        // which is (1.1, 1.9, 0).
        vertices.push_back({static_cast<float>(v % 12) * 0.1f, static_cast<float>(v / 12) * 0.1f, 0});
        Engine::BoneWeight w;
        // Each vertex follows two bones by half, so the weights add up to 1. The first index keeps
        // its default; the second names entry 1 of the bone list given to SetBones.
        w.weight0 = 0.5f;
        w.weight1 = 0.5f;
        w.boneIndex1 = 1;
        weights.push_back(w);
      }
      mesh->SetVertices(std::move(vertices));
      mesh->SetBoneWeights(std::move(weights));
      // There is one bind pose per bone, in the order of the list passed to SetBones, and both
      // must stay the same length.
      mesh->SetBindposes({Engine::Matrix4x4::identity(), Engine::Matrix4x4::identity()});
      auto* skinned = part->AddComponent<Engine::SkinnedMeshRenderer>();
      skinned->SetSharedMesh(mesh);
      skinned->SetBones({part->transform(), bone->transform()});
    }
  }
};

void BM_GetBoundsOfModelSkinned(benchmark::State& state) {
  SkinnedScene scene;
  Engine::Bounds box;
  SharedUtils::GetBoundsOfModel(scene.root, box);  // the first fit sizes the bone scratch
  const int64_t before = BenchSupport::AllocationCount();
  for (auto _ : state) {
    benchmark::DoNotOptimize(SharedUtils::GetBoundsOfModel(scene.root, box));
    benchmark::ClobberMemory();
  }
  state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(BenchSupport::AllocationCount() - before),
                                                     benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GetBoundsOfModelSkinned);

void BM_Baseline_BakeEachSkinnedMesh(benchmark::State& state) {
  SkinnedScene scene;
  // One mesh is reused for all bakes, so creating it is not part of the measured work.
  Engine::Mesh* scratch = Engine::Asset::Make<Engine::Mesh>("Scratch");
  const int64_t before = BenchSupport::AllocationCount();
  for (auto _ : state) {
    // The flag and the box are made anew in each pass, so a fit does not include the box of the
    // previous one.
    bool hasBox = false;
    Engine::Bounds box;
    for (const Engine::SkinnedMeshRenderer* skinned : scene.root->GetComponentsInChildren<Engine::SkinnedMeshRenderer>()) {
      skinned->BakeMesh(*scratch, true);
      SharedUtils::EncapsulateBounds(hasBox, box, scratch->bounds(), skinned->transform()->localToWorldMatrix());
    }
    benchmark::DoNotOptimize(box);
  }
  state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(BenchSupport::AllocationCount() - before),
                                                     benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Baseline_BakeEachSkinnedMesh);

// --- Item names in chat: an index of 5,000 names searched by a 120-character message naming one
// of them; the baseline lower-cases the message and finds each trimmed name in it (std::string
// ordinal finds) in the same run. "cacheGrowth" is what the lower-case cache gained over the run.
std::vector<std::string> ChatBenchNames() {
  std::vector<std::string> names;
  // 7919 shares no factor with 100,000, so the 5,000 numbers are all different; i = 1 gives "item
  // name 7919 deluxe". The largest product, 4999 × 7919 = 39,587,081, fits an int.
  for (int i = 0; i < 5000; ++i) names.push_back("item name " + std::to_string(i * 7919 % 100000) + " deluxe");
  return names;
}

const std::string& ChatBenchMessage() {
  static const std::string message = [] {
    // Names the entry for i = 1 in different case. The sentence is 89 characters long and the name
    // ends at the 75th, so padding to 121 and cutting to 120 does not touch it.
    std::string m = "Hey everyone, come and see my den, I just put the new Item Name 7919 Deluxe in the corner";
    while (m.size() < 120) m += " yes";
    return m.substr(0, 120);
  }();
  return message;
}

void BM_ChatItemNameSearch(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::Runtime rt(BenchRuntimeOptions());
  auto* globals = Engine::GameObject::Create("globals")->AddComponent<GlobalChartData>();
  globals->SetInstance();
  // Both global flags are in place and true before the index setup below starts.
  for (const char* id : {"37344", "37391"}) {
    auto def = std::make_shared<GlobalDef>();
    def->defID = id;
    def->boolValue = true;
    globals->CacheDef(def);
  }
  auto* texts = Engine::GameObject::Create("texts")->AddComponent<LocalizationChartData>();
  texts->SetInstance();
  auto* items = Engine::GameObject::Create("items")->AddComponent<AvatarAccessoryChartData>();
  items->SetInstance();
  const std::vector<std::string> names = ChatBenchNames();
  for (size_t i = 0; i < names.size(); ++i) {
    auto text = std::make_shared<LocalizationDef>();
    text->defID = std::to_string(200000 + i);
    text->localizedString = names[i];
    texts->CacheDef(text);
    auto def = std::make_shared<AvatarAccessoryDef>();
    def->defID = std::to_string(100000 + i);
    // The accessory points to its name through the text's ID: accessory 100001 refers to text
    // 200001, which holds "item name 7919 deluxe".
    def->localizedNameID = text->defID;
    items->CacheDef(def);
  }
  // The index is static and the library may call this function several times while it looks for an
  // iteration count, so entries from an earlier call are dropped first.
  SharedUtils::ClearPurchasables();
  Engine::GameObject::Create("host")->AddComponent<Engine::Behaviour>()->StartCoroutine(
      SharedUtils::SetupAvailablePurchasables());
  // The coroutine moves on as frames run, so the index is built here, before timing starts, within
  // at most 120 frames.
  rt.RunFrames(120);
  // A count other than 5,000 marks the run as failed, and the timed loop is then skipped, so no
  // figure is reported for a partly built index.
  if (SharedUtils::PurchasablesCount() != names.size()) state.SkipWithError("index not built");
  // Read after the index is built, so "cacheGrowth" leaves out whatever the setup itself added to
  // the cache.
  const size_t cacheBefore = SharedUtils::ToLowerCacheSize();
  std::vector<std::shared_ptr<PurchasableDef>> found;
  std::string shown;
  for (auto _ : state) {
    benchmark::DoNotOptimize(SharedUtils::GetMessageAndGetPurchasableFromMessage(ChatBenchMessage(), found, shown, true));
  }
  state.counters["cacheGrowth"] = static_cast<double>(SharedUtils::ToLowerCacheSize() - cacheBefore);
  state.counters["found"] = static_cast<double>(found.size());
  // Empties the static index while the runtime is still alive, since rt is destroyed when this
  // function returns.
  SharedUtils::ClearPurchasables();
}
BENCHMARK(BM_ChatItemNameSearch);

void BM_Baseline_ChatOrdinalFinds(benchmark::State& state) {
  std::vector<std::string> trimmed = ChatBenchNames();
  // The names are trimmed and lowered once, outside the loop, while the message is lowered in each
  // pass, as a newly arrived message would have to be.
  for (auto& n : trimmed) n = TextUtf16::ToLowerInvariant(TextUtf16::Trim(n));
  for (auto _ : state) {
    const std::string lowered = TextUtf16::ToLowerInvariant(ChatBenchMessage());
    size_t hits = 0;
    // Counts matches instead of stopping at the first, so the cost covers all 5,000 names. For
    // this message the count is 1.
    for (const auto& n : trimmed) hits += lowered.find(n) != std::string::npos ? 1u : 0u;
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BM_Baseline_ChatOrdinalFinds);

}  // namespace

// Stands outside the unnamed namespace because it defines main, which must be global. The
// benchmarks above registered themselves during static initialization, before main runs them.
BENCHMARK_MAIN();
