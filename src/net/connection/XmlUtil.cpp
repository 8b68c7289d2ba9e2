/*
 * Parses text into a libxml2 tree, reads fields out of it, and escapes text going the other way.
 * Parse returns the shared document, while Root and Child hand out raw pointers into it, so the
 * caller must keep the document alive as long as it uses them. Attr and Text return copies that
 * outlive it. Apart from Name, which needs a real node, the node readers accept null, so lookups
 * can be chained and tested once at the end.
 */
#include "net/connection/XmlUtil.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <climits>
#include <cstring>
#include <mutex>

namespace SmartFoxClientAPI::XmlUtil {

namespace {

// Copies a string allocated by libxml2 and releases the original with xmlFree, so callers never
// own library memory.
std::string Owned(xmlChar* value) {
  if (!value) return {};
  std::string out(reinterpret_cast<const char*>(value));
  xmlFree(value);
  return out;
}

}  // namespace

void AppendEncoded(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '\'': out += "&apos;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
}

std::string Encode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendEncoded(out, text);
  return out;
}

std::shared_ptr<_xmlDoc> Parse(std::string_view text, std::string& error) {
  static std::once_flag once;
  std::call_once(once, [] { xmlInitParser(); });
  // xmlReadMemory takes its length as an int; a larger size would not survive the cast below.
  if (text.size() > static_cast<size_t>(INT_MAX)) {
    error = "XML text too large";
    return nullptr;
  }
  std::shared_ptr<_xmlDoc> doc(xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, "UTF-8",
                                             XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
                               [](xmlDoc* d) {
                                 // A shared_ptr given a deleter calls it even for a null pointer,
                                 // which is what a failed parse leaves here.
                                 if (d) xmlFreeDoc(d);
                               });
  if (!doc) {
    const xmlError* last = xmlGetLastError();
    error = last && last->message ? last->message : "not XML";
    while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
    return nullptr;
  }
  // Checked on the finished tree; returning drops the last reference and so frees it.
  if (doc->intSubset || doc->extSubset) {
    error = "a document type";
    return nullptr;
  }
  return doc;
}

const _xmlNode* Root(const std::shared_ptr<_xmlDoc>& doc) { return doc ? xmlDocGetRootElement(doc.get()) : nullptr; }

const char* Name(const _xmlNode* node) { return reinterpret_cast<const char*>(node->name); }

bool IsElement(const _xmlNode* node, const char* name) {
  return node && node->type == XML_ELEMENT_NODE && std::strcmp(Name(node), name) == 0;
}

// Looks at direct children only, not deeper descendants; text and comment nodes between them are
// skipped by the type test in IsElement.
const _xmlNode* Child(const _xmlNode* node, const char* name) {
  if (!node) return nullptr;
  for (const xmlNode* c = node->children; c; c = c->next)
    if (IsElement(c, name)) return c;
  return nullptr;
}

std::string Attr(const _xmlNode* node, const char* name) {
  return node ? Owned(xmlGetProp(node, reinterpret_cast<const xmlChar*>(name))) : std::string();
}

// For an element this joins the text and CDATA of all its descendants, not just its own.
std::string Text(const _xmlNode* node) { return node ? Owned(xmlNodeGetContent(node)) : std::string(); }

}  // namespace SmartFoxClientAPI::XmlUtil
