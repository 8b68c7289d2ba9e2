/*
 * Lays out item objects on concentric rings and runs the menu's open and close cycle. `MStart`
 * builds the anchors and looks up the tweens; after that `Toggle` does every state change, with
 * `Open` and `Close` as guarded ways into it. `Toggle` flips the open flag at once, starts the
 * tween and leaves the completion step to a waiter, so a menu can be logically closed while its
 * items are still visible. Item clicks pass through `OnItemSelected`. The item buttons poll their
 * parent menu each frame for the def id being worn and tint themselves to match.
 */
#include "ui/customize/UIRingMenu.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "content/BundleEnums.h"
#include "content/cache/CoreObjectCacheManager.h"
#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "core/routines/WaitController.h"
#include "core/routines/Waiter.h"
#include "data/charts/GlobalChartData.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "model/AvatarInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "ui/customize/UI_AvatarCustomizer.h"
#include "ui/customize/UI_AvatarViewer.h"
#include "ui/framework/UIUtils.h"
#include "ui/framework/TweenAnimator.h"
#include "world/ConditionalEventManager.h"

namespace {

void ShowRingObject(Engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

// The tween of `id` that ends last (duration plus delay; the first of equal ones).
Engine::TweenPtr LongestRingTween(const std::string& id) {
  // "0" is the id that stands for no animation, and `Toggle` tests for it too; an empty id finds
  // no tween either.
  if (id.empty() || id == "0") return nullptr;
  Engine::TweenPtr best;
  float bestLength = 0;
  // Delay counts towards the length: 0.3 s after a 0.2 s delay (0.5) beats 0.4 s with none.
  for (const Engine::TweenPtr& t : Engine::TweenLibrary::TweensById(Engine::TweenId(id))) {
    const float length = t->Duration(false) + t->Delay();
    if (!best || length > bestLength) {
      best = t;
      bestLength = length;
    }
  }
  return best;
}

// Sine gives x and cosine y, so angle 0 points straight up and growing angles run clockwise. At
// radius 200 a quarter turn lands on (200, 0).
Engine::Vector3 SlotPosition(float radius, float angle) {
  return {radius * std::sin(angle), radius * std::cos(angle), 0};
}

}  // namespace

Engine::MemberTable UIRingMenu::Ring::MakeMemberTable() {
  using R = UIRingMenu::Ring;
  // `anchors` and `rotationRadians` are left out because `InitRings` works them out from the
  // listed fields.
  return Engine::MemberTableBuilder<R>("QXL.UI.UIRingMenu.Ring")
      .Field("maxItems", &R::maxItems)
      .Field("radius", &R::radius)
      .Field("rotation", &R::rotation)
      .Field("populateSequentially", &R::populateSequentially)
      .Field("items", &R::items)
      .Build();
}

Engine::MemberTable UIRingMenu::MakeMemberTable() {
  using M = UIRingMenu;
  return Engine::MemberTableBuilder<M>("QXL.UI.UIRingMenu")
      .Field("ringMenuType", &M::ringMenuType)
      .Field("OpenButton", &M::OpenButton)
      .Field("OptionalCloseButton", &M::OptionalCloseButton)
      .Field("OpenTweenGroup", &M::OpenTweenGroup)
      .Field("CloseTweenGroup", &M::CloseTweenGroup)
      .Field("OpenTweenID", &M::OpenTweenID)
      .Field("CloseTweenID", &M::CloseTweenID)
      .Field("BlockInputDuringTween", &M::BlockInputDuringTween)
      .Field("ItemGroup", &M::ItemGroup)
      .Field("AnchorGroup", &M::AnchorGroup)
      .Field("InnerRadius", &M::InnerRadius)
      .Field("Rings", &M::Rings)
      .Field("CloseOnSelect", &M::CloseOnSelect)
      .Field("onOpenSound", &M::onOpenSound)
      .Field("onCloseSound", &M::onCloseSound)
      .Field("onClickSound", &M::onClickSound)
      .Field("hideButtonOnOpen", &M::hideButtonOnOpen)
      .Field("openSound", &M::openSound)
      .Field("closeSound", &M::closeSound)
      .Field("subMenu", &M::subMenu)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UIRingMenu);

// The open flag, parent link, tweens, events and waiters are deliberately not copied. A shared
// waiter would let the copy's destructor cancel the original's pending completion. A new field
// needs its own line here, or copies silently get its default.
UIRingMenu::UIRingMenu(const UIRingMenu& other)
    : ManagedBehaviour(other),
      ringMenuType(other.ringMenuType),
      OpenButton(other.OpenButton),
      OptionalCloseButton(other.OptionalCloseButton),
      OpenTweenGroup(other.OpenTweenGroup),
      CloseTweenGroup(other.CloseTweenGroup),
      OpenTweenID(other.OpenTweenID),
      CloseTweenID(other.CloseTweenID),
      BlockInputDuringTween(other.BlockInputDuringTween),
      ItemGroup(other.ItemGroup),
      AnchorGroup(other.AnchorGroup),
      InnerRadius(other.InnerRadius),
      Rings(other.Rings),
      CloseOnSelect(other.CloseOnSelect),
      onOpenSound(other.onOpenSound),
      onCloseSound(other.onCloseSound),
      onClickSound(other.onClickSound),
      hideButtonOnOpen(other.hideButtonOnOpen),
      openSound(other.openSound),
      closeSound(other.closeSound),
      subMenu(other.subMenu) {
  // The copied references point at the source menu's anchors, and `PlaceRing` would move those.
  // Until `InitRings` makes new ones, `PlaceRing` does nothing and `Add` refuses items.
  for (Ring& r : Rings) r.anchors.reset();
}

UIRingMenu::~UIRingMenu() { CancelWaiters(); }

// --- start and frames ---

void UIRingMenu::MStart() {
  ManagedBehaviour::MStart();
  const Engine::Ref<UIRingMenu> self(this);
  // Both buttons share the one toggle, so the close button works simply by being shown while the
  // menu is open.
  for (Engine::UIButton* b : {OpenButton.get(), OptionalCloseButton.get()})
    if (b)
      b->onClick.Add([self] {
        if (UIRingMenu* m = self.get()) m->Toggle();
      });
  if (OptionalCloseButton) ShowRingObject(OptionalCloseButton->gameObject(), false);
  InitRings();
  InitTweens();
  if (ItemGroup) ShowRingObject(ItemGroup->gameObject(), false);
  // The parent link is made here, from the parent's side. Before it exists a sub-menu neither
  // hides its parent on opening nor can resolve a member-only colour type.
  if (UIRingMenu* sub = subMenu.get()) {
    sub->SetParentMenu(this);
    if (auto* animator = gameObject()->GetComponent<TweenAnimator>())
      sub->transform()->SetLocalPosition(animator->vec3Value);
  }
}

void UIRingMenu::MUpdate() {
  ManagedBehaviour::MUpdate();
  if (UIRingMenu* sub = subMenu.get()) {
    const UI_AvatarCustomizer* customizer = UI_AvatarCustomizer::instance();
    const bool firstPlay = customizer && customizer->CurrentMode() == UI_AvatarCustomizer::Mode::FPE;
    // Set again every frame, so hiding or showing the sub-menu object from elsewhere does not
    // last. The first-play mode keeps it hidden even while this menu is open.
    ShowRingObject(sub->gameObject(), isOpen_ && !firstPlay);
  }
  if (parentMenu_ && OpenButton) ShowRingObject(OpenButton->gameObject(), !isOpen_);
}

// --- rings ---

float UIRingMenu::GetAngle(const Ring& ring) {
  // A sequential ring with `maxItems` 8 steps 45° however few items it holds, leaving the rest of
  // the circle empty; a spread ring with 3 items steps 120°. A negative `maxItems` counts as 0,
  // and a count of 0 gives step 0 rather than a division by zero.
  const size_t n = ring.populateSequentially ? static_cast<size_t>(std::max(ring.maxItems, 0)) : ring.items.size();
  return n == 0 ? 0.0f : kTwoPi / static_cast<float>(n);
}

float UIRingMenu::GetRingRadius(size_t ring, bool reduce) const {
  // `reduce` asks for the ring before the given one. With radii 50 and 60, ring 1 gives 50 reduced
  // and 60 otherwise; ring 2, one past the end, still gives 60 reduced but 0 otherwise. These are
  // the configured radii, without `InnerRadius` or any summing.
  if (reduce) return ring == 0 || ring > Rings.size() ? 0.0f : Rings[ring - 1].radius;
  return ring < Rings.size() ? Rings[ring].radius : 0.0f;
}

Engine::Transform* UIRingMenu::MakeAnchor(const std::string& name) {
  Engine::GameObject* anchor = Engine::GameObject::Create(name);
  anchor->SetLayer(gameObject()->layer());
  if (AnchorGroup) anchor->transform()->SetParent(AnchorGroup.get(), false);
  // The local transform is reset after parenting, so the anchor starts exactly at the group's
  // centre whatever it had before.
  anchor->transform()->SetLocalPosition({});
  anchor->transform()->SetLocalRotation(Engine::Quaternion::identity());
  anchor->transform()->SetLocalScale(Engine::Vector3::one());
  anchor->AddComponent<Engine::UIWidget>();
  return anchor->transform();
}

// Each call adds one more listener, so an item must pass through here once or a single click would
// select it several times. An item without a button is accepted but can be chosen only through
// `Select`.
void UIRingMenu::ListenToItem(Engine::GameObject* item) {
  auto* button = item ? item->GetComponent<Engine::UIButton>() : nullptr;
  if (!button) return;
  const Engine::Ref<UIRingMenu> self(this);
  const Engine::Ref<Engine::GameObject> sender(item);
  button->onClick.Add([self, sender] {
    if (UIRingMenu* m = self.get()) m->OnItemSelected(sender.get());
  });
}

void UIRingMenu::InitRings() {
  float radius = InnerRadius;
  for (size_t r = 0; r < Rings.size(); ++r) {
    Ring& ring = Rings[r];
    // One empty slot per possible item; `Add` fills missing ones when needed. The clamp matters
    // because a negative count cast to `size_t` would ask for an enormous vector.
    ring.anchors.emplace(static_cast<size_t>(std::max(ring.maxItems, 0)));
    const float step = GetAngle(ring);
    // Must be set before any slot is placed, here or in `PlaceRing`: 90 becomes about 1.571.
    ring.rotationRadians = ring.rotation * kDegToRad;
    if (r >= 1 && !ring.items.empty()) radius += Rings[r - 1].radius;
    for (size_t i = 0; i < ring.items.size() && i < ring.anchors->size(); ++i) {
      Engine::GameObject* item = ring.items[i].get();
      // An empty entry gets no anchor but still uses up its angle, so later items keep their
      // slots.
      if (!item) continue;
      Engine::Transform* anchor = MakeAnchor(std::to_string(r) + "." + std::to_string(i));
      (*ring.anchors)[i] = anchor;
      anchor->SetLocalPosition(SlotPosition(radius, static_cast<float>(i) * step + ring.rotationRadians));
      if (auto* widget = item->GetComponent<Engine::UIWidget>()) {
        item->transform()->SetLocalPosition(anchor->localPosition());
        widget->anchored = true;
        widget->SetEnabled(false);
      }
      ListenToItem(item);
    }
  }
}

void UIRingMenu::PlaceRing(Ring& ring, float radius) {
  if (!ring.anchors) return;
  // The step follows the current count, so in a spread ring one new item moves the others: going
  // from 3 to 4 shifts slot 1 from 120° to 90°. That is why whole rings are placed, not single
  // items.
  const float step = GetAngle(ring);
  for (size_t i = 0; i < ring.items.size(); ++i) {
    const Engine::Vector3 at = SlotPosition(radius, static_cast<float>(i) * step + ring.rotationRadians);
    if (i < ring.anchors->size())
      if (Engine::Transform* anchor = (*ring.anchors)[i].get()) anchor->SetLocalPosition(at);
    if (Engine::GameObject* item = ring.items[i].get()) item->transform()->SetLocalPosition(at);
  }
}

void UIRingMenu::Add(Engine::GameObject* item, bool reposition, bool forceLastRing) {
  if (!item || Rings.empty()) return;
  float radius = InnerRadius;
  size_t r = forceLastRing ? Rings.size() - 1 : 0;
  // Finds the first ring with room, adding up the radii of the filled rings it passes. With
  // `InnerRadius` 200 and a first ring of 8 items and radius 50, the ninth item goes to the second
  // ring at 250.
  for (; r < Rings.size(); ++r) {
    if (static_cast<int32_t>(Rings[r].items.size()) < Rings[r].maxItems) break;
    if (!Rings[r].items.empty()) radius += Rings[r].radius;
  }
  // With no room left the item is dropped without a log entry and not destroyed; it stays with the
  // caller.
  if (r == Rings.size()) return;
  Ring& ring = Rings[r];
  // Reached when items are added before `InitRings` has run. Unlike the other refusals, this one
  // destroys the item, so the caller must not go on using it.
  if (!ring.anchors) {
    Dbg::LogError("Ring anchors is NULL");
    Engine::Object::Destroy(item);
    return;
  }
  ring.items.emplace_back(item);
  const size_t slot = ring.items.size() - 1;
  // Possible when `maxItems` was raised after the anchors were sized: 8 anchors and a new limit of
  // 10 fail at the ninth item. The entry is taken back so the list and anchors stay in step.
  if (slot >= ring.anchors->size()) {
    Dbg::LogError("Too many ring items for anchors");
    ring.items.pop_back();
    return;
  }
  // An anchor left behind by a removed item is reused.
  if (!(*ring.anchors)[slot]) (*ring.anchors)[slot] = MakeAnchor("anchor");
  if (ItemGroup) item->transform()->SetParent(ItemGroup.get(), false);
  if (auto* widget = item->GetComponent<Engine::UIWidget>()) {
    item->transform()->SetLocalScale(Engine::Vector3::one());
    item->transform()->SetLocalRotation(Engine::Quaternion::identity());
    widget->depth = 2;
  }
  ListenToItem(item);
  // Without `reposition` the item stays where it is until the next `Reposition`.
  if (reposition) PlaceRing(ring, radius);
}

void UIRingMenu::Add(const std::vector<Engine::GameObject*>& items) {
  // Placing is put off to a single pass after the last item instead of moving the rings once per
  // item.
  for (Engine::GameObject* item : items) Add(item, false, false);
  Reposition();
}

void UIRingMenu::Remove(Engine::GameObject* item) {
  for (Ring& ring : Rings) {
    auto it = std::find_if(ring.items.begin(), ring.items.end(), [item](const auto& i) { return i.get() == item; });
    if (it == ring.items.end()) continue;
    // The object itself is neither destroyed nor hidden. Items from outer rings do not move in to
    // fill the gap; the remaining ones are just spaced again.
    ring.items.erase(it);
    Reposition();
    return;
  }
}

void UIRingMenu::Reposition() {
  float radius = InnerRadius;
  for (Ring& ring : Rings) {
    PlaceRing(ring, radius);
    // Empty rings take no space. With `InnerRadius` 200, a filled ring of radius 50 and then an
    // empty one, the third ring sits at 250.
    if (!ring.items.empty()) radius += ring.radius;
  }
}

void UIRingMenu::Clear() {
  // Destroys whatever is under the item group, whether or not a ring holds it. Ring items parented
  // elsewhere survive and are merely forgotten.
  if (ItemGroup)
    for (const auto& child : ItemGroup->gameObject()->children()) Engine::Object::Destroy(child.get());
  for (size_t r = Rings.size(); r-- > 0;)
    while (!Rings[r].items.empty()) {
      Rings[r].items.pop_back();
      Reposition();
    }
  InitTweens();
  // Runs after the lists are emptied, so no item gets a second click listener, and leaves fresh
  // slots ready for `Add`.
  InitRings();
}

// --- opening and closing ---

void UIRingMenu::InitTweens() {
  // From here on, equal ids mean one shared tween that closes the menu by running backwards;
  // `Toggle` and `OnCloseAnimComplete` both rely on this.
  if (CloseTweenID.empty()) CloseTweenID = OpenTweenID;
  mLongestOpenTween = LongestRingTween(OpenTweenID);
  mLongestCloseTween = CloseTweenID == OpenTweenID ? mLongestOpenTween : LongestRingTween(CloseTweenID);
}

void UIRingMenu::CancelWaiters() {
  if (openWaiter) openWaiter->Cancel();
  if (closeWaiter) closeWaiter->Cancel();
  openWaiter = nullptr;
  closeWaiter = nullptr;
}

void UIRingMenu::Toggle() {
  // A quick second press must drop the first press's pending completion, or an open could be
  // reported after the menu began to close.
  CancelWaiters();
  if (isOpen_) {
    // With the setting on, a pattern wheel refuses to close while a member-only pattern is
    // selected and the user is not a member; having no user counts as not being one. The first
    // selected button decides.
    if (ringMenuType == ERingMenuType::PATTERNS && GlobalChartData::GetBoolWithDefID(kPatternCloseSetting, false)) {
      for (UI_Btn_RingMenu* b : gameObject()->GetComponentsInChildren<UI_Btn_RingMenu>(true)) {
        if (!b->selected()) continue;
        const auto me = UserInfo::Me::User();
        if (b->isMemberOnly() && !(me && me->isMember())) return;
        break;
      }
    }
    // Cleared before the event, so listeners already see a closed menu and a nested `Close`
    // returns at once.
    isOpen_ = false;
    OnCloseEvent.Invoke();
    CoreAudioManager::PlayUISound(onCloseSound.get());
    if (CloseTweenID == OpenTweenID && OpenTweenID == "0") {
      OnCloseComplete();
    } else {
      // A shared tween is played in reverse; a separate close tween runs forwards.
      if (CloseTweenID == OpenTweenID)
        UIUtils::PlayTweenGroup(Engine::TweenId(OpenTweenID), false, false);
      else
        UIUtils::PlayTweenGroup(Engine::TweenId(CloseTweenID), true, false);
      const float wait = mLongestCloseTween ? mLongestCloseTween->Duration(false) : 0.0f;
      closeWaiter = OV::Waiters::WaitController::DoAfterWait(
          wait,
          [self = Engine::Ref<UIRingMenu>(this)] {
            if (UIRingMenu* m = self.get()) m->OnCloseAnimComplete();
          },
          OV::Waiters::WaiterID(this));
      // Counted independently of the time scale, so slowed or paused game time does not hold up
      // completion.
      closeWaiter->SetUpdateType(OV::Waiters::UpdateType::TimescaleIndependent);
    }
    // The close button goes immediately, while the item group stays visible until
    // `OnCloseComplete` so that the animation can be seen.
    if (OptionalCloseButton) ShowRingObject(OptionalCloseButton->gameObject(), false);
  } else {
    // Undone by `OnCloseComplete`, which shows the parent again once this sub-menu has finished
    // closing.
    if (UIRingMenu* parent = parentMenu_.get()) ShowRingObject(parent->gameObject(), false);
    isOpen_ = true;
    CoreAudioManager::PlayUISound(onOpenSound.get());
    // Shown before the event and the tween, so both work on an active group.
    if (ItemGroup) ShowRingObject(ItemGroup->gameObject(), true);
    OnOpenEvent.Invoke();
    if (OptionalCloseButton) ShowRingObject(OptionalCloseButton->gameObject(), true);
    // An empty id is not "0": it takes the waiter path with a wait of zero, while "0" completes on
    // the spot.
    if (OpenTweenID != "0") {
      UIUtils::PlayTweenGroup(Engine::TweenId(OpenTweenID), true, false);
      const float wait = mLongestOpenTween ? mLongestOpenTween->Duration(false) : 0.0f;
      openWaiter = OV::Waiters::WaitController::DoAfterWait(
          wait,
          [self = Engine::Ref<UIRingMenu>(this)] {
            if (UIRingMenu* m = self.get()) m->OnOpenAnimComplete();
          },
          OV::Waiters::WaiterID(this));
      openWaiter->SetUpdateType(OV::Waiters::UpdateType::TimescaleIndependent);
    } else {
      OnOpenCompleteEvent.Invoke();
    }
  }
  if (hideButtonOnOpen && OpenButton) ShowRingObject(OpenButton->gameObject(), !isOpen_);
}

void UIRingMenu::OnOpenAnimComplete() {
  // A tween running backwards by now means the menu is closing again, so the opening is not
  // reported.
  if (mLongestOpenTween && mLongestOpenTween->IsBackwards()) return;
  OnOpenComplete();
}

// Without a longest close tween the close still completes (the group hidden, a sub-menu's parent
// shown again), where a literal reading would leave it open for good when both ids are equal.
void UIRingMenu::OnCloseAnimComplete() {
  // With a shared id, a tween no longer running backwards means the menu was reopened, and hiding
  // the group would blank an open menu. Separate ids need no such check.
  if (CloseTweenID != OpenTweenID || !mLongestCloseTween || mLongestCloseTween->IsBackwards()) OnCloseComplete();
}

void UIRingMenu::OnCloseComplete() {
  // Listeners run while the item group is still active; it is hidden after them.
  OnCloseCompleteEvent.Invoke();
  if (ItemGroup) ShowRingObject(ItemGroup->gameObject(), false);
  if (UIRingMenu* parent = parentMenu_.get()) ShowRingObject(parent->gameObject(), true);
  ConditionalEventManager::CheckConditionals(1.0f);
}

void UIRingMenu::Open() {
  if (isOpen_) return;
  Toggle();
  // Played on top of `onOpenSound`, which `Toggle` has already started. A press on the open button
  // goes straight to `Toggle` and so skips this second sound.
  CoreAudioManager::PlayUISound(openSound.get());
}

void UIRingMenu::Close() {
  if (!isOpen_) return;
  Toggle();
  CoreAudioManager::PlayUISound(closeSound.get());
  // Harmless for a sub-menu that is not open, since its own `Close` returns first.
  if (UIRingMenu* sub = subMenu.get()) sub->Close();
}

// --- selection ---

void UIRingMenu::OnItemSelected(Engine::GameObject* sender) {
  // Listeners come before the open check, so one that closes the menu also silences the click
  // sound. The event fires even on a closed menu.
  OnSelectEvent.Invoke(sender);
  if (isOpen_ && onClickSound) CoreAudioManager::PlayUISound(onClickSound.get());
  if (CloseOnSelect) Close();
}

void UIRingMenu::Select(Engine::GameObject* item) {
  // Unlike a click, a selection from code needs the menu open and the item held by a ring. The
  // search stops at the first match, so an item listed twice is reported once.
  if (!item || !isOpen_) return;
  for (const Ring& ring : Rings)
    for (const auto& i : ring.items)
      if (i.get() == item) return OnItemSelected(item);
}

std::string UIRingMenu::GetCurrentSelectedDefID() const {
  // The record being customised: the preview stage's avatar record (the pet shop's customisation
  // window, which would come first, is not built).
  const UI_AvatarViewer* viewer = UI_AvatarViewer::instance();
  const std::shared_ptr<AvatarInfo> info = viewer ? viewer->avatarInfo : nullptr;
  if (!info) return {};
  ERingMenuType type = ringMenuType;
  // A member-only wheel has no avatar part of its own and borrows its parent's: under a
  // `COLOR_EYES` menu it reports the eye colour. The lookup goes one level up, so a parent that is
  // also member-only yields an empty id.
  if (type == ERingMenuType::COLOR_BODY_MEMBERONLY) {
    if (!parentMenu_) return {};
    type = parentMenu_->ringMenuType;
  }
  switch (type) {
    case ERingMenuType::COLOR_BODY_PRIMARY: return info->colorBody1DefID();
    case ERingMenuType::COLOR_BODY_SECONDARY: return info->colorBody2DefID();
    case ERingMenuType::COLOR_EYES: return info->colorEyeDefID();
    case ERingMenuType::COLOR_PATTERNS:
    case ERingMenuType::COLOR_BODY_PET_3: return info->colorPatternDefID();
    case ERingMenuType::EYES: return info->eyeDefID();
    case ERingMenuType::PATTERNS: return info->patternDefID();
    default: return {};
  }
}

// --- item button ---

Engine::MemberTable UI_Btn_RingMenu::MakeMemberTable() {
  using B = UI_Btn_RingMenu;
  return Engine::MemberTableBuilder<B>("QXL.UI.UI_Btn_RingMenu")
      .Field("iconRef", &B::iconRef)
      .Field("groupLoading", &B::groupLoading)
      .Field("petGroup", &B::petGroup)
      .Field("petEyeParent", &B::petEyeParent)
      .Field("groupSelected", &B::groupSelected)
      .Field("groupIsMember", &B::groupIsMember)
      .Field("bundleID", &B::bundleID)
      .Field("index", &B::index)
      .Field("defID", &B::defID)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Btn_RingMenu);

// The click handler and the pet-eye and member flags are not copied, so a cloned button needs its
// own `Setup` before it reacts to presses.
UI_Btn_RingMenu::UI_Btn_RingMenu(const UI_Btn_RingMenu& other)
    : ManagedBehaviour(other),
      iconRef(other.iconRef),
      groupLoading(other.groupLoading),
      petGroup(other.petGroup),
      groupSelected(other.groupSelected),
      groupIsMember(other.groupIsMember),
      petEyeParent(other.petEyeParent),
      bundleID(other.bundleID),
      index(other.index),
      defID(other.defID) {}

// Stores the entry without loading its icon. The load starts in `MOnEnable` and reads `bundleID`,
// so call this before the button is enabled.
void UI_Btn_RingMenu::Setup(std::function<void(int32_t)> wheelClicked, std::string bundle, int32_t entryIndex,
                            std::string entryDefID, bool forPetEyes, bool memberOnly) {
  onClicked = std::move(wheelClicked);
  bundleID = std::move(bundle);
  index = entryIndex;
  defID = std::move(entryDefID);
  petEyeButton = forPetEyes;
  isMemberOnly_ = memberOnly;
  ShowRingObject(groupIsMember.get(), memberOnly);
  if (!bundleID.empty()) gameObject()->SetName(bundleID);
}

void UI_Btn_RingMenu::BtnClicked() {
  if (onClicked) onClicked(index);
}

void UI_Btn_RingMenu::Loading(bool on) { ShowRingObject(groupLoading.get(), on); }

void UI_Btn_RingMenu::MOnEnable() {
  ManagedBehaviour::MOnEnable();
  ShowRingObject(petGroup.get(), petEyeButton);
  // The pet-eye model comes from the pet shop's previewed pet, which is not built: pet-eye
  // buttons show no model.
  if (petEyeButton) return;
  // Runs on the shared coroutine host rather than on the button. Every enable starts another load,
  // and without a host the icon is left as it was.
  if (GCR* gcr = GCR::instance()) gcr->StartCoroutine(LoadIcon(Engine::Ref<UI_Btn_RingMenu>(this)));
}

// Static, with the reference passed by value, so the coroutine keeps its own handle instead of a
// raw `this` that could dangle across the wait.
Engine::Routine UI_Btn_RingMenu::LoadIcon(Engine::Ref<UI_Btn_RingMenu> self) {
  if (!self) co_return;
  self->Loading(true);
  Engine::Ref<Engine::Texture2D> loaded;
  if (CoreObjectCacheManager* cache = CoreObjectCacheManager::coreInstance(); cache && !self->bundleID.empty()) {
    // Capturing `loaded` by reference works because it lives in this coroutine's frame, which
    // stays suspended while the load runs.
    Engine::Routine load = cache->GetCachedObject<Engine::Texture2D>(
        self->bundleID, self->gameObject(), BundleLoadType::LoadAsset, BundleQueue::UI,
        [&loaded](Engine::Texture2D* t) { loaded = t; });
    co_yield std::move(load);
  }
  // The button may have been destroyed during the wait, so it is checked again before any member
  // is touched.
  if (!self) co_return;
  if (loaded && self->iconRef) {
    self->iconRef->SetMainTexture(loaded.get());
    self->iconRef->MakePixelPerfect();
  }
  // Also reached when nothing was loaded, so a failed load or an empty bundle id does not leave
  // the loading marker on.
  self->Loading(false);
}

void UI_Btn_RingMenu::MUpdate() {
  ManagedBehaviour::MUpdate();
  // Looked up here until a parent is found; the frame that finds it returns early, so the selected
  // state is first worked out on the next update.
  if (!parentRingMenu_) {
    parentRingMenu_ = GetComponentInParent<UIRingMenu>();
    return;
  }
  // Compared every frame, so a change made anywhere shows without an event. Two empty ids match: a
  // button without a `defID` counts as selected while the menu reports nothing. `Toggle` reads
  // this flag for its pattern check.
  selected_ = parentRingMenu_->GetCurrentSelectedDefID() == defID;
  if (iconRef) iconRef->color = selected_ ? Engine::Color{0, 1, 0, 1} : Engine::Color{1, 1, 1, 1};
}
