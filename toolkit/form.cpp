#include "toolkit/form.hpp"

#include <cmath>

namespace tovik {

Colour resolveColour(Colour colour, const SystemColours& scheme) {
    switch (colour) {
        case syscolour::Window: return scheme.window;
        case syscolour::WindowText: return scheme.windowText;
        default: return colour & 0x00FFFFFFU;
    }
}

Form::Form(const WindowDesign& design, int dpi)
    : caption_(design.caption),
      dpi_(dpi),
      widthTwips_(design.clientWidth),
      heightTwips_(design.clientHeight) {
    controls_.reserve(design.controls.size());
    for (const ControlDesign& d : design.controls) {
        Control c{d, std::nullopt, {}, std::string(d.caption), d.back, d.fore, d.font.points};
        if (!d.container.empty()) c.container = find(d.container);
        controls_.push_back(std::move(c));
    }
    layOut();
}

void Form::setDpi(int dpi) {
    if (dpi == dpi_) return;
    dpi_ = dpi;
    layOut();
    invalidate(clientPixels());
}

// Panels come before their labels in the design, so a label's panel is placed already.
void Form::layOut() {
    widthPixels_ = twipsToPixels(widthTwips_);
    heightPixels_ = twipsToPixels(heightTwips_);
    for (Control& c : controls_) {
        Point origin{0, 0};
        if (c.container.has_value()) {
            const PixelRect& panel = controls_[*c.container].pixels;
            origin = {panel.left + kPanelFramePixels, panel.top + kPanelFramePixels};
        }
        c.pixels = toPixels(c.design.place, origin);
    }
}

int twipsToPixels(int twips, int dpi) {
    return static_cast<int>(std::lround(static_cast<double>(twips) * dpi / kTwipsPerInch));
}

int Form::twipsToPixels(int twips) const { return tovik::twipsToPixels(twips, dpi_); }

int Form::pixelsToTwips(int pixels) const {
    return static_cast<int>(std::lround(static_cast<double>(pixels) * kTwipsPerInch / dpi_));
}

int Form::pointsToPixels(double points) const {
    return static_cast<int>(std::lround(points * dpi_ / 72.0));
}

// Each edge is rounded on its own, so neighbours that touch in twips touch in pixels.
PixelRect Form::toPixels(const TwipRect& place, Point origin) const {
    return {origin.x + twipsToPixels(place.left), origin.y + twipsToPixels(place.top),
            origin.x + twipsToPixels(place.left + place.width),
            origin.y + twipsToPixels(place.top + place.height)};
}

std::optional<ControlId> Form::find(std::string_view name, int index) const {
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        if (controls_[i].design.name == name && controls_[i].design.index == index) {
            return static_cast<ControlId>(i);
        }
    }
    return std::nullopt;
}

void Form::invalidate(const PixelRect& area) {
    if (window_ != nullptr) window_->invalidate(area);
}

void Form::setBackColour(Colour colour) {
    if (backColour_ == colour) return;
    backColour_ = colour;
    invalidate(clientPixels());
}

// The window is placed by its far edge, rounded as every edge is, so a window flush with the
// screen's edge in twips is flush in pixels at every DPI (at 144 dpi the near edge alone would
// leave it half a pixel, rounded to one, past the edge).
Point Form::pixelsAt(int leftTwips, int topTwips) const {
    return {twipsToPixels(leftTwips + widthTwips_) - widthPixels_,
            twipsToPixels(topTwips + heightTwips_) - heightPixels_};
}

void Form::setLeft(int twips) {
    position_.x = pixelsAt(twips, 0).x;
    if (window_ != nullptr) window_->moveTo(position_);
}

void Form::setTop(int twips) {
    position_.y = pixelsAt(0, twips).y;
    if (window_ != nullptr) window_->moveTo(position_);
}

void Form::setBackColour(ControlId id, Colour colour) { assign(id, &Control::back, colour); }

void Form::setForeColour(ControlId id, Colour colour) { assign(id, &Control::fore, colour); }

void Form::setCaption(ControlId id, std::string_view caption) {
    assign(id, &Control::caption, caption);
}

void Form::setFontSize(ControlId id, double points) { assign(id, &Control::fontPoints, points); }

}  // namespace tovik
