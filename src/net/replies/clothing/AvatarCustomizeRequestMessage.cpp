/*
 * Collects the changes for avatars and pets and flattens them into one positional list of strings.
 * AddAvatar and AddPet append entries; ToXtRequest then writes the three new ids and both entry
 * lists through the helpers below. The values carry no names, so each helper has to push its parts
 * in the exact wire order. ToXtRequest changes nothing in the message and can be called
 * repeatedly.
 */
#include "net/replies/clothing/AvatarCustomizeRequestMessage.h"

#include <utility>

#include "util/InvariantNumber.h"

namespace {

using Params = std::vector<std::string>;

void PutInt(Params& out, int32_t value) { out.push_back(Invariant::ToString(value)); }
void PutBool(Params& out, bool value) { out.emplace_back(value ? "1" : "0"); }

// An absent and an empty list both come out as "0"; the ids 7 and 9 become "2", "7", "9".
void PutList(Params& out, const AvatarCustomizeRequestMessage::IdList& list) {
  if (!list) {
    out.emplace_back("0");
    return;
  }
  out.push_back(Invariant::ToString(static_cast<int64_t>(list->size())));
  for (const int32_t id : *list) PutInt(out, id);
}

void PutAppearance(Params& out, const std::optional<AvatarCustomizeRequestMessage::Avatar::Appearance>& a) {
  if (!a) {
    out.emplace_back("0");
    return;
  }
  out.insert(out.end(), {a->colorBody1DefId, a->colorBody2DefId, a->colorPatternDefId, a->colorEyeDefId,
                         a->colorEye2DefId, a->patternDefId, a->eyeDefId});
  PutBool(out, a->hasEyelashes);
  PutBool(out, a->showingTierEffects);
  PutInt(out, a->extraAvatarOptions);
}

void PutAppearance(Params& out, const std::optional<AvatarCustomizeRequestMessage::Pet::Appearance>& a) {
  if (!a) {
    out.emplace_back("0");
    return;
  }
  out.insert(out.end(), {a->colorBody1DefId, a->colorBody2DefId, a->colorEyeDefId, a->eyeDefId});
  PutBool(out, a->showingTierEffects);
  PutInt(out, a->extraAvatarOptions);
}

// The entry count ("0" when the list is absent), then each entry.
template <class Entry, class Id>
void PutEntries(Params& out, const std::optional<std::vector<Entry>>& entries, Id Entry::*id) {
  // The member pointer selects the id field and the type of entry.appearance selects the
  // PutAppearance overload, so one body serves both kinds. One avatar 12 that puts on item 7, with
  // no off list and no appearance, gives "1", "12", "1", "7", "0", "0".
  out.push_back(Invariant::ToString(static_cast<int64_t>(entries ? entries->size() : 0)));
  if (!entries) return;
  for (const Entry& entry : *entries) {
    PutInt(out, entry.*id);
    PutList(out, entry.clothingInvIdsOn);
    PutList(out, entry.clothingInvIdsOff);
    PutAppearance(out, entry.appearance);
  }
}

}  // namespace

void AvatarCustomizeRequestMessage::AddAvatar(int32_t avatarInvId, IdList on, IdList off,
                                              std::optional<Avatar::Appearance> appearance) {
  // The list comes into being with its first entry, so it stays absent when nothing was added.
  if (!avatars) avatars.emplace();
  avatars->push_back({avatarInvId, std::move(on), std::move(off), std::move(appearance)});
}

void AvatarCustomizeRequestMessage::AddPet(int32_t petInvId, IdList on, IdList off,
                                           std::optional<Pet::Appearance> appearance) {
  if (!pets) pets.emplace();
  pets->push_back({petInvId, std::move(on), std::move(off), std::move(appearance)});
}

std::vector<std::string> AvatarCustomizeRequestMessage::ToXtRequest() const {
  Params out;
  PutInt(out, newAvatarInvId);
  PutInt(out, newPetInvIdPrimary);
  PutInt(out, newPetInvIdSecondary);
  PutEntries(out, avatars, &Avatar::avatarInvId);
  PutEntries(out, pets, &Pet::petInvId);
  return out;
}
