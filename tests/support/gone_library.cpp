// A library that the module below needs and that is not to be found when the module is loaded.
extern "C" int veltroGoneLibrary() {
    return 1;
}
