// Writes the game's icon as the PNG the desktop installs: eggspin_icon OUT.png [SIZE]
#include <cstdio>
#include <cstdlib>

#include "app/draw/AppIcon.h"
#include "app/draw/PngWriter.h"

// Bad arguments exit with 2 before anything is painted; a failed write exits with 1.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: eggspin_icon OUT.png [SIZE]\n");
        return 2;
    }
    // Text without leading digits becomes 0 and fails the range check; "64px" passes as 64.
    const int size = argc > 2 ? std::atoi(argv[2]) : 256;
    // The default 256 is in range, so argv[2] exists whenever this message prints it.
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "eggspin_icon: SIZE must be 16 to 1024, not %s\n", argv[2]);
        return 2;
    }
    if (!eggspin::PngWriter::Write(argv[1], eggspin::AppIcon::Paint(size), true)) {
        std::fprintf(stderr, "eggspin_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
