/*
 * Decides which framework commands a page may call and which addresses the opener may open. A
 * table of facilities and their commands is flattened once into text keys, and capabilityAllows
 * looks a caller's key up in a hash set made from that list. openerScopeAllows is a separate test
 * on the address alone; neither check calls the other, so a caller that needs both must ask both.
 */
#include "config/capability.h"

#include <QSet>

namespace brivan::config {
namespace {

struct Grant {
  const char *facility;
  QStringList commands;
};

// Joins every facility with each of its commands, in table order: {"process", {"exit", "restart"}}
// gives "plugin:process|exit" and "plugin:process|restart".
QStringList buildGranted() {
  // Adding a name here is what grants it. "is_enabled" stands under autostart, menu and window;
  // the facility in the key keeps the three grants apart.
  const Grant grants[] = {
      {"app", {"bundle_type", "identifier", "name", "register_listener", "remove_listener", "version",
               "framework_version"}},
      {"autostart", {"disable", "enable", "is_enabled"}},
      {"deep-link", {"get_current"}},
      {"event", {"emit", "emit_to", "listen", "unlisten"}},
      {"image", {"from_bytes", "from_path", "new", "rgba", "size"}},
      {"menu", {"append", "create_default", "get", "insert", "is_checked", "is_enabled", "items", "new", "popup",
                "prepend", "remove", "remove_at", "set_accelerator", "set_as_app_menu", "set_as_help_menu_for_nsapp",
                "set_as_window_menu", "set_as_windows_menu_for_nsapp", "set_checked", "set_enabled", "set_icon",
                "set_text", "text"}},
      {"notification", {"batch", "cancel", "check_permissions", "create_channel", "delete_channel", "get_active",
                        "get_pending", "is_permission_granted", "list_channels", "notify", "permission_state",
                        "register_action_types", "register_listener", "remove_active", "request_permission",
                        "show"}},
      {"opener", {"open_url", "reveal_item_in_dir"}},
      {"path", {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve",
                "resolve_directory"}},
      {"process", {"exit", "restart"}},
      {"resources", {"close"}},
      {"tray", {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template", "set_menu",
                "set_show_menu_on_left_click", "set_temp_dir_path", "set_title", "set_tooltip", "set_visible"}},
      {"updater", {"check", "download", "download_and_install", "install"}},
      {"webview", {"get_all_webviews", "internal_toggle_devtools", "webview_position", "webview_size"}},
      {"window", {// queries
                  "available_monitors", "current_monitor", "cursor_position", "get_all_windows", "inner_position",
                  "inner_size", "is_always_on_top", "is_closable", "is_decorated", "is_enabled", "is_focused",
                  "is_fullscreen", "is_maximizable", "is_maximized", "is_minimizable", "is_minimized",
                  "is_resizable", "is_visible", "monitor_from_point", "outer_position", "outer_size",
                  "primary_monitor", "scale_factor", "theme", "title",
                  // actions
                  "internal_toggle_maximize", "close", "hide", "maximize", "minimize", "set_focus", "show",
                  "start_dragging", "toggle_maximize", "unmaximize",
                  // the sign-out shrink
                  "set_decorations", "set_resizable", "set_min_size", "set_size", "center"}},
  };
  QStringList keys;
  for (const Grant &g : grants) {
    for (const QString &c : g.commands) keys << QStringLiteral("plugin:%1|%2").arg(QLatin1String(g.facility), c);
  }
  return keys;
}

}  // namespace

const QStringList &grantedCommands() {
  // Built on first use and kept, so callers may hold the reference.
  static const QStringList keys = buildGranted();
  return keys;
}

// All three conditions must hold, and the key must match exactly, case included.
// "plugin:process|exit" from a window with another label is refused although the key is granted.
bool capabilityAllows(const QString &key, const QString &windowLabel, bool appDocument) {
  // Both iterators must come from the same list. That holds because grantedCommands returns a
  // reference to one static list; returned by value, they would belong to two different copies.
  static const QSet<QString> granted(grantedCommands().cbegin(), grantedCommands().cend());
  return granted.contains(key) && windowLabel == QLatin1String("main") && appDocument;
}

bool openerScopeAllows(const QString &url) {
  for (const char *prefix : {"mailto:", "tel:", "http://", "https://"}) {
    if (url.startsWith(QLatin1String(prefix))) return true;
  }
  return false;
}

}  // namespace brivan::config
