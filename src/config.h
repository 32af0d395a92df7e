// Fixed configuration of the desktop host: built in, never read from a settings file.
#pragma once

#include <string_view>

#include "version.h"

namespace tallyfern::config {

inline constexpr std::string_view kProductName = "Tallyfern Professional";
// The local version the release check compares against: the application version, stored
// with a trailing line break.
inline constexpr std::string_view kLocalVersionText = TALLYFERN_VERSION "\n";
inline constexpr std::string_view kApplicationId = "gr.tallyfern.professional";
inline constexpr std::string_view kStartFailure = "Tallyfern preview failed to start";

struct WindowRecord {
  std::string_view label;
  std::string_view title;
  std::string_view startPage;
  int width;
  int height;
  int minWidth;
  int minHeight;
  bool maximized;
};

inline constexpr WindowRecord kMainWindow{
    .label = "main",
    .title = kProductName,
    .startPage = "index.html",
    .width = 1600,
    .height = 950,
    .minWidth = 760,
    .minHeight = 560,
    .maximized = true,
};

// The embedded document is served under this scheme; the origin is tallyfern://app.
inline constexpr std::string_view kAssetScheme = "tallyfern";
inline constexpr std::string_view kStartUri = "tallyfern://app/index.html";

inline constexpr std::string_view kReleaseMetadataUrl = "https://tallyfern.gr/releases/latest.json";
inline constexpr std::string_view kProductPageUrl = "https://tallyfern.gr/professional/";
inline constexpr std::string_view kReleaseNotesUrlEnglish =
    "https://tallyfern.gr/en/release-notes/";
inline constexpr std::string_view kReleaseNotesUrlGreek = "https://tallyfern.gr/el/release-notes/";
inline constexpr std::string_view kAuthorSiteUrl = "https://tallyfern.gr/";

}  // namespace tallyfern::config
