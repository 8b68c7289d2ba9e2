/*
 * Finds a theme's style by key, with one two-pass template behind all three look-ups.
 */
#include "ui/framework/UI_Theme.h"

namespace {

template <class T>
T* FindEntry(std::vector<T>& entries, std::string_view key) {
  for (T& e : entries)
    if (e.Id() == key) return &e;
  // With (id, name) entries (a, b) and (b, c), key b gives the second one.
  for (T& e : entries)
    if (e.Name() == key) return &e;
  return nullptr;
}

}  // namespace

UI_ImageThemeData* UI_Theme::GetImageThemeData(std::string_view inId) { return FindEntry(_imageThemeData, inId); }

UI_TextThemeData* UI_Theme::GetTextThemeData(std::string_view inId) { return FindEntry(_textThemeData, inId); }

UI_ButtonThemeData* UI_Theme::GetButtonThemeData(std::string_view inId) { return FindEntry(_buttonThemeData, inId); }
