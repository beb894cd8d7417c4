/*
 * Tests two helpers that extend a string of engine switches without losing what is already there.
 * One adds a feature to the disabled list, the other adds a whole switch, and both tidy the spaces
 * between switches.
 */
#include "src/platform/framework/platform_engine_flags.h"

#include <gtest/gtest.h>

namespace brivan::platform {
namespace {

TEST(EngineFlags, AddsTheFeatureToTheSwitchesItFinds) {
  // A feature already listed is not added twice, and its presence under --enable-features does not
  // count as disabled.
  const struct {
    const char *flags;
    const char *expected;
  } cases[] = {
      {"", "--disable-features=Audio"},
      {"  --use-fake-device-for-media-stream  ", "--use-fake-device-for-media-stream --disable-features=Audio"},
      {"--disable-features=A,B --x", "--disable-features=A,B,Audio --x"},
      // The engine reads the last switch only: that one takes the feature.
      {"--disable-features=A --disable-features=B", "--disable-features=A --disable-features=B,Audio"},
      {"--disable-features=Audio,A", "--disable-features=Audio,A"},
      {"--disable-features=", "--disable-features=Audio"},
      {"--enable-features=Audio", "--enable-features=Audio --disable-features=Audio"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(withDisabledEngineFeature(c.flags, "Audio"), QByteArray(c.expected)) << c.flags;
  }
}

TEST(EngineFlags, AddsASwitchOnlyWhenItsNameIsMissing) {
  EXPECT_EQ(withEngineSwitch("", "--low"), QByteArray("--low"));
  EXPECT_EQ(withEngineSwitch(" --a  --b=1 ", "--low"), QByteArray("--a --b=1 --low"));
  EXPECT_EQ(withEngineSwitch("--low --a", "--low"), QByteArray("--low --a"));
  // The name before the equals sign decides, so the value already given is kept.
  EXPECT_EQ(withEngineSwitch("--size=2", "--size=4"), QByteArray("--size=2"));
  // Whole names are compared: --lower does not stand in for --low.
  EXPECT_EQ(withEngineSwitch("--lower", "--low"), QByteArray("--lower --low"));
}

}  // namespace
}  // namespace brivan::platform
