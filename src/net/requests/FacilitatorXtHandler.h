#pragma once
// Requests of the safety and service channel: reports of players and packs, the severe-word
// notice, the busy status, the chat language, the captcha answer, the world-time query, the
// connection check, server global variables and free-text debug logs. Every request goes to the
// world extension, outside a sub-room, restarting the keep-alive.
//
// Reports are signed and remembered for the whole run: a player is not reported again for the
// rule of its last report, an artwork and a pack only once. A report the request entry refuses
// (offline, a resend too soon) is neither sent nor remembered, and the sender answers false.
// '%' separates the request's fields: it is dropped from report notes and debug logs; a severe
// word holding one is refused, logged without the word. No report or word text is logged.
#include <cstdint>
#include <functional>
#include <string>

#include "net/requests/ModerationEnums.h"

class GlobalVarGetMessage;
class GlobalVarSetMessage;
enum class LanguageId : int32_t;
enum class ReportPlayerRule : int32_t;

class FacilitatorXtHandler {
 public:
  using GlobalVarCallback = std::function<void(GlobalVarGetMessage&)>;
  using GlobalVarSetCallback = std::function<void(GlobalVarSetMessage&)>;

  // "fr": user name, "4", rule, the notes JSON; signed. False when nothing went out.
  static bool ReportPlayer(const std::string& userName, ReportPlayerRule rule, const std::string& masterpieceUuid,
                           const std::string& notes);
  // "frp": pack id, rule; signed, once per pack id. False when nothing went out.
  static bool ReportPack(int32_t packId, ReportPlayerRule rule);
  // "fsnw": the word, "0".
  static void SaidSuperNaughtyWord(const std::string& word);
  // "ft": asks the server to disconnect an idle player.
  static void SendKickForBeingIdle();
  // "fjt": the world-time query.
  static void RequestVelmoraTime();
  // "fl": the chat language.
  static void RequestChangeLanguage(LanguageId language);
  // "fcc": clears SocketConnectionCheckPassed first; the reply sets it.
  static void RequestSocketConnectionCheck();
  // "fsb": the busy status; clearing sends None.
  static void SetBusyStatus(BusyStatus status);
  static void ClearBusyStatus();
  // "fdl": free text for the server's log.
  static void RequestDebugLog(const std::string& text);
  // "fvg": a global variable; a callback hears the reply tagged with the def id, once.
  static void RequestGlobalVar(const std::string& defId, GlobalVarCallback callback = nullptr);
  // "fvs": def id, value, bit index; a callback hears the reply for that variable, once.
  static void SetGlobalVar(const std::string& defId, int32_t value, int32_t bitIndex,
                           GlobalVarSetCallback callback = nullptr);
  // "cap": the shortest text that reads back as the answer ("12.5", "0.1"); not a finite number:
  // refused, logged.
  static void RequestCaptcha(double answer);

  // Forgets the reports of this run (a fresh run in tests).
  static void ClearReportMemory();

  inline static bool SocketConnectionCheckPassed = false;
};
