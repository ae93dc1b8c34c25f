// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A module for the headless compositor of the Wayland tests.
// - One seat with a keyboard. The headless backend has no input devices, so no seat; without one
//   a client gets no keyboard focus and no clipboard (a selection belongs to a seat). With it,
//   the shell gives each new window the keyboard focus as a desktop does.
// - The compositor's own view of the windows: the file that VANTOREL_VIEWS_FILE names lists, at
//   most 50 ms late, the outputs ("output x y width height") and every window mapped, layer by
//   layer from the front ("view pid x y width height app-id"), so that a test sees where they
//   stand and whose they are. The app id is the last field, "-" where the client gave none.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/types.h>

extern "C" {
#include <libweston-desktop/libweston-desktop.h>
#include <libweston/libweston.h>

// Exported by libweston but declared only in its private backend header.
void weston_seat_init(struct weston_seat* seat, struct weston_compositor* ec, const char* seat_name);
int weston_seat_init_keyboard(struct weston_seat* seat, struct xkb_keymap* keymap);
void weston_seat_release(struct weston_seat* seat);
}

namespace {

struct Module {
    weston_compositor* compositor = nullptr;
    weston_seat seat{};
    wl_listener compositorGone{};
    wl_event_source* tick = nullptr;
    std::string viewsFile;
    std::string written;
};

// How often the views are looked at: well inside the waits of a test.
constexpr int TickMs = 50;

// The app id a shell's window was given; "-" for none, and for a surface that is no shell's
// window (the shell's own background and panel).
std::string appIdOf(weston_surface* surface)
{
    if (!weston_surface_is_desktop_surface(surface))
        return "-";
    const char* id = weston_desktop_surface_get_app_id(weston_surface_get_desktop_surface(surface));
    return id && *id ? id : "-";
}

void writeViews(Module& m)
{
    std::string text;
    weston_output* output = nullptr;
    wl_list_for_each(output, &m.compositor->output_list, link)
        text += "output " + std::to_string(output->x) + ' ' + std::to_string(output->y) + ' ' +
                std::to_string(output->width) + ' ' + std::to_string(output->height) + '\n';
    weston_layer* layer = nullptr;
    wl_list_for_each(layer, &m.compositor->layer_list, link)
    {
        weston_view* view = nullptr;
        wl_list_for_each(view, &layer->view_list.link, layer_link.link)
        {
            weston_surface* surface = view->surface;
            if (!weston_view_is_mapped(view) || !surface || !surface->resource)
                continue;
            pid_t pid = 0;
            wl_client_get_credentials(wl_resource_get_client(surface->resource), &pid, nullptr, nullptr);
            float x = 0, y = 0;
            weston_view_to_global_float(view, 0, 0, &x, &y);
            text += "view " + std::to_string(pid) + ' ' + std::to_string(static_cast<int>(x)) + ' ' +
                    std::to_string(static_cast<int>(y)) + ' ' + std::to_string(surface->width) + ' ' +
                    std::to_string(surface->height) + ' ' + appIdOf(surface) + '\n';
        }
    }
    if (text == m.written)
        return;
    // Whole or not at all: a reader never sees half a list.
    const std::string partial = m.viewsFile + ".part";
    FILE* f = std::fopen(partial.c_str(), "w");
    if (!f)
        return;
    const bool whole = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (std::fclose(f) == 0 && whole && std::rename(partial.c_str(), m.viewsFile.c_str()) == 0)
        m.written = text;
}

int ticked(void* data)
{
    auto* m = static_cast<Module*>(data);
    writeViews(*m);
    wl_event_source_timer_update(m->tick, TickMs);
    return 0;
}

void release(wl_listener* listener, void*)
{
    Module* m = wl_container_of(listener, m, compositorGone);
    wl_list_remove(&m->compositorGone.link);
    if (m->tick)
        wl_event_source_remove(m->tick);
    weston_seat_release(&m->seat);
    delete m;
}

}  // namespace

extern "C" WL_EXPORT int wet_module_init(weston_compositor* compositor, int*, char**)
{
    auto* m = new Module;
    m->compositor = compositor;
    weston_seat_init(&m->seat, compositor, "default");
    // No keymap of its own: the compositor's, from its default rules.
    if (weston_seat_init_keyboard(&m->seat, nullptr) < 0) {
        weston_seat_release(&m->seat);
        delete m;
        return -1;
    }
    m->compositorGone.notify = release;
    wl_signal_add(&compositor->destroy_signal, &m->compositorGone);
    if (const char* file = std::getenv("VANTOREL_VIEWS_FILE"); file && *file) {
        m->viewsFile = file;
        m->tick = wl_event_loop_add_timer(wl_display_get_event_loop(compositor->wl_display), ticked, m);
        if (m->tick)
            wl_event_source_timer_update(m->tick, TickMs);
    }
    return 0;
}
