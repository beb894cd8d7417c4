brivan_portable_sources(utf8.cpp utf8_text.cpp handover_message.cpp game_table.cpp windows_path.cpp
  platform_process_list.cpp)
