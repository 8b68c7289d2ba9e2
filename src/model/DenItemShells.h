#pragma once
// Den item records whose own fields come with later work (timed den items, player pictures):
// constructible with their den def, reading only the common den item fields so far.
#include "model/DenAccessoryInfo.h"
#include "model/DenDisplayItemInfo.h"
#include "model/MasterBlockItemInfo.h"

class PaintSeedTreeItemInfo : public DenAccessoryInfo {
 public:
  using DenAccessoryInfo::DenAccessoryInfo;
};
class MasterpieceItemInfo : public DenAccessoryInfo {
 public:
  using DenAccessoryInfo::DenAccessoryInfo;
};
class IncubatorDenItemInfo : public DenAccessoryInfo {
 public:
  using DenAccessoryInfo::DenAccessoryInfo;
};
class GrowableItemInfo : public DenAccessoryInfo {
 public:
  using DenAccessoryInfo::DenAccessoryInfo;
};
