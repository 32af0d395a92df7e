#include "wire/json_reader.h"

#include <fast_float/fast_float.h>

#include <array>
#include <cstdint>
#include <new>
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

void append_utf8(std::vector<char>& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// ASCII bytes that stand for themselves inside a string: everything but controls, quote,
// backslash, and the lead bytes of longer UTF-8 sequences.
constexpr auto kPlainStringByte = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '"' && c != '\\';
  return plain;
}();

}  // namespace

class JsonReader {
 public:
  JsonReader(std::string_view bytes, JsonDocument& document)
      : p_(reinterpret_cast<const unsigned char*>(bytes.data())),
        end_(p_ + bytes.size()),
        document_(document) {}

  bool read() {
    skip_space();
    if (!value(document_.root_, 1)) return false;
    skip_space();
    return p_ == end_;
  }

 private:
  void skip_space() {
    const unsigned char* p = p_;
    while (p != end_ && is_space(*p)) ++p;
    p_ = p;
  }

  bool literal(std::string_view word) {
    if (static_cast<std::size_t>(end_ - p_) < word.size()) return false;
    if (std::string_view(reinterpret_cast<const char*>(p_), word.size()) != word) return false;
    p_ += word.size();
    return true;
  }

  bool value(Value& out, int depth) {
    if (p_ == end_) return false;
    switch (*p_) {
      case '{':
        return object(out, depth);
      case '[':
        return array(out, depth);
      case '"':
        out.kind = Kind::String;
        return string(out.text);
      case 't':
        out.kind = Kind::True;
        return literal("true");
      case 'f':
        out.kind = Kind::False;
        return literal("false");
      case 'n':
        out.kind = Kind::Null;
        return literal("null");
      default:
        return number(out);
    }
  }

  bool object(Value& out, int depth) {
    if (depth > kMaxNesting) return false;
    out.kind = Kind::Object;
    ++p_;
    skip_space();
    if (p_ != end_ && *p_ == '}') {
      ++p_;
      return true;
    }
    Value* last = nullptr;
    for (;;) {
      skip_space();
      if (p_ == end_ || *p_ != '"') return false;
      Value* member = document_.new_value();
      if (!string(member->key)) return false;
      skip_space();
      if (p_ == end_ || *p_ != ':') return false;
      ++p_;
      skip_space();
      if (!value(*member, depth + 1)) return false;
      link(out, last, member);
      skip_space();
      if (p_ == end_) return false;
      if (*p_ == '}') {
        ++p_;
        return true;
      }
      if (*p_ != ',') return false;
      ++p_;
    }
  }

  bool array(Value& out, int depth) {
    if (depth > kMaxNesting) return false;
    out.kind = Kind::Array;
    ++p_;
    skip_space();
    if (p_ != end_ && *p_ == ']') {
      ++p_;
      return true;
    }
    Value* last = nullptr;
    for (;;) {
      skip_space();
      Value* item = document_.new_value();
      if (!value(*item, depth + 1)) return false;
      link(out, last, item);
      skip_space();
      if (p_ == end_) return false;
      if (*p_ == ']') {
        ++p_;
        return true;
      }
      if (*p_ != ',') return false;
      ++p_;
    }
  }

  static void link(Value& container, Value*& last, Value* child) {
    if (last == nullptr) {
      container.first_child = child;
    } else {
      last->next_sibling = child;
    }
    last = child;
    ++container.count;
  }

  // Checks one UTF-8 sequence starting at p_ (a byte of 0x80 or above) and steps over it.
  bool utf8_sequence() {
    const unsigned char lead = *p_;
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
      return false;
    }
    if (end_ - p_ < length) return false;
    if (p_[1] < low || p_[1] > high) return false;
    for (int i = 2; i < length; ++i) {
      if (p_[i] < 0x80 || p_[i] > 0xBF) return false;
    }
    p_ += length;
    return true;
  }

  bool hex4(std::uint32_t& out) {
    if (end_ - p_ < 4) return false;
    out = 0;
    for (int i = 0; i < 4; ++i) {
      const int d = hex_digit(p_[i]);
      if (d < 0) return false;
      out = out * 16 + static_cast<std::uint32_t>(d);
    }
    p_ += 4;
    return true;
  }

  // Reads a string starting at the opening quote. Plain strings stay views of the request;
  // strings with escapes are decoded into a copy owned by the document.
  bool string(std::string_view& out) {
    ++p_;
    const unsigned char* start = p_;
    for (;;) {
      const unsigned char* p = p_;
      for (;;) {
        while (p != end_ && kPlainStringByte[*p]) ++p;
        // Two-byte sequences (Greek, accented Latin) are checked here without a call.
        if (end_ - p >= 2 && p[0] >= 0xC2 && p[0] <= 0xDF && (p[1] & 0xC0) == 0x80) {
          p += 2;
          continue;
        }
        break;
      }
      p_ = p;
      if (p_ == end_ || *p_ < 0x80) break;
      if (!utf8_sequence()) return false;
    }
    if (p_ == end_ || *p_ < 0x20) return false;
    if (*p_ == '"') {
      out = std::string_view(reinterpret_cast<const char*>(start), p_ - start);
      ++p_;
      return true;
    }
    std::vector<char> decoded(start, p_);
    while (p_ != end_ && *p_ != '"') {
      if (*p_ == '\\') {
        ++p_;
        if (p_ == end_) return false;
        const unsigned char escape = *p_++;
        switch (escape) {
          case '"':
          case '\\':
          case '/':
            decoded.push_back(static_cast<char>(escape));
            break;
          case 'b':
            decoded.push_back('\b');
            break;
          case 'f':
            decoded.push_back('\f');
            break;
          case 'n':
            decoded.push_back('\n');
            break;
          case 'r':
            decoded.push_back('\r');
            break;
          case 't':
            decoded.push_back('\t');
            break;
          case 'u': {
            std::uint32_t cp = 0;
            if (!hex4(cp)) return false;
            if (cp >= 0xDC00 && cp <= 0xDFFF) return false;
            if (cp >= 0xD800 && cp <= 0xDBFF) {
              // A high surrogate must be followed by an escaped low surrogate: a lone one
              // cannot be held as UTF-8.
              std::uint32_t low = 0;
              if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
              p_ += 2;
              if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
              cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            }
            append_utf8(decoded, cp);
            break;
          }
          default:
            return false;
        }
      } else if (*p_ < 0x20) {
        return false;
      } else if (*p_ < 0x80) {
        decoded.push_back(static_cast<char>(*p_++));
      } else {
        const unsigned char* sequence = p_;
        if (!utf8_sequence()) return false;
        decoded.insert(decoded.end(), sequence, p_);
      }
    }
    if (p_ == end_) return false;
    ++p_;
    auto& kept = document_.decoded_.emplace_back(std::move(decoded));
    out = std::string_view(kept.data(), kept.size());
    return true;
  }

  bool number(Value& out) {
    const unsigned char* start = p_;
    bool negative = false;
    if (*p_ == '-') {
      negative = true;
      ++p_;
    }
    if (p_ == end_ || !is_digit(*p_)) return false;
    if (*p_ == '0') {
      ++p_;
    } else {
      while (p_ != end_ && is_digit(*p_)) ++p_;
    }
    bool integral = true;
    if (p_ != end_ && *p_ == '.') {
      integral = false;
      ++p_;
      if (p_ == end_ || !is_digit(*p_)) return false;
      while (p_ != end_ && is_digit(*p_)) ++p_;
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      integral = false;
      ++p_;
      if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (p_ == end_ || !is_digit(*p_)) return false;
      while (p_ != end_ && is_digit(*p_)) ++p_;
    }
    const char* first = reinterpret_cast<const char*>(start);
    const char* last = reinterpret_cast<const char*>(p_);
    out.text = std::string_view(first, last - first);
    if (integral) {
      std::uint64_t magnitude = 0;
      bool fits = true;
      for (const char* c = first + (negative ? 1 : 0); c != last; ++c) {
        const auto digit = static_cast<std::uint64_t>(*c - '0');
        if (magnitude > (UINT64_MAX - digit) / 10) {
          fits = false;
          break;
        }
        magnitude = magnitude * 10 + digit;
      }
      if (fits && !negative) {
        out.kind = Kind::Unsigned;
        out.unsigned_value = magnitude;
        out.double_value = static_cast<double>(magnitude);
        return true;
      }
      // "-0" has no signed integer form; it stays the double negative zero.
      if (fits && negative && magnitude != 0 && magnitude <= (std::uint64_t{1} << 63)) {
        out.kind = Kind::Signed;
        out.signed_value = magnitude == (std::uint64_t{1} << 63)
                               ? INT64_MIN
                               : -static_cast<std::int64_t>(magnitude);
        out.double_value = static_cast<double>(out.signed_value);
        return true;
      }
    }
    out.kind = Kind::Double;
    double parsed = 0.0;
    const auto result = fast_float::from_chars(first, last, parsed);
    if (result.ptr != last) return false;
    out.double_value = parsed;
    return true;
  }

  const unsigned char* p_;
  const unsigned char* end_;
  JsonDocument& document_;
};

Value* JsonDocument::new_value() {
  static_assert(std::is_trivially_destructible_v<Value>);
  if (blocks_.empty() || used_in_block_ == kBlockValues) {
    blocks_.push_back(std::make_unique_for_overwrite<Block>());
    used_in_block_ = 0;
  }
  void* slot = blocks_.back()->bytes + sizeof(Value) * used_in_block_++;
  return new (slot) Value{};
}

bool parse_json(std::string_view bytes, JsonDocument& document) {
  return JsonReader(bytes, document).read();
}

}  // namespace tallyfern::wire
