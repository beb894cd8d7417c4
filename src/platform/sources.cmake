brivan_core_sources(platform_assets.cpp platform_args.cpp platform_permissions.cpp platform_download_names.cpp
  platform_engine_flags.cpp)
brivan_portable_sources(platform_process_list.cpp)
brivan_core_sources(platform_update_release.cpp platform_update_signature.cpp platform_update_transport.cpp)
brivan_app_sources(
  platform_app.cpp platform_bridge.cpp platform_page.cpp platform_scheme.cpp platform_webview_window.cpp
  platform_opener.cpp platform_deep_link.cpp platform_single_instance.cpp platform_notification.cpp
  platform_updater.cpp platform_process.cpp platform_autostart.cpp platform_tray.cpp platform_builtins.cpp
  platform_downloads.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/linux/sources.cmake)
brivan_core_sources(linux/process_list_linux.cpp)
brivan_app_sources(platform_frame_socket.cpp platform_frame_socket_facility.cpp linux/screen_capture_linux.cpp)
