/*
 * Maps request opcodes to readable names: the constructor records which major opcode the server
 * gave each extension, and name() turns that into a key for Xlib's error database.
 */
#include "request_names.hpp"

namespace bench {

RequestNames::RequestNames(Display* display) : display_(display) {
    int count = 0;
    char** names = XListExtensions(display, &count);
    for (int i = 0; i < count; ++i) {
        int major = 0, event = 0, error = 0;
        if (XQueryExtension(display, names[i], &major, &event, &error)) {
            extensions_[major] = names[i];
        }
    }
    XFreeExtensionList(names);
}

std::string RequestNames::name(int major, int minor) const {
    const auto extension = extensions_.find(major);
    // A core request is looked up by its major opcode alone, such as "12", and minor is ignored.
    // Extension opcodes are assigned by the server, so there the key is name and minor, such as
    // "XTEST.2".
    const std::string key = extension == extensions_.end()
                                ? std::to_string(major)
                                : extension->second + "." + std::to_string(minor);
    const std::string fallback = extension == extensions_.end() ? "request " + key : key;
    char text[128] = {};
    XGetErrorDatabaseText(display_, "XRequest", key.c_str(), fallback.c_str(), text, sizeof text);
    std::string name = text;
    while (!name.empty() && name.front() == ' ') name.erase(name.begin());
    return name;
}

}  // namespace bench
