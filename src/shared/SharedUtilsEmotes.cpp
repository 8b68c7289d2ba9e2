// Persistent emote data: the packed piece indices, the layer lists and the colour options.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/logging/Dbg.h"
#include "data/charts/AvatarEmoteChartData.h"
#include "data/charts/ColorChartData.h"
#include "data/charts/ListChartData.h"
#include "data/defs/AvatarLookDefs.h"
#include "data/defs/ColorDef.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"

namespace {

// Five layers of 64 possible pieces are packed into one int32, six bits a layer, and unpacked
// again from its text form. The same layer order runs through the piece lists, so an unpacked
// index picks from the list at its own position. Colour options take a separate path from JSON to
// colours. Both packing directions rest on kPieceBits and kPieceMask and must change together.
constexpr size_t kEmoteLayers = 5;
constexpr uint32_t kPieceBits = 6;
constexpr uint32_t kPieceMask = 63;
constexpr size_t kPiecesPerLayer = 64;

bool HasText(const std::optional<std::string>& id) { return id && !id->empty(); }

}  // namespace

int32_t SharedUtils::GetIntFromPersistentEmoteIndices(std::span<const int32_t> indices) {
  // A one-element array (a single choice) packs with no shift: the element itself.
  if (indices.size() == 1) return indices[0];
  if (indices.size() != kEmoteLayers) {
    Dbg::LogError("GetIntFromPersistentEmoteIndices: expected 1 or 5 indices, got " + std::to_string(indices.size()));
    return 0;
  }
  // Layer i takes bits 6*i to 6*i+5, so {1, 2, 3, 0, 0} packs to 1 + 128 + 12288 = 12417.
  uint32_t packed = 0;
  for (size_t i = 0; i < indices.size(); ++i) {
    const int32_t index = indices[i];
    // A larger index would spill into the bits of the next layer.
    if (index < 0 || index > static_cast<int32_t>(kPieceMask)) {
      Dbg::LogError("GetIntFromPersistentEmoteIndices: index " + std::to_string(index) + " of layer " +
                    std::to_string(i) + " is outside 0-63");
      return 0;
    }
    // Shifts run 0, 6, 12, 18, 24, so the highest bit used is 29 and the packed result is never
    // negative.
    const uint32_t shift = (static_cast<uint32_t>(i) * kPieceBits) & 31u;
    packed |= static_cast<uint32_t>(index) << shift;
  }
  return static_cast<int32_t>(packed);
}

std::array<int32_t, 5> SharedUtils::GetPersistentEmoteIndicesFromInt(std::string_view text) {
  int32_t value = 0;
  // Unreadable text counts as 0, which gives piece 0 in all five layers.
  if (!Invariant::TryParseInt32(text, value)) value = 0;
  const auto bits = static_cast<uint32_t>(value);
  std::array<int32_t, 5> out{};
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<int32_t>((bits >> (static_cast<uint32_t>(i) * kPieceBits)) & kPieceMask);
  return out;
}

std::vector<std::vector<std::string>> SharedUtils::GetPersistentEmoteBundleIDsWithEmoteDefID(
    std::string_view emoteDefID) {
  std::vector<std::vector<std::string>> out;
  const auto def = AvatarEmoteChartData::GetDefWithDefID(emoteDefID);
  if (!def) return out;
  out.resize(kEmoteLayers);
  for (size_t layer = 0; layer < kEmoteLayers && layer < def->persistentListsDefIDs.size(); ++layer) {
    const auto entries = ListChartData::GetListWithDefID(def->persistentListsDefIDs[layer]);
    // A layer without a list stays empty but keeps its place.
    if (!entries) continue;
    auto& pieces = out[layer];
    pieces.reserve(kPiecesPerLayer);
    // Padded with "-1" or cut to 64 entries, so an index from 0 to 63 is valid in a filled layer.
    for (size_t k = 0; k < kPiecesPerLayer; ++k) pieces.push_back(k < entries->size() ? (*entries)[k] : "-1");
  }
  return out;
}

std::optional<std::vector<Engine::Color>> SharedUtils::GetColorsFromPersistentEmoteData(std::string_view text) {
  SharedEmoteOptions options;
  try {
    options = SharedEmoteOptions::FromJson(std::string(text));
  } catch (const nlohmann::json::exception& e) {
    Dbg::LogWarning(std::string("GetColorsFromPersistentEmoteData: unreadable options: ") + e.what());
    return std::nullopt;
  }
  if (!HasText(options.cID1) || !HasText(options.cID2) || !HasText(options.cID3)) return std::nullopt;
  std::vector<Engine::Color> colors;
  // The three ids are known to be present here; an unknown colour is skipped, so the result can
  // hold fewer than three.
  for (const auto* id : {&options.cID1, &options.cID2, &options.cID3})
    if (const auto color = ColorChartData::GetDefWithDefID(**id)) colors.push_back(color->primaryColor());
  return colors;
}
