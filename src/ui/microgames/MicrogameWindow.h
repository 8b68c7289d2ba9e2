#pragma once
// The windows of the small server-run room games, least form: a window of one kind is opened with
// the whole start reply ("mgs"), receives the game's states ("mgst") and is closed by the server
// ("mge"); each kind keeps whether it is open and the replies it was given.
#include <string>
#include <vector>

template <class Window>
class MicrogameWindow {
 public:
  using Fields = std::vector<std::string>;

  static void OpenWindow(const Fields& reply) {
    open_ = true;
    started_ = reply;
    states_.clear();
  }
  static void ReceivedStateFromServer(const Fields& reply) {
    if (open_) states_.push_back(reply);
  }
  static void ReceivedCloseFromServer() { open_ = false; }

  static bool IsOpen() { return open_; }
  static const Fields& StartReply() { return started_; }
  static const std::vector<Fields>& States() { return states_; }
  static void Reset() {
    open_ = false;
    started_.clear();
    states_.clear();
  }

 private:
  inline static bool open_ = false;
  inline static Fields started_;
  inline static std::vector<Fields> states_;
};
