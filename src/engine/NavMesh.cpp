/*
 * Forwards each static call to the single NavigationWorld, which does the work; no navigation
 * state is kept here. Arguments and results pass through unchanged, so limits and failure handling
 * have to be looked for in NavigationWorld.
 */
#include "engine/NavMesh.h"

#include "engine/NavigationWorld.h"

namespace Engine {

namespace {
// Fetches the world anew for each call instead of holding on to a reference.
NavigationWorld& N() { return NavigationWorld::Get(); }
}  // namespace

bool NavMesh::Load(const NavMeshSourceData& source) { return N().Load(source); }
void NavMesh::RemoveAllNavMeshData() { N().Clear(); }
bool NavMesh::HasData() { return N().HasData(); }
bool NavMesh::SamplePosition(Vector3 p, NavMeshHit& hit, float maxDistance, int areaMask) {
  return N().SamplePosition(p, hit, maxDistance, areaMask);
}
bool NavMesh::CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) {
  return N().CalculatePath(source, target, areaMask, path);
}
bool NavMesh::Raycast(Vector3 source, Vector3 target, NavMeshHit& hit, int areaMask) {
  return N().Raycast(source, target, hit, areaMask);
}
int NavMesh::GetAreaFromName(std::string_view name) { return N().AreaFromName(name); }
float NavMesh::GetAreaCost(int area) { return N().AreaCost(area); }
void NavMesh::SetAreaCost(int area, float cost) { N().SetAreaCost(area, cost); }

}  // namespace Engine
