#include "social/PackManager.h"

#include "model/UserInfoMe.h"
#include "social/PackInfo.h"

void PackManager::AssignPack(const std::shared_ptr<PackInfo>& pack) {
  if (!pack) return;
  myPack_ = pack;
  packs_[pack->packId] = pack;
  if (const auto me = UserInfo::Me::User()) me->CurrentPackCrestInfo = pack->crest;
}

std::shared_ptr<PackInfo> PackManager::GetPack(int32_t packId) {
  const auto it = packs_.find(packId);
  return it == packs_.end() ? nullptr : it->second;
}

void PackManager::Clear() {
  myPack_.reset();
  packs_.clear();
}
