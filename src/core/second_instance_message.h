#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "src/portable/handover_message.h"

#include <optional>

namespace brivan::second_instance {

// What a second launch hands to the running instance.
struct Handover {
  QString workingDir;
  QStringList arguments;  // the first is the program's own path
};

// The hand-over message (handover::encode): UTF-8 text of the working
// directory, "|", every argument joined with "|", then one NUL byte. An
// unreadable working directory travels as the empty text.
QByteArray encode(const Handover &handover);

// Reads a message (handover::decode) up to its first NUL byte (all of it when there is none);
// invalid UTF-8 becomes replacement characters. The text is split at every "|":
// the first piece is the working directory, each further piece one argument.
Handover decode(const QByteArray &message);

// Collects what a peer sends until the message's NUL, whatever pieces it
// arrives in.
class MessageReader final {
 public:
  enum class State { Waiting, Complete, TooLarge };

  // Largest message a peer may send, its NUL not counted.
  static constexpr qsizetype kMaxMessage = qsizetype(handover::kMaxMessageBytes);

  explicit MessageReader(qsizetype limit = kMaxMessage) : limit_(limit) {}

  // Takes the next bytes. Once Complete or TooLarge, later bytes change nothing.
  State feed(const QByteArray &chunk);

  [[nodiscard]] State state() const { return state_; }
  // The message without its NUL, once Complete.
  [[nodiscard]] const QByteArray &message() const { return buffer_; }

 private:
  qsizetype limit_;
  QByteArray buffer_;
  State state_ = State::Waiting;
};

// The prefix a forwarded link starts with, compared byte for byte.
inline constexpr const char *kLinkPrefix = handover::kLinkPrefix.data();

// The first argument that starts with exactly "brivan://", whole.
std::optional<QString> firstLink(const QStringList &arguments);

// The start-up link of a first instance: only when the process has exactly one
// argument after its own path and that argument parses as a URL of one of
// `schemes`.
std::optional<QString> startupLink(const QStringList &processArguments, const QStringList &schemes);

}  // namespace brivan::second_instance
