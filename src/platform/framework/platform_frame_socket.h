#pragma once

#include "src/core/capture/capture_loop.h"
#include "src/platform/framework/platform_facility.h"

#include <QString>

#include <memory>

namespace brivan::platform {

// The loopback WebSocket that carries binary channel messages to the app's
// own page: bound to 127.0.0.1 only, answering only the app's origin with
// this launch's random token, and named in the page policy's connect-src.
// The page opens one connection per channel; each capture owns the connection
// of its channel and closes it when it ends.
class FrameSocket {
 public:
  virtual ~FrameSocket() = default;

  // "ws://127.0.0.1:<port>/frames"
  [[nodiscard]] virtual QString url() const = 0;
  [[nodiscard]] virtual QString token() const = 0;

  // The sending end of the page's channel `channelId`; it takes the channel's
  // connection as soon as the page has opened it.
  virtual std::shared_ptr<capture::FrameSink> openSink(int channelId) = 0;
};

// Starts the socket on its own thread and names it in the page policy.
std::unique_ptr<Facility> makeFrameSocketFacility();

// The socket of this process; nullptr when the facility is not registered or
// could not listen.
FrameSocket *frameSocket();

// A stand-alone socket, for tools and tests: nullptr when it cannot listen.
std::unique_ptr<FrameSocket> startFrameSocket();

// The origin the socket answers.
inline constexpr const char *kFrameSocketOrigin = "app://localhost";

}  // namespace brivan::platform
