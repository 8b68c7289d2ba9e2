#pragma once
// The themer: the list of themes and the three manifests (image, text, button styles) as
// (id, name) pairs, loaded once from the built-in stored asset "UIThemer" (UI_ThemerReader
// describes the text form). Threads: main thread only.
//
// Switching the theme sends ThemeChangedMessage on the bus; the theme appliers follow it. The
// authoring operations (Add…/Update…FromSrc, Get…DataOptions) serve editing tools; they refuse
// bad names and unknown ids with a logged error and a false result, changing nothing. New style
// ids are random GUIDs in the 36-character form, from OpenSSL's random source.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/framework/UI_Theme.h"

class OVButton;
class OVImage;
class OVRichTextLabel;

class UI_Themer {
 public:
  using ManifestPair = std::pair<std::string, std::string>;  // (id, name)
  using Manifest = std::vector<ManifestPair>;
  static constexpr const char* kResourceName = "UIThemer";
  static constexpr const char* kResourceType = "UI_Themer";

  UI_Themer() = default;

  // The loaded themer; loads and syncs it on first use. None (with a logged error) while the
  // stored asset is missing or refused: the next call tries again.
  static UI_Themer* instance();
  // Forgets the loaded themer.
  static void FastPlayModeReset();

  void Init() { SyncThemeContentsWithManifests(); }
  // The current theme (an index outside the list is reset to 0), or none without themes.
  UI_Theme* CurrentTheme();
  // Nothing for the current index or one not below the count; else stores it and announces the
  // (then) current theme.
  void SetTheme(int32_t inThemeIndex);
  void ReportChangedTheme();

  UI_ImageThemeData* GetImageThemeData(std::string_view inId);
  UI_TextThemeData* GetTextThemeData(std::string_view inId);
  UI_ButtonThemeData* GetButtonThemeData(std::string_view inId);

  // --- authoring ---
  Manifest GetImageDataOptions() const { return _imgManifest; }
  Manifest GetTextDataOptions() const { return _txtManifest; }
  Manifest GetButtonDataOptions() const { return _btnManifest; }
  bool AddImageThemeDataFromSrc(const std::string& inName, const OVImage& inSrc);
  bool AddTextThemeDataFromSrc(const std::string& inName, const OVRichTextLabel& inSrc);
  bool AddButtonThemeDataFromSrc(const std::string& inName, const OVButton& inSrc);
  bool UpdateImageThemeDataFromSrc(const std::string& inId, const std::string& inName, const OVImage& inSrc);
  bool UpdateTextThemeDataFromSrc(const std::string& inId, const std::string& inName, const OVRichTextLabel& inSrc,
                                  bool inIgnoreSizeSettings);
  bool UpdateButtonThemeDataFromSrc(const std::string& inId, const std::string& inName, const OVButton& inSrc);

  // Keeps every theme's entries in line with the manifests: entries whose id left a manifest go,
  // missing ones are appended in manifest order with default values, names follow the manifest.
  void SyncThemeContentsWithManifests();

  // A new GUID text ("xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx"); empty, with a logged error, when
  // the random source fails.
  static std::string NewGuid();

  std::vector<std::shared_ptr<UI_Theme>>& themes() { return _themes; }
  Manifest& imageManifest() { return _imgManifest; }
  Manifest& textManifest() { return _txtManifest; }
  Manifest& buttonManifest() { return _btnManifest; }
  int32_t currentThemeIndex() const { return _currentThemeIndex; }
  void SetCurrentThemeIndex(int32_t index) { _currentThemeIndex = index; }

 private:
  std::shared_ptr<UI_Theme> CurrentThemeShared();
  int32_t _currentThemeIndex = 0;
  std::vector<std::shared_ptr<UI_Theme>> _themes;
  Manifest _imgManifest, _txtManifest, _btnManifest;
};
