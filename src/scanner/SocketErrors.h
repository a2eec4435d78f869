#pragma once

#include <QString>

// The socket errors that end the link to the radio. The Windows codes the
// link was first written against map onto POSIX errno values:
//   10050 network down        -> ENETDOWN
//   10051 network unreachable -> ENETUNREACH
//   10052 reset by network    -> ENETRESET
//   10053 connection aborted  -> ECONNABORTED
//   10054 reset by peer       -> ECONNRESET
//   10057 not connected       -> ENOTCONN
//   10060 timed out           -> ETIMEDOUT
//   10061 refused             -> ECONNREFUSED
//   10064 host down           -> EHOSTDOWN
//   10101 graceful disconnect -> EPIPE (the peer closed its side; TTelnetClient
//                                records it when a read sees the end of stream)
// Any other value, 0 included, leaves the connection counted as sound.
bool IsBrokenConnectionError(int error);

// A readable description of an errno value ("" for 0).
QString SocketErrorText(int error);
