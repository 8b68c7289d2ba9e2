// Limits read from the global chart, language, the screen and its notch, screen points and the
// touch-target check. The caches live for the process: a game reset keeps them.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "core/CoreGlobalSettingsManager.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "data/charts/GlobalChartData.h"
#include "dens/DenManager.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Physics.h"
#include "engine/Routine.h"
#include "engine/Screen.h"
#include "engine/UIEventTrigger.h"
#include "engine/WidgetKit.h"
#include "model/ItemRecords.h"
#include "model/UserInfoMe.h"
#include "ui/framework/WindowButtons.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"
#include "util/TextUtf16.h"
#include "world/PlayerCamera.h"

namespace {

// Each field starts at a value that means "not read yet": -1 for plain numbers, an empty optional
// where -1, false or an empty text could be a real answer. A new cache needs such a start value
// too, because ResetProcessCaches refills the struct from these defaults.
struct ScreenCaches {
  int32_t userNameLengthMax = -1;
  int32_t userNameLengthMin = -1;
  int32_t passwordLengthMin = -1;
  int32_t passwordLengthMax = -1;
  int32_t denAccessoriesRoomMax = -1;
  int32_t denPetsRoomMax = -1;
  float maintenanceModeTimer = -1.0f;
  float dpi = -1.0f;
  int32_t rootResolution = -1;
  std::optional<float> notchOffset;
  std::optional<std::string> modelNumber;
  std::optional<bool> isNotchModel;
  std::optional<bool> hasNotch;
};

// The struct is built on the first call and handed out by reference, so the accessors below write
// straight into the shared copy.
ScreenCaches& Caches() {
  static ScreenCaches caches;
  return caches;
}

bool GlobalChartReady() {
  if (GlobalChartData::HasInstance()) return true;
  Dbg::LogError("GlobalChartData not ready");
  return false;
}

// The chart is read once and the result written through the reference. While the chart is not
// loaded the answer is -1 and nothing is stored, so a later call tries again; callers must take -1
// as "unknown", not as a limit.
int32_t CachedInt(int32_t& cache, std::string_view defID) {
  if (cache != -1) return cache;
  if (!GlobalChartReady()) return -1;
  cache = GlobalChartData::GetIntWithDefID(defID, 0);
  return cache;
}

float CachedFloat(float& cache, std::string_view defID, float fallback) {
  // The exact float comparison holds because -1.0f is stored as a literal and not computed.
  if (cache != -1.0f) return cache;
  if (!GlobalChartReady()) return -1.0f;
  cache = GlobalChartData::GetFloatWithDefID(defID, fallback);
  return cache;
}

// Takes a pointer to a member so that one helper can read different switches. Outside the editor,
// or before the settings object exists, the answer is false; the null test must stay ahead of the
// member access.
bool EditorFlag(bool CoreGlobalSettingsManager::*flag) {
  const CoreGlobalSettingsManager* settings = CoreGlobalSettingsManager::coreInstance();
  return Engine::Application::isEditor() && settings && settings->*flag;
}

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
  return TextUtf16::ToLowerInvariant(text).find(TextUtf16::ToLowerInvariant(part)) != std::string::npos;
}

constexpr float kMinimumTouchDp = 48.0f;

// Runs as a coroutine because the camera may not exist yet when the check is asked for. The target
// is held by Ref, so an object destroyed during the wait is seen as null afterwards instead of
// being dereferenced.
Engine::Routine TouchRequirementsCheck(Engine::Ref<Engine::GameObject> target) {
  while (!PlayerCamera::instance() || !PlayerCamera::instance()->CachedCamera()) co_yield nullptr;
  const Engine::GameObject* object = target.get();
  if (!object || object->layer() == Engine::LayerMask::NameToLayer("UI3D")) co_return;
  const auto* collider = object->GetComponent<Engine::BoxCollider>();
  if (!collider) co_return;
  // A density of zero or less would make the divisions below meaningless, so the check stops here.
  const float dpi = SharedUtils::dpi();
  if (dpi <= 0.0f) {
    Dbg::LogError("SetGooglePlayMinimumTouchRequirements: Screen.dpi FAILURE!");
    co_return;
  }
  // There is no yield between the wait loop and this line, which is why the camera is not tested
  // again. A yield added in between would need that test repeated.
  const Engine::Rect rect = SharedUtils::RectWithObject(*collider, *PlayerCamera::instance()->CachedCamera());
  // Pixels become density-independent units at 160 per inch: 90 pixels on a 320 dpi screen are 90
  // × 160 / 320 = 45 dp, which is under the minimum.
  const float dpX = rect.width * 160.0f / dpi;
  const float dpY = rect.height * 160.0f / dpi;
  if (dpX > kMinimumTouchDp && dpY > kMinimumTouchDp) co_return;
  const Engine::GameObject* owner = collider->gameObject();
  // Size matters just for things that can be tapped, so a collider whose object has none of these
  // three components is passed over.
  if (!owner->GetComponent<Engine::UIButton>() && !owner->GetComponent<Engine::UIEventTrigger>() &&
      !owner->GetComponent<UICloseButton>())
    co_return;
  // Exactly 48 dp gets past the early return above but is not reported here: 96 pixels at 320 dpi
  // give 48 and log nothing.
  if (dpX < kMinimumTouchDp || dpY < kMinimumTouchDp)
    Dbg::LogError(owner->name() +
                  " is too small [smaller than 48dp]! Scale up to meet Google requirements ************* dpX: " +
                  Invariant::ToString(dpX) + " dpY: " + Invariant::ToString(dpY));
}

}  // namespace

int32_t SharedUtils::UserNameLengthMax() { return CachedInt(Caches().userNameLengthMax, "17487"); }
int32_t SharedUtils::UserNameLengthMin() { return CachedInt(Caches().userNameLengthMin, "17484"); }
int32_t SharedUtils::PasswordLengthMin() { return CachedInt(Caches().passwordLengthMin, "76842"); }
int32_t SharedUtils::PasswordLengthMax() { return CachedInt(Caches().passwordLengthMax, "17487"); }
int32_t SharedUtils::DenPetsRoomMax() { return CachedInt(Caches().denPetsRoomMax, "34426"); }
float SharedUtils::MaintenanceModeTimer() { return CachedFloat(Caches().maintenanceModeTimer, "20352", 60.0f); }

// The den's bonus is added on each call and never stored, so the cache keeps the plain chart limit
// and a changed bonus shows at once. With a limit of 100 and a bonus of 50 the result is 150. An
// unknown limit stays -1, since adding to it would yield a believable but false number.
int32_t SharedUtils::DenAccessoriesRoomMax() {
  const int32_t limit = CachedInt(Caches().denAccessoriesRoomMax, "21811");
  if (limit == -1 || !DenManager::MyDen() || !DenManager::denInfo) return limit;
  return limit + DenManager::denInfo->increasedDenSize;
}

bool SharedUtils::RussianSupported() { return GlobalChartData::GetBoolWithDefID("43030", false); }

// Once a user exists the account language decides, even if the settings language differs; the
// settings count just before that.
bool SharedUtils::IsRussian() {
  if (UserInfo::Me::User()) return UserInfo::Me::AccountLanguageId() == LanguageId::Russian;
  return CoreGlobalSettingsManager::language() == Engine::SystemLanguage::Russian;
}

// The height comes from one of two chart values in the editor's phone emulation, or from an entry
// named after the screen size. The first answer is kept, so a later change of screen size has no
// effect until ResetProcessCaches.
int32_t SharedUtils::rootResolution() {
  int32_t& cache = Caches().rootResolution;
  if (cache != -1) return cache;
  if (!GlobalChartReady()) return -1;
  const int32_t defaultHeight = GlobalChartData::GetIntWithDefID("28073", 0);
  const int32_t editorHeight = GlobalChartData::GetIntWithDefID("27353", 0);
  if (EditorFlag(&CoreGlobalSettingsManager::platformEmulatePhoneInEditor)) {
    cache = editorHeight;
  } else {
    // A 1920 by 1080 screen looks up "RootManualHeight_Android_1920x1080". Width comes first, so
    // the same screen turned round asks for a different entry; the default height is passed along
    // as the fallback.
    const std::string name = "RootManualHeight_Android_" + Invariant::ToString(Engine::Screen::width()) + "x" +
                             Invariant::ToString(Engine::Screen::height());
    cache = GlobalChartData::GetIntWithDefName(name, defaultHeight);
  }
  return cache;
}

float SharedUtils::dpi() {
  float& cache = Caches().dpi;
  if (cache == -1.0f) cache = Engine::Screen::dpi();
  return cache;
}

// Before the chart is loaded 64 is returned but not stored, so the chart's own value can still
// take over later.
float SharedUtils::notchOffset() {
  std::optional<float>& cache = Caches().notchOffset;
  if (cache) return *cache;
  if (!GlobalChartReady()) return 64.0f;
  cache = GlobalChartData::GetFloatWithDefID("51501", 64.0f);
  return *cache;
}

// The lower-cased name is built once. The returned reference points into the cache, so it must not
// be held across ResetProcessCaches, which destroys the string.
const std::string& SharedUtils::modelNumber() {
  std::optional<std::string>& cache = Caches().modelNumber;
  if (!cache) cache = TextUtf16::ToLowerInvariant(Engine::SystemInfo::deviceModel());
  return *cache;
}

// The chart holds a list parted by '|', and the device matches when an entry contains its model
// name, not the other way round. The answer is stored only after the list has been read, so a call
// made too early does not fix it at false.
bool SharedUtils::isNotchModel() {
  std::optional<bool>& cache = Caches().isNotchModel;
  if (cache) return *cache;
  if (!GlobalChartReady()) return false;
  const std::string list = GlobalChartData::GetStringWithDefID("53595", "");
  bool found = false;
  for (size_t start = 0; !found;) {
    const size_t bar = list.find('|', start);
    // For "aa|bb" the first pass has bar = 2 and takes "aa", then start becomes 3; the second
    // finds no bar and takes the rest, "bb". The view points into the local list, which must
    // outlive the loop.
    const std::string_view entry = std::string_view(list).substr(start, bar == std::string::npos ? bar : bar - start);
    found = ContainsIgnoringCase(entry, modelNumber());
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  cache = found;
  return found;
}

bool SharedUtils::debugDoNotchOffset() { return EditorFlag(&CoreGlobalSettingsManager::forceNotchOffsetInEditor); }

bool SharedUtils::hasNotch() {
  std::optional<bool>& cache = Caches().hasNotch;
  // The editor switch is asked first; when it is on, the model list is not consulted.
  if (!cache) cache = debugDoNotchOffset() || isNotchModel();
  return *cache;
}

// Without the relative flag the offset is returned as it is. With it, an offset of 64 becomes 64 /
// 1024 = 0.0625 for width, or 64 / 768, about 0.083, for height.
float SharedUtils::GetNotchSize(bool useWidth, bool useHeight, bool relative) {
  float size = notchOffset();
  if (useWidth && relative) size /= 1024.0f;
  if (useHeight && relative) size /= 768.0f;
  return size;
}

// Flips y so that it counts from the opposite edge: on a screen 1080 high, y = 100 becomes 980.
// RectWithObject relies on this for its top and bottom.
Engine::Vector2 SharedUtils::WorldToGUIPoint(const Engine::Camera& camera, Engine::Vector3 worldPoint) {
  const Engine::Vector3 screen = camera.WorldToScreenPoint(worldPoint);
  return {screen.x, static_cast<float>(Engine::Screen::height()) - screen.y};
}

// Projects all eight corners of the box, since under perspective or a turned camera no fixed pair
// of corners is sure to be outermost, and returns the smallest upright rectangle round them.
Engine::Rect SharedUtils::RectWithObject(const Engine::BoxCollider& collider, const Engine::Camera& camera) {
  const Engine::Bounds box = collider.bounds();
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (int corner = 0; corner < 8; ++corner) {
    // The three low bits of the counter pick the sign for x, y and z: corner 5, binary 101, is +x,
    // -y, +z.
    const Engine::Vector3 point(box.center.x + ((corner & 1) ? box.extents.x : -box.extents.x),
                                box.center.y + ((corner & 2) ? box.extents.y : -box.extents.y),
                                box.center.z + ((corner & 4) ? box.extents.z : -box.extents.z));
    const Engine::Vector2 gui = WorldToGUIPoint(camera, point);
    // Corner 0 sets the limits instead of being compared with their starting zeros; otherwise the
    // rectangle would stretch to take in the point (0, 0).
    minX = corner ? std::min(minX, gui.x) : gui.x;
    minY = corner ? std::min(minY, gui.y) : gui.y;
    maxX = corner ? std::max(maxX, gui.x) : gui.x;
    maxY = corner ? std::max(maxY, gui.y) : gui.y;
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

// The lower edges belong to the screen and the upper ones do not: at width 1920, x = 0 is inside
// and x = 1920 is outside. The z value is not tested, so callers that care about depth must check
// it themselves.
bool SharedUtils::PointOnScreen(Engine::Vector3 point) {
  return point.x >= 0.0f && point.x < static_cast<float>(Engine::Screen::width()) && point.y >= 0.0f &&
         point.y < static_cast<float>(Engine::Screen::height());
}

// Just two opposite corners are transformed, so the result fits matrices that move and scale; a
// rotation would not be covered. A mirroring matrix gives a negative width or height.
Engine::Rect SharedUtils::TransformRectWithMatrix(Engine::Rect rect, const Engine::Matrix4x4& matrix) {
  const Engine::Vector3 from = matrix.MultiplyPoint3x4(Engine::Vector3(rect.x, rect.y, 1.0f));
  const Engine::Vector3 to = matrix.MultiplyPoint3x4(Engine::Vector3(rect.x + rect.width, rect.y + rect.height, 1.0f));
  return {from.x, from.y, to.x - from.x, to.y - from.y};
}

// Without a GCR to run the coroutine the check is skipped silently.
void SharedUtils::SetGooglePlayMinimumTouchRequirements(Engine::GameObject* object) {
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(TouchRequirementsCheck(Engine::Ref<Engine::GameObject>(object)));
}

void SharedUtils::ResetProcessCaches() { Caches() = ScreenCaches(); }
