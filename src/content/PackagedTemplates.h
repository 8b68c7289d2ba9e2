#pragma once
// Templates read straight from the application package before any bundle manager exists (the
// first scene's builder). The packaged list ("StreamingAssetsManifest_<platform>.txt", deciphered
// as the bundle manager reads it) is read once, at construction, from a package on disk. A bundle
// path ("/UI/Windows/UI_LoadingBlocker/") gives its def id ("android_ui_windows_ui_loadingblocker");
// the packaged file named "<def id>.<stamp>.bundle" in "BundleCache_<platform>/" holds the
// template as its first asset.
//
// `Use` hands the template to the caller while its bundle is open, then closes the bundle fully:
// the template goes, the copies the caller made stay. A missing or unreadable list, a path the
// list does not name, a bundle that does not open or whose first asset is no template is logged
// as one error naming the path, and `Use` answers false without calling the caller, who keeps a
// built-in form. `Keep` closes the bundle but leaves its template in the template store, for a
// template that is copied later (a core's progress screen); it answers none after the same
// logged error. Threads: main thread only.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine {
class GameObject;
}

class PackagedTemplates {
 public:
  PackagedTemplates();

  bool Use(std::string_view path, const std::function<void(Engine::GameObject& tpl)>& use) const;
  // The template, living until destroyed; none when unavailable.
  Engine::GameObject* Keep(std::string_view path) const;

 private:
  // The packaged file of `defId` below the packaged folder, or empty with the reason in `why`.
  std::string FileOf(const std::string& defId, std::string& why) const;
  // The template of `path` with its bundle closed (`unloadTemplate`: the template goes too, after
  // `use` saw it); none after the logged error.
  Engine::GameObject* Open(std::string_view path, bool unloadTemplate,
                           const std::function<void(Engine::GameObject& tpl)>& use) const;

  std::unordered_map<std::string, std::string> list_;  // hashed name -> relative path
  std::string unread_;                                  // why the list was not read (empty: it was)
};
