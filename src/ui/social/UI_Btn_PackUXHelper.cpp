/*
 * Makes a pack picture clickable and sends each click to a window or popup chosen by the icon's
 * type. Start finds or adds the collider and button and binds the click; SetPackID and
 * SetPackAllegiance supply the values that OnClick reads at the moment of the click.
 */
#include "ui/social/UI_Btn_PackUXHelper.h"

#include "core/logging/Dbg.h"
#include "data/charts/LocalizationChartData.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "engine/WidgetKit.h"
#include "model/PackInfo.h"
#include "social/PackManager.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/social/UI_Window_PackAllegiance.h"
#include "ui/social/UI_Window_PackInfo.h"

// A button is added only together with a new collider. An object that already has a collider keeps
// its own button, which may be missing, hence the later null test.
void UI_Btn_PackUXHelper::Start() {
  Engine::GameObject* go = gameObject();
  _collider = go->GetComponent<Engine::BoxCollider>();
  if (!_collider) {
    _collider = go->AddComponent<Engine::BoxCollider>();
    // A widget of 64 by 48 gives a flat box of 64 by 48 by 0; without a widget the collider keeps
    // its default size.
    if (const auto* widget = go->GetComponent<Engine::UIWidget>())
      _collider->SetSize(Engine::Vector3(static_cast<float>(widget->width), static_cast<float>(widget->height), 0));
    _button = go->AddComponent<Engine::UIButton>();
  } else if (!_button) {
    _button = go->GetComponent<Engine::UIButton>();
  }
  if (_button) {
    _button->onClick.Add(this, &UI_Btn_PackUXHelper::OnClick);
    // Applies an id that SetPackID stored before there was a button to enable or disable.
    if (type == Type::Crest) _button->isEnabled = _packID > 0;
  }
  if (!useMyPack) return;
  const auto pack = PackManager::MyPack();
  if (!pack) return Dbg::LogError("PackManager.myPackInfo is NULL");
  _packID = pack->packId;
  _alpha = static_cast<PackAlpha>(pack->alpha);
}

// An id of 0 or less is stored too and disables the button, so a reused icon can be cleared.
void UI_Btn_PackUXHelper::SetPackID(int32_t id) {
  if (type != Type::Crest) return;
  _packID = id;
  if (_button) _button->isEnabled = id > 0;
}

void UI_Btn_PackUXHelper::OnClick() {
  switch (type) {
    case Type::Allegiance:
      UI_Window_PackAllegiance::Open(_alpha, true);
      break;
    case Type::Crest:
      // Tested again because OnClick is public and can be called without going through the button.
      if (_packID > 0) UI_Window_PackInfo::OpenWindow(_packID);
      break;
    case Type::LeaderIcon:
      KVRTWindowManager::QueuePopupOK(LocalizationChartData::GetString("44794"), "");
      break;
  }
}

Engine::MemberTable UI_Btn_PackUXHelper::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_Btn_PackUXHelper>("UI_Btn_PackUXHelper")
      .Field("type", &UI_Btn_PackUXHelper::type)
      .Field("useMyPack", &UI_Btn_PackUXHelper::useMyPack)
      .Field("_collider", &UI_Btn_PackUXHelper::_collider)
      .Field("_button", &UI_Btn_PackUXHelper::_button)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Btn_PackUXHelper);
