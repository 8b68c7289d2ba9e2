/*
 * Changes letter case, cuts path elements and converts paths by plain string work. The path
 * functions compare text prefixes with the application's data folder, and a path that lacks the
 * prefix comes back whole. Replacement decodes UTF-8 to UTF-16, searches a lowered copy and
 * encodes the result again.
 */
#include "util/CoreStringExtensions.h"

#include "engine/Application.h"
#include "util/TextUtf16.h"

namespace {

std::string Slashes(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

std::string DataPath() { return Engine::Application::dataPath().generic_string(); }

std::string LastElement(std::string_view text, char separator) {
  const size_t at = text.rfind(separator);
  // A text ending in the separator gives an empty result: in "a/b/" the last one is at 3, and
  // nothing follows it.
  if (at == std::string_view::npos || at == 0) return std::string(text);
  return std::string(text.substr(at + 1));
}

std::u16string LowerUnits(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& u : out) u = TextUtf16::ToLowerInvariant(u);
  return out;
}

}  // namespace

std::string CoreStringExtensions::FirstCharToLowerCase(std::string_view text) {
  std::u16string units = TextUtf16::ToUtf16(text);
  if (units.empty()) return std::string(text);
  const char16_t lowered = TextUtf16::ToLowerInvariant(units[0]);
  if (lowered == units[0]) return std::string(text);
  units[0] = lowered;
  return TextUtf16::ToUtf8(units);
}

std::string CoreStringExtensions::ToLowerInvariant(std::string_view text) { return TextUtf16::ToLowerInvariant(text); }

std::string CoreStringExtensions::LastPathElement(std::string_view text) { return LastElement(text, '/'); }

std::string CoreStringExtensions::LastSystemPathElement(std::string_view text) { return LastElement(text, '/'); }

std::string CoreStringExtensions::MakePathRelativeToAssets(std::string_view path) {
  const std::string p = Slashes(path);
  const std::string data = Slashes(DataPath());
  // The rest keeps its leading slash: with data folder "C:/Game/Assets",
  // "C:\Game\Assets\Art\a.png" becomes "Assets/Art/a.png".
  if (p.starts_with(data)) return "Assets" + p.substr(data.size());
  return p;
}

std::string CoreStringExtensions::MakePathNotRelativeToAssets(std::string_view path) {
  const std::string data = DataPath();
  if (path.starts_with(data)) return std::string(path);
  std::string root = Slashes(data);
  // Cuts six characters, the length of "Assets": "C:/Game/Assets" leaves "C:/Game/", ready for
  // "Assets/a.png". The size test keeps the subtraction from wrapping.
  root.resize(root.size() >= 6 ? root.size() - 6 : 0);
  return root + std::string(path);
}

std::string CoreStringExtensions::MakePathRelativeToBundledAssets(std::string_view path) {
  const std::string p = Slashes(path);
  const std::string prefix = Slashes((Engine::Application::dataPath() / "BundledAssets").generic_string());
  if (p.starts_with(prefix)) return p.substr(prefix.size());
  return p;
}

std::string CoreStringExtensions::ReplaceCaseInsensitiveFind(std::string_view text, std::string_view find,
                                                             std::string_view replacement) {
  const std::u16string units = TextUtf16::ToUtf16(text);
  const std::u16string needle = LowerUnits(TextUtf16::ToUtf16(find));
  if (needle.empty()) return std::string(text);
  // Lowering unit by unit keeps the length, so a position found here is also valid in `units`.
  const std::u16string lowered = LowerUnits(units);
  const std::u16string with = TextUtf16::ToUtf16(replacement);
  std::u16string out;
  size_t from = 0;
  for (size_t at = lowered.find(needle); at != std::u16string::npos; at = lowered.find(needle, from)) {
    out.append(units, from, at - from);
    out += with;
    // Matches never overlap and inserted text is not searched: "aaa" with "AA" replaced by "b"
    // gives "ba".
    from = at + needle.size();
  }
  out.append(units, from, std::u16string::npos);
  return TextUtf16::ToUtf8(out);
}
