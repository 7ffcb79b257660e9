/*
 * Keeps a layer-shell surface showing the form: paints go into a canvas, are copied to one of two
 * shared-memory buffers and reach the compositor with a commit. Changes to margins, input region
 * or keyboard focus only set commitPending_, and paintPending() commits them, with new pixels if
 * there is damage. A surface goes through open(), a first commit without a buffer from show() or
 * openOn(), configure(), then paints. Margins, see-through key and keyboard refusal stay in fields
 * so that open() can repeat them on a new surface. The compositor is sent logical sizes and
 * margins; form, canvas and damage use form pixels.
 */
#include "platform/wayland/window/native_window.hpp"

#include <algorithm>
#include <utility>

#include "platform/wayland/window/logical_pixels.hpp"
#include "toolkit/painting.hpp"
#include "toolkit/see_through.hpp"

namespace tovik::wayland {

LayerWindow::LayerWindow(Globals& globals, Form& form, GlyphCache& glyphs)
    : globals_(globals), form_(form), glyphs_(glyphs), scale_(scaleAt(form.dpi())) {
    // A form 601 pixels wide at scale 2 takes 301 logical pixels, so its canvas is 602 wide.
    canvas_ = std::make_unique<Canvas>(logicalWidth() * scale_, logicalHeight() * scale_);
    painter_ = std::make_unique<PixelPainter>(*canvas_, glyphs_);
    open(nullptr);
}

LayerWindow::~LayerWindow() { handOver(); }  // closed as it goes

// The surface with its layer role and everything asked of the window so far.
void LayerWindow::open(wl_output* output) {
    surface_ = wl_compositor_create_surface(globals_.compositor);
    // Static, because libwayland keeps the pointer to the listener and not a copy of it.
    static const wl_surface_listener surfaceListener{entered, left};
    wl_surface_add_listener(surface_, &surfaceListener, this);
    layer_ = zwlr_layer_shell_v1_get_layer_surface(globals_.layerShell, surface_, output,
                                                   ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, "tovik");
    static const zwlr_layer_surface_v1_listener layerListener{configure, closedByCompositor};
    zwlr_layer_surface_v1_add_listener(layer_, &layerListener, this);
    // Margins from the output's own edges, whatever other surfaces keep for themselves.
    zwlr_layer_surface_v1_set_anchor(
        layer_, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
    zwlr_layer_surface_v1_set_exclusive_zone(layer_, -1);
    zwlr_layer_surface_v1_set_margin(layer_, margins_.top, margins_.right, 0, 0);
    if (refusesKeyboard_) refuseKeyboard();
    wl_surface_set_buffer_scale(surface_, scale_);
    sendSize();
    if (seeThroughKey_) sendInputRegion();
    // The protocol allows no buffer on a new surface until its first configure is acknowledged;
    // paintPending() waits for this flag.
    configured_ = false;
    closed_ = false;
}

// The caller owns the result, and dropping it destroys the surface. Until openOn() runs, surface_
// and layer_ are null and no request may be made through them.
LayerSurface LayerWindow::handOver() {
    for (auto& buffer : buffers_) buffer.reset();
    return {std::exchange(surface_, nullptr), std::exchange(layer_, nullptr)};
}

void LayerWindow::openOn(wl_output* output) {
    // Set ahead of the enter event, so that a placeAt() straight after this measures from the new
    // output.
    output_ = output;
    open(output);
    // Before show() the first commit is left to show(). Afterwards this one, without a buffer,
    // asks for the configure that leads to a full repaint.
    if (shown_) wl_surface_commit(surface_);
}

// The compositor closes a layer surface whose output goes away: the window opens again on the
// output it chooses then, keeps its place where that is reachable, else goes back to the start
// place (the handlers' screensChanged).
bool LayerWindow::reopened() {
    // With no output known closed_ stays set, so the next paintPending() tries again.
    if (globals_.outputs.empty()) return false;
    handOver();  // closed as it goes
    openOn(nullptr);
    outputsChanged();
    return true;
}

// A buffer's size must be a whole number of logical pixels: the form's pixels past the last
// whole one are transparent.
int LayerWindow::logicalWidth() const { return logicalCeil(form_.clientPixels().width(), scale_); }
int LayerWindow::logicalHeight() const {
    return logicalCeil(form_.clientPixels().height(), scale_);
}

void LayerWindow::sendSize() {
    zwlr_layer_surface_v1_set_size(layer_, static_cast<std::uint32_t>(logicalWidth()),
                                   static_cast<std::uint32_t>(logicalHeight()));
}

// Damage is one bounding box: areas 0,0 to 10,10 and 50,50 to 60,60 become 0,0 to 60,60. An area
// wholly outside the form leaves it unchanged.
void LayerWindow::invalidate(const PixelRect& area) {
    const PixelRect inside = area.intersection(form_.clientPixels());
    if (inside.width() <= 0 || inside.height() <= 0) return;
    damage_ = damage_ ? PixelRect{std::min(damage_->left, inside.left),
                                  std::min(damage_->top, inside.top),
                                  std::max(damage_->right, inside.right),
                                  std::max(damage_->bottom, inside.bottom)}
                      : inside;
}

const Output* LayerWindow::currentOutput() const {
    if (const Output* own = globals_.find(output_)) return own;
    return globals_.outputs.empty() ? nullptr : globals_.outputs.front().get();
}

std::vector<PixelRect> LayerWindow::allOutputPixels() const {
    std::vector<PixelRect> all;
    for (const auto& output : globals_.outputs) {
        if (output->width > 0 && output->height > 0) all.push_back(output->pixels());
    }
    // The list is never empty: without a sized output it holds what outputPixels() falls back to.
    if (all.empty()) all.push_back(outputPixels());
    return all;
}

PixelRect LayerWindow::outputPixels() const {
    const Output* output = currentOutput();
    if (output == nullptr || output->width <= 0 || output->height <= 0) {
        return form_.clientPixels();
    }
    return output->pixels();
}

// Turns a top-left in form pixels into logical margins. At scale 2, on an output 3840 pixels wide
// starting at 0,0, a 601-pixel-wide form placed at 3000,100 gets top 50 and right 1920 - 1500 -
// 301 = 119.
void LayerWindow::placeAt(Point topLeft) {
    const PixelRect output = outputPixels();
    const int outputWidth = output.width() / scale_;
    margins_ = {logicalFloor(topLeft.y - output.top, scale_),
                outputWidth - logicalFloor(topLeft.x - output.left, scale_) - logicalWidth()};
    zwlr_layer_surface_v1_set_margin(layer_, margins_.top, margins_.right, 0, 0);
    commitPending_ = true;
}

void LayerWindow::seeThrough(Colour key) {
    seeThroughKey_ = key;
    painter_->seeThrough(key);
    sendInputRegion();
}

void LayerWindow::sendInputRegion() {
    if (!seeThroughKey_ || resolveColour(form_.backColour(), SystemColours{}) != *seeThroughKey_) {
        // A null region makes the whole surface take input again, which is needed when the
        // background no longer has the key colour.
        wl_surface_set_input_region(surface_, nullptr);
        commitPending_ = true;
        return;
    }
    wl_region* region = wl_compositor_create_region(globals_.compositor);
    for (const PixelRect& band : opaqueBands(form_)) {
        // Rounded outwards so that no opaque pixel loses its input: at scale 2, pixels 3 to 5
        // become logical 1 to 3.
        const PixelRect logical = logicalCover(band, scale_);
        wl_region_add(region, logical.left, logical.top, logical.width(), logical.height());
    }
    wl_surface_set_input_region(surface_, region);
    // The compositor copied the region when it was set, so it can go at once.
    wl_region_destroy(region);
    commitPending_ = true;
}

void LayerWindow::refuseKeyboard() {
    refusesKeyboard_ = true;
    zwlr_layer_surface_v1_set_keyboard_interactivity(
        layer_, ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE);
    commitPending_ = true;
}

void LayerWindow::show() {
    if (shown_) return;
    shown_ = true;
    // This commit carries all the state sent since open(), so nothing is left pending.
    commitPending_ = false;
    wl_surface_commit(surface_);
}

// Buffers are made on first use, at the canvas's present size. Null means that both are busy.
ShmBuffer* LayerWindow::freeBuffer() {
    for (auto& buffer : buffers_) {
        if (!buffer)
            buffer = std::make_unique<ShmBuffer>(globals_.shm, canvas_->width, canvas_->height);
        if (!buffer->busy()) return buffer.get();
    }
    return nullptr;
}

void LayerWindow::paintPending() {
    if (closed_ && !reopened()) return;
    if (!configured_) return;
    // With no free buffer the damage stays for a later call, while pending surface state is still
    // committed below.
    ShmBuffer* buffer = damage_ ? freeBuffer() : nullptr;
    if (buffer != nullptr) {
        const PixelRect area = *damage_;
        // Cleared before painting, so that anything invalidated meanwhile counts for the next
        // frame.
        damage_.reset();
        paintForm(form_, *painter_, SystemColours{}, area);
        glyphs_.closeFaces();
        // The whole canvas: the buffer may hold a frame from before the last one.
        std::ranges::copy(canvas_->pixels, buffer->pixels().begin());
        wl_surface_attach(surface_, buffer->attachable(), 0, 0);
        wl_surface_damage_buffer(surface_, area.left, area.top, area.width(), area.height());
        painted_ = true;
    } else if (!commitPending_) {
        return;
    }
    commitPending_ = false;
    wl_surface_commit(surface_);
}

void LayerWindow::useScale(int scale) {
    if (scale == scale_) return;
    // The new place is worked out from this copy, whatever the calls in between do to margins_.
    const Margins margins = margins_;
    const int outputWidth = outputPixels().width() / scale_;
    scale_ = scale;
    form_.setDpi(kBaseDpi * scale);
    canvas_ = std::make_unique<Canvas>(logicalWidth() * scale_, logicalHeight() * scale_);
    painter_ = std::make_unique<PixelPainter>(*canvas_, glyphs_);
    // The key belongs to the painter, so a new painter has to be given it again.
    if (seeThroughKey_) painter_->seeThrough(*seeThroughKey_);
    for (auto& buffer : buffers_) buffer.reset();
    // The scale and the buffer of its size go with the same commit, the next paint's.
    wl_surface_set_buffer_scale(surface_, scale_);
    sendSize();
    sendInputRegion();
    // The window keeps its place on the output: the same margins, in the new pixels.
    const PixelRect output = outputPixels();
    // The reverse of placeAt(): with an output 1920 logical pixels wide, right margin 119 and a
    // form now 301 wide, x is (1920 - 119 - 301) * 2 = 3000 at scale 2.
    form_.windowMoved({output.left + (outputWidth - margins.right - logicalWidth()) * scale_,
                       output.top + margins.top * scale_});
    damage_ = form_.clientPixels();
    // sendInputRegion() has just set this. Left set, it could let the new scale be committed
    // without a buffer of matching size; the damage above brings the commit instead.
    commitPending_ = false;
}

void LayerWindow::outputsChanged() {
    if (const Output* output = currentOutput()) useScale(output->scale);
    // Called even when the scale stayed the same, since the outputs' layout may have changed.
    if (screensChanged) screensChanged(form_.positionPixels());
}

void LayerWindow::configure(void* data, zwlr_layer_surface_v1* layer, std::uint32_t serial,
                            std::uint32_t, std::uint32_t) {
    auto* self = static_cast<LayerWindow*>(data);
    // Acknowledged before the check below, so a surface held by a drag gets its answer too.
    zwlr_layer_surface_v1_ack_configure(layer, serial);
    if (layer != self->layer_) return;  // the surface a drag holds
    // Only a surface's first configure repaints the whole form; later ones add no damage.
    if (!self->configured_) self->invalidate(self->form_.clientPixels());
    self->configured_ = true;
    self->everConfigured_ = true;
}

// The listeners' signatures are the protocol's, pointers to non-const included.
// cppcheck-suppress constParameter
void LayerWindow::closedByCompositor(void* data, zwlr_layer_surface_v1* layer) {
    // Only a flag is set here; paintPending() does the reopening, outside this callback.
    auto* self = static_cast<LayerWindow*>(data);
    if (layer == self->layer_) self->closed_ = true;
}

// cppcheck-suppress constParameter
void LayerWindow::entered(void* data, wl_surface* surface, wl_output* output) {
    auto* self = static_cast<LayerWindow*>(data);
    if (surface != self->surface_ || self->output_ == output) return;
    self->output_ = output;
    self->outputsChanged();
}

// Leaving changes nothing: output_ keeps the output entered last.
void LayerWindow::left(void*, wl_surface*, wl_output*) {}

}  // namespace tovik::wayland
