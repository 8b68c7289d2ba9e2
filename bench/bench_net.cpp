// Reply routing and the request entry: 100,000 replies through the router (typed and raw routes)
// against an unordered_map find of the same codes plus one call; a pass over 10,000 held replies
// against moving 10,000 vectors between two reused ones; unsigned requests through the entry.
// Each reports ns per item and heap allocations per item.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "shared/CoreStatics.h"
#include "core/LoadingManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/MessageManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "net/connection/NetworkManager.h"
#include "net/connection/RealServerManager.h"
#include "net/connection/SentRequest.h"
#include "net/connection/SmartFoxClient.h"
#include "net/wire/XtReader.h"
#include "net/analytics/PerformanceManager.h"
#include "net/replies/XtRouter.h"
#include "net/replies/avatar/AvatarUpdateMessage.h"
#include "net/requests/AvatarXtHandler.h"
#include "net/wire/XtReader.h"
#include "net/replies/room/RoomEventMessage.h"
#include "net/handlers/social/ChatHandler.h"
#include "net/replies/social/ChatMessages.h"
#include "actors/ActorBase.h"
#include "model/AvatarInfo.h"
#include "model/UserInfo.h"
#include "actors/AvatarManager.h"
#include "net/services/MasterblockService.h"

#include "support/AllocationCounter.h"
#include "support/Ratio.h"
#include "support/BenchDenState.h"

namespace {

constexpr int kReplies = 100'000;
constexpr int kHeld = 10'000;

using FieldsPtr = Xt::XtRouter::FieldsPtr;

// The connection manager keeping the requests it is handed.
class BenchRealServer : public RealServerManager {
  KVRT_TYPE(BenchRealServer, RealServerManager, "BenchRealServer")

 public:
  std::vector<SentRequest> requests;
  bool SetXtObject_Str(std::string cmd, std::vector<std::string> params, bool isWorld, bool useSubRoom,
                       bool restartKeepAlive) override {
    requests.push_back({std::move(cmd), std::move(params), isWorld, useSubRoom, restartKeepAlive});
    return true;
  }
};

struct Net {
  Net() {
    Engine::Debug::SetDefaultSinkEnabled(false);
    Engine::RuntimeOptions o;
    o.dataRoot = std::filesystem::temp_directory_path() / "kvrt-bench-net";
    rt = std::make_unique<Engine::Runtime>(o);
    ResetCoreStatics();
    CoreMessageManager::FastPlayModeReset();
    Xt::XtRouter::ResetForTesting();
    NetworkManager::ResetStaticsForTesting();
    bus = Start<MessageManager>("MessageManager");
    bus->Init();
    loading = Start<LoadingManager>("LoadingManager");
    real = Start<BenchRealServer>("RealServerManager");
    network = Start<NetworkManager>("NetworkManager");
    network->Init();
    network->SetServerMode(ServerMode::RealServer);
    real->SetIsConnectedForTesting(true);
    real->SetIsLoggedIn(true);
    LoadingManager::SetQueueMessages(false);
  }
  ~Net() {
    network->MOnDestroy();
    for (ManagerBase* m : std::initializer_list<ManagerBase*>{network, real, loading, bus}) m->DeinitInternal();
    Xt::XtRouter::ResetForTesting();
    ResetCoreStatics();
  }
  template <class T>
  static T* Start(const char* name) {
    T* m = Engine::GameObject::Create(name)->AddComponent<T>();
    m->InitInternal();
    return m;
  }
  std::unique_ptr<Engine::Runtime> rt;
  MessageManager* bus = nullptr;
  LoadingManager* loading = nullptr;
  BenchRealServer* real = nullptr;
  NetworkManager* network = nullptr;
};

// `count` replies cycling through `forms` (each a whole reply, element 0 the code); every reply
// is its own copy of its form.
std::vector<FieldsPtr> Replies(const std::vector<Xt::XtRouter::Fields>& forms, int count) {
  std::vector<FieldsPtr> out;
  out.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    out.push_back(std::make_shared<const Xt::XtRouter::Fields>(forms[static_cast<size_t>(i) % forms.size()]));
  return out;
}

// Replies of three fields whose codes cycle through `codes` (the baseline's input and the held
// replies, which are never parsed).
std::vector<FieldsPtr> Replies(const std::vector<std::string>& codes, int count) {
  std::vector<FieldsPtr> out;
  out.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    out.push_back(std::make_shared<const Xt::XtRouter::Fields>(
        Xt::XtRouter::Fields{codes[static_cast<size_t>(i) % codes.size()], "12", std::to_string(i)}));
  return out;
}

// Items, allocations per item and ns per item for `allocations` counted over the whole run.
void ReportAllocations(benchmark::State& state, int64_t allocations, int perIteration) {
  const double items = static_cast<double>(state.iterations()) * perIteration;
  state.SetItemsProcessed(static_cast<int64_t>(items));
  state.counters["allocs_per_item"] = benchmark::Counter(static_cast<double>(allocations) / items);
  state.counters["ns_per_item"] = benchmark::Counter(items, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Report(benchmark::State& state, int64_t before, int perIteration) {
  ReportAllocations(state, BenchSupport::AllocationCount() - before, perIteration);
}

// Well-formed replies of typed routes with short payloads: a refused avatar buy, a buddy
// removed, an empty note list, a refused den shop listing, a refused trade item change, a trade
// ready accepted, a refused rate-limit status, a den shop name.
const std::vector<Xt::XtRouter::Fields> kTyped{
    {"ab", "12", "0"},  {"bd", "12", "friend1"},   {"el", "12", "0"},  {"dsi", "12", "0"},
    {"tu", "12", "0", "0", "1501"}, {"tra", "12", "1"}, {"rls", "12", "0"}, {"dsn", "12", "1", "Den shop"}};
// Well-formed replies of raw routes: a mini-game start, message and leave, a microgame of no
// window, an empty user-variable list, a user variable without a def, an empty hunt list, the
// trader of the day.
const std::vector<Xt::XtRouter::Fields> kRaw{
    {"ms", "12", "5"},      {"mm", "12", "5", "state"}, {"ml", "12", "5"}, {"mgs", "12", "10001"},
    {"zl", "12", "0"},      {"zs", "12", "500", "7"},   {"jl", "12"},      {"tnl", "12", "1", "900", "901"}};
const std::vector<std::string> kTypedCodes{"ab", "bd", "el", "dsi", "tu", "tra", "rls", "dsn"};

void RouteAll(benchmark::State& state, const std::vector<Xt::XtRouter::Fields>& forms) {
  Net net;
  const auto replies = Replies(forms, kReplies);
  // Every form must be taken by its route: a reply its route cannot read fails the run.
  for (const auto& r : replies) Xt::XtRouter::OnStringMessage(r);
  const int64_t before = BenchSupport::AllocationCount();
  for (auto _ : state)
    for (const auto& r : replies) Xt::XtRouter::OnStringMessage(r);
  Report(state, before, kReplies);
}

void BM_RouteTyped(benchmark::State& state) { RouteAll(state, kTyped); }
BENCHMARK(BM_RouteTyped)->Unit(benchmark::kMillisecond);

void BM_RouteRaw(benchmark::State& state) { RouteAll(state, kRaw); }
BENCHMARK(BM_RouteRaw)->Unit(benchmark::kMillisecond);

// Baseline: a find of the same codes in an unordered_map of function pointers, plus the call.
int64_t gCalls = 0;
void Count(const FieldsPtr& f) { gCalls += static_cast<int64_t>(f->size()); }

void BM_BaselineMapFindAndCall(benchmark::State& state) {
  std::unordered_map<std::string, void (*)(const FieldsPtr&)> table;
  for (const auto& c : kTypedCodes) table[c] = &Count;
  const auto replies = Replies(kTypedCodes, kReplies);
  const int64_t before = BenchSupport::AllocationCount();
  for (auto _ : state)
    for (const auto& r : replies) {
      const auto it = table.find(r->front());
      if (it != table.end()) it->second(r);
    }
  benchmark::DoNotOptimize(gCalls);
  Report(state, before, kReplies);
}
BENCHMARK(BM_BaselineMapFindAndCall)->Unit(benchmark::kMillisecond);

// A pass over 10,000 held "au" replies while the world still loads: each is offered and kept.
void BM_DequeueHeld(benchmark::State& state) {
  Net net;
  LoadingManager::SetQueueMessages(true);
  for (const auto& r : Replies({"au"}, kHeld)) Xt::XtRouter::OnStringMessage(r);
  Xt::XtRouter::DequeueMessages();
  const int64_t before = BenchSupport::AllocationCount();
  for (auto _ : state) Xt::XtRouter::DequeueMessages();
  Report(state, before, kHeld);
  if (Xt::XtRouter::QueuedMessages().size() != static_cast<size_t>(kHeld)) state.SkipWithError("replies lost");
}
BENCHMARK(BM_DequeueHeld)->Unit(benchmark::kMicrosecond);

// Baseline: 10,000 vectors moved from one reused vector to another and back.
void BM_BaselineMoveVectors(benchmark::State& state) {
  std::vector<FieldsPtr> from = Replies({"au"}, kHeld), to;
  to.reserve(from.size());
  const int64_t before = BenchSupport::AllocationCount();
  for (auto _ : state) {
    to.clear();
    for (auto& r : from) to.push_back(std::move(r));
    from.clear();
    std::swap(from, to);
    benchmark::DoNotOptimize(from.data());
  }
  Report(state, before, kHeld);
}
BENCHMARK(BM_BaselineMoveVectors)->Unit(benchmark::kMicrosecond);

// Unsigned requests of three parameters through the entry to the recording server manager; the
// parameter lists are made before timing, and the manager's record keeps them.
void BM_MakeRequestUnsigned(benchmark::State& state) {
  Net net;
  constexpr size_t kBatch = 1000;
  net.real->requests.reserve(kBatch);
  NetworkManager::MakeRequest("au", {"1", "2", "3"}, true, false, true, false);
  std::vector<NetworkManager::Params> lists(kBatch, NetworkManager::Params{"1", "2", "3"});
  int64_t allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    net.real->requests.clear();
    for (auto& l : lists) l = {"1", "2", "3"};
    state.ResumeTiming();
    const int64_t before = BenchSupport::AllocationCount();
    for (auto& l : lists) NetworkManager::MakeRequest("au", std::move(l), true, false, true, false);
    allocations += BenchSupport::AllocationCount() - before;
  }
  ReportAllocations(state, allocations, static_cast<int>(kBatch));
}
BENCHMARK(BM_MakeRequestUnsigned);

// --- game-server stream ---

constexpr size_t kStreamBytes = 10'000'000;
constexpr size_t kRead = 4096;

// 100-byte replies: "%xt%ab%-1%" + filler + "%" + NUL.
std::string ReplyStream() {
  std::string one = "%xt%ab%-1%";
  one += std::string(100 - one.size() - 2, 'x');
  one += "%";
  one.push_back('\0');
  std::string out;
  out.reserve(kStreamBytes + one.size());
  while (out.size() < kStreamBytes) out += one;
  return out;
}

// memchr over the stream, each message copied into a reused vector of texts.
void MemchrSplit(const std::string& stream, std::vector<std::string>& messages) {
  messages.clear();
  const char* p = stream.data();
  const char* end = p + stream.size();
  while (const void* nul = std::memchr(p, 0, static_cast<size_t>(end - p))) {
    const char* stop = static_cast<const char*>(nul);
    messages.emplace_back(p, stop);
    p = stop + 1;
  }
  benchmark::DoNotOptimize(messages.data());
}

// The stream in 4096-byte reads through the client's split into its event queue, then delivered
// to one subscriber.
void BM_SfsStreamSplitAndQueue(benchmark::State& state) {
  const std::string stream = ReplyStream();
  SmartFoxClientAPI::SmartFoxClient client;
  client.runInQueueMode = true;
  size_t seen = 0;
  client.onExtensionResponse.push_back([&](const std::string& d, SmartFoxClientAPI::XtMsgType) { seen += d.size(); });
  const int64_t before = BenchSupport::AllocationCount();
  BenchSupport::LoopClock clock;
  for (auto _ : state) {
    for (size_t at = 0; at < stream.size(); at += kRead)
      client.OnBytes(stream.data() + at, std::min(kRead, stream.size() - at));
    client.ProcessEventQueue();
  }
  clock.Stop();
  benchmark::DoNotOptimize(seen);
  Report(state, before, static_cast<int>(stream.size() / 100));
  std::vector<std::string> messages;
  messages.reserve(stream.size() / 100 + 1);
  BenchSupport::ReportRatio(state, clock, 1, [&] { MemchrSplit(stream, messages); }, 1);
}
BENCHMARK(BM_SfsStreamSplitAndQueue)->Unit(benchmark::kMillisecond);

// Baseline: memchr over the same bytes, each message copied into a reused vector of texts.
void BM_BaselineMemchrSplit(benchmark::State& state) {
  const std::string stream = ReplyStream();
  std::vector<std::string> messages;
  messages.reserve(stream.size() / 100 + 1);
  const int64_t before = BenchSupport::AllocationCount();
  for (auto _ : state) MemchrSplit(stream, messages);
  Report(state, before, static_cast<int>(stream.size() / 100));
}
BENCHMARK(BM_BaselineMemchrSplit)->Unit(benchmark::kMillisecond);

// One 1 MiB reply arriving in 4096-byte reads (linear, no rebuild of the pending bytes).
void BM_SfsOneLargeReply(benchmark::State& state) {
  std::string reply = "%xt%big%-1%" + std::string((1u << 20) - 13, 'y') + "%";
  reply.push_back('\0');
  SmartFoxClientAPI::SmartFoxClient client;
  client.runInQueueMode = true;
  for (auto _ : state) {
    for (size_t at = 0; at < reply.size(); at += kRead)
      client.OnBytes(reply.data() + at, std::min(kRead, reply.size() - at));
    client.ProcessEventQueue();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(reply.size()));
}
BENCHMARK(BM_SfsOneLargeReply)->Unit(benchmark::kMicrosecond);

// Baseline: appending the same reads to one text, then one copy of the message.
void BM_BaselineAppendLargeReply(benchmark::State& state) {
  std::string reply = "%xt%big%-1%" + std::string((1u << 20) - 13, 'y') + "%";
  reply.push_back('\0');
  for (auto _ : state) {
    std::string pending;
    for (size_t at = 0; at < reply.size(); at += kRead) pending.append(reply.data() + at, std::min(kRead, reply.size() - at));
    std::string message(pending.data() + 1, pending.size() - 2);
    benchmark::DoNotOptimize(message.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(reply.size()));
}
BENCHMARK(BM_BaselineAppendLargeReply)->Unit(benchmark::kMicrosecond);

// Building an "au" string request of eleven parameters (the reused builder; the final text is
// the one allocation). The client is marked connected without a socket, so the text is dropped.
void BM_SfsBuildAuRequest(benchmark::State& state) {
  SmartFoxClientAPI::SmartFoxClient client;
  client.connected = true;
  client.roomList.emplace(1, SmartFoxClientAPI::Room(1, "_init", 10000, 0, false, false, false, false));
  const std::vector<std::string> params = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};
  client.SendXtMessage("o", "au", params, SmartFoxClientAPI::XtMsgType::Csv, 12);
  const int64_t before = BenchSupport::AllocationCount();
  for (auto _ : state) client.SendXtMessage("o", "au", params, SmartFoxClientAPI::XtMsgType::Csv, 12);
  Report(state, before, 1);
}
BENCHMARK(BM_SfsBuildAuRequest);


// --- avatar movement ---

// An "au" relay of 30 avatars with 2 nodes each (a move and an action), as the server sends it.
std::string AvatarRelayLine() {
  std::string line = "au%-1%30";
  for (int a = 0; a < 30; ++a) {
    line += "%" + std::to_string(100 + a) + "%2";
    line += "%1%12.35%0%-7.5%90";
    line += "%5%3.25%0.5%-1%180%7001";
  }
  return line;
}

// The relay's payload built from its split fields (the router's work for "au"); per field.
void BM_AvatarRelayParse(benchmark::State& state) {
  const auto fields = XtReader::Split(AvatarRelayLine());
  const int perIteration = static_cast<int>(fields->size());
  { AvatarUpdateMessage warm(fields); }
  const int64_t before = BenchSupport::AllocationCount();
  for (auto _ : state) {
    AvatarUpdateMessage message(fields);
    benchmark::DoNotOptimize(message.Avatars.data());
  }
  Report(state, before, perIteration);
}
BENCHMARK(BM_AvatarRelayParse)->Unit(benchmark::kMicrosecond);

// Baseline: the same line split at '%' into its fields; per field.
void BM_BaselineSplitRelayLine(benchmark::State& state) {
  const std::string line = AvatarRelayLine();
  const int perIteration = static_cast<int>(XtReader::Split(line)->size());
  const int64_t before = BenchSupport::AllocationCount();
  for (auto _ : state) {
    auto fields = XtReader::Split(line);
    benchmark::DoNotOptimize(fields->data());
  }
  Report(state, before, perIteration);
}
BENCHMARK(BM_BaselineSplitRelayLine)->Unit(benchmark::kMicrosecond);

// One flush of 30 queued moves and rotations through the request entry; per node.
void BM_AvatarFlush(benchmark::State& state) {
  Net net;
  constexpr int kNodes = 30;
  net.real->requests.reserve(kNodes);
  int64_t allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    net.real->requests.clear();
    AvatarXtHandler::ResetForTesting();
    for (int i = 0; i < kNodes; ++i) {
      if (i % 2 == 0) AvatarXtHandler::QueueMoveUpdateNode({12.346f, 0, -7.5f}, i, 1.0f);
      else AvatarXtHandler::QueueRotateUpdateNode({12.346f, 0, -7.5f}, i);
    }
    state.ResumeTiming();
    const int64_t before = BenchSupport::AllocationCount();
    AvatarXtHandler::Update();
    allocations += BenchSupport::AllocationCount() - before;
  }
  if (net.real->requests.size() != static_cast<size_t>(kNodes)) state.SkipWithError("nodes not sent");
  AvatarXtHandler::ResetForTesting();
  ReportAllocations(state, allocations, kNodes);
}
BENCHMARK(BM_AvatarFlush);
// --- room events ---
// "re" lines of a phantom wave start (20 phantoms) and of a boss update (four phantoms): the
// reply is split at '%' and its payload built, against splitting the same line alone.

std::string PhantomFields(int id) {
  std::string out;
  for (int v : {id, 3, 100 + id, 200 + id, 300 + id, 400 + id}) out += "%" + std::to_string(v);
  return out;
}

std::string WaveStartLine() {
  std::string line = "re%-1%75077%server%4%1767225600000%1767225660000%1%918273%20";
  for (int id = 1; id <= 20; ++id) line += PhantomFields(id);
  return line;
}

std::string BossUpdateLine() {
  std::string line = "re%-1%75477%server%9%1767225600000%1767225900000%0%1%1767225700000%1767225650000";
  for (int id = 1; id <= 4; ++id) line += PhantomFields(id);
  return line;
}

void ParseRoomEvent(benchmark::State& state, const std::string& line) {
  const int64_t before = BenchSupport::AllocationCount();
  for (auto _ : state) {
    RoomEventMessage message(XtReader::Split(line));
    benchmark::DoNotOptimize(message.EventData);
  }
  Report(state, before, 1);
}

void SplitOnly(benchmark::State& state, const std::string& line) {
  const int64_t before = BenchSupport::AllocationCount();
  for (auto _ : state) {
    auto fields = XtReader::Split(line);
    benchmark::DoNotOptimize(fields);
  }
  Report(state, before, 1);
}

void BM_RoomEventWaveStart(benchmark::State& state) { ParseRoomEvent(state, WaveStartLine()); }
BENCHMARK(BM_RoomEventWaveStart);
void BM_BaselineSplitWaveStart(benchmark::State& state) { SplitOnly(state, WaveStartLine()); }
BENCHMARK(BM_BaselineSplitWaveStart);
void BM_RoomEventBossUpdate(benchmark::State& state) { ParseRoomEvent(state, BossUpdateLine()); }
BENCHMARK(BM_RoomEventBossUpdate);
void BM_BaselineSplitBossUpdate(benchmark::State& state) { SplitOnly(state, BossUpdateLine()); }
BENCHMARK(BM_BaselineSplitBossUpdate);

// --- room chat ---
// A "uc" of 200 characters from 30 avatars in the room: split at '%', its payload built and, with
// three mentions, the mentions turned into shown names; against splitting the same line plus one
// unordered_map find per mention.

std::string ChatLine(bool mentions) {
  std::string text = mentions ? "hey @101 and @115, look at this with @129 " : "hey you two, look at this ";
  while (text.size() < 200) text += "very long chat text ";
  text.resize(200);
  return "uc%1%101%" + text + "%0";
}

void RegisterRoom() {
  for (int32_t id = 100; id < 130; ++id) {
    auto* actor = Engine::GameObject::Create("Avatar")->AddComponent<ActorBase>();
    actor->userInfo = UserInfo::Create("user" + std::to_string(id), UserNameStatus::Moderated, id);
    actor->userInfo->CurrentAvInfo = AvatarInfo::CreateEmptyAvatarInfo("Avatar " + std::to_string(id));
    AvatarManager::Register(actor);
  }
}

void ChatIn(benchmark::State& state, bool mentions) {
  Net net;
  RegisterRoom();
  const std::string line = ChatLine(mentions);
  const int64_t before = BenchSupport::AllocationCount();
  for (auto _ : state) {
    ChatMessage message(XtReader::Split(line));
    if (message.Data.find('@') == std::string_view::npos) {
      benchmark::DoNotOptimize(message.Data.data());
      continue;
    }
    const auto shown = Xt::ChatHandler::ReplaceNameIdsWithSettingsDefinedNames(message);
    benchmark::DoNotOptimize(shown->Data.data());
  }
  Report(state, before, 1);
  AvatarManager::ClearRegistry();
  UserInfo::Clear();
}

void SplitAndFind(benchmark::State& state, bool mentions) {
  std::unordered_map<std::string, std::string> room;
  for (int id = 100; id < 130; ++id) room.emplace(std::to_string(id), "Avatar" + std::to_string(id));
  const std::string line = ChatLine(mentions);
  const std::string keys[] = {"101", "115", "129"};
  const int64_t before = BenchSupport::AllocationCount();
  for (auto _ : state) {
    auto fields = XtReader::Split(line);
    benchmark::DoNotOptimize(fields->data());
    if (!mentions) continue;
    for (const std::string& key : keys) benchmark::DoNotOptimize(room.find(key));
  }
  Report(state, before, 1);
}

void BM_ChatInThreeMentions(benchmark::State& state) { ChatIn(state, true); }
BENCHMARK(BM_ChatInThreeMentions);
void BM_BaselineSplitAndThreeFinds(benchmark::State& state) { SplitAndFind(state, true); }
BENCHMARK(BM_BaselineSplitAndThreeFinds);
void BM_ChatInNoMention(benchmark::State& state) { ChatIn(state, false); }
BENCHMARK(BM_ChatInNoMention);
void BM_BaselineSplitChat(benchmark::State& state) { SplitAndFind(state, false); }
BENCHMARK(BM_BaselineSplitChat);
// --- block models ---
// A 1 MiB block-model creation text as the service sends it ("$" data is gzip): inflated in
// 4096-byte chunks under the cap, against one zlib inflate call into a buffer of the known size
// (what uncompress does).

std::string BlockModelText() {
  std::string text = "Tower%0%0%1%1%";
  uint32_t seed = 12345;
  while (text.size() < (1u << 20)) {
    seed = seed * 1103515245u + 12345u;
    const uint32_t v = seed >> 8;
    text += std::to_string(v % 40) + "," + std::to_string(v % 31 - 15) + "," + std::to_string(v % 17) + "," +
            std::to_string(v % 29 - 14) + ",FF" + std::to_string(100000 + v % 899999).substr(0, 4) + ";";
  }
  text.resize(1u << 20);
  return text;
}

std::string GzipBytes(const std::string& text) {
  z_stream zs{};
  deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&zs, static_cast<uLong>(text.size())) + 32, '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  zs.avail_in = static_cast<uInt>(text.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

const std::string& BlockModelGzip() {
  static const std::string gz = GzipBytes(BlockModelText());
  return gz;
}

void BM_InflateBlockModelInChunks(benchmark::State& state) {
  const std::string& gz = BlockModelGzip();
  for (auto _ : state) {
    auto text = MasterblockService::Inflate(gz, MasterblockService::kDefaultMaxInflatedBytes);
    if (!text || text->size() != (1u << 20)) state.SkipWithError("not inflated");
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (1 << 20));
}
BENCHMARK(BM_InflateBlockModelInChunks)->Unit(benchmark::kMicrosecond);

void BM_BaselineZlibInflateOnce(benchmark::State& state) {
  const std::string& gz = BlockModelGzip();
  for (auto _ : state) {
    std::string out(1u << 20, '\0');
    z_stream zs{};
    inflateInit2(&zs, 16 + MAX_WBITS);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gz.data()));
    zs.avail_in = static_cast<uInt>(gz.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    if (inflate(&zs, Z_FINISH) != Z_STREAM_END) state.SkipWithError("not inflated");
    inflateEnd(&zs);
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (1 << 20));
}
BENCHMARK(BM_BaselineZlibInflateOnce)->Unit(benchmark::kMicrosecond);

// --- den state ---
BENCHMARK(BenchSupport::DenStateParse)->Name("BM_DenState500Parse")->Unit(benchmark::kMicrosecond);
BENCHMARK(BenchSupport::BaselineDenStateSplitFromChars)
    ->Name("BM_BaselineDenState500SplitFromChars")
    ->Unit(benchmark::kMicrosecond);

// One metrics period of frame samples (30 s at 60 frames a second), appended as the frames do
// after a first period has grown the list; the baseline rounds the same rates into a list made
// afresh each period.
constexpr int kPeriodFrames = 1800;

void BM_MetricsSampleAppend(benchmark::State& state) {
  PerformanceManager::StartPeriod(DateTime());
  for (int i = 0; i < kPeriodFrames; ++i) PerformanceManager::AddFpsSample(60.0f);
  const int64_t before = BenchSupport::AllocationCount();
  for (auto _ : state) {
    PerformanceManager::StartPeriod(DateTime());
    for (int i = 0; i < kPeriodFrames; ++i) PerformanceManager::AddFpsSample(static_cast<float>(i & 63) + 0.5f);
  }
  Report(state, before, kPeriodFrames);
  PerformanceManager::ResetForTesting();
}
BENCHMARK(BM_MetricsSampleAppend);

void BM_BaselineFreshSampleList(benchmark::State& state) {
  const int64_t before = BenchSupport::AllocationCount();
  for (auto _ : state) {
    std::vector<int32_t> samples;
    for (int i = 0; i < kPeriodFrames; ++i)
      samples.push_back(static_cast<int32_t>(std::nearbyint(static_cast<float>(i & 63) + 0.5f)));
    benchmark::DoNotOptimize(samples.data());
  }
  Report(state, before, kPeriodFrames);
}
BENCHMARK(BM_BaselineFreshSampleList);

}  // namespace

BENCHMARK_MAIN();
