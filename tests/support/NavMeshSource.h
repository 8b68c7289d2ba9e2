// Builders of navigation sources for tests: floor quads and solid boxes.
#pragma once

#include <cstdint>

#include "engine/NavMesh.h"

namespace TestNav {

// Two triangles a-b-c and a-c-d of one area.
inline void AddQuad(Engine::NavMeshSourceData& s, Engine::Vector3 a, Engine::Vector3 b, Engine::Vector3 c,
                    Engine::Vector3 d, uint8_t area) {
  const auto base = static_cast<int32_t>(s.vertices.size());
  s.vertices.insert(s.vertices.end(), {a, b, c, d});
  s.triangles.insert(s.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  s.areas.insert(s.areas.end(), {area, area});
}

// A solid box of area 1 ("Not Walkable"): its top and sides; it blocks the floor under it.
inline void AddBlock(Engine::NavMeshSourceData& s, Engine::Vector3 lo, Engine::Vector3 hi) {
  const Engine::Vector3 p[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z},
                                {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
  AddQuad(s, p[4], p[7], p[6], p[5], 1);
  AddQuad(s, p[0], p[1], p[5], p[4], 1);
  AddQuad(s, p[1], p[2], p[6], p[5], 1);
  AddQuad(s, p[2], p[3], p[7], p[6], 1);
  AddQuad(s, p[3], p[0], p[4], p[7], 1);
}

}  // namespace TestNav
