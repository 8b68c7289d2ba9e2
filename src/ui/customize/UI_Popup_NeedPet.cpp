/*
 * Binds the popup's button to its handler, which leads the player to a pet store and then closes
 * the popup.
 */
#include "ui/customize/UI_Popup_NeedPet.h"

#include "economy/StoreManager2D.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "ui/customize/UI_AvatarCustomizer.h"
#include "ui/framework/KVRTWindowManager.h"
#include "world/RoomManager.h"

Engine::MemberTable UI_Popup_NeedPet::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_Popup_NeedPet>("UI_Popup_NeedPet")
      .Base<UIPopup>()
      .Method("BtnCLicked_AdoptPet", &UI_Popup_NeedPet::BtnCLicked_AdoptPet)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Popup_NeedPet);

void UI_Popup_NeedPet::BtnCLicked_AdoptPet() {
  // The search covers the popup's own children, so it must run before Close. Without a store
  // there, the player is teleported.
  if (StoreManager2D* store = GetComponentInChildren<StoreManager2D>(true)) store->OpenStore();
  else RoomManager::TeleportToLevel(kPetShopLevel, false, true);
  // An open customizer keeps its windows; only this popup goes.
  if (!UI_AvatarCustomizer::instance()) KVRTWindowManager::CloseAll(true, nullptr);
  Close();
}
