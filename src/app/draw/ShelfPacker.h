#pragma once
// Places small pictures on big square pages, so a GPU draws many of them with
// one texture bound. Each page is cut into rows (shelves) of a few heights; a
// picture goes on the first row of its height with room, and a place given back
// is taken again by pictures no wider on that row (neighbouring free places join
// up). A row left empty takes any width again. Pages are never given back: they are what the game's pictures need.
#include <vector>

namespace eggspin {

class ShelfPacker {
public:
    struct Place {
        int page = -1;  // -1: it does not fit on a page at all
        int x = 0, y = 0;
        int w = 0, h = 0;  // the whole place: as wide as asked, as high as its row
    };

    explicit ShelfPacker(int pageSize) : pageSize_(pageSize) {}

    // A place of at least w x h; on a new page (PageCount() grows) when no page has room.
    Place Add(int w, int h);
    void Remove(const Place& place);
    int PageCount() const { return static_cast<int>(pages_.size()); }
    int PageSize() const { return pageSize_; }

private:
    struct Slot {
        int x, w;
    };
    struct Shelf {
        int y, h;
        int end = 0;   // the row is used up to here
        int used = 0;  // places out on it
        std::vector<Slot> free;
    };
    struct Page {
        std::vector<Shelf> shelves;
        int end = 0;  // rows reach down to here
    };

    static int RowHeight(int h);
    bool AddOn(Page& page, int w, int rowHeight, Place& place);

    int pageSize_;
    std::vector<Page> pages_;
};

}  // namespace eggspin
