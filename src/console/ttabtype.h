#pragma once
// The main tab whose lock the console's corner widget serves.

enum tTAB_TYPE : int { TabNone = 0, TabDesktop = 1, TabBook = 2, TabStaticConferences = 3 };
