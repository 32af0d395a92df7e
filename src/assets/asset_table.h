// The embedded assets: exactly one entry, the whole document, stored Brotli-compressed and
// decompressed on each request.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tallyfern {

struct Asset {
  std::vector<std::uint8_t> bytes;
  std::string_view mimeType;
};

class AssetTable {
 public:
  AssetTable(std::string_view key, std::span<const std::uint8_t> compressed,
             std::string_view mimeType);

  // The decompressed asset for a request path, or nothing for any other path.
  std::optional<Asset> serve(std::string_view path) const;

 private:
  std::string_view key_;
  std::span<const std::uint8_t> compressed_;
  std::string_view mimeType_;
};

std::optional<std::vector<std::uint8_t>> brotliDecompress(std::span<const std::uint8_t> input);

// The embedded document under "/index.html".
AssetTable embeddedAssets();

}  // namespace tallyfern
