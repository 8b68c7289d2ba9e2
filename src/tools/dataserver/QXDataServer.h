#pragma once
// The developer data server's client, least form: the chart changes queued (`QXPROP` records)
// and the sends asked of it with their comment, in order; nothing goes to any server and the
// completion is called at once.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct QXPROP {
  std::string chart;
  uint32_t defId = 0;
  std::string column;
  std::string value;
  int32_t flag = 0;
};

class QXDataServer {
 public:
  static void Queue(QXPROP change) { Queued().push_back(std::move(change)); }
  static void Send(const std::string& comment, const std::function<void()>& onComplete) {
    Sent().push_back(comment);
    if (onComplete) onComplete();
  }
  static std::vector<QXPROP>& Queued() {
    static std::vector<QXPROP> queued;
    return queued;
  }
  static std::vector<std::string>& Sent() {
    static std::vector<std::string> sent;
    return sent;
  }
};
