#pragma once
// The game-server connection manager: owns the one socket client, applies the server environment
// to it, connects, asks the server's random key, logs in to the world or the account zone, sends
// extension requests and chat, empties the client's event queue each frame (so every callback
// runs on the main thread) and turns the client's callbacks into bus messages for the network
// manager. Extension replies go on split at '%' (empty fields kept); the zones' JSON log-in
// answer through ProcessLoginEvent. The key is kept until the connection ends, so a second
// Connect while connected answers at once; every disconnect or loss clears it.
//
// Debug texts of the client reach the error log only when their first line names an error and
// they are not a copy of a sent or received message (those can carry tokens).
// DeliverReply is the delivery point of a fresh reply: it routes the fields and logs (code and
// error, never the reply) what the routing throws.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/SingletonManagerBase.h"
#include "net/connection/KVRTServerEnvironment.h"

class RoomJoinSuccessMessage;

namespace SmartFoxClientAPI {
class SmartFoxClient;
enum class XtMsgType : int32_t;
}  // namespace SmartFoxClientAPI

class RealServerManager : public SingletonManagerBase<RealServerManager> {
  KVRT_TYPE(RealServerManager, SingletonManagerBase<RealServerManager>, "RealServerManager")

 public:
  static constexpr int32_t DEFAULT_ROOM_ID = 1;
  static constexpr const char* ZONE_QXL_LOGIN = "qxlLogin";
  static constexpr const char* ZONE_QXL_ACCOUNT = "qxlAccountZone";
  static constexpr const char* XT_NAME_ONE_XT_TO_RULE_THEM_ALL = "o";
  static constexpr const char* XT_NAME_ACCOUNT = "a";

  RealServerManager();
  RealServerManager(const RealServerManager& other);
  ~RealServerManager() override;

  // The server id of the player's room; -1 when none.
  inline static int32_t RoomId = -1;

  void Init() override;
  void MUpdate() override;
  void MOnDestroy() override;

  virtual void SetServerConfig(const KVRTServerEnvironment& environment);
  virtual void Connect();
  virtual void Disconnect();
  virtual void SwitchServerNode(const std::string& host);
  void Login(std::string_view zone, std::string_view userName, std::string_view token, int32_t sessionId);
  void Logout();
  void SetInitRoom();
  // True when the request was written to the connection.
  virtual bool SetXtObject_Str(std::string cmd, std::vector<std::string> params, bool isWorld, bool useSubRoom,
                               bool restartKeepAlive);
  // A room id of -2 is the current room.
  virtual void SendMessage(std::string text, int32_t roomId);
  virtual void ProcessLoginEvent(std::string json);
  // A room join succeeded: the room becomes the current one (the "Network.rj.success" listener
  // calls it for a message that carries its join reply).
  void RoomJoined(int32_t serverRoomId, const std::string& roomName);

  bool IsConnected() const { return isConnected_; }
  bool IsLoggedIn() const { return isLoggedIn_; }
  void SetIsLoggedIn(bool value) { isLoggedIn_ = value; }
  // Tests that stand in for a handshake.
  void SetIsConnectedForTesting(bool value) { isConnected_ = value; }
  void SetHashKeyForTesting(std::string key) { hashKey_ = std::move(key); }
  bool IsWorldZone() const { return isWorldZone_; }
  const std::optional<std::string>& HashKey() const { return hashKey_; }
  const std::string& ServerIP() const { return serverIp_; }
  int32_t ServerPort() const;
  int32_t UserID() const;
  const std::string& RoomName() const { return roomName_; }
  const std::string& PreviousRoomName() const { return prevRoomName_; }
  SmartFoxClientAPI::SmartFoxClient& client() { return *sfs_; }

  // The world zone's log-in name: the nine fields joined with '%', the model's '%' made '_'.
  static std::string WorldLoginName(std::string_view userName, int32_t languageId, std::string_view clientVersion,
                                    std::string_view platform, int32_t deviceType, std::string_view deviceModel,
                                    int32_t sessionId, std::string_view advertiserId, std::string_view fingerprint);

  // Seams for what other layers own: the account language and the device-type code (unset: 0),
  // and the receiver of a successful world log-in's parameters (JSON text).
  inline static std::function<int32_t()> accountLanguageId;
  inline static std::function<int32_t()> deviceTypeCode;
  inline static std::function<void(const std::string& paramsJson)> onLoginParamsReceived;

  // Routes one split reply; a failure is logged and the reply dropped.
  static void DeliverReply(std::shared_ptr<const std::vector<std::string>> fields);

 private:
  void Subscribe();
  void OnConnection(bool success);
  void GetKey();
  void OnRandomKey(const std::string& key);
  void OnExtensionResponse(const std::string& data, SmartFoxClientAPI::XtMsgType type);
  void OnSFConnectionLost();
  void OnLoginAnswer(bool success, const std::string& error);
  void OnDebugMessage(const std::string& text);
  void OnJoinRoomSuccess(RoomJoinSuccessMessage& message);

  std::unique_ptr<SmartFoxClientAPI::SmartFoxClient> sfs_;
  bool isConnected_ = false;
  bool isLoggedIn_ = false;
  std::string roomName_;
  std::string prevRoomName_;
  std::vector<std::string> serverIps_;
  std::vector<std::string> serverBlueboxIps_;
  std::string serverIp_;
  int32_t serverPort_ = 0;
  std::optional<std::string> hashKey_;
  bool isWorldZone_ = false;
  bool listening_ = false;
};
