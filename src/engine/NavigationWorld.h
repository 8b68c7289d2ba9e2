#pragma once
// Internal: the navigation of one runtime (made on first use): the level's tiled mesh, its
// queries, the crowd moving the agents and the obstacles carving the tiles. The libraries' types
// stay in the .cpp file.
#include <memory>
#include <string>

#include "engine/NavMesh.h"

namespace Engine {

class NavMeshAgent;
class NavMeshObstacle;

class NavigationWorld {
 public:
  NavigationWorld();
  ~NavigationWorld();
  NavigationWorld(const NavigationWorld&) = delete;
  NavigationWorld& operator=(const NavigationWorld&) = delete;

  static NavigationWorld& Get();

  bool Load(const NavMeshSourceData& source);
  void Clear();
  bool HasData() const;

  bool SamplePosition(Vector3 p, NavMeshHit& hit, float maxDistance, int areaMask);
  bool CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path);
  bool Raycast(Vector3 source, Vector3 target, NavMeshHit& hit, int areaMask);
  float AreaCost(int area) const;
  void SetAreaCost(int area, float cost);
  int AreaFromName(std::string_view name) const;

  void AddAgent(NavMeshAgent* a);
  void RemoveAgent(NavMeshAgent* a);
  void AgentChanged(NavMeshAgent* a);
  bool SetDestination(NavMeshAgent* a, Vector3 target);
  void ResetPath(NavMeshAgent* a);
  bool PathPending(const NavMeshAgent* a) const;
  bool HasPath(const NavMeshAgent* a) const;
  float RemainingDistance(const NavMeshAgent* a) const;
  Vector3 Velocity(const NavMeshAgent* a) const;
  Vector3 Position(const NavMeshAgent* a) const;
  bool Warp(NavMeshAgent* a, Vector3 p);

  void AddObstacle(NavMeshObstacle* o);
  void RemoveObstacle(NavMeshObstacle* o);

  // After Update: obstacle changes reach the tiles, then agents move by `dt`.
  void Update(float dt);

  // The library's mesh (a dtNavMesh), for the benchmark's baseline; null without data.
  void* nativeMesh() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
