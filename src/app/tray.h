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

// Brings window "main" back at the "medium" size: emits "tray-click", leaves a
// minimised state, then the "medium" steps. Nothing happens without the window.
void restore_medium_window(platform::App &app);

// A left click restores the window; every other event does nothing.
void handle_tray_icon_event(platform::TrayIcon &tray, const platform::TrayIconEvent &event);

// How long "Quit" waits for the page to end the app itself.
inline constexpr int kQuitGraceMs = 2000;

// Tells every page that the app is quitting ("quit-requested"), so that a page
// in a voice room leaves it before it goes; the page then ends the process with
// code 0 itself, and after kQuitGraceMs the process ends with 0 in any case.
void request_quit(platform::App &app);

// "show" restores the window, "quit" asks the pages to let the app go (request_quit).
void handle_menu_event(platform::App &app, const platform::MenuEvent &event);

}  // namespace brivan
