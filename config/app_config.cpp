/*
 * Holds the settings the host was built with and turns its host list into the page's content
 * security policy. applicationConfig copies the compiled-in addresses into one PolicyHosts, and a
 * caller hands that to buildContentSecurityPolicy. There each address is cut to its origin,
 * grouped by what the page may do with it, and joined into a single line of directives. The policy
 * builder reads only its arguments, so sources known at run time come in as parameters.
 */
#include "config/app_config.h"

#include "brivan_settings.h"

#include <QUrl>

namespace brivan::config {

QString originOf(const QString &url) {
  // Wildcard hosts ("https://*.cdn.example") are not valid URLs; keep them as written.
  if (url.contains(QLatin1Char('*'))) return url;
  const QUrl u(url);
  if (!u.isValid() || u.host().isEmpty()) return url;
  QString out = u.scheme() + QStringLiteral("://") + u.host();
  // port() is -1 when the address names no port, so a default port is not added.
  if (u.port() != -1) out += QLatin1Char(':') + QString::number(u.port());
  return out;
}

QString websocketOrigin(const QString &origin) {
  if (origin.startsWith(QLatin1String("https://"))) return QStringLiteral("wss://") + origin.mid(8);
  if (origin.startsWith(QLatin1String("http://"))) return QStringLiteral("ws://") + origin.mid(7);
  return origin;
}

QString buildContentSecurityPolicy(const PolicyHosts &h, const QStringList &scriptHashes,
                                   const QStringList &extraConnect) {
  const QString api = originOf(h.api);
  // The content host is fetched too: a download is read into a blob before it is saved.
  QStringList connect{QStringLiteral("'self'"), api, websocketOrigin(api), originOf(h.media),
                      originOf(h.content), originOf(h.fontCss), originOf(h.fontFiles), originOf(h.lolData),
                      QStringLiteral("ipc:"), QStringLiteral("http://ipc.localhost")};
  // Other media servers a room address sent by the server may name.
  for (const QString &x : h.mediaHosts) connect << originOf(x);
  // These go in as given, without originOf, so the caller must pass finished sources.
  connect += extraConnect;

  QStringList img{QStringLiteral("'self'"), QStringLiteral("data:"), QStringLiteral("blob:"), api,
                  originOf(h.content), originOf(h.lolData), originOf(h.steamImages), originOf(h.cdnWildcard),
                  originOf(h.lolCommunity), originOf(h.valorantImages), originOf(h.emoji), originOf(h.emojiDefault)};
  for (const QString &x : h.extraImages) img << originOf(x);
  for (const QString &x : h.gifs) img << originOf(x);

  QStringList script{QStringLiteral("'self'"), QStringLiteral("'unsafe-inline'"), QStringLiteral("blob:"),
                     // The noise filter compiles WebAssembly; eval itself stays refused.
                     QStringLiteral("'wasm-unsafe-eval'")};
  // By the CSP standard, a hash in script-src makes browsers ignore 'unsafe-inline': once hashes
  // are passed, an inline script needs its own hash listed.
  script += scriptHashes;

  auto unique = [](QStringList list) {
    list.removeDuplicates();
    list.removeAll(QString());
    return list.join(QLatin1Char(' '));
  };
  const QStringList directives{
      QStringLiteral("default-src 'self'"),
      QStringLiteral("connect-src ") + unique(connect),
      QStringLiteral("img-src ") + unique(img),
      QStringLiteral("style-src 'self' 'unsafe-inline' ") + originOf(h.fontCss),
      QStringLiteral("font-src 'self' ") + originOf(h.fontFiles),
      // Video and audio attachments play from the content host.
      QStringLiteral("media-src 'self' blob: ") + originOf(h.content),
      QStringLiteral("script-src ") + unique(script),
      QStringLiteral("worker-src 'self' blob:"),
  };
  return directives.join(QStringLiteral("; "));
}

// Filled on the first call, once even if threads race for it, and constant afterwards. The
// reference stays valid until static objects are destroyed at exit.
const ApplicationConfig &applicationConfig() {
  static const ApplicationConfig config = [] {
    ApplicationConfig c;
    PolicyHosts &h = c.hosts;
    h.api = QString::fromUtf8(settings::apiUrl);
    h.media = QString::fromUtf8(settings::mediaUrl);
    h.content = QString::fromUtf8(settings::contentUrl);
    h.fontCss = QString::fromUtf8(settings::fontCssUrl);
    h.fontFiles = QString::fromUtf8(settings::fontFileUrl);
    h.lolData = QString::fromUtf8(settings::lolDataUrl);
    h.lolCommunity = QString::fromUtf8(settings::lolCommunityUrl);
    h.steamImages = QString::fromUtf8(settings::steamImageUrl);
    h.cdnWildcard = QString::fromUtf8(settings::cdnWildcardHost);
    h.valorantImages = QString::fromUtf8(settings::valorantImageUrl);
    h.emoji = QString::fromUtf8(settings::emojiUrl);
    h.emojiDefault = QString::fromUtf8(settings::emojiDefaultUrl);
    for (const char *x : settings::extraImageHosts) h.extraImages << QString::fromUtf8(x);
    for (const char *x : settings::gifHosts) h.gifs << QString::fromUtf8(x);
    for (const char *x : settings::mediaHosts) h.mediaHosts << QString::fromUtf8(x);
    c.updater.endpoint = originOf(h.api) + QStringLiteral("/api/v1/updates/check");
    c.updater.pubkey = QString::fromUtf8(settings::updaterPubkey);
    c.updater.allowInsecureLoopback = settings::updaterAllowInsecureLoopback;
    return c;
  }();
  return config;
}

}  // namespace brivan::config
