brivan_app_sources(app_run.cpp setup_host.cpp window_behaviour.cpp tray.cpp native_commands.cpp)
