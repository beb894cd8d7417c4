// The framework commands' argument readers (the host's one reader behind
// them), called with arguments of any shape. Input: the arguments object as
// JSON text; every reader is tried on every key it holds and on a few it may
// lack, as JSON and as a raw byte payload.
//
// Rules: a reader answers a value exactly when the argument is of its type
// (told apart here without the code under test), and then answers nothing to
// the page; otherwise it rejects the call once, with the invalid-arguments
// text for that key and command. After a first failure every later read of
// the same call fails and keeps the first text. A size it reads is one the
// window can take: finite, not negative, whole pixels once rounded.
#include "src/core/command_args.h"
#include "src/platform/framework/platform_args.h"
#include "src/platform/notifications/platform_notification.h"
#include "tests/fuzz/fuzz_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSize>

#include <cmath>

using namespace brivan;
using platform::CommandCall;

namespace {

const QString kCommand = QStringLiteral("set_size");

struct Answers {
  int resolved = 0;
  int rejected = 0;
  QString error;
};

CommandCall makeCall(const QJsonObject &args, bool bytes, Answers &answers) {
  CommandCall call;
  call.name = QStringLiteral("plugin:window|set_size");
  call.args = args;
  call.bytesPayload = bytes;
  call.resolve = [&answers](const QJsonValue &) { ++answers.resolved; };
  call.reject = [&answers](const QString &text) {
    ++answers.rejected;
    answers.error = text;
  };
  return call;
}

bool whole(const QJsonValue &v, double min, double max) {
  const double d = v.toDouble();
  return v.isDouble() && std::isfinite(d) && std::floor(d) == d && d >= min && d <= max;
}

std::optional<int> channelOf(const QJsonValue &v) {
  if (v.isObject()) {
    const QJsonValue id = v.toObject().value(QStringLiteral("__brivanChannel"));
    return whole(id, 1, 2147483647.0) ? std::optional<int>(static_cast<int>(id.toDouble())) : std::nullopt;
  }
  const QString prefix = QStringLiteral("__CHANNEL__:");
  const QString text = v.toString();
  if (!v.isString() || !text.startsWith(prefix) || text.size() == prefix.size()) return std::nullopt;
  qint64 n = 0;
  for (const QChar c : text.mid(prefix.size())) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    n = std::min<qint64>(n * 10 + (c.unicode() - '0'), qint64(1) << 40);
  }
  return n >= 1 && n <= 2147483647 ? std::optional<int>(static_cast<int>(n)) : std::nullopt;
}

// One reader through the framework's entry, checked against what it should read.
template <typename T, typename Read>
void checkReader(const QJsonObject &args, bool bytes, const QString &key, Read read, bool expected,
                 const std::function<bool(const T &)> &sameValue) {
  Answers answers;
  CommandCall call = makeCall(args, bytes, answers);
  const std::optional<T> got = read(call, kCommand, key);
  FUZZ_RULE(answers.resolved == 0);
  FUZZ_RULE(got.has_value() == (expected && !bytes && args.contains(key)));
  if (got) {
    FUZZ_RULE(answers.rejected == 0);
    FUZZ_RULE(sameValue(*got));
  } else {
    FUZZ_RULE(answers.rejected == 1);
    FUZZ_RULE(answers.error.startsWith(QStringLiteral("invalid args `%1` for command `%2`: ").arg(key, kCommand)));
  }
}

void checkKey(const QJsonObject &args, bool bytes, const QString &key) {
  const QJsonValue v = args.value(key);
  checkReader<QJsonValue>(args, bytes, key, platform::requireArg, true,
                          [&](const QJsonValue &got) { return got == v; });
  checkReader<QString>(args, bytes, key, platform::stringArg, v.isString(),
                       [&](const QString &got) { return got == v.toString(); });
  checkReader<bool>(args, bytes, key, platform::boolArg, v.isBool(), [&](bool got) { return got == v.toBool(); });
  checkReader<double>(args, bytes, key, platform::numberArg, v.isDouble() && std::isfinite(v.toDouble()),
                      [&](double got) { return got == v.toDouble(); });
  checkReader<qint32>(args, bytes, key, platform::int32Arg, whole(v, -2147483648.0, 2147483647.0),
                      [&](qint32 got) { return got == static_cast<qint32>(v.toDouble()); });
  checkReader<int>(args, bytes, key, platform::channelArg, channelOf(v).has_value(),
                   [&](int got) { return got == channelOf(v); });
}

// Several reads of one call, as a handler makes them: the first failure stays.
void checkSequence(const QJsonObject &args) {
  commands::ArgReader reader(args, false, kCommand);
  QString first;
  for (auto it = args.begin(); it != args.end(); ++it) {
    const bool ok = reader.string(it.key()).has_value();
    if (!ok && first.isEmpty()) first = reader.error();
    if (!first.isEmpty()) {
      FUZZ_RULE(!ok);
      FUZZ_RULE(reader.error() == first);
    }
  }
}

void checkSize(const QJsonObject &args, bool bytes, double scale, bool allowNone) {
  Answers answers;
  CommandCall call = makeCall(args, bytes, answers);
  bool none = false;
  const std::optional<QSizeF> size = platform::sizeArg(call, kCommand, scale, allowNone, &none);
  FUZZ_RULE(answers.resolved == 0);
  FUZZ_RULE(size.has_value() == (answers.rejected == 0));
  if (!size) {
    FUZZ_RULE(answers.rejected == 1);
    FUZZ_RULE(answers.error.startsWith(QStringLiteral("invalid args `value` for command `set_size`: ")));
    return;
  }
  FUZZ_RULE(!bytes);
  if (none) {
    FUZZ_RULE(allowNone && args.value(QStringLiteral("value")).isNull());
    return;
  }
  FUZZ_RULE(std::isfinite(size->width()) && std::isfinite(size->height()));
  FUZZ_RULE(size->width() >= 0 && size->height() >= 0);
  // As the window applies it.
  const QSize pixels(qRound(size->width()), qRound(size->height()));
  FUZZ_RULE(pixels.width() >= 0 && pixels.height() >= 0);
}

void checkPaths(const QJsonObject &args, bool bytes) {
  Answers answers;
  CommandCall call = makeCall(args, bytes, answers);
  const std::optional<QStringList> paths = platform::pathsArg(call, QStringLiteral("join"));
  const QJsonValue v = args.value(QStringLiteral("paths"));
  bool strings = v.isArray();
  for (const QJsonValue &p : v.toArray()) strings = strings && p.isString();
  FUZZ_RULE(paths.has_value() == (strings && !bytes));
  FUZZ_RULE(answers.resolved == 0 && answers.rejected == (paths ? 0 : 1));
  if (paths) FUZZ_RULE(paths->size() == v.toArray().size());
}

void checkNotification(const QJsonObject &args) {
  QString reason;
  const auto request = platform::readNotificationRequest(args, &reason);
  const QJsonObject options = args.value(QStringLiteral("options")).toObject();
  if (!request) {
    FUZZ_RULE(!reason.isEmpty());
    return;
  }
  FUZZ_RULE(args.value(QStringLiteral("options")).isObject());
  FUZZ_RULE(!request->title.isEmpty() && request->title == options.value(QStringLiteral("title")).toString());
  for (const auto &[key, value] :
       {std::pair{QStringLiteral("body"), request->body}, std::pair{QStringLiteral("icon"), request->icon}}) {
    const QJsonValue given = options.value(key);
    FUZZ_RULE(given.isString() ? value == given.toString() : (given.isNull() || given.isUndefined()));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QJsonDocument doc = QJsonDocument::fromJson(brivan::fuzz::bytes(data, size));
  const QJsonObject args = doc.isObject() ? doc.object() : QJsonObject();

  QStringList keys = args.keys();
  keys << QStringLiteral("value") << QStringLiteral("missing");
  for (const QString &key : keys) {
    checkKey(args, false, key);
    checkKey(args, true, key);
  }
  checkSequence(args);
  for (const double scale : {1.0, 1.5, 0.5, 0.0}) {
    checkSize(args, false, scale, false);
    checkSize(args, false, scale, true);
  }
  checkSize(args, true, 1.0, true);
  checkPaths(args, false);
  checkPaths(args, true);
  checkNotification(args);
  return 0;
}
