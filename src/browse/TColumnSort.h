#pragma once

// The sort state of a list: remembered as column + 1, negative for
// descending. A column clicked when nothing was sorted sorts descending,
// another column ascending, the sorted column reverses.
class TColumnSort
{
public:
    virtual ~TColumnSort() = default;

    // A left click on a header; false for a column that does not sort.
    bool Click(int column);
    // -1 when nothing was sorted yet.
    int Column() const { return FSorted == 0 ? -1 : (FSorted > 0 ? FSorted : -FSorted) - 1; }
    bool Descending() const { return FSorted < 0; }

protected:
    virtual bool Sorts(int column) const = 0;

private:
    int FSorted = 0;
};
