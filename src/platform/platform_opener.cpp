/*
 * Supplies a facility that answers to the id "opener" and otherwise behaves as the Facility base
 * does.
 */
#include "src/platform/platform_facilities.h"

namespace brivan::platform {
namespace {

class OpenerFacility final : public Facility {
 public:
  [[nodiscard]] QString id() const override { return QStringLiteral("opener"); }
};

}  // namespace

std::unique_ptr<Facility> makeOpenerFacility() {

  return std::make_unique<OpenerFacility>();
}

}  // namespace brivan::platform
