#include "net/connection/SmartFoxClient.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <zlib.h>

#include <charconv>
#include <cstring>
#include <exception>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "core/logging/Dbg.h"
#include "engine/TcpSocket.h"
#include "engine/Time.h"
#include "net/connection/HttpConnection.h"
#include "net/connection/NetworkManager.h"
#include "net/connection/XmlUtil.h"
#include "util/Base64.h"
#include "util/InvariantNumber.h"
#include "util/TextUtf16.h"

namespace SmartFoxClientAPI {

namespace {

constexpr const char* kPasswordMask = "********";
constexpr const char* kDevApiOk = "<msg t='sys'><body action='apiOK' r='0'></body></msg>";

using XmlUtil::Attr;
using XmlUtil::Child;
using XmlUtil::Text;

int32_t IntOr(const std::string& text, int32_t fallback) {
  int32_t out = 0;
  return Invariant::TryParseInt32(text, out) ? out : fallback;
}

// Text inside a CDATA section: a "]]>" is split over two sections so it cannot end the first.
std::string CdataSafe(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t from = 0;
  for (size_t at = text.find("]]>"); at != std::string_view::npos; at = text.find("]]>", from)) {
    out.append(text.substr(from, at - from));
    out += "]]]]><![CDATA[>";
    from = at + 3;
  }
  out.append(text.substr(from));
  return out;
}

void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The five entities back to their characters, "&#xHEX;" to its character; any other '&' stays.
std::string DecodeEntities(std::string_view text) {
  static constexpr std::pair<std::string_view, char> kFive[] = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&apos;", '\''}, {"&quot;", '"'}};
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const size_t amp = text.find('&', i);
    if (amp == std::string_view::npos) break;
    out.append(text.substr(i, amp - i));
    const size_t semi = text.find(';', amp);
    i = amp + 1;
    if (semi == std::string_view::npos) {
      out += '&';
      continue;
    }
    const std::string_view entity = text.substr(amp, semi - amp + 1);
    bool done = false;
    for (const auto& [name, c] : kFive)
      if (entity == name) {
        out += c;
        done = true;
      }
    int64_t code = 0;
    if (!done && entity.size() > 4 && entity.substr(0, 3) == "&#x" &&
        Invariant::TryParseHexInt64(entity.substr(3, entity.size() - 4), code) && code > 0 && code <= 0x10FFFF &&
        (code < 0xD800 || code > 0xDFFF)) {
      AppendUtf8(out, static_cast<uint32_t>(code));
      done = true;
    }
    if (done) i = semi + 1;
    else out += '&';
  }
  out.append(text.substr(std::min(i, text.size())));
  return out;
}

// True when no byte has its high bit set; eight bytes at a time.
bool IsAsciiText(std::string_view text) {
  uint64_t any = 0;
  size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t word = 0;
    std::memcpy(&word, text.data() + i, 8);
    any |= word;
  }
  for (; i < text.size(); ++i) any |= static_cast<unsigned char>(text[i]);
  return (any & 0x8080808080808080ull) == 0;
}

bool IsValidUtf8(std::string_view text) {
  if (IsAsciiText(text)) return true;
  size_t i = 0;
  while (i < text.size()) {
    // Eight ASCII bytes at a time.
    uint64_t word = 0;
    while (i + 8 <= text.size() && (std::memcpy(&word, text.data() + i, 8), (word & 0x8080808080808080ull) == 0)) i += 8;
    if (i >= text.size()) break;
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    const size_t at = i;
    if (TextUtf16::DecodeOne(text, i) == 0xFFFD) {
      // A real U+FFFD is three bytes EF BF BD.
      if (i - at != 3 || text.compare(at, 3, "\xEF\xBF\xBD") != 0) return false;
    }
  }
  return true;
}

std::string GzipText(std::string_view text) {
  z_stream z{};
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("gzip: cannot start");
  std::string out(deflateBound(&z, static_cast<uLong>(text.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int rc = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  if (rc != Z_STREAM_END) throw std::runtime_error("gzip: cannot compress");
  return out;
}

}  // namespace

SmartFoxClient::SmartFoxClient(bool debug, bool secure)
    : debugMode(debug), useSecureConnection(secure), httpConnection_(std::make_unique<HttpConnection>()) {
  xtStringBuffer_.reserve(1000);
  xtStringBuffer_ = "%xt%";
  httpConnection_->onConnect = [this] { OnTunnelConnected(); };
  httpConnection_->onData = [this](const std::string& line) { OnTunnelData(line); };
  httpConnection_->onClose = [this] {
    LogLost("the server closed the tunnel");
    Initialize(false);
    Raise({.type = "OnConnectionLost"});
  };
  httpConnection_->onIoError = [this](const std::string& error, bool beforeHandshake) {
    OnTunnelError(error, beforeHandshake);
  };
  httpConnection_->onDebug = [this](const std::string& text) { DebugMessage(text); };
}

SmartFoxClient::~SmartFoxClient() {
  Dispose();
  if (socket_) socket_->Close();
}

// --- connecting ---

void SmartFoxClient::Connect(const std::string& host, int32_t dialPort) {
  DebugMessage("Trying to connect to " + host + ":" + Invariant::ToString(dialPort));
  if (connected) return DebugMessage("*** ALREADY CONNECTED ***");
  if (connecting) return DebugMessage("*** ALREADY CONNECTING ***");
  connecting = true;
  Initialize(false);
  ipAddress = useSecureConnection ? "lb-" + host : host;
  port = dialPort;
  if (socket_) socket_->Close();
  try {
    socket_ = Engine::TcpSocket::Create();
  } catch (const std::exception& e) {
    connecting = false;
    return ConnectionFailed(e.what());
  }
  socket_->OnConnected([this](bool ok, const std::string& error) {
    connecting = false;
    if (!ok) {
      DebugMessage("SocketExc " + error);
      return ConnectionFailed(error);
    }
    connected = true;
    HandleSocketConnection();
  });
  socket_->OnData([this](const char* data, size_t size) { OnBytes(data, size); });
  socket_->OnClosed([this](const std::string& reason) {
    LogLost(reason);
    DebugMessage("Disconnect due to lost socket connection (" + reason + ")");
    Disconnect();
  });
  socket_->Connect(ipAddress, port, useSecureConnection ? ipAddress : std::string());
}

void SmartFoxClient::HandleSocketConnection() {
  const NetworkManager* network = NetworkManager::instance();
  if (!network || network->IsDev()) {
    HandleMessage(kDevApiOk);
    return;
  }
  Send("verChk", 0,
       "<ver v='" + Invariant::ToString(majVersion) + Invariant::ToString(minVersion) +
           Invariant::ToString(subVersion) + "' />");
}

void SmartFoxClient::ConnectionFailed(const std::string& error) {
  if (connected) {
    LogLost(error);
    Raise({.type = "OnConnectionLost"});
    DebugMessage("[WARN] Connection error: " + error);
    return;
  }
  if (smartConnect && !isHttpMode) {
    DebugMessage("Socket connection failed. Trying BlueBox");
    isHttpMode = true;
    httpConnection_->Connect(blueBoxIpAddress.empty() ? ipAddress : blueBoxIpAddress,
                             blueBoxPort != 0 ? blueBoxPort : httpPort);
    return;
  }
  Raise({.type = "OnConnection", .success = false, .text = "I/O Error: " + error});
}

void SmartFoxClient::Disconnect() {
  if (!connected) return;
  if (isHttpMode) httpConnection_->Close();
  else if (socket_) socket_->Close();
  connected = false;
  HandleSocketDisconnection();
}

// --- the HTTP tunnel ---

void SmartFoxClient::SetHttpPollSpeed(int32_t ms) {
  if (ms < MIN_POLL_SPEED || ms > MAX_POLL_SPEED) return;
  _httpPollSpeed = ms;
}

void SmartFoxClient::OnTunnelConnected() {
  connected = true;
  nextPoll_ = static_cast<double>(Engine::Time::realtimeSinceStartup()) + _httpPollSpeed / 1000.0;
  HandleSocketConnection();
  httpConnection_->Send(HTTP_POLL_REQUEST);
}

void SmartFoxClient::OnTunnelData(const std::string& line) {
  // Messages end with '\n' in the tunnel; the last part is what follows the last one.
  size_t from = 0;
  for (size_t cut = line.find('\n'); cut != std::string::npos; cut = line.find('\n', from)) {
    const std::string_view message(line.data() + from, cut - from);
    from = cut + 1;
    try {
      HandleMessage(message);
    } catch (const std::exception& e) {
      DebugMessage(std::string("Disconnect due to: ") + e.what());
      Dbg::LogError(std::string("Game server message unreadable, disconnecting: ") + e.what());
      Disconnect();
      return;
    }
  }
}

void SmartFoxClient::OnTunnelError(const std::string& error, bool beforeHandshake) {
  if (beforeHandshake && !connected) {
    DebugMessage("HttpError: " + error);
    isHttpMode = false;
    Raise({.type = "OnConnection", .success = false, .text = "I/O Error: " + error});
    return;
  }
  if (connected) LogLost(error);
  Disconnect();
}

void SmartFoxClient::PollTunnel() {
  if (!isHttpMode || !httpConnection_->IsConnected()) return;
  const double now = static_cast<double>(Engine::Time::realtimeSinceStartup());
  if (now < nextPoll_) return;
  nextPoll_ = now + _httpPollSpeed / 1000.0;
  httpConnection_->Send(HTTP_POLL_REQUEST);
}

void SmartFoxClient::HandleSocketDisconnection() {
  Initialize(false);
  Raise({.type = "OnConnectionLost"});
}

void SmartFoxClient::Initialize(bool isLogOut) {
  changingRoom = false;
  playerId = -1;
  activeRoomId = -1;
  myUserId = -1;
  myUserName.clear();
  roomList.clear();
  if (inBytes_) dropPending_ = true;
  else messageBuffer_.clear();
  scanned_ = 0;
  if (!isLogOut) {
    connected = false;
    isHttpMode = false;
  }
}

void SmartFoxClient::Dispose() {
  if (isDisposed_) return;
  if (connected) Disconnect();
  isDisposed_ = true;
}

std::string SmartFoxClient::GetConnectionMode() const {
  if (!connected) return CONNECTION_MODE_DISCONNECTED;
  return isHttpMode ? CONNECTION_MODE_HTTP : CONNECTION_MODE_SOCKET;
}

Room* SmartFoxClient::GetRoom(int32_t roomId) {
  const auto it = roomList.find(roomId);
  return it == roomList.end() ? nullptr : &it->second;
}

Room* SmartFoxClient::GetRoomByName(std::string_view name) {
  for (auto& [id, room] : roomList)
    if (room.GetName() == name) return &room;
  return nullptr;
}

// --- receiving ---

void SmartFoxClient::OnBytes(const char* data, size_t size) {
  inBytes_ = true;
  dropPending_ = false;
  bool goOn = true;
  if (!messageBuffer_.empty()) {
    // Pending bytes take this read up to its first NUL, which completes their message; the rest
    // of the read is handled in place.
    const void* nul = std::memchr(data, EOM, size);
    const size_t head = nul ? static_cast<size_t>(static_cast<const char*>(nul) - data) + 1 : size;
    messageBuffer_.append(data, head);
    size_t consumed = 0;
    goOn = HandleMessages(messageBuffer_.data(), messageBuffer_.size(), scanned_, consumed);
    if (goOn && consumed > 0) messageBuffer_.clear();
    data += head;
    size -= head;
  }
  if (goOn && size > 0) {
    // Nothing pending: the messages are read in place, only the remainder is kept.
    size_t consumed = 0;
    goOn = HandleMessages(data, size, 0, consumed);
    if (goOn) messageBuffer_.append(data + consumed, size - consumed);
  }
  inBytes_ = false;
  if (!goOn) {
    messageBuffer_.clear();
    scanned_ = 0;
    return;
  }
  scanned_ = messageBuffer_.size();
  if (messageBuffer_.size() > maxPendingBytes_) {
    Dbg::LogError("Game server sent more than " + Invariant::ToString(static_cast<int64_t>(maxPendingBytes_)) +
                  " bytes without an end of message: disconnecting");
    messageBuffer_.clear();
    scanned_ = 0;
    Disconnect();
  }
}

bool SmartFoxClient::HandleMessages(const char* base, size_t size, size_t scanFrom, size_t& consumed) {
  while (const void* nul = std::memchr(base + scanFrom, EOM, size - scanFrom)) {
    const size_t end = static_cast<size_t>(static_cast<const char*>(nul) - base);
    const std::string_view message(base + consumed, end - consumed);
    consumed = scanFrom = end + 1;
    try {
      HandleMessage(message);
    } catch (const std::exception& e) {
      DebugMessage(std::string("Disconnect due to: ") + e.what());
      Dbg::LogError(std::string("Game server message unreadable, disconnecting: ") + e.what());
      inBytes_ = false;
      Disconnect();
      return false;
    }
    if (dropPending_) return false;
  }
  return true;
}

void SmartFoxClient::HandleMessage(std::string_view text) {
  if (debugMode && text != "ok")
    DebugMessage("[ RECEIVED ]: " + std::string(text) + ", (len: " +
                 Invariant::ToString(static_cast<int64_t>(TextUtf16::Length(text))) + ")");
  if (text.empty()) return;
  std::string repaired;
  if (!IsValidUtf8(text)) {
    repaired = TextUtf16::ToUtf8(TextUtf16::ToUtf16(text));
    text = repaired;
  }
  switch (text.front()) {
    case MSG_XML: return HandleXml(text);
    case MSG_STR: return HandleString(text);
    case MSG_JSON: return HandleJson(text);
    default: return;
  }
}

void SmartFoxClient::HandleXml(std::string_view text) {
  std::string error;
  const std::shared_ptr<_xmlDoc> doc = XmlUtil::Parse(text, error);
  if (!doc) throw std::runtime_error("Problems parsing XML: " + error);
  const xmlNode* root = XmlUtil::Root(doc);
  if (!XmlUtil::IsElement(root, "msg")) return;
  const std::string handler = Attr(root, "t");
  const xmlNode* body = Child(root, "body");
  const std::string action = Attr(body, "action");
  if (handler == "sys") return HandleSys(action, IntOr(Attr(body, "r"), -1), body);
  if (handler == "xt" && action == "xtRes") {
    const std::shared_ptr<SFSObject> data = SFSObjectSerializer::Deserialize(Text(body));
    if (!data) throw std::runtime_error("Problems parsing XML of an extension reply");
    Raise({.type = "OnExtensionResponse", .text = SFSObjectSerializer::Serialize(*data), .msgType = XtMsgType::Xml});
  }
}

void SmartFoxClient::HandleSys(std::string_view action, int32_t room, const void* bodyNode) {
  const auto* body = static_cast<const xmlNode*>(bodyNode);
  if (action == "apiOK") {
    connected = true;
    Raise({.type = "OnConnection", .success = true});
  } else if (action == "apiKO") {
    Raise({.type = "OnConnection", .success = false, .text = "API are obsolete, please upgrade"});
  } else if (action == "rndK") {
    Raise({.type = "OnRandomKey", .text = Text(Child(body, "k"))});
  } else if (action == "logOK") {
    const xmlNode* login = Child(body, "login");
    myUserId = IntOr(Attr(login, "id"), -1);
    myUserName = Attr(login, "n");
    playerId = -1;
    Raise({.type = "OnLogin", .success = true, .name = myUserName});
  } else if (action == "logKO") {
    Raise({.type = "OnLogin", .success = false, .text = Attr(Child(body, "login"), "e")});
  } else if (action == "logout") {
    Initialize(true);
    Raise({.type = "OnLogout"});
  } else if (action == "pubMsg") {
    const Room* where = GetRoom(room);
    if (!where)
      return DebugMessage("WARNING! PublicMessage received for unknown room. Command ignored!! Roomlist not up to date?");
    const int32_t sender = IntOr(Attr(Child(body, "user"), "id"), -1);
    if (!where->GetUser(sender))
      return DebugMessage("WARNING! PublicMessage received from unknown sender. Command ignored!!");
    Raise({.type = "OnPublicMessage",
           .text = DecodeEntities(Text(Child(body, "txt"))),
           .roomId = room,
           .senderId = sender});
  } else {
    DebugMessage("Unknown sys command: " + std::string(action));
  }
}

void SmartFoxClient::HandleString(std::string_view text) {
  if (text.size() < 2) return;
  const std::string_view inner = text.substr(1, text.size() - 2);
  const size_t cut = inner.find(MSG_STR);
  const std::string_view handler = inner.substr(0, cut);
  if (handler != "xt") return;
  const std::string_view rest = cut == std::string_view::npos ? std::string_view() : inner.substr(cut + 1);
  if (!runInQueueMode) return Raise({.type = "OnExtensionResponse", .text = std::string(rest), .msgType = XtMsgType::Csv});
  // The common event: its text appended to the queue's texts.
  queue_.order.push_back({queue_.texts.size(), rest.size()});
  queue_.texts.append(rest);
}

void SmartFoxClient::HandleJson(std::string_view text) {
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded()) throw std::runtime_error("Problems parsing JSON");
  if (!parsed.is_object()) return;
  const auto t = parsed.find("t");
  const auto b = parsed.find("b");
  if (t == parsed.end() || !t->is_string() || *t != "xt" || b == parsed.end() || !b->is_object()) return;
  const auto o = b->find("o");
  if (o == b->end() || o->is_null()) return;
  Raise({.type = "OnExtensionResponse", .text = o->dump(), .msgType = XtMsgType::Json});
}

// --- events ---

void SmartFoxClient::Raise(SFSEvent&& event) {
  if (runInQueueMode) {
    queue_.order.push_back({0, 0, static_cast<uint32_t>(queue_.others.size())});
    queue_.others.push_back(std::move(event));
  }
  else Deliver(event);
}

void SmartFoxClient::LogLost(std::string_view cause) {
  // Whatever the debug settings: a lost connection is always worth its line.
  Dbg::LogWarning("Game server connection lost: " + std::string(cause));
}

void SmartFoxClient::DebugMessage(std::string_view message) {
  if (!debugMode) return;
  Raise({.type = "OnDebugMessage", .text = std::string(message)});
}

void SmartFoxClient::ProcessEventQueue() {
  PollTunnel();
  if (!runInQueueMode || queue_.order.empty()) return;
  EventQueue now = std::move(delivering_);
  now.Clear();
  std::swap(now, queue_);
  // One text serves every string reply of this batch; a nested call (from a subscriber) has its
  // own, so the text a subscriber holds stays as it was handed over.
  std::string text;
  for (const Queued& queued : now.order) {
    if (queued.other != Queued::kText) {
      Deliver(now.others[queued.other]);
      continue;
    }
    text.assign(now.texts, queued.textAt, queued.textSize);
    DeliverReply(text);
  }
  now.Clear();
  delivering_ = std::move(now);  // its capacities serve the next call
}

void SmartFoxClient::ProcessSingleEventInEventQueue() {
  PollTunnel();
  if (queue_.order.empty()) return;
  const Queued front = queue_.order.front();
  queue_.order.erase(queue_.order.begin());
  SFSEvent event;
  if (front.other != Queued::kText) {
    event = std::move(queue_.others[front.other]);
  } else {
    event.type = "OnExtensionResponse";
    event.msgType = XtMsgType::Csv;
    event.text.assign(queue_.texts, front.textAt, front.textSize);
  }
  if (queue_.order.empty()) queue_.Clear();
  Deliver(event);
}

void SmartFoxClient::DeliverReply(const std::string& text) {
  try {
    for (size_t i = 0; i < onExtensionResponse.size(); ++i) onExtensionResponse[i](text, XtMsgType::Csv);
  } catch (const std::exception& e) {
    DeliveryFailed("OnExtensionResponse", e);
  }
}

void SmartFoxClient::DeliveryFailed(std::string_view type, const std::exception& e) {
  Dbg::LogError("Game server event " + std::string(type) + " failed: " + e.what());
  if (onDebugMessage.empty() || type == "OnDebugMessage") return;
  try {
    for (auto& subscriber : onDebugMessage) subscriber(std::string("Exception: ") + e.what());
  } catch (...) {
  }
}

void SmartFoxClient::Deliver(const SFSEvent& event) {
  try {
    const std::string_view type = event.type;
    auto call = [](auto& slot, auto&&... args) {
      for (size_t i = 0; i < slot.size(); ++i) slot[i](args...);
    };
    if (type == "OnExtensionResponse") call(onExtensionResponse, event.text, event.msgType);
    else if (type == "OnConnection") call(onConnection, event.success, event.text);
    else if (type == "OnConnectionLost") call(onConnectionLost);
    else if (type == "OnLogin") call(onLogin, event.success, event.name, event.text);
    else if (type == "OnLogout") call(onLogout);
    else if (type == "OnRandomKey") call(onRandomKey, event.text);
    else if (type == "OnDebugMessage") call(onDebugMessage, event.text);
    else if (type == "OnPublicMessage") call(onPublicMessage, event.text, event.senderId, event.roomId);
    else DebugMessage("Unknown event type: " + std::string(type));
  } catch (const std::exception& e) {
    DeliveryFailed(event.type, e);
  }
}

// --- sending ---

void SmartFoxClient::Login(std::string_view zone, std::string_view name, std::string_view password) {
  const std::string head = "<login z='" + XmlUtil::Encode(zone) + "'><nick><![CDATA[" + CdataSafe(name) +
                           "]]></nick><pword><![CDATA[";
  const std::string tail = "]]></pword></login>";
  const std::string content = head + CdataSafe(password) + tail;
  const std::string frame = "<msg t='sys'><body action='login' r='0'>";
  if (debugMode) DebugMessage("[Sending]: " + frame + head + kPasswordMask + tail + "</body></msg>\n");
  WriteToSocket(frame + content + "</body></msg>");
}

void SmartFoxClient::Logout() { Send("logout", -1, ""); }

void SmartFoxClient::GetRandomKey() { Send("rndK", -1, ""); }

void SmartFoxClient::Send(std::string_view action, int32_t roomId, std::string_view content,
                          std::string_view handler) {
  std::string text = "<msg t='" + std::string(handler) + "'><body action='" + std::string(action) + "' r='" +
                     Invariant::ToString(roomId) + "'>" + std::string(content) + "</body></msg>";
  if (debugMode) DebugMessage("[Sending]: " + text + "\n");
  WriteToSocket(text);
}

bool SmartFoxClient::SendXtMessage(std::string_view xtName, std::string_view cmd, const std::vector<std::string>& params,
                                   XtMsgType type, int32_t roomId) {
  if (xtName != "a" && !CheckRoomList()) return false;
  if (roomId == -1) roomId = activeRoomId;
  if (type != XtMsgType::Csv) {
    DebugMessage("ERROR sending JSON or XML Xt message. Parameter object is not a Hashtable. Message has NOT been sent.");
    return false;
  }
  xtStringBuffer_.resize(4);
  xtStringBuffer_.append(xtName).append(1, MSG_STR).append(cmd).append(1, MSG_STR);
  char room[16];
  const auto written = std::to_chars(room, room + sizeof room, roomId);
  xtStringBuffer_.append(room, written.ptr).append(1, MSG_STR);
  const bool compressed = !params.empty() && params.front() == "$";
  for (size_t i = compressed ? 1 : 0; i < params.size(); ++i) xtStringBuffer_.append(params[i]).append(1, MSG_STR);
  if (compressed) {
    std::string text = "$" + Base64::Encode(GzipText(xtStringBuffer_));
    if (debugMode) DebugMessage("[Sending - STR]: " + text + "\n");
    return WriteToSocket(text);
  }
  if (debugMode) DebugMessage("[Sending - STR]: " + xtStringBuffer_ + "\n");
  return WriteToSocket(xtStringBuffer_);
}

void SmartFoxClient::SendXtMessage(std::string_view xtName, std::string_view cmd, const SFSObject& params,
                                   XtMsgType type, int32_t roomId) {
  if (xtName != "a" && !CheckRoomList()) return;
  if (roomId == -1) roomId = activeRoomId;
  if (type == XtMsgType::Csv)
    return DebugMessage("ERROR sending a string Xt message: its parameters are a list. Message has NOT been sent.");
  if (type == XtMsgType::Json) {
    nlohmann::json body = {{"x", xtName}, {"c", cmd}, {"r", roomId}, {"p", params.ToJson()}};
    return SendJson(nlohmann::json{{"t", "xt"}, {"b", std::move(body)}}.dump());
  }
  SFSObject request;
  request.PutString("name", std::string(xtName));
  request.PutString("cmd", std::string(cmd));
  request.PutObject("param", std::make_shared<SFSObject>(params));
  // Texts are entity-encoded in the object form, so it holds no "]]>".
  Send("xtReq", roomId, "<![CDATA[" + SFSObjectSerializer::Serialize(request) + "]]>", "xt");
}

void SmartFoxClient::SendJson(const std::string& text) {
  if (debugMode) DebugMessage("[Sending - JSON]: " + text + "\n");
  WriteToSocket(text);
}

void SmartFoxClient::SendPublicMessage(std::string_view text, int32_t roomId) {
  if (roomList.empty() || activeRoomId < 0) {
    if (activeRoomId < 0)
      ErrorTrace(
          "You haven't joined any rooms!\nIn order to interact with the server you should join at least one "
          "room.\nPlease consult the documentation for more infos.");
    Dbg::Log("Unable to send message due to being disconnected or not being in a room.");
    return;
  }
  if (roomId == -1) roomId = activeRoomId;
  Send("pubMsg", roomId, "<txt><![CDATA[" + XmlUtil::Encode(text) + "]]></txt>");
}

bool SmartFoxClient::WriteToSocket(std::string_view text) {
  if (!connected) {
    DebugMessage("WriteToSocket: Not Connected.");
    return false;
  }
  if (isHttpMode) {
    httpConnection_->Send(text);
    return true;
  }
  std::string frame;
  frame.reserve(text.size() + 1);
  frame.append(text).push_back(EOM);
  if (!socket_) {
    DebugMessage("WriteToSocket: Not Connected.");
    return false;
  }
  if (socket_->Send(std::move(frame))) return true;
  ConnectionFailed("the connection is not open");
  return false;
}

bool SmartFoxClient::CheckRoomList() {
  if (!roomList.empty()) return true;
  ErrorTrace(
      "The room list is empty!\nThe client API cannot function properly until the room list is populated.\nPlease "
      "consult the documentation for more infos.");
  return false;
}

void SmartFoxClient::ErrorTrace(const std::string& text) {
  Dbg::LogWarning("\n" + std::string(64, '*') + "\nWarning:\n" + text + "\n" + std::string(64, '*'));
  DebugMessage(text);
}

}  // namespace SmartFoxClientAPI
