#pragma once
// What one hot-spot location of a den holds, least form: the location's def id, the inventory
// id of the item in it (0 for an empty location) and, when filled, the item's den item def id
// and four colour def ids.
#include <cstdint>
#include <string>

class XtReader;

struct HotspotLocationState {
  std::string locationDefId;
  int32_t invId = 0;
  std::string defId;
  std::string colors[4];

  // Two fields for an empty location, seven for a filled one.
  static HotspotLocationState FromServerMessage(XtReader& reader);
};
