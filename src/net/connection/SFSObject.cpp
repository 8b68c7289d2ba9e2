#include "net/connection/SFSObject.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>
#include <nlohmann/json.hpp>

#include "core/logging/Dbg.h"
#include "net/connection/XmlUtil.h"
#include "util/InvariantNumber.h"

namespace SmartFoxClientAPI {

namespace {

using XmlUtil::AppendEncoded;

void Write(std::string& out, const SFSObject& object) {
  for (const auto& [name, value] : object.Entries()) {
    if (const auto* nested = std::get_if<std::shared_ptr<SFSObject>>(&value)) {
      out += "<obj o='";
      AppendEncoded(out, name);
      out += "' t='a'>";
      if (*nested) Write(out, **nested);
      out += "</obj>";
      continue;
    }
    out += "<var n='";
    AppendEncoded(out, name);
    if (std::holds_alternative<std::monostate>(value)) {
      out += "' t='x' />";
      continue;
    }
    if (const bool* b = std::get_if<bool>(&value)) {
      out += "' t='b'>";
      out += *b ? '1' : '0';
    } else if (const double* n = std::get_if<double>(&value)) {
      out += "' t='n'>";
      out += Invariant::ToString(*n);
    } else {
      out += "' t='s'>";
      AppendEncoded(out, std::get<std::string>(value));
    }
    out += "</var>";
  }
}

void Read(const xmlNode* parent, SFSObject& into) {
  for (const xmlNode* c = parent->children; c; c = c->next) {
    if (c->type != XML_ELEMENT_NODE) continue;
    if (XmlUtil::IsElement(c, "obj")) {
      auto nested = std::make_shared<SFSObject>();
      Read(c, *nested);
      into.PutObject(XmlUtil::Attr(c, "o"), std::move(nested));
      continue;
    }
    if (!XmlUtil::IsElement(c, "var")) continue;
    const std::string name = XmlUtil::Attr(c, "n");
    const std::string type = XmlUtil::Attr(c, "t");
    const std::string text = XmlUtil::Text(c);
    if (type == "b") {
      into.PutBool(name, text == "1");
    } else if (type == "n") {
      double number = 0;
      if (!Invariant::TryParseDouble(text, number)) number = 0;
      into.PutNumber(name, number);
    } else if (type == "x") {
      into.PutNull(name);
    } else {
      into.PutString(name, text);
    }
  }
}

}  // namespace

void SFSObject::Put(std::string_view name, Value value) {
  for (auto& entry : entries_)
    if (entry.first == name) {
      entry.second = std::move(value);
      return;
    }
  entries_.emplace_back(std::string(name), std::move(value));
}

const SFSObject::Value* SFSObject::Find(std::string_view name) const {
  for (const auto& entry : entries_)
    if (entry.first == name) return &entry.second;
  return nullptr;
}

bool SFSObject::IsNull(std::string_view name) const {
  const Value* v = Find(name);
  return v && std::holds_alternative<std::monostate>(*v);
}

bool SFSObject::GetBool(std::string_view name) const {
  const Value* v = Find(name);
  const bool* b = v ? std::get_if<bool>(v) : nullptr;
  return b && *b;
}

double SFSObject::GetNumber(std::string_view name) const {
  const Value* v = Find(name);
  const double* n = v ? std::get_if<double>(v) : nullptr;
  return n ? *n : 0;
}

std::string SFSObject::GetString(std::string_view name) const {
  const Value* v = Find(name);
  const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : std::string();
}

std::shared_ptr<SFSObject> SFSObject::GetObj(std::string_view name) const {
  const Value* v = Find(name);
  const auto* o = v ? std::get_if<std::shared_ptr<SFSObject>>(v) : nullptr;
  return o ? *o : nullptr;
}

nlohmann::json SFSObject::ToJson() const {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [name, value] : entries_) {
    nlohmann::json& slot = out[name];
    if (const bool* b = std::get_if<bool>(&value)) slot = *b;
    else if (const double* n = std::get_if<double>(&value)) slot = *n;
    else if (const std::string* s = std::get_if<std::string>(&value)) slot = *s;
    else if (const auto* o = std::get_if<std::shared_ptr<SFSObject>>(&value)) slot = *o ? (*o)->ToJson() : nlohmann::json::object();
    else slot = nullptr;
  }
  return out;
}

std::string SFSObjectSerializer::Serialize(const SFSObject& object) {
  std::string out = "<dataObj>";
  Write(out, object);
  out += "</dataObj>";
  return out;
}

std::shared_ptr<SFSObject> SFSObjectSerializer::Deserialize(std::string_view xml) {
  std::string error;
  const std::shared_ptr<_xmlDoc> doc = XmlUtil::Parse(xml, error);
  if (!doc) {
    Dbg::LogError("Problems parsing XML: " + error);
    return nullptr;
  }
  auto object = std::make_shared<SFSObject>();
  if (const xmlNode* root = XmlUtil::Root(doc)) Read(root, *object);
  return object;
}

}  // namespace SmartFoxClientAPI
