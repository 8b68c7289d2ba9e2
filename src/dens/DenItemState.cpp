/*
 * Converts den placements between their floating-point form and the integers of the den-state
 * messages. Reading goes from the reader through the Unpack functions into a Placement, which is
 * then joined with an accessory record; writing goes through the Pack functions into a list of
 * strings. Both directions share the limits of DenItemManager, so the two sides must use the same
 * limits for a packed offset or scale to keep its meaning. The record is shared, and a state
 * writes its portal target through to it.
 */
#include "dens/DenItemState.h"

#include <algorithm>
#include <cmath>

#include "core/logging/Dbg.h"
#include "data/defs/BaseDef.h"
#include "dens/DenItemManager.h"
#include "dens/DenManager.h"
#include "model/DenAccessoryInfo.h"
#include "model/ItemDefs.h"
#include "model/UserInfoMe.h"
#include "net/wire/XtReader.h"
#include "util/InvariantNumber.h"

namespace {

// The cast comes before the shift so that a negative word is shifted as unsigned and no copies of
// the sign bit enter the upper fields.
uint32_t Field(int32_t packed, uint32_t shift, uint32_t mask) { return static_cast<uint32_t>(packed) >> shift & mask; }
bool Bit(int32_t packed, uint32_t bit) { return Field(packed, bit, 1u) != 0; }

// Nine bits can hold up to 511, so a code of 400 read from the wire becomes 359 degrees.
float Angle(int32_t packed, uint32_t shift) { return static_cast<float>(std::min(Field(packed, shift, 511u), 359u)); }

// The top code is special because 1023 / 1024 would stop just short of the limit. With a limit of
// 2, code 0 gives -2, 512 gives exactly 0 and 1023 gives 2.
float OffsetAxis(uint32_t code, float limit) {
  if (code == 1023u) return limit;
  return static_cast<float>(code) / 1024.0f * (limit + limit) - limit;
}

// Two straight lines meet at scale 1, so shrinking and growing each get half of the codes. With
// limits 0.5 and 2, code 256 gives t = 0.25 and 0.5 + 0.5 * 0.5 = 0.75, while code 768 gives t =
// 0.75 and 1 + 0.5 * 1 = 1.5.
float ScaleAxis(uint32_t code, float minScale, float maxScale) {
  const float t = code == 1023u ? 1.0f : static_cast<float>(code) / 1024.0f;
  if (t >= 0.5f) return 1.0f + (2.0f * t - 1.0f) * (maxScale - 1.0f);
  return minScale + 2.0f * t * (1.0f - minScale);
}

bool IsZero(const Engine::Vector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z < 1e-10f; }

// Angles are clamped, not wrapped: -10 becomes 0 and 370 becomes 359. A caller that wants 350 for
// -10 has to normalise first.
uint32_t Degrees(float angle) {
  if (!(angle > 0.0f)) return 0u;  // NaN as well
  return angle >= 359.0f ? 359u : static_cast<uint32_t>(angle);
}

// round(t * 1023), ties to even, within 0..1023.
uint32_t Code10(float t) {
  const float code = std::nearbyint(t * 1023.0f);
  // Written as a negated test so that NaN also ends here; converting NaN to an integer is
  // undefined.
  if (!(code > 0.0f)) return 0u;
  return code >= 1023.0f ? 1023u : static_cast<uint32_t>(code);
}

// An offset of 0 gives 0.5 * 1023 = 511.5, which the tie rule takes to 512, and 512 unpacks to
// exactly 0.
uint32_t OffsetCode(float value, float limit) { return Code10((value + limit) / (limit + limit)); }

// Inverse of ScaleAxis, to within rounding. With a maximum of 2, a scale of 1.5 gives 0.75 * 1023
// = 767.25, so code 767, which reads back as about 1.498.
uint32_t ScaleCode(float value, float minScale, float maxScale) {
  if (value >= 1.0f) return Code10((value - 1.0f) / (maxScale - 1.0f) * 0.5f + 0.5f);
  return Code10((1.0f - (1.0f - value) / (1.0f - minScale)) * 0.5f);
}

// Nothing is masked here: each part must already fit in the given number of bits, or it would run
// into its neighbour. Degrees and Code10 guarantee that.
int32_t Word(uint32_t x, uint32_t y, uint32_t z, uint32_t shift) {
  return static_cast<int32_t>(x | y << shift | z << (shift + shift));
}

}  // namespace

int16_t DenItemState::PositionFloatToShort(float value) {
  const float hundredths = std::trunc(value * 100.0f);
  // Catches infinities as well as NaN, before the range tests below.
  if (!std::isfinite(hundredths)) {
    Dbg::LogError("DenItemState: position " + Invariant::ToString(value) + " is not a number; sent as 0");
    return 0;
  }
  // The range is checked on the float because converting an out-of-range float to an integer is
  // undefined. 12.345 becomes 1234 and reads back as 12.34.
  if (hundredths >= -32768.0f && hundredths <= 32767.0f) return static_cast<int16_t>(hundredths);
  const int16_t sent = hundredths < 0.0f ? int16_t{-32768} : int16_t{32767};
  Dbg::LogWarning("DenItemState: position " + Invariant::ToString(value) + " is outside -327.68..327.67; clamped to " +
                  Invariant::ToString(static_cast<int32_t>(sent)));
  return sent;
}

bool DenItemState::IsDifferent(const DenItemState& a, const DenItemState& b) {
  const Placement& p = a.placement_;
  const Placement& q = b.placement_;
  if (a.inUse_ != b.inUse_) return true;
  const Engine::Vector3 move = p.position - q.position;
  // Squared lengths are compared, which spares the root: a move of 0.08 on two axes gives 0.0128,
  // above 0.01, and counts as different.
  if (move.x * move.x + move.y * move.y + move.z * move.z >= DIST_CHECK * DIST_CHECK) return true;
  return !IsZero(p.rotation - q.rotation) || !IsZero(p.offset - q.offset) || !IsZero(p.scale - q.scale) ||
         p.centeredRotation != q.centeredRotation || p.centeredScale != q.centeredScale ||
         !IsZero(p.wallRotation - q.wallRotation);
}

int32_t DenItemState::PackRotation(const Engine::Vector3& rotation) {
  return Word(Degrees(rotation.x), Degrees(rotation.y), Degrees(rotation.z), 9);
}

int32_t DenItemState::PackRotation(const Engine::Vector3& rotation, bool centered, bool newRotation) {
  return PackRotation(rotation) | (centered ? 1 << 27 : 0) | (newRotation ? 1 << 28 : 0);
}

int32_t DenItemState::PackOffset(const Engine::Vector3& offset, bool collisionToggled) {
  // The word -1 has no room for a flag and unpacks with the toggle off, so a toggled item with no
  // offset needs a full word.
  if (!collisionToggled && IsZero(offset)) return -1;
  const float limit = DenItemManager::MinMaxOffset();
  for (const float axis : {offset.x, offset.y, offset.z})
    if (!(axis >= -limit && axis <= limit)) {
      Dbg::LogWarning("DenItemState: offset " + Invariant::ToString(axis) + " is outside +-" + Invariant::ToString(limit) +
                      "; clamped");
      // One warning per vector is enough; leaving the loop skips no clamping, since that happens
      // in Code10.
      break;
    }
  return Word(OffsetCode(offset.x, limit), OffsetCode(offset.y, limit), OffsetCode(offset.z, limit), 10) |
         (collisionToggled ? 1 << 30 : 0);
}

int32_t DenItemState::PackScale(const Engine::Vector3& scale, bool centered) {
  if (IsZero(scale - Engine::Vector3{1, 1, 1})) return -1;
  const float minScale = DenItemManager::MinScale(), maxScale = DenItemManager::MaxScale();
  for (const float axis : {scale.x, scale.y, scale.z})
    if (!(axis >= minScale && axis <= maxScale)) {
      Dbg::LogWarning("DenItemState: scale " + Invariant::ToString(axis) + " is outside " + Invariant::ToString(minScale) +
                      ".." + Invariant::ToString(maxScale) + "; clamped");
      break;
    }
  return Word(ScaleCode(scale.x, minScale, maxScale), ScaleCode(scale.y, minScale, maxScale),
              ScaleCode(scale.z, minScale, maxScale), 10) |
         (centered ? 1 << 30 : 0);
}

void DenItemState::Update(bool inUse, Placement placement) {
  inUse_ = inUse;
  placement_ = std::move(placement);
  if (record_) {
    // Read from the member, because the parameter has been moved from by now.
    record_->portalDbUserId = placement_.portalDbUserId;
    record_->portalUsername = placement_.portalUsername;
  }
}

void DenItemState::AddToServerResponse(std::vector<std::string>& out) const {
  out.push_back(Invariant::ToString(invId()));
  out.emplace_back(inUse_ ? "1" : "0");
  if (!inUse_) return;
  const Placement& p = placement_;
  for (const float axis : {p.position.x, p.position.y, p.position.z})
    out.push_back(Invariant::ToString(static_cast<int32_t>(PositionFloatToShort(axis))));
  out.push_back(Invariant::ToString(PackRotation(p.rotation, p.centeredRotation, p.newRotation)));
  out.push_back(Invariant::ToString(PackOffset(p.offset, p.collisionToggled)));
  out.push_back(Invariant::ToString(PackScale(p.scale, p.centeredScale)));
  out.push_back(Invariant::ToString(PackRotation(p.wallRotation)));
  // The record's portal id takes precedence, so a target changed on the record after this state
  // was made is the one sent.
  out.push_back(Invariant::ToString(record_ ? record_->portalDbUserId : p.portalDbUserId));
}

DenItemState::DenItemState(std::shared_ptr<DenAccessoryInfo> record, bool inUse, Placement placement)
    : record_(std::move(record)), inUse_(inUse), placement_(std::move(placement)) {
  if (record_) {
    record_->portalDbUserId = placement_.portalDbUserId;
    record_->portalUsername = placement_.portalUsername;
  }
}

int32_t DenItemState::invId() const { return record_ ? record_->invId : invId_; }

// The record's half of a den-state entry is read here, with the state it makes.
void DenAccessoryInfo::FromDenStateResponse(XtReader& reader, std::shared_ptr<DenItemState>& state) {
  // Fields after the def id that every entry has: inventory id, position, packed placement,
  // colours, portal target, metadata, upgrades.
  constexpr size_t kEntryFields = 16;
  // Cleared first so that the caller gets null for an unknown definition.
  state.reset();
  const std::string defId = reader.ReadDefId();
  const auto denDef = ItemDefs::GetDef(InventoryType::DenAccessory, defId);
  if (!denDef) {
    Dbg::LogError("Parse Den State: den def " + defId + " not in DenAccessoryChartData; entry skipped");
    // Moves the reader past the fields listed above, so that they are not taken for the start of
    // the next entry.
    reader.Skip(kEntryFields);
    return;
  }
  DBG_LOG("Parse Den State: " + denDef->defName + " (" + denDef->defID + ")");
  const int32_t invId = reader.ReadInt();
  std::shared_ptr<DenAccessoryInfo> record;
  // In the player's own den the inventory's record is reused, so the values read below land on the
  // object the inventory holds. Elsewhere, or when the id is not found, a new record is made for
  // the den's owner.
  if (DenManager::MyDen())
    if (const auto me = UserInfo::Me::User()) record = me->GetDenAccessoryByInvId(invId);
  if (!record) {
    record = Create(denDef);
    record->invId = invId;
    record->setUserInfo(DenManager::Owner());
  }
  DenItemState::Placement p;
  // From here on the order of the reads is the wire order; moving one shifts the meaning of all
  // the fields after it.
  p.position.x = DenItemState::PositionShortToFloat(reader.ReadInt());
  p.position.y = DenItemState::PositionShortToFloat(reader.ReadInt());
  p.position.z = DenItemState::PositionShortToFloat(reader.ReadInt());
  p.rotation = DenItemState::UnpackRotation(reader.ReadInt(), p.centeredRotation, p.newRotation);
  p.offset = DenItemState::UnpackOffset(reader.ReadInt(), p.collisionToggled);
  p.scale = DenItemState::UnpackScale(reader.ReadInt(), p.centeredScale);
  p.wallRotation = DenItemState::UnpackRotation(reader.ReadInt());
  record->colors_.Read(reader);
  p.portalDbUserId = reader.ReadInt();
  p.portalUsername = reader.ReadString();
  record->ParseMetaData(reader.ReadString());
  record->ParseUpgradesText(reader.ReadString());
  // The placement is moved away here, so it has to be complete. Constructing the state also puts
  // the portal target on the record.
  state = std::make_shared<DenItemState>(record, true, std::move(p));
  record->isPlacedInDen_ = true;
  record->ParseDenStateResponseData(reader);
}

std::shared_ptr<DenItemState> DenItemState::FromDenStateResponse(XtReader& reader) {
  std::shared_ptr<DenItemState> state;
  DenAccessoryInfo::FromDenStateResponse(reader, state);
  return state;
}

Engine::Vector3 DenItemState::UnpackRotation(int32_t packed) {
  return {Angle(packed, 0), Angle(packed, 9), Angle(packed, 18)};
}

Engine::Vector3 DenItemState::UnpackRotation(int32_t packed, bool& centered, bool& newRotation) {
  centered = Bit(packed, 27);
  newRotation = packed == 0 || Bit(packed, 28);
  return UnpackRotation(packed);
}

Engine::Vector3 DenItemState::UnpackOffset(int32_t packed, bool& collisionToggled) {
  collisionToggled = false;
  if (packed == -1) return {0, 0, 0};
  collisionToggled = Bit(packed, 30);
  const float limit = DenItemManager::MinMaxOffset();
  return {OffsetAxis(Field(packed, 0, 1023u), limit), OffsetAxis(Field(packed, 10, 1023u), limit),
          OffsetAxis(Field(packed, 20, 1023u), limit)};
}

Engine::Vector3 DenItemState::UnpackScale(int32_t packed, bool& centered) {
  centered = false;
  if (packed == -1) return {1, 1, 1};
  centered = Bit(packed, 30);
  const float minScale = DenItemManager::MinScale(), maxScale = DenItemManager::MaxScale();
  return {ScaleAxis(Field(packed, 0, 1023u), minScale, maxScale), ScaleAxis(Field(packed, 10, 1023u), minScale, maxScale),
          ScaleAxis(Field(packed, 20, 1023u), minScale, maxScale)};
}
