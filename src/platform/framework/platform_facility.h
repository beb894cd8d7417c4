#pragma once

#include "src/core/platform_types.h"

#include <QString>

namespace brivan::platform {

// A desktop facility (opener, URL scheme, single instance, notifications,
// updater, process, start at login). Registered once with the builder; its
// setup runs while the application is built, in registration order; the page
// reaches it through framework commands "plugin:<id>|<command>".
class Facility {
 public:
  virtual ~Facility() = default;

  [[nodiscard]] virtual QString id() const = 0;

  // Runs while the application is built, before any window exists.
  virtual void setup(App &app) { (void)app; }

  // Runs once the first window exists and its page is on its way: set-up work
  // that the first page need not wait for belongs here, off the start-up path.
  virtual void started(App &app) { (void)app; }

  // A framework command the capability let through. The default answers that
  // this platform cannot carry it out.
  virtual void handle(const QString &command, CommandCall &call);

  // Script injected into every page of the app before its own scripts run.
  [[nodiscard]] virtual QString pageScript() const { return {}; }
};

// The text of a granted command that this platform cannot carry out.
QString unsupportedCommandText(const QString &key);

}  // namespace brivan::platform
