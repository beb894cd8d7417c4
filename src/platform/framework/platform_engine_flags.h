#pragma once

#include <QByteArray>

namespace brivan::platform {

// The engine's command-line switches as its flags variable holds them, with
// `feature` added to the features it switches off. An existing
// "--disable-features=" switch takes it in (the engine reads only the last
// one); otherwise the switch is appended. The other switches stay as they are.
[[nodiscard]] QByteArray withDisabledEngineFeature(const QByteArray &flags, const QByteArray &feature);

// The switches with `engineSwitch` (a whole switch, "--name" or "--name=value")
// appended, unless a switch of that name is there already.
[[nodiscard]] QByteArray withEngineSwitch(const QByteArray &flags, const QByteArray &engineSwitch);

}  // namespace brivan::platform
