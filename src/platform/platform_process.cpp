/*
 * Supplies a facility with the id "process", whose commands all fall to the Facility base class.
 */
#include "src/platform/platform_facilities.h"

namespace brivan::platform {
namespace {

class ProcessFacility final : public Facility {
 public:
  [[nodiscard]] QString id() const override { return QStringLiteral("process"); }
};

}  // namespace

std::unique_ptr<Facility> makeProcessFacility() {

  return std::make_unique<ProcessFacility>();
}

}  // namespace brivan::platform
