#pragma once
// Random points on and inside meshes, in mesh space, drawn from the engine's shared generator.
// The surface pick takes every triangle with the same chance, whatever its area.
namespace Engine {
class Mesh;
class Transform;
struct Vector3;
}  // namespace Engine

class SelectRandomMeshPoints {
 public:
  // With a debug transform, draws the pick's lines for 10 s in world space through it. A mesh
  // without triangles gives the zero point.
  static Engine::Vector3 GetRandomPointOnSurface(const Engine::Mesh& mesh, const Engine::Transform* debug = nullptr);
  static Engine::Vector3 GetRandomPointInsideConvex(const Engine::Mesh& mesh);
  // Along the line from `seesAll`, an interior point that sees the whole surface.
  static Engine::Vector3 GetRandomPointInsideNonConvex(const Engine::Mesh& mesh, Engine::Vector3 seesAll);
  // The mean of the vertices; zero for a mesh without vertices.
  static Engine::Vector3 GetCenterPoint(const Engine::Mesh& mesh);
};
