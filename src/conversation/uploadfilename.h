#pragma once
// The name under which an own file goes to the file server and to the peers. The server answers
// with the name it keeps in lines of "key=value", and every receiver makes a file of that name:
// a line break, a tab or any other control character in it would cut the answer or leave the
// receivers without the file. Such characters become a blank; the file on the disk keeps its name.

#include <QString>

class UploadFileName
{
public:
    // the bare name of localPath as it is sent
    static QString of(const QString &localPath);
    // whether that name differs from the name of the file on the disk
    static bool changes(const QString &localPath);
    // a character that never goes in a name sent
    static bool isUnsendable(QChar c);

private:
    UploadFileName() = delete;
};
