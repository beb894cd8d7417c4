/*
 * Maps command names to the functions that carry them out. dispatch finds the row for a call,
 * bundles the services, the call and an argument reader into a Context, and runs the row's
 * function. That function reads its arguments, reaches the outside through NativeServices or the
 * capture functions, and answers the call by resolving or rejecting it. An argument that cannot be
 * read is answered with the text the reader recorded.
 */
#include "src/core/command_table.h"

#include "src/core/capture/capture_control.h"
#include "src/core/command_args.h"
#include "src/core/host_flags.h"
#include "src/core/window_sizes.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <array>

namespace brivan::commands {
namespace {

using platform::CommandCall;

// Holds references and lives on dispatch's stack, so a command must not keep it beyond its own
// return.
struct Context {
  NativeServices &services;
  CommandCall &call;
  ArgReader args;
};

// Call it only after a read has failed; before that the error text is empty.
void reject(Context &c) {
  c.call.reject(c.args.error());
}

void greet(Context &c) {
  const auto name = c.args.string(QStringLiteral("name"));
  if (!name) return reject(c);
  c.call.resolve(QStringLiteral("Hello, %1! Welcome to Brivan.").arg(*name));
}

void setUpdating(Context &c) {
  const auto updating = c.args.boolean(QStringLiteral("updating"));
  if (!updating) return reject(c);
  update_in_progress.exchange(*updating);
  c.call.resolve(QJsonValue::Null);
}

void getPlatform(Context &c) {
  c.call.resolve(platformName());
}

void stopCaptureCommand(Context &c) {
  capture::stopCapture();
  c.call.resolve(QJsonValue::Null);
}

void getAutostart(Context &c) {
  // A state that cannot be read is answered as off, not as an error.
  c.call.resolve(c.services.autostartEnabled().value_or(false));
}

void setAutostart(Context &c) {
  const auto enabled = c.args.boolean(QStringLiteral("enabled"));
  if (!enabled) return reject(c);
  // The result is set when switching failed and then holds the failure text, so the true branch is
  // the failing one.
  if (const platform::OpResult failure = c.services.setAutostart(*enabled)) return c.call.reject(*failure);
  c.call.resolve(QJsonValue::Null);
}

void startCapture(Context &c) {
  const auto sourceId = c.args.u32(QStringLiteral("sourceId"));
  const auto sourceType = c.args.string(QStringLiteral("sourceType"));
  const auto fps = c.args.u32(QStringLiteral("fps"));
  const auto channel = c.args.channel(QStringLiteral("channel"));
  // One test for four reads is enough: the reader keeps the first error, so a bad sourceId is
  // reported even when fps is bad too.
  if (!sourceId || !sourceType || !fps || !channel) return reject(c);
  // The canvas's size, when the page names it.
  capture::FrameSize limit;
  for (const auto &[key, side] : {std::pair{QStringLiteral("width"), &limit.width},
                                  std::pair{QStringLiteral("height"), &limit.height}}) {
    // A side left out or null stays 0, which means no limit for that side, and either side may
    // come alone. A side that is present but unreadable rejects the whole call.
    if (!c.args.has(key)) continue;
    const auto value = c.args.u32(key);
    if (!value) return reject(c);
    *side = *value;
  }

  // Every argument has been read by now, so a rejected call returns before the hand-over and does
  // not disturb a running capture.
  capture::CaptureJob job;
  job.sourceType = *sourceType;
  job.sourceId = *sourceId;
  job.interval = capture::frameInterval(*fps);
  job.limit = limit;
  job.sink = c.services.openFrameSink(c.call.window, *channel);
  // Keep this order: the generation is taken for the new job first, the 100 ms pause follows, and
  // capture is resumed only after it, before the new thread starts.
  job.generation = capture::beginHandOver();
  c.services.pause(kCaptureHandOver);
  capture::resumeCapture();
  // Without a thread there is simply no stream; the call is answered alike.
  if (job.sink) (void)c.services.startCaptureThread(std::move(job));
  c.call.resolve(QJsonValue::Null);
}

void setWindowMode(Context &c) {
  platform::Window *window = c.call.window;
  // Checked before the mode is read, so a call without a window gets this text even when its mode
  // is missing as well.
  if (!window) return c.call.reject(texts::notAWebviewWindow());
  const auto mode = c.args.string(QStringLiteral("mode"));
  if (!mode) return reject(c);
  if (*mode == QLatin1String("full")) {
    (void)window->setMinSize(kMediumMinSize.width, kMediumMinSize.height);
    (void)window->setResizable(true);
    (void)window->maximize();
    (void)window->show();
    (void)window->setFocus();
  } else if (*mode == QLatin1String("medium")) {
    // Any other mode changes nothing and is still resolved with null. The monitor may be nullopt
    // here and is passed on as such.
    applyMediumMode(*window, c.services.primaryMonitor());
  }
  c.call.resolve(QJsonValue::Null);
}

// Answers with JSON text as it is; a caller that takes only values gets the
// parsed value.
void resolveJsonText(CommandCall &call, const QString &text) {
  if (call.resolveJson) return call.resolveJson(text);
  // The brackets let a bare value such as `5` parse as the document `[5]`, whose first element is
  // the answer. Text that does not parse yields an undefined value. QJsonObject sorts its keys, so
  // their original order survives only on the resolveJson path.
  call.resolve(QJsonDocument::fromJson(QStringLiteral("[%1]").arg(text).toUtf8()).array().first());
}

void getCaptureSources(Context &c) {
  resolveJsonText(c.call, c.services.captureSources());
}

void detectRunningGames(Context &c) {
  resolveJsonText(c.call, c.services.detectRunningGames());
}

struct Command {
  const char *name;
  void (*run)(Context &);
};

// Both commandNames and dispatch walk this table, so a new command needs a row here and a larger
// array size. Too many rows do not compile, but too few would leave null name and function
// pointers at the end.
constexpr std::array<Command, 10> kCommands{{
    {"greet", &greet},
    {"set_updating", &setUpdating},
    {"get_platform", &getPlatform},
    {"stop_capture", &stopCaptureCommand},
    {"get_autostart", &getAutostart},
    {"set_autostart", &setAutostart},
    {"start_capture", &startCapture},
    {"set_window_mode", &setWindowMode},
    {"get_capture_sources", &getCaptureSources},
    {"detect_running_games", &detectRunningGames},
}};

}  // namespace

QStringList commandNames() {
  QStringList out;
  for (const Command &command : kCommands) out << QLatin1String(command.name);
  return out;
}

QString platformName() {
#if defined(Q_OS_WIN)
  return QStringLiteral("windows");
#elif defined(Q_OS_MACOS)
  return QStringLiteral("macos");
#else
  // Every target that is neither Windows nor macOS is reported as linux.
  return QStringLiteral("linux");
#endif
}

bool dispatch(NativeServices &services, CommandCall &call) {
  for (const Command &command : kCommands) {
    if (call.name != QLatin1String(command.name)) continue;
    Context context{services, call, ArgReader(call)};
    command.run(context);
    // True means that the name was known, even when the command rejected the call.
    return true;
  }
  return false;
}

}  // namespace brivan::commands
