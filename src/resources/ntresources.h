#pragma once

// The compiled-in resources: pictures under ":/Icons/" and ":/ChatterlyVID/", sounds under
// ":/Ringtones/", ":/Fonts/Roboto-Regular.ttf", ":/default.qss", ":/dark.qss",
// ":/license.html" and the emoji picker's pages under ":/emoij/". Linking nt_resources
// registers them before main runs; nothing needs to be called.

// True when the resources are there; logs what is missing otherwise.
bool ntResourcesAvailable();
