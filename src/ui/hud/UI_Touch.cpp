/*
 * Sets up a clickable world icon and tilts it toward the player camera each frame. Setup stores
 * the callback, requests the picture and sets the flip and the badge; a click or a tap then
 * reaches the callback through BtnClicked_Callback. The tilting in MUpdate does not depend on
 * Setup.
 */
#include "ui/hud/UI_Touch.h"

#include <utility>

#include "engine/BundleTypes.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/TypeRegistry.h"
#include "engine/Texture.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "util/SharedUtils.h"
#include "world/PlayerCamera.h"

Engine::MemberTable UI_Touch::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_Touch>("UI_Touch")
      .Field("uiTexture", &UI_Touch::uiTexture)
      .Field("groupNotification", &UI_Touch::groupNotification)
      .Field("collider", &UI_Touch::collider)
      .Method("TouchTap", &UI_Touch::TouchTap)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Touch);
KVRT_REGISTER_TYPE(UI_Touch);

void UI_Touch::Setup(const std::string& inImageDefID, std::function<void()> OnClickCallback, bool inFlipH,
                     bool inNotification, bool colliderSizeByImage) {
  _onClickCallback = std::move(OnClickCallback);
  if (!inImageDefID.empty()) {
    // The size callback captures the collider reference and the flag, not `this`, because it may
    // run after Setup has returned.
    Engine::Ref<Engine::BoxCollider> box = collider;
    auto sized = [box, colliderSizeByImage](Engine::Texture* texture) {
      Engine::BoxCollider* c = box.get();
      if (!colliderSizeByImage || !texture || !c) return;
      c->SetSize({static_cast<float>(texture->width()), static_cast<float>(texture->height()), c->size().z});
    };
    SharedUtils::SetIconUsingImageDefID(inImageDefID, uiTexture.get(), SharedUtils::EImageQuality::DeviceHigh, sized,
                                        true, true, true);
  }
  if (inFlipH)
    if (Engine::UITexture* texture = uiTexture.get()) texture->flip = Engine::UITexture::Flip::Horizontally;
  SetNotification(inNotification);
}

void UI_Touch::SetNotification(bool inNotification) {
  Engine::GameObject* badge = groupNotification.get();
  if (badge && badge->activeSelf() != inNotification) badge->SetActive(inNotification);
}

void UI_Touch::BtnClicked_Callback() {
  if (_onClickCallback) _onClickCallback();
}

Engine::Camera* UI_Touch::InterfaceCameraForLayer(int layer) {
  // A layer is a bit number in the culling mask: layer 5 tests 1 << 5 = 32. The first matching
  // camera in list order wins.
  for (Engine::Camera* camera : Engine::Camera::allCameras())
    if (camera && (camera->cullingMask & (1 << layer)) != 0 && camera->GetComponentInParent<Engine::UIRoot>()) return camera;
  return nullptr;
}

void UI_Touch::MUpdate() {
  ManagedBehaviour::MUpdate();
  PlayerCamera* player = PlayerCamera::instance();
  Engine::Camera* view = player ? player->CachedCamera() : nullptr;
  if (!view || !InterfaceCameraForLayer(gameObject()->layer())) return;
  const Engine::Vector3 eye = view->transform()->position();
  const Engine::Vector3 here = transform()->position();
  // With the eye at (3, 5, -4) and the icon at (1, 2, 0) this gives (0, 3, -4), of length 5.
  const Engine::Vector3 along{0, eye.y - here.y, eye.z - here.z};
  // A zero vector gives no direction, so the icon keeps its rotation when the camera shares its y
  // and z.
  if (along.magnitude() > 0) transform()->SetRotation(Engine::Quaternion::LookRotation(along));
}
