#pragma once

#include <string>
#include <string_view>

// Windows paths as UTF-8 text, for the code every build of the host shares.
namespace brivan::windows_path {

// The extended-length prefix a path may carry.
inline constexpr std::string_view kExtendedPrefix = "\\\\?\\";

// Whether `path` is an ordinary drive path: a drive letter, ":\", then names
// that mean the same to every program (no "." or ".." step, no name ending in
// a dot or a blank, no reserved device name, no character that names may not
// hold), shorter than the classic limit of 260 UTF-16 units with its NUL.
bool isOrdinaryDrivePath(std::string_view path);

// `path` without the extended-length prefix when the rest is an ordinary drive
// path; otherwise `path` unchanged (a network path, a device path, a path that
// only the prefix keeps valid).
std::string withoutExtendedPrefix(std::string_view path);

}  // namespace brivan::windows_path
