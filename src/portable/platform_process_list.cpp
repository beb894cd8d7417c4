/*
 * Returns a view into the caller's path, empty when it ends in a separator.
 */
#include "src/portable/platform_process_list.h"

namespace brivan::platform {

std::string_view executableBaseName(std::string_view path) {
  const std::size_t cut = path.find_last_of("/\\");
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

}  // namespace brivan::platform
