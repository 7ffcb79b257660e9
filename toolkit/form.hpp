// The control model the keypad is built with: a top-level window holding panels, labels and
// rounded shapes, placed in twips. Platform-neutral: a backend shows it and feeds it input.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/colour.hpp"
#include "toolkit/geometry.hpp"

namespace tovik {

struct Font {
    std::string_view face;  // UTF-8
    double points;
    bool bold;
    std::uint8_t charset;
};

inline constexpr std::uint8_t kGb2312Charset = 134;

enum class ControlKind : std::uint8_t { Panel, Label, Shape };

// A panel's flat frame; its client area, where its labels are placed, starts inside it.
inline constexpr int kPanelFramePixels = 1;

// One control of a design: everything it starts with.
struct ControlDesign {
    std::string_view name;  // "Picture1", "Label2", ...
    int index;              // member index within an indexed array, -1 otherwise
    ControlKind kind;
    std::string_view container;  // empty: the window; else the panel's name
    TwipRect place;              // relative to the container's client area
    std::string_view caption;    // UTF-8; "\r\n" breaks a line
    Colour back;                 // background, or a shape's fill
    Colour fore;                 // text colour, or a shape's outline
    bool border;                 // labels: single-line border
    Font font;
};

struct WindowDesign {
    std::string_view caption;
    int clientWidth, clientHeight;  // twips
    std::span<const ControlDesign> controls;
};

// A control's place in its design's list, and so in the form built from it.
using ControlId = std::uint16_t;

// A control as it is now.
struct Control {
    ControlDesign design;
    std::optional<ControlId> container;
    PixelRect pixels;  // in the window's client area
    std::string caption;
    Colour back;
    Colour fore;
    double fontPoints;
};

// What the model needs of its native window.
class FormWindow {
public:
    virtual ~FormWindow() = default;
    virtual void invalidate(const PixelRect& area) = 0;
    virtual void moveTo(Point topLeft) = 0;  // screen pixels
};

class Form {
public:
    Form(const WindowDesign& design, int dpi);

    // Lays the window and every control out again at dpi from the design's twips, as when
    // the window moves to a monitor of another scale; captions, colours and font sizes stay
    // as they are. Everything is repainted.
    void setDpi(int dpi);

    void attach(FormWindow& window) { window_ = &window; }

    [[nodiscard]] int dpi() const { return dpi_; }
    [[nodiscard]] int twipsToPixels(int twips) const;
    [[nodiscard]] int pixelsToTwips(int pixels) const;
    [[nodiscard]] int pointsToPixels(double points) const;

    [[nodiscard]] std::string_view caption() const { return caption_; }
    [[nodiscard]] int widthTwips() const { return widthTwips_; }
    [[nodiscard]] int heightTwips() const { return heightTwips_; }
    [[nodiscard]] PixelRect clientPixels() const { return {0, 0, widthPixels_, heightPixels_}; }

    [[nodiscard]] std::span<const Control> controls() const { return controls_; }
    [[nodiscard]] const Control& control(ControlId id) const { return controls_[id]; }
    [[nodiscard]] std::optional<ControlId> find(std::string_view name, int index = -1) const;

    [[nodiscard]] Colour backColour() const { return backColour_; }
    void setBackColour(Colour colour);
    [[nodiscard]] Point positionPixels() const { return position_; }
    // Where the window's top-left corner lies, in screen pixels, with its left and top edges
    // at these twips: what setLeft and setTop place it at.
    [[nodiscard]] Point pixelsAt(int leftTwips, int topTwips) const;
    // Each moves the window along one axis and keeps its place on the other.
    void setLeft(int twips);
    void setTop(int twips);
    // The native window is now at topLeft (screen pixels), whoever moved it; nothing moves.
    void windowMoved(Point topLeft) { position_ = topLeft; }

    // Setting a property to the value it has repaints nothing.
    void setBackColour(ControlId id, Colour colour);
    void setForeColour(ControlId id, Colour colour);
    void setCaption(ControlId id, std::string_view caption);
    void setFontSize(ControlId id, double points);

private:
    void invalidate(const PixelRect& area);

    template <typename Field, typename Value>
    void assign(ControlId id, Field Control::*field, const Value& value) {
        Control& c = controls_[id];
        if (c.*field == value) return;
        c.*field = value;
        invalidate(c.pixels);
    }

    PixelRect toPixels(const TwipRect& place, Point origin) const;
    void layOut();

    std::string_view caption_;
    int dpi_;
    int widthTwips_, heightTwips_;
    int widthPixels_ = 0, heightPixels_ = 0;
    std::vector<Control> controls_;
    Colour backColour_ = syscolour::Window;
    Point position_{0, 0};
    FormWindow* window_ = nullptr;
};

}  // namespace tovik
