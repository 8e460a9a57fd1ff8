#pragma once
// An answer that crosses the softphone's CANCEL: the SIP server's 200 OK to an INVITE the
// softphone is cancelling arrives after the CANCEL left. Such a 200 OK must be acknowledged
// (ACK) before the call is ended with BYE; the SIP library ends the call with BYE alone. The
// guard sends the missing ACK right before that BYE leaves.
//
// It sits between the SIP library and its SIP stack (the two shared libraries the program
// loads): the program itself provides the stack's functions that send a request of a
// transaction and the ACK of a dialog, and hands each call on to the stack's own function.

namespace sip {

// True when the guard is in place: the stack's functions of this process are the guard's.
// Logs once when it is not (a program that does not export them).
bool ackGuardActive();

} // namespace sip
