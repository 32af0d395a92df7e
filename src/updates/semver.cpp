/*
 * Parses version text into a SemVer and puts versions in a total order. SemVer::parse peels off
 * build, then pre-release, then splits the three numbers, and yields nothing if a piece is
 * malformed. Because build identifiers also count in the ordering, two versions compare equal only
 * when all their fields match.
 */
#include "updates/semver.h"

#include <algorithm>
#include <charconv>

namespace tallyfern {
namespace {

bool isDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isIdentifier(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
  });
}

// "0" is accepted but "01" is not, and 18446744073709551616, one past the 64-bit maximum, fails in
// from_chars instead of wrapping.
std::optional<std::uint64_t> parseNumber(std::string_view s) {
  if (!isDigits(s) || (s.size() > 1 && s[0] == '0')) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

std::optional<std::vector<std::string>> parseIdentifiers(std::string_view s, bool preRelease) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = s.find('.', start);
    const std::string_view part =
        s.substr(start, dot == std::string_view::npos ? s.npos : dot - start);
    // An empty part fails here, which refuses empty text, "rc..1" and a trailing dot.
    if (!isIdentifier(part)) return std::nullopt;
    // "rc.01" is refused as a pre-release, while a build identifier may keep the zero.
    if (preRelease && isDigits(part) && part.size() > 1 && part[0] == '0') return std::nullopt;
    out.emplace_back(part);
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return out;
}

std::strong_ordering compareIdentifier(const std::string& a, const std::string& b) {
  const bool an = isDigits(a), bn = isDigits(b);
  if (an && bn) {
    // Build identifiers may carry leading zeros; compare their values, then their lengths.
    const auto strip = [](std::string_view s) {
      const std::size_t i = s.find_first_not_of('0');
      return i == s.npos ? std::string_view{} : s.substr(i);
    };
    const std::string_view as = strip(a), bs = strip(b);
    // Without leading zeros the longer number is the larger, so digits of any length compare
    // without overflow: "9" is below "10" because 1 < 2.
    if (as.size() != bs.size()) return as.size() <=> bs.size();
    if (const auto c = as.compare(bs); c != 0) return c <=> 0;
    // "007" and "7" have equal values; length ranks "007" higher, so only identical text compares
    // equal.
    return a.size() <=> b.size();
  }
  if (an != bn) return an ? std::strong_ordering::less : std::strong_ordering::greater;
  return a.compare(b) <=> 0;
}

std::strong_ordering compareIdentifiers(const std::vector<std::string>& a,
                                        const std::vector<std::string>& b) {
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (const auto c = compareIdentifier(a[i], b[i]); c != 0) return c;
  }
  // After a common start the shorter list ranks lower: rc before rc.1, and no build before any
  // build.
  return a.size() <=> b.size();
}

}  // namespace

std::optional<SemVer> SemVer::parse(std::string_view text) {
  SemVer v;
  // Build has to be cut off first, since it may contain hyphens: in 1.0.0+a-b the dash starts no
  // pre-release.
  const std::size_t plus = text.find('+');
  if (plus != std::string_view::npos) {
    auto build = parseIdentifiers(text.substr(plus + 1), false);
    if (!build) return std::nullopt;
    v.build = std::move(*build);
    text = text.substr(0, plus);
  }
  const std::size_t dash = text.find('-');
  if (dash != std::string_view::npos) {
    auto pre = parseIdentifiers(text.substr(dash + 1), true);
    if (!pre) return std::nullopt;
    v.preRelease = std::move(*pre);
    text = text.substr(0, dash);
  }
  const std::size_t d1 = text.find('.');
  const std::size_t d2 = d1 == std::string_view::npos ? d1 : text.find('.', d1 + 1);
  if (d2 == std::string_view::npos) return std::nullopt;
  const auto major = parseNumber(text.substr(0, d1));
  const auto minor = parseNumber(text.substr(d1 + 1, d2 - d1 - 1));
  const auto patch = parseNumber(text.substr(d2 + 1));
  if (!major || !minor || !patch) return std::nullopt;
  v.major = *major;
  v.minor = *minor;
  v.patch = *patch;
  return v;
}

std::strong_ordering operator<=>(const SemVer& a, const SemVer& b) {
  if (const auto c = a.major <=> b.major; c != 0) return c;
  if (const auto c = a.minor <=> b.minor; c != 0) return c;
  if (const auto c = a.patch <=> b.patch; c != 0) return c;
  // Needs its own test, because compareIdentifiers would rank the empty list lowest and put 1.0.0
  // below 1.0.0-rc.
  if (a.preRelease.empty() != b.preRelease.empty()) {
    return a.preRelease.empty() ? std::strong_ordering::greater : std::strong_ordering::less;
  }
  if (const auto c = compareIdentifiers(a.preRelease, b.preRelease); c != 0) return c;
  return compareIdentifiers(a.build, b.build);
}

}  // namespace tallyfern
