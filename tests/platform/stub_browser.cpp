// A stand-in for the desktop's web browser in tests. Each start appends one line to the
// file named by VELMORA_STUB_LOG: its pid, the id of the X11 window it opened (0 if none)
// and its arguments, separated by tabs, each percent-escaped. With VELMORA_STUB_WINDOW=1
// and an X11 display it opens a top-level window that announces its pid and stays until
// the process is ended (at most two minutes).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#ifdef VELMORA_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace {

std::string escape(const char *text)
{
    std::string out;
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p; ++p) {
        if (*p <= 0x20 || *p == '%' || *p >= 0x7f) {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", *p);
            out += buf;
        } else {
            out += char(*p);
        }
    }
    return out;
}

#ifdef VELMORA_HAVE_XCB
xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : 0;
    std::free(r);
    return a;
}
#endif

} // namespace

int main(int argc, char **argv)
{
    unsigned long window = 0;
#ifdef VELMORA_HAVE_XCB
    xcb_connection_t *c = nullptr;
    const char *wantWindow = std::getenv("VELMORA_STUB_WINDOW");
    if (wantWindow && std::strcmp(wantWindow, "1") == 0 && std::getenv("DISPLAY")) {
        c = xcb_connect(nullptr, nullptr);
        if (!xcb_connection_has_error(c)) {
            xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
            const xcb_window_t w = xcb_generate_id(c);
            const uint32_t values[] = {screen->white_pixel};
            xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, 10, 10, 320, 200, 1,
                              XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL,
                              values);
            const uint32_t pid = uint32_t(::getpid());
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, atom(c, "_NET_WM_PID"),
                                XCB_ATOM_CARDINAL, 32, 1, &pid);
            const char title[] = "stub browser";
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                                sizeof title - 1, title);
            xcb_map_window(c, w);
            xcb_flush(c);
            window = w;
        }
    }
#endif

    std::string line = std::to_string(::getpid()) + "\t" + std::to_string(window);
    for (int i = 0; i < argc; ++i)
        line += "\t" + escape(argv[i]);
    line += "\n";
    if (const char *log = std::getenv("VELMORA_STUB_LOG")) {
        const int fd = ::open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd >= 0) {
            if (::write(fd, line.data(), line.size()) < 0)
                std::perror("stub_browser");
            ::close(fd);
        }
    }

#ifdef VELMORA_HAVE_XCB
    if (window) {
        // Keep the window until ended; answer the X server meanwhile.
        pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
        for (int i = 0; i < 1200 && !xcb_connection_has_error(c); ++i) {
            ::poll(&p, 1, 100);
            while (xcb_generic_event_t *e = xcb_poll_for_event(c))
                std::free(e);
        }
    }
    if (c)
        xcb_disconnect(c);
#endif
    return 0;
}
