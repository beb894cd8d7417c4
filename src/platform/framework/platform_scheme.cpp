/*
 * Serves requests for the app's own host: the encoded path picks an asset from the table, an HTML
 * one gets the policy added, and a buffer hands the bytes to the engine.
 */
#include "src/platform/framework/platform_scheme.h"

#include "src/platform/framework/platform_app.h"

#include <QBuffer>
#include <QWebEngineUrlRequestJob>
#include <QtGlobal>

namespace brivan::platform {

AppSchemeHandler::AppSchemeHandler(const AssetTable &table, std::function<QString()> policy, QObject *parent)
    : QWebEngineUrlSchemeHandler(parent), table_(table), policy_(std::move(policy)) {}

void AppSchemeHandler::requestStarted(QWebEngineUrlRequestJob *job) {
  const QUrl url = job->requestUrl();
  if (url.host() != QLatin1String(kAppHost)) {
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    return;
  }
  std::optional<ServedAsset> served = serveAsset(table_, url.path(QUrl::FullyEncoded).toUtf8());
  if (!served) {
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    return;
  }
  if (served->path.endsWith(QLatin1String(".html"))) {
    // The policy is asked for again on each HTML response, not kept here.
    const QString policy = policy_();
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    QMultiMap<QByteArray, QByteArray> headers;
    headers.insert("Content-Security-Policy", policy.toUtf8());
    job->setAdditionalResponseHeaders(headers);
#endif
    served->bytes = injectPolicy(served->bytes, policy);
  }
  // The engine reads the buffer after this function has returned, so it lives on the heap, as a
  // child of the job that deletes it.
  auto *buffer = new QBuffer(job);
  buffer->setData(served->bytes);
  buffer->open(QIODevice::ReadOnly);
  job->reply(served->mimeType, buffer);
}

}  // namespace brivan::platform
