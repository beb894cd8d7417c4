/*
 * Supplies the facility with the id "deep-link"; it overrides nothing else, so commands get the
 * handling of the Facility base.
 */
#include "src/platform/platform_facilities.h"

namespace brivan::platform {
namespace {

class DeepLinkFacility final : public Facility {
 public:
  [[nodiscard]] QString id() const override { return QStringLiteral("deep-link"); }
};

}  // namespace

std::unique_ptr<Facility> makeDeepLinkFacility(QStringList schemes) {
  (void)schemes;
  return std::make_unique<DeepLinkFacility>();
}

}  // namespace brivan::platform
