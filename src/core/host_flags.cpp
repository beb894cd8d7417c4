/*
 * Holds the single definition of each flag the header declares extern.
 */
#include "src/core/host_flags.h"

namespace brivan {

std::atomic<bool> update_in_progress{false};
std::atomic<bool> capture_running{false};

}  // namespace brivan
