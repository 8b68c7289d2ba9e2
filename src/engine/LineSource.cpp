/*
 * Reads a file or pipe on its own thread and delivers its text to a receiver line by line, on the
 * thread that runs the frames. The reader waits in poll, feeds raw bytes to a LineAssembler, and
 * pushes each cleaned line into a bounded queue; Pump, called each frame through Service or
 * directly, empties that queue into the receiver. The mutex guards the queue and the stop flag,
 * and room_ holds the reader back while the queue is full. Destruction must stop and join the
 * reader before its descriptors are closed.
 */
#include "engine/LineSource.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace Engine {
namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";

// Length of the valid UTF-8 sequence at `s[i]`, or 0 with `bad` set to the bytes of the maximal
// invalid subpart to replace.
size_t SequenceLength(std::string_view s, size_t i, size_t& bad) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  bad = 1;
  if (c < 0x80) return 1;
  size_t n = 0;
  unsigned char lo = 0x80, hi = 0xBF;
  // C0 and C1 are left out because they could only start overlong forms. The narrowed second-byte
  // limits below bar overlong forms after E0 and F0, and code points above U+10FFFF after F4.
  if (c >= 0xC2 && c <= 0xDF) n = 2;
  else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  for (size_t k = 1; k < n; ++k) {
    if (i + k >= s.size()) {
      bad = k;
      return 0;
    }
    const unsigned char lim_lo = k == 1 ? lo : 0x80, lim_hi = k == 1 ? hi : 0xBF;
    if (b(i + k) < lim_lo || b(i + k) > lim_hi) {
      // The offending byte is not counted, so it is examined again as a possible start: E2 82 41
      // yields one replacement for the first two bytes, then the letter A.
      bad = k;
      return 0;
    }
  }
  return n;
}

}  // namespace

std::string LineAssembler::Clean(std::string_view raw, size_t maxBytes) {
  std::string out;
  out.reserve(raw.size() < maxBytes ? raw.size() : maxBytes);
  size_t i = 0;
  while (i < raw.size()) {
    size_t bad = 0;
    const size_t n = SequenceLength(raw, i, bad);
    const size_t outLen = n ? n : 3;
    // Stops before a character that would not fit whole: with a cap of 4, "abc" followed by a
    // two-byte character gives "abc".
    if (out.size() + outLen > maxBytes) break;
    if (n)
      out.append(raw.substr(i, n));
    else
      out.append(kReplacement, 3);
    i += n ? n : bad;
  }
  return out;
}

void LineAssembler::Emit(const Out& out) {
  // Stripped here and not in Feed, so a CR and LF that arrive in separate reads still count as one
  // line end.
  if (!raw_.empty() && raw_.back() == '\r') raw_.pop_back();
  out(Clean(raw_, max_));
  raw_.clear();
  skipping_ = false;
}

// An unfinished line waits in raw_ between calls: "ab\ncd" emits "ab" and keeps "cd" until a later
// LF or Finish.
void LineAssembler::Feed(std::string_view bytes, const Out& out) {
  // Raw bytes never shrink when cleaned, so a few past the cap are all a line needs.
  const size_t keep = max_ + 4;
  while (!bytes.empty()) {
    const size_t lf = bytes.find('\n');
    const std::string_view piece = bytes.substr(0, lf);
    if (!skipping_) {
      raw_.append(piece.substr(0, keep > raw_.size() ? keep - raw_.size() : 0));
      // The rest of an overlong line is discarded up to its LF; the line itself is still emitted,
      // cut to the cap.
      if (raw_.size() >= keep) skipping_ = true;
    }
    if (lf == std::string_view::npos) return;
    Emit(out);
    bytes.remove_prefix(lf + 1);
  }
}

void LineAssembler::Finish(const Out& out) {
  if (!raw_.empty() || skipping_) Emit(out);
}

// Pumps a source every frame; leaves when the source or the runtime goes.
class LineSource::Service final : public FrameService {
 public:
  explicit Service(LineSource* source) : source_(source) {}
  void OnFrame() override {
    if (source_) source_->Pump();
  }
  void OnRuntimeDestroyed() override {
    // The service deletes itself here, so the source must forget it or its destructor would delete
    // it again.
    if (source_) source_->service_ = nullptr;
    delete this;
  }
  LineSource* source_;
};

LineSource::LineSource(std::filesystem::path path, Receiver receiver, Options options)
    : path_(std::move(path)), receiver_(std::move(receiver)), options_(options) {
  // With no capacity the reader would wait for room forever; a line cap below 4 could not hold the
  // longest UTF-8 character.
  if (options_.queueCapacity == 0) options_.queueCapacity = 1;
  if (options_.maxLineBytes < 4) options_.maxLineBytes = 4;
  if (Runtime::Exists()) {
    service_ = new Service(this);
    Runtime::Current().AddFrameService(service_);
  }
  fd_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0 || ::pipe2(wakeFd_, O_CLOEXEC) != 0) {
    Debug::LogError("LineSource: cannot read " + path_.string() + ": " + std::strerror(errno));
    readerDone_ = true;
    return;
  }
  reader_ = std::thread([this] { Read(); });
}

LineSource::~LineSource() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  // The reader may be blocked in either of two places: this wakes it from a full queue, the byte
  // written below from poll.
  room_.notify_all();
  if (wakeFd_[1] >= 0) {
    const char c = 0;
    [[maybe_unused]] const ssize_t n = ::write(wakeFd_[1], &c, 1);
  }
  if (reader_.joinable()) reader_.join();
  for (int fd : {fd_, wakeFd_[0], wakeFd_[1]})
    if (fd >= 0) ::close(fd);
  if (service_ && Runtime::Exists()) {
    Runtime::Current().RemoveFrameService(service_);
    delete service_;
  }
}

void LineSource::Read() {
  LineAssembler assembler(options_.maxLineBytes);
  const LineAssembler::Out push = [this](std::string line) {
    std::unique_lock lock(mutex_);
    // A full queue stops the reading itself, so a slow receiver limits memory use. Once stopping,
    // the line is dropped.
    room_.wait(lock, [this] { return stopping_ || queue_.size() < options_.queueCapacity; });
    if (!stopping_) queue_.push_back(std::move(line));
  };
  std::vector<char> buf(64 * 1024);
  while (true) {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) break;
    }
    pollfd fds[2] = {{fd_, POLLIN, 0}, {wakeFd_[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      Debug::LogError("LineSource: waiting on " + path_.string() + " failed: " + std::strerror(errno));
      break;
    }
    if (fds[1].revents) break;
    const ssize_t n = ::read(fd_, buf.data(), buf.size());
    if (n == 0) {
      assembler.Finish(push);
      break;
    }
    if (n < 0) {
      if (errno == EAGAIN || errno == EINTR) continue;
      Debug::LogError("LineSource: reading " + path_.string() + " failed: " + std::strerror(errno));
      assembler.Finish(push);
      break;
    }
    assembler.Feed(std::string_view(buf.data(), static_cast<size_t>(n)), push);
  }
  // Set after the last push, so Finished cannot answer true before the final line is queued.
  readerDone_ = true;
}

void LineSource::Pump() {
  std::deque<std::string> lines;
  {
    std::lock_guard lock(mutex_);
    // Taking the whole queue at once lets receivers run without the lock, while the reader goes on
    // filling.
    lines.swap(queue_);
  }
  room_.notify_all();
  for (const std::string& line : lines) {
    // Caught per line, so one throwing call does not cost the lines after it.
    try {
      receiver_(line);
    } catch (...) {
      if (Runtime::Exists())
        Runtime::Current().ReportException(std::current_exception(), nullptr);
      else
        Debug::LogException(std::current_exception());
    }
  }
}

// Lines that Pump has already taken out no longer count, so this can be true while the last batch
// is still being delivered.
bool LineSource::Finished() {
  std::lock_guard lock(mutex_);
  return readerDone_ && queue_.empty();
}

}  // namespace Engine
