/*
 * Rewrites SQL that has :name parameters into Firebird's positional ? markers in one left-to-right
 * scan. The skip helpers copy quoted strings, quoted identifiers and both comment styles
 * unchanged, so a colon inside them is not taken as a parameter. For EXECUTE BLOCK the scan stops
 * at the header's AS and copies the rest verbatim. It tracks parenthesis depth, so an AS inside
 * parentheses, as in a CAST, does not end the header.
 */
#include "database/fb/FbNamedSql.h"

namespace {

bool IsNameStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool IsNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Index just past the quoted text that starts at `start` (quote doubled inside).
qsizetype SkipQuoted(const QString& sql, qsizetype start)
{
    // The opening character is the quote to match, so single and double quotes are treated alike.
    // A doubled quote is an escaped one: 'it''s' is skipped whole. An unterminated quote runs to
    // the end of the text.
    const QChar quote = sql[start];
    qsizetype i = start + 1;
    while (i < sql.size()) {
        if (sql[i] == quote) {
            if (i + 1 < sql.size() && sql[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return i;
}

qsizetype SkipLineComment(const QString& sql, qsizetype start)
{
    const qsizetype end = sql.indexOf(u'\n', start);
    // With no newline the comment runs to the end of the text; otherwise the newline is included
    // in the span that is copied.
    return end < 0 ? sql.size() : end + 1;
}

qsizetype SkipBlockComment(const QString& sql, qsizetype start)
{
    const qsizetype end = sql.indexOf(QStringLiteral("*/"), start + 2);
    return end < 0 ? sql.size() : end + 2;
}

// The statement is an EXECUTE BLOCK: only its header takes parameters, and
// ":name" in its body is one of its own variables.
bool IsExecuteBlock(const QString& sql)
{
    // simplified collapses whitespace, so the first two words can be split on single spaces.
    // "EXECUTE BLOCK(" passes because only the first five characters of the second word must be
    // BLOCK, and the next one must not be a name character; "BLOCKS" fails.
    const QStringList words = sql.simplified().section(u' ', 0, 1).split(u' ');
    return words.size() == 2 && words[0].compare(QStringLiteral("EXECUTE"), Qt::CaseInsensitive) == 0
        && words[1].startsWith(QStringLiteral("BLOCK"), Qt::CaseInsensitive)
        && (words[1].size() == 5 || !IsNameChar(words[1][5]));
}

} // namespace

TFbNamedSql ParseNamedParameters(const QString& sql)
{
    TFbNamedSql result;
    result.Sql.reserve(sql.size());
    const bool block = IsExecuteBlock(sql);
    int depth = 0;
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        // A null QChar past the end matches none of the tests below, so the two-character checks
        // are false at the last character.
        const QChar next = i + 1 < sql.size() ? sql[i + 1] : QChar();
        qsizetype end = i + 1;
        if (c == u'\'' || c == u'"')
            end = SkipQuoted(sql, i);
        else if (c == u'-' && next == u'-')
            end = SkipLineComment(sql, i);
        else if (c == u'/' && next == u'*')
            end = SkipBlockComment(sql, i);
        else if (c == u':' && IsNameStart(next)) {
            // Example: in "WHERE id = :Mac_Id AND", end stops at the space after Mac_Id. MAC_ID is
            // recorded, and one ? replaces the seven characters.
            end = i + 1;
            while (end < sql.size() && IsNameChar(sql[end]))
                ++end;
            result.Names.append(sql.mid(i + 1, end - i - 1).toUpper());
            result.Sql.append(u'?');
            i = end;
            continue;
        } else if (c == u'(' || c == u')') {
            // Depth can go negative on unbalanced parentheses; only depth 0 matters when looking
            // for the block's AS.
            depth += c == u'(' ? 1 : -1;
        } else if (IsNameStart(c) && (i == 0 || !IsNameChar(sql[i - 1]))) {
            while (end < sql.size() && IsNameChar(sql[end]))
                ++end;
            // The body of a block starts after its header's AS.
            if (block && depth == 0
                && QStringView(sql).mid(i, end - i).compare(u"AS", Qt::CaseInsensitive) == 0) {
                // Everything from AS onward is appended unchanged, so a :name in the body stays as
                // a reference to the block's own variable.
                result.Sql.append(QStringView(sql).mid(i));
                return result;
            }
        }
        result.Sql.append(QStringView(sql).mid(i, end - i));
        i = end;
    }
    return result;
}
