#pragma once
// The preview stage's camera views and pet slots, least form: the views asked for, in order
// (`views`: "center", "topRight", "topCenter", "right", "pet", "colorMenu"), and the pets put
// into the slots (`petSpawns`: inventory id, secondary flag). The stage makes a slot's actor
// from the pet template and keeps it; no enter or exit clips, no landing effect, no zoom
// sequence, no dizzy spin, no camera moves.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct AvatarViewerSlotCalls {
  std::vector<std::string> views;
  std::vector<std::pair<int32_t, bool>> petSpawns;
};
