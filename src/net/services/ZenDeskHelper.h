#pragma once
// The outside help desk: support tickets and the help-centre article search. Its addresses (URL
// defs "37363" for tickets, "34995" for the search, of the current tier) and the ticket
// credential (global "37364") are settings; nothing of a ticket, a query or the credential is
// logged.
//   SendZendeskTicket  POST of {"ticket": {custom_fields, requester, comment, subject}} (members in
//                      that order) with "Authorization" and "Content-Type: application/json;
//                      charset=utf-8"; the answer is ignored. A typed backslash-n becomes a line
//                      break of the ticket.
//   SendZendeskHelpQuery  GET <search>?query=<trimmed subject, escaped>&locale=<language>; the answer
//                      is read as a stream of JSON tokens: the value after each "title" is the
//                      current title, the value after each "body" an article body (tags removed,
//                      line breaks doubled). Two articles or more open "UI_Window_ZendeskHelp" with
//                      them; fewer queue the OK popup "59611". An answer cut short keeps the
//                      articles read before the cut.
// Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "net/services/WWWResponse.h"
#include "ui/account/ZendeskArticle.h"
#include "ui/framework/QueuedPopup.h"

class ZenDeskHelper {
 public:
  static constexpr std::string_view ZD_CUST_FIELD_ID_LANG = "21682942";
  static constexpr std::string_view ZD_CUST_FIELD_ID_MEMBERSHIP = "81188108";
  static constexpr std::string_view ZD_CUST_FIELD_ID_USERNAME = "76573108";
  static constexpr std::string_view ZD_CUST_FIELD_ID_EMAIL = "22784084";
  static constexpr std::string_view ZD_CUST_FIELD_ID_CONSENTED = "34903608";
  struct ZD_CUST_FIELD_MEMBERSHIP {
    static constexpr std::string_view MEMBER = "premium_account_status";
    static constexpr std::string_view NON_MEMBER = "standard_account_status";
  };
  struct ZD_CUST_FIELD_CONSENT {
    static constexpr std::string_view YES = "yes_player_account_activated";
    static constexpr std::string_view NO = "no_player_account_activated";
  };
  static constexpr std::string_view kTicketUrlDef = "37363";
  static constexpr std::string_view kSearchUrlDef = "34995";
  static constexpr std::string_view kAuthorizationGlobal = "37364";
  static constexpr std::string_view kCustomFieldsGlobal = "46953";

  struct ZDCustomField {
    std::string id;
    std::string value;
  };
  struct ZDRequester {
    std::string name;
    std::string email;
  };
  struct ZDComment {
    std::string body;
  };
  struct ZDTicket {
    std::vector<ZDCustomField> custom_fields;
    ZDRequester requester;
    ZDComment comment;
    std::string subject;
  };
  struct ZDTicketFull {
    ZDTicket ticket;
  };

  static void SendZendeskTicket(const std::string& subject, const std::string& name, const std::string& email,
                                const std::string& message);
  static void SendZendeskHelpQuery(const std::string& subject, const std::string& name);

  // The ticket of a send, custom fields included when the local player is known and the global
  // switch is on.
  static ZDTicketFull MakeTicket(const std::string& subject, const std::string& name, const std::string& email,
                                 const std::string& message);
  // The JSON text as posted.
  static std::string TicketJson(const ZDTicketFull& ticket);
  // The articles of a search answer, up to the point where it stops being JSON.
  static std::vector<ZendeskArticle> ReadArticles(std::string_view body);
  // Opens the article window, or queues the no-result popup (answered, for its callback).
  static QueuedPopupPtr ShowArticles(std::vector<ZendeskArticle> articles, const std::string& name,
                                     const std::string& subject);
};
