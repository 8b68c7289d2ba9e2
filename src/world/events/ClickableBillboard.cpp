/*
 * Links a touch on the billboard to the journal: the member table exposes TouchStart by name, and
 * a touch without a live GameUIManager does nothing.
 */
#include "world/events/ClickableBillboard.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "ui/framework/GameUIManager.h"

Engine::MemberTable ClickableBillboard::MakeMemberTable() {
  return Engine::MemberTableBuilder<ClickableBillboard>("ClickableBillboard")
      .Method("TouchStart", &ClickableBillboard::TouchStart)
      .Build();
}
KVRT_BUNDLE_COMPONENT(ClickableBillboard);

void ClickableBillboard::TouchStart() {
  if (GameUIManager* ui = GameUIManager::instance()) ui->ShowVelmoraJournal();
}
