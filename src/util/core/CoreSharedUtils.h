#pragma once
// The core layer's static utilities: ranges and percentages, parity, lists, the cached
// lower-casing, packed def names, bundle-id repair, JSON escaping and byte counts.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

class ErrorCode;
enum class SplashError : int32_t;
class ImageDef;
namespace Engine {
class MemberTable;
class Component;
class GameObject;
class Image;
class Mesh;
class Renderer;
class Sprite;
class Texture2D;
struct Color;
struct Quaternion;
struct Vector2;
struct Vector3;
class Transform;
class BoxCollider;
class SphereCollider;
class Camera;
class RectTransform;
}  // namespace Engine

class CoreSharedUtils {
 public:
  // Ranges and percentages.
  static float Map(float value, float fromStart, float fromEnd, float toStart, float toEnd);
  // The same rule per component, one scalar value for every component.
  static Engine::Vector2 Map(float value, Engine::Vector2 fromStart, Engine::Vector2 fromEnd, Engine::Vector2 toStart,
                             Engine::Vector2 toEnd);
  static Engine::Vector3 Map(float value, Engine::Vector3 fromStart, Engine::Vector3 fromEnd, Engine::Vector3 toStart,
                             Engine::Vector3 toEnd);
  static float GetPercentage(float current, float minimum, float maximum);
  static float GetPercentage(int32_t current, int32_t minimum, int32_t maximum);
  static float GetValueFromPercentage(float fraction, float minimum, float maximum);

  // Parity.
  static bool IsEven(int32_t value) { return (value & 1) == 0; }
  static bool IsOdd(int32_t value) { return (value & 1) == 1; }
  static bool IsEven(float value);
  static bool IsOdd(float value);

  // Distances. The transform forms use world positions; a missing transform (nullptr) is
  // never within a distance.
  static float GetDistance(Engine::Vector3 a, Engine::Vector3 b);
  static float GetDistance(const Engine::Transform& a, const Engine::Transform& b);
  static bool WithinDistance(Engine::Vector3 a, Engine::Vector3 b, float limit);
  static bool WithinDistance(const Engine::Transform* a, const Engine::Transform* b, float limit);
  // Sorts by the names of the transforms' scene objects, letters compared without regard to case
  // first, lower case before upper case on a tie; returns the same list.
  static std::vector<Engine::Transform*>& SortAlphabetically(std::vector<Engine::Transform*>& list);

  // Stable in-place insertion sort; a missing comparison does nothing. `comparison(a, b)`
  // answers < 0, 0 or > 0.
  template <class T, class Compare>
  static void InsertionSort(std::vector<T>* list, const Compare& comparison);
  template <class T1, class T2>
  static std::vector<std::pair<T1, T2>> MakeTupleList(const std::vector<T1>& list1, const std::vector<T2>& list2);

  // Text.
  // The invariant lower-case form, cached per distinct text for the run. The reference stays
  // valid until ClearToLower.
  static const std::string& FastToLower(std::string_view text);
  static void ClearToLower();
  static size_t ToLowerCacheSize();
  static bool CaseInsensitiveContains(std::string_view source, std::string_view part);
  static std::string GetDefIDFromPackedName(std::string_view text);
  static std::string GetDefNameFromPackedName(std::string_view text);
  static bool ArePackedDefNamesEqual(std::string_view a, std::string_view b);
  static std::string RepairBundleIDString(std::string_view text);
  static std::string CleanForJSON(std::string_view text);
  // Raises std::out_of_range naming "decimalPlaces" for negative decimals.
  static std::string FormatBytesToMegaBytes(int64_t byteCount, int32_t decimalPlaces = 1);
  static std::string FormatBytesToMegaBytes(int32_t byteCount, int32_t decimalPlaces = 1) {
    return FormatBytesToMegaBytes(static_cast<int64_t>(byteCount), decimalPlaces);
  }
  static std::string FormatBytesToMegaBytes(float byteCount, int32_t decimalPlaces = 1);

  // Reset entry.
  // Logs "Reset: " + the error's name, reschedules the local notifications and hands the
  // reset to the reset dialog.
  static void CoreReset(SplashError error, ErrorCode& code);
  static void CoreReset(SplashError error);
  // Restarts the game at once: adds a Reset to a new scene object unless one exists.
  static void CoreReset();
  // Sends "PopupAndResetCore" on the bus: an OK popup whose closing resets the game.
  static void PopupErrorAndResetCoreWithStrings(const std::string& message, const std::string& title);
  static void PopupErrorAndResetCoreWithLocDefIDs(const std::string& messageDefId, const std::string& titleDefId);
  static void OnDisconnectPopupClosed(const std::string& buttonName);

  // Internet check. Calls the callback once: false at once in airplane mode; otherwise true
  // when one of the check addresses answers 200, tried in order.
  static Engine::Routine InternetConnected(std::function<void(bool)> callback);
  // Every 15 s, up to three tries 1 s apart; three failures in a cycle reset the game with
  // NO_INTERNET. Ends at once in the offline chart modes.
  static Engine::Routine InternetConnectionTesterRoutine();
  // Starts the tester on the global runner unless it runs already (a tester stopped by a
  // reset counts as not running).
  static void StartGlobalInternetConnectionTester();
  static void StopGlobalInternetConnectionTester();
  static bool GlobalInternetConnectionTesterRunning();
  // The three addresses the check fetches, in order (settings: the game's own hosts).
  static void SetInternetCheckAddresses(std::vector<std::string> addresses);
  static const std::vector<std::string>& InternetCheckAddresses();

  static std::string GetAppUpdateURL();
  // Whether a test file "testFile" of that many bytes can be made in the temporary cache
  // folder; the space is reserved (not a sparse length) and the file is always removed.
  static bool CanFitBytesOnDisk(int64_t bytes);
  // The rendering resolution (the screen's size here) and the full-screen flag.
  static void SetResolution(int32_t width, int32_t height, bool fullScreen);
  // The device's quit request: closes the current popup, else quits without a scene core, else
  // asks the player.
  static void OnAndroidQuit();
  // Sends the engine's quit requests (Engine::Application::RequestQuit) as the bus message
  // "OnAndroidQuit" and answers that message with OnAndroidQuit (a static listener, so every bus
  // of the run has it). Without a bus the request is answered at once. Once per runtime.
  static void ConnectQuitRequest();

  // --- scene objects, assets and the device ---
  // A reference counts as missing when it is nullptr (a destroyed object's handle reads as none).
  static const Engine::Vector3 Zero;
  static const Engine::Vector3 One;
  static const Engine::Quaternion Identity;

  // Sets the object's own active flag only when it is present and differs, so the engine's
  // activation work runs only on a real change.
  static void SetActive(Engine::GameObject* object, bool active);
  static void SetActive(Engine::Transform* transform, bool active);
  static void SetActive(const std::vector<Engine::Transform*>& transforms, bool active);
  static void SetActiveUIGroup(const std::vector<Engine::GameObject*>& objects, bool active);

  // A copy of the template at Zero / Identity or the given place; a missing template logs
  // "********* Trying to spawn null object!" and gives nullptr.
  static Engine::GameObject* Instance(const Engine::GameObject* original);
  static Engine::GameObject* Instance(const Engine::GameObject* original, const Engine::Vector3& position,
                                      const Engine::Quaternion& rotation);
  template <class T>
  static T* Instantiate(const T* original) {
    return static_cast<T*>(InstantiateComponent(original, nullptr, nullptr));
  }
  template <class T>
  static T* Instantiate(const T* original, const Engine::Vector3& position, const Engine::Quaternion& rotation) {
    return static_cast<T*>(InstantiateComponent(original, &position, &rotation));
  }
  // Copies the writable properties declared by the source's own class (but "minVolume",
  // "maxVolume" and "rolloffFactor") and then its own fields, through the class's member table.
  // Nothing is copied, and nullptr answered, when the run-time classes differ.
  template <class T, class C>
  static T* CopyComponent(C* target, const C* source) {
    return CopyComponentMembers(target, source) ? dynamic_cast<T*>(target) : nullptr;
  }
  // Adds a T to the object and copies `source` into it (the object's class is complete where
  // this is called).
  template <class T, class G>
  static T* AddComponentCopy(G* object, const T* source) {
    T* added = object->template AddComponent<T>();
    CopyComponent<T>(added, source);
    return added;
  }
  // Every live object of the class (scene objects and assets, active or not) without a hide flag.
  template <class T>
  static std::vector<T*> GetObjectsOfTypeInScene() {
    std::vector<T*> out;
    for (Engine::Object* o : ObjectsOfTypeInScene(T::StaticType())) out.push_back(static_cast<T*>(o));
    return out;
  }
  static std::vector<Engine::Object*> ObjectsOfTypeInScene(const Engine::TypeInfo& type);
  static bool HasFlag(const Engine::Object* object, Engine::HideFlags flags);

  // Destroys every direct child at the end of the frame, or at once.
  static void DestroyChildren(Engine::Transform* transform);
  static void DestroyChildrenImmediate(Engine::Transform* transform);
  // Some present renderer of the list is seen by a camera.
  static bool IsVisible(const std::vector<Engine::Renderer*>& renderers);

  // Unloads unreferenced assets and, when asked, collects garbage. With the global runner the
  // requests of one frame are carried out together in the next frame by one loop on GCR (one
  // unload, at most one collection); without it both run at once.
  static void ClearAssets(bool garbageCollect = false, bool useGlobalRunner = true);
  static Engine::Routine ClearAssetsCoroutine();
  // Forgets the loop and both pending requests (the reset then stops GCR's routines).
  static void StopClearAssetsCoroutine();
  static void GC();

  // HQ 0, LQ 1.
  enum class EImageQuality : int32_t { HQ = 0, LQ = 1 };
  // The picture's bundle path: the first available calendar variant or the def's own, then the
  // language folder, then "/LQ" or "/HQ"; empty for a missing or unavailable def.
  static std::string GetImagePath(const ImageDef* def, EImageQuality quality);
  // Loads the picture (at HQ) as a sprite through the object cache on behalf of `owner` (its
  // earlier claims released first) and hands it to the callback only; nullptr at once for an
  // empty path, after "Could not find asset for Image: " + path when nothing arrives, and when
  // the owner is gone before the request.
  static Engine::Routine DownloadSpriteUsingImageDef(std::shared_ptr<ImageDef> def, Engine::GameObject* owner,
                                                     std::function<void(Engine::Sprite*)> callback,
                                                     EImageQuality quality = EImageQuality::HQ);
  // Starts DownloadSpriteUsingImageDef on GCR and returns at once.
  static void SetSpriteUsingImageDef(std::shared_ptr<ImageDef> def, Engine::GameObject* owner,
                                     std::function<void(Engine::Sprite*)> callback);
  // Loads the picture at `quality` into a canvas image on GCR: with `setTexture` the image's sprite
  // is cleared first and the arrived sprite assigned (nothing when the image went meanwhile); the
  // callback gets the sprite or none (an empty path, a missing asset, no runner).
  static void SetIconUsingImageDef(std::shared_ptr<ImageDef> def, Engine::Image* image, EImageQuality quality,
                                   std::function<void(Engine::Sprite*)> callback, bool setTexture = true);
  // The shared content address + "shared/" + the client id + "/".
  static std::string GetSharedImagesURL();
  // Black square of resolution pixels with the mesh's UV triangles in white.
  static Engine::Sprite* GenerateUVSpriteFromMesh(const Engine::Mesh* mesh, int32_t resolution);
  // Sets the pixels from p1 towards p2, p1's first, the first one that truncates to p2's last;
  // nothing when both truncate to one pixel. Does not apply the texture.
  static void DrawLineOnTexture(Engine::Texture2D* texture, Engine::Vector2 p1, Engine::Vector2 p2,
                                const Engine::Color& color);

  // 1 phone, 2 tablet (a handheld device that IsTablet), 0 desktop, -1 anything else.
  static int32_t GetClientDeviceType();
  // A screen diagonal of 6.5 inches or more (a 0-dpi screen counts as infinite).
  static bool IsTablet();
  // The UI root height, worked out once per run: setting 27353 in the editor when it emulates a
  // phone; else "RootManualHeight_Android_<w>x<h>" when it exists, else setting 28073.
  static int32_t rootResolution();
  static std::string CurrentEngineSceneName();
  // Forgets the clear-assets loop and the root height (tests, a fresh run).
  static void ResetSceneStatics();

  // What the reset entry and the internet check ask of managers and windows of other layers.
  // The core fills these in as those exist; an empty one means that party does not exist.
  struct NetworkSettings {
    bool airplaneMode = false;
    bool chartForceOfflineMode = false;
    bool chartAllowOfflineMode = false;
  };
  struct Environment {
    // The global settings manager's switches; none while it does not exist.
    std::function<std::optional<NetworkSettings>()> globalSettings;
    // The notification manager's ClearAndScheduleAllLocalNotifications.
    std::function<void()> clearAndScheduleAllLocalNotifications;
    // The production address of a URL def.
    std::function<std::string(const std::string& urlDefId)> urlDefProd;
    // A localised text by def id.
    std::function<std::string(const std::string& locDefId)> localizedString;
    // The window manager: closes its current popup; false when it shows none.
    std::function<bool()> closeCurrentPopup;
    // Whether the main scene's core exists.
    std::function<bool()> sceneCoreExists;
    // Queues a yes/no popup (message, title, callback, yes text, no text).
    std::function<void(const std::string&, const std::string&, std::function<void(const std::string&)>,
                       const std::string&, const std::string&)>
        queuePopupYesNo;
  };
  static Environment& Env();

  // --- Geometry over colliders and canvases.
  // The point in the box's local space (scale included), less its centre, strictly within half
  // the size on every axis: a point on a face is outside.
  static bool IsInside(Engine::Vector3 point, const Engine::BoxCollider& box);
  // The point in the sphere's local space, less its centre, at most the radius away: the surface
  // counts as inside.
  static bool IsInside(Engine::Vector3 point, const Engine::SphereCollider& sphere);
  // A world point in the canvas rectangle's own coordinates, measured from its pivot; centred
  // vertically takes the viewport y as 0.5.
  static Engine::Vector2 WorldToCanvasPosition(const Engine::RectTransform& canvas, const Engine::Camera& camera,
                                               Engine::Vector3 point, bool centredVertically = false);

  // The program's registered classes (their member tables) by full name: every one, and the
  // game's own (those outside the platform layer's "Engine." names). Built on first use.
  using TypeTable = std::map<std::string, const Engine::MemberTable*, std::less<>>;
  static const TypeTable& AllPublicTypes();
  static const TypeTable& AllUserTypes();
  static const Engine::MemberTable* GetTypeFromAllPublicTypes(std::string_view fullName);
  static const Engine::MemberTable* GetTypeFromAllUserTypes(std::string_view fullName);

 private:
  static Engine::Object* InstantiateComponent(const Engine::Component* original, const Engine::Vector3* position,
                                              const Engine::Quaternion* rotation);
  static bool CopyComponentMembers(Engine::Object* target, const Engine::Object* source);
};

template <class T, class Compare>
void CoreSharedUtils::InsertionSort(std::vector<T>* list, const Compare& comparison) {
  if (list == nullptr) return;
  if constexpr (std::is_constructible_v<bool, Compare>) {
    if (!static_cast<bool>(comparison)) return;
  }
  auto& l = *list;
  for (size_t i = 1; i < l.size(); ++i) {
    T item = std::move(l[i]);
    size_t j = i;
    while (j > 0 && comparison(l[j - 1], item) > 0) {
      l[j] = std::move(l[j - 1]);
      --j;
    }
    l[j] = std::move(item);
  }
}

template <class T1, class T2>
std::vector<std::pair<T1, T2>> CoreSharedUtils::MakeTupleList(const std::vector<T1>& list1, const std::vector<T2>& list2) {
  std::vector<std::pair<T1, T2>> out;
  out.reserve(list1.size());
  for (size_t i = 0; i < list1.size(); ++i) out.emplace_back(list1[i], list2.at(i));
  return out;
}
