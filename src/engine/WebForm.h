#pragma once
// A multipart/form-data body: text fields and file fields (bytes with a file name and a content
// type), in the order added. The encoding, the boundary included, is libcurl's; the request reads
// the bytes from the form while it sends, without copying them again.
#include <string>
#include <vector>

namespace Engine {

class WebForm {
 public:
  struct Part {
    std::string name;
    std::string data;
    std::string fileName;     // empty for a text field
    std::string contentType;  // empty for a text field
    bool isFile = false;
  };

  void AddField(std::string name, std::string value);
  // `contentType` defaults to "application/octet-stream".
  void AddBinaryData(std::string name, std::string data, std::string fileName, std::string contentType = {});

  const std::vector<Part>& parts() const { return parts_; }
  // Sum of the parts' data sizes (without the encoding).
  size_t DataSize() const;

  // A curl mime handle (curl_mime*) for the easy handle `curlEasy` whose parts read this form's
  // data in place: the form must outlive the handle. Freed with curl_mime_free.
  void* MakeMime(void* curlEasy) const;
  static void FreeMime(void* mime);

 private:
  std::vector<Part> parts_;
};

}  // namespace Engine
