#pragma once

#include "src/platform/framework/platform_facility.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace brivan::platform {

// The seven desktop facilities, registered once each by the assembly routine.

// Opens addresses and paths in the system's default programs.
std::unique_ptr<Facility> makeOpenerFacility();

// The URL scheme: links of the process's own arguments and the current-link list.
std::unique_ptr<Facility> makeDeepLinkFacility(QStringList schemes);

// One instance per user. A second launch hands over its working directory and
// arguments and ends; the first receives them here, on the main thread.
using SecondInstanceHandler = std::function<void(App &, const QStringList &arguments, const QString &workingDir)>;
std::unique_ptr<Facility> makeSingleInstanceFacility(SecondInstanceHandler handler);

// Desktop notifications.
std::unique_ptr<Facility> makeNotificationFacility();

// Update check, download, signature check and installation.
std::unique_ptr<Facility> makeUpdaterFacility();

// Exit and restart of the process.
std::unique_ptr<Facility> makeProcessFacility();

// Makes the process start again, with its own arguments, once it has ended; false
// when that cannot be arranged. Used by the restart command and after an update.
bool arrangeRestart();

// Start at login, launching with `arguments`.
std::unique_ptr<Facility> makeAutostartFacility(QStringList arguments);

}  // namespace brivan::platform
