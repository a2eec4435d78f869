#pragma once

#include <QString>

// The lookup of a new live entry among the stored devices (SEZNAM).
// Parameters: mac, device_long, device_lat, max_diff, and for the same
// frequency and age also device_freq, device_date, day_diff. The first row
// returned is the match: the lowest id among the rows of the same MAC within
// the window. Columns: mac, last_level, dec_long, dec_lat, id, ref_id (and
// last_freq, last_date).
enum class TAssociationSearch {
    // Same MAC, same frequency, not older than the days setting, same place.
    SameFrequencyAndAge,
    // Same MAC at the same place, any frequency and date.
    SamePlace,
};

// The form the program runs: it filters through IND_SEZNAM_MAC and sorts the
// few rows of that MAC, so it costs the same on any size of table.
QString AssociationLookupSql(TAssociationSearch search);

// The reference form, which wraps the whole table in an ordered derived table
// and so reads every row for each lookup. Tests and the benchmark hold the
// fast form to its results.
QString ReferenceAssociationLookupSql(TAssociationSearch search);
