#include "src/platform/updater/platform_update_transport.h"

#include <gtest/gtest.h>

using namespace brivan::platform::update;

TEST(UpdateTransport, HttpsAlwaysPlainHttpOnlyForTheNamedLoopbackEndpoint) {
  const TransportRule production{QUrl("https://api.brivan.test/api/v1/updates/check"), false};
  const TransportRule productionOnLoopback{QUrl("http://127.0.0.1:8787/api/v1/updates/check"), false};
  const TransportRule test{QUrl("http://127.0.0.1:8787/api/v1/updates/check"), true};
  const TransportRule testNamedByName{QUrl("http://localhost:8787/api/v1/updates/check"), true};
  const TransportRule testIpv6{QUrl("http://[::1]:8787/api/v1/updates/check"), true};
  struct Case {
    const char *url;
    const TransportRule &rule;
    bool allowed;
  };
  const std::vector<Case> cases = {
      {"https://api.brivan.test/api/v1/updates/check", production, true},
      {"https://dl.other.test/Brivan.run", production, true},
      {"http://api.brivan.test/api/v1/updates/check", production, false},
      {"http://127.0.0.1:8787/api/v1/updates/check", productionOnLoopback, false},
      {"http://127.0.0.1:8787/api/v1/updates/check", test, true},
      {"http://127.0.0.1:8787/__downloads/Brivan.run", test, true},
      {"https://dl.other.test/Brivan.run", test, true},
      {"http://127.0.0.1:9999/Brivan.run", test, false},
      {"http://127.0.0.2:8787/Brivan.run", test, false},
      {"http://localhost:8787/Brivan.run", test, false},
      {"http://dl.other.test/Brivan.run", test, false},
      {"http://localhost:8787/Brivan.run", testNamedByName, false},
      {"http://[::1]:8787/Brivan.run", testIpv6, true},
      {"ftp://127.0.0.1:8787/Brivan.run", test, false},
      {"file:///tmp/Brivan.run", test, false},
      {"https://user:secret@dl.other.test/Brivan.run", production, false},
      {"https:///Brivan.run", production, false},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(!refuseAddress(QUrl(QString::fromUtf8(c.url)), c.rule).has_value(), c.allowed) << c.url;
  }
}

TEST(UpdateTransport, LoopbackLiterals) {
  const std::vector<std::pair<const char *, bool>> cases = {
      {"127.0.0.1", true},  {"127.1.2.3", true},  {"::1", true},
      {"128.0.0.1", false}, {"localhost", false}, {"127.0.0.256", false},
      {"127.0.0", false},   {"10.0.0.1", false},  {"127.0.0.1.evil.test", false},
  };
  for (const auto &[host, loopback] : cases) EXPECT_EQ(isLoopbackLiteral(QString::fromUtf8(host)), loopback) << host;
}
