/*
 * Sends support tickets and searches help articles. A ticket is assembled by MakeTicket, written
 * by TicketJson and posted without reporting the outcome. A search runs from SendZendeskHelpQuery
 * through ReadArticles to ShowArticles, which opens a window or queues a popup depending on the
 * number of articles. Addresses and the authorization header come from chart data, so both entry
 * points first check that their address is there.
 */
#include "net/services/ZenDeskHelper.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "core/logging/Dbg.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/URLChartData.h"
#include "engine/WebRequest.h"
#include "model/LanguageIDUtil.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/NetWindows.h"
#include "net/services/WebUtils.h"
#include "util/RuntimeRegex.h"
#include "util/TextUtf16.h"

namespace {

using Helper = ZenDeskHelper;

// Takes the string value after each "title" and "body" key; an article per body.
class ArticleReader : public nlohmann::json_sax<nlohmann::json> {
 public:
  // Keeps a reference to the caller's list, which must outlive the reader.
  explicit ArticleReader(std::vector<ZendeskArticle>& out) : out_(out) {}

  // Keys match at any depth, so the articles may sit inside any wrapper object or array.
  bool key(string_t& name) override {
    wanted_ = name == "title" ? Wanted::Title : name == "body" ? Wanted::Body : Wanted::None;
    return true;
  }
  // {"title": "A", "body": "<p>x</p>"} adds the article A with the text x. The title has to come
  // before its body in the text, and it stays in force until another title is read.
  bool string(string_t& value) override {
    if (wanted_ == Wanted::Title) title_ = value;
    else if (wanted_ == Wanted::Body) out_.push_back({title_, CleanBody(value)});
    wanted_ = Wanted::None;
    return true;
  }
  bool null() override { return Other(); }
  bool boolean(bool) override { return Other(); }
  bool number_integer(number_integer_t) override { return Other(); }
  bool number_unsigned(number_unsigned_t) override { return Other(); }
  bool number_float(number_float_t, const string_t&) override { return Other(); }
  bool binary(binary_t&) override { return Other(); }
  bool start_object(std::size_t) override { return Other(); }
  bool end_object() override { return Other(); }
  bool start_array(std::size_t) override { return Other(); }
  bool end_array() override { return Other(); }
  // Returning false ends the parse without an exception; articles collected up to that point
  // remain in the list.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  enum class Wanted { None, Title, Body };
  // A value that is no string uses up the key before it. In {"body": ["x"]} the start of the array
  // clears the wish, so x adds no article.
  bool Other() {
    wanted_ = Wanted::None;
    return true;
  }
  static std::string CleanBody(const std::string& html) {
    // The shortest match is needed: on "<b>hi</b>" a greedy pattern would take everything from the
    // first "<" to the last ">" and lose the text. Being static, the pattern is built once.
    static const RuntimeRegex tags("(<.*?>)", RuntimeRegex::kIgnoreCase);
    const std::string text = tags.Replace(html, "");
    std::string doubled;
    doubled.reserve(text.size());
    for (const char c : text) {
      doubled += c;
      // Each line break becomes two, so "a\nb" is shown with an empty line between a and b.
      if (c == '\n') doubled += '\n';
    }
    return doubled;
  }

  std::vector<ZendeskArticle>& out_;
  Wanted wanted_ = Wanted::None;
  std::string title_;
};

std::vector<Helper::ZDCustomField> CustomFields(const std::string& requesterName, const std::string& email) {
  std::vector<Helper::ZDCustomField> fields;
  const auto me = UserInfo::Me::User();
  // Without a signed-in user, or with the global switched off, the ticket carries an empty field
  // list and is still sent.
  if (!me || !GlobalChartData::GetBoolWithDefID(Helper::kCustomFieldsGlobal)) return fields;
  const LanguageId language = UserInfo::Me::AccountLanguageId();
  // An English account gets no language field.
  if (language != LanguageId::English)
    fields.push_back({std::string(Helper::ZD_CUST_FIELD_ID_LANG), LanguageIDUtil::GetZendDeskLanguageTicketFieldString(language)});
  // NonMember is the one account type written as non-member; all others count as members. The
  // consent field further down works the other way round, with Enabled as the one status that
  // gives YES.
  fields.push_back({std::string(Helper::ZD_CUST_FIELD_ID_MEMBERSHIP),
                    std::string(me->accountType == AccountType::NonMember ? Helper::ZD_CUST_FIELD_MEMBERSHIP::NON_MEMBER
                                                                          : Helper::ZD_CUST_FIELD_MEMBERSHIP::MEMBER)});
  fields.push_back({std::string(Helper::ZD_CUST_FIELD_ID_USERNAME), requesterName});
  fields.push_back({std::string(Helper::ZD_CUST_FIELD_ID_EMAIL), email});
  fields.push_back({std::string(Helper::ZD_CUST_FIELD_ID_CONSENTED),
                    std::string(UserInfo::Me::accountStatus == AccountStatus::Enabled ? Helper::ZD_CUST_FIELD_CONSENT::YES
                                                                                     : Helper::ZD_CUST_FIELD_CONSENT::NO)});
  return fields;
}

// The search resumes behind the inserted text, so a replacement is not replaced again. The text to
// find must not be empty: it would match at every position and the loop would not end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

ZenDeskHelper::ZDTicketFull ZenDeskHelper::MakeTicket(const std::string& subject, const std::string& name,
                                                      const std::string& email, const std::string& message) {
  ZDTicketFull full;
  ZDTicket& ticket = full.ticket;
  // Set before the custom fields are built, because they reuse the requester's name. With no name
  // given, the e-mail address therefore appears as requester and as username.
  ticket.requester = {name.empty() ? email : name, email};
  ticket.custom_fields = CustomFields(ticket.requester.name, email);
  ticket.comment.body = message;
  ticket.subject = subject;
  return full;
}

// The ordered JSON type writes keys in the order they are added, where the plain one would sort
// them. The final replacement runs over the finished text, so it affects subject and names as well
// as the message: a typed backslash and n, written as two backslashes and n, becomes the JSON
// escape for a line break.
std::string ZenDeskHelper::TicketJson(const ZDTicketFull& full) {
  const ZDTicket& ticket = full.ticket;
  // Made an array explicitly so that a ticket without custom fields is written with [] and not
  // null.
  nlohmann::ordered_json fields = nlohmann::ordered_json::array();
  for (const ZDCustomField& field : ticket.custom_fields) fields.push_back({{"id", field.id}, {"value", field.value}});
  nlohmann::ordered_json inner;
  inner["custom_fields"] = std::move(fields);
  inner["requester"] = {{"name", ticket.requester.name}, {"email", ticket.requester.email}};
  inner["comment"] = {{"body", ticket.comment.body}};
  inner["subject"] = ticket.subject;
  nlohmann::ordered_json root;
  root["ticket"] = std::move(inner);
  // Text that is not UTF-8 is written with replacement characters, never refused.
  std::string text = root.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  // A backslash-n typed by the player is an escaped backslash and an n in the JSON text.
  ReplaceAll(text, "\\\\n", "\\n");
  return text;
}

void ZenDeskHelper::SendZendeskTicket(const std::string& subject, const std::string& name, const std::string& email,
                                      const std::string& message) {
  const std::string address = URLChartData::GetUrlForCurrTierWithDefID(kTicketUrlDef);
  if (address.empty()) {
    Dbg::LogError("ZenDeskHelper: no help-desk ticket address; the ticket is not sent");
    return;
  }
  const WebUtils::Headers headers = {{"Authorization", GlobalChartData::GetStringWithDefID(kAuthorizationGlobal)},
                                     {"Content-Type", "application/json; charset=utf-8"}};
  // The callback does nothing but is not empty, so the routine keeps waiting for the end or the
  // time-out; with an empty one it would return right after the send.
  WebUtils::Start(WebUtils::WebRequestPost(address, TicketJson(MakeTicket(subject, name, email, message)), headers,
                                           [](const WWWResponse&) {}));
}

void ZenDeskHelper::SendZendeskHelpQuery(const std::string& subject, const std::string& name) {
  const std::string trimmed(TextUtf16::Trim(subject));
  const std::string search = URLChartData::GetUrlForCurrTierWithDefID(kSearchUrlDef);
  if (search.empty()) {
    Dbg::LogError("ZenDeskHelper: no help-centre search address; no search");
    // An empty list takes the same path as a search without hits, so the player still sees an
    // answer.
    ShowArticles({}, name, trimmed);
    return;
  }
  const std::string address = search + "?query=" + Engine::WebRequest::EscapeURL(trimmed) +
                              "&locale=" + LocalizationChartData::GetCurrentLanguageAbbreviation();
  // The status is not examined. A request without an answer has empty text, which yields no
  // articles and leads to the no-results popup.
  WebUtils::Start(WebUtils::WebRequestGet(address, [name, trimmed](const WWWResponse& response) {
    ShowArticles(ReadArticles(response.text), name, trimmed);
  }));
}

std::vector<ZendeskArticle> ZenDeskHelper::ReadArticles(std::string_view body) {
  std::vector<ZendeskArticle> articles;
  ArticleReader reader(articles);
  // The last argument turns off the strict check, so text after the JSON value does not matter.
  // The parser's result is ignored because the reader has already stored what it could.
  nlohmann::json::sax_parse(body, &reader, nlohmann::json::input_format_t::json, false);
  return articles;
}

QueuedPopupPtr ZenDeskHelper::ShowArticles(std::vector<ZendeskArticle> articles, const std::string& name,
                                           const std::string& subject) {
  // One article alone is treated like none: 0 or 1 queue the popup, 2 or more open the window. The
  // result is null for the window, so a caller must test it before using the popup.
  if (articles.size() >= 2) {
    NetWindows::OpenHelpArticles(std::move(articles), name, subject);
    return nullptr;
  }
  return NetWindows::QueueHelpNoResults(LocalizationChartData::GetString("59611"));
}
