#pragma once
// Den item records whose own fields come with later work (timed den items, player pictures,
// block builds): constructible with their den def, reading
// only the common den item fields so far.
#include "model/DenAccessoryInfo.h"
#include "model/DenDisplayItemInfo.h"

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
class MasterBlockItemInfo : public DenAccessoryInfo {
 public:
  using DenAccessoryInfo::DenAccessoryInfo;
};
class GrowableItemInfo : public DenAccessoryInfo {
 public:
  using DenAccessoryInfo::DenAccessoryInfo;
};
