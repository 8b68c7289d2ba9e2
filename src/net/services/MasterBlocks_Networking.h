#pragma once
// Client of the block-piece service, which keeps a player's saved block model per inventory item
// as JSON (a developer endpoint: the game's own flows buy through the game server and fetch
// through MasterblockService).
//   GET  <url>?userUuid=<id>&invId=<inventory id>: a 200 body is the JSON form of BlockSaveData
//        ({"name", "rotation": {x, y}, "positions": [{x, y, z}], "colors": [{r, g, b, a}],
//        "flags"}) and reaches the callback; any other status, or a body that is not that form,
//        is logged and the callback gets none. The user id is escaped as one query value.
//   POST <url>, "application/json", {"userUuid", "invId", "blockData"}: true on 200; any other
//        status, a failed connection or no answer within kPostTimeoutSeconds gives false.
// The url is _url when set, else the build setting "blockPieceServiceURL" followed by
// "/blockpiece". From Start to OnDestroy the behaviour listens for "Network.dib" and does nothing
// with it. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/SceneBehaviour.h"
#include "engine/Routine.h"
#include "minigames/studios/BlockSaveData.h"
#include "net/services/WWWResponse.h"

class DenAccessoryInfo;
class DenItemBuyMessage;

struct MasterblockPostData {
  std::string userUuid;
  int32_t invId = 0;
  BlockSaveData blockData;
};

class MasterBlocks_Networking : public SceneBehaviour {
  KVRT_TYPE(MasterBlocks_Networking, SceneBehaviour, "MasterBlocks_Networking")

 public:
  using BlockCallback = std::function<void(std::optional<BlockSaveData>)>;
  using PostCallback = std::function<void(bool)>;
  static constexpr double kPostTimeoutSeconds = 5.0;

  MasterBlocks_Networking() = default;
  MasterBlocks_Networking(const MasterBlocks_Networking& other) = default;

  void Start() override;
  void OnDestroy() override;

  static Engine::Routine GetBlockData(std::string userUuid, int32_t invId, BlockCallback callback);
  static Engine::Routine PostBlockData(MasterblockPostData data, PostCallback callback);
  // Sends the den item purchase "MBb" of the model, quantity 1.
  static void BuyMasterBlockItem(const BlockSaveData& blockData, const DenAccessoryInfo* token);
  void OnBuy(DenItemBuyMessage& message);

  static std::string Url();
  static std::string FetchUrl(const std::string& userUuid, int32_t invId);
  // The JSON forms; FromJson gives none for anything but a well-formed BlockSaveData object (the
  // same count of positions and colours, colour channels and flags 0..255).
  static nlohmann::json ToJson(const BlockSaveData& data);
  static nlohmann::json ToJson(const MasterblockPostData& data);
  static std::optional<BlockSaveData> FromJson(const nlohmann::json& json);
  // The answers as the routines handle them.
  static void OnGetResponse(const WWWResponse& response, const BlockCallback& callback);
  static bool OnPostResponse(const WWWResponse& response);

  inline static std::string _url;

 private:
  bool listening_ = false;
};
