#pragma once
// The mail-note manager, least form: once started it listens for the loss of the server
// connection and then clears the sender's "inbox asked for" flag, so the next log-in fetches the
// inbox again; a game reset clears it through the sender's start (QuibXtHandler::Init).
class Message;

class QuibManager {
 public:
  // Registers the listener (once, however often it is called); Stop removes it.
  static void Start();
  static void Stop();
  static void OnConnectionLost(Message& message);
};
