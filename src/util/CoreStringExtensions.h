#pragma once
// Text helpers: first-letter lower case, invariant lower case, last path element, asset-relative
// path conversions against the application's data folder, and literal case-insensitive
// replacement. Case rules are the invariant ones, unit by unit over UTF-16.
#include <string>
#include <string_view>

class CoreStringExtensions {
 public:
  // Unchanged when empty or already starting with a lower-case letter.
  static std::string FirstCharToLowerCase(std::string_view text);
  static std::string ToLowerInvariant(std::string_view text);
  // After the last "/"; the whole text when there is none or the only one leads the text.
  static std::string LastPathElement(std::string_view text);
  static std::string LastSystemPathElement(std::string_view text);
  static std::string MakePathRelativeToAssets(std::string_view path);
  static std::string MakePathNotRelativeToAssets(std::string_view path);
  static std::string MakePathRelativeToBundledAssets(std::string_view path);
  // Every occurrence of `find`, ignoring case, replaced by `replacement` as written ("$1" stays).
  // An empty `find` changes nothing.
  static std::string ReplaceCaseInsensitiveFind(std::string_view text, std::string_view find,
                                                std::string_view replacement);
};
