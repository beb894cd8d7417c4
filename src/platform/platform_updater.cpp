/*
 * Supplies a facility known by the id "updater", with everything else inherited from the Facility
 * base.
 */
#include "src/platform/platform_facilities.h"

namespace brivan::platform {
namespace {

class UpdaterFacility final : public Facility {
 public:
  [[nodiscard]] QString id() const override { return QStringLiteral("updater"); }
};

}  // namespace

std::unique_ptr<Facility> makeUpdaterFacility() {

  return std::make_unique<UpdaterFacility>();
}

}  // namespace brivan::platform
