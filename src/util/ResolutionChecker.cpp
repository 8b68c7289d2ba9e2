/*
 * Keeps the current resolution, the fullscreen flag and a list of distinct sizes in class statics
 * shared by all the methods. LoadSettings fills them from the stored preferences, while
 * ApplyResolutionSettings corrects a choice against a fresh list, stores it and then sets the
 * screen. A display change only refreshes the list and corrects the choice, without storing or
 * applying it.
 */
#include "util/ResolutionChecker.h"

#include <set>

#include "engine/PlayerPrefs.h"
#include "util/InvariantNumber.h"
#include "util/ResolutionTextsSeam.h"
#include "util/core/CoreSharedUtils.h"

using Res = Engine::Resolution;

namespace {

constexpr const char* kFullscreenKey = "StandaloneIsFullscreenSetting";
constexpr const char* kResolutionKey = "StandaloneResolutionSetting";

std::string SizeText(const Res& r) { return Invariant::ToString(r.width) + "x" + Invariant::ToString(r.height); }

// Width and height of "<w>x<h>"; none unless exactly two integer parts.
std::optional<std::pair<int32_t, int32_t>> ParseSize(const std::string& text) {
  const size_t x = text.find('x');
  // A second 'x' rejects the whole text, so "1920x1080x60" gives none rather than its first two
  // numbers.
  if (x == std::string::npos || text.find('x', x + 1) != std::string::npos) return std::nullopt;
  int32_t w = 0, h = 0;
  if (!Invariant::TryParseInt32(std::string_view(text).substr(0, x), w) ||
      !Invariant::TryParseInt32(std::string_view(text).substr(x + 1), h))
    return std::nullopt;
  return std::pair{w, h};
}

Res LastOrZero(const std::vector<Res>& list) { return list.empty() ? Res{} : list.back(); }

}  // namespace

ResolutionChecker::Environment& ResolutionChecker::Env() {
  static Environment env;
  return env;
}

// Builds the list on first use. RefreshResolutions replaces the elements and ResetStatics destroys
// the vector, so do not hold the reference across either.
const std::vector<Res>& ResolutionChecker::Resolutions() {
  if (!_resolutions) RefreshResolutions();
  return *_resolutions;
}

void ResolutionChecker::RefreshResolutions() {
  std::vector<Res> list;
  // Keyed by the size text alone, so modes that differ only in refresh rate collapse into the
  // first one listed.
  std::set<std::string> sizes;
  for (const Res& r : Engine::Screen::resolutions())
    if (sizes.insert(SizeText(r)).second) list.push_back(r);
  _resolutions = std::move(list);
}

// Compares against the cached list, so callers that need the display's present state refresh it
// first.
void ResolutionChecker::ChangeResolutionIfUnsupported() {
  for (const Res& r : Resolutions())
    if (r == _resolution) return;
  _resolution = LastOrZero(Resolutions());
}

void ResolutionChecker::OnDisplaysUpdated() {
  RefreshResolutions();
  ChangeResolutionIfUnsupported();
}

void ResolutionChecker::LoadSettings() {
  _fullscreen = Engine::PlayerPrefs::GetInt(kFullscreenKey, 1);
  RefreshResolutions();
  // This default stands when the stored text cannot be read or names a size that is not listed.
  _resolution = LastOrZero(Resolutions());
  const auto size = ParseSize(Engine::PlayerPrefs::GetString(kResolutionKey, ""));
  if (!size) return;
  for (const Res& r : Resolutions())
    if (r.width == size->first && r.height == size->second) {
      _resolution = r;
      return;
    }
}

// The check runs before the writes, so the preferences and the screen both receive the corrected
// resolution, not necessarily the requested one.
void ResolutionChecker::ApplyResolutionSettings(Res resolution, bool fullscreen) {
  _resolution = resolution;
  SetIsFullscreen(fullscreen);
  RefreshResolutions();
  ChangeResolutionIfUnsupported();
  Engine::PlayerPrefs::SetInt(kFullscreenKey, _fullscreen);
  Engine::PlayerPrefs::SetString(kResolutionKey, SizeText(_resolution));
  CoreSharedUtils::SetResolution(_resolution.width, _resolution.height, IsFullscreen());
}

void ResolutionChecker::ConfirmAndApplyResolutionSettings(Res resolution, bool fullscreen) {
  if (!CanSetResolution()) return;
  if (resolution.width == _resolution.width && resolution.height == _resolution.height && fullscreen == IsFullscreen())
    return;
  // Taken before the apply step overwrites the statics, because the popup needs the old values to
  // restore.
  const Res previous = _resolution;
  const bool previousFullscreen = IsFullscreen();
  ApplyResolutionSettings(resolution, fullscreen);
  if (Env().openConfirmGraphicsSettings) Env().openConfirmGraphicsSettings(previous, previousFullscreen);
}

std::string ResolutionChecker::ScreenModeText(bool fullscreen) {
  return ResolutionTextsSeam::Text(fullscreen ? "49048" : "49047");
}

std::string ResolutionChecker::ResolutionText(Res resolution, bool includeRefreshRate) {
  return includeRefreshRate ? resolution.ToString() : SizeText(resolution);
}

void ResolutionChecker::ResetStatics() {
  _fullscreen = 1;
  _resolution = {};
  _resolutions.reset();
}
