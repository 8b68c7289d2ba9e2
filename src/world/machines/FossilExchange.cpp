// The fossil machine, the lore-book shelf and the walk-to magnet.
#include "world/machines/FossilExchange.h"

#include <optional>
#include <string>
#include <vector>

#include "data/charts/DenAccessoryChartData.h"
#include "data/charts/ListChartData.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
#include "model/InventoryItemInfo.h"
#include "model/PurchasedItemInfo.h"
#include "net/requests/TradeXtHandler.h"
#include "ui/framework/FeatureWindows.h"
#include "util/SharedUtils.h"
#include "world/LevelTouchable.h"
#include "world/machines/LevelLoreBookBrowser.h"
#include "world/machines/MachineWindows.h"
// The magnet walks the local avatar through its mover (actors sit above the world).
#include "actors/Actor_Mover_World.h"
#include "actors/Avatar_Local.h"

Engine::MemberTable FossilExchange::MakeMemberTable() {
  return Engine::MemberTableBuilder<FossilExchange>("FossilExchange")
      .Field("groupButton", &FossilExchange::groupButton)
      .Field("button", &FossilExchange::button)
      .Field("actorClose", &FossilExchange::actorClose)
      .Build();
}
KVRT_BUNDLE_COMPONENT(FossilExchange);

// Looks up the fossil def and the player's owned items of it, and ends at the highlight when there
// are none. Otherwise the press carries on in OnFossilChosen, once the chooser hands back an item.
void FossilExchange::BtnClicked_Exchange() {
  const auto fossil = DenAccessoryChartData::GetDefWithDefID(kFossilDef, false);
  // A def that is not found counts as owning no fossil, so the null pointer is never dereferenced.
  const auto owned = fossil ? SharedUtils::GetOwnedItemList(fossil.get()) : std::vector<std::shared_ptr<PurchasedItemInfo>>{};
  _hadFossil = !owned.empty();
  if (!_hadFossil) {
    FeatureWindows::OpenItemHighlight(kNoFossilHighlight);
    return;
  }
  // The choice comes back later, when this machine may be gone, so the callback tests a Ref
  // instead of relying on a bare this.
  const Engine::Ref<FossilExchange> self(this);
  MachineWindows::ChooseOwned(fossil, [self](std::shared_ptr<InventoryItemInfo> item) {
    if (self) self->OnFossilChosen(item);
  });
}

// A null item ends the trade without closing the chooser or sending anything.
void FossilExchange::OnFossilChosen(const std::shared_ptr<InventoryItemInfo>& fossil) {
  if (!fossil) return;
  if (fossil->IsInAnyPlayerStore()) {
    // The lambda shares ownership of the item, which keeps it alive until the player answers.
    // Exchange is static, so the answer does not need this machine to exist still.
    SharedUtils::MyShopShowActiveInventoryWarning(kShopWarning, fossil, [fossil](bool yes) {
      if (yes) Exchange(fossil);
    });
    return;
  }
  Exchange(fossil);
}

// Reached directly or after a yes to the shop warning. The item must not be null here;
// OnFossilChosen has already turned null away.
void FossilExchange::Exchange(const std::shared_ptr<InventoryItemInfo>& fossil) {
  MachineWindows::CloseChooser();
  TradeXtHandler::RequestFossilExchange(fossil->invId);
}

Engine::MemberTable LevelLoreBookBrowser::MakeMemberTable() {
  return Engine::MemberTableBuilder<LevelLoreBookBrowser>("LevelLoreBookBrowser")
      .Field("name", &LevelLoreBookBrowser::name)
      .Field("bookListDefId", &LevelLoreBookBrowser::bookListDefId)
      .Build();
}
KVRT_BUNDLE_COMPONENT(LevelLoreBookBrowser);

void LevelLoreBookBrowser::MAwake() {
  ManagedBehaviour::MAwake();
  _touchable = gameObject()->GetComponent<LevelTouchable>();
}

// Relies on MAwake having stored the touchable; without one on the same object the shelf gets no
// prompt and no listener.
void LevelLoreBookBrowser::MStart() {
  ManagedBehaviour::MStart();
  LevelTouchable* prompt = _touchable.get();
  if (!prompt) return;
  prompt->SetupTouchable({0, kPromptHeight, 0}, Engine::Quaternion::identity(), kPromptScale, kPromptImage, nullptr);
  // The prompt's touched event, as the scene binds it.
  const Engine::Ref<LevelLoreBookBrowser> self(this);
  prompt->AddTouchedListener([self] {
    if (self) self->OnTouched();
  });
}

void LevelLoreBookBrowser::OnTouched() {
  // Both an empty id and "-1" mean that nothing was set, for the list as well as for the title.
  const auto given = [](const std::string& id) { return !id.empty() && id != "-1"; };
  std::vector<std::string> books;
  // A list id that finds no list gives an empty vector, so the browser still opens, without books.
  if (given(bookListDefId)) books = ListChartData::GetListWithDefID(bookListDefId).value_or(std::vector<std::string>{});
  MachineWindows::OpenLoreBookBrowser(std::move(books), given(name) ? std::optional<std::string>(name) : std::nullopt);
}

Engine::MemberTable LevelMagnet::MakeMemberTable() { return Engine::MemberTableBuilder<LevelMagnet>("LevelMagnet").Build(); }
KVRT_BUNDLE_COMPONENT(LevelMagnet);

void LevelMagnet::TouchStart() {
  Avatar_Local* avatar = Avatar_Local::instance();
  if (!avatar) return;
  Actor_Mover_World* mover = avatar->Mover();
  // The state is checked first so that a touch does not redirect an avatar whose mover is busy
  // with something else. The target is read at the touch, so a moved magnet still works.
  if (mover && mover->State() == ActorMoverState::MoveInWorld) mover->NavigateToPos(transform()->position());
}
