#pragma once

#include <QtGlobal>
#include <functional>

class QIODevice;

// The ".dbb" backup: the whole database file as one zlib stream (RFC 1950) at
// level 9, with nothing of the program's own around it. Both directions read
// the source in 32768-byte blocks through a 32768-byte buffer and report
// (source size, bytes read) after each block. Failures (zlib errors, a stream
// that ends early, a device that cannot be read or written) throw
// std::runtime_error.
using TDbbProgress = std::function<void(qint64 streamSize, qint64 streamPos)>;

inline constexpr int kDbbBlockSize = 32768;

void CompressDbb(QIODevice& source, QIODevice& target, const TDbbProgress& progress);
// Stops at the end of the stream; the source is left just after it.
void DecompressDbb(QIODevice& source, QIODevice& target, const TDbbProgress& progress);
