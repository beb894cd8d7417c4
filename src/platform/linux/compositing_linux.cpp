/*
 * Finds a compositing manager in two questions to the X server, first for the selection's atom and
 * then for its owner; each reply is waited for, and a failure at either step counts as no manager.
 */
#include "src/platform/linux/compositing_linux.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace brivan::platform::linux_desktop {

bool compositingManagerRuns(xcb_connection_t *connection, int screen) {
  if (!connection || xcb_connection_has_error(connection)) return false;
  const std::string name = "_NET_WM_CM_S" + std::to_string(screen);
  // xcb allocates replies with malloc, so they must be released with free, not delete.
  const auto freeReply = [](void *reply) { std::free(reply); };
  // Only asks for the atom: one that does not exist yet has no owner.
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(freeReply)> atom(
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, uint16_t(name.size()), name.c_str()), nullptr),
      freeReply);
  if (!atom || atom->atom == XCB_ATOM_NONE) return false;
  const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(freeReply)> owner(
      xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr), freeReply);
  return owner && owner->owner != XCB_NONE;
}

}  // namespace brivan::platform::linux_desktop
