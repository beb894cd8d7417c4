/*
 * Carries a second launch's working directory and arguments as bytes, and picks links out of
 * argument lists. encode and decode convert between Qt types and the UTF-8 strings of the portable
 * handover functions. MessageReader gathers arriving pieces until a NUL, after which its message()
 * is ready for decode.
 */
#include "src/core/second_instance_message.h"

#include "src/portable/handover_message.h"

#include <QUrl>

namespace brivan::second_instance {
namespace {

std::vector<std::string> toUtf8(const QStringList &list) {
  std::vector<std::string> out;
  out.reserve(std::size_t(list.size()));
  for (const QString &s : list) out.push_back(s.toStdString());
  return out;
}

}  // namespace

QByteArray encode(const Handover &handover) {
  const std::string bytes = handover::encode({handover.workingDir.toStdString(), toUtf8(handover.arguments)});
  return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

Handover decode(const QByteArray &message) {
  const handover::Message decoded =
      handover::decode(std::string_view(message.constData(), std::size_t(message.size())));
  Handover out;
  out.workingDir = QString::fromStdString(decoded.workingDir);
  for (const std::string &argument : decoded.arguments) out.arguments << QString::fromStdString(argument);
  return out;
}

MessageReader::State MessageReader::feed(const QByteArray &chunk) {
  if (state_ != State::Waiting) return state_;
  buffer_ += chunk;
  const qsizetype nul = buffer_.indexOf('\0');
  // The limit holds however the bytes arrived: a NUL past it ends nothing.
  if ((nul < 0 ? buffer_.size() : nul) > limit_) {
    // Drops what was collected, so message() is empty after TooLarge. With a limit of 4, "abcd"
    // plus NUL completes, while "abcde" fails even before its NUL arrives.
    buffer_.clear();
    state_ = State::TooLarge;
    return state_;
  }
  if (nul < 0) return state_;
  // Removes the NUL and whatever followed it in the same chunk.
  buffer_.truncate(nul);
  state_ = State::Complete;
  return state_;
}

std::optional<QString> firstLink(const QStringList &arguments) {
  const auto at = handover::firstLink(toUtf8(arguments));
  if (!at) return std::nullopt;
  // The index found in the UTF-8 copy fits the original list because toUtf8 keeps order and count.
  return arguments.at(qsizetype(*at));
}

std::optional<QString> startupLink(const QStringList &processArguments, const QStringList &schemes) {
  // Two entries are the program's path and one argument; this also makes at(1) below valid.
  if (processArguments.size() != 2) return std::nullopt;
  const QString &candidate = processArguments.at(1);
  const QUrl url(candidate, QUrl::StrictMode);
  if (!url.isValid() || url.scheme().isEmpty()) return std::nullopt;
  if (!schemes.contains(url.scheme(), Qt::CaseInsensitive)) return std::nullopt;
  return candidate;
}

}  // namespace brivan::second_instance
