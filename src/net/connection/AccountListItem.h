#pragma once
// One saved account of the device: the user name as typed, its refresh token, the compact looks
// of its avatar and pets, the Base64 of its fit JSON and the flags telling which optional parts
// the looks hold. A name with '-' is a guest, which keeps its token whatever happens: it cannot
// log in without one. Two entries are equal when their names match ignoring ASCII case.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AvatarInfo;
class ClothingInfo;
class PetInfo;
class UserFitData;

class AccountListItem {
 public:
  enum Flag : int32_t {
    IsMemberFlag = 1,
    ItemUpgrades = 2,
    Attributes = 4,
    CustomData = 8,
    GummyFlavor = 16,
    FitCheck = 32,
    SelectedUpgrade = 64,
    SweetHeartFlavor = 128,
  };
  using Accessories = std::vector<std::shared_ptr<ClothingInfo>>;

  // Throws std::invalid_argument when the fit check is no Base64.
  AccountListItem(std::string username, int32_t flags, std::string avatar, std::string pet, std::string pet2,
                  std::string fitCheck, std::string token);

  std::string Username;
  std::string Token;
  std::string AvatarBase64;
  std::string PetPrimaryBase64;
  std::string PetSecondaryBase64;
  std::string FitCheckBase64;
  int32_t Flags = 0;
  bool SaveToken = true;

  bool IsGuest() const { return Username.find('-') != std::string::npos; }
  bool Equals(const AccountListItem& other) const { return NameEquals(other.Username); }
  bool NameEquals(const std::string& name) const;
  // Non-guests forget their token.
  void ClearToken();
  // The token as stored: the token when kept or a guest, else "-1".
  std::string StoredToken() const { return SaveToken || IsGuest() ? Token : "-1"; }

  bool IsMember() const { return Has(IsMemberFlag); }
  bool HasItemUpgrades() const { return Has(ItemUpgrades); }
  bool HasAttributes() const { return Has(Attributes); }
  bool HasCustomData() const { return Has(CustomData); }
  bool HasGummyFlavor() const { return Has(GummyFlavor); }
  bool HasFitCheck() const { return Has(FitCheck); }
  bool HasSelectedUpgrade() const { return Has(SelectedUpgrade); }
  bool HasSweetHeartFlavor() const { return Has(SweetHeartFlavor); }

  // None without a stored look (or one that does not read); the worn clothing goes to `clothing`.
  std::shared_ptr<AvatarInfo> GetAvatarInfo(Accessories& clothing) const;
  std::shared_ptr<PetInfo> GetPetInfoPrimary(Accessories& clothing) const;
  std::shared_ptr<PetInfo> GetPetInfoSecondary(Accessories& clothing) const;
  // None without fit JSON, when it is unreadable or has no member for the avatar def id.
  std::shared_ptr<UserFitData> GetUserFitData(const std::string& avatarDefId) const;
  // The localised guest label "20970" for a guest, else the name.
  std::string GetUsernameForDisplay() const;
  const std::string& FitCheckJson() const { return _fitCheckJson; }

 private:
  bool Has(Flag flag) const { return (Flags & flag) != 0; }
  std::shared_ptr<PetInfo> PetFrom(const std::string& look, Accessories& clothing) const;

  std::string _fitCheckJson;
};
