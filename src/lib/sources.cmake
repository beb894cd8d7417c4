brivan_core_sources(json_text.cpp utf8.cpp dotenv.cpp window_sizes.cpp host_flags.cpp second_instance_message.cpp)
brivan_app_sources(app_run.cpp setup_host.cpp window_behaviour.cpp tray.cpp native_commands.cpp)
brivan_core_sources(command_args.cpp command_table.cpp game_table.cpp game_detection.cpp)
