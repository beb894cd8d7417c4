#pragma once

#include <QUrl>

namespace brivan::platform {

// What a page asks the engine to allow.
enum class PagePermission { Microphone, Camera, MicrophoneAndCamera, Screen, ScreenWithAudio, Other };

// Media capture (microphone, camera, screen) is allowed to the app's own documents only;
// every other origin, and every other feature, is refused.
[[nodiscard]] bool grantsPagePermission(const QUrl &origin, const QUrl &appOrigin, PagePermission permission);

}  // namespace brivan::platform
