// A small program the Windows tests start, copy and rename: each mode runs one
// piece of the Windows library the way the host's process entry would.
//
//   instance <record>   the single-instance check; as the first instance, every
//                       hand-over received is appended to <record> as one line
//                       of hexadecimal bytes (its message, re-encoded)
//   hung                the first instance's mutex and window, then no message
//                       is ever handled
//   mutex-only          the mutex without a window
//   environment         the process environment prepared, then the browser
//                       arguments' value printed
//   url-scheme          the URL scheme registered from this program's own path
//   wait                nothing but running (for the process list)

#include "config/app_identity.h"
#include "src/platform/win/environment_win.h"
#include "src/platform/win/single_instance_win.h"
#include "src/platform/win/system_win.h"
#include "src/platform/win/url_scheme_win.h"
#include "src/portable/handover_message.h"
#include "src/portable/launch_values.h"

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

namespace win = brivan::platform::win;

namespace {

void print(const std::string &text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

std::vector<std::wstring> arguments() {
  std::vector<std::wstring> out;
  int count = 0;
  if (LPWSTR *argv = CommandLineToArgvW(GetCommandLineW(), &count)) {
    for (int i = 0; i < count; ++i) out.emplace_back(argv[i]);
    LocalFree(argv);
  }
  return out;
}

void append(const std::wstring &file, const std::string &line) {
  HANDLE f = CreateFileW(file.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(f, line.data(), DWORD(line.size()), &written, nullptr);
  CloseHandle(f);
}

std::string hex(const std::string &bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (const char c : bytes) {
    out += kDigits[(static_cast<unsigned char>(c) >> 4) & 0xF];
    out += kDigits[static_cast<unsigned char>(c) & 0xF];
  }
  return out;
}

[[noreturn]] void pumpForever() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  ExitProcess(0);
}

}  // namespace

int main() {
  win::prepareProcessEnvironment();
  _setmode(_fileno(stdout), _O_BINARY);
  const std::vector<std::wstring> args = arguments();
  const std::wstring mode = args.size() > 1 ? args[1] : L"";

  if (mode == L"instance" && args.size() > 2) {
    const std::wstring record = args[2];
    auto guard = win::enforceSingleInstance([record](const brivan::handover::Message &message) {
      append(record, hex(brivan::handover::encode(message)) + "\n");
    });
    if (guard->role() == win::SingleInstance::Role::Alone) {
      print("alone\n");
      return 3;
    }
    print("first\n");
    pumpForever();
  }
  if (mode == L"hung") {
    win::SingleInstance guard(brivan::config::kIdentifier);
    guard.claim(win::thisLaunch(), [](const brivan::handover::Message &) {});
    Sleep(INFINITE);
  }
  if (mode == L"mutex-only") {
    CreateMutexW(nullptr, TRUE, win::widen(std::string(brivan::config::kIdentifier) + "-sim").c_str());
    Sleep(INFINITE);
  }
  if (mode == L"environment") {
    wchar_t value[32768];
    const DWORD length = GetEnvironmentVariableW(win::widen(brivan::kWebviewArgumentsVariable).c_str(), value, 32768);
    print(win::narrow(std::wstring_view(value, length)));
    return 0;
  }
  if (mode == L"url-scheme") {
    const win::OpResult failed = win::registerUrlSchemeForThisProgram();
    print(failed ? *failed : "registered");
    return failed ? 1 : 0;
  }
  if (mode == L"wait") Sleep(INFINITE);
  print("unknown mode\n");
  return 2;
}
