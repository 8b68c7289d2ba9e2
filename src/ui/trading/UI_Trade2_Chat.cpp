/*
 * Prepares the chat corner of the live trade and forwards its taps to the HUD. At start it
 * switches the child chat history to the private trade mode, then it checks on each update whether
 * the partner's panel is set up, since the two have no fixed order.
 */
#include "ui/trading/UI_Trade2_Chat.h"

#include "core/logging/Dbg.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/WidgetKit.h"
#include "model/ItemDefs.h"
#include "model/UserInfoMe.h"
#include "ui/hud/UI_HUD.h"
#include "ui/social/UI_ChatHistory.h"
#include "ui/trading/UI_Trade2_Player.h"
#include "ui/trading/UI_Window_Trade_Trade2.h"

void UI_Trade2_Chat::MStart() {
  ManagedBehaviour::MStart();
  if (auto* history = gameObject()->GetComponentInChildren<UI_ChatHistory>(true))
    history->mode = UI_ChatHistory::Mode::Trade_Private;
  else
    Dbg::LogError("cant find chat history script in Trade2");
}

void UI_Trade2_Chat::MUpdate() {
  ManagedBehaviour::MUpdate();
  if (_setup) return;
  UI_Window_Trade_Trade2* view = UI_Window_Trade_Trade2::instance();
  UI_Trade2_Player* partner = view ? view->player_remote.get() : nullptr;
  if (!partner || !partner->setup()) return;
  // The latch closes even when there is no label, which ends the polling; a later Setup of the
  // partner's panel does not rewrite the text.
  _setup = true;
  if (labelTapToChat) labelTapToChat->text = ItemDefs::LocalizedFormat("59999", {partner->UsernameForDisplay()});
}

void UI_Trade2_Chat::BtnClicked_Chat() {
  if (UserInfo::Me::SocialContractAgreed()) return;
  UI_HUD* hud = UI_HUD::instance();
  if (!hud) return;
  if (UserInfo::Me::CanTypeChat()) hud->BtnClicked_Chat();
  else hud->BtnClicked_BubbleChat();
}

Engine::MemberTable UI_Trade2_Chat::MakeMemberTable() {
  using C = UI_Trade2_Chat;
  return Engine::MemberTableBuilder<C>("UI_Trade2_Chat").Field("labelTapToChat", &C::labelTapToChat).Build();
}
KVRT_BUNDLE_COMPONENT(UI_Trade2_Chat);
