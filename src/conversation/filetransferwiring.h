#pragma once
// The file transfers against the link and the database object: the file server's token, the
// link's state, the uploads and downloads the database object asks for and the file messages the
// transfers hand to the PBX. The controller wires them with this function; a test that needs
// these wires builds them with it too.

class ChatterlySql;
class FileTransferManager;
class PBXConnect;
class PBXReader;

void wireFileTransfersWithLink(FileTransferManager *files, PBXConnect *link, PBXReader *reader, ChatterlySql *sql);
