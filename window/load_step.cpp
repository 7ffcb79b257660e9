#include "window/load_step.hpp"

#include "window/reachable.hpp"

namespace tovik {
namespace {

struct StartTwips {
    int left, top;
};

// The right edge on the primary monitor's right edge, the top 2000 twips below its top; where
// the window does not fit there (a small screen, a large DPI), as much of it on that monitor as
// fits, so that it can be used and got hold of.
StartTwips startTwips(const Form& form, const PixelRect& primaryMonitor) {
    const StartTwips designed{form.pixelsToTwips(primaryMonitor.right) - form.widthTwips(),
                              form.pixelsToTwips(primaryMonitor.top) + kWindowTopTwips};
    const Point at = form.pixelsAt(designed.left, designed.top);
    const Point kept = openingPlaceOn(form, at, primaryMonitor);
    if (kept == at) return designed;
    // The twips whose far edges round to the pixels kept: what setLeft and setTop place at.
    const PixelRect client = form.clientPixels();
    return {form.pixelsToTwips(kept.x + client.width()) - form.widthTwips(),
            form.pixelsToTwips(kept.y + client.height()) - form.heightTwips()};
}

}  // namespace

void runLoadStep(Form& form, WindowHost& host, Services& services) {
    form.setBackColour(kTransparentKey);
    host.seeThrough(kTransparentKey);
    host.stayOnTop();
    host.neverActivate();
    placeAtStart(form, services.primaryMonitor());
}

Point startPlace(const Form& form, Services& services) {
    const StartTwips start = startTwips(form, services.primaryMonitor());
    return form.pixelsAt(start.left, start.top);
}

void placeAtStart(Form& form, const PixelRect& primaryMonitor) {
    const StartTwips start = startTwips(form, primaryMonitor);
    form.setLeft(start.left);
    form.setTop(start.top);
}

}  // namespace tovik
