#include "src/platform/win/single_instance_win.h"
#include "src/platform/win/system_win.h"
#include "src/portable/handover_message.h"
#include "tests/host/win/win_test_support.h"

#include <gtest/gtest.h>

namespace win = brivan::platform::win;
namespace handover = brivan::handover;
using namespace brivan::win_test;

namespace {

HWND receivingWindow() {
  return FindWindowW(L"com.brivan.app-sic", L"com.brivan.app-siw");
}

bool mutexExists() {
  HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, L"com.brivan.app-sim");
  if (mutex) CloseHandle(mutex);
  return mutex != nullptr;
}

std::string readFile(const std::wstring &path) {
  HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return {};
  std::string out;
  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(f, buffer, sizeof buffer, &read, nullptr) && read > 0) out.append(buffer, read);
  CloseHandle(f);
  return out;
}

// WM_COPYDATA with `tag` and `bytes` to `window`; the answer, or nullopt when
// the window did not take it.
std::optional<DWORD_PTR> send(HWND window, ULONG_PTR tag, std::string_view bytes) {
  COPYDATASTRUCT data{};
  data.dwData = tag;
  data.cbData = DWORD(bytes.size());
  data.lpData = bytes.empty() ? nullptr : const_cast<char *>(bytes.data());
  DWORD_PTR answer = 0;
  if (!SendMessageTimeoutW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_NORMAL, 10000, &answer)) {
    return std::nullopt;
  }
  return answer;
}

// A first instance started from the probe, recording every hand-over it gets.
class FirstInstance {
 public:
  FirstInstance() : record_(dir_.path() + L"\\handovers.txt"), process_(command()) {}

  [[nodiscard]] bool ready() const {
    return process_.started() && waitFor([] { return receivingWindow() != nullptr; });
  }
  [[nodiscard]] std::string received() const { return readFile(record_); }
  [[nodiscard]] const std::wstring &record() const { return record_; }
  ChildProcess &process() { return process_; }

 private:
  std::wstring command() const { return quoted(probePath()) + L" instance " + quoted(record_); }
  TempDir dir_{L"brivan first"};
  std::wstring record_;
  ChildProcess process_;
};

class SingleInstance : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(waitFor([] { return !receivingWindow() && !mutexExists(); }))
        << "an instance from an earlier test still runs";
  }
};

}  // namespace

TEST(HandoverMessage, OnlyOurTagWithItsNulIsRead) {
  const std::string valid = handover::encode({"C:\\w", {"C:\\p\\brivan.exe", "brivan://invite/abc"}});
  struct Case {
    const char *name;
    ULONG_PTR tag;
    std::string bytes;
    bool read;
  };
  const Case cases[] = {
      {"our tag", 1542, valid, true},
      {"another tag", 1543, valid, false},
      {"no NUL", 1542, valid.substr(0, valid.size() - 1), false},
      {"no data", 1542, "", false},
      {"larger than a message may be", 1542, std::string(handover::kMaxMessageBytes + 1, 'a') + '\0', false},
  };
  for (const Case &c : cases) {
    COPYDATASTRUCT data{c.tag, DWORD(c.bytes.size()), c.bytes.empty() ? nullptr : const_cast<char *>(c.bytes.data())};
    const auto message = win::readHandover(data);
    ASSERT_EQ(message.has_value(), c.read) << c.name;
    if (!c.read) continue;
    EXPECT_EQ(message->workingDir, "C:\\w");
    EXPECT_EQ(message->arguments, (std::vector<std::string>{"C:\\p\\brivan.exe", "brivan://invite/abc"}));
  }
}

TEST(HandoverMessage, TheLimitCountsTheTextBeforeTheNul) {
  std::string longest(handover::kMaxMessageBytes, 'a');
  longest += '\0';
  COPYDATASTRUCT data{1542, DWORD(longest.size()), longest.data()};
  const auto message = win::readHandover(data);
  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(message->workingDir, std::string(handover::kMaxMessageBytes, 'a'));
}

TEST_F(SingleInstance, TheFirstHoldsTheMutexAndAHiddenWindow) {
  FirstInstance first;
  ASSERT_TRUE(first.ready());
  EXPECT_TRUE(mutexExists());
  const HWND window = receivingWindow();
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  EXPECT_EQ(owner, first.process().pid());
  EXPECT_FALSE(IsWindowVisible(window));
  const auto exStyle = DWORD(GetWindowLongPtrW(window, GWL_EXSTYLE));
  for (const DWORD style :
       {DWORD(WS_EX_NOACTIVATE), DWORD(WS_EX_TRANSPARENT), DWORD(WS_EX_LAYERED), DWORD(WS_EX_TOOLWINDOW)}) {
    EXPECT_EQ(exStyle & style, style) << std::hex << style;
  }
  RECT rect{};
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.right - rect.left, 0);
  EXPECT_EQ(rect.bottom - rect.top, 0);
}

TEST_F(SingleInstance, ASecondLaunchHandsOverItsExactBytesOnceAndExitsZero) {
  FirstInstance first;
  ASSERT_TRUE(first.ready());
  TempDir work(L"Oyun klasörü ğüşıöç");
  const std::wstring link = L"brivan://invite/ab c?ad=Şükrü Öz";
  ChildProcess second(quoted(probePath()) + L" instance " + quoted(first.record()) + L" " + quoted(link), work.path());
  ASSERT_TRUE(second.started());
  EXPECT_EQ(second.wait(), 0u);
  EXPECT_EQ(second.output(), "") << "nothing of the second start-up ran";

  const std::string expected =
      handover::encode({win::narrow(work.path()),
                        {win::narrow(probePath()), "instance", win::narrow(first.record()), win::narrow(link)}});
  EXPECT_EQ(expected.back(), '\0');
  EXPECT_EQ(first.received(), hex(expected) + "\n");
  EXPECT_TRUE(receivingWindow()) << "the first instance runs on";
}

TEST_F(SingleInstance, AMessageOfAnotherTagOrWithoutItsNulIsIgnored) {
  FirstInstance first;
  ASSERT_TRUE(first.ready());
  const HWND window = receivingWindow();
  const std::string valid = handover::encode({"C:\\w", {"C:\\p\\brivan.exe", "brivan://invite/abc"}});
  struct Case {
    const char *name;
    ULONG_PTR tag;
    std::string bytes;
  };
  const Case ignored[] = {
      {"another tag", 1543, valid},
      {"no NUL", 1542, valid.substr(0, valid.size() - 1)},
      {"no data", 1542, ""},
  };
  for (const Case &c : ignored) EXPECT_EQ(send(window, c.tag, c.bytes), DWORD_PTR(1)) << c.name;
  EXPECT_EQ(first.received(), "");
  EXPECT_EQ(send(window, 1542, valid), DWORD_PTR(1));
  EXPECT_EQ(first.received(), hex(valid) + "\n");
}

TEST_F(SingleInstance, ASecondLaunchThatNoWindowAnswersStartsOnItsOwn) {
  struct Case {
    const char *name;
    const wchar_t *holder;  // the probe's mode for the running instance
    bool hasWindow;
  };
  const Case cases[] = {
      {"the running instance has no receiving window", L"mutex-only", false},
      {"the running instance's window never answers", L"hung", true},
  };
  for (const Case &c : cases) {
    ChildProcess holder(quoted(probePath()) + L" " + c.holder);
    ASSERT_TRUE(holder.started()) << c.name;
    ASSERT_TRUE(waitFor([&] { return mutexExists() && (receivingWindow() != nullptr) == c.hasWindow; })) << c.name;
    TempDir dir(L"brivan second");
    ChildProcess second(quoted(probePath()) + L" instance " + quoted(dir.path() + L"\\record.txt") +
                        L" brivan://invite/abc");
    EXPECT_EQ(second.wait(), 3u) << c.name;
    EXPECT_EQ(second.output(), "alone\n") << c.name;
  }
}

TEST_F(SingleInstance, ALaunchAfterTheFirstHasEndedIsTheNewFirst) {
  {
    FirstInstance first;
    ASSERT_TRUE(first.ready());
  }
  EXPECT_TRUE(waitFor([] { return !mutexExists(); })) << "the system gives the mutex up with the process";
  FirstInstance next;
  ASSERT_TRUE(next.ready());
  EXPECT_TRUE(mutexExists());
}
