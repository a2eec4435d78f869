/*
 * Converts a language's rows to and from the XML of a Qt Linguist .ts file. WriteLngTs first
 * checks every row's address and groups the rows into one context per window, plus "Texts" for
 * rows with no window. It then writes a leading "Language" context whose single message carries
 * the language's own name, followed by one message per row with the row's address as the comment.
 * ReadLngTs walks the context elements, turns each message into a TMessage through ReadMessage and
 * ReadText, and turns that back into a row through RowOf, except in the "Language" context, which
 * yields the name. Address and RowOf are inverses, and WriteText and ReadText carry control
 * characters as byte elements in both directions.
 */
#include "LngTs.h"

#include <QMap>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// Context of rows with no window; this name and kLanguageContext are reserved, so Address refuses
// any window named after either.
const QString kTextsContext = QStringLiteral("Texts");
const QString kLanguageContext = QStringLiteral("Language");
// Source and comment that together mark the language-name message; ReadLngTs takes LngName only
// when both match.
const QString kLanguageSource = QStringLiteral("čeština");
const QString kLanguageComment = QStringLiteral("name");

// The address of a row; its parts are separated by spaces, so none may hold one.
QString Address(const TLngData& row)
{
    // A text row is addressed by its name alone and a window row by three parts that RowOf splits
    // back, e.g. component "btnOk", property "Caption" and class "TButton" give "btnOk Caption
    // TButton".
    const QStringList parts = row.FormFrame_Name.isEmpty()
        ? QStringList { row.Property_Name }
        : QStringList { row.Component_Name, row.Property_Name, row.Class_Name };
    // A space inside a part would shift the split in RowOf, so any part holding one is refused.
    for (const QString& part : parts)
        if (part.contains(QLatin1Char(' ')))
            throw TLngTsError(qPrintable(QStringLiteral("the name \"%1\" holds a space").arg(part)));
    // A window named "Texts" would be read back as text rows, and one named "Language" would be
    // taken for the name message.
    if (row.FormFrame_Name == kTextsContext || row.FormFrame_Name == kLanguageContext)
        throw TLngTsError(
            qPrintable(QStringLiteral("a window may not be named \"%1\"").arg(row.FormFrame_Name)));
    return parts.join(QLatin1Char(' '));
}

// Control characters other than line feed and tab cannot stand in XML: a
// .ts holds them as <byte value="xd"/>, as Qt's own tools do.
void WriteText(QXmlStreamWriter& xml, const QString& text)
{
    // run gathers printable characters so they go out in one writeCharacters call; it is flushed
    // before each byte element so the order of the text is kept.
    QString run;
    for (const QChar c : text) {
        // Characters from 0x20 up, line feed and tab pass as they are; any other control
        // character, e.g. U+000D, becomes <byte value="xd"/> because arg with base 16 gives "d".
        if (c.unicode() >= 0x20 || c == QLatin1Char('\n') || c == QLatin1Char('\t')) {
            run += c;
            continue;
        }
        xml.writeCharacters(run);
        run.clear();
        xml.writeEmptyElement(QStringLiteral("byte"));
        xml.writeAttribute(QStringLiteral("value"), QStringLiteral("x%1").arg(c.unicode(), 0, 16));
    }
    xml.writeCharacters(run);
}

// The text of the current element with its <byte> elements as characters.
QString ReadText(QXmlStreamReader& xml)
{
    // ReadText is called on the start tag of source, translation or comment and reads up to that
    // element's end tag, which leaves the reader where readNextStartElement in ReadMessage expects
    // it.
    QString text;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::Characters:
            text += xml.text();
            break;
        case QXmlStreamReader::StartElement: {
            // A byte value may be hex ("xd") or decimal ("13"); only codes from 1 to 0x1F become
            // characters.
            const QString value = xml.attributes().value(QLatin1String("value")).toString();
            bool ok = false;
            const uint code
                = value.startsWith(QLatin1Char('x')) ? value.mid(1).toUInt(&ok, 16) : value.toUInt(&ok);
            // The text inside numerusform and lengthvariant elements is joined to the rest; a byte
            // with a bad code, or any other element, throws.
            if (xml.name() == QLatin1String("byte") && ok && code > 0 && code < 0x20)
                text += QChar(code);
            else if (xml.name() != QLatin1String("numerusform")
                && xml.name() != QLatin1String("lengthvariant"))
                throw TLngTsError("a text holds an unknown element");
            break;
        }
        // Only the end tag of the element ReadText was called for ends the text; the end tags of
        // nested byte or numerusform elements are passed over.
        case QXmlStreamReader::EndElement:
            if (xml.name() == QLatin1String("source") || xml.name() == QLatin1String("translation")
                || xml.name() == QLatin1String("comment"))
                return text;
            break;
        default:
            break;
        }
    }
    // This is reached only at the end of input or on a reader error, which ReadLngTs checks after
    // ReadMessage returns.
    return text;
}

void WriteMessage(QXmlStreamWriter& xml, const QString& source, const QString& comment,
    const QString& translation, bool unfinished)
{
    xml.writeStartElement(QStringLiteral("message"));
    xml.writeStartElement(QStringLiteral("source"));
    WriteText(xml, source);
    xml.writeEndElement();
    // An empty comment, as a text row with no name has, writes no element and reads back as an
    // empty name.
    if (!comment.isEmpty())
        xml.writeTextElement(QStringLiteral("comment"), comment);
    xml.writeStartElement(QStringLiteral("translation"));
    // RowOf turns this flag back into Original_Changed only when the translation is not empty.
    if (unfinished)
        xml.writeAttribute(QStringLiteral("type"), QStringLiteral("unfinished"));
    WriteText(xml, translation);
    xml.writeEndElement();
    xml.writeEndElement();
}

// One message as read, before RowOf makes a row of it; Dropped marks obsolete and vanished
// translations, which ReadLngTs leaves out.
struct TMessage
{
    QString Source;
    QString Comment;
    QString Translation;
    bool Unfinished = false;
    bool Dropped = false;
};

TMessage ReadMessage(QXmlStreamReader& xml)
{
    TMessage message;
    // Any other child element, such as location, is skipped whole.
    while (xml.readNextStartElement()) {
        const QStringView name = xml.name();
        if (name == QLatin1String("source")) {
            message.Source = ReadText(xml);
        } else if (name == QLatin1String("comment")) {
            message.Comment = ReadText(xml);
        } else if (name == QLatin1String("translation")) {
            const QStringView type = xml.attributes().value(QLatin1String("type"));
            message.Unfinished = type == QLatin1String("unfinished");
            message.Dropped = type == QLatin1String("obsolete") || type == QLatin1String("vanished");
            // A message with length variants is refused, because a row keeps only one translation.
            if (xml.attributes().value(QLatin1String("variants")) == QLatin1String("yes"))
                throw TLngTsError("length variants are not supported");
            message.Translation = ReadText(xml);
        } else {
            xml.skipCurrentElement();
        }
    }
    return message;
}

TLngData RowOf(const QString& context, const TMessage& message)
{
    TLngData row;
    row.Value_Original = message.Source;
    row.Value_Translated = message.Translation;
    // An empty unfinished translation is a row not translated yet rather than a changed one, so
    // this reverses the unfinished flag that WriteLngTs sets.
    row.Original_Changed = message.Unfinished && !message.Translation.isEmpty();
    if (context == kTextsContext) {
        row.Property_Name = message.Comment;
        row.IsConstant = 1;
        return row;
    }
    // E.g. "btnOk Caption TButton" splits into three parts; "btnOk Caption " also passes, because
    // only the first two parts must be non-empty.
    const QStringList address = message.Comment.split(QLatin1Char(' '));
    if (address.size() != 3 || address[0].isEmpty() || address[1].isEmpty())
        throw TLngTsError("a window's message must name its component, property and class");
    row.FormFrame_Name = context;
    row.Component_Name = address[0];
    row.Property_Name = address[1];
    row.Class_Name = address[2];
    row.IsConstant = 0;
    return row;
}

} // namespace

QByteArray WriteLngTs(const TLngTs& language)
{
    // Every row is checked before any XML is written, so a bad row throws before a partial
    // document exists.
    for (const TLngData& row : language.Rows)
        Address(row);
    // Contexts in the order their first rows come; rows keep their order.
    QStringList contexts;
    // QMap orders its keys, so the contexts list keeps the first-seen order and byContext only
    // holds the rows; the pointers into language.Rows stay valid because the list is not changed
    // here.
    QMap<QString, QList<const TLngData*>> byContext;
    for (const TLngData& row : language.Rows) {
        const QString context = row.FormFrame_Name.isEmpty() ? kTextsContext : row.FormFrame_Name;
        if (!byContext.contains(context))
            contexts << context;
        byContext[context].append(&row);
    }
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(4);
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE TS>"));
    xml.writeStartElement(QStringLiteral("TS"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("2.1"));
    if (!language.Language.isEmpty())
        xml.writeAttribute(QStringLiteral("language"), language.Language);
    xml.writeAttribute(QStringLiteral("sourcelanguage"), QStringLiteral("cs"));
    xml.writeStartElement(QStringLiteral("context"));
    xml.writeTextElement(QStringLiteral("name"), kLanguageContext);
    // The name message gets its own context first; while the name is empty the message is
    // unfinished, so a translator fills it in.
    WriteMessage(xml, kLanguageSource, kLanguageComment, language.LngName, language.LngName.isEmpty());
    xml.writeEndElement();
    for (const QString& context : contexts) {
        xml.writeStartElement(QStringLiteral("context"));
        xml.writeTextElement(QStringLiteral("name"), context);
        // A row is unfinished when it has no translation or when its Czech text changed after it
        // was translated.
        for (const TLngData* row : byContext.value(context))
            WriteMessage(xml, row->Value_Original, Address(*row), row->Value_Translated,
                row->Value_Translated.isEmpty() || row->Original_Changed);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

TLngTs ReadLngTs(const QByteArray& bytes)
{
    QXmlStreamReader xml(bytes);
    // The root element must be TS; its language attribute is kept as given and may be empty.
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("TS"))
        throw TLngTsError("not a Qt Linguist .ts file");
    TLngTs language;
    language.Language = xml.attributes().value(QLatin1String("language")).toString();
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("context")) {
            xml.skipCurrentElement();
            continue;
        }
        QString context;
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("name")) {
                context = xml.readElementText();
                continue;
            }
            if (xml.name() != QLatin1String("message")) {
                xml.skipCurrentElement();
                continue;
            }
            const TMessage message = ReadMessage(xml);
            // Once an error is set, readNextStartElement returns false, so both loops end and the
            // error is thrown below with its line number.
            if (xml.hasError())
                break;
            // Messages with no source text are skipped in the same way as dropped ones.
            if (message.Dropped || message.Source.isEmpty())
                continue;
            // A message can only be placed after its context's name element has been read.
            if (context.isEmpty())
                throw TLngTsError("a message before its context's name");
            // In the Language context only the message with the Czech source and the "name"
            // comment counts; any other message there is ignored.
            if (context == kLanguageContext) {
                if (message.Source == kLanguageSource && message.Comment == kLanguageComment)
                    language.LngName = message.Translation;
                continue;
            }
            language.Rows.append(RowOf(context, message));
        }
    }
    if (xml.hasError())
        throw TLngTsError(
            qPrintable(QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString())));
    return language;
}
