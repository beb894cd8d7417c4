#pragma once

namespace brivan::platform {

class App;

// Gives up this instance's claim, so that a process started now becomes the
// first instance itself (a restart) instead of handing over to this one.
void releaseSingleInstance(App &app);

}  // namespace brivan::platform
