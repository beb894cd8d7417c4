// One argument reader and one set of rejection texts: the host's own commands
// and the framework's commands reject the same input with the same reason.
#include "src/core/command_args.h"
#include "src/core/command_table.h"
#include "src/core/host_flags.h"
#include "src/platform/framework/platform_args.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace brivan;
using platform::CommandCall;

namespace {

class NoServices final : public commands::NativeServices {
 public:
  std::optional<bool> autostartEnabled() override { return false; }
  platform::OpResult setAutostart(bool) override { return std::nullopt; }
  std::optional<platform::Monitor> primaryMonitor() override { return std::nullopt; }
  QString detectRunningGames() override { return QStringLiteral("null"); }
  QString captureSources() override { return QStringLiteral("[]"); }
  std::shared_ptr<capture::FrameSink> openFrameSink(platform::Window *, int) override { return nullptr; }
  bool startCaptureThread(capture::CaptureJob) override { return false; }
  void pause(std::chrono::milliseconds) override {}
};

// A call whose one argument `key` is the JSON text `value` ("" leaves it out,
// "bytes" sends a raw byte payload instead of an object).
CommandCall makeCall(const QString &name, const QString &key, const QString &value, QString *rejection) {
  // The call starts without arguments. With an empty `value` it stays that way, which is how the
  // missing-key rows are made.
  CommandCall call;
  call.name = name;
  // The marker is compared before anything is parsed. Bare `bytes` is not valid JSON, so it cannot
  // clash with a real argument value.
  if (value == QLatin1String("bytes")) {
    call.bytesPayload = true;
  } else if (!value.isEmpty()) {
    // `value` is pasted in as raw JSON, so 1.5 stays a number and a string has to bring its own
    // quotes. Text that does not parse yields an empty object, and the row would then read as a
    // missing key.
    call.args = QJsonDocument::fromJson(QStringLiteral("{\"%1\":%2}").arg(key, value).toUtf8()).object();
  }
  // Both callbacks write through the caller's pointer, so that string has to outlive the call. The
  // marker `<resolved>` keeps an accepted call distinct from one that was not answered, which
  // leaves the string empty.
  call.resolve = [rejection](const QJsonValue &) { *rejection = QStringLiteral("<resolved>"); };
  call.reject = [rejection](const QString &text) { *rejection = text; };
  return call;
}

// The reason a native command gives for `value` under its key.
QString nativeReason(const char *command, const char *key, const QString &value) {
  NoServices services;
  QString rejection;
  CommandCall call = makeCall(QLatin1String(command), QLatin1String(key), value, &rejection);
  // The whole dispatch runs rather than a reader alone, so the text compared is the one the
  // command itself rejects with.
  commands::dispatch(services, call);
  const QString framing = QStringLiteral("invalid args `%1` for command `%2`: ").arg(key, command);
  // Cutting the framing off leaves the bare reason, for example `invalid type: null, expected a
  // boolean`. Any other outcome, `<resolved>` included, gets a prefix that no table row holds, so
  // it fails the comparison and shows up in the message.
  return rejection.startsWith(framing) ? rejection.mid(framing.size()) : QStringLiteral("<unframed> ") + rejection;
}

// ... and a framework command through its reader.
template <typename Reader>
QString frameworkReason(const char *command, const char *key, const QString &value, Reader reader) {
  QString rejection;
  // The call's name carries the plugin prefix while the reader is handed the bare command. The
  // framing below is built from the bare command too, so a text that quoted the prefixed name
  // would come back as unframed.
  CommandCall call = makeCall(QStringLiteral("plugin:window|%1").arg(command), QLatin1String(key), value, &rejection);
  // The test is whether the reader gave a value. On success no rejection text is looked at, and
  // `<read>` stands for the result.
  if (reader(call, QLatin1String(command), QLatin1String(key))) return QStringLiteral("<read>");
  const QString framing = QStringLiteral("invalid args `%1` for command `%2`: ").arg(key, command);
  return rejection.startsWith(framing) ? rejection.mid(framing.size()) : QStringLiteral("<unframed> ") + rejection;
}

}  // namespace

// Each row runs through a native command and a framework reader with the same expected reason, so
// a change of wording on one side alone fails here.
TEST(RejectionTexts, OneTableThroughBothKindsOfCommand) {
  struct Case {
    const char *value;   // JSON text of the argument
    const char *reason;  // {c} the command, {k} the key
  };
  // No row holds a real boolean. The string "true" and the number 1 are refused rather than
  // converted, and whole and fractional numbers are named differently.
  const Case booleans[] = {
      {"", "command {c} missing required key {k}"},
      {"bytes", "command {c} expected a value for key {k} but the IPC call used a bytes payload"},
      {"null", "invalid type: null, expected a boolean"},
      {"1", "invalid type: integer `1`, expected a boolean"},
      {"1.5", "invalid type: floating point `1.5`, expected a boolean"},
      {"-3", "invalid type: integer `-3`, expected a boolean"},
      {"\"true\"", "invalid type: string \"true\", expected a boolean"},
      {"[true]", "invalid type: sequence, expected a boolean"},
      {"{}", "invalid type: map, expected a boolean"},
  };
  const auto expand = [](const char *reason, const char *command, const char *key) {
    // Fills in the two placeholders: for `set_updating` and `updating` the first row becomes
    // `command set_updating missing required key updating`. Reasons without placeholders pass
    // through unchanged.
    return QString::fromUtf8(reason).replace("{c}", QLatin1String(command)).replace("{k}", QLatin1String(key));
  };
  // The flag is process-wide, so its value is noted first instead of assumed. The check after the
  // loop then shows that the rejected `set_updating` calls left it alone.
  const bool before = update_in_progress.load();
  for (const Case &c : booleans) {
    EXPECT_EQ(nativeReason("set_updating", "updating", c.value), expand(c.reason, "set_updating", "updating"))
        << c.value;
    EXPECT_EQ(frameworkReason("set_resizable", "value", c.value, platform::boolArg),
              expand(c.reason, "set_resizable", "value"))
        << c.value;
  }
  EXPECT_EQ(update_in_progress.load(), before);

  // The same check for strings: numbers and booleans are not turned into text, and null is a wrong
  // type rather than a missing key.
  const Case strings[] = {
      {"", "command {c} missing required key {k}"},
      {"null", "invalid type: null, expected a string"},
      {"1", "invalid type: integer `1`, expected a string"},
      {"0.25", "invalid type: floating point `0.25`, expected a string"},
      {"false", "invalid type: boolean `false`, expected a string"},
      {"[]", "invalid type: sequence, expected a string"},
  };
  for (const Case &c : strings) {
    EXPECT_EQ(nativeReason("greet", "name", c.value), expand(c.reason, "greet", "name")) << c.value;
    EXPECT_EQ(frameworkReason("emit", "event", c.value, platform::stringArg), expand(c.reason, "emit", "event"))
        << c.value;
  }

  // Whole numbers: u32 for the host's commands, i32 for the framework's, one wording.
  EXPECT_EQ(nativeReason("start_capture", "sourceId", "1.5"), "invalid type: floating point `1.5`, expected u32");
  // -1 is a whole number but outside u32, so the reason changes from `invalid type` to `invalid
  // value`.
  EXPECT_EQ(nativeReason("start_capture", "sourceId", "-1"), "invalid value: integer `-1`, expected u32");
  EXPECT_EQ(frameworkReason("exit", "code", "1.5", platform::int32Arg),
            "invalid type: floating point `1.5`, expected i32");
  // 3000000000 lies above the i32 maximum of 2147483647, though it would fit in u32. The refusal
  // therefore shows that the signed limit is applied.
  EXPECT_EQ(frameworkReason("exit", "code", "3000000000", platform::int32Arg),
            "invalid value: integer `3000000000`, expected i32");
  // The counterpart of the -1 row above: a negative number is fine for i32.
  EXPECT_EQ(frameworkReason("exit", "code", "-7", platform::int32Arg), "<read>");
}

TEST(ArgReader, ReadsOfAPureObject) {
  // One reader serves the whole test, so the order counts: the reads that succeed must come before
  // the first failing one, because a failure sticks.
  commands::ArgReader args(QJsonDocument::fromJson(R"({"a":"x","n":7,"c":{"__brivanChannel":3},"z":null})").object(),
                           false, QStringLiteral("cmd"));
  EXPECT_EQ(args.string("a"), QStringLiteral("x"));
  // One JSON number satisfies all three numeric reads, since 7 is whole and within both integer
  // ranges.
  EXPECT_EQ(args.u32("n"), 7u);
  EXPECT_EQ(args.i32("n"), 7);
  EXPECT_EQ(args.f64("n"), 7.0);
  EXPECT_EQ(args.channel("c"), 3);
  EXPECT_TRUE(args.has("a"));
  // `has` treats null like an absent key, yet reading the null below reports a wrong type and not
  // a missing key.
  EXPECT_FALSE(args.has("z"));
  EXPECT_FALSE(args.has("absent"));
  // Asking `has` about a null or absent key does not count as a failure.
  EXPECT_FALSE(args.failed());
  EXPECT_FALSE(args.boolean("z"));
  EXPECT_EQ(args.error(), "invalid args `z` for command `cmd`: invalid type: null, expected a boolean");
  // After the first failure every read fails and the first text stays.
  EXPECT_FALSE(args.string("a"));
  EXPECT_EQ(args.error(), "invalid args `z` for command `cmd`: invalid type: null, expected a boolean");
}

TEST(ArgReader, ChannelForms) {
  struct Case {
    const char *json;  // the value of key "c"
    std::optional<int> id;
  };
  // Two forms carry an id: an object with a numeric member and a prefixed string. In the string
  // form leading zeros are accepted, so 007 gives 7, while zero itself, a sign, a space or an
  // empty number is refused. 2147483647 is the largest id, and one more is refused.
  const Case cases[] = {
      {R"({"__brivanChannel":3})", 3},
      {R"("__CHANNEL__:7")", 7},
      {R"("__CHANNEL__:007")", 7},
      {R"("__CHANNEL__:2147483647")", 2147483647},
      {R"("__CHANNEL__:0")", std::nullopt},
      {R"("__CHANNEL__:2147483648")", std::nullopt},
      {R"("__CHANNEL__:+5")", std::nullopt},
      {R"("__CHANNEL__: 5")", std::nullopt},
      {R"("__CHANNEL__:5 ")", std::nullopt},
      {R"("__CHANNEL__:1\u00002")", std::nullopt},  // nothing may follow the digits, not even after a NUL
      {R"("__CHANNEL__:")", std::nullopt},
      {R"("__CHANNEL_")", std::nullopt},
      {R"({"__brivanChannel":1.5})", std::nullopt},
  };
  for (const Case &c : cases) {
    const QJsonObject object = QJsonDocument::fromJson(QStringLiteral("{\"c\":%1}").arg(c.json).toUtf8()).object();
    // JSON that fails to parse would give an empty object, and the rows expecting no id would then
    // pass for the wrong reason.
    ASSERT_TRUE(object.contains("c")) << c.json;
    // A fresh reader for each row, because one refused row would make the later reads fail as
    // well.
    commands::ArgReader args(object, false, QStringLiteral("cmd"));
    EXPECT_EQ(args.channel("c"), c.id) << c.json;
  }
}

TEST(FrameworkArgs, SizesAWindowCanTake) {
  struct Case {
    const char *json;
    std::optional<QSizeF> size;  // nullopt: refused
    const char *reason;          // the reason of a refusal
  };
  // The size may sit at the top level, under `value`, or under a Logical or Physical tag, written
  // as a wrapper or as a `type` member. Zero is a valid side, and 16777215 is the largest one
  // accepted.
  const Case cases[] = {
      {R"({"width":800,"height":600})", QSizeF(800, 600), ""},
      {R"({"value":{"width":580,"height":480}})", QSizeF(580, 480), ""},
      {R"({"value":{"Logical":{"width":580,"height":480}}})", QSizeF(580, 480), ""},
      {R"({"value":{"Physical":{"width":1160,"height":960}}})", QSizeF(580, 480), ""},
      {R"({"value":{"type":"Physical","width":1160,"height":960}})", QSizeF(580, 480), ""},
      {R"({"value":{"width":16777215,"height":0}})", QSizeF(16777215, 0), ""},
      {R"({})", std::nullopt, "expected a size with a non-negative width and height"},
      {R"({"value":{"width":-1,"height":480}})", std::nullopt, "expected a size with a non-negative width and height"},
      {R"({"value":7})", std::nullopt, "expected a size"},
      // Beyond what a window takes (rounding it to pixels would not even be defined).
      {R"({"value":{"width":1e300,"height":480}})", std::nullopt,
       "expected a size no larger than 16777215 by 16777215"},
      {R"({"value":{"width":580,"height":16777216}})", std::nullopt,
       "expected a size no larger than 16777215 by 16777215"},
  };
  for (const Case &c : cases) {
    QString rejection;
    CommandCall call;
    call.args = QJsonDocument::fromJson(c.json).object();
    call.resolve = [&rejection](const QJsonValue &) { rejection = QStringLiteral("<resolved>"); };
    call.reject = [&rejection](const QString &text) { rejection = text; };
    bool none = false;
    // 2.0 is the scale factor. Physical sizes are divided by it, so 1160 by 960 becomes 580 by
    // 480, while untagged and Logical sizes stay as they are.
    const auto size = platform::sizeArg(call, QStringLiteral("set_size"), 2.0, false, &none);
    EXPECT_EQ(size, c.size) << c.json;
    if (!c.size) {
      // The reason names the key `value` even for the empty object, which has no such key.
      EXPECT_EQ(rejection, QStringLiteral("invalid args `value` for command `set_size`: %1").arg(c.reason)) << c.json;
    } else {
      // An accepted size leaves the string empty, which shows that the reader called neither
      // callback; answering is left to its caller.
      EXPECT_TRUE(rejection.isEmpty()) << c.json;
    }
  }
}
