// The ".env" reader and loader. Input: the file's text, then (after the
// separator line) the environment the process starts with, one NAME=VALUE a line.
//
// Rules: every pair has a well-formed name; the pairs of a file's first lines
// are the first pairs of the whole file (a bad line ends the reading); loading
// never sets a name of the process's machinery, never replaces a value that is
// valid UTF-8, never sets a value holding a NUL and sets only pairs of the file;
// the host's UTF-8 check agrees with Qt's decoder.
#include "src/core/dotenv.h"
#include "src/portable/utf8.h"
#include "tests/fuzz/fuzz_support.h"

#include <QStringDecoder>

#include <map>

namespace {

using brivan::dotenv::Pair;

bool wellFormedName(const std::string &name) {
  if (name.empty()) return false;
  const auto start = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  if (!start(name.front())) return false;
  for (const char c : name) {
    if (!start(c) && !(c >= '0' && c <= '9') && c != '.') return false;
  }
  return true;
}

bool machinery(const std::string &name) {
  for (const char *prefix : {"QTWEBENGINE_", "QT_", "LD_", "GTK_", "GIO_", "DBUS_", "XDG_"}) {
    if (name.rfind(prefix, 0) == 0) return true;
  }
  return name == "PATH" || name == "HOME" || name == "DISPLAY" || name == "WAYLAND_DISPLAY";
}

// Judged by Qt's strict decoder, not by the code under test.
bool validUtf8(const std::string &value) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = decoder(QByteArrayView(value.data(), static_cast<qsizetype>(value.size())));
  (void)text;
  return !decoder.hasError();
}

class FakeEnvironment final : public brivan::dotenv::Environment {
 public:
  std::map<std::string, std::string> values;
  std::vector<std::pair<std::string, std::string>> writes;

  [[nodiscard]] std::optional<std::string> get(const std::string &name) const override {
    const auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  void set(const std::string &name, const std::string &value) override {
    writes.emplace_back(name, value);
    values[name] = value;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QList<QByteArray> parts = brivan::fuzz::split(brivan::fuzz::bytes(data, size), 2);
  const std::string content = parts[0].toStdString();

  const std::vector<Pair> pairs = brivan::dotenv::parse(content);
  for (const Pair &pair : pairs) FUZZ_RULE(wellFormedName(pair.name));

  // A bad line ends the reading: what the first half of the lines gives is
  // where the whole file starts.
  std::size_t cut = content.find('\n', content.size() / 2);
  if (cut != std::string::npos) {
    const std::vector<Pair> head = brivan::dotenv::parse(std::string_view(content).substr(0, cut + 1));
    FUZZ_RULE(head.size() <= pairs.size());
    for (std::size_t i = 0; i < head.size(); ++i) {
      FUZZ_RULE(head[i].name == pairs[i].name && head[i].value == pairs[i].value);
    }
  }

  FakeEnvironment env;
  for (const QByteArray &line : parts[1].split('\n')) {
    const qsizetype eq = line.indexOf('=');
    if (eq > 0) env.values[line.left(eq).toStdString()] = line.mid(eq + 1).toStdString();
  }
  const std::map<std::string, std::string> before = env.values;
  for (const auto &[name, value] : before) FUZZ_RULE(brivan::utf8::isValid(value) == validUtf8(value));
  for (const Pair &pair : pairs) FUZZ_RULE(brivan::utf8::isValid(pair.value) == validUtf8(pair.value));
  brivan::dotenv::load(content, env);

  for (const auto &[name, value] : env.writes) {
    FUZZ_RULE(!machinery(name));
    FUZZ_RULE(brivan::dotenv::mayLoad(name));
    FUZZ_RULE(value.find('\0') == std::string::npos);
    bool fromFile = false;
    for (const Pair &pair : pairs) fromFile = fromFile || (pair.name == name && pair.value == value);
    FUZZ_RULE(fromFile);
  }
  for (const auto &[name, value] : before) {
    if (machinery(name) || validUtf8(value)) FUZZ_RULE(env.values.at(name) == value);
  }
  return 0;
}
