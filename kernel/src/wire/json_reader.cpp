#include "wire/json_reader.h"

#include <fast_float/fast_float.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace tallyfern::wire {

namespace {

bool is_space(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }

int hex_digit(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

char* append_utf8(char* out, std::uint32_t cp) {
  if (cp < 0x80) {
    *out++ = static_cast<char>(cp);
  } else if (cp < 0x800) {
    *out++ = static_cast<char>(0xC0 | (cp >> 6));
    *out++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    *out++ = static_cast<char>(0xE0 | (cp >> 12));
    *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | (cp >> 18));
    *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

// Bytes that stand for themselves inside a string: everything but controls, quote and
// backslash. Bytes of 0x80 and above are plain too: the whole request is checked to be valid
// UTF-8 before it is parsed.
constexpr auto kPlainStringByte = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x100; ++c) plain[c] = c != '"' && c != '\\';
  return plain;
}();

constexpr std::uint64_t kEveryByte = 0x0101010101010101u;
constexpr std::uint64_t kHighBits = 0x8080808080808080u;

// The first byte in [p, end) that is not plain string text (see kPlainStringByte), or end.
// Eight bytes at a time: the lowest flagged byte of each test below is exact, which is all
// that is needed to find the first one.
const unsigned char* skip_plain(const unsigned char* p, const unsigned char* end) {
  while (end - p >= 8) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    const std::uint64_t quote = word ^ (kEveryByte * '"');
    const std::uint64_t backslash = word ^ (kEveryByte * '\\');
    const std::uint64_t special =
        (((quote - kEveryByte) & ~quote) | ((backslash - kEveryByte) & ~backslash) |
         ((word - kEveryByte * 0x20) & ~word)) &
        kHighBits;
    if (special != 0) return p + (__builtin_ctzll(special) >> 3);
    p += 8;
  }
  while (p != end && kPlainStringByte[*p]) ++p;
  return p;
}

// Length of the well-formed UTF-8 sequence at p (its lead byte is 0x80 or above), or 0.
int utf8_sequence_length(const unsigned char* p, const unsigned char* end) {
  const unsigned char lead = *p;
  int length = 0;
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (end - p < length) return 0;
  if (p[1] < low || p[1] > high) return 0;
  for (int i = 2; i < length; ++i) {
    if (p[i] < 0x80 || p[i] > 0xBF) return 0;
  }
  return length;
}

// True when the eight bytes of `word` are well-formed UTF-8 made of ASCII and two-byte
// sequences only (leads C2-DF, each followed by one continuation byte), where a lead in the last
// byte is allowed and reported in `open_lead` for the caller to finish.
bool is_two_byte_utf8_word(std::uint64_t word, bool& open_lead) {
  const std::uint64_t bit7 = word & kHighBits;
  const std::uint64_t bit6 = (word << 1) & kHighBits;
  const std::uint64_t bit5 = (word << 2) & kHighBits;
  const std::uint64_t lead = bit7 & bit6;
  const std::uint64_t continuation = bit7 & ~bit6;
  // C0 and C1 would start overlong sequences.
  const std::uint64_t c0_or_c1 = (word & (kEveryByte * 0xFE)) ^ (kEveryByte * 0xC0);
  const bool overlong = ((c0_or_c1 - kEveryByte) & ~c0_or_c1 & kHighBits) != 0;
  if ((lead & bit5) != 0 || overlong || continuation != (lead << 8)) return false;
  open_lead = (lead >> 56) != 0;
  return true;
}

// True when `bytes` are well-formed UTF-8. Outside strings any byte of 0x80 and above is a
// syntax error anyway, so checking the whole text once up front is the same as checking each
// string, and lets the string scanner treat non-ASCII bytes as plain text. Eight bytes at a
// time while the text is ASCII or two-byte sequences (Greek, accented Latin); one sequence at a
// time otherwise.
bool is_utf8(const unsigned char* p, const unsigned char* end) {
  while (p != end) {
    if (end - p >= 8) {
      std::uint64_t word;
      std::memcpy(&word, p, sizeof word);
      if ((word & kHighBits) == 0) {
        p += 8;
        continue;
      }
      bool open_lead = false;
      if (is_two_byte_utf8_word(word, open_lead)) {
        if (!open_lead) {
          p += 8;
          continue;
        }
        if (end - p >= 9 && (p[8] & 0xC0) == 0x80) {
          p += 9;
          continue;
        }
        return false;
      }
      // Three- and four-byte sequences, or a fault: sequence by sequence past this word.
      const unsigned char* const stop = p + 8;
      while (p < stop) {
        if (*p < 0x80) {
          ++p;
          continue;
        }
        const int length = utf8_sequence_length(p, end);
        if (length == 0) return false;
        p += length;
      }
      continue;
    }
    if (*p < 0x80) {
      ++p;
      continue;
    }
    const int length = utf8_sequence_length(p, end);
    if (length == 0) return false;
    p += length;
  }
  return true;
}

// The correctly rounded double of a number's text; kept out of line so that the common path of
// the reader needs no stack frame for it.
[[gnu::noinline]] bool convert(const char* first, const char* last, double& out) {
  double parsed = 0.0;
  const auto result = fast_float::from_chars(first, last, parsed);
  if (result.ptr != last) return false;
  out = parsed;
  return true;
}

constexpr std::array<double, 23> kExactPowersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace

// Each step takes the position of its first byte and returns the position after what it read,
// or null when the text is malformed; positions stay in registers rather than in the reader.
class JsonReader {
 public:
  JsonReader(std::string_view bytes, JsonDocument& document)
      : begin_(reinterpret_cast<const unsigned char*>(bytes.data())),
        end_(begin_ + bytes.size()),
        document_(document) {
    // A typical request holds a value per dozen bytes; the first block is sized for that, and
    // large requests grow from a bounded start.
    document_.first_block_values_ = std::min<std::size_t>(bytes.size() / 8 + 16, 4096);
  }

  bool read() {
    if (!is_utf8(begin_, end_)) return false;
    const unsigned char* p = value(skip_space(begin_), document_.root_, 1);
    return p != nullptr && skip_space(p) == end_;
  }

 private:
  const unsigned char* skip_space(const unsigned char* p) const {
    const unsigned char* const end = end_;
    // Compact requests have no white space: one test settles the common case.
    if (p == end || *p > ' ') return p;
    while (p != end && is_space(*p)) ++p;
    return p;
  }

  const unsigned char* literal(const unsigned char* p, std::string_view word) const {
    if (static_cast<std::size_t>(end_ - p) < word.size()) return nullptr;
    if (std::memcmp(p, word.data(), word.size()) != 0) return nullptr;
    return p + word.size();
  }

  const unsigned char* value(const unsigned char* p, Value& out, int depth) {
    if (p == end_) return nullptr;
    switch (*p) {
      case '"':
        out.kind = Kind::String;
        return string(p, out.text);
      case '{':
        return object(p, out, depth);
      case '[':
        return array(p, out, depth);
      case 't':
        out.kind = Kind::True;
        return literal(p, "true");
      case 'f':
        out.kind = Kind::False;
        return literal(p, "false");
      case 'n':
        out.kind = Kind::Null;
        return literal(p, "null");
      default:
        return number(p, out);
    }
  }

  const unsigned char* object(const unsigned char* p, Value& out, int depth) {
    if (depth > kMaxNesting) return nullptr;
    out.kind = Kind::Object;
    out.children = {nullptr, 0};
    p = skip_space(p + 1);
    if (p != end_ && *p == '}') return p + 1;
    Value* first = nullptr;
    Value* last = nullptr;
    std::uint32_t count = 0;
    for (;;) {
      p = skip_space(p);
      if (p == end_ || *p != '"') return nullptr;
      Value* member = document_.new_value();
      p = string(p, member->key);
      if (p == nullptr) return nullptr;
      p = skip_space(p);
      if (p == end_ || *p != ':') return nullptr;
      p = value(skip_space(p + 1), *member, depth + 1);
      if (p == nullptr) return nullptr;
      if (last == nullptr) {
        first = member;
      } else {
        last->next_sibling = member;
      }
      last = member;
      ++count;
      p = skip_space(p);
      if (p == end_) return nullptr;
      if (*p == '}') break;
      if (*p != ',') return nullptr;
      ++p;
    }
    out.children = {first, count};
    return p + 1;
  }

  const unsigned char* array(const unsigned char* p, Value& out, int depth) {
    if (depth > kMaxNesting) return nullptr;
    out.kind = Kind::Array;
    out.children = {nullptr, 0};
    p = skip_space(p + 1);
    if (p != end_ && *p == ']') return p + 1;
    Value* first = nullptr;
    Value* last = nullptr;
    std::uint32_t count = 0;
    for (;;) {
      Value* item = document_.new_value();
      p = value(skip_space(p), *item, depth + 1);
      if (p == nullptr) return nullptr;
      if (last == nullptr) {
        first = item;
      } else {
        last->next_sibling = item;
      }
      last = item;
      ++count;
      p = skip_space(p);
      if (p == end_) return nullptr;
      if (*p == ']') break;
      if (*p != ',') return nullptr;
      ++p;
    }
    out.children = {first, count};
    return p + 1;
  }

  const unsigned char* hex4(const unsigned char* p, std::uint32_t& out) const {
    if (end_ - p < 4) return nullptr;
    std::uint32_t cp = 0;
    for (int i = 0; i < 4; ++i) {
      const int d = hex_digit(p[i]);
      if (d < 0) return nullptr;
      cp = cp * 16 + static_cast<std::uint32_t>(d);
    }
    out = cp;
    return p + 4;
  }

  // Reads a string starting at its opening quote. Plain strings stay views of the request;
  // strings with escapes are decoded into the document's buffer.
  const unsigned char* string(const unsigned char* p, std::string_view& out) {
    const unsigned char* const end = end_;
    const unsigned char* const start = p + 1;
    p = skip_plain(start, end);
    if (p == end) return nullptr;
    if (*p == '"') {
      out = std::string_view(reinterpret_cast<const char*>(start), p - start);
      return p + 1;
    }
    if (*p != '\\') return nullptr;
    return escaped_string(start, p, out);
  }

  // The rest of a string from its first backslash at p; the plain text before it starts at
  // `start`.
  const unsigned char* escaped_string(const unsigned char* start, const unsigned char* p,
                                      std::string_view& out) {
    const unsigned char* const end = end_;
    if (!document_.decoded_) {
      // Decoding only shortens text, so what is left of the request bounds every decoded string.
      document_.decoded_.reset(static_cast<char*>(std::malloc(end - start)));
      if (!document_.decoded_) __builtin_trap();
    }
    char* const first = document_.decoded_.get() + document_.decoded_size_;
    char* to = first;
    const unsigned char* plain = start;
    for (;;) {
      std::memcpy(to, plain, p - plain);
      to += p - plain;
      if (p == end) return nullptr;
      const unsigned char c = *p;
      if (c == '"') break;
      if (c != '\\') return nullptr;
      ++p;
      if (p == end) return nullptr;
      const unsigned char escape = *p++;
      switch (escape) {
        case '"':
        case '\\':
        case '/':
          *to++ = static_cast<char>(escape);
          break;
        case 'b':
          *to++ = '\b';
          break;
        case 'f':
          *to++ = '\f';
          break;
        case 'n':
          *to++ = '\n';
          break;
        case 'r':
          *to++ = '\r';
          break;
        case 't':
          *to++ = '\t';
          break;
        case 'u': {
          std::uint32_t cp = 0;
          p = hex4(p, cp);
          if (p == nullptr) return nullptr;
          if (cp >= 0xDC00 && cp <= 0xDFFF) return nullptr;
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            // A high surrogate must be followed by an escaped low surrogate: a lone one
            // cannot be held as UTF-8.
            std::uint32_t low = 0;
            if (end - p < 2 || p[0] != '\\' || p[1] != 'u') return nullptr;
            p = hex4(p + 2, low);
            if (p == nullptr || low < 0xDC00 || low > 0xDFFF) return nullptr;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          }
          to = append_utf8(to, cp);
          break;
        }
        default:
          return nullptr;
      }
      plain = p;
      p = skip_plain(p, end);
    }
    document_.decoded_size_ += to - first;
    out = std::string_view(first, to - first);
    return p + 1;
  }

  // Scans the number's grammar once, collecting its digits for the common exact cases.
  const unsigned char* number(const unsigned char* p, Value& out) const {
    const unsigned char* const end = end_;
    const unsigned char* const start = p;
    const bool negative = *p == '-';
    if (negative) ++p;
    if (p == end || !is_digit(*p)) return nullptr;
    // The integer part, exactly while it fits 64 bits: 19 digits always do, a 20th only up to
    // 18446744073709551615. Multiplication by ten stays a plain 64-bit operation in the module.
    std::uint64_t magnitude = 0;
    bool fits = true;
    int digits = 0;
    if (*p == '0') {
      ++p;
      digits = 1;
    } else {
      for (; p != end && is_digit(*p); ++p, ++digits) {
        const auto digit = static_cast<std::uint64_t>(*p - '0');
        if (digits < 19) {
          magnitude = magnitude * 10 + digit;
        } else if (digits == 19 && (magnitude < 1844674407370955161u ||
                                    (magnitude == 1844674407370955161u && digit <= 5))) {
          magnitude = magnitude * 10 + digit;
        } else {
          fits = false;
        }
      }
    }
    bool integral = true;
    // Significant digits of integer and fraction together, while there are at most 19.
    std::uint64_t mantissa = magnitude;
    int exponent = 0;
    if (p != end && *p == '.') {
      integral = false;
      ++p;
      if (p == end || !is_digit(*p)) return nullptr;
      for (; p != end && is_digit(*p); ++p, ++digits, --exponent) {
        if (digits < 19) mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
      }
    }
    bool exponent_fits = true;
    if (p != end && (*p == 'e' || *p == 'E')) {
      integral = false;
      ++p;
      bool exponent_negative = false;
      if (p != end && (*p == '+' || *p == '-')) {
        exponent_negative = *p == '-';
        ++p;
      }
      if (p == end || !is_digit(*p)) return nullptr;
      int written = 0;
      for (; p != end && is_digit(*p); ++p) {
        if (written < 100000) {
          written = written * 10 + (*p - '0');
        } else {
          exponent_fits = false;
        }
      }
      exponent += exponent_negative ? -written : written;
    }
    const char* first = reinterpret_cast<const char*>(start);
    const char* last = reinterpret_cast<const char*>(p);
    out.text = std::string_view(first, last - first);
    if (integral && fits) {
      if (!negative) {
        out.kind = Kind::Unsigned;
        out.unsigned_value = magnitude;
        return p;
      }
      // "-0" has no signed integer form; it stays the double negative zero.
      if (magnitude != 0 && magnitude <= (std::uint64_t{1} << 63)) {
        out.kind = Kind::Signed;
        out.signed_value = magnitude == (std::uint64_t{1} << 63)
                               ? INT64_MIN
                               : -static_cast<std::int64_t>(magnitude);
        return p;
      }
    }
    out.kind = Kind::Double;
    // An exact mantissa of at most 53 bits and an exactly representable power of ten give the
    // correctly rounded value in one operation; everything else goes to the full converter.
    if (digits <= 19 && fits && exponent_fits && mantissa <= (std::uint64_t{1} << 53) &&
        exponent >= -22 && exponent <= 22) {
      // Signed, because the module's unsigned conversion is a longer instruction sequence.
      const auto exact = static_cast<double>(static_cast<std::int64_t>(mantissa));
      const double value =
          exponent < 0 ? exact / kExactPowersOfTen[-exponent] : exact * kExactPowersOfTen[exponent];
      out.double_value = negative ? -value : value;
      return p;
    }
    return convert(first, last, out.double_value) ? p : nullptr;
  }

  const unsigned char* const begin_;
  const unsigned char* const end_;
  JsonDocument& document_;
};

struct JsonDocument::Block {
  OwnedBlock previous;
  // The values follow the header.
  static constexpr std::size_t kHeader =
      (sizeof(OwnedBlock) + alignof(Value) - 1) / alignof(Value) * alignof(Value);
  Value* values() { return reinterpret_cast<Value*>(reinterpret_cast<std::byte*>(this) + kHeader); }
};

void JsonDocument::FreeBlock::operator()(Block* block) const {
  block->~Block();
  std::free(block);
}

void JsonDocument::add_block() {
  static_assert(std::is_trivially_destructible_v<Value>);
  // Doubling keeps the number of blocks logarithmic; the cap keeps the unused tail of the
  // last block small next to the whole.
  constexpr std::size_t kMaxBlockValues = std::size_t{1} << 20;
  std::size_t values = allocated_values_ == 0 ? first_block_values_ : allocated_values_;
  if (values > kMaxBlockValues) values = kMaxBlockValues;
  void* bytes = std::malloc(Block::kHeader + values * sizeof(Value));
  // Out of memory is not a request error: stop the module rather than answer wrongly.
  if (bytes == nullptr) __builtin_trap();
  auto* block = new (bytes) Block{std::move(blocks_)};
  blocks_.reset(block);
  next_ = block->values();
  end_ = next_ + values;
  allocated_values_ += values;
}

bool parse_json(std::string_view bytes, JsonDocument& document) {
  return JsonReader(bytes, document).read();
}

}  // namespace tallyfern::wire
