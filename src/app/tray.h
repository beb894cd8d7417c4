#pragma once

#include "src/platform/framework/platform_app.h"
#include "src/platform/tray/platform_tray.h"

namespace brivan {

// The tray menu's items.
inline constexpr const char *kShowItemId = "show";
inline constexpr const char *kShowItemText = "Show Brivan";
inline constexpr const char *kQuitItemId = "quit";
inline constexpr const char *kQuitItemText = "Quit";
inline constexpr const char *kTrayTooltip = "Brivan";

// The web-view window labelled "main", or nullptr.
platform::Window *main_window(platform::App &app);

// Tells every page that the tray restored the window: "tray-click" with "medium".
platform::OpResult emit_tray_click(platform::App &app);

// Brings window "main" back at the "medium" size: emits "tray-click", then the
// "medium" steps. Nothing happens without the window.
void restore_medium_window(platform::App &app);

// A left click restores the window; every other event does nothing.
void handle_tray_icon_event(platform::TrayIcon &tray, const platform::TrayIconEvent &event);

// "show" restores the window, "quit" ends the process with exit code 0.
void handle_menu_event(platform::App &app, const platform::MenuEvent &event);

}  // namespace brivan
