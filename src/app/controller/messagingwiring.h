#pragma once
// The messages against the link and the database object: what the database object stores and
// marks of the messages the link carries, and the messaging window's part (the link's states,
// sending, reading, typing notices, what arrives). The controller wires them with these
// functions; a test that needs these wires builds them with them too.

class ChatterlySql;
class ChatterlyWindow;
class FileTransferManager;
class MainWindow;
class MessageBoxSMS;
class PBXConnect;
class PBXReader;

void wireMessageStore(PBXConnect *link, PBXReader *reader, ChatterlySql *sql);
void wireMessagingWithLink(ChatterlyWindow *window, PBXConnect *link, PBXReader *reader, ChatterlySql *sql);
// the conversations' files: uploads and retried downloads to the transfers, their progress back
void wireMessagingWithFileTransfers(ChatterlyWindow *window, FileTransferManager *files);
// the main window's Recents and attention, and a group's panel asking the lists for participants
void wireMessagingWithMainWindow(ChatterlyWindow *window, MainWindow *mainWindow);
// a click on the pop-up of a new message opens the announced conversation
void wirePopupWithMessaging(MessageBoxSMS *popup, ChatterlyWindow *window);
