// A GTK3 window on Wayland holding the keyboard focus, the stand-in for a spreadsheet on a GNOME
// or KDE desktop: it logs, one line per event and flushed at once, what it receives, in the
// Wayland receiver's format (tests/e2e/wayland/README.md): FocusIn, FocusOut, ready (once
// shown and focused), KeyPress/KeyRelease keycode= state= keysym= text=.
//
//   tovik_gtk_receiver [--x11] [--times]
//
// --x11 makes it an X11 client (on Xwayland) instead; --times starts each key line with
// t=MICROSECONDS on the monotonic clock, for the benchmark.
#include <gtk/gtk.h>

#include <cstdio>
#include <ctime>

#include "receiver_lines.hpp"

namespace {

using namespace tovik::testing;

struct Receiver {
    bool announced = false;
    bool withTimes = false;
};

long long monotonicMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

gboolean onKey(GtkWidget* /*widget*/, GdkEventKey* event, gpointer data) {
    const auto& receiver = *static_cast<const Receiver*>(data);
    char text[8] = {};
    if (const gunichar character = gdk_keyval_to_unicode(event->keyval)) {
        text[g_unichar_to_utf8(character, text)] = '\0';
    }
    const char* name = gdk_keyval_name(event->keyval);
    if (receiver.withTimes) std::printf("t=%lld ", monotonicMicroseconds());
    logLine("%s", keyLine(event->type == GDK_KEY_PRESS, event->hardware_keycode,
                          event->state & 0xFFU, name != nullptr ? name : "NoSymbol", text)
                      .c_str());
    return TRUE;
}

gboolean onFocus(GtkWidget* window, GdkEventFocus* event, gpointer data) {
    auto& receiver = *static_cast<Receiver*>(data);
    std::puts(event->in != 0 ? "FocusIn" : "FocusOut");
    if (event->in != 0 && !receiver.announced && gtk_widget_get_mapped(window)) {
        receiver.announced = true;
        std::puts("ready");
    }
    std::fflush(stdout);
    return FALSE;
}

}  // namespace

int main(int argc, char** argv) {
    Receiver receiver;
    const ReceiverArguments arguments(argc, argv);
    const bool x11 = arguments.has("--x11");
    receiver.withTimes = arguments.has("--times");
    gdk_set_allowed_backends(x11 ? "x11" : "wayland");
    gtk_init(&argc, &argv);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "tovik-gtk-receiver");
    gtk_window_set_default_size(GTK_WINDOW(window), 600, 400);
    g_signal_connect(window, "key-press-event", G_CALLBACK(onKey), &receiver);
    g_signal_connect(window, "key-release-event", G_CALLBACK(onKey), &receiver);
    g_signal_connect(window, "focus-in-event", G_CALLBACK(onFocus), &receiver);
    g_signal_connect(window, "focus-out-event", G_CALLBACK(onFocus), &receiver);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_widget_show_all(window);
    gtk_window_present(GTK_WINDOW(window));
    gtk_main();
    return 0;
}
