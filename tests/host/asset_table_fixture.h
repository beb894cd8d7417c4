#pragma once

// A table of the app's own files built the way the build builds the real one (sorted by path,
// each file Brotli-compressed), for the asset tests and the asset path fuzz target.

#include "src/platform/framework/platform_assets.h"

#include <QByteArray>

#include <brotli/encode.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace brivan::test {

class FixtureAssetTable final {
 public:
  explicit FixtureAssetTable(std::vector<std::pair<std::string, std::string>> files) {
    std::sort(files.begin(), files.end());
    for (auto &[path, content] : files) {
      paths_.push_back(path);
      contents_.push_back(content);
      std::size_t size = BrotliEncoderMaxCompressedSize(content.size()) + 16;
      std::string out(size, '\0');
      BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, content.size(),
                            reinterpret_cast<const uint8_t *>(content.data()), &size,
                            reinterpret_cast<uint8_t *>(out.data()));
      out.resize(size);
      blobs_.push_back(std::move(out));
    }
    for (std::size_t i = 0; i < paths_.size(); ++i) {
      entries_.push_back(
          {paths_[i].c_str(), reinterpret_cast<const unsigned char *>(blobs_[i].data()), blobs_[i].size()});
    }
    table_ = {entries_.data(), entries_.size(), nullptr, 0};
  }
  FixtureAssetTable(const FixtureAssetTable &) = delete;
  FixtureAssetTable &operator=(const FixtureAssetTable &) = delete;

  [[nodiscard]] const platform::AssetTable &table() const { return table_; }

  // The uncompressed content of the entry `path`, or null when the table has none.
  [[nodiscard]] const std::string *content(const QByteArray &path) const {
    for (std::size_t i = 0; i < paths_.size(); ++i) {
      if (path == QByteArray::fromStdString(paths_[i])) return &contents_[i];
    }
    return nullptr;
  }

 private:
  std::vector<std::string> paths_;
  std::vector<std::string> contents_;
  std::vector<std::string> blobs_;
  std::vector<platform::AssetEntry> entries_;
  platform::AssetTable table_{};
};

}  // namespace brivan::test
