// Downloads from a loopback HTTP server through the frame loop: 1,000 small files in parallel
// (the client's 4 connections per server), and one 100 MB file, beside curl's own tool.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "content/http/CoreHTTPRequest.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/WebRequest.h"

namespace fs = std::filesystem;

namespace {

// Measures HTTP downloads over loopback, so no outside network affects the figures. One server,
// built on first use, answers the benchmarks from its own thread. The two client benchmarks each
// build a fresh runtime, start their requests and then call Frame in a loop until the transfers
// are done. The third fetches the same large body through an external process and needs no
// runtime.
constexpr size_t kLarge = 100u * 1024u * 1024u;

// Adds no behaviour of its own; it exists because a coroutine has to be started on a component.
class Host : public Engine::Behaviour {
  KVRT_TYPE(Host, Engine::Behaviour, "Bench.Host")
};

struct Loopback {
  httplib::Server server;
  std::thread thread;
  int port = 0;
  std::string small = std::string(1024, 's');
  std::string large;
  Loopback() {
    large.resize(kLarge);
    // Since 131 is odd, the bytes run through all 256 values before repeating: 0, 131, 6 (262 -
    // 256) and so on.
    for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 131);
    // High enough that the server does not close a kept-alive connection partway through thousands
    // of small requests, which would add reconnects to the timing.
    server.set_keep_alive_max_count(1000000);
    server.set_tcp_nodelay(true);
    server.Get("/small", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(small, "application/octet-stream");
    });
    server.Get("/large", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(large.size(), "application/octet-stream",
                               [this](size_t offset, size_t length, httplib::DataSink& sink) {
                                 // Hands over at most 1 MiB per call; the library calls again with
                                 // a later offset until the full length is sent, so 100 MiB takes
                                 // about 100 calls.
                                 sink.write(large.data() + offset, std::min<size_t>(length, 1 << 20));
                                 return true;
                               });
    });
    // Binding comes before the thread starts, so the port is known to Url once the constructor
    // returns.
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
  }
  ~Loopback() {
    for (int i = 0; i < 1000 && thread.joinable(); ++i) {
      server.stop();
      if (!server.is_running()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The handlers read the strings of this object, so the thread has to end before the members
    // are destroyed.
    thread.join();
  }
  std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
};

Loopback& Server() {
  // Built once per process, so the 100 MB body is filled before the timed loops and shared by the
  // benchmarks.
  static Loopback server;
  return server;
}

struct BenchRuntime {
  fs::path root = fs::temp_directory_path() / ("kvrt-bench-" + std::to_string(::getpid()));
  std::unique_ptr<Engine::Runtime> rt;
  // The time-out defaults found at construction, put back by the destructor because they are
  // static and outlive this runtime.
  double connect = 0, stall = 0;
  BenchRuntime() {
    Engine::Debug::SetDefaultSinkEnabled(false);
    Engine::RuntimeOptions o;
    o.dataRoot = root;
    o.clock = std::make_shared<Engine::SimulatedClock>();
    rt = std::make_unique<Engine::Runtime>(o);
    // Frames run back to back on the simulated clock, some 60 virtual seconds per real one: on a
    // loaded machine the loopback's answers would otherwise run the time-outs out.
    connect = Engine::WebRequest::DefaultConnectTimeout();
    stall = Engine::WebRequest::DefaultStallTimeout();
    Engine::WebRequest::SetDefaultTimeouts(3600.0, 3600.0);
  }
  ~BenchRuntime() {
    Engine::WebRequest::SetDefaultTimeouts(connect, stall);
    // The runtime goes first, because its data root is the directory deleted next.
    rt.reset();
    fs::remove_all(root);
  }
};

void BM_ParallelSmallDownloads(benchmark::State& state) {
  Loopback& server = Server();
  BenchRuntime br;
  Engine::WebRequest::SetMaxConnectionsPerServer(4);
  const int n = static_cast<int>(state.range(0));
  int64_t frames = 0;
  for (auto _ : state) {
    std::vector<std::shared_ptr<Engine::WebRequest>> all;
    all.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      all.push_back(Engine::WebRequest::Get(server.Url("/small")));
      all.back()->Send();
    }
    // All requests are sent before the first frame; from here each pass runs one frame until none
    // is active.
    while (Engine::WebRequest::ActiveCount() > 0) {
      br.rt->Frame();
      ++frames;
    }
    for (auto& r : all)
      if (r->statusCode() != 200) {
        const std::string why = "a download failed: " + std::to_string(r->statusCode()) + " " + r->error();
        state.SkipWithError(why.c_str());
        break;
      }
  }
  state.SetItemsProcessed(state.iterations() * n);
  // The 1024 must match the size of the server's small body: with n = 1000, an iteration counts
  // 1,024,000 bytes.
  state.SetBytesProcessed(state.iterations() * n * 1024);
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  Engine::WebRequest::SetMaxConnectionsPerServer(0);
}
// Wall time is used because the server works on another thread, which the CPU time of this one
// would miss.
BENCHMARK(BM_ParallelSmallDownloads)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// CoreHTTPRequest binary download of 100 MB to a file, frames run back to back.
void BM_LargeDownloadToFile(benchmark::State& state) {
  Loopback& server = Server();
  BenchRuntime br;
  auto* host = Engine::GameObject::Create("host")->AddComponent<Host>();
  const std::string temp = (br.root / "large.tmp").string(), final = (br.root / "large.bin").string();
  for (auto _ : state) {
    auto request = std::make_shared<CoreHTTPRequest>();
    const Engine::Coroutine c = host->StartCoroutine(request->DownloadBinary(server.Url("/large"), temp, final));
    while (!c.IsFinished()) br.rt->Frame();
    // The size check catches a truncated file; the contents are not compared.
    if (!request->Succeeded() || fs::file_size(final) != kLarge) state.SkipWithError("download failed");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kLarge));
}
BENCHMARK(BM_LargeDownloadToFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The same file with curl's command-line tool, for comparison.
void BM_LargeDownloadCurlTool(benchmark::State& state) {
  Loopback& server = Server();
  const fs::path out = fs::temp_directory_path() / ("kvrt-bench-curl-" + std::to_string(::getpid()));
  // Writes to a file as the client benchmark does; the measured time also includes starting the
  // shell and the tool.
  const std::string command = "curl -s -o " + out.string() + " " + server.Url("/large");
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("curl failed");
  }
  fs::remove(out);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kLarge));
}
BENCHMARK(BM_LargeDownloadCurlTool)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
