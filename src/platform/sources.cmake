brivan_core_sources(framework/platform_assets.cpp framework/platform_args.cpp framework/platform_engine_flags.cpp)
brivan_app_sources(
  framework/platform_app.cpp framework/platform_bridge.cpp framework/platform_page.cpp framework/platform_scheme.cpp
  framework/platform_webview_window.cpp framework/platform_builtins.cpp framework/platform_frame_socket.cpp
  framework/platform_frame_socket_facility.cpp)
brivan_core_sources(permissions/platform_permissions.cpp downloads/platform_download_names.cpp)
brivan_app_sources(downloads/platform_downloads.cpp)
brivan_core_sources(updater/platform_update_release.cpp updater/platform_update_signature.cpp
  updater/platform_update_transport.cpp)
brivan_app_sources(updater/platform_updater.cpp)
brivan_app_sources(opener/platform_opener.cpp deep_link/platform_deep_link.cpp deep_link/platform_url_scheme.cpp
  single_instance/platform_single_instance.cpp notifications/platform_notification.cpp process/platform_process.cpp
  autostart/platform_autostart.cpp tray/platform_tray.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/linux/sources.cmake)
