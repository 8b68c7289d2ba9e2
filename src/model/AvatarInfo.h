#pragma once
// The avatar record, least form: an actor record read from the common item fields.
#include "model/ActorInfo.h"

class AvatarInfo : public ActorInfo {
 public:
  using ActorInfo::ActorInfo;
};
