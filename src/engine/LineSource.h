#pragma once
// Lines of text from a file or a pipe (a device's system log, say), read on a thread of their
// own and handed to a receiver on the main thread.
//
// The reader splits the bytes at line feeds (a CR before the LF is dropped), replaces invalid
// UTF-8 by U+FFFD and cuts a line longer than `maxLineBytes` at a character boundary (the rest of
// that line is skipped). Lines wait in a queue of `queueCapacity` lines; while it is full the
// reader waits, so memory stays bounded and no line is lost. Each frame (frame-service step) the
// queued lines go to the receiver in order. The reader stops at the end of the input, on a read
// error (logged) or when the source is destroyed, which joins it.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace Engine {

// Splits a byte stream into clean lines; fed in pieces of any size.
class LineAssembler {
 public:
  using Out = std::function<void(std::string line)>;
  explicit LineAssembler(size_t maxLineBytes) : max_(maxLineBytes) {}
  void Feed(std::string_view bytes, const Out& out);
  // The last line when the input did not end with a line feed.
  void Finish(const Out& out);
  // Valid UTF-8 of at most `maxBytes` bytes: invalid sequences become U+FFFD, the end is cut at a
  // character boundary.
  static std::string Clean(std::string_view raw, size_t maxBytes);

 private:
  void Emit(const Out& out);
  size_t max_;
  std::string raw_;
  bool skipping_ = false;  // past the cap: dropping bytes until the line feed
};

class LineSource {
 public:
  struct Options {
    size_t maxLineBytes = 4096;
    size_t queueCapacity = 256;
  };
  using Receiver = std::function<void(const std::string& line)>;

  // Starts reading at once. An unreadable path logs an error; the source then stays empty.
  LineSource(std::filesystem::path path, Receiver receiver, Options options);
  LineSource(std::filesystem::path path, Receiver receiver) : LineSource(std::move(path), std::move(receiver), Options()) {}
  ~LineSource();
  LineSource(const LineSource&) = delete;
  LineSource& operator=(const LineSource&) = delete;

  // Hands the queued lines to the receiver (the frame service calls it every frame).
  void Pump();
  // The reader has stopped and every line has been handed over.
  bool Finished();

 private:
  class Service;
  void Read();

  std::filesystem::path path_;
  Receiver receiver_;
  Options options_;
  std::mutex mutex_;
  std::condition_variable room_;
  std::deque<std::string> queue_;
  bool stopping_ = false;
  std::atomic<bool> readerDone_{false};
  int fd_ = -1;
  int wakeFd_[2] = {-1, -1};  // written on destruction to end a read that waits
  Service* service_ = nullptr;
  std::thread reader_;
};

}  // namespace Engine
