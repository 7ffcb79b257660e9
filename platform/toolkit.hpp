// The control model the keypad is built with: a top-level window holding panels, labels and
// rounded shapes, placed in twips; the events they raise; the services the handlers use.
// Platform-neutral: a backend feeds it native input and paints what it says.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/user32.hpp"

namespace tovik {

inline constexpr int kTwipsPerInch = 1440;

// A length in twips as pixels at dpi, rounded to the nearest pixel.
int twipsToPixels(int twips, int dpi);

namespace syscolour {
inline constexpr Colour Window = 0x80000005;      // window background, white by default
inline constexpr Colour WindowText = 0x80000008;  // window text, black by default
}  // namespace syscolour

struct SystemColours {
    Colour window = 0xFFFFFF;
    Colour windowText = 0x000000;
};

// A colour by value; system colours resolved through the user's scheme.
Colour resolveColour(Colour colour, const SystemColours& scheme);

struct TwipRect {
    int left, top, width, height;
};

struct Point {
    int x, y;
    friend bool operator==(const Point&, const Point&) = default;
};

// Half-open pixel rectangle [left, right) x [top, bottom).
struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;

    [[nodiscard]] int width() const { return right - left; }
    [[nodiscard]] int height() const { return bottom - top; }
    [[nodiscard]] bool contains(Point p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    [[nodiscard]] bool intersects(const PixelRect& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    [[nodiscard]] bool covers(const PixelRect& o) const {
        return left <= o.left && top <= o.top && right >= o.right && bottom >= o.bottom;
    }
    // The part shared with o; empty (no width or height) where they do not meet.
    [[nodiscard]] PixelRect intersection(const PixelRect& o) const {
        PixelRect r{left > o.left ? left : o.left, top > o.top ? top : o.top,
                    right < o.right ? right : o.right, bottom < o.bottom ? bottom : o.bottom};
        if (r.right < r.left) r.right = r.left;
        if (r.bottom < r.top) r.bottom = r.top;
        return r;
    }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct Font {
    std::string_view face;  // UTF-8
    double points;
    bool bold;
    std::uint8_t charset;
};

inline constexpr std::uint8_t kGb2312Charset = 134;

enum class ControlKind : std::uint8_t { Panel, Label, Shape };

enum class MouseButton : std::uint8_t { Left = 1, Right = 2, Middle = 4 };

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
class Surface {
public:
    virtual ~Surface() = default;
    virtual Hwnd handle() const = 0;
    virtual void invalidate(const PixelRect& area) = 0;
    virtual void moveTo(Point topLeft) = 0;  // screen pixels
};

struct LocalDateTime {
    int year, month, day, hour, minute, second;
    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

// What the handlers need of the system besides user32.
class Services {
public:
    virtual ~Services() = default;
    // The primary monitor's rectangle, where the window opens (screen pixels).
    virtual PixelRect primaryMonitor() = 0;
    // Where on the screens a window can be seen and got hold of: each monitor's rectangle, or
    // its work area where the system keeps one (screen pixels).
    virtual std::vector<PixelRect> monitors() = 0;
    virtual LocalDateTime now() = 0;
    virtual std::string shortDate(const LocalDateTime& when) = 0;        // the locale's short date
    virtual std::string timeWithSeconds(const LocalDateTime& when) = 0;  // the locale's time form
    virtual void endProgram() = 0;                                       // at once
};

class Form {
public:
    Form(const WindowDesign& design, int dpi);

    // Lays the window and every control out again at dpi from the design's twips, as when
    // the window moves to a monitor of another scale; captions, colours and font sizes stay
    // as they are. Everything is repainted.
    void setDpi(int dpi);

    void attach(Surface& surface) { surface_ = &surface; }
    [[nodiscard]] Hwnd handle() const { return surface_ != nullptr ? surface_->handle() : 0; }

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
    Surface* surface_ = nullptr;
};

// What lies under a pixel of the client area.
enum class HitKind : std::uint8_t {
    Background,  // the window's bare background: see-through once the window is layered
    Surface,     // the window's own visible surface: a shape's rim
    Control,     // a panel's background or a label
};

struct Hit {
    HitKind kind = HitKind::Background;
    ControlId control = 0;  // for HitKind::Control
    friend bool operator==(const Hit&, const Hit&) = default;
};

Hit hitTest(const Form& form, Point client);

// The events a form's handlers receive, one at a time.
class FormEvents {
public:
    virtual ~FormEvents() = default;
    virtual void load() = 0;
    virtual void windowMouseMove() = 0;
    virtual void mouseMove(ControlId control) = 0;
    virtual void mouseDown(ControlId control, MouseButton button) = 0;
    virtual void click(ControlId control) = 0;  // labels: left pressed and released over it
    virtual void tick() = 0;

    // The monitors changed (added, removed, resized, moved, their work areas changed); the
    // window's top-left is at windowAt (screen pixels).
    virtual void screensChanged(Point /*windowAt*/) {}
    // Where the program's own move loop may put the window, moving it from `from` to where the
    // pointer would take it (screen pixels).
    virtual Point dragPlace(Point /*from*/, Point wanted) { return wanted; }
};

// The program's own move loop, where the window system's would take the focus: the window
// follows the pointer while the left button stays down, checked on every move, so a release
// that never arrived (another desktop took the mouse, a flick too fast) ends it all the same.
class WindowDrag {
public:
    explicit WindowDrag(Surface& surface) : surface_(surface) {}
    // The form's handlers, asked where each move may take the window.
    void attach(FormEvents& events) { events_ = &events; }

    enum class Step : std::uint8_t {
        NotDragging,  // the move is the window's to route
        Moved,        // the window followed the pointer
        Ended,        // the button was up: the drag is over and whoever holds the mouse lets go
    };

    // The left button went down at pointer, with the window's top-left at window (screen
    // pixels). Whatever an earlier drag left is forgotten.
    void begin(Point pointer, Point window);
    Step moved(Point pointer, bool leftButtonDown);
    void end() { active_ = false; }
    [[nodiscard]] bool active() const { return active_; }

private:
    Surface& surface_;
    FormEvents* events_ = nullptr;
    bool active_ = false;
    Point startPointer_{0, 0}, startWindow_{0, 0}, window_{0, 0};
};

// Turns pointer input at client pixels into control events. While a button is held the
// pressed control keeps the mouse, as a captured window does.
class EventRouter {
public:
    EventRouter(const Form& form, FormEvents& events) : form_(form), events_(events) {}

    void pointerMoved(Point client);
    void buttonPressed(Point client, MouseButton button);
    void buttonReleased(Point client, MouseButton button);
    void captureLost() { captured_.reset(); }

private:
    const Form& form_;
    FormEvents& events_;
    std::optional<ControlId> captured_;
    std::optional<MouseButton> heldButton_;
};

// A font as a painter draws it: size already in pixels (the em height).
struct FontSpec {
    std::string_view face;
    int pixelSize;
    bool bold;
    std::uint8_t charset;
};

// Where a line's ink lies around its baseline's start: [left, right) across, above and below
// the baseline; a glyph's ink can reach past its advance on either side.
struct TextInk {
    int left = 0, right = 0, above = 0, below = 0;
    friend bool operator==(const TextInk&, const TextInk&) = default;
};

// Drawing primitives a backend provides. Colours are by value (0x00BBGGRR).
class Painter {
public:
    virtual ~Painter() = default;
    virtual void clipTo(const PixelRect& area) = 0;  // nothing is drawn outside it
    virtual void fillRect(const PixelRect& area, Colour colour) = 0;
    virtual void frameRect(const PixelRect& area, Colour colour) = 0;  // 1 px, inside the area
    virtual void roundRect(const PixelRect& area, int radius, Colour fill, Colour outline) = 0;
    virtual int textWidth(std::string_view text, const FontSpec& font) = 0;
    // How far the baseline lies below the top of the face's em box, in pixels: the em box is
    // the face's ascender and descender (OS/2 typo values where the face has them) scaled to
    // one em together, so a face with a taller line still lays out as one em high.
    virtual int emAscent(const FontSpec& font) = 0;
    // Where the text's ink lies, in pixels from the start of its baseline.
    virtual TextInk ink(std::string_view text, const FontSpec& font) = 0;
    // Draws one line with its baseline starting at origin, clipped to clip.
    virtual void drawText(const PixelRect& clip, Point origin, std::string_view text,
                          const FontSpec& font, Colour colour) = 0;
};

// Corner radius of the rounded shapes.
inline constexpr int kShapeCornerTwips = 75;

// A panel's flat frame; its client area, where its labels are placed, starts inside it.
inline constexpr int kPanelFramePixels = 1;

// Whether a pixel lies inside a rounded rectangle: painters and window shapes use this one
// geometry, so what is drawn and what takes the mouse agree.
bool insideRoundRect(const PixelRect& area, int radius, Point p);

// The pixels of row y inside a rounded rectangle, [left, right); empty outside its rows.
struct PixelRun {
    int left = 0, right = 0;
    friend bool operator==(const PixelRun&, const PixelRun&) = default;
};
PixelRun roundRectRow(const PixelRect& area, int radius, int y);

// Paints everything of the form that meets area, in the design's order: the window's
// background, the top-level controls as listed, then the labels inside the panels.
void paintForm(const Form& form, Painter& painter, const SystemColours& scheme,
               const PixelRect& area);

// Lines of a caption as laid out in a label of the given inner width: hard breaks at "\r\n",
// soft breaks at spaces when a line is too wide.
std::vector<std::string_view> layoutCaption(std::string_view caption, int width, Painter& painter,
                                            const FontSpec& font);

// The area of a label its caption is drawn in: inside its border, if it has one.
PixelRect captionArea(const Control& label);

// One line of a label's caption where it is drawn.
struct CaptionLine {
    std::string_view text;
    FontSpec font;
    Point baseline;  // the start of the line's baseline, in client pixels
};

// A label's caption as paintForm draws it: centred in the caption area, laid out from its top
// one em per line, the baseline an em ascent below each line's top, as a face whose line is one
// em high (SimSun) lays out. The caption is drawn whole wherever it can be: a line whose ink
// reaches higher than its em box goes down until the ink starts at the line's top, and one
// whose ink would pass the area's bottom goes up until it ends there, but never above the
// area's top. Across, a line is centred by its advance; a line whose ink does not fit the
// label's width with a pixel to spare on either side even after the soft breaks (a single word)
// is drawn at the largest smaller size at which it does, so it never runs into a side. Ink that
// fits at no size starts at the area's left.
std::vector<CaptionLine> captionLines(const Form& form, const Control& label, Painter& painter);

}  // namespace tovik
