/*
 * Keeps a table of accessory fits by animal and accessory, reads and writes them as text, and
 * turns their whole-number steps into engine scale, position and rotation. Fits loaded from text
 * or JSON enter without a look at the item chart, while SetUserFit and the normal GetUserFit check
 * that the accessory can be fitted. GetActiveUserFitJson joins the parts: it asks the feature
 * switches, walks the worn accessories and writes out the fits found for them.
 */
#include "model/UserFitData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/logging/Dbg.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "model/AvatarInfo.h"
#include "model/ClothingInfo.h"
#include "model/ItemDefs.h"
#include "model/RecordSession.h"
#include "model/UserInfo.h"
#include "util/InvariantNumber.h"

namespace {

float Global(const char* id) { return ItemDefs::GlobalFloat(id, 0); }

// The accessory def when it is in the chart and can be fitted.
std::shared_ptr<AvatarAccessoryDef> FittableAccessory(const std::string& accessoryDefId) {
  // The cast gives null both for an id without a def and for a def of another class, so one test
  // below covers both.
  auto accessory =
      std::dynamic_pointer_cast<AvatarAccessoryDef>(ItemDefs::GetDef(InventoryType::AvatarAccessory, accessoryDefId));
  return accessory && accessory->canFitCheck ? accessory : nullptr;
}

}  // namespace

// --- one fit ---

float FitOffset::MapStep(int32_t step, float lo, float hi) {
  // Step 0 lands in the middle of the range, not on lo. With lo 0.5 and hi 1.5, step 0 gives t 0.5
  // and the result 1.0, step 50 gives 0.75 and 1.25, and step 150 is clamped to t 1 and gives 1.5.
  const float t = std::clamp((static_cast<float>(step) + 100.0f) / 200.0f, 0.0f, 1.0f);
  return lo + (hi - lo) * t;
}

Engine::Vector3 FitOffset::LocalScale() const {
  // One step drives the three axes, so an accessory keeps its proportions.
  const float s = MapStep(scale, Global("87482"), Global("87481"));
  return {s, s, s};
}

Engine::Vector3 FitOffset::LocalPosition() const {
  const float lo = Global("87477"), hi = Global("87478");
  return {MapStep(pos[0], lo, hi), MapStep(pos[1], lo, hi), MapStep(pos[2], lo, hi)};
}

Engine::Quaternion FitOffset::LocalRotation() const {
  const float lo = Global("87479"), hi = Global("87480");
  return Engine::Quaternion::Euler(MapStep(rot[0], lo, hi), MapStep(rot[1], lo, hi), MapStep(rot[2], lo, hi));
}

// Tests the stored steps, not the resulting transform: zero steps still map to the middle of each
// chart range.
bool FitOffset::IsDefaultFit() const {
  return scale == 0 && std::all_of(pos.begin(), pos.end(), [](int32_t v) { return v == 0; }) &&
         std::all_of(rot.begin(), rot.end(), [](int32_t v) { return v == 0; });
}

std::string FitOffset::ToString(std::string_view defID) const {
  std::string text(defID);
  // The order must match the slots in AddFitFromString, which reads this text back. A fit of
  // accessory 12 with only scale 10 set becomes "12|0|10|0|0|0|0|0|0".
  for (int32_t v : {flags, scale, pos[0], pos[1], pos[2], rot[0], rot[1], rot[2]}) text += "|" + Invariant::ToString(v);
  return text;
}

// --- the table ---

bool UserFitData::AddFitFromString(const std::string& avatarDefId, const std::string& fitOffsetStr) {
  std::vector<std::string> fields;
  size_t start = 0;
  // Splits at each bar and keeps empty fields, so "12||5" gives three fields and an empty text
  // gives one.
  for (;;) {
    const size_t bar = fitOffsetStr.find('|', start);
    fields.push_back(fitOffsetStr.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  auto fit = std::make_shared<FitOffset>();
  std::array<int32_t*, 8> slots{&fit->flags, &fit->scale, &fit->pos[0], &fit->pos[1],
                                &fit->pos[2], &fit->rot[0], &fit->rot[1], &fit->rot[2]};
  // Fields after the ninth are ignored.
  bool ok = fields.size() >= 9;
  // The i + 1 steps over the accessory id in field 0. The first number that does not read ends the
  // loop, and the half-filled fit is dropped without touching the table.
  for (size_t i = 0; ok && i < slots.size(); ++i) ok = Invariant::TryParseInt32(fields[i + 1], *slots[i]);
  if (!ok) {
    Dbg::LogError("UserFitData: fit text skipped for avatar " + avatarDefId + ": \"" + fitOffsetStr + "\"");
    return false;
  }
  // Replaces an earlier fit of the same pair, so the last text for an accessory wins.
  _fits[avatarDefId][fields[0]] = std::move(fit);
  return true;
}

void UserFitData::FromJson(const nlohmann::ordered_json& inJson) {
  if (!inJson.is_object()) {
    Dbg::LogError("UserFitData: fit JSON is no object");
    return;
  }
  for (const auto& [avatarDefId, texts] : inJson.items()) {
    // Creates the animal's table even when its list is empty or unreadable, so
    // GetUserFitsForAvatar then returns an empty table instead of null.
    _fits[avatarDefId];
    if (!texts.is_array()) {
      Dbg::LogError("UserFitData: fits of avatar " + avatarDefId + " are no list");
      continue;
    }
    for (const auto& text : texts) {
      if (text.is_string())
        AddFitFromString(avatarDefId, text.get<std::string>());
      else
        Dbg::LogError("UserFitData: a fit of avatar " + avatarDefId + " is no text");
    }
  }
}

std::optional<FitOffset> UserFitData::GetUserFit(const std::string& avatarDefId, const std::string& accessoryDefId,
                                                 bool forOverride) const {
  if (!forOverride && !FittableAccessory(accessoryDefId)) return std::nullopt;
  const auto avatar = _fits.find(avatarDefId);
  if (avatar == _fits.end()) return std::nullopt;
  const auto fit = avatar->second.find(accessoryDefId);
  if (fit == avatar->second.end() || !fit->second) return std::nullopt;
  return *fit->second;
}

void UserFitData::SetUserFit(const std::string& avatarDefId, const std::string& accessoryDefId,
                             const std::shared_ptr<FitOffset>& fitOffset) {
  const auto accessory = FittableAccessory(accessoryDefId);
  if (!accessory || !fitOffset) return;
  if (accessory->attachPoint == ActorMeshAccessoryAttachPoint::tail) fitOffset->pos = {0, 0, 0};
  auto& stored = _fits[avatarDefId][accessoryDefId];
  // A later fit is stored as a fresh copy in place of the old pointer, so anyone still holding the
  // earlier object keeps its old values and no longer affects the table.
  if (!stored)
    stored = fitOffset;
  else
    stored = std::make_shared<FitOffset>(*fitOffset);
}

void UserFitData::ClearUserFit(const std::string& avatarDefId, const std::string& accessoryDefId) {
  // The animal's table stays in place even when its last fit goes.
  if (const auto avatar = _fits.find(avatarDefId); avatar != _fits.end()) avatar->second.erase(accessoryDefId);
}

const UserFitData::AccessoryFits* UserFitData::GetUserFitsForAvatar(const std::string& avatarDefId) const {
  const auto avatar = _fits.find(avatarDefId);
  // The pointer leads into the table itself and must not be used after Clear.
  return avatar == _fits.end() ? nullptr : &avatar->second;
}

// --- switches ---

bool UserFitData::FeatureEnabledGlobal() { return ItemDefs::GlobalBool("87299", false); }
bool UserFitData::FeatureEnabledBeta() { return ItemDefs::GlobalBool("87300", false); }

bool UserFitData::HasBetaAccess(const std::string& username) {
  // The tester list depends on the connected server, and a name must match an entry exactly.
  const auto names = ItemDefs::ListRefs(RecordSession::ConnectedToProduction() ? "87301" : "87302");
  return std::find(names.begin(), names.end(), username) != names.end();
}

bool UserFitData::FeatureEnabledForUser(const std::string& username) {
  // The global switch opens fitting to everyone; the beta switch alone does nothing for a name
  // that is not on the list.
  return FeatureEnabledGlobal() || (FeatureEnabledBeta() && HasBetaAccess(username));
}

std::string UserFitData::GetActiveUserFitJson(const UserInfo& info) {
  if (!FeatureEnabledForUser(info.userName()) || !info.userFitData || !info.CurrentAvInfo) return {};
  const AvatarInfo& avatar = *info.CurrentAvInfo;
  nlohmann::ordered_json texts = nlohmann::ordered_json::array();
  for (const auto& accessory : avatar.GetEquippedAccessories()) {
    if (!accessory || !accessory->def) continue;
    // Passing false applies the chart check, so a stored fit of an accessory that cannot be fitted
    // is left out.
    if (const auto fit = info.userFitData->GetUserFit(avatar.defID(), accessory->def->defID, false))
      texts.push_back(fit->ToString(accessory->def->defID));
  }
  if (texts.empty()) return {};
  nlohmann::ordered_json result = nlohmann::ordered_json::object();
  result[avatar.defID()] = std::move(texts);
  return result.dump();
}
