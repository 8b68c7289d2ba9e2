#pragma once
// XML helpers of the game-server client over libxml2: the five special characters as entities,
// a parse that never reaches the network and refuses a document type (it could only bring entity
// expansion), and field reads that give an empty text for a missing node or attribute.
#include <memory>
#include <string>
#include <string_view>

struct _xmlDoc;
struct _xmlNode;

namespace SmartFoxClientAPI::XmlUtil {

// '&', '<', '>', '\'' and '"' as "&amp;", "&lt;", "&gt;", "&apos;", "&quot;".
void AppendEncoded(std::string& out, std::string_view text);
std::string Encode(std::string_view text);

// The document; none with `error` set when the text is not XML or has a document type.
std::shared_ptr<_xmlDoc> Parse(std::string_view text, std::string& error);
const _xmlNode* Root(const std::shared_ptr<_xmlDoc>& doc);
const char* Name(const _xmlNode* node);
bool IsElement(const _xmlNode* node, const char* name);
// The first child element of that name, or none.
const _xmlNode* Child(const _xmlNode* node, const char* name);
std::string Attr(const _xmlNode* node, const char* name);
std::string Text(const _xmlNode* node);

}  // namespace SmartFoxClientAPI::XmlUtil
