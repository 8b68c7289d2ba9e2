/*
 * Offers a button that asks for the touchscreen keyboard. The spawner's Start copies
 * KeyboardManager's template under itself and hands the copy its field through Setup; the button's
 * Update then shows or hides its group as the selection changes.
 */
#include "ui/input/UI_Btn_EnableCustomKeyboard.h"

#include "data/charts/GlobalChartData.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "ui/input/KeyboardManager.h"
#include "core/CorePlatformUtils.h"

namespace {

constexpr const char* kCustomKeyboardSwitchDef = "25827";

}  // namespace

void UI_Btn_EnableCustomKeyboard::Update() {
  Engine::GameObject* field = _input.get();
  if (field == nullptr || !groupOnOff) return;
  Engine::GameObject* selected = Engine::WidgetKit::selectedObject();
  // The button's own object counts too, so the group stays up when the selection passes from the
  // field to the button.
  const bool show = !KeyboardManager::CustomKeyboardAvailable && selected != nullptr &&
                    (selected == field || selected == gameObject());
  groupOnOff->SetActive(show);
}

void UI_Btn_EnableCustomKeyboard::OnClick() {
  if (KeyboardManager::Exists()) KeyboardManager::ForceTouchscreenKeyboard();
}

void UI_Btn_EnableCustomKeyboardSpawner::Start() {
  Engine::Transform* self = transform();
  // Counting down keeps the indices valid whether or not Destroy detaches a child at once.
  for (int i = self->childCount(); i-- > 0;) Engine::Object::Destroy(self->GetChild(i)->gameObject());
  Engine::GameObject* button = KeyboardManager::buttonForceKeyoard.get();
  if (!GlobalChartData::GetBoolWithDefID(kCustomKeyboardSwitchDef) || !KeyboardManager::Exists() ||
      !CorePlatformUtils::IsStandalone() || button == nullptr)
    return;
  Engine::GameObject* copy = Engine::GameObject::Instantiate(*button, self);
  copy->transform()->SetLocalPosition({});
  copy->transform()->SetLocalRotation(Engine::Quaternion::identity());
  if (auto* b = copy->GetComponent<UI_Btn_EnableCustomKeyboard>()) b->Setup(input.get());
}
