#pragma once
// Copying to the system clipboard from any window. A copy is retried on a short timer while the
// clipboard is busy (at most ten attempts, about half a second); a copy asked for while another
// is under way is refused. Results are only logged. GUI thread only.

#include <QString>

class QMimeData;

void copyTextToClipboard(const QString &text);
void copyFileToClipboard(const QString &path);
// hands ready-made data (a list of file URLs, a picture) to the clipboard at once, no retry;
// the clipboard takes ownership
void setClipboardMimeData(QMimeData *data);
