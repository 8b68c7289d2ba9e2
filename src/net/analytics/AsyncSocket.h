#pragma once
// One analytics send: connects to the host and port, writes the text's bytes, then closes; no
// reply is read. Runs on the engine's socket service (no threads of its own): the owner calls
// Finished each frame, which closes the connection once every byte is written. A failed connect
// is logged and reported to the caller so that the batch is not lost.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Engine {
class TcpSocket;
}

class AsyncSocket {
 public:
  // ok: the text was handed to the open connection.
  using Done = std::function<void(bool ok)>;
  explicit AsyncSocket(bool debug = false) : debug_(debug) {}
  void Send(const std::string& text, const std::string& host, int32_t port, Done done = {});
  // True once the send is over (written and closed, or failed).
  bool Finished();

 private:
  bool debug_;
  std::shared_ptr<bool> state_ = std::make_shared<bool>(false);  // the text was queued
  std::shared_ptr<Engine::TcpSocket> socket_;
};
