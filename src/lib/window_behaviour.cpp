/*
 * Both hooks leave their arguments untouched, so neither a window event nor a second launch has
 * any effect here.
 */
#include "src/lib/window_behaviour.h"

namespace brivan {

void handle_window_event(platform::App &app, platform::Window &window, platform::WindowEvent &event) {
  (void)app;
  (void)window;
  (void)event;
}

void on_second_instance(platform::App &app, const QStringList &arguments, const QString &workingDir) {
  (void)app;
  (void)arguments;
  (void)workingDir;
}

}  // namespace brivan
