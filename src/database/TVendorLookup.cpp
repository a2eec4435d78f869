/*
 * Maps MAC addresses to vendor names from the VYROBCE table. VendorOf loads the table on first
 * use, then checks each leading part of the upper-cased address against a hash of plain prefixes
 * and tests each wildcard prefix with LikeMatches. Among all matches it returns the name of the
 * row with the lowest id. SetRows builds the same state from rows supplied directly, and
 * Invalidate clears it so the next lookup reads the table again.
 */
#include "database/TVendorLookup.h"

#include "database/DbWork.h"
#include "database/fb/FbStatement.h"

#include <exception>

TVendorLookup::TVendorLookup(TFbTransaction& transaction)
    : FTransaction(transaction)
{
}

void TVendorLookup::Invalidate()
{
    FLoaded = false;
    FPrefixes.clear();
    FPatterns.clear();
    FLongestPrefix = 0;
}

void TVendorLookup::KeepFirst(TCandidate& best, const TCandidate& candidate)
{
    // A best with negative Id is still empty, so the first candidate always fills it; after that
    // the lower id wins.
    if (best.Id < 0 || candidate.Id < best.Id)
        best = candidate;
}

void TVendorLookup::SetRows(const std::vector<TVendorRow>& rows)
{
    Invalidate();
    for (const TVendorRow& row : rows) {
        const QString prefix = row.Mac.toUpper();
        const TCandidate candidate { row.Id, row.Name };
        // A prefix with a wildcard gets a trailing "%" so that LikeMatches treats it as a prefix
        // of the address.
        if (prefix.contains(u'%') || prefix.contains(u'_')) {
            FPatterns.emplace_back(prefix + u'%', candidate);
            continue;
        }
        auto found = FPrefixes.find(prefix);
        if (found == FPrefixes.end())
            FPrefixes.insert(prefix, candidate);
        else
            KeepFirst(*found, candidate);
        // Only plain prefixes set this bound, so VendorOf never builds a prefix longer than any
        // key in the hash.
        FLongestPrefix = std::max<int>(FLongestPrefix, static_cast<int>(prefix.size()));
    }
    FLoaded = true;
}

void TVendorLookup::Load()
{
    std::vector<TVendorRow> rows;
    std::exception_ptr failure;
    try {
        TFbStatement query(FTransaction, QStringLiteral("SELECT id, mac, nazev FROM vyrobce"));
        query.Execute();
        while (query.Fetch())
            rows.push_back({ query.AsInt64(QStringLiteral("id")), query.AsString(QStringLiteral("mac")),
                query.AsString(QStringLiteral("nazev")) });
    } catch (...) {
        failure = std::current_exception();
    }
    // The transaction is committed whether or not the read failed, and any failure is raised only
    // after that.
    CommitWork(&FTransaction, false);
    if (failure)
        std::rethrow_exception(failure);
    SetRows(rows);
}

QString TVendorLookup::VendorOf(const QString& mac)
{
    if (!FLoaded)
        Load();
    const QString upper = mac.toUpper();
    TCandidate best;
    // For an 8-character address with a longest stored prefix of 6, the loop tries lengths 0 to 6;
    // length 0 matches a row whose prefix is empty.
    const int longest = std::min<int>(FLongestPrefix, static_cast<int>(upper.size()));
    for (int length = 0; length <= longest; ++length) {
        const auto found = FPrefixes.constFind(upper.left(length));
        if (found != FPrefixes.cend())
            KeepFirst(best, *found);
    }
    for (const auto& [pattern, candidate] : FPatterns)
        if (LikeMatches(upper, pattern))
            KeepFirst(best, candidate);
    return best.Name;
}

bool LikeMatches(const QString& text, const QString& pattern)
{
    // Greedy matching with one back-track point per "%".
    qsizetype t = 0, p = 0, starP = -1, starT = 0;
    // Example: for text "AB" and pattern "A%", "A" matches, "%" records the point to back-track
    // to, the text runs out, and the trailing "%" is skipped, so the result is true.
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p] == u'_' || pattern[p] == text[t])) {
            ++t;
            ++p;
        } else if (p < pattern.size() && pattern[p] == u'%') {
            starP = p++;
            starT = t;
        } else if (starP >= 0) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'%')
        ++p;
    return p == pattern.size();
}
