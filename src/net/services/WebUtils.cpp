/*
 * Wraps engine web requests in routines that wait frame by frame and answer through one callback.
 * The Get, Post and Put helpers differ just in the request they build; all end in WebRequest,
 * which owns sending, the time-out and the translation into WWWResponse. Start hands the finished
 * routine to the global runner.
 */
#include "net/services/WebUtils.h"

#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "engine/Time.h"
#include "engine/WebRequest.h"

std::shared_ptr<Engine::WebRequest> WebUtils::WithHeaders(std::shared_ptr<Engine::WebRequest> request,
                                                          const Headers& headers) {
  // The request is filled in before WebRequest is called, so the headers reference need not
  // outlive the helper.
  for (const auto& [name, value] : headers) {
    if (value.empty()) request->SetEmptyRequestHeader(name);
    else request->SetRequestHeader(name, value);
  }
  return request;
}

Engine::Routine WebUtils::WebRequestGet(std::string address, Callback callback) {
  return WebRequest(Engine::WebRequest::Get(std::move(address)), std::move(callback));
}

Engine::Routine WebUtils::WebRequestGet(std::string address, std::string body, const Headers& headers,
                                        Callback callback) {
  return WebRequest(WithHeaders(Engine::WebRequest::GetWithBody(std::move(address), std::move(body), ""), headers),
                    std::move(callback));
}

Engine::Routine WebUtils::WebRequestPost(std::string address, const Engine::WebForm& form, Callback callback) {
  return WebRequest(Engine::WebRequest::PostUrlEncoded(std::move(address), form), std::move(callback));
}

Engine::Routine WebUtils::WebRequestPost(std::string address, std::string body, const Headers& headers,
                                         Callback callback) {
  return WebRequest(WithHeaders(Engine::WebRequest::Post(std::move(address), std::move(body), ""), headers),
                    std::move(callback));
}

Engine::Routine WebUtils::WebRequestPut(std::string address, std::string body, Callback callback) {
  return WebRequest(Engine::WebRequest::Put(std::move(address), std::move(body), ""), std::move(callback));
}

// A coroutine, so request and callback are taken by value: its frame keeps them alive across the
// yields, where references to a caller's locals would dangle.
Engine::Routine WebUtils::WebRequest(std::shared_ptr<Engine::WebRequest> request, Callback callback,
                                     double timeoutSeconds) {
  request->SetMaxRetries(0);
  const double sentAt = Engine::Time::realtimeSinceStartupAsDouble();
  request->Send();
  if (!callback) co_return;
  // Completion is tested before the clock, so a request that finished in the frame where the time
  // ran out still counts as answered.
  while (!request->isDone()) {
    if (Engine::Time::realtimeSinceStartupAsDouble() - sentAt >= timeoutSeconds) {
      request->Abort();
      break;
    }
    co_yield nullptr;
  }
  WWWResponse response;
  // Being done can also mean having failed. In any state but Finished the response keeps its
  // defaults, status -1 and no text.
  if (request->state() == Engine::WebRequest::State::Finished) {
    response.status = request->statusCode();
    response.text = request->body();
  }
  callback(response);
}

void WebUtils::Start(Engine::Routine routine) {
  // Without a runner the routine is dropped after the log entry, so the caller's callback gets no
  // failure answer.
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(std::move(routine));
  else Dbg::LogError("WebUtils: no routine runner; the request is not sent");
}
