// The second launch's hand-over: the bytes a peer sends over the local socket,
// read up to the message's NUL, decoded into a working directory and arguments.
//
// Rules: however the bytes arrive in pieces, the reader ends the same way, and
// never with a message above its limit; decoding loses nothing of the text
// (its pieces joined with "|" give it back), and a valid message re-encodes to
// the same bytes; the forwarded link is the first argument that starts with
// exactly "brivan://"; a start-up link is the one argument, of the scheme.
#include "src/core/second_instance_message.h"
#include "src/portable/utf8_text.h"
#include "tests/fuzz/fuzz_support.h"

#include <QStringDecoder>

namespace si = brivan::second_instance;

namespace {

using State = si::MessageReader::State;

// Pieces of 1 to 16 bytes, their sizes drawn from the input itself.
si::MessageReader readInPieces(const QByteArray &stream, qsizetype limit) {
  si::MessageReader reader(limit);
  qsizetype at = 0;
  std::uint32_t draw = 2166136261u;
  while (at < stream.size()) {
    draw = (draw ^ static_cast<unsigned char>(stream[at])) * 16777619u;
    const qsizetype piece = 1 + static_cast<qsizetype>(draw % 16);
    reader.feed(stream.mid(at, piece));
    at += piece;
  }
  return reader;
}

void checkReader(const QByteArray &stream, qsizetype limit) {
  si::MessageReader whole(limit);
  whole.feed(stream);
  const si::MessageReader pieces = readInPieces(stream, limit);
  FUZZ_RULE(whole.state() == pieces.state());
  const qsizetype nul = stream.indexOf('\0');
  if (whole.state() == State::Complete) {
    FUZZ_RULE(whole.message() == pieces.message());
    FUZZ_RULE(whole.message() == stream.left(nul));
    FUZZ_RULE(whole.message().size() <= limit);
  } else if (whole.state() == State::TooLarge) {
    FUZZ_RULE(nul < 0 || nul > limit);
  } else {
    FUZZ_RULE(nul < 0 && stream.size() <= limit);
  }
}

bool validUtf8(const QByteArray &bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = decoder(bytes);
  (void)text;
  return !decoder.hasError();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QByteArray message = brivan::fuzz::bytes(data, size);

  checkReader(message, si::MessageReader::kMaxMessage);
  checkReader(message, 24);

  const si::Handover handover = si::decode(message);
  const qsizetype nul = message.indexOf('\0');
  const QByteArray text = nul < 0 ? message : message.left(nul);
  const QString joined =
      handover.arguments.isEmpty() ? handover.workingDir : handover.workingDir + '|' + handover.arguments.join('|');
  // Bytes that are no UTF-8 are replaced by the hand-over's own rule (one U+FFFD for each
  // maximal subpart, on Windows and Linux alike); valid text comes through exactly.
  FUZZ_RULE(joined == QString::fromStdString(brivan::utf8::withReplacement(text.toStdString())));
  if (validUtf8(text)) FUZZ_RULE(joined == QString::fromUtf8(text));

  if (validUtf8(text) && text.contains('|') && nul == message.size() - 1) {
    FUZZ_RULE(si::encode(handover) == message);
  }

  const std::optional<QString> link = si::firstLink(handover.arguments);
  for (const QString &argument : handover.arguments) {
    const bool matches = argument.toUtf8().startsWith(si::kLinkPrefix);
    if (!matches) continue;
    FUZZ_RULE(link && *link == argument);
    break;
  }
  if (link) FUZZ_RULE(link->toUtf8().startsWith(si::kLinkPrefix));

  const std::optional<QString> startup = si::startupLink(handover.arguments, {QStringLiteral("brivan")});
  if (startup) {
    FUZZ_RULE(handover.arguments.size() == 2 && *startup == handover.arguments[1]);
    FUZZ_RULE(startup->startsWith(QLatin1String("brivan:"), Qt::CaseInsensitive));
  }
  return 0;
}
