/*
 * Carries a message-based session over one-shot HTTP requests. Send opens a socket per message and
 * collects its bytes in an Exchange; the socket's close leads to Answered, an error to Failed, and
 * both retire the exchange through Forget before reporting. The first "#" answer sets the session
 * id that later requests carry, and other answers are passed on line by line.
 */
#include "net/connection/HttpConnection.h"

#include <algorithm>
#include <utility>

#include "engine/TcpSocket.h"
#include "util/InvariantNumber.h"

namespace SmartFoxClientAPI {

// One request and its growing answer. exchanges_ owns it, and the socket's handlers hold only a
// raw pointer, which avoids an ownership cycle through the socket.
struct HttpConnection::Exchange {
  std::shared_ptr<Engine::TcpSocket> socket;
  std::string answer;
  bool done = false;
};

HttpConnection::~HttpConnection() {
  // The handlers capture this, so sockets still in use are closed before the object goes away.
  for (const auto& exchange : exchanges_) exchange->socket->Close();
}

void HttpConnection::Connect(const std::string& host, int32_t port) {
  host_ = host;
  port_ = port;
  Send(HANDSHAKE);
}

void HttpConnection::Send(std::string_view message) {
  if (!connected_ && message != HANDSHAKE && message != POLL) return;
  // The session id is still empty for the handshake, giving "sfsHttp=connect" and a Content-Length
  // of 15.
  const std::string body = "sfsHttp=" + sessionId_ + std::string(message);
  std::string request = "POST /BlueBox/HttpBox.do HTTP/1.0\r\n"
                        "Content-Type: application/x-www-form-urlencoded; charset=utf-8\r\n"
                        "Content-Length: " +
                        Invariant::ToString(static_cast<int64_t>(body.size())) + "\r\n\r\n" + body;
  request.push_back('\0');
  auto exchange = std::make_shared<Exchange>();
  try {
    exchange->socket = Engine::TcpSocket::Create();
  } catch (const std::exception& e) {
    if (onDebug) onDebug(std::string("Http error creting http connection: ") + e.what());
    if (onIoError) onIoError(e.what(), !connected_);
    return;
  }
  Exchange* raw = exchange.get();
  exchange->socket->OnConnected([this, raw, request](bool ok, const std::string& error) {
    if (!ok) {
      if (onDebug) onDebug("Http error creting http connection: " + error);
      return Failed(*raw, error);
    }
    raw->socket->Send(request);
  });
  exchange->socket->OnData([this, raw](const char* data, size_t size) {
    // The limit counts the HTTP headers too, and is checked before the bytes are stored.
    if (raw->answer.size() + size > maxAnswerBytes_) return Failed(*raw, "the tunnel's answer is too large");
    raw->answer.append(data, size);
  });
  exchange->socket->OnClosed([this, raw](const std::string&) { Answered(*raw); });
  // Stored before connecting, because the handlers rely on exchanges_ to keep the raw pointer
  // valid.
  exchanges_.push_back(exchange);
  exchange->socket->Connect(host_, port_);
}

void HttpConnection::Answered(Exchange& exchange) {
  if (exchange.done) return;
  // Moved out first: Forget may destroy the exchange, so it must not be touched afterwards.
  std::string answer = std::move(exchange.answer);
  Forget(exchange);
  const size_t head = answer.find("\r\n\r\n");
  if (head == std::string::npos) {
    if (onIoError) onIoError("the tunnel closed without an answer", !connected_);
    return;
  }
  std::string body = answer.substr(head + 4);
  while (!body.empty() && (body.back() == ' ' || body.back() == '\t' || body.back() == '\r' || body.back() == '\n' ||
                           body.back() == '\0'))
    body.pop_back();
  if (onDebug) onDebug("[ Receive ]: '" + body + "'\n");
  if (!body.empty() && body.front() == '#') {
    if (!sessionId_.empty()) {
      if (onDebug) onDebug("**ERROR** SessionId is being rewritten");
      return;
    }
    // Needs '#' plus 32 characters, 33 in all; anything after them is ignored.
    if (body.size() < 1 + SESSION_ID_LENGTH) {
      if (onIoError) onIoError("the tunnel's handshake is too short", true);
      return;
    }
    sessionId_ = body.substr(1, SESSION_ID_LENGTH);
    connected_ = true;
    if (onConnect) onConnect();
    return;
  }
  size_t from = 0;
  // For "a\r\nb" the cuts fall at 1 and 4, and from then becomes 6, past the size of 4, which ends
  // the loop.
  while (from <= body.size()) {
    size_t cut = body.find("\r\n", from);
    if (cut == std::string::npos) cut = body.size();
    const std::string line = body.substr(from, cut - from);
    from = cut + 2;
    if (line.rfind("ERR#01", 0) == 0) {
      // Close clears connected_, so the old value is saved to decide on onClose. Lines after
      // "ERR#01" are dropped.
      const bool wasConnected = connected_;
      Close();
      if (wasConnected && onClose) onClose();
      return;
    }
    if (!line.empty() && onData) onData(line);
  }
}

void HttpConnection::Failed(Exchange& exchange, const std::string& error) {
  if (exchange.done) return;
  exchange.socket->Close();
  Forget(exchange);
  if (connected_ && onDebug) onDebug("WARNING: Exception thrown trying to send/read data via HTTP. Exception: " + error);
  if (onIoError) onIoError(error, !connected_);
}

void HttpConnection::Forget(Exchange& exchange) {
  // Set before the erase, which may free the exchange.
  exchange.done = true;
  // The socket may be running this very handler: it is released once the frame moves on.
  std::shared_ptr<Engine::TcpSocket> keep = exchange.socket;
  std::erase_if(exchanges_, [&exchange](const std::shared_ptr<Exchange>& e) { return e.get() == &exchange; });
  (void)keep;
}

void HttpConnection::Close() {
  // Must come before the clearing below: Send refuses this message when not connected and needs
  // the session id for its body.
  if (connected_) Send(DISCONNECT);
  connected_ = false;
  sessionId_.clear();
}

}  // namespace SmartFoxClientAPI
