/*
 * Keeps a window's rows in step with the buddy manager. Opening binds the close button, registers
 * the window as the current one and builds the rows; after that each update compares the manager's
 * entry count with the count taken at the last fill and rebuilds on a difference. A rebuild
 * destroys the old rows, sorts a filtered copy of the buddies and makes new rows, so no row is
 * ever updated in place.
 */
#include "ui/social/UI_BuddyList.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/logging/Dbg.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/WidgetKit.h"
#include "model/UserInfo.h"
#include "social/BuddyInfo.h"
#include "social/BuddyManager.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/hud/UI_HUD.h"
#include "util/InvariantNumber.h"

namespace {

// A buddy without a user record falls back to the name stored on the buddy itself, so sorting and
// labelling work before that record exists.
std::string BuddyRowName(const BuddyInfo& buddy) {
  return buddy.user ? buddy.user->GetUserName(true) : buddy.userName;
}

// Favourites first, then online before offline, then by display name (ordinal).
bool BuddyRowBefore(const std::shared_ptr<BuddyInfo>& a, const std::shared_ptr<BuddyInfo>& b) {
  // A later key counts only when the earlier ones tie: an offline favourite "Zed" precedes an
  // online non-favourite "Amy". The byte-wise name comparison puts "Zoe" before "amy".
  if (a->isFavorite() != b->isFavorite()) return a->isFavorite();
  if (a->IsOnline() != b->IsOnline()) return a->IsOnline();
  return BuddyRowName(*a) < BuddyRowName(*b);
}

}  // namespace

void UI_BuddyList::OnOpen() {
  BindButtons();
  KVRTWindow::OnOpen();
  instance_ = this;
  FillList();
  if (UI_HUD* hud = UI_HUD::instance()) hud->Loading(false);
  std::string shown;
  for (const std::string& row : RowTexts()) shown += (shown.empty() ? "" : ", ") + row;
  Dbg::Log("#Social# Buddy list shows " + Invariant::ToString(static_cast<int32_t>(rows_.size())) + " buddies: " +
           shown);
}

void UI_BuddyList::OnClose() {
  KVRTWindow::OnClose();
  ClearRows();
  shownCount_ = 0;
  // Clears the pointer only if it still names this window, so a newer window that has registered
  // itself stays registered.
  if (instance_.get() == this) instance_ = nullptr;
  Dbg::Log("#Social# Buddy list closed");
}

void UI_BuddyList::MOnDestroy() {
  KVRTWindow::MOnDestroy();
  if (instance_.get() == this) instance_ = nullptr;
}

void UI_BuddyList::MUpdate() {
  KVRTWindow::MUpdate();
  // Only the number of entries is compared; a change that keeps it, such as a buddy coming online,
  // needs its own call to FillList.
  if (instance_.get() == this && BuddyManager::Buddies().size() != shownCount_) FillList();
}

void UI_BuddyList::ClearRows() {
  for (const auto& row : rows_)
    if (row) Engine::Object::Destroy(row.get());
  rows_.clear();
}

void UI_BuddyList::FillList() {
  ClearRows();
  std::vector<std::shared_ptr<BuddyInfo>> buddies;
  for (const auto& [name, buddy] : BuddyManager::Buddies())
    if (buddy) buddies.push_back(buddy);
  // Takes the manager's raw size, null entries included, because MUpdate compares against that
  // same figure. Counting the filtered list instead would refill on each update while a null entry
  // exists.
  shownCount_ = BuddyManager::Buddies().size();
  std::stable_sort(buddies.begin(), buddies.end(), BuddyRowBefore);
  Engine::Transform* parent = grid ? grid->transform() : transform();
  for (const auto& buddy : buddies) {
    Engine::GameObject* row = buddyTemplate ? Engine::GameObject::Instantiate(*buddyTemplate.get(), parent)
                                            : Engine::GameObject::Create("BuddyRow");
    if (!buddyTemplate) row->transform()->SetParent(parent, false);
    row->SetName(BuddyRowName(*buddy));
    row->SetActive(true);
    if (auto* label = row->GetComponentInChildren<Engine::UILabel>(true))
      label->text = BuddyRowName(*buddy) + (buddy->IsOnline() ? " (online)" : "");
    rows_.emplace_back(row);
  }
  if (labelBuddyCount) labelBuddyCount->text = Invariant::ToString(static_cast<int32_t>(buddies.size()));
  if (grid) grid->repositionNow = true;
}

std::vector<std::string> UI_BuddyList::RowTexts() const {
  std::vector<std::string> texts;
  for (const auto& row : rows_) {
    if (!row) continue;
    const auto* label = row->GetComponentInChildren<Engine::UILabel>(true);
    texts.push_back(label ? label->text : row->name());
  }
  return texts;
}

void UI_BuddyList::BtnClicked_Close() { KVRTWindowManager::CloseWindow(_windowId, true, false); }

void UI_BuddyList::BindButtons() {
  // The flag keeps a reopened window from adding a second click handler, and is set only once
  // there is a game object to search.
  if (buttonsBound_ || !gameObject()) return;
  buttonsBound_ = true;
  const Engine::Ref<UI_BuddyList> self(this);
  for (Engine::UIButton* button : gameObject()->GetComponentsInChildren<Engine::UIButton>(true))
    if (button->gameObject()->name() == "btn_Close")
      button->onClick.Add([self] {
        if (UI_BuddyList* w = self.get()) w->BtnClicked_Close();
      });
}

Engine::MemberTable UI_BuddyList::MakeMemberTable() {
  using W = UI_BuddyList;
  return Engine::MemberTableBuilder<W>("UI_BuddyList")
      .Base<KVRTWindow>()
      .Field("grid", &W::grid)
      .Field("buddyTemplate", &W::buddyTemplate)
      .Field("labelBuddyCount", &W::labelBuddyCount)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_BuddyList);
