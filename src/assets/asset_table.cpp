/*
 * Answers a request path with the one document it holds: serve compares the path exactly, then
 * brotliDecompress expands the data into a fresh vector that the Asset owns. The table keeps only
 * views of its key, data and MIME type, so what they point at must outlive it, and the MIME text
 * every Asset too. embeddedAssets meets this with literals and linked-in data.
 */
#include "assets/asset_table.h"

#include <brotli/decode.h>

#include <memory>

#include "assets/embedded_document.h"

namespace tallyfern {

AssetTable::AssetTable(std::string_view key, std::span<const std::uint8_t> compressed,
                       std::string_view mimeType)
    : key_(key), compressed_(compressed), mimeType_(mimeType) {}

std::optional<Asset> AssetTable::serve(std::string_view path) const {
  if (path != key_) return std::nullopt;
  auto bytes = brotliDecompress(compressed_);
  if (!bytes) return std::nullopt;
  return Asset{std::move(*bytes), mimeType_};
}

std::optional<std::vector<std::uint8_t>> brotliDecompress(std::span<const std::uint8_t> input) {
  std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)> state(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), BrotliDecoderDestroyInstance);
  if (!state) return std::nullopt;
  // The added 4096 keeps the buffer non-empty even for empty input, so doubling it gains room:
  // 1,000 bytes in start with 8,096 out.
  std::vector<std::uint8_t> out(input.size() * 4 + 4096);
  std::size_t availableIn = input.size();
  const std::uint8_t* nextIn = input.data();
  std::size_t written = 0;
  while (true) {
    std::size_t availableOut = out.size() - written;
    // Taken afresh on each pass, since resize may have moved the buffer.
    std::uint8_t* nextOut = out.data() + written;
    const auto result = BrotliDecoderDecompressStream(state.get(), &availableIn, &nextIn,
                                                      &availableOut, &nextOut, nullptr);
    written = out.size() - availableOut;
    if (result == BROTLI_DECODER_RESULT_SUCCESS) break;
    if (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) {
      out.resize(out.size() * 2);
      continue;
    }
    return std::nullopt;  // corrupt or truncated
  }
  out.resize(written);
  return out;
}

AssetTable embeddedAssets() {
  return AssetTable("/index.html", embeddedDocumentBrotli(), "text/html");
}

}  // namespace tallyfern
