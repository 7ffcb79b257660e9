/*
 * Records the requests of chosen X clients and tallies them by opcode. The recording occupies
 * data_ while it is enabled, so control_ is a second connection on which contexts are created,
 * disabled and freed. After start(), the owner watches fd() and calls process(), which hands what
 * has arrived to intercept().
 */
#include "request_counter.hpp"

#include <poll.h>

#include <stdexcept>

#include "clock.hpp"

namespace bench {

RequestCounter::RequestCounter(const char* displayName)
    : control_(XOpenDisplay(displayName)), data_(XOpenDisplay(displayName)) {
    int major = 0, minor = 0;
    if (control_ == nullptr || data_ == nullptr || !XRecordQueryVersion(control_, &major, &minor)) {
        throw std::runtime_error("the X server has no RECORD extension");
    }
}

RequestCounter::~RequestCounter() {
    stop();
    XCloseDisplay(data_);
    XCloseDisplay(control_);
}

void RequestCounter::start(const std::vector<XID>& clients) {
    // Ends a recording still running, so its late replies can't reach the tallies cleared below.
    stop();
    requests_ = 0;
    byOpcode_.clear();
    lastRequestMs_ = -1;
    XRecordRange* range = XRecordAllocRange();
    range->core_requests.first = 1;
    range->core_requests.last = 127;
    range->ext_requests.ext_major.first = 128;
    range->ext_requests.ext_major.last = 255;
    range->ext_requests.ext_minor.first = 0;
    range->ext_requests.ext_minor.last = 0xFFFF;
    std::vector<XRecordClientSpec> recorded(clients.begin(), clients.end());
    context_ = XRecordCreateContext(control_, 0, recorded.data(), static_cast<int>(recorded.size()),
                                    &range, 1);
    XFree(range);
    // The context is made on one connection and enabled on the other, so the server must have
    // handled its creation first.
    XSync(control_, False);
    ended_ = false;
    XRecordEnableContextAsync(data_, context_, &RequestCounter::intercept,
                              reinterpret_cast<XPointer>(this));
    XFlush(data_);
}

void RequestCounter::stop() {
    if (context_ == 0) return;
    XRecordDisableContext(control_, context_);
    XSync(control_, False);
    while (!ended_) {
        pollfd p{fd(), POLLIN, 0};
        // Drains until the end marker sets ended_, but gives up once nothing arrives for two
        // seconds.
        if (poll(&p, 1, 2000) <= 0) break;
        process();
    }
    XRecordFreeContext(control_, context_);
    XSync(control_, False);
    context_ = 0;
}

void RequestCounter::process() { XRecordProcessReplies(data_); }

void RequestCounter::intercept(XPointer self, XRecordInterceptData* data) {
    auto* counter = reinterpret_cast<RequestCounter*>(self);
    if (data->category == XRecordFromClient && data->data_len > 0) {
        ++counter->requests_;
        const int major = data->data[0];
        // Byte 1 is the minor opcode only in extension requests: bytes 130, 5 count under {130,
        // 5}, but a core request starting 12, 5 under {12, 0}.
        ++counter->byOpcode_[{major, major >= 128 ? data->data[1] : 0}];
        counter->lastRequestMs_ = nowMs();
    } else if (data->category == XRecordEndOfData) {
        counter->ended_ = true;
    }
    XRecordFreeData(data);
}

}  // namespace bench
