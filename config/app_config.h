#pragma once

#include "config/app_identity.h"

#include <QString>
#include <QStringList>

namespace brivan::config {

// The one window. Sizes are logical pixels.
struct WindowConfig {
  QString label = QStringLiteral("main");
  QString url = QStringLiteral("index.html");
  QString title = QStringLiteral("Brivan");
  // The product token the web view adds to its engine's own user agent, which
  // the page's libraries read to know the engine and its version.
  QString userAgent = QStringLiteral("Brivan/") + QString::fromLatin1(kVersion);
  double width = 700;
  double height = 580;
  double minWidth = 400;
  // The start window replaces size and minimum before it is first shown; a
  // minimum height above the creation height would only fight that.
  double minHeight = 350;
  bool center = true;
  bool resizable = false;
  bool visible = false;
  bool decorations = false;
  bool transparent = true;
  bool focus = true;
};

// Hosts named by their role in the content security policy.
struct PolicyHosts {
  QString api;             // REST and realtime
  QString media;           // media server (websocket)
  QString content;         // uploaded media
  QString fontCss;         // web-font stylesheets
  QString fontFiles;       // web-font files
  QString lolData;         // game static data
  QString lolCommunity;    // game community assets
  QString steamImages;
  QString cdnWildcard;
  QString valorantImages;
  QString emoji;
  QString emojiDefault;
  QStringList extraImages;
  QStringList gifs;
  QStringList mediaHosts;  // other media servers a room address may name
};

struct UpdaterConfig {
  QString endpoint;  // API host + "/api/v1/updates/check"
  QString pubkey;    // base64 of the two-line minisign public key file
  QString windowsInstallMode = QStringLiteral("passive");
  bool allowInsecureLoopback = false;
};

struct ApplicationConfig {
  WindowConfig window;
  PolicyHosts hosts;
  UpdaterConfig updater;
  QStringList deepLinkSchemes{QStringLiteral("brivan")};
};

// The configuration this executable was built with.
const ApplicationConfig &applicationConfig();

// The eight-directive policy. scriptHashes are added to script-src (served HTML
// documents); extraConnect are further connect-src sources known only at run time
// (the loopback frame channel).
QString buildContentSecurityPolicy(const PolicyHosts &hosts, const QStringList &scriptHashes = {},
                                   const QStringList &extraConnect = {});

// "https://api.example" -> "wss://api.example"; "http://x" -> "ws://x".
QString websocketOrigin(const QString &origin);
// The origin of an address: scheme, host and port; the path is dropped.
QString originOf(const QString &url);

}  // namespace brivan::config
