/*
 * Decides whether an address may be used for updates, with nullopt meaning yes. HTTPS passes;
 * plain HTTP passes only when the rule allows it and the address has the host and port of an
 * endpoint that is itself a loopback literal.
 */
#include "src/platform/updater/platform_update_transport.h"

#include "src/platform/updater/platform_update_texts.h"

#include <QStringList>

namespace brivan::platform::update {

// Takes literals only: a name such as `localhost` depends on resolution and is refused. The size
// limit keeps `toInt` from overflowing.
bool isLoopbackLiteral(const QString &host) {
  if (host == QLatin1String("::1") || host == QLatin1String("0:0:0:0:0:0:0:1")) return true;
  const QStringList octets = host.split(QLatin1Char('.'));
  if (octets.size() != 4) return false;
  for (const QString &octet : octets) {
    if (octet.isEmpty() || octet.size() > 3) return false;
    for (const QChar c : octet) {
      if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    }
    if (octet.toInt() > 255) return false;
  }
  return octets[0] == QLatin1String("127");
}

std::optional<QString> refuseAddress(const QUrl &url, const TransportRule &rule) {
  const auto refused = [&url] {
    // User info and query are left out of the text because they can carry credentials.
    return QString::fromUtf8(texts::kInsecureUrl).arg(url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery));
  };
  if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()) return refused();
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("https")) return std::nullopt;
  if (scheme != QLatin1String("http") || !rule.allowInsecureLoopback) return refused();
  const QUrl &named = rule.endpoint;
  // A missing port counts as 80, so leaving it out and writing `:80` compare equal.
  const bool sameAddress = named.scheme().toLower() == QLatin1String("http") && isLoopbackLiteral(named.host()) &&
                           url.host() == named.host() && url.port(80) == named.port(80);
  return sameAddress ? std::nullopt : std::optional<QString>(refused());
}

}  // namespace brivan::platform::update
