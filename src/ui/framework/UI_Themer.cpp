/*
 * Loads the single themer on demand, keeps each theme's style lists matched to the three
 * manifests, and answers look-ups from the current theme. The manifests decide which styles exist
 * and what they are called; the themes hold the values. One set of templates serves images, texts
 * and buttons, with Kind supplying what differs. Adding and updating both run the sync, but at
 * different points: before the new pair is appended, and after an existing pair is renamed.
 */
#include "ui/framework/UI_Themer.h"

#include <openssl/rand.h>

#include <array>
#include <optional>
#include <unordered_map>

#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/CoreMessages.h"
#include "engine/BuiltInResources.h"
#include "ui/framework/OVControls.h"
#include "ui/framework/UI_ThemerReader.h"

namespace {

std::shared_ptr<UI_Themer>& InstanceSlot() {
  static std::shared_ptr<UI_Themer> instance;
  return instance;
}

// Kind-specific parts of the sync and the authoring calls.
template <class T>
struct Kind;
template <>
struct Kind<UI_ImageThemeData> {
  static std::vector<UI_ImageThemeData>& Entries(UI_Theme& t) { return t.ImageThemeData(); }
  // The empty name is filled in by the last pass of SyncKind, which copies the pair's name.
  static UI_ImageThemeData Fresh(const UI_Themer::ManifestPair& pair) { return UI_ImageThemeData(pair.first, std::string()); }
  static constexpr const char* kLabel = "image";
};
template <>
struct Kind<UI_TextThemeData> {
  static std::vector<UI_TextThemeData>& Entries(UI_Theme& t) { return t.TextThemeData(); }
  static UI_TextThemeData Fresh(const UI_Themer::ManifestPair& pair) { return UI_TextThemeData(pair.first, pair.second); }
  static constexpr const char* kLabel = "text";
};
template <>
struct Kind<UI_ButtonThemeData> {
  static std::vector<UI_ButtonThemeData>& Entries(UI_Theme& t) { return t.ButtonThemeData(); }
  static UI_ButtonThemeData Fresh(const UI_Themer::ManifestPair& pair) { return UI_ButtonThemeData(pair.first, pair.second); }
  static constexpr const char* kLabel = "button";
};

// The manifest of one kind, indexed once for all themes: each id's first pair, and for every
// pair the index of its id's first pair.
struct ManifestIndex {
  explicit ManifestIndex(const UI_Themer::Manifest& m) : manifest(m), canon(m.size()) {
    first.reserve(m.size());
    // emplace leaves an existing key alone and returns its element, so ids A, B, A give canon 0,
    // 1, 0. The keys are views into the manifest's strings, so the manifest must not change or go
    // away while the index lives.
    for (size_t i = 0; i < m.size(); ++i) canon[i] = first.emplace(m[i].first, i).first->second;
  }
  bool unique() const { return first.size() == manifest.size(); }
  const UI_Themer::Manifest& manifest;
  std::unordered_map<std::string_view, size_t> first;
  std::vector<size_t> canon;
};

template <class T>
void SetNameIfChanged(T& entry, const std::string& name) {
  if (entry.Name() != name) entry.SetName(name);
}

// Entries already one per (distinct) manifest id, in manifest order: only names can change.
template <class T>
bool InLine(const std::vector<T>& entries, const UI_Themer::Manifest& manifest) {
  if (entries.size() != manifest.size()) return false;
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].Id() != manifest[i].first) return false;
  return true;
}

// One kind of one theme: drop entries whose id left the manifest, append the missing ones in
// manifest order, then give each manifest pair's entry (the first with its id) the pair's name.
// `slot` is scratch: per manifest pair, the index of its id's first entry.
template <class T>
void SyncKind(UI_Theme& theme, const ManifestIndex& index, std::vector<size_t>& slot) {
  constexpr size_t kNone = static_cast<size_t>(-1);
  std::vector<T>& entries = Kind<T>::Entries(theme);
  const UI_Themer::Manifest& manifest = index.manifest;
  // Fast path: nothing is added, removed or moved, so entry pointers survive. It needs unique ids
  // because the names of a repeated id must all go to its first entry, not one to each position.
  if (index.unique() && InLine(entries, manifest)) {
    for (size_t i = 0; i < entries.size(); ++i) SetNameIfChanged(entries[i], manifest[i].second);
    return;
  }
  slot.assign(manifest.size(), kNone);
  size_t kept = 0;
  // Compacts in place and keeps the surviving entries' own order. For manifest A, B, C and entries
  // X, C, A: X goes, C moves to 0 and A to 1, slot becomes 1, none, 0, and B is later appended at
  // 2.
  for (size_t r = 0; r < entries.size(); ++r) {
    auto it = index.first.find(entries[r].Id());
    if (it == index.first.end()) continue;
    // Entries that share an id are all kept, but just the first is recorded and so gets the name.
    if (slot[it->second] == kNone) slot[it->second] = kept;
    if (kept != r) entries[kept] = std::move(entries[r]);
    ++kept;
  }
  entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(kept), entries.end());
  for (size_t i = 0; i < manifest.size(); ++i) {
    if (index.canon[i] != i || slot[i] != kNone) continue;
    slot[i] = entries.size();
    entries.push_back(Kind<T>::Fresh(manifest[i]));
  }
  // Runs in manifest order, so for a repeated id the last pair's name stays. canon leads each pair
  // to a filled slot, since every first pair has found or appended its entry by now.
  for (size_t i = 0; i < manifest.size(); ++i) SetNameIfChanged(entries[slot[index.canon[i]]], manifest[i].second);
}

template <class T>
void SyncAll(std::vector<std::shared_ptr<UI_Theme>>& themes, const UI_Themer::Manifest& manifest) {
  const ManifestIndex index(manifest);
  std::vector<size_t> slot;
  for (const auto& theme : themes)
    if (theme) SyncKind<T>(*theme, index, slot);
}

bool ValidName(const std::string& name) {
  if (!name.empty() && name != "none") return true;
  Dbg::LogError("invalid name");
  return false;
}

template <class T>
bool NameTaken(std::vector<std::shared_ptr<UI_Theme>>& themes, const std::string& name) {
  // Looks at the first theme alone, since sync gives the themes the same manifest names; without
  // one, no name counts as taken.
  if (themes.empty() || !themes.front()) return false;
  for (const T& e : Kind<T>::Entries(*themes.front())) {
    if (e.Name() != name) continue;
    Dbg::LogError(std::string("Themer ") + Kind<T>::kLabel + " manifest already includes the name " + name);
    return true;
  }
  return false;
}

UI_Themer::ManifestPair* FindPair(UI_Themer::Manifest& manifest, const std::string& id) {
  for (auto& pair : manifest)
    if (pair.first == id) return &pair;
  return nullptr;
}

// Add: refusals, sync, new manifest pair, one entry per theme made by `make`(id, name).
template <class T, class Make>
bool AddStyle(UI_Themer& themer, UI_Themer::Manifest& manifest, const std::string& name, Make make) {
  if (!ValidName(name) || NameTaken<T>(themer.themes(), name)) return false;
  // Must precede the new pair: with the pair already in the manifest, sync would give each theme a
  // default entry for it, and the push below would add a second entry under the same id, which
  // look-ups by id never reach.
  themer.SyncThemeContentsWithManifests();
  std::string id = UI_Themer::NewGuid();
  // Nothing has been added yet, so a failed random source leaves no half-made style behind.
  if (id.empty()) return false;
  manifest.emplace_back(id, name);
  for (const auto& theme : themer.themes())
    if (theme) Kind<T>::Entries(*theme).push_back(make(id, name));
  return true;
}

// Update: refusals, rename the pair, sync, then `copy` into the current theme's entry.
template <class T, class Copy>
bool UpdateStyle(UI_Themer& themer, UI_Themer::Manifest& manifest, const std::string& id, const std::string& name,
                 Copy copy) {
  UI_Themer::ManifestPair* pair = FindPair(manifest, id);
  if (!pair) {
    Dbg::LogError(std::string("Themer ") + Kind<T>::kLabel + " manifest does not include the id " + id);
    return false;
  }
  // Checked before the rename, so that this refusal leaves the manifest as it was.
  if (!themer.CurrentTheme()) {
    Dbg::LogError("Current Theme is null, can't update data");
    return false;
  }
  pair->second = name;
  // Carries the new name to all themes and makes sure the current one has an entry with this id;
  // copy then changes values in the current theme alone.
  themer.SyncThemeContentsWithManifests();
  for (T& e : Kind<T>::Entries(*themer.CurrentTheme()))
    if (e.Id() == id) {
      copy(e);
      break;
    }
  return true;
}

}  // namespace

UI_Themer* UI_Themer::instance() {
  std::shared_ptr<UI_Themer>& slot = InstanceSlot();
  if (slot) return slot.get();
  if (std::optional<std::string> text = Engine::BuiltInResources::Load(kResourceName, kResourceType))
    slot = UI_ThemerReader::Read(*text, kResourceName);
  if (!slot) {
    Dbg::LogError("could not find scriptable object named UIThemer of type UI_Themer in the Resources folder!!!");
    return nullptr;
  }
  // The stored themes may lack styles that the manifests list, or hold extra ones, so they are
  // brought in line before a caller sees the themer.
  slot->SyncThemeContentsWithManifests();
  return slot.get();
}

void UI_Themer::FastPlayModeReset() { InstanceSlot().reset(); }

std::shared_ptr<UI_Theme> UI_Themer::CurrentThemeShared() {
  if (_themes.empty()) return nullptr;
  // The corrected index is stored, not just used: with two themes, an index of 5 becomes 0 for
  // later calls and for a later write of the themer too.
  if (_currentThemeIndex < 0 || static_cast<size_t>(_currentThemeIndex) >= _themes.size()) _currentThemeIndex = 0;
  return _themes[static_cast<size_t>(_currentThemeIndex)];
}

UI_Theme* UI_Themer::CurrentTheme() { return CurrentThemeShared().get(); }

void UI_Themer::SetTheme(int32_t inThemeIndex) {
  if (inThemeIndex == _currentThemeIndex || inThemeIndex >= static_cast<int32_t>(_themes.size())) return;
  // Stored before the message goes out, so that listeners asking for the current theme get the new
  // one.
  _currentThemeIndex = inThemeIndex;
  ReportChangedTheme();
}

void UI_Themer::ReportChangedTheme() { CoreMessageManager::SendMessage(ThemeChangedMessage(CurrentThemeShared())); }

UI_ImageThemeData* UI_Themer::GetImageThemeData(std::string_view inId) {
  UI_Theme* t = CurrentTheme();
  return t ? t->GetImageThemeData(inId) : nullptr;
}

UI_TextThemeData* UI_Themer::GetTextThemeData(std::string_view inId) {
  UI_Theme* t = CurrentTheme();
  return t ? t->GetTextThemeData(inId) : nullptr;
}

UI_ButtonThemeData* UI_Themer::GetButtonThemeData(std::string_view inId) {
  UI_Theme* t = CurrentTheme();
  return t ? t->GetButtonThemeData(inId) : nullptr;
}

void UI_Themer::SyncThemeContentsWithManifests() {
  SyncAll<UI_ImageThemeData>(_themes, _imgManifest);
  SyncAll<UI_TextThemeData>(_themes, _txtManifest);
  SyncAll<UI_ButtonThemeData>(_themes, _btnManifest);
}

bool UI_Themer::AddImageThemeDataFromSrc(const std::string& inName, const OVImage& inSrc) {
  return AddStyle<UI_ImageThemeData>(*this, _imgManifest, inName,
                                     [&](const std::string& id, const std::string& name) { return UI_ImageThemeData(id, name, inSrc); });
}

bool UI_Themer::AddTextThemeDataFromSrc(const std::string& inName, const OVRichTextLabel& inSrc) {
  return AddStyle<UI_TextThemeData>(*this, _txtManifest, inName, [&](const std::string& id, const std::string& name) {
    return UI_TextThemeData(id, name, inSrc, false);
  });
}

bool UI_Themer::AddButtonThemeDataFromSrc(const std::string& inName, const OVButton& inSrc) {
  return AddStyle<UI_ButtonThemeData>(*this, _btnManifest, inName,
                                      [&](const std::string& id, const std::string& name) { return UI_ButtonThemeData(id, name, inSrc); });
}

bool UI_Themer::UpdateImageThemeDataFromSrc(const std::string& inId, const std::string& inName, const OVImage& inSrc) {
  return UpdateStyle<UI_ImageThemeData>(*this, _imgManifest, inId, inName, [&](UI_ImageThemeData& e) { e.SetDataFromSrc(inSrc); });
}

bool UI_Themer::UpdateTextThemeDataFromSrc(const std::string& inId, const std::string& inName, const OVRichTextLabel& inSrc,
                                           bool inIgnoreSizeSettings) {
  return UpdateStyle<UI_TextThemeData>(*this, _txtManifest, inId, inName,
                                       [&](UI_TextThemeData& e) { e.SetDataFromSrc(inSrc, inIgnoreSizeSettings); });
}

bool UI_Themer::UpdateButtonThemeDataFromSrc(const std::string& inId, const std::string& inName, const OVButton& inSrc) {
  return UpdateStyle<UI_ButtonThemeData>(*this, _btnManifest, inId, inName, [&](UI_ButtonThemeData& e) { e.SetDataFromSrc(inSrc); });
}

std::string UI_Themer::NewGuid() {
  std::array<unsigned char, 16> b{};
  if (RAND_bytes(b.data(), static_cast<int>(b.size())) != 1) {
    Dbg::LogError("random source failed while making a style id");
    return std::string();
  }
  // Sets the version and variant bits of a random GUID: the high half of byte 6 becomes 4 (0xE7
  // gives 0x47), and the top two bits of byte 8 become binary 10 (0x12 gives 0x92), so that byte's
  // first digit is 8, 9, a or b.
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  for (size_t i = 0; i < b.size(); ++i) {
    // Dashes before bytes 4, 6, 8 and 10 give groups of 8, 4, 4, 4 and 12 digits; 32 digits and 4
    // dashes fill the 36 reserved.
    if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
    out.push_back(kHex[b[i] >> 4]);
    out.push_back(kHex[b[i] & 0x0F]);
  }
  return out;
}
