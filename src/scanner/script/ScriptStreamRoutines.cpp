/*
 * Implements the script library's streams: TStream with its read, write, seek and copy methods,
 * TMemoryStream, TStringStream and the stream methods of the string list class. Every stream
 * object is a TScriptStream that holds its bytes in Data along with a position. Buffer strings are
 * converted to bytes and back through BufferToBytes and BytesToBuffer, and text is carried as
 * UTF-8. Each byte moved is charged to the run, and a stream that grows is checked against the
 * run's text length limit. RegisterStreamRoutines binds these functions to Pascal signatures,
 * constants and properties.
 */
#include "ScriptStreamRoutines.h"

#include "TScriptCall.h"
#include "TScriptLibrary.h"
#include "TScriptRun.h"
#include "TScriptStream.h"
#include "TScriptStringList.h"

#include <QStringDecoder>
#include <algorithm>

namespace {

TScriptObjectRef NewMemoryStream(const TScriptClass& objectClass, const TScriptCall&)
{
    // A new empty stream; the constructor takes no arguments.
    return std::make_shared<TScriptStream>(objectClass);
}

TScriptObjectRef NewStringStream(const TScriptClass& objectClass, const TScriptCall& call)
{
    auto stream = std::make_shared<TScriptStream>(objectClass);
    // The text is stored as UTF-8, so the size counts bytes, and a two-byte character like č
    // counts as 2.
    stream->Data = call.Str(0).toUtf8();
    call.Run.CheckLength(call.At, stream->Size());
    return stream;
}

// Every TStream a script holds is one of the memory streams above.
TScriptStream& Self(const TScriptCall& call)
{
    return call.SelfAs<TScriptStream>();
}

// A stream may grow only as far as a text may.
void CheckGrowth(const TScriptCall& call, const TScriptStream& stream, qint64 end)
{
    // Only growth past the current size is checked. With a size of 100 at position 10, a 50-byte
    // write ends at 60 and needs no check.
    if (end > stream.Size())
        call.Run.CheckLength(call.At, end);
}

void WriteBytes(const TScriptCall& call, TScriptStream& stream, const QByteArray& bytes)
{
    // The growth is checked first, then the bytes are charged, then they are written.
    CheckGrowth(call, stream, stream.Position() + bytes.size());
    call.Run.Charge(call.At, bytes.size());
    stream.Write(bytes);
}

QByteArray ReadBytes(const TScriptCall& call, TScriptStream& stream, qint64 count)
{
    // The read may return fewer bytes than count, and only the bytes actually read are charged.
    const QByteArray bytes = stream.Read(count);
    call.Run.Charge(call.At, bytes.size());
    return bytes;
}

// The first count characters of the buffer, as bytes.
QByteArray BufferBytes(const TScriptCall& call, qint64 count)
{
    const QString& buffer = call.Str(0);
    // The count is clamped to the buffer: 10 on a 4-character buffer takes 4, and a negative count
    // takes none.
    return TScriptStream::BufferToBytes(buffer.left(std::clamp<qint64>(count, 0, buffer.size())));
}

TScriptValue Read(TScriptCall& call)
{
    // A short read is no error here; the caller gets the number of bytes read.
    const QByteArray bytes = ReadBytes(call, Self(call), call.Int(1));
    call.Var(0) = TScriptStream::BytesToBuffer(bytes);
    return qint64(bytes.size());
}

TScriptValue ReadBuffer(TScriptCall& call)
{
    const qint64 count = call.Int(1);
    const QByteArray bytes = ReadBytes(call, Self(call), count);
    // Unlike Read, a short read fails, and the buffer is set only after this check.
    if (bytes.size() < count)
        call.Fail("Chyba čtení z proudu: přečteno %d z %d bajtů", {bytes.size(), count});
    call.Var(0) = TScriptStream::BytesToBuffer(bytes);
    return {};
}

TScriptValue Write(TScriptCall& call)
{
    const QByteArray bytes = BufferBytes(call, call.Int(1));
    WriteBytes(call, Self(call), bytes);
    return qint64(bytes.size());
}

TScriptValue WriteBuffer(TScriptCall& call)
{
    const qint64 count = call.Int(1);
    // Unlike Write, which clamps, a count longer than the buffer fails.
    if (count > call.Str(0).size())
        call.Fail("Chyba zápisu do proudu: vyrovnávací paměť má jen %d znaků", {call.Str(0).size()});
    WriteBytes(call, Self(call), BufferBytes(call, count));
    return {};
}

TScriptValue Seek(TScriptCall& call)
{
    // The origin is one of the soFrom constants; a negative result means the target position is
    // invalid.
    const qint64 position = Self(call).Seek(call.Int(0), static_cast<int>(call.Int(1)));
    if (position < 0)
        call.Fail("Neplatná pozice v proudu");
    return position;
}

// Count 0 copies the whole source from its start.
TScriptValue CopyFrom(TScriptCall& call)
{
    TScriptStream& source = call.ObjectAs<TScriptStream>(0);
    qint64 count = call.Int(1);
    // A count of 0 rewinds the source. Any other count reads from the source's current position,
    // so with size 10 at position 4 a count of 7 comes up short and fails.
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    const QByteArray bytes = ReadBytes(call, source, count);
    if (bytes.size() < count)
        call.Fail("Chyba čtení z proudu: přečteno %d z %d bajtů", {bytes.size(), count});
    WriteBytes(call, Self(call), bytes);
    return qint64(bytes.size());
}

TScriptValue GetPosition(TScriptCall& call)
{
    return Self(call).Position();
}

TScriptValue SetPosition(TScriptCall& call)
{
    // Negative positions are refused; a position past the end is passed on as given.
    if (call.Int(0) < 0)
        call.Fail("Neplatná pozice v proudu");
    Self(call).SetPosition(call.Int(0));
    return {};
}

TScriptValue GetSize(TScriptCall& call)
{
    return Self(call).Size();
}

TScriptValue SetSize(TScriptCall& call)
{
    TScriptStream& stream = Self(call);
    // This setter also serves TMemoryStream.SetSize; the length check applies only when the size
    // grows.
    CheckGrowth(call, stream, call.Int(0));
    stream.SetSize(call.Int(0));
    return {};
}

TScriptValue Clear(TScriptCall& call)
{
    Self(call).Release();
    return {};
}

// The whole of the other stream replaces this one's content; the position goes to the start.
TScriptValue LoadFromStream(TScriptCall& call)
{
    TScriptStream& self = Self(call);
    TScriptStream& source = call.ObjectAs<TScriptStream>(0);
    // The whole source is charged and copied, whatever its position.
    call.Run.Charge(call.At, source.Size());
    self.Data = source.Data;
    self.SetPosition(0);
    return {};
}

TScriptValue SaveToStream(TScriptCall& call)
{
    // Self's whole Data is written at the target's current position, whatever self's own position
    // is.
    WriteBytes(call, call.ObjectAs<TScriptStream>(0), Self(call).Data);
    return {};
}

TScriptValue GetDataString(TScriptCall& call)
{
    // The whole content is decoded, whatever the position.
    return call.Text(QString::fromUtf8(Self(call).Data));
}

TScriptValue ReadString(TScriptCall& call)
{
    // Count bytes are read from the position and decoded as UTF-8.
    return call.Text(QString::fromUtf8(ReadBytes(call, Self(call), call.Int(0))));
}

TScriptValue WriteString(TScriptCall& call)
{
    WriteBytes(call, Self(call), call.Str(0).toUtf8());
    return {};
}

// A string list reads the rest of the stream as UTF-8 lines (a byte order mark is skipped).
TScriptValue ListLoadFromStream(TScriptCall& call)
{
    TScriptStream& source = call.ObjectAs<TScriptStream>(0);
    QStringDecoder utf8(QStringDecoder::Utf8);
    // Everything from the source's position to its end is read, and the read moves that position
    // forward.
    const QString text = utf8(ReadBytes(call, source, source.Size() - source.Position()));
    call.SelfAs<TScriptStringList>().SetText(text);
    return {};
}

TScriptValue ListSaveToStream(TScriptCall& call)
{
    // The list's text is written as UTF-8 at the target stream's current position.
    WriteBytes(call, call.ObjectAs<TScriptStream>(0), call.SelfAs<TScriptStringList>().Text().toUtf8());
    return {};
}

} // namespace

void RegisterStreamRoutines(TScriptLibrary& library, TScriptClass& persistent, TScriptClass& strings)
{
    library.AddConstant("soFromBeginning", library.Integer(), qint64(TScriptStream::FromBeginning));
    library.AddConstant("soFromCurrent", library.Integer(), qint64(TScriptStream::FromCurrent));
    library.AddConstant("soFromEnd", library.Integer(), qint64(TScriptStream::FromEnd));

    // TStream sits under the given persistent class, and both concrete stream classes derive from
    // it.
    TScriptClass& stream = library.AddClass("TStream", &persistent);
    stream.Abstract = true;
    library.AddMethod(stream, "function Read(var Buffer: string; Count: Longint): Longint", Read);
    library.AddMethod(stream, "function Write(const Buffer: string; Count: Longint): Longint", Write);
    library.AddMethod(stream, "procedure ReadBuffer(var Buffer: string; Count: Longint)", ReadBuffer);
    library.AddMethod(stream, "procedure WriteBuffer(const Buffer: string; Count: Longint)", WriteBuffer);
    library.AddMethod(stream, "function Seek(Offset: Longint; Origin: Word): Longint", Seek);
    library.AddMethod(stream, "function CopyFrom(Source: TStream; Count: Int64): Int64", CopyFrom);
    library.AddProperty(stream, "Position: Int64", GetPosition, SetPosition);
    library.AddProperty(stream, "Size: Int64", GetSize, SetSize);

    TScriptClass& memoryStream = library.AddClass("TMemoryStream", &stream);
    library.SetConstructor(memoryStream, "procedure Create", NewMemoryStream);
    library.AddMethod(memoryStream, "procedure Clear", Clear);
    library.AddMethod(memoryStream, "procedure SetSize(NewSize: Longint)", SetSize);
    library.AddMethod(memoryStream, "procedure LoadFromStream(Stream: TStream)", LoadFromStream);
    library.AddMethod(memoryStream, "procedure SaveToStream(Stream: TStream)", SaveToStream);

    TScriptClass& stringStream = library.AddClass("TStringStream", &stream);
    library.SetConstructor(stringStream, "procedure Create(const AString: string)", NewStringStream);
    // No setter is given, so DataString is read-only.
    library.AddProperty(stringStream, "DataString: string", GetDataString, nullptr);
    library.AddMethod(stringStream, "function ReadString(Count: Longint): string", ReadString);
    library.AddMethod(stringStream, "procedure WriteString(const AString: string)", WriteString);

    // The string list class passed in gains these methods next to its own.
    library.AddMethod(strings, "procedure LoadFromStream(Stream: TStream)", ListLoadFromStream);
    library.AddMethod(strings, "procedure SaveToStream(Stream: TStream)", ListSaveToStream);
}
