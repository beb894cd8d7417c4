/*
 * Runs the native command dispatcher against fake services and checks both the answer and the side
 * effects. `call` builds a CommandCall whose callbacks write into one shared Answer, passes it to
 * commands::dispatch and returns a copy; the tests then read what FakeServices and RecordingWindow
 * recorded. The update flag, the capture flag and the capture generation are not part of the fakes
 * and outlast a single call, so tests that depend on a flag's value set it first. Expected texts
 * are compared in full, so a change of wording in a rejection breaks a test here.
 */
#include "src/core/capture/capture_control.h"
#include "src/core/command_args.h"
#include "src/core/command_table.h"
#include "src/core/host_flags.h"
#include "tests/host/operation_window.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace brivan;
using brivan::platform::CommandCall;
using brivan::platform::OpResult;

namespace {

// A window that records the operations it is asked for.
class RecordingWindow final : public test::OperationWindow {
 public:
  // Kept in call order with the arguments in the text. WindowModes compares the whole list, so a
  // swapped, missing or extra step fails.
  QStringList ops;
  bool failAll = false;

  // The operation is recorded before the result is chosen, so the list is the same whether or not
  // failAll is set. An empty OpResult means success and a text is the reason for the failure.
  OpResult operation(const QString &op) override {
    ops << op;
    return failAll ? OpResult(QStringLiteral("refused")) : std::nullopt;
  }
};

// Accepts every frame at once and never calls the predicate given to waitWritable. No capture
// thread runs in these tests, so it serves as a non-null sink for start_capture to pass on.
class NullSink final : public capture::FrameSink {
 public:
  bool waitWritable(const std::function<bool()> &) override { return true; }
  bool send(const QByteArray &) override { return true; }
};

// The fields are both script and record: a test sets what the services answer before the call and
// reads what they were asked for afterwards. Nothing here touches the desktop, starts a thread or
// sleeps.
class FakeServices final : public commands::NativeServices {
 public:
  // An empty optional stands for an entry that cannot be read, which is different from one that is
  // switched off.
  std::optional<bool> autostart = false;
  // Empty by default, so writes succeed until a test puts a text here.
  OpResult autostartFailure;
  QList<bool> autostartWrites;
  std::optional<platform::Monitor> monitor = platform::Monitor{1920, 1080, 1.0};
  std::vector<capture::CaptureJob> jobs;
  std::vector<int> sinks;
  int pauses = 0;
  // Starts as true so that a start_capture that never pauses, or pauses without clearing the flag
  // first, fails the check for false.
  bool runningDuringPause = true;

  std::optional<bool> autostartEnabled() override { return autostart; }
  // The requested value is recorded even when the write is set to fail.
  OpResult setAutostart(bool enabled) override {
    autostartWrites << enabled;
    return autostartFailure;
  }
  std::optional<platform::Monitor> primaryMonitor() override { return monitor; }
  // This and captureSources return JSON text, not a finished value. SimpleCommands expects a JSON
  // null and an empty array to arrive, so an answer that sent the text on as a string would fail
  // there.
  QString detectRunningGames() override { return QStringLiteral("null"); }
  QString captureSources() override { return QStringLiteral("[]"); }
  std::shared_ptr<capture::FrameSink> openFrameSink(platform::Window *, int channelId) override {
    sinks.push_back(channelId);
    return std::make_shared<NullSink>();
  }
  // The job is kept and not run. Its generation can therefore still be checked after later
  // commands have started or stopped a capture.
  bool startCaptureThread(capture::CaptureJob job) override {
    jobs.push_back(std::move(job));
    return true;
  }
  // Returns at once, but samples capture_running at the moment when a running capture would be
  // given time to end.
  void pause(std::chrono::milliseconds) override {
    ++pauses;
    runningDuringPause = capture_running.load();
  }
};

// What one call produced. `handled` is the return value of dispatch and says whether the name was
// known; `answers` counts callbacks, so a command that answers twice, or not at all, is noticed
// even if the last answer looks right.
struct Answer {
  bool handled = false;
  int answers = 0;
  bool ok = false;
  QJsonValue value;
  QString text;  // the answer as sent, when it went out as JSON text
  QString error;
};

// Makes one call and returns its outcome. The result is a copy taken when dispatch returns, so an
// answer that came later would not show up in it and the test would see a count of zero.
Answer call(commands::NativeServices &services, const QString &name, const QJsonObject &args = {},
            platform::Window *window = nullptr, bool bytes = false) {
  // Each callback holds a share of the answer, so it stays valid if a copy of the call outlives
  // this function.
  auto answer = std::make_shared<Answer>();
  CommandCall c;
  c.name = name;
  c.args = args;
  c.bytesPayload = bytes;
  c.window = window;
  c.resolve = [answer](const QJsonValue &v) {
    ++answer->answers;
    answer->ok = true;
    answer->value = v;
  };
  c.resolveJson = [answer](const QString &text) {
    ++answer->answers;
    answer->ok = true;
    answer->text = text;
    // QJsonDocument holds an object or an array at its top level, so a bare value is wrapped
    // first: the text `null` is parsed as `[null]` and the first element taken. Text that is not
    // valid JSON gives an undefined value, which does not equal the expected null.
    answer->value = QJsonDocument::fromJson(QStringLiteral("[%1]").arg(text).toUtf8()).array().first();
  };
  c.reject = [answer](const QString &e) {
    ++answer->answers;
    answer->ok = false;
    answer->error = e;
  };
  answer->handled = commands::dispatch(services, c);
  return *answer;
}

// Malformed JSON yields an empty object and no error, so a typing mistake in a case shows up as a
// missing key.
QJsonObject obj(const char *json) {
  return QJsonDocument::fromJson(json).object();
}

}  // namespace

// Command names are matched exactly: no trimming, no case folding, no camel-case variant. An
// unknown name is left unhandled and unanswered, so it is up to the caller of dispatch to reject
// it.
TEST(NativeCommands, NamesMatchByteForByte) {
  FakeServices services;
  // Appending one space to each real name must be enough to make it unknown.
  for (const QString &name : commands::commandNames()) {
    EXPECT_TRUE(call(services, name + QLatin1Char(' ')).handled == false) << name.toStdString();
  }
  const char *unknown[] = {"Greet", "get_platform ", " get_platform", "GET_PLATFORM", "getPlatform", "", "plugin"};
  for (const char *name : unknown) {
    const Answer a = call(services, QString::fromUtf8(name));
    EXPECT_FALSE(a.handled) << name;
    EXPECT_EQ(a.answers, 0) << name;
  }
  // The text is built by its own function because dispatch does not answer for unknown names.
  EXPECT_EQ(commands::texts::notFound(QStringLiteral("Greet")), QStringLiteral("Command Greet not found"));
  // Pins the size of the table, and with it proves that the loop above had names to check. Adding
  // or removing a command means changing this number.
  EXPECT_EQ(commands::commandNames().size(), 10);
}

// Arguments are checked before a command does anything, so a bad one gives exactly one rejection
// and no side effect. The text names the key, the command and the reason.
TEST(NativeCommands, RejectionTexts) {
  struct Case {
    const char *command;
    const char *args;
    bool bytes;
    const char *error;
  };
  // For a required key, null is a value of the wrong type, while an absent key has its own text. A
  // whole number outside u32 is an invalid value: 4294967296 is one past the largest. A fraction
  // or a string is an invalid type instead. With a bytes payload the first key is rejected even
  // when the arguments hold a good value for it.
  const Case cases[] = {
      {"set_updating", "{}", false,
       "invalid args `updating` for command `set_updating`: command set_updating missing required key updating"},
      {"set_updating", R"({"updating":"true"})", false,
       "invalid args `updating` for command `set_updating`: invalid type: string \"true\", expected a boolean"},
      {"set_updating", R"({"updating":null})", false,
       "invalid args `updating` for command `set_updating`: invalid type: null, expected a boolean"},
      {"set_updating", "{}", true,
       "invalid args `updating` for command `set_updating`: command set_updating expected a value for key updating "
       "but the IPC call used a bytes payload"},
      {"greet", R"({"name":5})", false,
       "invalid args `name` for command `greet`: invalid type: integer `5`, expected a string"},
      {"greet", R"({"Name":"x"})", false,
       "invalid args `name` for command `greet`: command greet missing required key name"},
      {"set_autostart", R"({"enabled":1})", false,
       "invalid args `enabled` for command `set_autostart`: invalid type: integer `1`, expected a boolean"},
      {"start_capture", R"({"sourceId":-1,"sourceType":"screen","fps":30,"channel":{"__brivanChannel":1}})", false,
       "invalid args `sourceId` for command `start_capture`: invalid value: integer `-1`, expected u32"},
      {"start_capture", R"({"sourceId":1.5,"sourceType":"screen","fps":30,"channel":{"__brivanChannel":1}})", false,
       "invalid args `sourceId` for command `start_capture`: invalid type: floating point `1.5`, expected u32"},
      {"start_capture", R"({"sourceId":4294967296,"sourceType":"screen","fps":30})", false,
       "invalid args `sourceId` for command `start_capture`: invalid value: integer `4294967296`, expected u32"},
      {"start_capture", R"({"sourceId":"0","sourceType":"screen","fps":30})", false,
       "invalid args `sourceId` for command `start_capture`: invalid type: string \"0\", expected u32"},
      // Keys are read in table order: the first bad one names the rejection.
      {"start_capture", R"({"sourceId":0,"fps":-3})", false,
       "invalid args `sourceType` for command `start_capture`: command start_capture missing required key sourceType"},
      {"start_capture", R"({"sourceId":0,"sourceType":"screen","fps":30})", false,
       "invalid args `channel` for command `start_capture`: command start_capture missing required key channel"},
      {"start_capture", R"({"sourceId":0,"sourceType":"screen","fps":30,"channel":42})", false,
       "invalid args `channel` for command `start_capture`: invalid channel value `42`, expected a string in the "
       "`__CHANNEL__:ID` format"},
      {"start_capture", R"({"sourceId":0,"sourceType":"screen","fps":30,"channel":"abc"})", false,
       "invalid args `channel` for command `start_capture`: invalid channel value `abc`, expected a string in the "
       "`__CHANNEL__:ID` format"},
      {"start_capture", R"({"sourceId":0,"sourceType":"screen","fps":30,"channel":{"__brivanChannel":"1"}})", false,
       "invalid args `channel` for command `start_capture`: invalid channel value `{\"__brivanChannel\":\"1\"}`, "
       "expected a string in the `__CHANNEL__:ID` format"},
      {"start_capture",
       R"({"sourceId":0,"sourceType":"screen","fps":30,"channel":{"__brivanChannel":1},"width":-1,"height":720})",
       false, "invalid args `width` for command `start_capture`: invalid value: integer `-1`, expected u32"},
      {"start_capture",
       R"({"sourceId":0,"sourceType":"screen","fps":30,"channel":{"__brivanChannel":1},"width":1280,"height":"720"})",
       false, "invalid args `height` for command `start_capture`: invalid type: string \"720\", expected u32"},
      {"start_capture", R"({"sourceId":0,"sourceType":"screen","fps":30,"channel":{"__brivanChannel":1}})", true,
       "invalid args `sourceId` for command `start_capture`: command start_capture expected a value for key sourceId "
       "but the IPC call used a bytes payload"},
  };
  for (const Case &c : cases) {
    // Fresh services for each case keep the checks for emptiness below independent of earlier
    // cases.
    FakeServices services;
    // Both flags are set to a known value first, so that a set_updating that ran with true, or a
    // start_capture that only got as far as clearing its flag, is visible afterwards.
    update_in_progress.exchange(false);
    capture_running.exchange(true);
    const Answer a = call(services, QString::fromUtf8(c.command), obj(c.args), nullptr, c.bytes);
    EXPECT_TRUE(a.handled) << c.command;
    EXPECT_EQ(a.answers, 1) << c.command;
    EXPECT_FALSE(a.ok) << c.command << " " << c.args;
    EXPECT_EQ(a.error.toStdString(), c.error);
    // Nothing of the command ran.
    EXPECT_FALSE(update_in_progress.load()) << c.args;
    EXPECT_TRUE(capture_running.load()) << c.args;
    EXPECT_TRUE(services.autostartWrites.isEmpty());
    EXPECT_TRUE(services.jobs.empty());
    // start_capture pauses once when it runs, so zero shows that the rejection came before that
    // step.
    EXPECT_EQ(services.pauses, 0);
  }
  // The flag is shared by the whole test process, so it is put back to not running.
  capture_running.exchange(false);
}

// Commands that need no window and have no lasting effect on the fakes, which is why one set of
// services serves all the cases.
TEST(NativeCommands, SimpleCommands) {
  FakeServices services;
  struct Case {
    const char *command;
    const char *args;
    QJsonValue expected;
  };
  // The name is inserted as it stands: `%1` and braces inside it are not expanded again, spaces
  // are kept, and an empty name is accepted. Unknown keys are ignored. stop_capture appears twice
  // because stopping when nothing runs must succeed as well.
  const Case cases[] = {
      {"greet", R"({"name":"Ada"})", QStringLiteral("Hello, Ada! Welcome to Brivan.")},
      {"greet", R"({"name":""})", QStringLiteral("Hello, ! Welcome to Brivan.")},
      {"greet", R"({"name":"  {{x}} %1 "})", QStringLiteral("Hello,   {{x}} %1 ! Welcome to Brivan.")},
      {"get_platform", "{}", QStringLiteral("linux")},
      {"get_platform", R"({"ignored":[1,2]})", QStringLiteral("linux")},
      {"stop_capture", "{}", QJsonValue::Null},
      {"stop_capture", "{}", QJsonValue::Null},
      {"detect_running_games", "{}", QJsonValue::Null},
      {"get_capture_sources", "{}", QJsonArray{}},
  };
  for (const Case &c : cases) {
    const Answer a = call(services, QString::fromUtf8(c.command), obj(c.args));
    EXPECT_TRUE(a.ok) << c.command << " " << a.error.toStdString();
    EXPECT_EQ(a.answers, 1);
    EXPECT_EQ(a.value, c.expected) << c.command;
  }
}

// Reads the flag back after each call, since a successful answer alone would not show that the
// value was stored.
TEST(NativeCommands, UpdatingFlag) {
  FakeServices services;
  update_in_progress.exchange(false);
  EXPECT_TRUE(call(services, "set_updating", obj(R"({"updating":true})")).ok);
  EXPECT_TRUE(update_in_progress.load());
  EXPECT_FALSE(call(services, "set_updating", obj(R"({})")).ok);
  EXPECT_TRUE(update_in_progress.load());  // a rejected call keeps the value
  EXPECT_TRUE(call(services, "set_updating", obj(R"({"updating":false})")).ok);
  EXPECT_FALSE(update_in_progress.load());
}

// An unreadable entry is answered as false and not as an error, whereas a failed write is rejected
// with the service's own text.
TEST(NativeCommands, Autostart) {
  FakeServices services;
  services.autostart = true;
  EXPECT_EQ(call(services, "get_autostart").value, QJsonValue(true));
  services.autostart = std::nullopt;  // the entry cannot be read
  const Answer unreadable = call(services, "get_autostart");
  EXPECT_TRUE(unreadable.ok);
  EXPECT_EQ(unreadable.value, QJsonValue(false));

  EXPECT_TRUE(call(services, "set_autostart", obj(R"({"enabled":true,"other":{"a":1}})")).ok);
  EXPECT_TRUE(call(services, "set_autostart", obj(R"({"enabled":false})")).ok);
  // Both values in this order show that each request was written once and not turned round or
  // merged.
  EXPECT_EQ(services.autostartWrites, (QList<bool>{true, false}));
  services.autostartFailure = QStringLiteral("disk full");
  const Answer failed = call(services, "set_autostart", obj(R"({"enabled":true})"));
  EXPECT_FALSE(failed.ok);
  EXPECT_EQ(failed.error, QStringLiteral("disk full"));
}

// Checks the exact sequence of window operations for each mode. The size is set and the window
// centred before it is shown, and focus comes last.
TEST(NativeCommands, WindowModes) {
  struct Case {
    const char *mode;
    std::optional<platform::Monitor> monitor;
    QStringList ops;
  };
  // Three quarters of the monitor: 1920 x 0.75 = 1440 and 1080 x 0.75 = 810.
  const QStringList medium1080{
      "unmaximize", "setMinSize 960x600", "setResizable 1", "setSize 1440x810", "center", "show", "setFocus"};
  // Without a monitor to measure, a fixed 1200x800 is used; the other steps are the same.
  const QStringList mediumNone{
      "unmaximize", "setMinSize 960x600", "setResizable 1", "setSize 1200x800", "center", "show", "setFocus"};
  // On the 1366x768 monitor three quarters would be 1024.5x576. The width keeps its fraction and
  // the height is raised to the minimum of 600. Mode names are case-sensitive, and an unknown one
  // is answered as a success without touching the window.
  const Case cases[] = {
      {"full",
       platform::Monitor{1920, 1080, 1},
       {"setMinSize 960x600", "setResizable 1", "maximize", "show", "setFocus"}},
      {"medium", platform::Monitor{1920, 1080, 1}, medium1080},
      {"medium", std::nullopt, mediumNone},
      {"medium",
       platform::Monitor{1366, 768, 1},
       {"unmaximize", "setMinSize 960x600", "setResizable 1", "setSize 1024.5x600", "center", "show", "setFocus"}},
      {"Full", platform::Monitor{1920, 1080, 1}, {}},
      {"MEDIUM", platform::Monitor{1920, 1080, 1}, {}},
      {"", platform::Monitor{1920, 1080, 1}, {}},
  };
  for (const Case &c : cases) {
    for (const bool failing : {false, true}) {
      FakeServices services;
      services.monitor = c.monitor;
      RecordingWindow window;
      window.failAll = failing;  // failures are ignored, every step still runs
      const Answer a = call(services, "set_window_mode", QJsonObject{{"mode", QString::fromUtf8(c.mode)}}, &window);
      EXPECT_TRUE(a.ok) << c.mode;
      EXPECT_EQ(a.value, QJsonValue(QJsonValue::Null));
      EXPECT_EQ(window.ops, c.ops) << c.mode << " " << window.ops.join(", ").toStdString();
    }
  }
  FakeServices services;
  RecordingWindow window;
  // The arguments lack `mode` too, yet the error is about the window: the window is checked before
  // the arguments are read.
  const Answer noWindow = call(services, "set_window_mode", obj(R"({})"));
  EXPECT_EQ(noWindow.error, QStringLiteral("current webview is not a WebviewWindow"));
  const Answer badMode = call(services, "set_window_mode", obj(R"({"mode":1})"), &window);
  EXPECT_EQ(badMode.error,
            QStringLiteral(
                "invalid args `mode` for command `set_window_mode`: invalid type: integer `1`, expected a string"));
  // The rejected mode must not have started on the steps.
  EXPECT_TRUE(window.ops.isEmpty());
}

// start_capture clears the running flag, pauses, sets the flag again and hands one job to the
// service. The job carries a generation, and a later start or stop makes that generation out of
// date.
TEST(NativeCommands, StartCaptureHandsOver) {
  struct Case {
    const char *args;
    quint32 sourceId;
    const char *sourceType;
    // A whole number of milliseconds from 1000 / fps, so 30 gives 33 and 60 gives 16. An fps of 0
    // gives the same 1000 as 1, so nothing divides by zero.
    long intervalMs;
    int channel;
    // Zero in a dimension stands for one the page did not name, so the default means that neither
    // was given.
    capture::FrameSize limit = {};
  };
  // The channel may come as an object or as `__CHANNEL__:7` text, and both yield the plain number.
  // 4294967295 is the largest source id that fits. The source type is passed on with its letter
  // case unchanged.
  const Case cases[] = {
      {R"({"sourceId":0,"sourceType":"screen","fps":30,"channel":{"__brivanChannel":3}})", 0, "screen", 33, 3},
      {R"({"sourceId":4294967295,"sourceType":"Screen","fps":0,"channel":"__CHANNEL__:7"})", 4294967295u, "Screen",
       1000, 7},
      {R"({"sourceId":5,"sourceType":"window","fps":1,"channel":{"__brivanChannel":1},"extra":true})", 5, "window",
       1000, 1},
      // An absurd rate is held to the frame-rate bound.
      {R"({"sourceId":5,"sourceType":"window","fps":2000,"channel":{"__brivanChannel":1}})", 5, "window", 16, 1},
      {R"({"sourceId":5,"sourceType":"window","fps":60,"channel":{"__brivanChannel":1}})", 5, "window", 16, 1},
      // The page's canvas size, when it names one; null is the same as leaving it out.
      {R"({"sourceId":0,"sourceType":"screen","fps":30,"channel":{"__brivanChannel":3},"width":1280,"height":720})", 0,
       "screen", 33, 3, {1280, 720}},
      {R"({"sourceId":0,"sourceType":"screen","fps":30,"channel":{"__brivanChannel":3},"width":1920,"height":null})",
       0, "screen", 33, 3, {1920, 0}},
  };
  for (const Case &c : cases) {
    FakeServices services;
    // Set as if a capture were running, so that the clearing during the pause can be seen.
    capture_running.exchange(true);
    const Answer a = call(services, "start_capture", obj(c.args));
    ASSERT_TRUE(a.ok) << a.error.toStdString();
    EXPECT_EQ(a.value, QJsonValue(QJsonValue::Null));
    EXPECT_EQ(services.pauses, 1);
    EXPECT_FALSE(services.runningDuringPause);  // cleared for the whole pause
    EXPECT_TRUE(capture_running.load());        // and set again before the thread starts
    // Must stop the test on failure, because front() on an empty vector is undefined behaviour.
    ASSERT_EQ(services.jobs.size(), 1u);
    const capture::CaptureJob &job = services.jobs.front();
    EXPECT_EQ(job.sourceId, c.sourceId);
    EXPECT_EQ(job.sourceType, QString::fromUtf8(c.sourceType));
    EXPECT_EQ(job.interval.count(), c.intervalMs);
    EXPECT_EQ(job.limit, c.limit) << c.args;
    EXPECT_EQ(services.sinks, std::vector<int>{c.channel});
    // Still current because nothing has started or stopped a capture since this job was made.
    EXPECT_TRUE(capture::isCurrent(job.generation));
  }
  // Two starts on the same services: the first job stays in the list, so both generations can be
  // compared. The second start has to retire the first one.
  FakeServices services;
  call(services, "start_capture",
       obj(R"({"sourceId":0,"sourceType":"screen","fps":30,"channel":{"__brivanChannel":1}})"));
  call(services, "start_capture",
       obj(R"({"sourceId":0,"sourceType":"screen","fps":30,"channel":{"__brivanChannel":2}})"));
  ASSERT_EQ(services.jobs.size(), 2u);
  EXPECT_FALSE(capture::isCurrent(services.jobs[0].generation));
  EXPECT_TRUE(capture::isCurrent(services.jobs[1].generation));
  // A rejected call leaves the running capture alone.
  call(services, "start_capture", obj(R"({"sourceId":0,"sourceType":"screen","fps":30,"channel":9})"));
  EXPECT_TRUE(capture::isCurrent(services.jobs[1].generation));
  // Stopping does two things: it clears the flag and retires the generation. A job from before the
  // stop therefore stays out of date even if a later start sets the flag again.
  EXPECT_TRUE(call(services, "stop_capture").ok);
  EXPECT_FALSE(capture_running.load());
  EXPECT_FALSE(capture::isCurrent(services.jobs[1].generation));
}
