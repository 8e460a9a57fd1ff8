#pragma once
// Pictures pasted into a message editor become files that the conversation sends like any other
// attachment. They live in a folder of the logged-in user's own data folder, readable by the user
// only, and outlive a restart, so an upload that has not finished by the end of a run still finds
// its file the next time. A copy goes once its attachment row has been stored on the server
// (state 2 or 7: the program then keeps its own copy of the file) or the row is gone; the
// clean-ups never take a file that a row still waits for. GUI thread only; the encoding of
// saveLater runs in the global thread pool.

#include <QString>

#include <functional>

class QByteArray;
class QImage;
class QObject;
class QSqlDatabase;

namespace PastedPictures {

// the folder of the logged-in user (made, mode 0700, when missing); empty without a user or
// when the folder cannot be made private
QString folder();

// Writes the picture as JPEG under a new name made exclusively in the folder:
// "Nimbletalker_clipboard_" + local time "ddMMyyyyhhmmss" + "_" + a unique part + ".jpg".
// The file's path, or empty when it could not be written (nothing is left behind then).
QString save(const QImage &picture);

// The same off the GUI thread, for a picture (bytes empty) or the bytes of a picture file from
// another program (decoded within PictureBound's budget first). The copy's name is made, and
// kept from the clean-ups, before the task starts. done runs on the GUI thread with the copy's
// path, or an empty path and the reason for the log, unless context is gone by then (the copy
// goes then as well).
void saveLater(QObject *context, const QByteArray &bytes, const QImage &picture,
               const std::function<void(const QString &path, const QString &reason)> &done);

// Removes the copies that no attachment row needs any more: named by no row, or only as the
// sender's own file of a row already stored (state 2 or 7). A copy made in this run that no row
// names yet (its upload is still being confirmed) is kept unless atExit. Returns how many went.
int removeFinished(QSqlDatabase &db, bool atExit = false);

// whether a path is one of the copies
bool isPastedPicture(const QString &path);

} // namespace PastedPictures
