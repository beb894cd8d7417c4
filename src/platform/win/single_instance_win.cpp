#include "src/platform/win/single_instance_win.h"

#include "config/app_identity.h"
#include "src/platform/win/system_win.h"

#include <shellapi.h>

#include <cstdio>

namespace brivan::platform::win {
namespace {

// The working directory as text; empty when it cannot be read or is not valid.
std::string workingDirectory() {
  const DWORD needed = GetCurrentDirectoryW(0, nullptr);
  if (needed == 0) return {};
  std::wstring buffer(needed, L'\0');
  const DWORD length = GetCurrentDirectoryW(needed, buffer.data());
  if (length == 0 || length >= needed) return {};
  buffer.resize(length);
  return narrowStrict(buffer).value_or(std::string());
}

}  // namespace

std::optional<handover::Message> readHandover(const COPYDATASTRUCT &data) {
  if (data.dwData != kHandoverTag || !data.lpData) return std::nullopt;
  const std::string_view bytes(static_cast<const char *>(data.lpData), data.cbData);
  // Every message a launch sends ends in a NUL; data without one is not ours.
  // The text before it may be as long as a message may be, the NUL not
  // counted, as the Linux reader has it.
  const std::size_t nul = bytes.substr(0, handover::kMaxMessageBytes + 1).find('\0');
  if (nul == std::string_view::npos) return std::nullopt;
  return handover::decode(bytes.substr(0, nul + 1));
}

handover::Message thisLaunch() {
  handover::Message out;
  out.workingDir = workingDirectory();
  int count = 0;
  if (LPWSTR *arguments = CommandLineToArgvW(GetCommandLineW(), &count)) {
    // An argument that is not valid text (an unpaired surrogate) travels with
    // a replacement character in its place.
    for (int i = 0; i < count; ++i) out.arguments.push_back(narrow(arguments[i]));
    LocalFree(arguments);
  }
  return out;
}

SingleInstance::SingleInstance(const std::string &identifier)
    : mutexName_(widen(identifier + "-sim")),
      className_(widen(identifier + "-sic")),
      title_(widen(identifier + "-siw")) {}

SingleInstance::~SingleInstance() {
  if (window_) DestroyWindow(window_);
  if (classRegistered_) UnregisterClassW(className_.c_str(), GetModuleHandleW(nullptr));
  if (mutex_) {
    ReleaseMutex(mutex_);
    CloseHandle(mutex_);
  }
}

SingleInstance::Role SingleInstance::claim(const handover::Message &message, Receiver receiver, UINT answerWaitMs) {
  role_ = check(message, std::move(receiver), answerWaitMs);
  return role_;
}

SingleInstance::Role SingleInstance::check(const handover::Message &message, Receiver receiver, UINT answerWaitMs) {
  HANDLE mutex = CreateMutexW(nullptr, TRUE, mutexName_.c_str());
  const DWORD created = GetLastError();
  // No mutex at all (another kind of object holds the name): the rule cannot
  // be kept, so this launch runs on its own.
  if (!mutex) return Role::Alone;
  if (created != ERROR_ALREADY_EXISTS) {
    // Kept for the life of the process; the system releases it with the process.
    mutex_ = mutex;
    receiver_ = std::move(receiver);
    createWindow();
    return Role::First;
  }
  CloseHandle(mutex);

  // Not found: the running instance has no receiving window (yet), and this
  // launch becomes an ordinary instance.
  HWND running = FindWindowW(className_.c_str(), title_.c_str());
  if (!running) return Role::Alone;

  const std::string bytes = handover::encode(message);
  COPYDATASTRUCT data{};
  data.dwData = kHandoverTag;
  data.cbData = DWORD(bytes.size());
  data.lpData = const_cast<char *>(bytes.data());
  DWORD_PTR answer = 0;
  // The wait is bounded: a running instance that hangs cannot hold this launch
  // for ever; one that does not answer in time has not taken the message.
  const LRESULT sent = SendMessageTimeoutW(running, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                                           SMTO_ABORTIFHUNG | SMTO_NORMAL, answerWaitMs, &answer);
  return sent != 0 ? Role::HandedOver : Role::Alone;
}

bool SingleInstance::createWindow() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = &SingleInstance::procedure;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = className_.c_str();
  if (!RegisterClassExW(&windowClass)) return false;
  classRegistered_ = true;
  // Size zero, never shown, never activated: it exists only to receive.
  window_ = CreateWindowExW(WS_EX_NOACTIVATE | WS_EX_TRANSPARENT | WS_EX_LAYERED | WS_EX_TOOLWINDOW, className_.c_str(),
                            title_.c_str(), WS_OVERLAPPED | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_POPUP, 0, 0, 0, 0,
                            nullptr, nullptr, instance, this);
  return window_ != nullptr;
}

LRESULT CALLBACK SingleInstance::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto *create = reinterpret_cast<const CREATESTRUCTW *>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  if (message != WM_COPYDATA) return DefWindowProcW(window, message, wParam, lParam);
  auto *self = reinterpret_cast<SingleInstance *>(GetWindowLongPtrW(window, GWLP_USERDATA));
  const auto *data = reinterpret_cast<const COPYDATASTRUCT *>(lParam);
  // Another tag, data without its NUL or too much of it: ignored, and taken.
  if (const auto handover = data ? readHandover(*data) : std::nullopt; handover && self && self->receiver_) {
    self->receiver_(*handover);
  }
  return TRUE;
}

std::unique_ptr<SingleInstance> enforceSingleInstance(SingleInstance::Receiver receiver) {
  auto guard = std::make_unique<SingleInstance>(config::kIdentifier);
  switch (guard->claim(thisLaunch(), std::move(receiver))) {
    case SingleInstance::Role::HandedOver:
      // The running instance has it; nothing of this start-up goes on.
      std::fflush(nullptr);
      ExitProcess(0);
    case SingleInstance::Role::Alone:
    case SingleInstance::Role::First:
      break;
  }
  return guard;
}

}  // namespace brivan::platform::win
