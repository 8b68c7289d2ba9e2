#pragma once
// What a mini-game's data save needs of the developer data server, a tool above the games: a chart
// change queued and the queued changes sent with a comment. QXDataServer defines these with it.
#include <cstdint>
#include <functional>
#include <string>

struct DataServerSeam {
  static void Queue(const std::string& chart, uint32_t defId, const std::string& column, const std::string& value,
                    int32_t flag);
  static void Send(const std::string& comment, const std::function<void()>& onComplete);
};
