// The host's own commands, called with arguments of any shape. Input: the
// arguments as the page's bridge sends them (JSON text; anything but an
// object reads as no arguments). Each input is tried on all ten commands, as
// JSON and as a raw byte payload, and its text is tried as a command name.
//
// Rules: a name is handled exactly when it is one of the ten, byte for byte;
// every call is answered exactly once; a call whose arguments cannot be read
// is rejected with the invalid-arguments text for the first bad key in table
// order and changes nothing (no flag, no facility, no capture); a call whose
// arguments can be read does what the command does with those values.
#include "src/core/capture/capture_control.h"
#include "src/core/capture/capture_loop.h"
#include "src/core/command_table.h"
#include "src/core/host_flags.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/host/operation_window.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

using namespace brivan;
using platform::CommandCall;
using platform::OpResult;

namespace {

class CountingWindow final : public test::OperationWindow {
 public:
  int ops = 0;

  OpResult operation(const QString &) override {
    ++ops;
    return std::nullopt;
  }
};

class NullSink final : public capture::FrameSink {
 public:
  bool waitWritable(const std::function<bool()> &) override { return false; }
  bool send(const QByteArray &) override { return false; }
};

class RecordingServices final : public commands::NativeServices {
 public:
  int calls = 0;
  std::optional<bool> autostartWritten;
  std::optional<int> sinkChannel;
  std::optional<capture::CaptureJob> job;

  std::optional<bool> autostartEnabled() override { return true; }
  OpResult setAutostart(bool enabled) override {
    ++calls;
    autostartWritten = enabled;
    return std::nullopt;
  }
  std::optional<platform::Monitor> primaryMonitor() override { return platform::Monitor{1920, 1080, 1.0}; }
  QString detectRunningGames() override { return QStringLiteral("null"); }
  QString captureSources() override { return QStringLiteral("[]"); }
  std::shared_ptr<capture::FrameSink> openFrameSink(platform::Window *, int channelId) override {
    ++calls;
    sinkChannel = channelId;
    return std::make_shared<NullSink>();
  }
  bool startCaptureThread(capture::CaptureJob started) override {
    ++calls;
    job = std::move(started);
    return true;
  }
  void pause(std::chrono::milliseconds) override { ++calls; }
};

enum class Kind { String, Boolean, U32, Channel };

struct Key {
  const char *name;
  Kind kind;
};

struct Schema {
  const char *command;
  std::vector<Key> keys;
};

const std::vector<Schema> &schemas() {
  static const std::vector<Schema> s = {
      {"greet", {{"name", Kind::String}}},
      {"set_updating", {{"updating", Kind::Boolean}}},
      {"get_platform", {}},
      {"stop_capture", {}},
      {"get_autostart", {}},
      {"set_autostart", {{"enabled", Kind::Boolean}}},
      {"start_capture",
       {{"sourceId", Kind::U32}, {"sourceType", Kind::String}, {"fps", Kind::U32}, {"channel", Kind::Channel}}},
      {"set_window_mode", {{"mode", Kind::String}}},
      {"get_capture_sources", {}},
      {"detect_running_games", {}},
  };
  return s;
}

bool wholeIn(const QJsonValue &v, double min, double max) {
  if (!v.isDouble()) return false;
  const double d = v.toDouble();
  return std::isfinite(d) && std::floor(d) == d && d >= min && d <= max;
}

// The channel forms the page's bridge and the framework use, told apart
// without the code under test.
std::optional<int> channelOf(const QJsonValue &v) {
  if (v.isObject()) {
    const QJsonValue id = v.toObject().value(QStringLiteral("__brivanChannel"));
    if (wholeIn(id, 1, 2147483647.0)) return static_cast<int>(id.toDouble());
    return std::nullopt;
  }
  if (!v.isString()) return std::nullopt;
  const QString text = v.toString();
  const QString prefix = QStringLiteral("__CHANNEL__:");
  if (!text.startsWith(prefix) || text.size() == prefix.size()) return std::nullopt;
  qint64 n = 0;
  for (const QChar c : text.mid(prefix.size())) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    n = std::min<qint64>(n * 10 + (c.unicode() - '0'), qint64(1) << 40);
  }
  if (n < 1 || n > 2147483647) return std::nullopt;
  return static_cast<int>(n);
}

bool readable(const QJsonValue &v, Kind kind) {
  switch (kind) {
    case Kind::String:
      return v.isString();
    case Kind::Boolean:
      return v.isBool();
    case Kind::U32:
      return wholeIn(v, 0, 4294967295.0);
    case Kind::Channel:
      return channelOf(v).has_value();
  }
  return false;
}

struct Answers {
  int count = 0;
  bool ok = false;
  QJsonValue value;
  QString error;
};

void run(const Schema &schema, const QJsonObject &args, bool bytesPayload, bool withWindow) {
  RecordingServices services;
  CountingWindow window;
  Answers answers;
  CommandCall call;
  call.name = QLatin1String(schema.command);
  call.args = args;
  call.bytesPayload = bytesPayload;
  call.window = withWindow ? &window : nullptr;
  call.resolve = [&answers](const QJsonValue &v) {
    ++answers.count;
    answers.ok = true;
    answers.value = v;
  };
  call.reject = [&answers](const QString &text) {
    ++answers.count;
    answers.error = text;
  };

  const bool updatingBefore = update_in_progress.load();
  const bool runningBefore = capture_running.load();
  FUZZ_RULE(commands::dispatch(services, call));
  FUZZ_RULE(answers.count == 1);

  // The first key that cannot be read, in table order.
  const Key *bad = nullptr;
  for (const Key &key : schema.keys) {
    if (bytesPayload || !args.contains(QLatin1String(key.name)) ||
        !readable(args.value(QLatin1String(key.name)), key.kind)) {
      bad = &key;
      break;
    }
  }
  const bool windowCommand = call.name == QLatin1String("set_window_mode");
  if (windowCommand && !withWindow) {
    FUZZ_RULE(!answers.ok && answers.error == QLatin1String("current webview is not a WebviewWindow"));
    FUZZ_RULE(services.calls == 0);
    return;
  }
  if (bad) {
    const QString key = QLatin1String(bad->name);
    FUZZ_RULE(!answers.ok);
    FUZZ_RULE(answers.error.startsWith(QStringLiteral("invalid args `%1` for command `%2`: ").arg(key, call.name)));
    if (bytesPayload) {
      FUZZ_RULE(answers.error.endsWith(QStringLiteral("the IPC call used a bytes payload")));
    } else if (!args.contains(key)) {
      FUZZ_RULE(answers.error.endsWith(QStringLiteral("command %1 missing required key %2").arg(call.name, key)));
    }
    FUZZ_RULE(services.calls == 0 && window.ops == 0);
    FUZZ_RULE(update_in_progress.load() == updatingBefore);
    FUZZ_RULE(capture_running.load() == runningBefore);
    return;
  }

  FUZZ_RULE(answers.ok);
  const auto arg = [&args](const char *key) { return args.value(QLatin1String(key)); };
  if (call.name == QLatin1String("greet")) {
    FUZZ_RULE(answers.value ==
              QJsonValue(QStringLiteral("Hello, ") + arg("name").toString() + QStringLiteral("! Welcome to Brivan.")));
  } else if (call.name == QLatin1String("set_updating")) {
    FUZZ_RULE(update_in_progress.load() == arg("updating").toBool());
  } else if (call.name == QLatin1String("set_autostart")) {
    FUZZ_RULE(services.autostartWritten == arg("enabled").toBool());
  } else if (call.name == QLatin1String("start_capture")) {
    FUZZ_RULE(services.sinkChannel == channelOf(arg("channel")));
    FUZZ_RULE(services.job.has_value());
    FUZZ_RULE(services.job->sourceId == static_cast<quint32>(arg("sourceId").toDouble()));
    FUZZ_RULE(services.job->sourceType == arg("sourceType").toString());
    FUZZ_RULE(services.job->interval == capture::frameInterval(static_cast<quint32>(arg("fps").toDouble())));
    FUZZ_RULE(capture_running.load());
    capture::stopCapture();
  } else if (windowCommand) {
    const QString mode = arg("mode").toString();
    FUZZ_RULE((window.ops > 0) == (mode == QLatin1String("full") || mode == QLatin1String("medium")));
  } else {
    FUZZ_RULE(services.calls == 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QByteArray input = brivan::fuzz::bytes(data, size);
  // As the bridge reads a call's arguments.
  const QJsonDocument doc = QJsonDocument::fromJson(input);
  const QJsonObject args = doc.isObject() ? doc.object() : QJsonObject();
  for (const Schema &schema : schemas()) {
    run(schema, args, false, true);
    run(schema, args, true, true);
  }
  run(schemas()[7], args, false, false);

  // The input's text as a command name.
  CommandCall named;
  named.name = QString::fromUtf8(input);
  int answers = 0;
  named.resolve = [&answers](const QJsonValue &) { ++answers; };
  named.reject = [&answers](const QString &) { ++answers; };
  RecordingServices services;
  const bool handled = commands::dispatch(services, named);
  FUZZ_RULE(handled == commands::commandNames().contains(named.name, Qt::CaseSensitive));
  FUZZ_RULE(answers == (handled ? 1 : 0));
  if (capture_running.load()) capture::stopCapture();
  return 0;
}
