#include "ui/customize/UI_Btn_AvatarSelect.h"

#include <memory>

#include "actors/ActorBase.h"
#include "core/SceneBehaviour.h"
#include "data/defs/AvatarDef.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "model/ActorInfo.h"
#include "model/AvatarInfo.h"
#include "ui/customize/UI_Window_AvatarCreate.h"
#include "ui/hud/UI_PageSystem.h"
#include "ui/hud/UI_PageSystemPage.h"
#include "world/AvatarManager.h"

void UI_Btn_AvatarSelect::Setup(std::shared_ptr<PurchasedItemInfo> actor, bool flag, UI_PageSystemItem* holder) {
  actorInfo = std::move(actor);
  setupFlag = flag;
  pageSystemItem = holder;
  ++setups;
  const UI_PageSystemPage* page = holder ? holder->pageSystemPage() : nullptr;
  const std::shared_ptr<PageSystemInfo> info = page ? page->pageSystemInfo : nullptr;
  avatarCreateWindow = info ? dynamic_cast<UI_Window_AvatarCreate*>(info->avatarCreateWindow.get()) : nullptr;
  const auto record = std::dynamic_pointer_cast<AvatarInfo>(actorInfo);
  if (!avatarCreateWindow || !record || spawnedAvatar()) return;
  const bool first = info->highlightFirstItem && holder->index() == 0;
  const Engine::Ref<UI_Btn_AvatarSelect> self(this);
  const Engine::Ref<UI_PageSystemItem> item(holder);
  AvatarManager::CreateAvatarNow(UI_Window_AvatarCreate::kPreviewTemplate, record, transform(),
                                 [self, first, item](ActorBase*) {
                                   UI_Btn_AvatarSelect* button = self.get();
                                   if (!button) return;
                                   if (UI_PageSystemItem* slot = item.get()) slot->SetItemReady(true);
                                   if (first && button->avatarCreateWindow)
                                     button->avatarCreateWindow->UpdateSelectedAvatar(button);
                                 });
}

std::shared_ptr<AvatarDef> UI_Btn_AvatarSelect::avatarDef() const {
  const auto record = std::dynamic_pointer_cast<ActorInfo>(actorInfo);
  return record ? record->Def() : nullptr;
}

ActorBase* UI_Btn_AvatarSelect::spawnedAvatar() const {
  return gameObject() ? gameObject()->GetComponentInChildren<ActorBase>(true) : nullptr;
}

void UI_Btn_AvatarSelect::BtnClicked_AvatarButton() {
  if (UI_Window_AvatarCreate* window = avatarCreateWindow.get()) window->UpdateSelectedAvatar(this);
}

void UI_Btn_AvatarSelect::BtnClicked_BuyAvatar() {
  if (UI_Window_AvatarCreate* window = avatarCreateWindow.get()) window->BtnClicked_CreateAvatar();
}
