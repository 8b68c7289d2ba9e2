// Navigation sources and build settings through validation and a build. Input: six floats of
// settings (agent radius, height, climb, slope, cell size, cell height), a tile size byte, vertex
// and triangle count bytes, the vertices (three floats each), the triangles (three 32-bit indices
// each) and an area byte per triangle. A source is either refused or built; a built mesh answers
// samples and paths; the grid stays under the cap.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "FuzzInput.h"
#include "engine/Log.h"
#include "engine/NavMesh.h"
#include "engine/Runtime.h"

namespace {

Engine::Runtime& Rt() {
  static Engine::Runtime* rt = [] {
    Engine::Debug::SetDefaultSinkEnabled(false);
    Engine::RuntimeOptions o;
    o.dataRoot = std::filesystem::temp_directory_path() / "kvrt-fuzz-nav";
    o.settings["navigation.maxGridCells"] = "65536";
    return new Engine::Runtime(o);
  }();
  return *rt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Rt();
  FuzzInput in(data, size);
  Engine::NavMeshSourceData s;
  s.name = "fuzz";
  s.settings.agentRadius = in.Take<float>();
  s.settings.agentHeight = in.Take<float>();
  s.settings.agentClimb = in.Take<float>();
  s.settings.agentSlope = in.Take<float>();
  s.settings.cellSize = in.Take<float>();
  s.settings.cellHeight = in.Take<float>();
  s.settings.tileSize = in.Byte();
  const int nv = in.Byte(), nt = in.Byte();
  for (int i = 0; i < nv; ++i) {
    const float x = in.Take<float>(), y = in.Take<float>(), z = in.Take<float>();
    s.vertices.push_back({x, y, z});
  }
  for (int i = 0; i < nt * 3; ++i) s.triangles.push_back(in.Take<int32_t>());
  for (int i = 0; i < nt && !in.Empty(); ++i) s.areas.push_back(in.Byte());

  const bool valid = s.Validate(65536).empty();
  const bool built = Engine::NavMesh::Load(s);
  FUZZ_CHECK(!built || valid);
  FUZZ_CHECK(built == Engine::NavMesh::HasData());
  if (built) {
    Engine::NavMeshHit hit;
    const Engine::Vector3 at = s.vertices.empty() ? Engine::Vector3{} : s.vertices[0];
    if (Engine::NavMesh::SamplePosition(at, hit, 2, Engine::NavMesh::kAllAreas))
      FUZZ_CHECK(hit.distance <= 2.0f && std::isfinite(hit.position.x));
    Engine::NavMeshPath path;
    Engine::NavMesh::CalculatePath(at, s.vertices.back(), Engine::NavMesh::kAllAreas, path);
    for (const auto& c : path.corners()) FUZZ_CHECK(std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z));
  }
  Engine::NavMesh::RemoveAllNavMeshData();
  return 0;
}
