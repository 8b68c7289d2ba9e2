/*
 * Shows the player's currency balances in a small window and tells them how much they are short
 * for an item. Open loads the window once and calls Setup, which stores the item and display flags
 * and starts ShowRoutine; a frame later that lays out the boxes, fills in the balances and checks
 * the item's price. Both CheckCanAfford overloads leave their result in `_canAfford`, which
 * ShowAffordability turns into the sliding notice and the label colours. A currency message
 * rewrites the balances, and MUpdate runs the optional closing timer.
 */
#include "ui/stores/UI_Window_Currency.h"

#include <utility>

#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/GCR.h"
#include "data/catalogue/ExchangeShopDefs.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/IPurchasable.h"
#include "data/defs/PurchasableDef.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/WidgetKit.h"
#include "model/UserInfoMe.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/TweenAnimator.h"
#include "ui/stores/UI_Popup_StoreItem.h"
#include "ui/stores/UI_Shop.h"
#include "ui/framework/SkinManager.h"
#include "util/SharedUtils.h"
#include "world/RoomManager.h"

namespace {

// Being in this level shows the phantom coin box whatever currency the window was opened for.
constexpr const char* kCurrencyWindowPhantomLevel = "52025";

void CurrencyShow(const Engine::Ref<Engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void CurrencyWrite(const Engine::Ref<Engine::UILabel>& label, int32_t value) {
  if (label) label->text = SharedUtils::FormatNumber(value);
}

// The localised name text of a currency with a balance; "" for any other.
const char* CurrencyNameId(CurrencyType currency) {
  // This table also decides which currencies CurrencyHasBalance accepts. Adding a case here
  // therefore sends that currency through the GetBalance paths of both CheckCanAfford overloads;
  // PaintSeeds and Exchange have no case.
  switch (currency) {
    case CurrencyType::Gems: return "20462";
    case CurrencyType::Sapphires: return "20461";
    case CurrencyType::Tickets: return "38739";
    case CurrencyType::PhantomCoins: return "52701";
    case CurrencyType::EcoCredits: return "62394";
    default: return "";
  }
}

bool CurrencyHasBalance(CurrencyType currency) { return CurrencyNameId(currency)[0] != '\0'; }

// Forward plays towards the tween's end point, false plays it back. An object without a position
// tween is left as it is.
void CurrencyPlayTween(const Engine::Ref<Engine::GameObject>& object, bool forward) {
  if (!object) return;
  if (auto* tween = object->GetComponent<Engine::UITweenPosition>()) tween->Play(forward);
}

}  // namespace

Engine::MemberTable UI_Window_Currency::MakeMemberTable() {
  using W = UI_Window_Currency;
  return Engine::MemberTableBuilder<W>("UI_Window_Currency")
      .Base<KVRTWindow>()
      .Field("groupOnOff", &W::groupOnOff)
      .Field("bg", &W::bg)
      .Field("grid", &W::grid)
      .Field("groupGems", &W::groupGems)
      .Field("labelGems", &W::labelGems)
      .Field("groupSapphires", &W::groupSapphires)
      .Field("labelSapphires", &W::labelSapphires)
      .Field("groupTickets", &W::groupTickets)
      .Field("labelTickets", &W::labelTickets)
      .Field("groupPhantomTokens", &W::groupPhantomTokens)
      .Field("labelPhantomTokens", &W::labelPhantomTokens)
      .Field("groupPaintseeds", &W::groupPaintseeds)
      .Field("labelPaintseeds", &W::labelPaintseeds)
      .Field("groupEcoCredits", &W::groupEcoCredits)
      .Field("labelEcoCredits", &W::labelEcoCredits)
      .Field("groupTextureExchange", &W::groupTextureExchange)
      .Field("textureExchange", &W::textureExchange)
      .Field("labelExchange", &W::labelExchange)
      .Field("groupTween", &W::groupTween)
      .Field("groupCantAfford", &W::groupCantAfford)
      .Field("labelCantAfford", &W::labelCantAfford)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Window_Currency);

// Clears the shared instance if it still points here, so a window that has since taken its place
// stays registered.
UI_Window_Currency::~UI_Window_Currency() {
  if (_instance.get() == this) _instance = nullptr;
}

void UI_Window_Currency::Open(CurrencyType currency, bool stretch, float autoClose, CurrencyWindowFormat format,
                              std::shared_ptr<IPurchasable> item) {
  Dbg::Log("Currency Open Called");
  // There is one currency window at a time. A call made while it exists is dropped, and its
  // currency, timer and item are not applied to the open window.
  if (_instance || KVRTWindowManager::GetWindow(_windowId)) return;
  GCR* gcr = GCR::instance();
  if (!gcr) return;
  // The callback owns the item, which keeps it alive while the window loads, and Setup runs once
  // the window can be found by its id.
  gcr->StartCoroutine(KVRTWindowManager::OpenBundledWindow(
      _windowId,
      [currency, stretch, autoClose, format, item = std::move(item)](KVRTWindow*) {
        if (auto* window = KVRTWindowManager::GetWindow<UI_Window_Currency>(_windowId))
          window->Setup(currency, stretch, autoClose, format, item);
      },
      &KVRTWindowManager::FindWindowOf<UI_Window_Currency>));
}

void UI_Window_Currency::Setup(CurrencyType currency, bool stretch, float autoClose, CurrencyWindowFormat format,
                               std::shared_ptr<IPurchasable> item) {
  // 1.
  _purchasableDef = std::move(item);
  // Decides the ticket box and also the unstretched width in ToggleStretch, so it has to be set
  // before the routine starts.
  _showTickets = SharedUtils::IsSummerCarnival();
  // The phantom coin flag is set after this start. That works because ShowRoutine yields before it
  // reads any field of the window; keep that yield ahead of those reads.
  if (GCR* gcr = GCR::instance()) gcr->StartCoroutine(ShowRoutine(this, currency, stretch));
  // 2.
  _showPhantomTokens = currency == CurrencyType::PhantomCoins ||
                       RoomManager::currentLevelID.value_or("") == kCurrencyWindowPhantomLevel;
  // 3.
  _timer = _autoCloseTime = autoClose;
  // 4.
  if (format == CurrencyWindowFormat::PetShop) {
    // The pet shop format shrinks the whole group to 0.9, narrows the background's own x scale to
    // 0.8 and shrinks the notice to 0.8.
    if (groupTween) groupTween->transform()->SetLocalScale(Engine::Vector3(0.9f, 0.9f, 1));
    if (bg) {
      Engine::Vector3 scale = bg->transform()->localScale();
      scale.x = 0.8f;
      bg->transform()->SetLocalScale(scale);
    }
    if (groupCantAfford) groupCantAfford->transform()->SetLocalScale(Engine::Vector3(0.8f, 0.8f, 1));
    // Changes where the notice comes to rest when ShowAffordability plays it forward.
    if (groupCantAfford)
      if (auto* tween = groupCantAfford->GetComponent<Engine::UITweenPosition>()) tween->to = Engine::Vector3(0, -220, 0);
    Dbg::Log("Not NULL");
  }
}

Engine::Routine UI_Window_Currency::ShowRoutine(Engine::Ref<UI_Window_Currency> window, CurrencyType currency,
                                                bool stretch) {
  // 1. The fitting room keeps the window unstretched.
  const KVRTWindow* fitting = KVRTWindowManager::GetWindow("UI_Window_FittingRoom");
  if (fitting && fitting->IsOpenOrOpening()) stretch = false;
  // Lets Setup finish first. The window can be destroyed during this frame, so it is fetched from
  // the ref afterwards.
  co_yield nullptr;
  UI_Window_Currency* w = window.get();
  if (!w) co_return;
  // 2.
  if (GCR* gcr = GCR::instance()) gcr->StartCoroutine(SetSkin(window, currency));
  w->ToggleStretch(stretch);
  w->RefreshBalances();
  // MAwake hid this group. It comes back after layout and balances are done, so the player does
  // not see the template's values.
  CurrencyShow(w->groupOnOff, true);
  // 3.
  CurrencyShow(w->groupTickets, w->_showTickets);
  CurrencyShow(w->groupPhantomTokens, w->_showPhantomTokens);
  const UI_Popup_StoreItem* popup = UI_Popup_StoreItem::instance();
  // The eco credit box follows the item in the store item popup, not the currency this window was
  // opened with.
  const bool ecoItem = popup && popup->purchasableDef() &&
                       popup->purchasableDef()->CurrencyType() == CurrencyType::EcoCredits;
  CurrencyShow(w->groupEcoCredits, ecoItem);
  // 4.
  if (currency == CurrencyType::PaintSeeds) {
    // Must come after the ticket and eco credit decisions above, because it overrides them.
    for (const auto& group : {w->groupGems, w->groupSapphires, w->groupTickets, w->groupEcoCredits})
      CurrencyShow(group, false);
    CurrencyShow(w->groupPaintseeds, true);
  }
  // 5. The exchange box.
  const PurchasableDef* shared = w->_purchasableDef ? w->_purchasableDef->sharedPurchasableDef() : nullptr;
  // Without an item, or with one that has no shared def, this is false and the exchange box is
  // hidden. The ExchangeInfo read below depends on it being true.
  const bool exchangeable = shared && shared->IsExchangableItem();
  CurrencyShow(w->groupTextureExchange, exchangeable);
  if (exchangeable && w->labelExchange)
    w->labelExchange->text = SharedUtils::FormatNumber(shared->ExchangeInfo->InventoryCount());
  // 6.
  w->CheckCanAfford(w->_purchasableDef);
}

// Runs as its own coroutine so that the skin download does not hold up the balances. Sapphires get
// the sapphire skin and other currencies the gem skin; with no skin name set the window keeps its
// present look.
Engine::Routine UI_Window_Currency::SetSkin(Engine::Ref<UI_Window_Currency> window, CurrencyType currency) {
  SkinManager* skins = SkinManager::instance();
  UI_Window_Currency* w = window.get();
  if (!skins || !w) co_return;
  const std::string& skin = currency == CurrencyType::Sapphires ? skins->skinSapphires : skins->skinGems;
  if (!skin.empty()) co_yield KVRTWindow::DownloadAndSetSkin(skin, w->gameObject());
}

// Writes hidden boxes as well, so a box that is switched on afterwards already has its number.
void UI_Window_Currency::RefreshBalances() {
  CurrencyWrite(labelGems, UserInfo::Me::Gems);
  CurrencyWrite(labelSapphires, UserInfo::Me::Sapphires);
  CurrencyWrite(labelTickets, UserInfo::Me::Tickets);
  CurrencyWrite(labelPhantomTokens, UserInfo::Me::PhantomCoins);
  CurrencyWrite(labelPaintseeds, UserInfo::Me::PaintSeeds);
  CurrencyWrite(labelEcoCredits, UserInfo::Me::EcoCredits);
}

// The message is just a signal: the new amounts are read from UserInfo::Me.
void UI_Window_Currency::OnCurrencyUpdate(Message& /*message*/) { RefreshBalances(); }

Engine::UILabel* UI_Window_Currency::LabelOf(CurrencyType currency) const {
  switch (currency) {
    case CurrencyType::Gems: return labelGems.get();
    case CurrencyType::Sapphires: return labelSapphires.get();
    case CurrencyType::Tickets: return labelTickets.get();
    case CurrencyType::PhantomCoins: return labelPhantomTokens.get();
    case CurrencyType::EcoCredits: return labelEcoCredits.get();
    case CurrencyType::Exchange: return labelExchange.get();
    default: return nullptr;
  }
}

// Expects `_canAfford` to be up to date for the item, so callers set it first. `colourLabel` says
// whether a shortfall may turn the currency's label red.
void UI_Window_Currency::ShowAffordability(CurrencyType currency, bool colourLabel) {
  // 4.
  if (_canAfford) {
    // Plays the notice back to its start without deactivating it.
    CurrencyPlayTween(groupCantAfford, false);
  } else {
    // The group starts inactive from MAwake and has to be switched on before its tween is played.
    CurrencyShow(groupCantAfford, true);
    CurrencyPlayTween(groupCantAfford, true);
  }
  // 5.
  if (currency == CurrencyType::PaintSeeds) return;
  // Every label goes back to black first; otherwise the red of an earlier item in another currency
  // would remain beside the new one.
  for (const auto& label : {labelGems, labelSapphires, labelTickets, labelPhantomTokens, labelPaintseeds,
                            labelEcoCredits, labelExchange})
    if (label) label->color = Engine::Color(0, 0, 0, 1);
  if (!colourLabel || _canAfford) return;
  if (Engine::UILabel* label = LabelOf(currency)) label->color = Engine::Color(1, 0, 0, 1);
}

// Checks the price of a single item. A null item leaves the notice, the colours and the last
// result as they were.
void UI_Window_Currency::CheckCanAfford(const std::shared_ptr<IPurchasable>& item) {
  // 1.
  if (!item) return;
  // 2.
  _canAfford = UserInfo::Me::CanAfford(item.get());
  const CurrencyType currency = item->CurrencyType();
  // 3.
  if (!_canAfford) {
    const PurchasableDef* shared = item->sharedPurchasableDef();
    int32_t shortfall = 0;
    std::string nameId = CurrencyNameId(currency);
    if (currency == CurrencyType::Exchange) {
      const ExchangeShopEntryDef* entry = shared ? shared->ExchangeInfo.get() : nullptr;
      // Exchange items are paid for with another inventory item, so the count held stands in for a
      // balance: a cost of 5 with 2 held is a shortfall of 3. Without an entry the count is taken
      // as 0.
      shortfall = item->GetCost() - (entry ? entry->InventoryCount() : 0);
      nameId = entry ? entry->LocalizedCurrencyNameID() : std::string();
    } else if (CurrencyHasBalance(currency)) {
      // For example, a cost of 500 against a balance of 350 gives 150.
      shortfall = item->GetCost() - UserInfo::Me::GetBalance(currency);
    }
    // With no currency name or no shortfall there is no sentence to show, and the method ends
    // before the notice or colours change.
    if (nameId.empty() || shortfall == 0) return;
    if (labelCantAfford) {
      const std::string itemName = shared ? const_cast<PurchasableDef*>(shared)->GetLocalizedName() : std::string();
      // The text takes the shortfall, the currency name and the item name in that order; the
      // overload below must pass them the same way.
      labelCantAfford->text =
          LocalizationChartData::Format("39072", {shortfall, LocalizationChartData::Get(nameId), itemName});
    }
  }
  ShowAffordability(currency, true);
}

// Same check for several of one item. At a cost of 250 and an amount of 3 the total is 750, so a
// balance of 600 is too little and the text reports 150.
void UI_Window_Currency::CheckCanAfford(const std::shared_ptr<IPurchasable>& item, int32_t amount) {
  if (!item) return;
  const CurrencyType currency = item->CurrencyType();
  const int32_t total = item->GetCost() * amount;
  if (CurrencyHasBalance(currency)) _canAfford = UserInfo::Me::GetBalance(currency) >= total;
  if (!_canAfford) {
    if (!CurrencyHasBalance(currency)) return;
    const int32_t balance = UserInfo::Me::GetBalance(currency);
    if (total == balance) return;
    if (labelCantAfford) {
      const PurchasableDef* shared = item->sharedPurchasableDef();
      const std::string itemName = shared ? const_cast<PurchasableDef*>(shared)->GetLocalizedName() : std::string();
      labelCantAfford->text = LocalizationChartData::Format(
          "39072", {total - balance, LocalizationChartData::Get(CurrencyNameId(currency)), itemName});
    }
  }
  // Unlike the single-item check, this one does not colour the exchange label red.
  ShowAffordability(currency, currency != CurrencyType::Exchange);
}

// Tweens the group's scale, world position or local position to x, y, z. The getter and setter go
// through a ref, so a step that runs after the transform is gone does nothing.
void UI_Window_Currency::EditWindow(float x, float y, float z, float tweenTime, EditWindowEnum what) {
  if (!groupTween) return;
  Engine::Ref<Engine::Transform> target(groupTween->transform());
  const Engine::TweenValue end{{x, y, z, 0}};
  auto get = [target, what]() -> Engine::TweenValue {
    Engine::Transform* t = target.get();
    if (!t) return {};
    // A value other than Scale or PositionWorld is treated as a local position, here and in the
    // setter, which must agree or the tween would start from the wrong place.
    const Engine::Vector3 v = what == EditWindowEnum::Scale           ? t->localScale()
                              : what == EditWindowEnum::PositionWorld ? t->position()
                                                                      : t->localPosition();
    return Engine::TweenValue{{v.x, v.y, v.z, 0}};
  };
  auto set = [target, what](const Engine::TweenValue& v) {
    Engine::Transform* t = target.get();
    if (!t) return;
    const Engine::Vector3 at(v.v[0], v.v[1], v.v[2]);
    if (what == EditWindowEnum::Scale) t->SetLocalScale(at);
    else if (what == EditWindowEnum::PositionWorld) t->SetPosition(at);
    else t->SetLocalPosition(at);
  };
  // The 3 is the number of components in use; the fourth slot of the value stays 0.
  Engine::Tween::To(get, set, end, 3, tweenTime)->SetTarget(groupTween.get());
}

// False applies a fixed size: 1208 wide with cells of 400 when tickets are shown, 918 with cells
// of 500 when not. True leaves both sizes as they are.
void UI_Window_Currency::ToggleStretch(bool value) {
  if (!bg) return;
  if (!value) {
    bg->width = _showTickets ? 1208 : 918;
    if (grid) grid->cellWidth = _showTickets ? 400.0f : 500.0f;
  }
  // Has to follow the cell width change, so that the boxes are placed with the new spacing.
  if (grid) grid->Reposition();
  // Switching the object off and on sends its components through disable and enable after the
  // width change.
  bg->gameObject()->SetActive(false);
  bg->gameObject()->SetActive(true);
}

// Slides the group to a local y of 150 when out and back to 36 otherwise, in half a second. Just y
// is tweened, in the first slot; x and z are read afresh at each step, so changes made to them
// elsewhere survive.
void UI_Window_Currency::TweenOut(bool value) {
  if (!groupTween) return;
  Engine::Ref<Engine::Transform> target(groupTween->transform());
  Engine::Tween::To(
      [target]() -> Engine::TweenValue {
        return Engine::TweenValue{{target ? target->localPosition().y : 0.0f, 0, 0, 0}};
      },
      [target](const Engine::TweenValue& v) {
        if (Engine::Transform* t = target.get()) {
          Engine::Vector3 at = t->localPosition();
          at.y = v.v[0];
          t->SetLocalPosition(at);
        }
      },
      Engine::TweenValue{{value ? 150.0f : 36.0f, 0, 0, 0}}, 1, 0.5f)
      ->SetEase(Engine::Ease::InOutCubic)
      .SetTarget(groupTween.get());
}

void UI_Window_Currency::MAwake() {
  KVRTWindow::MAwake();
  _instance = this;
  // The flag pairs this registration with the removal in MOnDestroy and keeps a repeated call from
  // adding the listener twice.
  if (!listening_) {
    CoreMessageManager::AddListener("OnCurrencyUpdate", this, &UI_Window_Currency::OnCurrencyUpdate);
    listening_ = true;
  }
  CurrencyShow(groupOnOff, false);
  CurrencyShow(groupCantAfford, false);
}

void UI_Window_Currency::MUpdate() {
  KVRTWindow::MUpdate();
  // Covers both a window without a timer and one whose timer has run out, so Close is called once.
  // With a time of 3 and frames of 0.5 seconds, it closes on the sixth frame.
  if (_timer <= 0) return;
  _timer -= Engine::Time::deltaTime();
  if (_timer <= 0) Close(true, true);
}

void UI_Window_Currency::MOnDestroy() {
  KVRTWindow::MOnDestroy();
  // The listener was registered with this window's pointer, so it must be removed before the
  // window goes, or a later currency message would reach a destroyed object.
  if (listening_) {
    CoreMessageManager::RemoveListener("OnCurrencyUpdate", this, &UI_Window_Currency::OnCurrencyUpdate);
    listening_ = false;
  }
  if (_instance.get() == this) _instance = nullptr;
}
