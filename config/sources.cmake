brivan_core_sources(app_config.cpp capability.cpp default_icon.cpp)
