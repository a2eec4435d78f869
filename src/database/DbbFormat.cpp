/*
 * Compresses a database file into a zlib stream and back, block by block between two QIODevices,
 * with progress given as the source size and the bytes read so far. Both directions read
 * kDbbBlockSize bytes at a time into one stack array and drain zlib through a second of the same
 * size. TStreamEnd ends the zlib state on every exit, and failures are raised as
 * std::runtime_error. Decompression stops at the stream's end and steps a seekable source back
 * over input read past it.
 */
#include "database/DbbFormat.h"

#include <QIODevice>
#include <stdexcept>
#include <string>
#include <zlib.h>

namespace {

std::runtime_error ZlibError(const char* what, const z_stream& stream, int code)
{
    // zlib's own message comes first; zError of the code is used when the stream has none.
    return std::runtime_error(std::string(what) + ": " + (stream.msg ? stream.msg : zError(code)));
}

void WriteOut(QIODevice& target, const unsigned char* buffer, qsizetype length)
{
    // A short write fails just as -1 does, so a full disk is raised rather than passed over.
    if (length > 0 && target.write(reinterpret_cast<const char*>(buffer), length) != length)
        throw std::runtime_error("cannot write: " + target.errorString().toStdString());
}

qint64 ReadBlock(QIODevice& source, char* block)
{
    const qint64 read = source.read(block, kDbbBlockSize);
    // A return of 0 marks the end of the source; each caller handles that case itself.
    if (read < 0)
        throw std::runtime_error("cannot read: " + source.errorString().toStdString());
    return read;
}

// Ends the stream's zlib state however the work ends.
class TStreamEnd
{
public:
    TStreamEnd(z_stream& stream, int (*end)(z_streamp))
        : FStream(stream)
        , FEnd(end)
    {
    }
    // Runs on any exit, thrown or not, so deflateEnd or inflateEnd frees zlib's state exactly
    // once.
    ~TStreamEnd() { FEnd(&FStream); }

private:
    z_stream& FStream;
    int (*FEnd)(z_streamp);
};

} // namespace

void CompressDbb(QIODevice& source, QIODevice& target, const TDbbProgress& progress)
{
    z_stream stream {};
    // Level 9 is zlib's strongest compression.
    int code = deflateInit(&stream, 9);
    if (code != Z_OK)
        throw ZlibError("deflateInit", stream, code);
    TStreamEnd end(stream, deflateEnd);
    const qint64 size = source.size();
    qint64 position = 0;
    char block[kDbbBlockSize];
    unsigned char buffer[kDbbBlockSize];
    for (;;) {
        const qint64 read = ReadBlock(source, block);
        position += read;
        // Z_FINISH is passed only once the source is dry, with no input, so that pass just flushes
        // what deflate still holds.
        const int flush = read == 0 ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = reinterpret_cast<Bytef*>(block);
        stream.avail_in = static_cast<uInt>(read);
        // A full output buffer means deflate may hold more output, so the loop calls it again; a
        // partly filled buffer means this input is used up.
        do {
            stream.next_out = buffer;
            stream.avail_out = sizeof buffer;
            code = deflate(&stream, flush);
            if (code == Z_STREAM_ERROR)
                throw ZlibError("deflate", stream, code);
            WriteOut(target, buffer, static_cast<qsizetype>(sizeof buffer - stream.avail_out));
        } while (stream.avail_out == 0);
        // The end-of-source pass read nothing, so it reports no progress.
        if (read > 0 && progress)
            progress(size, position);
        if (flush == Z_FINISH)
            break;
    }
    // After Z_FINISH the last call must have returned Z_STREAM_END; any other code means the
    // stream was not closed.
    if (code != Z_STREAM_END)
        throw ZlibError("deflate", stream, code);
}

void DecompressDbb(QIODevice& source, QIODevice& target, const TDbbProgress& progress)
{
    z_stream stream {};
    int code = inflateInit(&stream);
    if (code != Z_OK)
        throw ZlibError("inflateInit", stream, code);
    TStreamEnd end(stream, inflateEnd);
    const qint64 size = source.size();
    qint64 position = 0;
    char block[kDbbBlockSize];
    unsigned char buffer[kDbbBlockSize];
    do {
        const qint64 read = ReadBlock(source, block);
        // Reaching the end of the source before Z_STREAM_END means the backup was cut off.
        if (read == 0)
            throw std::runtime_error("the backup ends before its compressed stream does");
        position += read;
        stream.next_in = reinterpret_cast<Bytef*>(block);
        stream.avail_in = static_cast<uInt>(read);
        // The loop leaves at Z_STREAM_END even with a full buffer, so input past the stream stays
        // in avail_in.
        do {
            stream.next_out = buffer;
            stream.avail_out = sizeof buffer;
            code = inflate(&stream, Z_NO_FLUSH);
            // Z_BUF_ERROR only means no progress was possible, so more input is read instead of
            // failing.
            if (code != Z_OK && code != Z_STREAM_END && code != Z_BUF_ERROR)
                throw ZlibError("inflate", stream, code);
            WriteOut(target, buffer, static_cast<qsizetype>(sizeof buffer - stream.avail_out));
        } while (stream.avail_out == 0 && code != Z_STREAM_END);
        if (progress)
            progress(size, position);
    } while (code != Z_STREAM_END);
    // Whatever follows the stream stays unread.
    if (stream.avail_in > 0 && !source.isSequential())
        source.seek(source.pos() - stream.avail_in);
}
