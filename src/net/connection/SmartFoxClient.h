#pragma once
// The game-server protocol client over one TCP connection (Engine::TcpSocket, TLS when
// `useSecureConnection`): system exchanges as XML, extension requests as '%' string messages,
// the zones' log-in answer as JSON; every message ends with one NUL byte both ways.
//
// Received bytes are appended to the pending buffer and cut at each NUL; every complete message
// becomes an event. In queue mode events wait for ProcessEventQueue (main thread, once a frame)
// and are delivered there in arrival order; otherwise at once. A message that fails to parse
// closes the connection ("OnConnectionLost"); an empty one or one with an unknown first character
// is dropped; bytes that are not UTF-8 read as U+FFFD. Pending bytes without a NUL past the cap
// (`SetMaxPendingBytes`, 8 MiB) close the connection too. A connection lost after it opened
// always logs its cause as a warning ("Game server connection lost: " + the peer's close, the
// socket's or TLS's error), whatever `debugMode`.
//
// Safe forms: a name or password holding "]]>" is written "]]]]><![CDATA[>" inside its CDATA; the
// debug copy of a log-in shows the password masked. A subscriber that throws is logged and the
// remaining events are still delivered. With `smartConnect` on, a failed socket connection
// switches to the HTTP tunnel (HttpConnection) to the tunnel host and port (the dialled host and
// `httpPort` when unset); once its handshake is done it carries every message and is polled
// every `_httpPollSpeed` ms from ProcessEventQueue. Threads: main thread only.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/connection/Room.h"
#include "net/connection/SFSObject.h"

namespace Engine {
class TcpSocket;
}

namespace SmartFoxClientAPI {

class HttpConnection;

enum class XtMsgType : int32_t { Xml = 0, Csv = 1, Json = 2 };

// One event: its type and the parameters its type carries.
struct SFSEvent {
  std::string_view type;  // one of the event names (static texts)
  bool success = false;
  // "OnExtensionResponse": the text (Csv), the JSON object's text (Json) or the XML object form
  // of the read table (Xml); "OnRandomKey": the
  // key; "OnDebugMessage", "OnPublicMessage": the message; "OnConnection", "OnLogin": the error.
  std::string text;
  std::string name;  // "OnLogin"
  XtMsgType msgType = XtMsgType::Xml;
  int32_t roomId = -1;  // "OnPublicMessage"
  int32_t senderId = -1;
};

class SmartFoxClient {
 public:
  static constexpr char EOM = '\0';
  static constexpr char MSG_XML = '<';
  static constexpr char MSG_JSON = '{';
  static constexpr char MSG_STR = '%';
  static constexpr size_t READ_BUFFER_SIZE = 4096;
  static constexpr const char* CONNECTION_MODE_DISCONNECTED = "disconnected";
  static constexpr const char* CONNECTION_MODE_SOCKET = "socket";
  static constexpr const char* CONNECTION_MODE_HTTP = "http";
  static constexpr int32_t MIN_POLL_SPEED = 0, DEFAULT_POLL_SPEED = 750, MAX_POLL_SPEED = 10000;
  static constexpr const char* HTTP_POLL_REQUEST = "poll";

  explicit SmartFoxClient(bool debug = false, bool secure = false);
  ~SmartFoxClient();
  SmartFoxClient(const SmartFoxClient&) = delete;
  SmartFoxClient& operator=(const SmartFoxClient&) = delete;

  // Callback slots, called in subscription order.
  std::vector<std::function<void(bool success, const std::string& error)>> onConnection;
  std::vector<std::function<void()>> onConnectionLost;
  std::vector<std::function<void(bool success, const std::string& name, const std::string& error)>> onLogin;
  std::vector<std::function<void()>> onLogout;
  std::vector<std::function<void(const std::string& key)>> onRandomKey;
  std::vector<std::function<void(const std::string& dataObj, XtMsgType type)>> onExtensionResponse;
  std::vector<std::function<void(const std::string& message)>> onDebugMessage;
  std::vector<std::function<void(const std::string& message, int32_t senderId, int32_t roomId)>> onPublicMessage;

  void Connect(const std::string& host, int32_t port);
  void Disconnect();
  void Login(std::string_view zone, std::string_view name, std::string_view password);
  void Logout();
  void GetRandomKey();
  // Parameters are a list: only the string form (Csv) sends them; the other forms ask a table.
  // True when the message was written to the connection.
  bool SendXtMessage(std::string_view xtName, std::string_view cmd, const std::vector<std::string>& params,
                     XtMsgType type = XtMsgType::Xml, int32_t roomId = -1);
  // A table: the XML form ("xtReq" holding the object {name, cmd, param}) or the JSON form
  // ({"t":"xt","b":{"x","c","r","p"}}); the string form asks a list.
  void SendXtMessage(std::string_view xtName, std::string_view cmd, const SFSObject& params,
                     XtMsgType type = XtMsgType::Xml, int32_t roomId = -1);
  void SendPublicMessage(std::string_view text, int32_t roomId = -1);
  void ProcessEventQueue();
  // Takes and delivers at most one event.
  void ProcessSingleEventInEventQueue();
  size_t NumEventsInEventQueue() const { return queue_.order.size(); }
  std::string GetConnectionMode() const;
  bool IsConnected() const { return connected; }
  std::map<int32_t, Room>& GetAllRooms() { return roomList; }
  Room* GetRoom(int32_t roomId);
  Room* GetRoomByName(std::string_view name);
  void Dispose();
  // Values above MAX_POLL_SPEED (or below MIN_POLL_SPEED) are ignored.
  void SetHttpPollSpeed(int32_t ms);

  // Handles bytes as read from the connection (the socket's data handler; fuzzing and tests).
  void OnBytes(const char* data, size_t size);
  // The cap on pending bytes without a NUL (setting "sfsMaxPendingBytes").
  static void SetMaxPendingBytes(size_t bytes) { maxPendingBytes_ = bytes; }

  // Protocol version 1.6.5.
  int32_t majVersion = 1, minVersion = 6, subVersion = 5;
  std::string ipAddress;
  int32_t port = 9339;
  bool runInQueueMode = false;
  std::string blueBoxIpAddress;
  int32_t blueBoxPort = 0;
  bool smartConnect = true;
  bool debugMode;
  bool useSecureConnection;
  int32_t myUserId = -1;
  std::string myUserName;
  int32_t playerId = -1;
  int32_t activeRoomId = -1;
  bool changingRoom = false;
  bool connected = false;
  bool connecting = false;
  std::map<int32_t, Room> roomList;
  bool isHttpMode = false;
  int32_t _httpPollSpeed = DEFAULT_POLL_SPEED;
  int32_t httpPort = 8080;

 private:
  void HandleSocketConnection();
  // Handles the NUL-ended messages of [base, base + size) from `consumed` (a NUL is looked for
  // from `scanFrom`); `consumed` ends after the last one. False when handling ended the stream.
  bool HandleMessages(const char* base, size_t size, size_t scanFrom, size_t& consumed);
  void HandleMessage(std::string_view text);
  void HandleXml(std::string_view text);
  void HandleString(std::string_view text);
  void HandleJson(std::string_view text);
  void HandleSys(std::string_view action, int32_t room, const void* body);
  void HandleSocketDisconnection();
  void ConnectionFailed(const std::string& error);
  void Initialize(bool isLogOut);
  void Send(std::string_view action, int32_t roomId, std::string_view content, std::string_view handler = "sys");
  void SendJson(const std::string& text);
  void SendString(std::string_view text, std::string_view debugCopy);
  bool WriteToSocket(std::string_view text);
  void Raise(SFSEvent&& event);
  void Deliver(const SFSEvent& event);
  void DeliverReply(const std::string& text);  // a string reply ("OnExtensionResponse", Csv)
  // Logs a subscriber's exception and hands it to the debug subscribers (not for their own).
  void DeliveryFailed(std::string_view type, const std::exception& e);
  void DebugMessage(std::string_view message);
  // Logs why the open connection ended (the peer, the socket's or TLS's error), always.
  static void LogLost(std::string_view cause);
  bool CheckRoomList();
  void ErrorTrace(const std::string& text);
  void OnTunnelConnected();
  void OnTunnelData(const std::string& line);
  void OnTunnelError(const std::string& error, bool beforeHandshake);
  void PollTunnel();

  std::shared_ptr<Engine::TcpSocket> socket_;
  std::unique_ptr<HttpConnection> httpConnection_;
  double nextPoll_ = 0;
  std::string messageBuffer_;
  size_t scanned_ = 0;  // bytes of messageBuffer_ known to hold no NUL
  bool inBytes_ = false;      // OnBytes is walking messageBuffer_
  bool dropPending_ = false;  // a reset came while it was
  // The event queue: a string reply (the common event) is its text's place in `texts`, any
  // other event its index in `others`; a queued reply costs no allocation of its own.
  struct Queued {
    static constexpr uint32_t kText = UINT32_MAX;
    size_t textAt = 0;
    size_t textSize = 0;
    uint32_t other = kText;
  };
  struct EventQueue {
    std::vector<Queued> order;
    std::string texts;
    std::vector<SFSEvent> others;
    void Clear() {
      order.clear();
      texts.clear();
      others.clear();
    }
  };
  EventQueue queue_;
  EventQueue delivering_;  // reused by ProcessEventQueue
  std::string xtStringBuffer_;
  bool isDisposed_ = false;
  inline static size_t maxPendingBytes_ = size_t{8} << 20;
};

}  // namespace SmartFoxClientAPI
