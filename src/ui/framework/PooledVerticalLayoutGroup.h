/*
 * Fixes the shared list layout to axis 1, so elements follow one another in height and width is
 * the cross axis.
 */
#pragma once
// The vertical pooled list group.
#include "ui/framework/PooledHorizontalOrVerticalLayoutGroup.h"

class PooledVerticalLayoutGroup final : public PooledHorizontalOrVerticalLayoutGroup {
  KVRT_TYPE(PooledVerticalLayoutGroup, PooledHorizontalOrVerticalLayoutGroup, "PooledVerticalLayoutGroup")

 public:
  PooledVerticalLayoutGroup() : PooledHorizontalOrVerticalLayoutGroup(1) {}
  PooledVerticalLayoutGroup(const PooledVerticalLayoutGroup&) = default;
};
