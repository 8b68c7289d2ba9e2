/*
 * Keeps form parts in memory and builds a libcurl mime tree from them whose parts pull their bytes
 * through callbacks. Each part gets a small heap reader with a pointer into the form and a
 * position, which curl frees with the tree. The form must stay alive and unchanged until then,
 * since adding a part can move the strings the readers point at.
 */
#include "engine/WebForm.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

namespace Engine {
namespace {

// Read position of one part; curl frees it with the mime handle.
struct PartReader {
  const std::string* data;
  size_t pos = 0;
};

// Returns 0 once the data is used up, which ends the part: 10 bytes read through a 4-byte buffer
// give 4, 4, 2, 0.
size_t ReadPart(char* buffer, size_t size, size_t count, void* arg) {
  auto* r = static_cast<PartReader*>(arg);
  const size_t n = std::min(size * count, r->data->size() - r->pos);
  std::memcpy(buffer, r->data->data() + r->pos, n);
  r->pos += n;
  return n;
}

// Curl rewinds a part when it must send the body again; an offset equal to the size is accepted
// and the next read then returns 0.
int SeekPart(void* arg, curl_off_t offset, int origin) {
  auto* r = static_cast<PartReader*>(arg);
  if (origin != SEEK_SET || offset < 0 || static_cast<size_t>(offset) > r->data->size()) return CURL_SEEKFUNC_FAIL;
  r->pos = static_cast<size_t>(offset);
  return CURL_SEEKFUNC_OK;
}

void FreePart(void* arg) { delete static_cast<PartReader*>(arg); }

}  // namespace

void WebForm::AddField(std::string name, std::string value) {
  parts_.push_back(Part{std::move(name), std::move(value), {}, {}, false});
}

void WebForm::AddBinaryData(std::string name, std::string data, std::string fileName, std::string contentType) {
  if (contentType.empty()) contentType = "application/octet-stream";
  parts_.push_back(Part{std::move(name), std::move(data), std::move(fileName), std::move(contentType), true});
}

size_t WebForm::DataSize() const {
  size_t n = 0;
  for (const Part& p : parts_) n += p.data.size();
  return n;
}

void* WebForm::MakeMime(void* curlEasy) const {
  curl_mime* mime = curl_mime_init(static_cast<CURL*>(curlEasy));
  for (const Part& p : parts_) {
    curl_mimepart* part = curl_mime_addpart(mime);
    curl_mime_name(part, p.name.c_str());
    curl_mime_data_cb(part, static_cast<curl_off_t>(p.data.size()), &ReadPart, &SeekPart, &FreePart,
                      new PartReader{&p.data});
    if (p.isFile) {
      curl_mime_filename(part, p.fileName.c_str());
      curl_mime_type(part, p.contentType.c_str());
    }
  }
  return mime;
}

void WebForm::FreeMime(void* mime) { curl_mime_free(static_cast<curl_mime*>(mime)); }

}  // namespace Engine
