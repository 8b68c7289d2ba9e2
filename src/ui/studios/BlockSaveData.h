#pragma once
// A block model as the block builder exports it: its creation text (comma-separated values),
// kept as given; ToCsv answers it for the requests that carry a model.
#include <string>
#include <utility>

class BlockSaveData {
 public:
  BlockSaveData() = default;
  explicit BlockSaveData(std::string csv) : csv_(std::move(csv)) {}

  const std::string& ToCsv() const { return csv_; }

 private:
  std::string csv_;
};
