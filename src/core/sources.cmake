brivan_core_sources(json_text.cpp dotenv.cpp window_sizes.cpp window_edges.cpp page_crashes.cpp host_flags.cpp second_instance_message.cpp)
brivan_core_sources(command_args.cpp command_table.cpp game_detection.cpp)
brivan_core_sources(capture/capture_control.cpp capture/capture_loop.cpp capture/capture_sources.cpp
  capture/capture_threads.cpp capture/frame_encoder.cpp capture/frame_scaler.cpp capture/thumbnail.cpp)
