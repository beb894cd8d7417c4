// Screen and window capture on X11: RandR monitors, the window manager's
// client list, and grabs through shared memory (MIT-SHM), with a plain
// GetImage where the extension is missing. A window is grabbed from its own
// pixels (the Composite extension's window pixmap), never from the screen, so
// that nothing lying over it reaches the picture.
#include "src/core/capture/platform_screen_capture.h"

#include <QGuiApplication>
#include <QScreen>
#include <QThread>

#include <xcb/composite.h>
#include <xcb/randr.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>

namespace brivan::platform {
namespace {

template <typename T>
struct Reply {
  T *p = nullptr;
  explicit Reply(T *ptr) : p(ptr) {}
  ~Reply() { std::free(p); }
  Reply(const Reply &) = delete;
  Reply &operator=(const Reply &) = delete;
  T *operator->() const { return p; }
  explicit operator bool() const { return p != nullptr; }
};

// No X display (a Wayland session without X, say): the screens the toolkit
// knows, which cannot be grabbed, and no windows.
class NoScreenCapture final : public ScreenCapture {
 public:
  std::optional<std::vector<CaptureMonitor>> listMonitors() override {
    auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!gui || QThread::currentThread() != gui->thread()) return std::nullopt;
    std::vector<CaptureMonitor> out;
    for (const QScreen *screen : QGuiApplication::screens()) {
      CaptureMonitor m;
      m.name = screen->name();
      const QSize size = screen->geometry().size() * screen->devicePixelRatio();
      m.width = quint32(size.width());
      m.height = quint32(size.height());
      out.push_back(m);
    }
    return out;
  }
  std::optional<std::vector<CaptureWindow>> listWindows() override { return std::nullopt; }
  std::optional<ImageView> grabMonitor(const CaptureMonitor &) override { return std::nullopt; }
  std::optional<ImageView> grabWindow(const CaptureWindow &) override { return std::nullopt; }
};

class X11ScreenCapture final : public ScreenCapture {
 public:
  X11ScreenCapture(xcb_connection_t *connection, xcb_screen_t *screen) : c_(connection), screen_(screen) {
    clientList_ = atom("_NET_CLIENT_LIST");
    wmName_ = atom("_NET_WM_NAME");
    utf8_ = atom("UTF8_STRING");
    wmState_ = atom("_NET_WM_STATE");
    hidden_ = atom("_NET_WM_STATE_HIDDEN");
    icccmState_ = atom("WM_STATE");
    const xcb_query_extension_reply_t *shm = xcb_get_extension_data(c_, &xcb_shm_id);
    shmAvailable_ = shm && shm->present;
    const xcb_query_extension_reply_t *randr = xcb_get_extension_data(c_, &xcb_randr_id);
    randrAvailable_ = randr && randr->present;
    const xcb_query_extension_reply_t *composite = xcb_get_extension_data(c_, &xcb_composite_id);
    if (composite && composite->present) {
      // Window pixmaps came with version 0.2.
      Reply<xcb_composite_query_version_reply_t> version(
          xcb_composite_query_version_reply(c_, xcb_composite_query_version(c_, 0, 4), nullptr));
      compositeAvailable_ = version && (version->major_version > 0 || version->minor_version >= 2);
    }
  }

  ~X11ScreenCapture() override {
    releaseSegment();
    xcb_disconnect(c_);
  }

  std::optional<std::vector<CaptureMonitor>> listMonitors() override {
    std::vector<CaptureMonitor> out;
    if (randrAvailable_) {
      Reply<xcb_randr_get_monitors_reply_t> r(
          xcb_randr_get_monitors_reply(c_, xcb_randr_get_monitors(c_, screen_->root, 1), nullptr));
      if (r) {
        for (auto it = xcb_randr_get_monitors_monitors_iterator(r.p); it.rem; xcb_randr_monitor_info_next(&it)) {
          CaptureMonitor m;
          m.name = atomName(it.data->name);
          m.width = it.data->width;
          m.height = it.data->height;
          m.x = it.data->x;
          m.y = it.data->y;
          out.push_back(m);
        }
      }
    }
    if (out.empty()) {
      // A server without RandR monitors still has its one screen.
      CaptureMonitor m;
      m.width = screen_->width_in_pixels;
      m.height = screen_->height_in_pixels;
      out.push_back(m);
    }
    return out;
  }

  std::optional<std::vector<CaptureWindow>> listWindows() override {
    Reply<xcb_get_property_reply_t> list(xcb_get_property_reply(
        c_, xcb_get_property(c_, 0, screen_->root, clientList_, XCB_ATOM_WINDOW, 0, 1 << 16), nullptr));
    // Without a window manager's client list there is no list of windows.
    if (!list || list->type != XCB_ATOM_WINDOW || list->format != 32) return std::nullopt;
    const auto *ids = static_cast<const xcb_window_t *>(xcb_get_property_value(list.p));
    const int count = xcb_get_property_value_length(list.p) / 4;
    std::vector<CaptureWindow> out;
    out.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
      CaptureWindow w;
      w.handle = ids[i];
      w.title = title(ids[i]);
      w.frame = frameRect(ids[i]);
      w.minimized = isMinimized(ids[i]);
      out.push_back(std::move(w));
    }
    return out;
  }

  std::optional<ImageView> grabMonitor(const CaptureMonitor &m) override {
    if (!m.width || !m.height || !*m.width || !*m.height) return std::nullopt;
    return grabArea(FrameRect{m.x, m.y, m.x + qint64(*m.width), m.y + qint64(*m.height)});
  }

  // The window's own pixels, with the window manager's frame around it. A
  // window that cannot be grabbed on its own (unmapped, minimised, or a
  // server without window pixmaps) gives no image rather than other content.
  std::optional<ImageView> grabWindow(const CaptureWindow &w) override {
    if (!compositeAvailable_ || isMinimized(xcb_window_t(w.handle))) return std::nullopt;
    const std::optional<xcb_window_t> top = topLevel(xcb_window_t(w.handle));
    if (!top) return std::nullopt;
    Reply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c_, xcb_get_geometry(c_, *top), nullptr));
    if (!g) return std::nullopt;
    const int width = g->width + 2 * g->border_width;
    const int height = g->height + 2 * g->border_width;
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535) return std::nullopt;
    // Kept off screen by the server from now on, so that its pixels exist even
    // where other windows cover it. Automatic redirection still shows it on
    // the screen as before; it ends with this connection.
    if (redirected_.insert(*top).second) {
      Reply<xcb_generic_error_t> refused(xcb_request_check(
          c_, xcb_composite_redirect_window_checked(c_, *top, XCB_COMPOSITE_REDIRECT_AUTOMATIC)));
      // Already redirected by the desktop's compositor: its pixmap serves as well.
      (void)refused;
    }
    const xcb_pixmap_t pixmap = xcb_generate_id(c_);
    Reply<xcb_generic_error_t> unnamed(
        xcb_request_check(c_, xcb_composite_name_window_pixmap_checked(c_, *top, pixmap)));
    if (unnamed) return std::nullopt;  // not mapped: nothing of its own to show
    const std::optional<ImageView> image = grabDrawable(pixmap, g->depth, 0, 0, width, height);
    xcb_free_pixmap(c_, pixmap);
    return image;
  }

 private:
  xcb_atom_t atom(const char *name) {
    Reply<xcb_intern_atom_reply_t> r(
        xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, uint16_t(std::strlen(name)), name), nullptr));
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
  }

  std::optional<QString> atomName(xcb_atom_t a) {
    Reply<xcb_get_atom_name_reply_t> r(xcb_get_atom_name_reply(c_, xcb_get_atom_name(c_, a), nullptr));
    if (!r) return std::nullopt;
    return QString::fromUtf8(xcb_get_atom_name_name(r.p), xcb_get_atom_name_name_length(r.p));
  }

  std::optional<QString> title(xcb_window_t w) {
    Reply<xcb_get_property_reply_t> utf(
        xcb_get_property_reply(c_, xcb_get_property(c_, 0, w, wmName_, utf8_, 0, 1 << 14), nullptr));
    if (utf && utf->type == utf8_ && utf->format == 8) {
      return QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(utf.p)),
                               xcb_get_property_value_length(utf.p));
    }
    Reply<xcb_get_property_reply_t> legacy(xcb_get_property_reply(
        c_, xcb_get_property(c_, 0, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 14), nullptr));
    if (!legacy) return std::nullopt;
    if (legacy->type == XCB_ATOM_NONE) return QString();
    const char *text = static_cast<const char *>(xcb_get_property_value(legacy.p));
    const int length = xcb_get_property_value_length(legacy.p);
    return legacy->type == utf8_ ? QString::fromUtf8(text, length) : QString::fromLatin1(text, length);
  }

  // The window manager's frame around the client: the client's ancestor that
  // is a child of the root.
  std::optional<xcb_window_t> topLevel(xcb_window_t w) {
    xcb_window_t top = w;
    for (int depth = 0; depth < 16; ++depth) {
      Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c_, xcb_query_tree(c_, top), nullptr));
      if (!tree) return std::nullopt;
      if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE) break;
      top = tree->parent;
    }
    return top;
  }

  // That frame's rectangle in root coordinates.
  std::optional<FrameRect> frameRect(xcb_window_t w) {
    const std::optional<xcb_window_t> top = topLevel(w);
    if (!top) return std::nullopt;
    Reply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c_, xcb_get_geometry(c_, *top), nullptr));
    if (!g) return std::nullopt;
    const qint64 border = g->border_width;
    return FrameRect{g->x, g->y, g->x + g->width + 2 * border, g->y + g->height + 2 * border};
  }

  bool isMinimized(xcb_window_t w) {
    Reply<xcb_get_property_reply_t> state(
        xcb_get_property_reply(c_, xcb_get_property(c_, 0, w, wmState_, XCB_ATOM_ATOM, 0, 64), nullptr));
    if (state && state->format == 32) {
      const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(state.p));
      const int n = xcb_get_property_value_length(state.p) / 4;
      if (std::find(atoms, atoms + n, hidden_) != atoms + n) return true;
    }
    Reply<xcb_get_property_reply_t> icccm(
        xcb_get_property_reply(c_, xcb_get_property(c_, 0, w, icccmState_, icccmState_, 0, 2), nullptr));
    if (icccm && icccm->format == 32 && xcb_get_property_value_length(icccm.p) >= 4) {
      constexpr uint32_t kIconicState = 3;
      return *static_cast<const uint32_t *>(xcb_get_property_value(icccm.p)) == kIconicState;
    }
    return false;
  }

  // Pixels of `area` of the desktop. Parts outside the root window are black.
  std::optional<ImageView> grabArea(const FrameRect &area) {
    const qint64 width = area.right - area.left;
    const qint64 height = area.bottom - area.top;
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535) return std::nullopt;
    const qint64 rootW = screen_->width_in_pixels;
    const qint64 rootH = screen_->height_in_pixels;
    const qint64 x0 = std::max<qint64>(area.left, 0), y0 = std::max<qint64>(area.top, 0);
    const qint64 x1 = std::min(area.right, rootW), y1 = std::min(area.bottom, rootH);
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    const bool whole = x0 == area.left && y0 == area.top && x1 == area.right && y1 == area.bottom;
    const std::optional<ImageView> visible =
        grabDrawable(screen_->root, screen_->root_depth, int(x0), int(y0), int(x1 - x0), int(y1 - y0));
    if (!visible || whole) return visible;
    // Part of the area lies off the desktop: place what is visible on black.
    const std::size_t stride = std::size_t(width) * 4;
    composed_.assign(stride * std::size_t(height), 0);
    for (quint32 row = 0; row < visible->height; ++row) {
      std::memcpy(composed_.data() + (std::size_t(y0 - area.top) + row) * stride + std::size_t(x0 - area.left) * 4,
                  visible->data + std::size_t(row) * visible->stride, std::size_t(visible->width) * 4);
    }
    return ImageView{composed_.data(), quint32(width), quint32(height), quint32(stride), PixelLayout::Bgrx};
  }

  // Pixels of a window or pixmap of the root's visual class.
  std::optional<ImageView> grabDrawable(xcb_drawable_t drawable, uint8_t depth, int x, int y, int width, int height) {
    // Only 24- and 32-bit true colour, which stores 4 bytes a pixel.
    if (depth != 24 && depth != 32) return std::nullopt;
    const std::size_t bytes = std::size_t(width) * std::size_t(height) * 4;
    if (shmAvailable_ && ensureSegment(bytes)) {
      Reply<xcb_shm_get_image_reply_t> r(
          xcb_shm_get_image_reply(c_,
                                  xcb_shm_get_image(c_, drawable, int16_t(x), int16_t(y), uint16_t(width),
                                                    uint16_t(height), ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP, segment_, 0),
                                  nullptr));
      if (r && r->size >= bytes) {
        return ImageView{shmAddress_, quint32(width), quint32(height), quint32(width) * 4, PixelLayout::Bgrx};
      }
      if (!r) shmAvailable_ = false;  // e.g. a remote display that cannot share memory
    }
    Reply<xcb_get_image_reply_t> r(
        xcb_get_image_reply(c_,
                            xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, int16_t(x), int16_t(y),
                                          uint16_t(width), uint16_t(height), ~0u),
                            nullptr));
    if (!r || std::size_t(xcb_get_image_data_length(r.p)) < bytes) return std::nullopt;
    plain_.assign(xcb_get_image_data(r.p), xcb_get_image_data(r.p) + bytes);
    return ImageView{plain_.data(), quint32(width), quint32(height), quint32(width) * 4, PixelLayout::Bgrx};
  }

  bool ensureSegment(std::size_t bytes) {
    if (shmAddress_ && shmSize_ >= bytes) return true;
    releaseSegment();
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0) return false;
    void *address = shmat(id, nullptr, 0);
    // Marked for removal at once: it goes away with the last detach, also on a crash.
    shmctl(id, IPC_RMID, nullptr);
    if (address == reinterpret_cast<void *>(-1)) return false;
    const xcb_shm_seg_t segment = xcb_generate_id(c_);
    Reply<xcb_generic_error_t> error(xcb_request_check(c_, xcb_shm_attach_checked(c_, segment, uint32_t(id), 0)));
    if (error) {
      shmdt(address);
      shmAvailable_ = false;
      return false;
    }
    segment_ = segment;
    shmAddress_ = static_cast<uchar *>(address);
    shmSize_ = bytes;
    return true;
  }

  void releaseSegment() {
    if (!shmAddress_) return;
    xcb_shm_detach(c_, segment_);
    xcb_flush(c_);
    shmdt(shmAddress_);
    shmAddress_ = nullptr;
    shmSize_ = 0;
  }

  xcb_connection_t *c_;
  xcb_screen_t *screen_;
  bool shmAvailable_ = false;
  bool randrAvailable_ = false;
  bool compositeAvailable_ = false;
  std::set<xcb_window_t> redirected_;
  xcb_atom_t clientList_ = XCB_ATOM_NONE, wmName_ = XCB_ATOM_NONE, utf8_ = XCB_ATOM_NONE;
  xcb_atom_t wmState_ = XCB_ATOM_NONE, hidden_ = XCB_ATOM_NONE, icccmState_ = XCB_ATOM_NONE;
  xcb_shm_seg_t segment_ = 0;
  uchar *shmAddress_ = nullptr;
  std::size_t shmSize_ = 0;
  std::vector<uchar> plain_;
  std::vector<uchar> composed_;
};

}  // namespace

std::unique_ptr<ScreenCapture> makeScreenCapture() {
  int screenNumber = 0;
  xcb_connection_t *c = xcb_connect(nullptr, &screenNumber);
  if (!c || xcb_connection_has_error(c)) {
    if (c) xcb_disconnect(c);
    return std::make_unique<NoScreenCapture>();
  }
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
  for (int i = 0; i < screenNumber && it.rem; ++i) xcb_screen_next(&it);
  if (!it.rem) {
    xcb_disconnect(c);
    return std::make_unique<NoScreenCapture>();
  }
  xcb_prefetch_extension_data(c, &xcb_shm_id);
  xcb_prefetch_extension_data(c, &xcb_randr_id);
  xcb_prefetch_extension_data(c, &xcb_composite_id);
  return std::make_unique<X11ScreenCapture>(c, it.data);
}

}  // namespace brivan::platform
