// The document and the window icon, linked into the executable at build time.
#pragma once

#include <cstdint>
#include <span>

namespace tallyfern {

std::span<const std::uint8_t> embeddedDocumentBrotli();
std::span<const std::uint8_t> embeddedIconPng();

}  // namespace tallyfern
