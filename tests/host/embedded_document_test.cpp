// The bytes the build linked into the program are the compressed document and the icon, byte
// for byte, and the asset table serves the document whole.
#include "assets/embedded_document.h"

#include <gtest/gtest.h>

#include "assets/asset_table.h"
#include "test_files.h"

namespace {

std::string text(std::span<const std::uint8_t> bytes) { return {bytes.begin(), bytes.end()}; }

TEST(EmbeddedDocument, HoldsTheCompressedDocumentAndTheIconExactly) {
  EXPECT_EQ(text(tallyfern::embeddedDocumentBrotli()), readFile(TALLYFERN_DOCUMENT_BR));
  EXPECT_EQ(text(tallyfern::embeddedIconPng()), readFile(TALLYFERN_ICON_PNG));
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(tallyfern::embeddedDocumentBrotli().data()) % 16, 0u);
}

TEST(EmbeddedDocument, IsServedDecompressedUnderIndexHtmlOnly) {
  const auto assets = tallyfern::embeddedAssets();
  const auto page = assets.serve("/index.html");
  ASSERT_TRUE(page);
  EXPECT_EQ(text(page->bytes), readFile(TALLYFERN_DOCUMENT));
  EXPECT_EQ(page->mimeType, "text/html");
  EXPECT_FALSE(assets.serve("/other.html"));
  EXPECT_FALSE(assets.serve("/index.html.br"));
}

}  // namespace
