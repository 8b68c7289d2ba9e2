#pragma once
// Scripted game-server nodes for the tests that move the client from one node to another: a
// node answering the key request and the world zone log-in of "ann" (user 7), the frames a node
// received, and the web log-in that lands the client on its first node.
#include <cstdint>
#include <functional>
#include <string>

class FaultHttpServer;
class ScriptedGameServer;
struct KVRTServerEnvironment;

namespace TestSupport {

class NetHarness;

void ScriptWorldNode(ScriptedGameServer& node, const char* key);
// Whether a frame the node received contains `text`.
bool NodeReceived(const ScriptedGameServer& node, const std::string& text);
// Runs frames, the connection manager's update included, until `done` or the frame limit.
bool UntilServed(NetHarness& net, const std::function<bool()>& done);
// Logs in with a saved token through `web` to the node at `host` (port `port`, TLS when
// `secure`), filling `environment`, which the network manager keeps; true once logged in.
bool LogInToNode(NetHarness& net, FaultHttpServer& web, KVRTServerEnvironment& environment, const std::string& host,
                 uint16_t port, bool secure);

}  // namespace TestSupport
