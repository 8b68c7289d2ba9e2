#pragma once
// The kind of one movement update: its decimal value is the first field of every "au" node, both
// ways. Destroy is never sent; only the client's own movement queue uses it.
#include <cstdint>

enum class AvatarUpdateType : int32_t {
  InitPosition = 0,
  Move = 1,
  Rotate = 2,
  Slide = 3,
  Teleporter = 4,
  Action = 5,
  SlideAction = 6,
  Destroy = 7,
};
