/*
 * Gives a placed sign its picture and its click action according to its kind. MStart settles the
 * window name, the picture id and the level def once, and later clicks rely on these stored
 * values. Fetching the picture and opening a window both end in callbacks that hold a Ref and test
 * it before use. The HUD's loading display is turned on by the click and off by the window
 * callback.
 */
#include "ui/hud/UI_WorldButton.h"

#include "core/logging/Dbg.h"
#include "data/charts/ImageChartData.h"
#include "data/charts/LevelChartData.h"
#include "data/defs/BaseDef.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/WidgetKit.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/hud/UI_HUD.h"
#include "ui/framework/WindowSeams.h"
#include "ui/social/UI_Window_AlphaQuiz.h"
#include "world/RoomManager.h"
#include "world/SkarnCamHide.h"

namespace {

using Type = UI_WorldButton::WorldButton::Type;

struct SignKind {
  Type type;
  const char* window;
  const char* picture;  // nullptr: `iconImageID`
};

// GOTOLEVEL and ALPHAQUIZ have a window name here, but their clicks do not use it; it can only be
// read through windowToOpen. NONE has no row, so neither the name nor the picture id is assigned
// for it.
constexpr SignKind kKinds[] = {
    {Type::FEEDBACK, "UI_Window_Feedback", "28089"},
    {Type::VELMORAJOURNAL, "UI_Window_VelmoraJournal", "28090"},
    {Type::DAILYGIFTS, "UI_Window_DailyGifts", "28088"},
    {Type::GOTOLEVEL, "UI_Window_Facts", nullptr},
    {Type::ALPHAQUIZ, "UI_Window_AlphaQuiz", "66216"},
};

}  // namespace

Engine::MemberTable UI_WorldButton::WorldButton::MakeMemberTable() {
  return Engine::MemberTableBuilder<WorldButton>("UI_WorldButton.WorldButton").Field("type", &WorldButton::type).Build();
}

Engine::MemberTable UI_WorldButton::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_WorldButton>("UI_WorldButton")
      .Base<UI_InteractiveButton>()
      .Field("buttonType", &UI_WorldButton::buttonType)
      .Field("texture", &UI_WorldButton::texture)
      .Field("factsChartID", &UI_WorldButton::factsChartID)
      .Field("toLevelID", &UI_WorldButton::toLevelID)
      .Field("iconImageID", &UI_WorldButton::iconImageID)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_WorldButton);

void UI_WorldButton::MStart() {
  UI_InteractiveButton::MStart();
  gameObject()->AddComponent<SkarnCamHide>();
  for (const SignKind& k : kKinds)
    if (k.type == buttonType.type) {
      _windowToOpen = k.window;
      imageDefID_ = k.picture ? k.picture : iconImageID;
    }
  if (buttonType.type == Type::GOTOLEVEL) {
    const std::string& name = gameObject()->name();
    // An invalid id is only logged. What decides whether the sign survives is the level lookup
    // that follows.
    if (!BaseDef::isValidDefID(toLevelID)) Dbg::LogError("Level Def must be set on GOTOLEVEL type on WorldButton:" + name);
    if (!BaseDef::isValidDefID(iconImageID)) Dbg::LogError("Image Def must be set on GOTOLEVEL type on WorldButton:" + name);
    _levelDef = LevelChartData::GetDefWithDefID(toLevelID, false);
    if (!_levelDef || !_levelDef->IsAvailable()) {
      Dbg::LogError("Level Not Available (_levelDef): destroying button: " + name);
      Engine::Object::Destroy(gameObject());
      // Leaves before the picture is requested, since the object is already marked for
      // destruction.
      return;
    }
  }
  const auto& setIcon = WindowSeams::Get().setIconUsingImageDefID;
  if (texture && setIcon && ImageChartData::GetDefWithDefID(imageDefID_, false)) {
    // Set before the request, so that a callback arriving at once has its own aspect setting
    // applied last.
    texture->keepAspectRatio = Engine::AspectRatioSource::Free;
    Engine::Ref<UI_WorldButton> self = this;
    setIcon(texture.get(), imageDefID_, [self] {
      if (self) self->OnImageDownloaded();
    });
  }
}

void UI_WorldButton::OnImageDownloaded() {
  if (buttonType.type != Type::GOTOLEVEL || !texture) return;
  // The ratio mode comes first so that the height follows the width: a picture twice as wide as
  // high ends up 58 by 29. Other kinds keep the free ratio and their own size.
  texture->keepAspectRatio = Engine::AspectRatioSource::BasedOnWidth;
  texture->width = 58;
}

void UI_WorldButton::BtnClicked_() {
  switch (buttonType.type) {
    case Type::ALPHAQUIZ:
      UI_Window_AlphaQuiz::OpenWindow();
      break;
    case Type::GOTOLEVEL:
      // Availability is asked again because it may have changed since MStart. A click inside the
      // target level does nothing.
      if (_levelDef && _levelDef->IsAvailable() && RoomManager::currentLevelID != _levelDef->defID)
        RoomManager::TeleportToLevel(_levelDef->defID, false);
      break;
    case Type::FEEDBACK:
    case Type::VELMORAJOURNAL:
    case Type::DAILYGIFTS: {
      // Turned on before the request, so that a callback that runs immediately can still turn it
      // off.
      if (UI_HUD* hud = UI_HUD::instance()) hud->Loading(true);
      Engine::Ref<UI_WorldButton> self = this;
      KVRTWindowManager::OpenWindow(_windowToOpen, [self](KVRTWindow* w) {
        if (self) self->OnWindowDownloaded(w);
      });
      break;
    }
    case Type::NONE:
      break;
  }
}

void UI_WorldButton::OnWindowDownloaded(KVRTWindow* /*inWindow*/) {
  if (UI_HUD* hud = UI_HUD::instance()) hud->Loading(false);
}
