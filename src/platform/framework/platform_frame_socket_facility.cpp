/*
 * Starts the process's one frame socket in setup, holds it in a function-local static, and drops
 * it with the facility. pageScript depends on setup having run: without a socket it returns no
 * script, and the page gets no url or token.
 */
#include "src/platform/framework/platform_app.h"
#include "src/platform/framework/platform_frame_socket.h"

namespace brivan::platform {
namespace {

std::unique_ptr<FrameSocket> &processSocket() {
  static std::unique_ptr<FrameSocket> socket;
  return socket;
}

class FrameSocketFacility final : public Facility {
 public:
  ~FrameSocketFacility() override { processSocket().reset(); }

  [[nodiscard]] QString id() const override { return QStringLiteral("frames"); }

  void setup(App &app) override {
    processSocket() = startFrameSocket();
    if (FrameSocket *socket = processSocket().get()) {
      app.addConnectSource(socket->url().section(QLatin1Char('/'), 0, 2));
    }
  }

  [[nodiscard]] QString pageScript() const override {
    FrameSocket *socket = processSocket().get();
    if (!socket) return {};
    return QStringLiteral(
               "Object.defineProperty(window, \"__BRIVAN_FRAMES__\", { value: Object.freeze({ url: \"%1\", "
               "token: \"%2\" }) });")
        .arg(socket->url(), socket->token());
  }
};

}  // namespace

FrameSocket *frameSocket() {
  return processSocket().get();
}

std::unique_ptr<Facility> makeFrameSocketFacility() {
  return std::make_unique<FrameSocketFacility>();
}

}  // namespace brivan::platform
