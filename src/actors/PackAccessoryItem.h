#pragma once
// A pack merchandise accessory, least form: the pack crest or pack alpha badge it was last given
// for its mapped materials.
#include <cstdint>
#include <optional>

#include "core/SceneBehaviour.h"
#include "model/PackCrestInfo.h"

class PackAccessoryItem : public SceneBehaviour {
  KVRT_TYPE(PackAccessoryItem, SceneBehaviour, "PackAccessoryItem")

 public:
  PackAccessoryItem() = default;
  PackAccessoryItem(const PackAccessoryItem& other) = default;

  virtual void SetTexture(const PackCrestInfo& crest) { shownCrest = crest; }
  virtual void SetTexture(int32_t alpha) { shownAlpha = alpha; }

  std::optional<PackCrestInfo> shownCrest;
  std::optional<int32_t> shownAlpha;
};
