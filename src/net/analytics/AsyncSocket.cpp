/*
 * Sends one text over its own TCP connection and reports through a callback whether it was queued.
 * Send sets up the handlers and connects, the connect handler queues the text, and repeated
 * Finished calls notice the end and release the socket. Bad arguments call back before Send
 * returns.
 */
#include "net/analytics/AsyncSocket.h"

#include "core/logging/Dbg.h"
#include "engine/TcpSocket.h"

void AsyncSocket::Send(const std::string& text, const std::string& host, int32_t port, Done done) {
  if (host.empty()) {
    Dbg::LogError("hostName is NULL");
    if (done) done(false);
    return;
  }
  if (port < 0) {
    Dbg::LogError("** Analytics: Invalid socket port!");
    if (done) done(false);
    return;
  }
  socket_ = Engine::TcpSocket::Create();
  // The handler is stored in the socket, so a strong pointer in it would keep the socket alive
  // through itself.
  std::weak_ptr<Engine::TcpSocket> weak = socket_;
  const bool debug = debug_;
  // Shared, so the handler can set the flag without holding this object.
  std::shared_ptr<bool> queuedFlag = state_;
  socket_->OnClosed([](const std::string&) {});
  socket_->OnConnected([weak, text, done, debug, queuedFlag](bool ok, const std::string& error) {
    auto socket = weak.lock();
    if (!ok || !socket) {
      Dbg::LogError("** Analytics: connecting failed. Error: " + error);
      if (done) done(false);
      return;
    }
    const bool queued = socket->Send(text);
    *queuedFlag = queued;
    if (debug) Dbg::Log("** Analytics: batch written");
    if (done) done(queued);
  });
  socket_->Connect(host, port);
}

bool AsyncSocket::Finished() {
  if (!socket_) return true;
  const auto state = socket_->state();
  if (state == Engine::TcpSocket::State::Closed) {
    socket_.reset();
    return true;
  }
  // An open connection also has nothing pending before the text is queued, so without the flag it
  // could be closed too early.
  if (*state_ && state == Engine::TcpSocket::State::Open && socket_->PendingWrite() == 0) {
    socket_->Close();
    socket_.reset();
    return true;
  }
  return false;
}
