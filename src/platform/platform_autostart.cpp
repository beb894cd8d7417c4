#include "src/platform/platform_facilities.h"

namespace brivan::platform {
namespace {

class AutostartFacility final : public Facility {
 public:
  [[nodiscard]] QString id() const override { return QStringLiteral("autostart"); }
};

}  // namespace

std::unique_ptr<Facility> makeAutostartFacility(QStringList arguments) {
  (void)arguments;
  return std::make_unique<AutostartFacility>();
}

}  // namespace brivan::platform
