#pragma once
// The accessory lists of the clothing replies, read into the player model.
//
// Avatar list: a count, then per item an accessory def id and the clothing record. The user's
// accessory list is replaced; another player's avatar first loses what it wore and then wears
// every listed item; for the local player each item is followed by the '|'-separated ids of
// the local avatars that wear it. With fits, a count of fit texts follows, filed under the
// avatar's def id (another player's fits are cleared first). A def id the chart lacks is logged
// and ends the read: the rest of the list and the fits stay unread, what was read stays.
//
// Pet list: the same with the pet accessory chart, the user's pet accessories (none added
// without a user), the local player's pets and no fits.
#include <memory>

class AvatarInfo;
class PetInfo;
class UserInfo;
class XtReader;

class ClothingItemReader {
 public:
  static void CreateAvatarItemsFromData(XtReader& reader, const std::shared_ptr<UserInfo>& user,
                                        const std::shared_ptr<AvatarInfo>& avatar, bool readFits);
  static void CreatePetItemsFromData(XtReader& reader, const std::shared_ptr<UserInfo>& user,
                                     const std::shared_ptr<PetInfo>& pet);
};
