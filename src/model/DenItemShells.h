#pragma once
// Den item records whose own fields come with later work (player pictures): constructible with
// their den def, reading only the common den item fields so far; and the built den item records.
#include "model/DenAccessoryInfo.h"
#include "model/DenDisplayItemInfo.h"
#include "model/MasterBlockItemInfo.h"
#include "model/TimedDenItems.h"

class MasterpieceItemInfo : public DenAccessoryInfo {
 public:
  using DenAccessoryInfo::DenAccessoryInfo;
};
