#pragma once

#include "src/portable/handover_message.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace brivan::platform::win {

// The data tag of the hand-over's WM_COPYDATA message.
inline constexpr ULONG_PTR kHandoverTag = 1542;

// How long a second launch waits for the running instance to take its message.
inline constexpr UINT kHandoverAnswerWaitMs = 5000;

// The hand-over carried by a WM_COPYDATA message: only one of our tag whose
// data holds the terminating NUL and is no larger than a message may be;
// nullopt for anything else.
std::optional<handover::Message> readHandover(const COPYDATASTRUCT &data);

// What this launch hands over: the working directory (empty when it cannot be
// read or is not valid text) and the command line's arguments, the program's
// own path first.
handover::Message thisLaunch();

// One instance per user session. The first instance owns the named mutex
// "<identifier>-sim" and a hidden window of class "<identifier>-sic" and title
// "<identifier>-siw" that only receives hand-overs. A later launch finds the
// mutex taken and sends its message to that window.
class SingleInstance final {
 public:
  enum class Role {
    First,       // this process owns the mutex (and, normally, the window)
    HandedOver,  // the running instance took the message
    Alone,       // no running instance took it: start up without the rule
  };

  // Called on the thread that claimed, for each hand-over received.
  using Receiver = std::function<void(const handover::Message &)>;

  explicit SingleInstance(const std::string &identifier);
  ~SingleInstance();
  SingleInstance(const SingleInstance &) = delete;
  SingleInstance &operator=(const SingleInstance &) = delete;

  // Creates the mutex; as the first instance keeps it and creates the window
  // (messages reach `receiver` while this thread pumps its message queue);
  // otherwise sends `message` to the running instance's window, waiting at
  // most `answerWaitMs` for it to be taken.
  Role claim(const handover::Message &message, Receiver receiver, UINT answerWaitMs = kHandoverAnswerWaitMs);

  // What the last claim found.
  [[nodiscard]] Role role() const { return role_; }
  // The receiving window, when this is the first instance and it was created.
  [[nodiscard]] HWND window() const { return window_; }

 private:
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  Role check(const handover::Message &message, Receiver receiver, UINT answerWaitMs);
  bool createWindow();

  std::wstring mutexName_;
  std::wstring className_;
  std::wstring title_;
  HANDLE mutex_ = nullptr;
  HWND window_ = nullptr;
  bool classRegistered_ = false;
  Role role_ = Role::Alone;
  Receiver receiver_;
};

// The check the process entry runs before anything is shown: hands this launch
// to a running instance and ends the process with exit code 0 when it took it;
// otherwise returns the instance guard to keep for the life of the process.
std::unique_ptr<SingleInstance> enforceSingleInstance(SingleInstance::Receiver receiver);

}  // namespace brivan::platform::win
