#include "src/core/second_instance_message.h"
#include "src/platform/framework/platform_app.h"
#include "src/platform/framework/platform_facilities.h"

#include <QCoreApplication>
#include <QJsonArray>

namespace brivan::platform {
namespace {

// The URL scheme. A link that starts the first instance (its one argument) is
// kept as the current-link list; links of later launches reach the running
// instance through the single-instance hand-over instead.
class DeepLinkFacility final : public Facility {
 public:
  explicit DeepLinkFacility(QStringList schemes) : schemes_(std::move(schemes)) {}
  [[nodiscard]] QString id() const override { return QStringLiteral("deep-link"); }

  void setup(App &app) override {
    const auto link = second_instance::startupLink(QCoreApplication::arguments(), schemes_);
    if (!link) return;
    current_ = QJsonArray{*link};
    // No page exists yet; the page asks for the list with get_current.
    (void)app.emitEvent(QStringLiteral("deep-link://new-url"), current_);
  }

  void handle(const QString &command, CommandCall &call) override {
    if (command == QLatin1String("get_current")) {
      return call.resolve(current_.isEmpty() ? QJsonValue() : QJsonValue(current_));
    }
    Facility::handle(command, call);
  }

 private:
  QStringList schemes_;
  QJsonArray current_;
};

}  // namespace

std::unique_ptr<Facility> makeDeepLinkFacility(QStringList schemes) {
  return std::make_unique<DeepLinkFacility>(std::move(schemes));
}

}  // namespace brivan::platform
