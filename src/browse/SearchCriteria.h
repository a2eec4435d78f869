#pragma once

#include "browse/SearchRecords.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <stdexcept>

class TFbStatement;
class TFbTransaction;

// A text condition on a SEZNAM column that has a table of its values
// (SearchValueTables): the rows may be found through the values that hold
// the text.
struct TValueNarrowing
{
    QString Table;
    QString Column;
    QString Param;
    QString Text;
};

// The conditions of a search over "seznam sez" joined with "mereni mer" and
// "provozovatel prov", each parenthesised and joined with " AND ". Every
// value the user typed is a bound parameter, never SQL text. Texts match as
// case-insensitive substrings (CONTAINING: Firebird folds both sides with the
// same WIN1250 rules, and "%" or "_" in a filter are plain characters).
struct TSearchCriteria
{
    QString Where;
    QList<QPair<QString, QVariant>> Params;
    // The text conditions of Where that a value table may narrow; the
    // conditions alone decide which rows match.
    QList<TValueNarrowing> Narrowings;
    // The conditions name the measurement (mer) or the operator (prov).
    bool UsesMereni = false;
    bool UsesProvozovatel = false;

    bool IsEmpty() const { return Where.isEmpty(); }
    void Bind(TFbStatement& statement) const;
    // " FROM seznam sez", the joins, the tables the conditions name and the
    // conditions: the rows that match. A named table is joined inner (its
    // condition fails on a missing row anyway), so that the engine may start
    // from it: the rows of a few operators are found by their index, not by
    // reading every row. A text that few of a column's values hold (asked of
    // a sample of them on the transaction) joins the values that hold it,
    // so that its rows come by the column's index; a text that many values
    // hold is tested on every row in one pass, cheaper than reaching most
    // rows a value at a time. moreJoins (outer joins of other tables) go
    // after them.
    QString MatchingRows(TFbTransaction& transaction, const QString& moreJoins = QString()) const;
};

// The order of the result list: newest device rows first (last date, last
// time, then key, so that the order is total).
QString SearchOrder();

// A filter value that does not read as the number it must be.
class TSearchInputError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The criteria of the filters; empty when no filter is given. A position is
// used only when latitude, longitude and a radius in the user's locale are
// all given; a text longer than its column finds no row. Throws
// TSearchInputError for an unreadable frequency or centre.
TSearchCriteria BuildSearchCriteria(const TSearchFilter& filter);

// Half-width in degrees of the square around the centre: the radius over the
// length of one degree of longitude at the centre's latitude.
double SearchHalfWidth(double radiusKm, double latitude);

// The error-log line of a search whose criteria could not be built.
QString SearchFailureLogText(const TSearchFilter& filter);
