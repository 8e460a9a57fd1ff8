#pragma once
// The link and its reader share the Connection Thread, the socket and the request tracker, and
// each step of the one waits for the other; the database object stores what the reader takes of
// the synchronisation. The controller places and wires them with these functions; a test that
// needs these wires builds them with them too.

class ChatterlySql;
class LiveCallNotices;
class PBXConnect;
class PBXReader;
class QMutex;
class QThread;
class REQ_ANS_Manager;

// both into the thread (not yet started), sharing the request tracker, the socket's lock and the
// socket, which the reader takes from the link as the thread starts
void placeLinkInThread(PBXConnect *link, PBXReader *reader, QThread *thread, REQ_ANS_Manager *tracker,
                       QMutex *socketLock);
// the watchdog's answers, the end of a frame, what could not be read
// and the reader's notes on the link's camera requests
void wireReaderWithLink(PBXConnect *link, PBXReader *reader);
// the login's steps: salt, salted login, refusal, permissions, the file server's address
void wireLoginWithLink(PBXConnect *link, PBXReader *reader);
// the synchronisation between the two: the next batch asked for, the end of a round, and the
// answers the reader waits for
void wireSyncWithLink(PBXConnect *link, PBXReader *reader);
// the synchronisation's store: every batch stored, a batch it could not apply or write asked for
// again, and the PBX's database id checked before the login goes on; with notices, every history
// package passes them first, so that its missed calls are announced without waiting for the
// database object
void wireSyncWithStore(PBXReader *reader, ChatterlySql *sql, LiveCallNotices *notices = nullptr);
// the call-centre and parking lists and the agent's event stream, asked for once the
// permissions allow them
void wireServicesWithLink(PBXConnect *link, PBXReader *reader);
