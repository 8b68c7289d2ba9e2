#pragma once
// One movement update of the local avatar, as queued for "au". A new node has every number 0,
// every text empty and type InitPosition.
//
// Parameters (MessageParams): type, pos x y z, rot; then Action and SlideAction: the action def
// id; Slide: destPos x y z, destRot, the slide id; Teleporter: the same with the teleporter id.
// Five, six or ten fields. Coordinates are written with the pattern "0.##" (at most two decimals,
// no trailing zeros), headings as integers. rotateForward, triggered and calcDist belong to the
// movement queue and are never sent. Builds write over an existing list, reusing its room.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "net/requests/AvatarUpdateType.h"

class AvatarUpdateNode {
 public:
  AvatarUpdateType updateType = AvatarUpdateType::InitPosition;
  Engine::Vector3 pos;
  int32_t rot = 0;
  Engine::Vector3 destPos;
  int32_t destRot = 0;
  bool rotateForward = false;
  std::string actionDefID;
  std::string slideID;
  std::string teleporterID;
  bool triggered = false;
  std::optional<float> calcDist;

  // The parameters, rebuilt in the scratch list and handed out as a copy.
  std::vector<std::string> MessageParams();
  // The parameters written over `into` (resized, its texts reused).
  void BuildParams(std::vector<std::string>& into) const;
  // The parameters, each followed by one blank.
  std::string ToString();

 private:
  std::vector<std::string> messageList_;
};
