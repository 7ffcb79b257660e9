/*
 * Binds the compositor's globals as the registry announces them and keeps a live list of its
 * outputs. The constructor's first round trip runs global() for what is already there, and its
 * second collects what the bound outputs and seat send back; later arrivals and removals come
 * through the same registry callbacks when the display is dispatched. Output events write into the
 * Output they were registered with, and the done events then call outputsChanged. The listeners
 * hold plain pointers to the Globals and its Outputs, so both must stay at their addresses while
 * the proxies live.
 */
#include "platform/wayland/globals.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

namespace tovik::wayland {
namespace {

// The versions the program's listeners know every event of.
constexpr std::uint32_t kCompositorVersion = 4;  // damage_buffer
constexpr std::uint32_t kSeatVersion = 5;
constexpr std::uint32_t kOutputVersion = 3;
constexpr std::uint32_t kLayerShellVersion = 4;

template <typename Interface>
Interface* bind(wl_registry* registry, std::uint32_t name, const wl_interface& interface,
                std::uint32_t offered, std::uint32_t wanted) {
    // Asking for more than is offered would be a protocol error, and more than is wanted could
    // bring events the listeners have no entry for: offered 6 and wanted 4 binds 4, offered 2
    // binds 2.
    return static_cast<Interface*>(
        wl_registry_bind(registry, name, &interface, std::min(offered, wanted)));
}

void outputGeometry(void* data, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                    std::int32_t, const char*, const char*, std::int32_t transform) {
    static_cast<Output*>(data)->transform = transform;
}

void outputMode(void* data, wl_output*, std::uint32_t flags, std::int32_t width,
                std::int32_t height, std::int32_t) {
    // An output may also list modes it is not using; without this test the last one sent would
    // overwrite the current size.
    if ((flags & WL_OUTPUT_MODE_CURRENT) == 0) return;
    auto* output = static_cast<Output*>(data);
    output->width = width;
    output->height = height;
}

void outputScale(void* data, wl_output*, std::int32_t factor) {
    // pixels() divides by scale, so it must not fall below 1.
    static_cast<Output*>(data)->scale = std::max(1, factor);
}

// Nothing here needs the name, but libwayland aborts on an event whose listener entry is null.
void seatName(void*, wl_seat*, const char*) {}

// wl_output's own geometry gives no place (sway 1.7 says 0,0 for every output): xdg-output's
// logical position does.
void placementPosition(void* data, zxdg_output_v1*, std::int32_t x, std::int32_t y) {
    auto* output = static_cast<Output*>(data);
    output->x = x;
    output->y = y;
}
void placementSize(void*, zxdg_output_v1*, std::int32_t, std::int32_t) {}
void placementDone(void* data, zxdg_output_v1*) {
    Globals* globals = static_cast<Output*>(data)->globals;
    // Still empty while the constructor runs its round trips, as it can be set only afterwards.
    if (globals->outputsChanged) globals->outputsChanged();
}
void placementText(void*, zxdg_output_v1*, const char*) {}

}  // namespace

// Dividing and then multiplying by scale rounds the size down to whole logical pixels: a mode 1367
// wide at scale 2 gives 1366. A 1920x1080 mode at scale 2 with transform 1, placed at 100,0, runs
// from 200,0 to 1280,1920.
PixelRect Output::pixels() const {
    const bool turned = (transform & 1) != 0;  // 90 or 270 degrees, flipped or not
    const int across = turned ? height : width, down = turned ? width : height;
    // The mode is in buffer pixels; the form's are scale times the logical ones, the same.
    return {x * scale, y * scale, x * scale + across / scale * scale,
            y * scale + down / scale * scale};
}

Globals::Globals(wl_display* display) : registry_(wl_display_get_registry(display)) {
    static const wl_registry_listener listener{global, globalRemove};
    wl_registry_add_listener(registry_, &listener, this);
    wl_display_roundtrip(display);
    // An output announced before the xdg-output manager got no placement in bindOutput; by now the
    // manager is known, if there is one.
    for (const auto& output : outputs) askPlacement(*output);
    wl_display_roundtrip(display);
}

void Globals::askPlacement(Output& output) const {
    // Both the constructor and bindOutput call this, so an output that already has its placement
    // is left alone. Without the manager, x and y stay 0.
    if (outputPlacements == nullptr || output.placement != nullptr) return;
    output.placement = zxdg_output_manager_v1_get_xdg_output(outputPlacements, output.output);
    static const zxdg_output_v1_listener listener{placementPosition, placementSize, placementDone,
                                                  placementText, placementText};
    zxdg_output_v1_add_listener(output.placement, &listener, &output);
}

// Each output's proxies go before the managers and the registry goes last; the display connection
// must still be open here.
Globals::~Globals() {
    for (const auto& output : outputs) {
        if (output->placement != nullptr) zxdg_output_v1_destroy(output->placement);
        wl_output_destroy(output->output);
    }
    if (outputPlacements != nullptr) zxdg_output_manager_v1_destroy(outputPlacements);
    if (keyboardManager != nullptr) zwp_virtual_keyboard_manager_v1_destroy(keyboardManager);
    if (layerShell != nullptr) zwlr_layer_shell_v1_destroy(layerShell);
    if (seat != nullptr) wl_seat_destroy(seat);
    if (shm != nullptr) wl_shm_destroy(shm);
    if (compositor != nullptr) wl_compositor_destroy(compositor);
    wl_registry_destroy(registry_);
}

// Lacking just the layer shell and the virtual keyboard manager gives "zwlr_layer_shell_v1,
// zwp_virtual_keyboard_manager_v1". The xdg-output manager is not among the needs, so its absence
// goes unreported.
std::string Globals::missing() const {
    const std::pair<bool, const char*> needs[] = {
        {compositor != nullptr, "wl_compositor 4"},
        {shm != nullptr, wl_shm_interface.name},
        {seat != nullptr, wl_seat_interface.name},
        {layerShell != nullptr, zwlr_layer_shell_v1_interface.name},
        {keyboardManager != nullptr, zwp_virtual_keyboard_manager_v1_interface.name},
    };
    std::string names;
    for (const auto& [offered, name] : needs) {
        if (offered) continue;
        if (!names.empty()) names += ", ";
        names += name;
    }
    return names;
}

// Null when the output is not in the list. The result is good only until globalRemove drops that
// output.
const Output* Globals::find(const wl_output* output) const {
    const auto it = std::ranges::find(outputs, output, &Output::output);
    return it != outputs.end() ? it->get() : nullptr;
}

void Globals::global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                     std::uint32_t version) {
    auto* self = static_cast<Globals*>(data);
    const auto is = [&](const wl_interface& wanted) {
        return std::strcmp(interface, wanted.name) == 0;
    };
    // An older compositor global stays unbound, so missing() names it together with the version
    // needed.
    if (is(wl_compositor_interface) && version >= kCompositorVersion) {
        self->compositor = bind<wl_compositor>(registry, name, wl_compositor_interface, version,
                                               kCompositorVersion);
    } else if (is(wl_shm_interface)) {
        self->shm = bind<wl_shm>(registry, name, wl_shm_interface, version, 1);
    } else if (is(wl_seat_interface) && self->seat == nullptr) {
        // The first seat: where the compositor puts the program's virtual keyboard.
        self->seat = bind<wl_seat>(registry, name, wl_seat_interface, version, kSeatVersion);
        self->seatName_ = name;
        static const wl_seat_listener listener{
            [](void* data, wl_seat*, std::uint32_t capabilities) {
                auto* globals = static_cast<Globals*>(data);
                // The event carries the seat's whole set, so it replaces the old one.
                globals->seatCapabilities = capabilities;
                if (globals->seatChanged) globals->seatChanged();
            },
            seatName};
        wl_seat_add_listener(self->seat, &listener, self);
    } else if (is(wl_output_interface)) {
        self->bindOutput(name, version);
    } else if (is(zwlr_layer_shell_v1_interface)) {
        self->layerShell = bind<zwlr_layer_shell_v1>(registry, name, zwlr_layer_shell_v1_interface,
                                                     version, kLayerShellVersion);
    } else if (is(zxdg_output_manager_v1_interface)) {
        self->outputPlacements = bind<zxdg_output_manager_v1>(
            registry, name, zxdg_output_manager_v1_interface, version, 2);
    } else if (is(zwp_virtual_keyboard_manager_v1_interface)) {
        self->keyboardManager = bind<zwp_virtual_keyboard_manager_v1>(
            registry, name, zwp_virtual_keyboard_manager_v1_interface, version, 1);
    }
}

void Globals::bindOutput(std::uint32_t name, std::uint32_t version) {
    // On the heap, so that the address given to the listeners holds when the vector grows.
    auto output = std::make_unique<Output>();
    // Set before any listener is added, since the done handlers reach outputsChanged through it.
    output->globals = this;
    output->name = name;
    output->output = bind<wl_output>(registry_, name, wl_output_interface, version, kOutputVersion);
    static const wl_output_listener listener{outputGeometry,
                                             outputMode,
                                             [](void* data, wl_output*) {
                                                 Globals* globals =
                                                     static_cast<Output*>(data)->globals;
                                                 if (globals->outputsChanged)
                                                     globals->outputsChanged();
                                             },
                                             outputScale,
                                             [](void*, wl_output*, const char*) {},
                                             [](void*, wl_output*, const char*) {}};
    wl_output_add_listener(output->output, &listener, output.get());
    askPlacement(*output);
    outputs.push_back(std::move(output));
}

// Only outputs are dropped; the removal of another global changes nothing here.
void Globals::globalRemove(void* data, wl_registry*, std::uint32_t name) {
    auto* self = static_cast<Globals*>(data);
    const auto it = std::ranges::find(self->outputs, name, &Output::name);
    if (it == self->outputs.end()) return;
    // The proxies go first, because erase frees the Output their listeners point to.
    if ((*it)->placement != nullptr) zxdg_output_v1_destroy((*it)->placement);
    wl_output_destroy((*it)->output);
    self->outputs.erase(it);
    // Called after the erase, so the callback sees the list without this output.
    if (self->outputsChanged) self->outputsChanged();
}

}  // namespace tovik::wayland
