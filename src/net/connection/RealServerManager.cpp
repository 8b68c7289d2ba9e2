/*
 * Drives one game-server session from connecting to log-in, room tracking and replies. Init
 * registers the callbacks, SetServerConfig supplies the addresses, and Connect leads through
 * OnConnection and GetKey to OnRandomKey, after which Login can proceed. Client events wait in a
 * queue until MUpdate drains it, so nothing moves forward without the frame update. The connection
 * flag, the log-in flag, the key and the current room are shared by these steps and are reset as
 * connections begin and end.
 */
#include "net/connection/RealServerManager.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <utility>

#include "core/CoreGlobalSettingsManager.h"
#include "core/GlobalSettingsManager.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/Application.h"
#include "net/LoginStatus.h"
#include "net/connection/NetworkManager.h"
#include "net/connection/SmartFoxClient.h"
#include "core/messaging/EventID.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/RoomJoinMessage.h"
#include "net/replies/RoomJoinSuccessMessage.h"
#include "util/InvariantNumber.h"

using SmartFoxClientAPI::SmartFoxClient;
using SmartFoxClientAPI::XtMsgType;

namespace {

// substr clamps to the text's length, so a text shorter than the prefix compares unequal.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

RealServerManager::RealServerManager() : sfs_(std::make_unique<SmartFoxClient>(false, false)) {}

// A copy gets its own client and shares no socket; its other members start from their defaults, so
// it has no key, no room and no registered callbacks until Init.
RealServerManager::RealServerManager(const RealServerManager& other)
    : SingletonManagerBase<RealServerManager>(other), sfs_(std::make_unique<SmartFoxClient>(false, false)) {}

// Defined here because the header only forward-declares SmartFoxClient, and unique_ptr needs the
// complete type to delete it.
RealServerManager::~RealServerManager() = default;

void RealServerManager::Init() {
  SingletonManagerBase<RealServerManager>::Init();
  isConnected_ = false;
  isLoggedIn_ = false;
  hashKey_.reset();
  sfs_->smartConnect = false;
  // Queue mode holds events back until ProcessEventQueue is called in MUpdate.
  sfs_->runInQueueMode = true;
  Subscribe();
  CoreMessageManager::AddListener<RealServerManager, RoomJoinSuccessMessage>(NetworkEventID::OnJoinRoomSuccess, this,
                                                                             &RealServerManager::OnJoinRoomSuccess);
}

void RealServerManager::Subscribe() {
  // A repeated Init must not add the callbacks twice, or each event would be handled twice.
  // MOnDestroy lowers the flag again.
  if (listening_) return;
  listening_ = true;
  sfs_->onConnection.push_back([this](bool success, const std::string&) { OnConnection(success); });
  sfs_->onConnectionLost.push_back([this] { OnSFConnectionLost(); });
  sfs_->onRandomKey.push_back([this](const std::string& key) { OnRandomKey(key); });
  sfs_->onExtensionResponse.push_back(
      [this](const std::string& data, XtMsgType type) { OnExtensionResponse(data, type); });
  sfs_->onLogin.push_back([this](bool success, const std::string&, const std::string& error) {
    OnLoginAnswer(success, error);
  });
  sfs_->onLogout.push_back([this] { isLoggedIn_ = false; });
  // Verbosity is read once, at registration; switching it on later has no effect until the
  // callbacks are registered anew.
  if (const NetworkManager* network = NetworkManager::instance(); network && network->DebugVerbose())
    sfs_->onDebugMessage.push_back([this](const std::string& text) { OnDebugMessage(text); });
}

void RealServerManager::MUpdate() {
  SingletonManagerBase<RealServerManager>::MUpdate();
  // An exception from an event handler ends here as a log entry instead of leaving the frame
  // update.
  try {
    sfs_->ProcessEventQueue();
  } catch (const std::exception& e) {
    Dbg::LogError(std::string("Game server events failed: ") + e.what());
  }
}

void RealServerManager::MOnDestroy() {
  SingletonManagerBase<RealServerManager>::MOnDestroy();
  sfs_->Disconnect();
  // The callbacks capture this pointer, so they have to be gone before the manager is.
  sfs_->onConnection.clear();
  sfs_->onConnectionLost.clear();
  sfs_->onRandomKey.clear();
  sfs_->onExtensionResponse.clear();
  sfs_->onLogin.clear();
  sfs_->onLogout.clear();
  sfs_->onDebugMessage.clear();
  CoreMessageManager::RemoveListener<RealServerManager, RoomJoinSuccessMessage>(
      NetworkEventID::OnJoinRoomSuccess, this, &RealServerManager::OnJoinRoomSuccess);
  listening_ = false;
}

void RealServerManager::SetServerConfig(const KVRTServerEnvironment& environment) {
  serverIps_ = {environment.sfsURL};
  // The ingress host takes precedence over the server's own address. This must be set before the
  // BlueBox line below, which falls back to it: with sfsURL "a", ingressURL "b" and no blueboxURL,
  // both the socket and BlueBox use "b". An open connection is not moved; Connect reads the stored
  // host and port.
  serverIp_ = environment.ingressURL.empty() ? environment.sfsURL : environment.ingressURL;
  serverPort_ = environment.sfsPort;
  serverBlueboxIps_ = {environment.sfsURL};
  sfs_->blueBoxIpAddress = environment.blueboxURL.empty() ? serverIp_ : environment.blueboxURL;
  sfs_->blueBoxPort = environment.blueboxPort;
  sfs_->debugMode = environment.isDebug;
  sfs_->useSecureConnection = environment.isSecure;
}

// Reads the client's port, not serverPort_, which holds the configured value for Connect.
int32_t RealServerManager::ServerPort() const { return sfs_->port; }
int32_t RealServerManager::UserID() const { return sfs_->myUserId; }

void RealServerManager::Connect() {
  // With a connection already up, no second socket is opened; GetKey either announces the stored
  // key or requests one that has not arrived.
  if (isConnected_) return GetKey();
  sfs_->Connect(serverIp_, serverPort_);
}

void RealServerManager::OnConnection(bool success) {
  // A room from an earlier connection is forgotten whether or not the attempt succeeded.
  RoomId = -1;
  roomName_.clear();
  if (!success) {
    CoreMessageManager::SendMessageOld(NetworkEventID::OnSfsConnected, {"success", false});
    return;
  }
  isConnected_ = true;
  const NetworkManager* network = NetworkManager::instance();
  // Behind an ingress the environment's sfsURL is sent before the key request. It goes out only
  // when a server environment is set.
  if (network && network->IsIngress() && network->ServerEnvironment())
    sfs_->SendXtMessage(XT_NAME_ACCOUNT, "sv", {network->ServerEnvironment()->sfsURL}, XtMsgType::Csv);
  GetKey();
}

void RealServerManager::GetKey() {
  // Success is not announced yet in this case; OnRandomKey does that once the key arrives.
  if (!hashKey_) return sfs_->GetRandomKey();
  CoreMessageManager::SendMessageOld(NetworkEventID::OnSfsConnected, {"success", true});
}

void RealServerManager::OnRandomKey(const std::string& key) {
  // Stored before the message goes out, so a listener that responds by calling Login passes its
  // key check.
  hashKey_ = key;
  CoreMessageManager::SendMessageOld(NetworkEventID::OnSfsConnected, {"success", true});
}

void RealServerManager::SetInitRoom() {
  // The placeholder room is added only to an empty list, so it never displaces existing rooms.
  if (!sfs_->roomList.empty()) return;
  sfs_->roomList.emplace(DEFAULT_ROOM_ID,
                         SmartFoxClientAPI::Room(DEFAULT_ROOM_ID, "_init", 10000, 0, false, false, false, false));
}

std::string RealServerManager::WorldLoginName(std::string_view userName, int32_t languageId,
                                              std::string_view clientVersion, std::string_view platform,
                                              int32_t deviceType, std::string_view deviceModel, int32_t sessionId,
                                              std::string_view advertiserId, std::string_view fingerprint) {
  std::string model(deviceModel);
  for (char& c : model)
    if (c == '%') c = '_';
  std::string out(userName);
  // The separator is written even for an empty part, so later fields keep their positions: user
  // "u", language 2 and an empty version start as "u%2%".
  auto add = [&out](std::string_view part) { out.append(1, '%').append(part); };
  add(Invariant::ToString(languageId));
  add(clientVersion);
  add(platform);
  add(Invariant::ToString(deviceType));
  add(model);
  add(Invariant::ToString(sessionId));
  add(advertiserId);
  add(fingerprint);
  return out;
}

void RealServerManager::Login(std::string_view zone, std::string_view userName, std::string_view token,
                              int32_t sessionId) {
  // Without a key the call returns silently and sends no message, so callers should wait for
  // OnSfsConnected with success true.
  if (!hashKey_ || hashKey_->empty()) return;
  std::string name(userName);
  std::string password(token);
  if (zone == ZONE_QXL_LOGIN) {
    if (userName.empty()) return;
    const auto* settings = dynamic_cast<GlobalSettingsManager*>(CoreGlobalSettingsManager::coreInstance());
    // Missing settings or unset seams fall back to an empty version, platform "-1" and code 0. The
    // temporary strings live until the call has finished, and the result is a separate string, so
    // the views passed in do not outlive them.
    name = WorldLoginName(userName, accountLanguageId ? accountLanguageId() : 0,
                          settings ? settings->version : std::string(),
                          settings ? settings->GetPlatformString() : std::string("-1"),
                          deviceTypeCode ? deviceTypeCode() : 0, Engine::SystemInfo::deviceModel(), sessionId,
                          NetworkManager::DeviceAdvertiserId, NetworkManager::DeviceFingerprint());
  } else if (zone == ZONE_QXL_ACCOUNT) {
    // The account zone is entered with an empty name and password, whatever the caller passed;
    // zones other than these two get both unchanged.
    name.clear();
    password.clear();
  }
  isWorldZone_ = zone == ZONE_QXL_LOGIN;
  sfs_->Login(zone, name, password);
}

void RealServerManager::Logout() {
  // Lowered at once rather than on the server's answer. The connection and key stay, so another
  // Login needs no new handshake.
  isLoggedIn_ = false;
  sfs_->Logout();
}

void RealServerManager::ProcessLoginEvent(std::string json) {
  RoomId = -1;
  roomName_.clear();
  // With exceptions switched off, malformed text yields a discarded value, which fails the object
  // check below. The room has been reset by then, and no bus message follows.
  const nlohmann::json answer = nlohmann::json::parse(json, nullptr, false);
  if (!answer.is_object()) {
    Dbg::LogError("Log-in answer is not a JSON object");
    return;
  }
  const auto status = answer.find("status");
  // The type is checked before reading, because get would throw on a mismatch. Only the integer 1
  // means success; a string "1" goes to the failure path.
  if (status != answer.end() && status->is_number_integer() && status->get<int64_t>() == 1) {
    const auto params = answer.find("params");
    if (params == answer.end() || !params->is_object()) {
      Dbg::LogError("Log-in answer without its parameters");
      return;
    }
    const auto userId = params->find("userId");
    const auto userName = params->find("userName");
    // A missing or wrongly typed id becomes -1 and a missing name becomes empty; the log-in still
    // counts as successful.
    sfs_->myUserId = userId != params->end() && userId->is_number_integer() ? userId->get<int32_t>() : -1;
    sfs_->myUserName = userName != params->end() && userName->is_string() ? userName->get<std::string>() : "";
    isLoggedIn_ = true;
    // Success is reported through this hook with the "params" object alone, while a refusal goes
    // out as an OnLogin message.
    if (onLoginParamsReceived) onLoginParamsReceived(params->dump());
    return;
  }
  const auto statusId = answer.find("statusId");
  // An answer {"status":0,"statusId":7} sends 7 as the status; without an integer statusId,
  // Error_Unknown is sent.
  const int64_t code = statusId != answer.end() && statusId->is_number_integer() ? statusId->get<int64_t>()
                                                                                 : static_cast<int64_t>(LoginStatus::Error_Unknown);
  CoreMessageManager::SendMessageOld(EventID::OnLogin, {"status", static_cast<LoginStatus>(code)});
}

void RealServerManager::OnLoginAnswer(bool success, const std::string& error) {
  // A refusal leaves the flag as it was; the message goes out in both cases.
  if (success) isLoggedIn_ = true;
  CoreMessageManager::SendMessageOld(NetworkEventID::OnSfsLogin, {"success", success, "error", error});
}

bool RealServerManager::SetXtObject_Str(std::string cmd, std::vector<std::string> params, bool isWorld, bool,
                                        bool) {
  // The target extension depends on isWorld alone; the last two arguments are ignored.
  return sfs_ && sfs_->SendXtMessage(isWorld ? XT_NAME_ONE_XT_TO_RULE_THEM_ALL : XT_NAME_ACCOUNT, cmd, params, XtMsgType::Csv,
                      RoomId);
}

void RealServerManager::SendMessage(std::string text, int32_t roomId) {
  sfs_->SendPublicMessage(text, roomId == -2 ? RoomId : roomId);
}

void RealServerManager::OnExtensionResponse(const std::string& data, XtMsgType type) {
  if (type == XtMsgType::Json) {
    // JSON is handed on whole, and its exceptions travel up to MUpdate, unlike those of split
    // replies, which DeliverReply catches.
    if (!data.empty()) NetworkManager::OnJsonMsgReceived(data);
    return;
  }
  if (type != XtMsgType::Csv) return;
  auto fields = std::make_shared<std::vector<std::string>>();
  size_t from = 0;
  while (true) {
    const size_t cut = data.find('%', from);
    // "ab%%7" gives "ab", "" and "7". A trailing '%' gives a final empty field, since starting at
    // the text's end is allowed, and empty data gives one empty field.
    fields->emplace_back(data, from, cut == std::string::npos ? std::string::npos : cut - from);
    if (cut == std::string::npos) break;
    from = cut + 1;
  }
  DeliverReply(std::move(fields));
}

void RealServerManager::RoomJoined(int32_t serverRoomId, const std::string& roomName) {
  // Saved before roomName_ is overwritten; it is empty for the first join after a connection,
  // because OnConnection clears the name.
  prevRoomName_ = roomName_;
  RoomId = serverRoomId;
  roomName_ = roomName;
  sfs_->activeRoomId = serverRoomId;
}

void RealServerManager::OnJoinRoomSuccess(RoomJoinSuccessMessage& message) {
  if (message.OriginalMessage) RoomJoined(message.OriginalMessage->IssRoomId, message.RoomName());
}

void RealServerManager::Disconnect() {
  sfs_->Disconnect();
  // State is cleared before the message, so listeners find the manager disconnected. RoomId keeps
  // its value until the next OnConnection or log-in answer.
  isConnected_ = false;
  isLoggedIn_ = false;
  hashKey_.reset();
  CoreMessageManager::SendMessage(NetworkEventID::OnSfsLogout);
}

void RealServerManager::OnSFConnectionLost() {
  // Sent before the state is cleared, the reverse of Disconnect, so during the send the room and
  // log-in state still have their old values.
  CoreMessageManager::SendMessage(NetworkEventID::OnSfsConnectionLost);
  isConnected_ = false;
  isLoggedIn_ = false;
  hashKey_.reset();
  RoomId = -1;
  roomName_.clear();
}

void RealServerManager::SwitchServerNode(const std::string& host) {
  // Takes effect at the next Connect, with the port unchanged. BlueBox follows only in
  // smart-connect mode, which Init turns off.
  serverIp_ = host;
  if (sfs_->smartConnect) sfs_->blueBoxIpAddress = host;
}

void RealServerManager::OnDebugMessage(const std::string& text) {
  if (StartsWith(text, "[ RECEIVED ]") || StartsWith(text, "[Sending")) return;
  // Without a line break find returns npos and the whole text is searched. An "Error" on a later
  // line does not count, but a match logs the full text.
  const std::string_view firstLine = std::string_view(text).substr(0, text.find('\n'));
  if (firstLine.find("Error") != std::string_view::npos || firstLine.find("Exception") != std::string_view::npos)
    Dbg::LogError(text);
}

void RealServerManager::DeliverReply(std::shared_ptr<const std::vector<std::string>> fields) {
  // Copied before fields is moved into the call, as the catch block still needs it; a null or
  // empty reply gives an empty code.
  const std::string code = fields && !fields->empty() ? fields->front() : std::string();
  try {
    NetworkManager::OnStrMessageReceived(std::move(fields));
  } catch (const std::exception& e) {
    Dbg::LogError("Reply " + code + " failed: " + e.what());
  }
}
