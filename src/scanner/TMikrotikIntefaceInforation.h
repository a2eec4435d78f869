#pragma once

#include <QString>
#include <array>
#include <cstdint>

// 1-based start positions of the display's columns; -1 = not detected yet.
inline constexpr int kSectionCount = 10;
using TSectionBegins = std::array<int32_t, kSectionCount>;

// The radio interface used for scanning (the name is spelled so on purpose).
struct TMikrotikIntefaceInforation
{
    QString Name;
    QString Mode;
    QString Country;
    TSectionBegins ScanBegins {};

    TMikrotikIntefaceInforation() { Init(); }

    void Init()
    {
        Name.clear();
        Mode.clear();
        Country.clear();
        ClearBegings();
    }

    void ClearBegings() { ScanBegins.fill(-1); }
};
