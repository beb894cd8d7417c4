/*
 * Checks how a second start of the program passes its command line to the running one. The message
 * is the working directory and the arguments joined by `|` and ended by a NUL: encode builds it,
 * MessageReader collects it from pieces up to a size limit, and decode splits it again. firstLink
 * then picks a link from forwarded arguments, while startupLink applies a different rule to a
 * program's own start.
 */
#include "src/core/second_instance_message.h"

#include <gtest/gtest.h>

namespace si = brivan::second_instance;

TEST(HandoverMessage, WorkingDirectoryThenArgumentsJoinedAndNulTerminated) {
  const QByteArray message = si::encode({"/home/u/my games", {"/opt/brivan/brivan", "brivan://invite/abc", "x y"}});
  static const char expected[] = "/home/u/my games|/opt/brivan/brivan|brivan://invite/abc|x y";
  // sizeof counts the array's closing NUL, so the expected bytes include it.
  EXPECT_EQ(message, QByteArray(expected, sizeof expected)) << "the NUL is part of the message";
}

// Decoding does not fail: a missing NUL, bad UTF-8 or an empty message still give a result.
TEST(HandoverMessage, Decoding) {
  struct Case {
    const char *name;
    QByteArray message;
    QString workingDir;
    QStringList arguments;
  };
  // Lengths are given wherever a literal holds a NUL, because construction from a plain C string
  // would stop there: `/w|/p`, the NUL and `|junk` make 5 + 1 + 5 = 11 bytes. The separator is not
  // escaped, so a link containing `|` comes back as two arguments. For bad UTF-8 the number of
  // replacement characters matters: a cut-off sequence of two bytes gives one, an encoded
  // surrogate of three bytes gives three. The literal is split after `\xff` because the `b` would
  // otherwise be read as a hex digit.
  const Case cases[] = {
      {"round trip", si::encode({"/w", {"/p", "--minimized"}}), "/w", {"/p", "--minimized"}},
      {"unreadable working directory", si::encode({"", {"/p"}}), "", {"/p"}},
      {"text after the NUL is ignored", QByteArray("/w|/p\0|junk", 11), "/w", {"/p"}},
      {"no NUL: all of it", QByteArray("/w|/p"), "/w", {"/p"}},
      {"a link holding | arrives cut",
       si::encode({"/w", {"/p", "brivan://auth/callback?a=1|2"}}),
       "/w",
       {"/p", "brivan://auth/callback?a=1", "2"}},
      {"invalid UTF-8 becomes replacement characters",
       QByteArray("/w|/p|a\xff"
                  "b\0",
                  10),
       "/w",
       {"/p", QString::fromUtf8("a\xEF\xBF\xBD"
                                "b")}},
      {"each ill-formed sequence becomes one replacement character",
       QByteArray("/w|\xE2\x84|\xED\xA0\x80|\xC0\xAF|\xF4\x90\x80\x80|\xF0\x9F\x8E\xAE\0", 23),
       "/w",
       {QString::fromUtf8("\xEF\xBF\xBD"), QString::fromUtf8("\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"),
        QString::fromUtf8("\xEF\xBF\xBD\xEF\xBF\xBD"),
        QString::fromUtf8("\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"), QString::fromUtf8("\xF0\x9F\x8E\xAE")}},
      {"empty message", QByteArray(), "", {}},
  };
  for (const auto &c : cases) {
    const si::Handover h = si::decode(c.message);
    EXPECT_EQ(h.workingDir, c.workingDir) << c.name;
    EXPECT_EQ(h.arguments, c.arguments) << c.name;
  }
}

// The search runs over the whole list and other arguments do not get in the way. No link is a
// normal outcome.
TEST(ForwardedLink, FirstArgumentWithTheExactPrefix) {
  struct Case {
    const char *name;
    QStringList arguments;
    std::optional<QString> link;
  };
  const Case cases[] = {
      {"whole invite link", {"/p", "brivan://invite/abc123"}, "brivan://invite/abc123"},
      {"no arguments only focuses", {"/p"}, std::nullopt},
      {"start at login", {"/p", "--minimized"}, std::nullopt},
      {"upper-case prefix", {"/p", "BRIVAN://invite/abc"}, std::nullopt},
      {"shorter than the prefix", {"/p", "brivan:/"}, std::nullopt},
      {"the bare prefix is a link", {"/p", "brivan://"}, "brivan://"},
      {"only the first of two links", {"/p", "brivan://invite/one", "brivan://invite/two"}, "brivan://invite/one"},
      {"a link after other arguments",
       {"/p", "--minimized", "brivan://auth/callback?token=t"},
       "brivan://auth/callback?token=t"},
      {"prefix must start the argument", {"/p", "xbrivan://invite/abc"}, std::nullopt},
  };
  for (const auto &c : cases) EXPECT_EQ(si::firstLink(c.arguments), c.link) << c.name;
}

// Stricter than firstLink about the count, as one further argument discards the link, but more
// lenient about letter case in the scheme. The link is returned as it was typed, not in lower
// case.
TEST(StartupLink, ExactlyOneArgumentOfAConfiguredScheme) {
  const QStringList schemes{"brivan"};
  struct Case {
    const char *name;
    QStringList arguments;
    std::optional<QString> link;
  };
  const Case cases[] = {
      {"one link", {"/p", "brivan://invite/abc"}, "brivan://invite/abc"},
      {"no argument", {"/p"}, std::nullopt},
      {"link and a further argument", {"/p", "brivan://invite/abc", "--minimized"}, std::nullopt},
      {"another scheme", {"/p", "https://brivan.test/invite/abc"}, std::nullopt},
      {"not a URL", {"/p", "--minimized"}, std::nullopt},
      {"scheme letters in any case", {"/p", "Brivan://invite/abc"}, "Brivan://invite/abc"},
  };
  for (const auto &c : cases) EXPECT_EQ(si::startupLink(c.arguments, schemes), c.link) << c.name;
}

// However the bytes are split up, the outcome must be the same: complete at the first NUL, or too
// large once more than the limit has come before it.
TEST(HandoverReader, UpToTheNulWithinTheLimitHoweverItArrives) {
  using State = si::MessageReader::State;
  struct Case {
    const char *name;
    std::vector<QByteArray> pieces;
    // Counts the bytes before the NUL and not the NUL itself: with a limit of 10, ten digits plus
    // the NUL are complete, and an eleventh character is too many.
    qsizetype limit;
    State state;
    QByteArray message;
  };
  const std::vector<Case> cases = {
      {"whole", {QByteArray("/w|/p\0", 6)}, 16, State::Complete, "/w|/p"},
      {"in pieces", {"/w", "|/", QByteArray("p\0", 2)}, 16, State::Complete, "/w|/p"},
      {"bytes after the NUL are left", {QByteArray("/w\0junk", 7), "more"}, 16, State::Complete, "/w"},
      {"no NUL yet", {"/w|/p"}, 16, State::Waiting, ""},
      {"exactly the limit", {QByteArray("0123456789\0", 11)}, 10, State::Complete, "0123456789"},
      {"past the limit in pieces", {"01234", "56789", "x"}, 10, State::TooLarge, ""},
      // One read that holds more than the limit before its NUL is refused all the same.
      {"past the limit in one read", {QByteArray("0123456789x\0", 12)}, 10, State::TooLarge, ""},
      {"nothing after too large counts", {"0123456789x", QByteArray("\0", 1)}, 10, State::TooLarge, ""},
  };
  for (const Case &c : cases) {
    si::MessageReader reader(c.limit);
    // Feeding goes on after the reader has reached a final state, which shows that later pieces
    // change nothing: a NUL that arrives after TooLarge does not turn the message into a complete
    // one.
    for (const QByteArray &piece : c.pieces) reader.feed(piece);
    EXPECT_EQ(reader.state(), c.state) << c.name;
    // The message is compared for complete reads only; the empty text in the other cases is a
    // filler.
    if (c.state == State::Complete) {
      EXPECT_EQ(reader.message(), c.message) << c.name;
    }
  }
}
