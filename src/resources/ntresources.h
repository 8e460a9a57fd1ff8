#pragma once

// Registers the compiled-in resources: pictures under ":/Icons/" and ":/ChatterlyVID/",
// sounds under ":/Ringtones/", ":/Fonts/Roboto-Regular.ttf", ":/default.qss", ":/dark.qss" and
// ":/license.html". The linker drops resource objects of a static library that nothing
// refers to, so the program and every test that reads ":/" paths calls this once, before
// the first such read. Calling it again does nothing.
void ntInitResources();
