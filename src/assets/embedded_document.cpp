#include "assets/embedded_document.h"

#include <cstddef>

// Defined by the sources the build generates from the compressed document and the icon.
namespace tallyfern::embedded {
extern const std::uint8_t document_br[];
extern const std::size_t document_br_size;
extern const std::uint8_t icon_png[];
extern const std::size_t icon_png_size;
}  // namespace tallyfern::embedded

namespace tallyfern {

std::span<const std::uint8_t> embeddedDocumentBrotli() {
  return {embedded::document_br, embedded::document_br_size};
}

std::span<const std::uint8_t> embeddedIconPng() {
  return {embedded::icon_png, embedded::icon_png_size};
}

}  // namespace tallyfern
