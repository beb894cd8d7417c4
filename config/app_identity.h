#pragma once

// The application's identity. Plain constants, so that every build of the host
// (the Qt one and the Windows system pieces) reads the same names. The version
// comes from the build, which reads it from the front end's package.json.
#ifndef BRIVAN_VERSION
#error "BRIVAN_VERSION is set by the build (CMakeLists.txt)"
#endif

namespace brivan::config {

inline constexpr const char *kProductName = "Brivan";
inline constexpr const char *kVersion = BRIVAN_VERSION;
inline constexpr const char *kIdentifier = "com.brivan.app";
inline constexpr const char *kDescription = "Brivan - Gaming teammate finder";
inline constexpr const char *kAuthors = "Brivan";
inline constexpr const char *kUrlScheme = "brivan";

}  // namespace brivan::config
