/*
 * Copies a linked world reticule's alpha onto a screen widget every frame; without a reticule or a
 * widget a frame leaves the alpha alone.
 */
#include "ui/hud/UI_Reticule.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Texture.h"
#include "engine/WidgetKit.h"
#include "minigames/forestrun/Reticule.h"

Engine::MemberTable UI_Reticule::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_Reticule>("UI_Reticule")
      .Field("widget", &UI_Reticule::widget)
      .Field("texture", &UI_Reticule::texture)
      .Field("groupRotating", &UI_Reticule::groupRotating)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Reticule);

void UI_Reticule::SetReticule(Reticule* inReticule) {
  // Null skips the back link and just clears `_reticule`, after which MUpdate leaves the widget at
  // its last alpha.
  if (inReticule) inReticule->SetUIReticule(this);
  _reticule = inReticule;
}

void UI_Reticule::SetTexture(Engine::Texture* inTexture) {
  if (Engine::UITexture* t = texture.get()) t->SetMainTexture(inTexture);
}

void UI_Reticule::MUpdate() {
  ManagedBehaviour::MUpdate();
  const Reticule* world = _reticule.get();
  Engine::UIWidget* shown = widget.get();
  if (world && shown) shown->SetAlpha(world->alpha);
}
