#pragma once
// A two-dimensional grid addressed (row, column), row 0 at the top, stored row
// by row, so a cell's flat index is row * columns + column.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace eggspin {

template <class T>
class Grid {
public:
    Grid() = default;
    Grid(int32_t rows, int32_t cols, T fill = T{}) : rows_(rows), cols_(cols), cells_(size_t(rows) * size_t(cols), fill) {}
    Grid(int32_t rows, int32_t cols, std::initializer_list<T> rowMajor) : rows_(rows), cols_(cols), cells_(rowMajor) {
        assert(cells_.size() == size_t(rows) * size_t(cols));
    }

    int32_t Rows() const { return rows_; }
    int32_t Cols() const { return cols_; }
    size_t Size() const { return cells_.size(); }
    bool Contains(int32_t row, int32_t col) const { return row >= 0 && row < rows_ && col >= 0 && col < cols_; }

    T& operator()(int32_t row, int32_t col) { return cells_[Index(row, col)]; }
    const T& operator()(int32_t row, int32_t col) const { return cells_[Index(row, col)]; }
    T& operator[](size_t flat) { return cells_[flat]; }
    const T& operator[](size_t flat) const { return cells_[flat]; }

    void Fill(const T& value) { cells_.assign(cells_.size(), value); }
    std::vector<T>& Cells() { return cells_; }
    const std::vector<T>& Cells() const { return cells_; }
    bool operator==(const Grid&) const = default;

private:
    size_t Index(int32_t row, int32_t col) const {
        assert(Contains(row, col));
        return size_t(row) * size_t(cols_) + size_t(col);
    }
    int32_t rows_ = 0;
    int32_t cols_ = 0;
    std::vector<T> cells_;
};

// A board position: x = row, y = column; (-1, -1) when not found.
struct CellPos {
    int32_t x = -1;
    int32_t y = -1;
    bool Found() const { return x >= 0 && y >= 0; }
    bool operator==(const CellPos&) const = default;
};

}  // namespace eggspin
