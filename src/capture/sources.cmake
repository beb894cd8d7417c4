brivan_core_sources(capture_control.cpp capture_loop.cpp capture_sources.cpp capture_threads.cpp frame_encoder.cpp thumbnail.cpp)
