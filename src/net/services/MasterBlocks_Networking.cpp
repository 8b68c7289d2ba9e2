/*
 * Turns block models into JSON and back and moves them over HTTP, while purchases take another
 * road through DenItemXtHandler. A fetch goes from FetchUrl through WebUtils::WebRequest to
 * OnGetResponse, which parses the body and lets FromJson decide whether it is a model; a store
 * goes from ToJson through the same layer to OnPostResponse. GetBlockData and PostBlockData just
 * build a routine and return it, so the caller has to run it. The state kept here is the static
 * _url, shared by both requests, and listening_, which pairs the listener's registration with its
 * removal.
 */
#include "net/services/MasterBlocks_Networking.h"

#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <utility>

#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/BuildSettings.h"
#include "engine/WebRequest.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/den/DenReplyMessages.h"
#include "net/requests/DenItemXtHandler.h"
#include "net/services/WebServicePaths.h"
#include "net/services/WebUtils.h"
#include "util/InvariantNumber.h"

namespace {

using nlohmann::json;

bool IsInt(const json& j) { return j.is_number_integer(); }

// The type test must stay first, because get<int64_t>() throws on a string or an object. A float
// is no integer here, so 255.0 is refused although 255 passes.
bool IsByte(const json& j) { return IsInt(j) && j.get<int64_t>() >= 0 && j.get<int64_t>() <= 255; }

// The range is tested on 64 bits because a later get<int32_t>() narrows without complaint:
// 4294967297 would arrive as 1.
bool IsInt32(const json& j) {
  return IsInt(j) && j.get<int64_t>() >= INT32_MIN && j.get<int64_t>() <= INT32_MAX;
}

// True when each key is present with a 32-bit integer. Keys beyond the list are ignored, so an
// answer may carry extra fields. FromJson relies on this test before it calls at() and get(),
// which would otherwise throw.
bool HasInts(const json& j, std::initializer_list<const char*> keys) {
  if (!j.is_object()) return false;
  for (const char* key : keys)
    if (!j.contains(key) || !IsInt32(j.at(key))) return false;
  return true;
}

bool HasBytes(const json& j, std::initializer_list<const char*> keys) {
  if (!j.is_object()) return false;
  for (const char* key : keys)
    if (!j.contains(key) || !IsByte(j.at(key))) return false;
  return true;
}

}  // namespace

void MasterBlocks_Networking::Start() {
  // A repeated Start must not register OnBuy a second time, since OnDestroy removes the listener
  // with a single call.
  if (listening_) return;
  CoreMessageManager::AddListener<MasterBlocks_Networking, DenItemBuyMessage>(NetworkEventID::OnDenAccessoryBuy, this,
                                                                             &MasterBlocks_Networking::OnBuy);
  listening_ = true;
}

void MasterBlocks_Networking::OnDestroy() {
  if (!listening_) return;
  CoreMessageManager::RemoveListener<MasterBlocks_Networking, DenItemBuyMessage>(
      NetworkEventID::OnDenAccessoryBuy, this, &MasterBlocks_Networking::OnBuy);
  listening_ = false;
}

void MasterBlocks_Networking::OnBuy(DenItemBuyMessage& /*message*/) {}

void MasterBlocks_Networking::BuyMasterBlockItem(const BlockSaveData& blockData, const DenAccessoryInfo* token) {
  DenItemXtHandler::RequestMasterBlockBuy(blockData, 1, token);
}

std::string MasterBlocks_Networking::Url() {
  // Read on every call, so a change of _url takes effect with the next request. The "/blockpiece"
  // suffix is added to the build setting alone; an override has to be the complete address.
  if (!_url.empty()) return _url;
  return Engine::BuildSettings::GetString("blockPieceServiceURL", "") + "/blockpiece";
}

std::string MasterBlocks_Networking::FetchUrl(const std::string& userUuid, int32_t invId) {
  return Url() + "?userUuid=" + WebServicePaths::EscapePiece(userUuid) + "&invId=" + Invariant::ToString(invId);
}

json MasterBlocks_Networking::ToJson(const BlockSaveData& data) {
  // Starting from json::array() matters for an empty model: a default json value would be written
  // as null, and FromJson refuses a "positions" or "colors" that is not an array.
  json positions = json::array();
  for (const auto& p : data.positions) positions.push_back({{"x", p.x}, {"y", p.y}, {"z", p.z}});
  json colors = json::array();
  for (const auto& c : data.colors) colors.push_back({{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}});
  return json{{"name", data.name},
              {"rotation", {{"x", data.rotation.x}, {"y", data.rotation.y}}},
              {"positions", std::move(positions)},
              {"colors", std::move(colors)},
              {"flags", data.flags}};
}

json MasterBlocks_Networking::ToJson(const MasterblockPostData& data) {
  return json{{"userUuid", data.userUuid}, {"invId", data.invId}, {"blockData", ToJson(data.blockData)}};
}

// Reads a model all or nothing. The fixed fields are checked first, then each list element just
// before it is read, so a bad last element also throws away what was already collected.
std::optional<BlockSaveData> MasterBlocks_Networking::FromJson(const json& j) {
  if (!j.is_object()) return std::nullopt;
  const auto name = j.find("name");
  const auto rotation = j.find("rotation");
  const auto positions = j.find("positions");
  const auto colors = j.find("colors");
  const auto flags = j.find("flags");
  // The order inside the condition carries the safety of the lookups: each iterator is compared
  // with end() before it is dereferenced. Positions and colours belong together by index, so 3
  // positions with 2 colours are refused.
  if (name == j.end() || !name->is_string() || rotation == j.end() || !HasInts(*rotation, {"x", "y"}) ||
      positions == j.end() || !positions->is_array() || colors == j.end() || !colors->is_array() ||
      positions->size() != colors->size() || flags == j.end() || !IsByte(*flags))
    return std::nullopt;
  BlockSaveData data;
  data.name = name->get<std::string>();
  data.rotation = Engine::Vector2Int{rotation->at("x").get<int32_t>(), rotation->at("y").get<int32_t>()};
  data.flags = flags->get<uint8_t>();
  for (const json& p : *positions) {
    if (!HasInts(p, {"x", "y", "z"})) return std::nullopt;
    data.positions.push_back(
        Engine::Vector3Int{p.at("x").get<int32_t>(), p.at("y").get<int32_t>(), p.at("z").get<int32_t>()});
  }
  for (const json& c : *colors) {
    if (!HasBytes(c, {"r", "g", "b", "a"})) return std::nullopt;
    data.colors.push_back(Engine::Color32{c.at("r").get<uint8_t>(), c.at("g").get<uint8_t>(), c.at("b").get<uint8_t>(),
                                          c.at("a").get<uint8_t>()});
  }
  return data;
}

void MasterBlocks_Networking::OnGetResponse(const WWWResponse& response, const BlockCallback& callback) {
  std::optional<BlockSaveData> data;
  if (response.status != 200) {
    Dbg::LogError("MasterBlocks_Networking.GetBlockData - server returned " + Invariant::ToString(response.status) +
                  "\n Returned string: " + response.text);
  } else {
    // With exceptions turned off, a malformed body parses to a discarded value. That is not an
    // object, so FromJson answers none and the error below is logged instead of an exception
    // leaving the routine.
    const json body = json::parse(response.text, nullptr, false);
    data = FromJson(body);
    if (!data) Dbg::LogError("MasterBlocks_Networking.GetBlockData - the answer is no block model; ignored");
  }
  // Reached on success and on both failures, so a waiting caller gets one answer for each
  // response.
  if (callback) callback(std::move(data));
}

bool MasterBlocks_Networking::OnPostResponse(const WWWResponse& response) {
  // A request that got no answer carries status -1 and so takes the failure path below as well.
  if (response.status == 200) return true;
  Dbg::LogError("MasterBlocks_Networking.PostBlockData - server returned " + Invariant::ToString(response.status) +
                "\n Returned string: " + response.text);
  return false;
}

Engine::Routine MasterBlocks_Networking::GetBlockData(std::string userUuid, int32_t invId, BlockCallback callback) {
  auto request = Engine::WebRequest::Get(FetchUrl(userUuid, invId));
  return WebUtils::WebRequest(std::move(request), [callback = std::move(callback)](const WWWResponse& response) {
    OnGetResponse(response, callback);
  });
}

Engine::Routine MasterBlocks_Networking::PostBlockData(MasterblockPostData data, PostCallback callback) {
  auto request = Engine::WebRequest::Post(Url(), ToJson(data).dump(), "application/json");
  return WebUtils::WebRequest(
      std::move(request),
      [callback = std::move(callback)](const WWWResponse& response) {
        // Evaluated before the callback is tested, so a failed store is logged even when the
        // caller passed no callback. The wrapping lambda also keeps WebUtils::WebRequest waiting
        // in that case; given an empty callback it would return right after the send.
        const bool stored = OnPostResponse(response);
        if (callback) callback(stored);
      },
      kPostTimeoutSeconds);
}
