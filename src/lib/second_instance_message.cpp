/*
 * Packs a launch's working directory and arguments into one NUL-ended UTF-8 message and unpacks it
 * again. MessageReader gathers chunks until the NUL arrives, and its buffer then holds the text
 * that decode splits. The two link functions pick a link out of an argument list.
 */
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
  // Splitting empty text still yields one empty piece, so takeFirst always has something to take.
  out.workingDir = pieces.takeFirst();
  out.arguments = std::move(pieces);
  return out;
}

MessageReader::State MessageReader::feed(const QByteArray &chunk) {
  // Complete and TooLarge are final: later chunks change nothing.
  if (state_ != State::Waiting) return state_;
  buffer_ += chunk;
  const qsizetype nul = buffer_.indexOf('\0');
  // The limit holds however the bytes arrived: a NUL past it ends nothing.
  if ((nul < 0 ? buffer_.size() : nul) > limit_) {
    buffer_.clear();
    state_ = State::TooLarge;
    return state_;
  }
  if (nul < 0) return state_;
  buffer_.truncate(nul);
  state_ = State::Complete;
  return state_;
}

std::optional<QString> firstLink(const QStringList &arguments) {
  const QByteArray prefix(kLinkPrefix);
  for (const QString &argument : arguments) {
    if (argument.toUtf8().startsWith(prefix)) return argument;
  }
  return std::nullopt;
}

std::optional<QString> startupLink(const QStringList &processArguments, const QStringList &schemes) {
  // The first argument is the program itself, so two entries mean exactly one real argument.
  if (processArguments.size() != 2) return std::nullopt;
  const QString &candidate = processArguments.at(1);
  const QUrl url(candidate, QUrl::StrictMode);
  if (!url.isValid() || url.scheme().isEmpty()) return std::nullopt;
  if (!schemes.contains(url.scheme(), Qt::CaseInsensitive)) return std::nullopt;
  return candidate;
}

}  // namespace brivan::second_instance
