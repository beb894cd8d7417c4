#include "src/lib/second_instance_message.h"

#include <QUrl>

namespace brivan::second_instance {

QByteArray encode(const Handover &handover) {
  QByteArray out = handover.workingDir.toUtf8();
  out += '|';
  out += handover.arguments.join(QLatin1Char('|')).toUtf8();
  out += '\0';
  return out;
}

Handover decode(const QByteArray &message) {
  const qsizetype nul = message.indexOf('\0');
  const QString text = QString::fromUtf8(nul < 0 ? message : message.left(nul));
  QStringList pieces = text.split(QLatin1Char('|'));
  Handover out;
  out.workingDir = pieces.takeFirst();
  out.arguments = std::move(pieces);
  return out;
}

std::optional<QString> firstLink(const QStringList &arguments) {
  const QByteArray prefix(kLinkPrefix);
  for (const QString &argument : arguments) {
    if (argument.toUtf8().startsWith(prefix)) return argument;
  }
  return std::nullopt;
}

std::optional<QString> startupLink(const QStringList &processArguments, const QStringList &schemes) {
  if (processArguments.size() != 2) return std::nullopt;
  const QString &candidate = processArguments.at(1);
  const QUrl url(candidate, QUrl::StrictMode);
  if (!url.isValid() || url.scheme().isEmpty()) return std::nullopt;
  if (!schemes.contains(url.scheme(), Qt::CaseInsensitive)) return std::nullopt;
  return candidate;
}

}  // namespace brivan::second_instance
