#pragma once

// The application's identity. Plain constants, so that every build of the host
// (the Qt one and the Windows system pieces) reads the same names.
namespace brivan::config {

inline constexpr const char *kProductName = "Brivan";
inline constexpr const char *kVersion = "0.8.4";
inline constexpr const char *kIdentifier = "com.brivan.app";
inline constexpr const char *kDescription = "Brivan - Gaming teammate finder";
inline constexpr const char *kAuthors = "Brivan";
inline constexpr const char *kUrlScheme = "brivan";

}  // namespace brivan::config
