// Counts the X requests a program sends, with the RECORD extension: a context that records
// only the program's own clients, read on a connection of its own.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/record.h>

#include <cstdint>
#include <map>
#include <vector>

namespace bench {

class RequestCounter {
public:
    explicit RequestCounter(const char* displayName);  // throws if the server has no RECORD
    ~RequestCounter();
    RequestCounter(const RequestCounter&) = delete;
    RequestCounter& operator=(const RequestCounter&) = delete;

    // Starts counting the requests of the clients that own these resources.
    void start(const std::vector<XID>& clients);
    void stop();  // returns once the server has sent everything recorded

    [[nodiscard]] int fd() const { return ConnectionNumber(data_); }
    void process();  // reads what has arrived
    [[nodiscard]] long long requests() const { return requests_; }
    // Requests by (major opcode, minor opcode); the minor is 0 for core requests.
    [[nodiscard]] const std::map<std::pair<int, int>, long long>& byOpcode() const {
        return byOpcode_;
    }
    [[nodiscard]] double lastRequestMs() const { return lastRequestMs_; }

private:
    static void intercept(XPointer self, XRecordInterceptData* data);

    Display* control_;
    Display* data_;
    XRecordContext context_ = 0;
    bool ended_ = true;
    long long requests_ = 0;
    std::map<std::pair<int, int>, long long> byOpcode_;
    double lastRequestMs_ = -1;
};

}  // namespace bench
