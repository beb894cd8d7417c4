/*
 * Supplies a facility that overrides only its id, "notification", and leaves every command to the
 * Facility base class.
 */
#include "src/platform/platform_facilities.h"

namespace brivan::platform {
namespace {

class NotificationFacility final : public Facility {
 public:
  [[nodiscard]] QString id() const override { return QStringLiteral("notification"); }
};

}  // namespace

std::unique_ptr<Facility> makeNotificationFacility() {

  return std::make_unique<NotificationFacility>();
}

}  // namespace brivan::platform
