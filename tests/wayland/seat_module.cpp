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
// - Activation (xdg_activation_v1), which weston 10 does not offer: it hands out tokens, takes any
//   token a client activates with (the test's compositor trusts its clients), lists each request
//   in the file ("activate pid token", in the order they came) and, as a desktop shell does,
//   brings the surface's window to the front of its layer and gives it the keyboard.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/types.h>
#include <vector>

extern "C" {
#include <libweston-desktop/libweston-desktop.h>
#include <libweston/libweston.h>
#ifdef VANTOREL_SEAT_ACTIVATION
#include "xdg-activation-v1-server-protocol.h"
#endif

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
    wl_global* activation = nullptr;
    unsigned tokensIssued = 0;
    std::vector<std::string> activations;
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
    for (const std::string& line : m.activations)
        text += line + '\n';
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

#ifdef VANTOREL_SEAT_ACTIVATION
Module& moduleOf(wl_resource* resource) { return *static_cast<Module*>(wl_resource_get_user_data(resource)); }

void destroyResource(wl_client*, wl_resource* resource) { wl_resource_destroy(resource); }

// A token is handed out once its request is complete, whatever the client told of itself.
const struct xdg_activation_token_v1_interface TokenRequests = {
    [](wl_client*, wl_resource*, uint32_t, wl_resource*) {},
    [](wl_client*, wl_resource*, const char*) {},
    [](wl_client*, wl_resource*, wl_resource*) {},
    [](wl_client*, wl_resource* token) {
        Module& m = moduleOf(token);
        xdg_activation_token_v1_send_done(token, ("vantorel-test-token-" + std::to_string(++m.tokensIssued)).c_str());
    },
    destroyResource,
};

void activate(wl_client*, wl_resource* activation, const char* token, wl_resource* surfaceResource)
{
    Module& m = moduleOf(activation);
    pid_t pid = 0;
    wl_client_get_credentials(wl_resource_get_client(surfaceResource), &pid, nullptr, nullptr);
    m.activations.push_back("activate " + std::to_string(pid) + ' ' + token);
    auto* surface = weston_surface_get_main_surface(static_cast<weston_surface*>(wl_resource_get_user_data(surfaceResource)));
    weston_view* view = nullptr;
    wl_list_for_each(view, &surface->views, surface_link)
    {
        if (!weston_view_is_mapped(view) || !view->layer_link.layer)
            continue;
        weston_layer_entry* front = &view->layer_link.layer->view_list;
        weston_layer_entry_remove(&view->layer_link);
        weston_layer_entry_insert(front, &view->layer_link);
        weston_view_geometry_dirty(view);
        weston_surface_damage(view->surface);
        weston_view_activate_input(view, &m.seat, WESTON_ACTIVATE_FLAG_NONE);
        break;
    }
}

const struct xdg_activation_v1_interface ActivationRequests = {
    destroyResource,
    [](wl_client* client, wl_resource* activation, uint32_t id) {
        wl_resource* token = wl_resource_create(client, &xdg_activation_token_v1_interface, wl_resource_get_version(activation), id);
        if (!token) {
            wl_client_post_no_memory(client);
            return;
        }
        wl_resource_set_implementation(token, &TokenRequests, &moduleOf(activation), nullptr);
    },
    activate,
};

void bindActivation(wl_client* client, void* data, uint32_t version, uint32_t id)
{
    wl_resource* resource = wl_resource_create(client, &xdg_activation_v1_interface, static_cast<int>(version), id);
    if (!resource) {
        wl_client_post_no_memory(client);
        return;
    }
    wl_resource_set_implementation(resource, &ActivationRequests, data, nullptr);
}
#endif

void release(wl_listener* listener, void*)
{
    Module* m = wl_container_of(listener, m, compositorGone);
    wl_list_remove(&m->compositorGone.link);
    if (m->activation)
        wl_global_destroy(m->activation);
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
#ifdef VANTOREL_SEAT_ACTIVATION
    m->activation = wl_global_create(compositor->wl_display, &xdg_activation_v1_interface, 1, m, bindActivation);
#endif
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
