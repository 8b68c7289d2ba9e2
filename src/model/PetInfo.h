#pragma once
// The pet record, least form: the owned-item fields of an actor record. Its look, stats and
// readers come with the pet record's own work.
#include <cstdint>
#include <memory>
#include <string>

#include "model/ActorInfo.h"

class PetInfo : public ActorInfo {
 public:
  using ActorInfo::ActorInfo;
  // A pet with the def, then the item string (the common fields only, so far).
  static std::shared_ptr<PetInfo> FromServer(std::shared_ptr<BaseDef> inDef, XtReader& reader);

  std::string petName;
  int64_t creationTime = 0;
};
