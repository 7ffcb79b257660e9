#include "window/load_step.hpp"

namespace tovik {
namespace {

struct StartTwips {
    int left, top;
};

// The right edge on the primary monitor's right edge, the top 2000 twips below its top.
StartTwips startTwips(const Form& form, const PixelRect& primaryMonitor) {
    return {form.pixelsToTwips(primaryMonitor.right) - form.widthTwips(),
            form.pixelsToTwips(primaryMonitor.top) + kWindowTopTwips};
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
