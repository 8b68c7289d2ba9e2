#pragma once
// What the feature defs and spawners ask of the player model and the world, until those classes
// exist: each member is filled by its owner (or a test); an empty member means the neighbour is
// absent (no local player, no mission progress, no level loaded). The local player's level and
// membership come from CatalogueNeighbours::Env().localPlayer.
#include <cstdint>
#include <functional>
#include <string>

struct FeatureNeighbours {
  // Earlier membership purchases made with sapphires that the account reports; absent: 0.
  std::function<int32_t()> sapphireMembershipPurchases;
  // RoomManager.CurrentLevelID; absent: the empty text.
  std::function<std::string()> currentLevelID;

  static FeatureNeighbours& Env();
};
