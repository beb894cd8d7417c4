#pragma once

// Shared by the fuzz targets: the input as Qt bytes, splitting an input into
// parts, and the check that turns a broken rule into a crash libFuzzer keeps.

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace brivan::fuzz {

inline QByteArray bytes(const std::uint8_t *data, std::size_t size) {
  return QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

// The line that separates the parts of an input that carries several.
inline constexpr char kSeparator[] = "\n--8<--\n";

// Up to `count` parts; the last takes the rest, separators included. Missing
// parts are empty.
inline QList<QByteArray> split(const QByteArray &input, int count) {
  QList<QByteArray> parts;
  const QByteArray separator(kSeparator);
  qsizetype from = 0;
  while (parts.size() < count - 1) {
    const qsizetype at = input.indexOf(separator, from);
    if (at < 0) break;
    parts << input.mid(from, at - from);
    from = at + separator.size();
  }
  parts << input.mid(from);
  while (parts.size() < count) parts << QByteArray();
  return parts;
}

[[noreturn]] inline void broken(const char *rule, const char *file, int line) {
  std::fprintf(stderr, "\n==fuzz== rule broken at %s:%d: %s\n", file, line, rule);
  std::abort();
}

}  // namespace brivan::fuzz

// The rule `cond` must hold for every input; when it does not, the run stops
// and libFuzzer writes the input out.
#define FUZZ_RULE(cond)                                             \
  do {                                                              \
    if (!(cond)) ::brivan::fuzz::broken(#cond, __FILE__, __LINE__); \
  } while (false)
