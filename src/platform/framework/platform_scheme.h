#pragma once

#include "src/platform/framework/platform_assets.h"

#include <QByteArray>
#include <QString>
#include <QWebEngineUrlSchemeHandler>

#include <functional>

namespace brivan::platform {

// Answers every request of the app's own scheme from the embedded table.
class AppSchemeHandler final : public QWebEngineUrlSchemeHandler {
  Q_OBJECT

 public:
  // `policy` gives the policy for a served HTML document (with its script hashes).
  AppSchemeHandler(const AssetTable &table, std::function<QString()> policy, QObject *parent);

  void requestStarted(QWebEngineUrlRequestJob *job) override;

 private:
  const AssetTable &table_;
  std::function<QString()> policy_;
};

}  // namespace brivan::platform
