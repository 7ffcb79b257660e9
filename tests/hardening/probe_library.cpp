// A DLL of the program's own: importing it makes the program depend on a file beside it.
__declspec(dllexport) int probeLibraryValue() { return 0; }
