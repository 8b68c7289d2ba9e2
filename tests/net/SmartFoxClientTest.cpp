/*
 * Drives a game client against scripted servers on the loopback and checks its requests, replies,
 * connection events and debug texts. The fixture's subscribers write what the client reports into
 * plain string lists, which the tests then compare. The client runs in queue mode, so arriving
 * messages wait until ProcessEventQueue is called; the fixture's waiting helper calls it in every
 * frame it runs. Most tests start a server, connect, send bytes or requests, then wait for a list
 * to grow. The later ones set the socket's static resolver and extra trusted CA, which the
 * fixture's destructor resets, to reach the HTTP tunnel, timeout and TLS paths.
 */
#include "net/connection/SmartFoxClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <httplib.h>
#include <mutex>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/TcpSocket.h"
#include "support/FrameWaits.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScriptedGameServer.h"
#include "support/CommandOutput.h"
#include "support/TestRuntime.h"

namespace {

using SmartFoxClientAPI::Room;
using SmartFoxClientAPI::SmartFoxClient;
using SmartFoxClientAPI::User;
using SmartFoxClientAPI::XtMsgType;
using namespace std::string_literals;

// The output of a python3 script fed `input` on standard input.
std::string SfsPython(const std::string& script, const std::string& input) {
  // The input travels through a file and a shell redirection, so quotes, dollar signs and other
  // shell characters in a frame reach the script unchanged. Both ofstreams are temporaries that
  // close at the end of their statements, so the files are complete before python3 starts.
  TempDir dir;
  const auto in = dir.path() / "in.bin";
  const auto code = dir.path() / "run.py";
  std::ofstream(in, std::ios::binary) << input;
  std::ofstream(code) << script;
  const std::string command = "python3 '" + code.string() + "' < '" + in.string() + "'";
  return CommandOutput(command);
}

// Fixture holding one plain-socket client with debug texts on, and the lists its subscribers fill.
// Tests that need other client settings build their own client and may pass it to Subscribe, which
// records into the same lists.
class SmartFoxClientTest : public ::testing::Test {
 protected:
  SmartFoxClientTest() { Subscribe(client_); }
  // The resolver and the extra CA are static, so one left in place would reach into the next test.
  // One resolver also captures a test's local vector by reference and must not outlive that test
  // for long. Resetting here covers tests that an ASSERT ends early.
  ~SmartFoxClientTest() override {
    Engine::TcpSocket::SetResolver(nullptr);
    Engine::TcpSocket::SetExtraTrustedCa({});
  }

  // The handlers capture the fixture, not the client, so events of several clients would mix in
  // the same lists; a test that subscribes a second one clears or ignores the first one's records.
  void Subscribe(SmartFoxClient& c) {
    c.runInQueueMode = true;
    c.smartConnect = false;  // as the connection manager runs it; the tunnel tests turn it on
    // Gives "OnConnection true" on success and, for example, "OnConnection false I/O Error:
    // Connection timed out" on failure; the space is added just when there is an error text.
    c.onConnection.push_back([this](bool ok, const std::string& error) {
      events_.push_back("OnConnection " + std::string(ok ? "true" : "false") + (error.empty() ? "" : " " + error));
    });
    c.onConnectionLost.push_back([this] { events_.push_back("OnConnectionLost"); });
    // Only JSON bodies get a prefix. XML bodies and plain string replies are recorded as they
    // come, so the tests tell those two apart by their text.
    c.onExtensionResponse.push_back([this](const std::string& data, XtMsgType type) {
      replies_.push_back((type == XtMsgType::Json ? "json:" : "") + data);
    });
    c.onLogout.push_back([this] { events_.push_back("OnLogout"); });
    c.onDebugMessage.push_back([this](const std::string& text) { debug_.push_back(text); });
    c.onPublicMessage.push_back([this](const std::string& text, int32_t sender, int32_t room) {
      events_.push_back("OnPublicMessage " + text + " " + std::to_string(sender) + " " + std::to_string(room));
    });
  }

  // Runs frames (emptying the queue each one) until `done`.
  bool Until(const std::function<bool()>& done, double advance = 0) {
    // The queue is emptied before the condition is checked, so the condition sees what this
    // frame's handlers recorded. A test that wants to look at events still waiting in the queue
    // must call RunFramesUntil itself.
    return RunFramesUntil(t_, [&] {
      client_.ProcessEventQueue();
      return done();
    }, FrameWait{.advancePerFrame = advance});
  }
  // Leftovers of an earlier connection are delivered and thrown away first, since the case loops
  // reuse the client and an old event would pass for the new result. Afterwards events_[0] is
  // "OnConnection true", which is why later waits look for a second event.
  bool Connected(ScriptedGameServer& server) {
    client_.ProcessEventQueue();
    events_.clear();
    client_.Connect("127.0.0.1", server.port());
    return Until([&] { return !events_.empty(); }) && events_.front() == "OnConnection true";
  }
  // Runs frames (the writes go out in them) until the server has `n` messages.
  bool ServerGets(const ScriptedGameServer& server, size_t n) {
    // Waits for at least n messages, so a test that cares about the exact number compares the
    // frames as well.
    return Until([&] { return server.Frames().size() >= n; });
  }
  bool HasDebug(const std::string& text) const {
    for (const std::string& d : debug_)
      if (d.find(text) != std::string::npos) return true;
    return false;
  }

  // Declared before the client, so it is built first and destroyed last, and the client lives
  // wholly within the runtime.
  TestRuntime t_;
  SmartFoxClient client_{true, false};
  std::vector<std::string> events_;
  std::vector<std::string> replies_;
  std::vector<std::string> debug_;
};

TEST_F(SmartFoxClientTest, ConnectsOnADevTierWithoutAVersionCheck) {
  ScriptedGameServer server;
  client_.Connect("127.0.0.1", server.port());
  // The second call comes while the first attempt is pending: it yields a debug text, and the
  // single event checked below shows that it starts no second connection.
  client_.Connect("127.0.0.1", server.port());
  client_.ProcessEventQueue();
  EXPECT_TRUE(HasDebug("*** ALREADY CONNECTING ***"));
  ASSERT_TRUE(Until([&] { return !events_.empty(); }));
  EXPECT_EQ(events_, std::vector<std::string>{"OnConnection true"});
  EXPECT_TRUE(client_.IsConnected());
  EXPECT_EQ(client_.GetConnectionMode(), "socket");
  client_.GetRandomKey();
  ASSERT_TRUE(ServerGets(server, 1));
  EXPECT_EQ(server.Frames(), std::vector<std::string>{"<msg t='sys'><body action='rndK' r='-1'></body></msg>"});
}

// Each case gives the raw writes and the reply texts they must produce. A string reply loses its
// leading "%xt%" and its closing "%", so "%xt%a%1%" is delivered as "a%1" and "%xt%cc%5%%%" as
// "cc%5%%", with the empty fields kept.
TEST_F(SmartFoxClientTest, RepliesReachTheQueueWhateverTheReadBoundaries) {
  struct Case {
    const char* name;
    std::vector<std::string> writes;
    std::vector<std::string> replies;
  };
  // Literals holding a NUL need the s suffix: built from a plain char pointer, the string would
  // stop at the first NUL and lose the terminator that ends a message. The invalid byte 0xFF is
  // expected back as the three UTF-8 bytes of U+FFFD.
  const std::vector<Case> cases = {
      {"split over two writes", {"%xt%ab%-1%", "5%x%\0"s}, {"ab%-1%5%x"}},
      {"three in one", {"%xt%a%1%\0%xt%b%1%\0%xt%c%1%\0"s}, {"a%1", "b%1", "c%1"}},
      {"a write ending on its NUL, then another", {"%xt%a%1%\0"s, "%xt%b%2%\0"s}, {"a%1", "b%2"}},
      {"empty fields kept", {"%xt%cc%5%%%\0"s}, {"cc%5%%"}},
      {"empty message and unknown first character dropped", {"\0#junk\0ok\0%xt%z%1%\0"s}, {"z%1"}},
      {"not UTF-8", {"%xt%u%\xff%\0"s}, {"u%\xEF\xBF\xBD"}},
      {"JSON extension body", {"{\"t\":\"xt\",\"b\":{\"o\":{\"a\":1}}}\0"s}, {"json:{\"a\":1}"}},
      {"XML extension body",
       {"<msg t='xt'><body action='xtRes' r='1'><![CDATA[<dataObj><var n='ok' t='b'>1</var></dataObj>]]></body></msg>\0"s},
       {"<dataObj><var n='ok' t='b'>1</var></dataObj>"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedGameServer server;
    events_.clear();
    replies_.clear();
    ASSERT_TRUE(Connected(server));
    for (const std::string& w : c.writes) {
      server.Send(w);
      // The pause gives the client's side time to read each write by itself; sent back to back,
      // two writes could arrive as one read and the split cases would test nothing.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Calls RunFramesUntil directly because Until would empty the queue, and the next check needs
    // the replies still waiting in it.
    ASSERT_TRUE(RunFramesUntil(t_, [&] { return client_.NumEventsInEventQueue() >= c.replies.size(); }));
    EXPECT_TRUE(replies_.empty());  // nothing before the queue is emptied
    client_.ProcessEventQueue();
    EXPECT_EQ(replies_, c.replies);
    client_.Disconnect();
  }
}

// Input that cannot be parsed ends the connection and delivers no reply. The document type case is
// well-formed XML whose entity would expand to 'aaaa'; it is refused all the same.
TEST_F(SmartFoxClientTest, UnreadableMessagesEndTheConnection) {
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"malformed XML", "<msg t='sys'><body action='apiOK'\0"s},
      {"a document type", "<!DOCTYPE msg [<!ENTITY a 'aaaa'>]><msg t='sys'><body action='rndK'><k>&a;</k></body></msg>\0"s},
      {"malformed JSON", "{\"t\":\0"s},
      {"no NUL past the cap", std::string(3000, 'x')},
  };
  // With the cap at 2048 bytes, the 3000 bytes without a NUL pass it while still waiting for the
  // end of a message, so the last case needs no large input.
  SmartFoxClient::SetMaxPendingBytes(2048);
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    ScriptedGameServer server;
    events_.clear();
    ASSERT_TRUE(Connected(server));
    server.Send(bytes);
    // The first event is the successful connect recorded by Connected, so the loss is the second.
    ASSERT_TRUE(Until([&] { return events_.size() >= 2; }));
    EXPECT_EQ(events_.back(), "OnConnectionLost");
    EXPECT_FALSE(client_.IsConnected());
    EXPECT_TRUE(replies_.empty());
  }
  // The cap is static and shared by all clients, so a large one is set again for the tests that
  // follow: 8 shifted by 20 bits is 8,388,608 bytes.
  SmartFoxClient::SetMaxPendingBytes(size_t{8} << 20);
}

// With the debug texts off, a connection the server ends still logs why, plain or under TLS.
TEST_F(SmartFoxClientTest, ALostConnectionAlwaysLogsItsCause) {
  Engine::TcpSocket::SetResolver([](const std::string&, std::string&) { return std::vector<std::string>{"127.0.0.1"}; });
  // The certificate carries "lb-gs.test" although the client is told "gs.test", because a TLS
  // client dials and verifies the name with "lb-" in front.
  TestCertificates certificates("lb-gs.test");
  ASSERT_TRUE(certificates.ok());
  Engine::TcpSocket::SetExtraTrustedCa(certificates.caFile());
  for (const bool secure : {false, true}) {
    SCOPED_TRACE(secure ? "TLS" : "plain");
    ScriptedGameServer server(secure ? std::optional(certificates.server()) : std::nullopt);
    // Debug texts are off here, so the cause has to come from the log's own warning and not from a
    // debug event.
    SmartFoxClient quiet(false, secure);
    quiet.runInQueueMode = true;
    quiet.smartConnect = false;
    bool connected = false, lost = false;
    quiet.onConnection.push_back([&](bool ok, const std::string&) { connected = ok; });
    quiet.onConnectionLost.push_back([&] { lost = true; });
    quiet.Connect("gs.test", server.port());
    ASSERT_TRUE(RunFramesUntil(t_, [&] {
      quiet.ProcessEventQueue();
      return connected;
    })) << t_.log().Dump();
    // The client can see its connect succeed before the server has accepted it. Without this wait
    // CloseClient could run with no accepted client to close.
    ASSERT_TRUE(RunFramesUntil(t_, [&] { return server.Accepted() == 1; }));
    // The log keeps the lines of the earlier pass, so the check below compares with this count
    // instead of expecting exactly one.
    const size_t before = t_.log().Count("Game server connection lost: ", Engine::LogLevel::Warning);
    server.CloseClient();
    ASSERT_TRUE(RunFramesUntil(t_, [&] {
      quiet.ProcessEventQueue();
      return lost;
    }));
    EXPECT_EQ(t_.log().Count("Game server connection lost: closed by the peer", Engine::LogLevel::Warning), before + 1)
        << t_.log().Dump();
  }
}

TEST_F(SmartFoxClientTest, StringRequestsTakeTheirRoomAndNeedARoomList) {
  ScriptedGameServer server;
  ASSERT_TRUE(Connected(server));
  // A room given in the call is enough by itself: with the room list still empty this goes out as
  // "%xt%a%cmd%7%".
  EXPECT_TRUE(client_.SendXtMessage("a", "cmd", std::vector<std::string>{}, XtMsgType::Csv, 7));
  EXPECT_FALSE(client_.SendXtMessage("o", "none", {"1"}, XtMsgType::Csv));  // empty room list: not sent
  EXPECT_FALSE(client_.SendXtMessage("o", "xml", {"1"}));                    // a list is no table: not sent
  // The list just has to hold a room; it need not be the active one. Room 1 is listed, room 4 is
  // active, and the request goes out with 4.
  client_.roomList.emplace(1, Room(1, "_init", 10000, 0, false, false, false, false));
  client_.activeRoomId = 4;
  client_.SendXtMessage("o", "ab", {"1", "x"}, XtMsgType::Csv);
  ASSERT_TRUE(ServerGets(server, 2));
  // A logout leaves the connection up but resets the active room: the request sent afterwards
  // carries -1 where the one before carried 4. A room is put in the list again because an "o"
  // request without a given room is refused while the list is empty.
  server.Send("<msg t='sys'><body action='logout' r='-1'></body></msg>\0"s);
  ASSERT_TRUE(Until([&] { return !events_.empty() && events_.back() == "OnLogout"; }));
  EXPECT_TRUE(client_.IsConnected());
  client_.roomList.emplace(1, Room(1, "_init", 10000, 0, false, false, false, false));
  client_.SendXtMessage("o", "after", std::vector<std::string>{}, XtMsgType::Csv);
  ASSERT_TRUE(ServerGets(server, 3));
  EXPECT_EQ(server.Frames(), (std::vector<std::string>{"%xt%a%cmd%7%", "%xt%o%ab%4%1%x%", "%xt%o%after%-1%"}));
}

// The same table is sent in two forms. XML is the default and takes the active room 4, while the
// JSON call names room 9, which wins over the active one.
TEST_F(SmartFoxClientTest, TableRequestsInTheXmlAndJsonForms) {
  ScriptedGameServer server;
  ASSERT_TRUE(Connected(server));
  client_.roomList.emplace(1, Room(1, "_init", 10000, 0, false, false, false, false));
  client_.activeRoomId = 4;
  SmartFoxClientAPI::SFSObject params;
  params.PutNumber("id", 7);
  // The text "]]>" would close the CDATA section around the XML body too early, so the XML form
  // must carry it as "]]&gt;". JSON needs no such change and keeps it as it is.
  params.PutString("note", "]]>");
  client_.SendXtMessage("o", "buy", params);
  client_.SendXtMessage("o", "buy", params, XtMsgType::Json, 9);
  client_.SendXtMessage("o", "csv", params, XtMsgType::Csv);  // a table is no list: not sent
  ASSERT_TRUE(ServerGets(server, 2));
  const std::vector<std::string> frames = server.Frames();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0],
            "<msg t='xt'><body action='xtReq' r='4'><![CDATA[<dataObj><var n='name' t='s'>o</var>"
            "<var n='cmd' t='s'>buy</var><obj o='param' t='a'><var n='id' t='n'>7</var>"
            "<var n='note' t='s'>]]&gt;</var></obj></dataObj>]]></body></msg>");
  // Both sides are parsed before comparing, so the order of the members in the JSON text does not
  // matter.
  EXPECT_EQ(nlohmann::json::parse(frames[1]),
            nlohmann::json::parse(R"({"t":"xt","b":{"x":"o","c":"buy","r":9,"p":{"id":7,"note":"]]>"}}})"));
}

TEST_F(SmartFoxClientTest, CompressedRequestIsGzipInBase64) {
  ScriptedGameServer server;
  ASSERT_TRUE(Connected(server));
  client_.roomList.emplace(1, Room(1, "_init", 10000, 0, false, false, false, false));
  client_.activeRoomId = 12;
  // A first parameter of "$" asks for compression and is not itself sent as a field: the unpacked
  // text holds just a and b after the room.
  client_.SendXtMessage("o", "cmd", {"$", "a", "b"}, XtMsgType::Csv);
  ASSERT_TRUE(ServerGets(server, 1));
  const std::string frame = server.Frames()[0];
  ASSERT_EQ(frame.substr(0, 1), "$");
  // Python's own base64 and gzip do the unpacking, so the check does not lean on the client's
  // code. The slice [1:] skips the "$" that marks a compressed frame.
  EXPECT_EQ(SfsPython("import sys, gzip, base64\n"
                      "sys.stdout.write(gzip.decompress(base64.b64decode(sys.stdin.read()[1:])).decode())\n",
                      frame),
            "%xt%o%cmd%12%a%b%");
}

// The nick and password hold "]]>" and XML special characters, and a separate XML parser must read
// both back unchanged.
TEST_F(SmartFoxClientTest, LoginKeepsNamesIntactInTheServersParser) {
  ScriptedGameServer server;
  ASSERT_TRUE(Connected(server));
  client_.Login("qxlLogin", "a]]>b<&'", "tok]]>en");
  ASSERT_TRUE(ServerGets(server, 1));
  // The script joins the data of all child nodes, because a text holding "]]>" can only stand in
  // CDATA when it is split over several sections.
  EXPECT_EQ(SfsPython("import sys, xml.dom.minidom as m\n"
                      "d = m.parseString(sys.stdin.read())\n"
                      "text = lambda tag: ''.join(n.data for n in d.getElementsByTagName(tag)[0].childNodes)\n"
                      "sys.stdout.write(d.getElementsByTagName('login')[0].getAttribute('z') + '|' + text('nick') + "
                      "'|' + text('pword'))\n",
                      server.Frames()[0]),
            "qxlLogin|a]]>b<&'|tok]]>en");
  // Delivers the debug texts still queued, so the search below covers the one about the login. It
  // looks for "tok", the start of the password, which would show up even if the rest were split or
  // escaped.
  client_.ProcessEventQueue();
  for (const std::string& d : debug_) EXPECT_EQ(d.find("tok"), std::string::npos) << d;
  EXPECT_TRUE(HasDebug("<pword><![CDATA[********]]></pword>"));
}

TEST_F(SmartFoxClientTest, PublicMessagesNeedAKnownRoomAndSender) {
  ScriptedGameServer server;
  ASSERT_TRUE(Connected(server));
  Room room(3, "plaza", 20, 0, false, false, false, false);
  room.AddUser(User(9, "buddy"));
  client_.roomList.emplace(3, room);
  // Inside CDATA the XML parser leaves entities alone, so the client has to decode them itself.
  // "&amp;" becomes "&" and "&#x263a;" becomes U+263A, while the unknown "&zz;" and the lone "&"
  // stay as written.
  const std::string text = "<txt><![CDATA[a&amp;b&#x263a;&zz; &]]></txt></body></msg>\0"s;
  // Room 5 is not listed, and user 8 is not in room 3, so the first two messages give just a
  // warning. The valid one goes last: once its event is there, the other two have been handled,
  // and events_[1] shows that neither raised an event.
  server.Send("<msg t='sys'><body action='pubMsg' r='5'><user id='9' />" + text);
  server.Send("<msg t='sys'><body action='pubMsg' r='3'><user id='8' />" + text);
  server.Send("<msg t='sys'><body action='pubMsg' r='3'><user id='9' />" + text);
  ASSERT_TRUE(Until([&] { return events_.size() >= 2; }));
  EXPECT_EQ(events_[1], "OnPublicMessage a&b\u263A&zz; & 9 3");
  EXPECT_TRUE(HasDebug("WARNING! PublicMessage received for unknown room."));
  EXPECT_TRUE(HasDebug("WARNING! PublicMessage received from unknown sender."));
}

TEST_F(SmartFoxClientTest, ASubscriberThatThrowsDoesNotStopTheOthers) {
  ScriptedGameServer server;
  ASSERT_TRUE(Connected(server));
  // Put in front of the fixture's recorder, so it runs first. Its throw ends the delivery of that
  // one event, and "bad%1" therefore does not reach the recorder; the failure is logged and the
  // next event, "good%1", is delivered as usual.
  client_.onExtensionResponse.insert(client_.onExtensionResponse.begin(),
                                     [](const std::string& d, XtMsgType) {
                                       if (d == "bad%1") throw std::runtime_error("boom");
                                     });
  server.Send("%xt%bad%1%\0%xt%good%1%\0"s);
  ASSERT_TRUE(Until([&] { return !replies_.empty(); }));
  EXPECT_EQ(replies_, std::vector<std::string>{"good%1"});
  EXPECT_TRUE(t_.log().Contains("Game server event OnExtensionResponse failed: boom")) << t_.log().Dump();
}

// Queued replies keep their texts and order whether taken one at a time, as a batch, or by a
// batch a subscriber runs from inside another (the outer subscriber's text must stay intact).
TEST_F(SmartFoxClientTest, QueuedRepliesKeepTheirTextsThroughSingleAndNestedDelivery) {
  SmartFoxClient quiet(false, false);  // no debug events between the replies
  Subscribe(quiet);
  const std::string mixed = "%xt%a%1%\0{\"t\":\"xt\",\"b\":{\"o\":{\"k\":2}}}\0%xt%b%2%\0"s;
  // Bytes are handed straight to the client, with no socket or server, so what is in the queue
  // depends on these calls alone.
  quiet.OnBytes(mixed.data(), mixed.size());
  EXPECT_EQ(quiet.NumEventsInEventQueue(), 3u);
  quiet.ProcessSingleEventInEventQueue();
  EXPECT_EQ(replies_, std::vector<std::string>{"a%1"});
  const std::string more = "%xt%c%3%\0"s;
  // One of the three replies has been taken, so this one joins the queue behind the two still
  // waiting and must come out last.
  quiet.OnBytes(more.data(), more.size());
  quiet.ProcessEventQueue();
  EXPECT_EQ(replies_, (std::vector<std::string>{"a%1", "json:{\"k\":2}", "b%2", "c%3"}));

  replies_.clear();
  std::string held;
  quiet.onExtensionResponse.insert(quiet.onExtensionResponse.begin(), [&](const std::string& d, XtMsgType) {
    // The nested batch calls this same subscriber for "inner%2"; returning here for every other
    // text keeps it from nesting again.
    if (d != "outer%1") return;
    const std::string inner = "%xt%inner%2%\0"s;
    quiet.OnBytes(inner.data(), inner.size());
    quiet.ProcessEventQueue();
    // Copied after the nested run on purpose: d refers to the outer text, and a nested batch that
    // reused its storage would show here as a changed string.
    held = d;
  });
  const std::string batch = "%xt%outer%1%\0%xt%after%3%\0"s;
  quiet.OnBytes(batch.data(), batch.size());
  quiet.ProcessEventQueue();
  EXPECT_EQ(held, "outer%1");
  // The nested run delivers "inner%2" but not "after%3", which already belongs to the outer batch.
  // "outer%1" follows, because the recorder sits behind the nesting subscriber and is called once
  // that one returns.
  EXPECT_EQ(replies_, (std::vector<std::string>{"inner%2", "outer%1", "after%3"}));
  EXPECT_EQ(quiet.NumEventsInEventQueue(), 0u);
}

// A tunnel end on the loopback: records each message (the session id cut off) and answers the
// handshake with a session id and each poll with the next scripted answer.
class SfsTunnelServer {
 public:
  // Used both as the answer to the handshake and as the prefix to recognise and cut off later
  // messages, so both ends must agree on its 32 characters.
  static constexpr const char* kSession = "0123456789abcdef0123456789abcdef";
  SfsTunnelServer() {
    http_.Post("/BlueBox/HttpBox.do", [this](const httplib::Request& req, httplib::Response& res) {
      // Requests are answered on the server's threads while the test thread adds answers and reads
      // the records, so every access to the three lists takes this lock.
      std::lock_guard<std::mutex> lock(mutex_);
      // Drops the first 8 characters, the form field's name and "=", without checking them.
      std::string message = req.body.substr(std::string("sfsHttp=").size());
      if (message.rfind(kSession, 0) == 0) message = message.substr(std::strlen(kSession));
      else message = "(no session) " + message;
      messages_.push_back(message);
      contentTypes_.push_back(req.get_header_value("Content-Type"));
      std::string answer;
      // The handshake is the message that comes without a session id. Polls use up the scripted
      // answers in order; once they are gone, and for other messages, the answer is an empty line.
      if (message == "(no session) connect") answer = std::string("#") + kSession;
      else if (message == "poll" && !polls_.empty()) answer = polls_[0], polls_.erase(polls_.begin());
      res.set_content(answer + "\r\n", "text/plain");
    });
    http_.Start();
  }
  // The server's threads may still be answering a poll: stop them before the records go.
  ~SfsTunnelServer() { http_.Stop(); }
  int port() const { return http_.port(); }
  void AnswerPoll(std::string answer) {
    std::lock_guard<std::mutex> lock(mutex_);
    polls_.push_back(std::move(answer));
  }
  // Messages other than polls, in arrival order.
  std::vector<std::string> Messages() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> out;
    for (const std::string& m : messages_)
      if (m != "poll") out.push_back(m);
    return out;
  }
  std::vector<std::string> ContentTypes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return contentTypes_;
  }

 private:
  TestSupport::LoopbackHttpServer http_;
  // Mutable so that the const readers can lock it too.
  mutable std::mutex mutex_;
  std::vector<std::string> messages_;
  std::vector<std::string> contentTypes_;
  std::vector<std::string> polls_;
};

TEST_F(SmartFoxClientTest, AFailedSocketFallsBackToTheHttpTunnel) {
  SfsTunnelServer tunnel;
  // Just the game server's name fails to resolve, so the socket attempt fails while the tunnel's
  // address still works.
  Engine::TcpSocket::SetResolver([](const std::string& host, std::string& error) {
    if (host == "gs.test") {
      error = "no such host";
      return std::vector<std::string>{};
    }
    return std::vector<std::string>{"127.0.0.1"};
  });
  client_.smartConnect = true;
  client_.blueBoxIpAddress = "127.0.0.1";
  client_.blueBoxPort = tunnel.port();
  client_.SetHttpPollSpeed(0);
  // Lines of an answer hold messages each ended by '\n'; what follows the last one is dropped.
  tunnel.AnswerPoll("%xt%ab%-1%5%\n%xt%cd%-1%\npartial");
  client_.Connect("gs.test", 9339);
  ASSERT_TRUE(Until([&] { return replies_.size() >= 2; }));
  // The failed socket attempt is not reported by itself: the subscriber sees one OnConnection, for
  // the tunnel.
  EXPECT_EQ(events_, std::vector<std::string>{"OnConnection true"});
  EXPECT_EQ(client_.GetConnectionMode(), "http");
  EXPECT_EQ(replies_, (std::vector<std::string>{"ab%-1%5", "cd%-1"}));
  // No room is listed or active, yet this "a" request goes out, with -1 in the room's place.
  client_.SendXtMessage("a", "cmd", {"x"}, XtMsgType::Csv);
  ASSERT_TRUE(Until([&] { return tunnel.Messages().size() >= 2; }));
  // Sent after the request has arrived, since this answer ends the session and the request might
  // not get through any more.
  tunnel.AnswerPoll("ERR#01");
  ASSERT_TRUE(Until([&] { return events_.size() >= 2; }));
  EXPECT_EQ(events_.back(), "OnConnectionLost");
  EXPECT_EQ(client_.GetConnectionMode(), "disconnected");
  const std::vector<std::string> messages = tunnel.Messages();
  ASSERT_GE(messages.size(), 2u);
  EXPECT_EQ(messages[0], "(no session) connect");
  EXPECT_EQ(messages[1], "%xt%a%cmd%-1%x%");
  EXPECT_EQ(tunnel.ContentTypes().front(), "application/x-www-form-urlencoded; charset=utf-8");
}

// Both ways fail here and still give a single OnConnection, with the tunnel's error. No tunnel
// address is set, and the error names gs.test, so the tunnel was tried at the game server's host.
TEST_F(SmartFoxClientTest, ATunnelThatCannotBeReachedFailsTheConnection) {
  Engine::TcpSocket::SetResolver([](const std::string& host, std::string& error) {
    error = "no such host " + host;
    return std::vector<std::string>{};
  });
  client_.smartConnect = true;
  client_.Connect("gs.test", 9339);
  ASSERT_TRUE(Until([&] { return !events_.empty(); }));
  EXPECT_EQ(events_, std::vector<std::string>{"OnConnection false I/O Error: no such host gs.test"});
  EXPECT_TRUE(HasDebug("Socket connection failed. Trying BlueBox"));
  EXPECT_TRUE(HasDebug("HttpError: no such host gs.test"));
  EXPECT_EQ(client_.GetConnectionMode(), "disconnected");
}

TEST_F(SmartFoxClientTest, ABlackHoledConnectTimesOut) {
  Engine::TcpSocket::SetResolver([](const std::string&, std::string&) {
    // Holds the lookup for 300 ms of real time while each frame moves the runtime's clock on by 5,
    // so the connect times out before the address is there.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return std::vector<std::string>{"127.0.0.1"};
  });
  client_.Connect("gs.test", 9339);
  ASSERT_TRUE(Until([&] { return !events_.empty(); }, 5.0));
  EXPECT_EQ(events_, std::vector<std::string>{"OnConnection false I/O Error: Connection timed out"});
  EXPECT_FALSE(client_.IsConnected());
}

TEST_F(SmartFoxClientTest, TlsVerifiesTheChainAndTheDialledName) {
  // Records each name the resolver is asked for, to show which host was really dialled.
  std::vector<std::string> dialled;
  Engine::TcpSocket::SetResolver([&dialled](const std::string& host, std::string&) {
    dialled.push_back(host);
    return std::vector<std::string>{"127.0.0.2", "127.0.0.1"};  // the last address is dialled
  });
  TestCertificates good("lb-gs.test");
  TestCertificates otherName("lb-other.test");
  TestCertificates selfSigned("lb-gs.test", false);
  ASSERT_TRUE(good.ok() && otherName.ok() && selfSigned.ok());
  struct Case {
    const char* name;
    const TestCertificates* served;  // nullptr: a plain server
    const TestCertificates* trusted;
    bool connects;
  };
  // Each failing case has one thing wrong. The first has the right name but an issuer outside the
  // trusted CA, the second a trusted CA but the wrong name, and the third has a server that does
  // not speak TLS. The last case shows that the same setup connects when nothing is wrong.
  const std::vector<Case> cases = {
      {"untrusted self-signed", &selfSigned, &good, false},
      {"certificate for another name", &otherName, &otherName, false},
      {"plain server", nullptr, &good, false},
      {"trusted CA", &good, &good, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedGameServer server(c.served ? std::optional(c.served->server()) : std::nullopt);
    Engine::TcpSocket::SetExtraTrustedCa(c.trusted->caFile());
    SmartFoxClient secure(true, true);
    events_.clear();
    Subscribe(secure);
    secure.Connect("gs.test", server.port());
    ASSERT_TRUE(RunFramesUntil(t_, [&] {
      secure.ProcessEventQueue();
      // The clock moves on in each frame, so a handshake that gets no answer runs into its time
      // limit quickly.
      return !events_.empty();
    }, FrameWait{.advancePerFrame = 1.0}));
    // Compares just the start of the text, as the reason after "OnConnection false" differs from
    // case to case.
    EXPECT_EQ(events_[0].rfind(c.connects ? "OnConnection true" : "OnConnection false", 0), 0u) << events_[0];
    EXPECT_EQ(secure.IsConnected(), c.connects);
    // The client's address holds the name with "lb-" in front, and the resolver was asked for that
    // same name. This is so for the failing cases too.
    EXPECT_EQ(secure.ipAddress, "lb-gs.test");
    EXPECT_EQ(dialled.back(), "lb-gs.test");
  }
}

}  // namespace
