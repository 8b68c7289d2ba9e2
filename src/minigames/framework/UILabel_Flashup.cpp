/*
 * Places a floating label in UI space, drifts it each frame and ends it when its time is up. The
 * world-point overload sets the position first and then hands over to the text overload, which
 * activates the object and takes the starting offset of the drift. Update then adds to that offset
 * until the timer passes `displayTime`.
 */
#include "minigames/framework/UILabel_Flashup.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "engine/WidgetKit.h"

Engine::MemberTable UILabel_Flashup::MakeMemberTable() {
  using F = UILabel_Flashup;
  return Engine::MemberTableBuilder<F>("UILabel_Flashup")
      .Field("uiLabel", &F::uiLabel)
      .Field("displayTime", &F::displayTime)
      .Field("autoDestruct", &F::autoDestruct)
      .Field("doScreenMovement", &F::doScreenMovement)
      .Field("screenMovement", &F::screenMovement)
      .Field("followPosition", &F::followPosition)
      .Field("activateTweenGroup", &F::activateTweenGroup)
      .Field("tweenGroup", &F::tweenGroup)
      .Field("gameCamera", &F::gameCamera)
      .Field("uiCamera", &F::uiCamera)
      .Field("uiRoot", &F::uiRoot)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UILabel_Flashup);

void UILabel_Flashup::OnEnable() { _timer = 0; }

void UILabel_Flashup::ShowFlashup(const std::optional<std::string>& inText, Engine::Vector3 inWorldPos) {
  _worldPos = inWorldPos;
  Engine::Vector3 onScreen = GetScreenPos(inWorldPos);
  onScreen.z = 0;
  // Must come before the text overload, which reads this local position back as the start of the
  // drift when `followPosition` is off.
  transform()->SetLocalPosition(onScreen);
  ShowFlashup(inText);
}

void UILabel_Flashup::ShowFlashup(const std::optional<std::string>& inText) {
  gameObject()->SetActive(true);
  if (!uiLabel) {
    const auto labels = gameObject()->GetComponentsInChildren<Engine::UILabel>(true);
    if (!labels.empty()) uiLabel = labels.front();
  }
  if (inText && uiLabel) uiLabel->text = *inText;
  // When following, the offset is relative to the projected world point and starts at zero;
  // otherwise it is the whole local position.
  _localOffset = followPosition ? Engine::Vector3{} : transform()->localPosition();
  // The kit's tweener records carry no playback yet; `activateTweenGroup` has nothing to start.
}

void UILabel_Flashup::Update() {
  const float step = Engine::Time::deltaTime();
  _timer += step;
  if (_timer <= displayTime) {
    if (!doScreenMovement) return;
    _localOffset = _localOffset + screenMovement * step;
    if (followPosition) {
      const Engine::Vector3 over = GetScreenPos(_worldPos);
      transform()->SetLocalPosition({over.x + _localOffset.x, over.y + _localOffset.y, _localOffset.z});
    } else {
      transform()->SetLocalPosition(_localOffset);
    }
    return;
  }
  if (autoDestruct)
    Engine::Object::Destroy(gameObject());
  else
    gameObject()->SetActive(false);
}

// Scales pixels to UI units, then moves the origin to the screen's centre. On a 1920x1080 screen
// with a manual height of 720 the scale is 2/3, so pixel (1920, 1080) gives (1280 - 640, 720 -
// 360) = (640, 360). A missing camera or root gives the zero vector, which is also the centre.
Engine::Vector3 UILabel_Flashup::GetScreenPos(Engine::Vector3 inWorldPos) const {
  if (!gameCamera || !uiCamera || !uiRoot || Engine::Screen::height() <= 0) return {};
  const Engine::Vector3 viewport = gameCamera->WorldToViewportPoint(inWorldPos);
  const Engine::Vector3 pixels = uiCamera->ViewportToScreenPoint(viewport);
  const auto height = static_cast<float>(uiRoot->manualHeight);
  const float scale = height / static_cast<float>(Engine::Screen::height());
  const float aspect = uiCamera->aspect();
  return {pixels.x * scale - aspect * height / 2, pixels.y * scale - height / 2, 0};
}
