#pragma once
// Status effects on the local player's avatar: "=su" (def id, alpha as a whole percentage,
// duration in seconds, cause def id) and "=sr" (def id). The percentage is alpha × 100 in single
// precision truncated toward zero; a product that is not finite or does not fit 32 bits is the
// smallest 32-bit value. The mud effect ("52190") stronger than 0.5 also raises the mud stat of
// the primary and then the secondary pet by 1 (each only when present and above level 0), and
// a pet walking beside the local avatar shows the emote "58261".
#include <cstdint>
#include <string>

class StatusEffectXtHandler {
 public:
  static void RequestStatusEffectAddOrUpdate(const std::string& effectDefID, float currentAlpha,
                                             int32_t durationSecs, int32_t causeDefID);
  static void RequestStatusEffectRemove(const std::string& effectDefID);
  // alpha × 100 as sent.
  static int32_t AlphaPercent(float alpha);
};
