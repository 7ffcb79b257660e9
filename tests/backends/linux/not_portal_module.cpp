// A shared object that loads but is not the portal module: it lacks the module's entry.
extern "C" __attribute__((visibility("default"))) int tovik_not_the_portal() { return 1; }
