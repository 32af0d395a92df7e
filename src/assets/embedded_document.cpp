#include "assets/embedded_document.h"

// The build passes the paths of the Brotli-compressed document and of the icon as string
// literals.
#ifndef TALLYFERN_DOCUMENT_BR
#error "TALLYFERN_DOCUMENT_BR must name the compressed document"
#endif
#ifndef TALLYFERN_ICON_PNG
#error "TALLYFERN_ICON_PNG must name the window icon"
#endif

#define TALLYFERN_EMBED(symbol, path)       \
  asm(".section .rodata\n"                  \
      ".balign 16\n"                        \
      ".global " #symbol "_begin\n" #symbol \
      "_begin:\n"                           \
      ".incbin \"" path                     \
      "\"\n"                                \
      ".global " #symbol "_end\n" #symbol   \
      "_end:\n"                             \
      ".byte 0\n"                           \
      ".previous\n")

TALLYFERN_EMBED(tallyfern_document_br, TALLYFERN_DOCUMENT_BR);
TALLYFERN_EMBED(tallyfern_icon_png, TALLYFERN_ICON_PNG);

extern "C" const std::uint8_t tallyfern_document_br_begin[];
extern "C" const std::uint8_t tallyfern_document_br_end[];
extern "C" const std::uint8_t tallyfern_icon_png_begin[];
extern "C" const std::uint8_t tallyfern_icon_png_end[];

namespace tallyfern {

std::span<const std::uint8_t> embeddedDocumentBrotli() {
  return {tallyfern_document_br_begin, tallyfern_document_br_end};
}

std::span<const std::uint8_t> embeddedIconPng() {
  return {tallyfern_icon_png_begin, tallyfern_icon_png_end};
}

}  // namespace tallyfern
