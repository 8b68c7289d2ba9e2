#pragma once
// The HTTP tunnel of the game-server client: every message goes as its own HTTP/1.0 POST to
// "/BlueBox/HttpBox.do" over a fresh connection (Engine::TcpSocket), body "sfsHttp=" + session
// id + message (Content-Length counts the body) and one NUL after it; the answer is read until
// the server closes, its body is the text after the first empty line, trailing white space
// removed. The first message is "connect": an answer "#" + 32 characters is the handshake and its
// session id (a second one only gives a debug text). Before the handshake only "connect" and
// "poll" are sent. Other answers are split into lines at "\r\n": "ERR#01" closes the tunnel,
// any other non-empty line is data. Close sends "disconnect". Answers larger than the cap are an
// error. Threads: main thread only; the sockets are pumped by their frame service.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class TcpSocket;
}

namespace SmartFoxClientAPI {

class HttpConnection {
 public:
  static constexpr const char* HANDSHAKE = "connect";
  static constexpr const char* DISCONNECT = "disconnect";
  static constexpr const char* POLL = "poll";
  static constexpr size_t SESSION_ID_LENGTH = 32;

  HttpConnection() = default;
  ~HttpConnection();
  HttpConnection(const HttpConnection&) = delete;
  HttpConnection& operator=(const HttpConnection&) = delete;

  // The handshake succeeded.
  std::function<void()> onConnect;
  // One data line of an answer.
  std::function<void(const std::string& line)> onData;
  // The server ended the tunnel ("ERR#01").
  std::function<void()> onClose;
  // A request failed: before the handshake while connecting, afterwards while sending or reading.
  std::function<void(const std::string& error, bool beforeHandshake)> onIoError;
  std::function<void(const std::string& text)> onDebug;

  void Connect(const std::string& host, int32_t port);
  void Send(std::string_view message);
  // Sends "disconnect" and forgets the session; pending answers are dropped.
  void Close();
  bool IsConnected() const { return connected_; }
  const std::string& SessionId() const { return sessionId_; }
  static void SetMaxAnswerBytes(size_t bytes) { maxAnswerBytes_ = bytes; }

 private:
  struct Exchange;
  void Answered(Exchange& exchange);
  void Failed(Exchange& exchange, const std::string& error);
  void Forget(Exchange& exchange);

  std::string host_;
  int32_t port_ = 0;
  std::string sessionId_;
  bool connected_ = false;
  std::vector<std::shared_ptr<Exchange>> exchanges_;
  inline static size_t maxAnswerBytes_ = size_t{8} << 20;
};

}  // namespace SmartFoxClientAPI
