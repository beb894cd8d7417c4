/*
 * Supplies the "single-instance" facility, which takes over the handler passed to the factory and
 * keeps it as long as it lives; its other behaviour is the Facility base's.
 */
#include "src/platform/platform_facilities.h"

namespace brivan::platform {
namespace {

class SingleInstanceFacility final : public Facility {
 public:
  explicit SingleInstanceFacility(SecondInstanceHandler handler) : handler_(std::move(handler)) {}
  [[nodiscard]] QString id() const override { return QStringLiteral("single-instance"); }

 private:
  SecondInstanceHandler handler_;
};

}  // namespace

std::unique_ptr<Facility> makeSingleInstanceFacility(SecondInstanceHandler handler) {
  return std::make_unique<SingleInstanceFacility>(std::move(handler));
}

}  // namespace brivan::platform
