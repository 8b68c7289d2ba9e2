#include "social/BuddyManager.h"

#include "social/BuddyInfo.h"

#include <utility>

bool BuddyManager::IsBuddy(const std::string& userName) { return buddies_.count(userName) != 0; }

std::shared_ptr<BuddyInfo> BuddyManager::GetBuddyByUserName(const std::string& userName) {
  const auto it = buddies_.find(userName);
  return it == buddies_.end() ? nullptr : it->second;
}

bool BuddyManager::IsFavorite(const std::string& userName) {
  const auto buddy = GetBuddyByUserName(userName);
  return buddy && buddy->isFavorite;
}

void BuddyManager::SetBuddies(const std::vector<std::shared_ptr<BuddyInfo>>& buddies) {
  buddies_.clear();
  for (const auto& buddy : buddies) AddBuddy(buddy);
}

void BuddyManager::AddBuddy(const std::shared_ptr<BuddyInfo>& buddy) {
  if (buddy) buddies_[buddy->userName] = buddy;
}

void BuddyManager::RemoveBuddy(const std::string& userName) { buddies_.erase(userName); }

void BuddyManager::RenameBuddy(const std::string& oldName, const std::string& newName) {
  auto node = buddies_.extract(oldName);
  if (node.empty()) return;
  node.mapped()->userName = newName;
  node.mapped()->moderatedUserName = newName;
  node.key() = newName;
  buddies_.insert_or_assign(newName, std::move(node.mapped()));
}

void BuddyManager::Clear() { buddies_.clear(); }
