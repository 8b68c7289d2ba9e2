#include "net/connection/AccountListItem.h"

#include <nlohmann/json.hpp>

#include "model/AvatarInfo.h"
#include "model/ItemDefs.h"
#include "model/PetInfo.h"
#include "model/UserFitData.h"
#include "util/Base64.h"

namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

AccountListItem::AccountListItem(std::string username, int32_t flags, std::string avatar, std::string pet,
                                 std::string pet2, std::string fitCheck, std::string token)
    : Username(std::move(username)),
      Token(std::move(token)),
      AvatarBase64(std::move(avatar)),
      PetPrimaryBase64(std::move(pet)),
      PetSecondaryBase64(std::move(pet2)),
      FitCheckBase64(std::move(fitCheck)),
      Flags(flags),
      _fitCheckJson(Base64::Decode(FitCheckBase64)) {}

bool AccountListItem::NameEquals(const std::string& name) const {
  if (name.size() != Username.size()) return false;
  for (size_t i = 0; i < name.size(); ++i)
    if (AsciiLower(name[i]) != AsciiLower(Username[i])) return false;
  return true;
}

void AccountListItem::ClearToken() {
  if (!IsGuest()) Token.clear();
}

std::shared_ptr<AvatarInfo> AccountListItem::GetAvatarInfo(Accessories& clothing) const {
  if (AvatarBase64.empty()) return nullptr;
  return AvatarInfo::FromBase64String(AvatarBase64, HasItemUpgrades(), HasAttributes(), HasCustomData(),
                                      HasGummyFlavor(), HasSweetHeartFlavor(), HasSelectedUpgrade(), clothing);
}

std::shared_ptr<PetInfo> AccountListItem::PetFrom(const std::string& look, Accessories& clothing) const {
  if (look.empty()) return nullptr;
  return PetInfo::FromBase64String(look, HasItemUpgrades(), HasAttributes(), HasGummyFlavor(), HasSweetHeartFlavor(),
                                   clothing);
}

std::shared_ptr<PetInfo> AccountListItem::GetPetInfoPrimary(Accessories& clothing) const {
  return PetFrom(PetPrimaryBase64, clothing);
}

std::shared_ptr<PetInfo> AccountListItem::GetPetInfoSecondary(Accessories& clothing) const {
  return PetFrom(PetSecondaryBase64, clothing);
}

std::shared_ptr<UserFitData> AccountListItem::GetUserFitData(const std::string& avatarDefId) const {
  if (_fitCheckJson.empty()) return nullptr;
  const nlohmann::ordered_json json = nlohmann::ordered_json::parse(_fitCheckJson, nullptr, false);
  if (!json.is_object() || !json.contains(avatarDefId)) return nullptr;
  auto fits = std::make_shared<UserFitData>();
  fits->FromJson(json);
  return fits;
}

std::string AccountListItem::GetUsernameForDisplay() const {
  return IsGuest() ? ItemDefs::LocalizedString("20970") : Username;
}
