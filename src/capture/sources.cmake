brivan_core_sources(capture_control.cpp capture_loop.cpp capture_sources.cpp frame_encoder.cpp thumbnail.cpp)
