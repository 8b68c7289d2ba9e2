#pragma once
// Den item records whose own fields come with later work (timed den items, player pictures,
// block builds, den displays of an avatar or a pet): constructible with their den def, reading
// only the common den item fields so far.
#include "model/DenAccessoryInfo.h"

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
// A den item that shows one of the owner's avatars.
class MyAvatarItemInfo : public DenAccessoryInfo {
 public:
  using DenAccessoryInfo::DenAccessoryInfo;
};
// A den item that shows one of the owner's pets.
class MyPetItemInfo : public DenAccessoryInfo {
 public:
  using DenAccessoryInfo::DenAccessoryInfo;
};
