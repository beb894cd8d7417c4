#include "src/core/host_flags.h"
#include "src/platform/framework/platform_app.h"
#include "src/platform/framework/platform_args.h"
#include "src/platform/framework/platform_bridge.h"
#include "src/platform/framework/platform_facilities.h"
#include "src/platform/framework/platform_webview_window.h"
#include "src/platform/updater/platform_update_release.h"
#include "src/platform/updater/platform_update_signature.h"
#include "src/platform/updater/platform_update_texts.h"
#include "src/platform/updater/platform_update_transport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslConfiguration>
#include <QStandardPaths>
#include <QTimer>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

extern char **environ;

namespace brivan::platform {
namespace {

using namespace update;

// How often the end of an install is looked for.
constexpr int kInstallPollMs = 100;

constexpr qint64 kMaxDescriptionBytes = 1024 * 1024;
constexpr qint64 kMaxInstallerBytes = qint64(1) << 30;
// A check that has no whole answer by then has failed: the start-up splash
// waits for it, and must not wait long.
constexpr int kCheckTimeoutMs = 10'000;
constexpr int kDownloadStallTimeoutMs = 60'000;
constexpr int kMaxRedirects = 5;

QString text(const char *t) {
  return QString::fromUtf8(t);
}

// One GET under the transport rule: certificate verification on, every redirect
// checked against the rule, at most `maxBytes` of body.
struct FetchHandlers {
  // Once, when the first body bytes of a 2xx answer arrive (or at its end when it has none).
  std::function<void(std::optional<qint64> contentLength)> started;
  std::function<void(const QByteArray &chunk)> chunk;
  // At the end: the HTTP status (0 without an answer) and the failure text, if any.
  std::function<void(int status, const std::optional<QString> &failure)> done;
};

struct FetchLimits {
  qint64 maxBytes;
  int timeoutMs;            // without a byte for this long, the request fails
  int deadlineMs;           // the whole exchange must end by then; 0: no deadline
  const char *networkText;  // "%1" is the network error
  const char *tooLargeText;
};

void fetch(QNetworkAccessManager &net, const QUrl &url, const TransportRule &rule, const FetchLimits &limits,
           FetchHandlers handlers) {
  if (const auto refused = refuseAddress(url, rule)) return handlers.done(0, refused);

  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
  request.setMaximumRedirectsAllowed(kMaxRedirects);
  request.setTransferTimeout(limits.timeoutMs);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
  request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
  request.setHeader(QNetworkRequest::UserAgentHeader,
                    QStringLiteral("Brivan/%1 (%2-%3)")
                        .arg(QString::fromUtf8(config::kVersion), currentTarget().os, currentTarget().arch));
  request.setRawHeader("Accept", "application/json, application/octet-stream");
  // Byte counts of the progress events are the bytes on the wire.
  request.setRawHeader("Accept-Encoding", "identity");
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
  tls.setProtocol(QSsl::TlsV1_2OrLater);
  request.setSslConfiguration(tls);

  QNetworkReply *reply = net.get(request);
  struct State {
    std::optional<QString> failure;
    bool started = false;
    qint64 received = 0;
  };
  auto state = std::make_shared<State>();
  const auto status = [reply] { return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); };
  const auto fail = [reply, state](const QString &why) {
    if (!state->failure) state->failure = why;
    reply->abort();
  };
  if (limits.deadlineMs > 0) {
    QTimer::singleShot(limits.deadlineMs, reply, [fail, limits] {
      fail(text(limits.networkText).arg(QStringLiteral("no answer within %1 s").arg(limits.deadlineMs / 1000)));
    });
  }
  // An announced length beyond the limit fails before the body is taken.
  QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, status, fail, limits] {
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    const int code = status();
    if (code >= 200 && code <= 299 && length.isValid() && length.toLongLong() > limits.maxBytes) {
      fail(text(limits.tooLargeText));
    }
  });

  QObject::connect(reply, &QNetworkReply::redirected, reply, [reply, rule, fail](const QUrl &target) {
    if (refuseAddress(target, rule)) {
      return fail(text(texts::kRedirectRefused).arg(target.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)));
    }
    emit reply->redirectAllowed();
  });
  // Ignoring certificate errors is never done: a failed verification ends the request.
  QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, state, status, fail, handlers, limits] {
    const QByteArray bytes = reply->readAll();
    const int code = status();
    if (state->failure || code < 200 || code > 299) return;
    state->received += bytes.size();
    if (state->received > limits.maxBytes) return fail(text(limits.tooLargeText));
    if (!state->started) {
      state->started = true;
      const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
      handlers.started(length.isValid() ? std::optional<qint64>(length.toLongLong()) : std::nullopt);
    }
    if (!bytes.isEmpty()) handlers.chunk(bytes);
  });
  QObject::connect(reply, &QNetworkReply::finished, reply, [reply, state, status, handlers, limits] {
    reply->deleteLater();
    const int code = status();
    if (state->failure) return handlers.done(code, state->failure);
    if (code == 0 && reply->error() != QNetworkReply::NoError) {
      return handlers.done(0, text(limits.networkText).arg(reply->errorString()));
    }
    if (code >= 200 && code <= 299 && !state->started) {
      state->started = true;
      handlers.started(std::nullopt);
    }
    handlers.done(code, std::nullopt);
  });
}

// Writes the installer into a new directory only this user can enter, as a file
// only this user can read, write and run.
std::variant<QString, QString> writePrivateInstaller(const QByteArray &bytes, const QString &version) {
  const auto failed = [](const QString &why) { return std::variant<QString, QString>(std::in_place_index<1>, why); };
  const QString base = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
  QByteArray dirTemplate = QDir(base).filePath(QStringLiteral("brivan-update-XXXXXX")).toLocal8Bit();
  if (!::mkdtemp(dirTemplate.data()))
    return failed(text(texts::kWriteFailed).arg(QString::fromLocal8Bit(std::strerror(errno))));
  const QString path =
      QDir(QString::fromLocal8Bit(dirTemplate)).filePath(QStringLiteral("brivan-installer-") + version);
  const int fd = ::open(path.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRWXU);
  if (fd < 0) return failed(text(texts::kWriteFailed).arg(QString::fromLocal8Bit(std::strerror(errno))));
  qint64 written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int error = errno;
      ::close(fd);
      return failed(text(texts::kWriteFailed).arg(QString::fromLocal8Bit(std::strerror(error))));
    }
    written += n;
  }
  const bool synced = ::fsync(fd) == 0;
  if (::close(fd) != 0 || !synced) {
    return failed(text(texts::kWriteFailed).arg(QString::fromLocal8Bit(std::strerror(errno))));
  }
  return std::variant<QString, QString>(std::in_place_index<0>, path);
}

// Whether the system can run the file as a program: a native executable or a
// script that names its interpreter. Anything else would be taken for a shell
// script by the runner below.
bool looksRunnable(const QByteArray &bytes) {
  return bytes.startsWith("\x7f" "ELF") || bytes.startsWith("#!");
}

// Runs the installer ($1) from its own directory and ends with its status. When
// the app that started it ($2, its parent) has ended meanwhile and the install
// succeeded, the new version starts in its place (the rest of the arguments).
// The parent is read afresh: once the app has ended, the runner has another.
constexpr const char *kInstallRunner = R"sh(cd "${1%/*}" || exit 127
"$1"
status=$?
if [ "$status" -eq 0 ] && [ "$(cut -d' ' -f4 /proc/$$/stat)" != "$2" ]; then
  shift 2
  exec "$@"
fi
exit "$status"
)sh";

// Starts the runner in a session and process group of its own, so that the
// install goes on when the app ends, is killed, or its group is signalled.
// Answers its pid, or -1 with errno set.
pid_t startDetachedInstall(const QString &installer) {
  std::vector<std::string> command{"/bin/sh", "-c", kInstallRunner, "brivan-update", installer.toStdString(),
                                   std::to_string(::getpid()), QCoreApplication::applicationFilePath().toStdString()};
  for (const QString &argument : QCoreApplication::arguments().mid(1)) command.push_back(argument.toStdString());
  std::vector<char *> argv;
  for (std::string &part : command) argv.push_back(part.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  for (int fd : {0, 1, 2}) posix_spawn_file_actions_addopen(&files, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
  // Nothing else of the app's is handed on: a socket it listens on would stay
  // taken for the version the runner starts.
  posix_spawn_file_actions_addclosefrom_np(&files, 3);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attr, &none);
  sigset_t all;
  sigfillset(&all);
  posix_spawnattr_setsigdefault(&attr, &all);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, argv[0], &files, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&files);
  if (rc != 0) {
    errno = rc;
    return -1;
  }
  return pid;
}

class UpdaterFacility final : public Facility {
 public:
  [[nodiscard]] QString id() const override { return QStringLiteral("updater"); }

  void setup(App &app) override {
    app_ = &app;
    net_ = new QNetworkAccessManager(&app.qt());
    const config::UpdaterConfig &updater = app.context().config->updater;
    rule_ = TransportRule{QUrl(updater.endpoint), updater.allowInsecureLoopback};
  }

  void handle(const QString &command, CommandCall &call) override {
    using Op = void (UpdaterFacility::*)(CommandCall &);
    static const std::map<QString, Op> table = {
        {QStringLiteral("check"), &UpdaterFacility::check},
        {QStringLiteral("download"), &UpdaterFacility::download},
        {QStringLiteral("install"), &UpdaterFacility::install},
        {QStringLiteral("download_and_install"), &UpdaterFacility::downloadAndInstall},
    };
    const auto it = table.find(command);
    if (it == table.end()) return Facility::handle(command, call);
    (this->*(it->second))(call);
  }

 private:
  struct Checked {
    int rid = 0;
    Release release;
  };
  struct Downloaded {
    int rid = 0;
    Release release;
    QByteArray bytes;
  };
  // Sends progress events to the page that asked for them.
  struct Progress {
    QPointer<WebviewWindow> window;
    int channel = 0;
    void send(const char *event, const QJsonObject &data) const {
      if (window) window->bridge().sendChannel(channel, QJsonObject{{"event", event}, {"data", data}});
    }
  };

  const config::UpdaterConfig &settings() const { return app_->context().config->updater; }

  // Whether this build can verify what it would install.
  [[nodiscard]] bool hasUsableKey() const { return parsePublicKey(settings().pubkey).index() == 0; }

  // Forgets the checked and any downloaded update; a download under way drops
  // its bytes when it completes.
  void withdraw() {
    checked_.reset();
    downloaded_.reset();
  }

  void check(CommandCall &call) {
    // A build without a usable key could never verify an update, so it offers
    // none, downloads nothing and does not even ask.
    if (!hasUsableKey()) {
      withdraw();
      return call.resolve(QJsonValue::Null);
    }
    auto body = std::make_shared<QByteArray>();
    const FetchLimits limits{kMaxDescriptionBytes, kCheckTimeoutMs, kCheckTimeoutMs, texts::kCheckNetwork,
                             texts::kCheckTooLarge};
    fetch(*net_, QUrl(settings().endpoint), rule_, limits,
          {[](std::optional<qint64>) {}, [body](const QByteArray &chunk) { *body += chunk; },
           [this, call, body](int status, const std::optional<QString> &failure) {
             if (failure) return call.reject(*failure);
             CheckOutcome outcome =
                 interpretCheckAnswer(status, *body, QString::fromUtf8(config::kVersion), currentTarget());
             if (auto *bad = std::get_if<CheckFailure>(&outcome)) return call.reject(bad->reason);
             // A withdrawn update is not installed either.
             if (std::holds_alternative<NoUpdate>(outcome)) {
               withdraw();
               return call.resolve(QJsonValue::Null);
             }
             const Release &release = std::get<Release>(outcome);
             if (const auto refused = refuseAddress(release.installerUrl, rule_)) return call.reject(*refused);
             checked_ = Checked{++lastRid_, release};
             call.resolve(QJsonObject{
                 {"rid", checked_->rid},
                 {"currentVersion", QString::fromUtf8(config::kVersion)},
                 {"version", release.version},
                 {"date", release.publishedAt.isEmpty() ? QJsonValue() : QJsonValue(release.publishedAt)},
                 {"body", release.hasNotes ? QJsonValue(release.notes) : QJsonValue()},
             });
           }});
  }

  // The update a download acts on: the last checked one, or the one `rid` names.
  std::optional<Checked> requestedUpdate(CommandCall &call) const {
    const QJsonValue rid = call.args.value(QStringLiteral("rid"));
    if (!checked_ || (rid.isDouble() && rid.toInt() != checked_->rid)) return std::nullopt;
    return checked_;
  }

  std::optional<Progress> progressChannel(CommandCall &call, const QString &command) const {
    const std::optional<int> id = channelArg(call, command, QStringLiteral("onEvent"));
    if (!id) return std::nullopt;
    auto *window = dynamic_cast<WebviewWindow *>(call.window);
    if (!window) window = app_->webviewWindow(QStringLiteral("main"));
    return Progress{window, *id};
  }

  void download(CommandCall &call) { startDownload(call, QStringLiteral("download"), false); }
  void downloadAndInstall(CommandCall &call) { startDownload(call, QStringLiteral("download_and_install"), true); }

  void startDownload(CommandCall &call, const QString &command, bool installAfter) {
    const auto progress = progressChannel(call, command);
    if (!progress) return;
    if (busy_) return call.reject(text(texts::kBusy));
    const auto update = requestedUpdate(call);
    if (!update) return call.reject(text(texts::kNoCheckedUpdate));
    const Release release = update->release;
    if (release.size && *release.size > kMaxInstallerBytes) return call.reject(text(texts::kDownloadTooLarge));
    busy_ = true;
    downloaded_.reset();
    // Past the announced size the installer is not the one announced; without
    // one, past the largest installer taken it is too large.
    const qint64 limit = release.size ? *release.size : kMaxInstallerBytes;
    auto bytes = std::make_shared<QByteArray>();
    const FetchLimits limits{limit, kDownloadStallTimeoutMs, 0, texts::kDownloadNetwork,
                             release.size ? texts::kDownloadSize : texts::kDownloadTooLarge};
    fetch(*net_, release.installerUrl, rule_, limits,
          {[progress](std::optional<qint64> length) {
             QJsonObject data;
             if (length) data.insert(QStringLiteral("contentLength"), static_cast<double>(*length));
             progress->send("Started", data);
           },
           [progress, bytes](const QByteArray &chunk) {
             *bytes += chunk;
             progress->send("Progress", QJsonObject{{"chunkLength", static_cast<double>(chunk.size())}});
           },
           [this, call, progress, bytes, release, rid = update->rid, installAfter](
               int status, const std::optional<QString> &failure) mutable {
             busy_ = false;
             if (failure) return call.reject(*failure);
             if (status < 200 || status > 299) return call.reject(text(texts::kDownloadStatus).arg(status));
             // A check answered "no update" (or another update) meanwhile: the bytes go.
             if (!checked_ || checked_->rid != rid) return call.reject(text(texts::kWithdrawn));
             if (release.size && bytes->size() != *release.size) return call.reject(text(texts::kDownloadSize));
             progress->send("Finished", QJsonObject{});
             // Nothing is kept, let alone run, unless it carries the build key's signature.
             if (const auto bad = verifyWithSetting(settings().pubkey, release.signature, *bytes)) {
               return call.reject(*bad);
             }
             downloaded_ = Downloaded{rid, release, *bytes};
             if (!installAfter) return call.resolve(QJsonValue::Null);
             busy_ = true;
             runInstaller(call);
           }});
  }

  // A refused install touches nothing: a download or an install under way
  // keeps its busy guard, and the update flag stays as the page set it.
  void install(CommandCall &call) {
    const QJsonValue rid = call.args.value(QStringLiteral("rid"));
    if (busy_) return call.reject(text(texts::kBusy));
    if (!downloaded_ || (rid.isDouble() && rid.toInt() != downloaded_->rid)) {
      return call.reject(text(texts::kNothingDownloaded));
    }
    busy_ = true;
    runInstaller(call);
  }

  // Verifies the downloaded installer again, writes it to a private file and
  // runs it. Once it has installed the update, the process ends and starts
  // again, now the new version.
  void runInstaller(CommandCall &call) {
    const Downloaded update = *downloaded_;
    if (const auto bad = verifyWithSetting(settings().pubkey, update.release.signature, update.bytes)) {
      return failInstall(call, *bad);
    }
    auto written = writePrivateInstaller(update.bytes, update.release.version);
    if (written.index() == 1) return failInstall(call, std::get<1>(written));
    const QString path = std::get<0>(written);
    const auto discard = [path] {
      QFile::remove(path);
      QDir().rmdir(QFileInfo(path).absolutePath());
    };
    if (!looksRunnable(update.bytes)) {
      discard();
      return failInstall(call, text(texts::kStartFailed));
    }
    const pid_t runner = startDetachedInstall(path);
    if (runner < 0) {
      discard();
      return failInstall(call, text(texts::kStartFailed));
    }
    // The runner is this process's child in a session of its own: its end is
    // polled for here, without a thread that could outlive the event loop.
    auto *poll = new QTimer(&app_->qt());
    poll->setInterval(kInstallPollMs);
    QObject::connect(poll, &QTimer::timeout, poll, [this, call, poll, runner]() mutable {
      int status = 0;
      const pid_t done = ::waitpid(runner, &status, WNOHANG);
      if (done == 0 || (done < 0 && errno == EINTR)) return;
      poll->stop();
      poll->deleteLater();
      if (done < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        const int shown = done > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return failInstall(call, text(texts::kInstallFailed).arg(shown));
      }
      if (!arrangeRestart()) return failInstall(call, text(texts::kRestartFailed));
      call.resolve(QJsonValue::Null);
      app_->exit(0);
    });
    poll->start();
  }

  // A failed install leaves the application as before it started: closing the
  // window hides it to the tray again and another attempt may follow.
  void failInstall(CommandCall &call, const QString &why) {
    busy_ = false;
    update_in_progress.store(false);
    call.reject(why);
  }

  App *app_ = nullptr;
  QNetworkAccessManager *net_ = nullptr;
  TransportRule rule_;
  std::optional<Checked> checked_;
  std::optional<Downloaded> downloaded_;
  int lastRid_ = 0;
  bool busy_ = false;  // a download or an install is under way
};

}  // namespace

std::unique_ptr<Facility> makeUpdaterFacility() {
  return std::make_unique<UpdaterFacility>();
}

}  // namespace brivan::platform
