#pragma once

#include "src/platform/framework/platform_facility.h"

#include <QStringList>

#include <optional>

namespace brivan::platform {

// Start at login through the desktop's autostart directory: the entry
// "$XDG_CONFIG_HOME/autostart/brivan.desktop" starts this executable with the
// facility's launch arguments.
class AutostartFacility final : public Facility {
 public:
  explicit AutostartFacility(QStringList arguments) : arguments_(std::move(arguments)) {}

  [[nodiscard]] QString id() const override { return QStringLiteral("autostart"); }
  void handle(const QString &command, CommandCall &call) override;

  // Whether the entry is present and not switched off; nullopt with `error`
  // set when it cannot be read.
  std::optional<bool> isEnabled(QString *error = nullptr) const;
  OpResult enable() const;
  OpResult disable() const;

  // Where the entry lives.
  [[nodiscard]] static QString entryPath();

 private:
  QStringList arguments_;
};

}  // namespace brivan::platform
