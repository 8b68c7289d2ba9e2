/*
 * Groups compile-time string constants in a struct without state, so they are used without an
 * instance.
 */
#pragma once
// Tag texts of analytics events.

struct AnalyticTags {
  static constexpr const char* VELMORAJOURNAL = "velmoraJournal";
  static constexpr const char* POPUP = "popup";
  static constexpr const char* GATE = "gate";
  static constexpr const char* HUD = "hud";
  static constexpr const char* OTHER = "other";
};
