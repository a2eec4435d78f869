#pragma once

#include <QHash>
#include <QString>
#include <cstdint>
#include <vector>

class TFbTransaction;

// The vendor of a MAC address: the name of the first VYROBCE row whose MAC
// is a case-insensitive LIKE prefix of the address (first = lowest key, the
// stored order of the table). The table is read once into a map of prefixes,
// so a lookup tries the address's own prefixes instead of scanning all
// vendors; the map is read again after Invalidate().
class TVendorLookup
{
public:
    struct TVendorRow
    {
        int64_t Id = -1;
        QString Mac;
        QString Name;
    };

    explicit TVendorLookup(TFbTransaction& transaction);

    // Reads the table on first use (main transaction, committed retaining
    // afterwards). Database errors are raised as TFbError.
    QString VendorOf(const QString& mac);
    // The vendor table changed or the connection closed.
    void Invalidate();

    // The lookup over rows already read (tests and benchmarks).
    void SetRows(const std::vector<TVendorRow>& rows);

private:
    struct TCandidate
    {
        int64_t Id = -1;
        QString Name;
    };
    void Load();
    static void KeepFirst(TCandidate& best, const TCandidate& candidate);

    TFbTransaction& FTransaction;
    bool FLoaded = false;
    // Upper-cased plain prefixes; each keeps its lowest key.
    QHash<QString, TCandidate> FPrefixes;
    // Prefixes with the LIKE wildcards "%" or "_", matched one by one.
    std::vector<std::pair<QString, TCandidate>> FPatterns;
    int FLongestPrefix = 0;
};

// Firebird's LIKE without an escape character: "%" any run, "_" any one character.
bool LikeMatches(const QString& text, const QString& pattern);
