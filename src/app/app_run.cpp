/*
 * Brings the process up and runs it until the event loop ends. host_main sets the web view's
 * environment variable, then run loads ".env", registers facilities and callbacks on a builder,
 * has the context made on a short-lived thread with a large stack, and builds the app from both.
 * Handlers that need the app itself are attached between building it and entering the loop. A
 * failed step that run or host_main checks ends the process through fatal.
 */
#include "src/app/app_run.h"

#include "config/capability.h"
#include "config/default_icon.h"
#include "src/app/native_commands.h"
#include "src/app/setup_host.h"
#include "src/app/tray.h"
#include "src/app/window_behaviour.h"
#include "src/core/capture/capture_threads.h"
#include "src/core/dotenv.h"
#include "src/platform/framework/platform_builtins.h"
#include "src/platform/framework/platform_facilities.h"
#include "src/platform/framework/platform_frame_socket.h"

#include <QApplication>

#include <pthread.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace brivan {
namespace {

// 8388608 bytes. The error text in run names this size too, so change both together.
constexpr std::size_t kContextStackSize = 8 * 1024 * 1024;

// _Exit runs no destructors or exit handlers and need not flush streams, hence the explicit flush.
[[noreturn]] void fatal(const QString &message) {
  std::fprintf(stderr, "%s\n", qPrintable(message));
  std::fflush(stderr);
  std::_Exit(101);
}

void *contextThreadMain(void *arg) {
  (*static_cast<const std::function<void()> *>(arg))();
  return nullptr;
}

}  // namespace

// The work is passed by address, not copied. The join keeps the caller here until it has finished,
// so the work may write to the caller's locals and they can be read afterwards without a lock. On
// false the work never ran.
bool runOnContextThread(const std::function<void()> &work, QString *error) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  int rc = pthread_attr_setstacksize(&attr, kContextStackSize);
  pthread_t thread{};
  if (rc == 0) rc = pthread_create(&thread, &attr, contextThreadMain, const_cast<std::function<void()> *>(&work));
  pthread_attr_destroy(&attr);
  // pthread calls return the error number instead of setting errno, so the reason comes from rc.
  if (rc != 0) {
    if (error) *error = QString::fromLocal8Bit(std::strerror(rc));
    return false;
  }
  // Linux allows 15 characters in a thread name; this one has 14. The handle stays valid even if
  // the work is already done, because the thread is not yet joined.
  pthread_setname_np(thread, "brivan-context");
  pthread_join(thread, nullptr);
  return true;
}

// The context keeps a pointer to the asset table, so the table must outlive it.
std::optional<platform::AppContext> build_app_context(const platform::AssetTable &assets, QString *error) {
  platform::AppContext context;
  context.config = &config::applicationConfig();
  context.assets = &assets;
  context.defaultWindowIcon = config::defaultWindowIcon();
  context.capability = &config::capabilityAllows;
  if (!platform::findAsset(assets, "/index.html")) {
    if (error) *error = QStringLiteral("the embedded bundle has no /index.html");
    return std::nullopt;
  }
  return context;
}

void run(int argc, char **argv) {
  dotenv::loadFromWorkingDirectory();

  platform::Builder builder;
  builder.plugin(platform::makeOpenerFacility())
      .plugin(platform::makeDeepLinkFacility(config::applicationConfig().deepLinkSchemes))
      .plugin(platform::makeSingleInstanceFacility(&on_second_instance))
      .plugin(platform::makeNotificationFacility())
      .plugin(platform::makeUpdaterFacility())
      .plugin(platform::makeProcessFacility())
      .plugin(platform::makeAutostartFacility({QString::fromLatin1(kAutostartArgument)}))
      // The loopback channel for capture frames; its address goes into the page policy.
      .plugin(platform::makeFrameSocketFacility());
  builder.setup(&setup_host);
  builder.invokeHandler(&dispatch_native_command);
  builder.onWindowEvent(&handle_window_event);

  const platform::AssetTable &assets = platform::embeddedAssets();
  std::optional<platform::AppContext> context;
  QString contextError;
  QString threadError;
  // Two errors are kept apart: threadError when the thread could not start, contextError when it
  // ran but produced no context.
  if (!runOnContextThread([&] { context = build_app_context(assets, &contextError); }, &threadError)) {
    fatal(QStringLiteral("unable to create thread with 8MiB stack: ") + threadError);
  }
  if (!context) {
    std::fprintf(stderr, "context thread: %s\n", qPrintable(contextError));
    fatal(QStringLiteral("failed to build the Brivan platform context"));
  }

  QString buildError;
  std::unique_ptr<platform::App> app = builder.build(argc, argv, std::move(*context), &buildError);
  if (!app) fatal(QStringLiteral("error while running the Brivan platform application: ") + buildError);
  app->setBuiltinHandler(&platform::handleBuiltinCommand);
  // An ending signal quits the way the tray's "Quit" does: the pages end their
  // call and leave their room before the process goes.
  app->setEndRequestHandler([target = app.get()] { request_quit(*target); });
  // However the loop ends (Quit, a signal, an update), no capture thread
  // outlives it.
  QObject::connect(&app->qt(), &QCoreApplication::aboutToQuit, [] { capture::stopCaptureThreads(); });
  // run is declared [[noreturn]], so this call has to end the process itself; clean-up belongs in
  // the aboutToQuit handler above, not after this line.
  app->run();
}

void host_main(int argc, char **argv) {
  // The 1 replaces a value inherited from the shell. This comes before run creates a thread, since
  // changing the environment while another thread reads it is a race.
  if (::setenv(kWebviewArgumentsVariable, kWebviewArguments, 1) != 0) {
    fatal(QStringLiteral("failed to set environment variable %1 to \"%2\": %3")
              .arg(QLatin1String(kWebviewArgumentsVariable), QLatin1String(kWebviewArguments),
                   QString::fromLocal8Bit(std::strerror(errno))));
  }
  run(argc, argv);
}

}  // namespace brivan
