#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace brivan::platform::update {

// Which addresses the updater may fetch. HTTPS always (with certificate
// verification, which the downloader never switches off). Plain HTTP only in a
// build whose settings allow it, and then only for the loopback address of the
// configured endpoint (an IP literal: 127.0.0.0/8 or ::1, same port).
struct TransportRule {
  QUrl endpoint;
  bool allowInsecureLoopback = false;
};

// nullopt when `url` may be fetched; else the reason it may not.
[[nodiscard]] std::optional<QString> refuseAddress(const QUrl &url, const TransportRule &rule);

// True for an IPv4 literal in 127.0.0.0/8 or the IPv6 literal ::1.
[[nodiscard]] bool isLoopbackLiteral(const QString &host);

}  // namespace brivan::platform::update
