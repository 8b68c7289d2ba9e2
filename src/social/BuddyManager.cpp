#include "social/BuddyManager.h"

#include "social/BuddyInfo.h"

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

void BuddyManager::Clear() { buddies_.clear(); }
