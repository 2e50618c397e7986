#include <cstdio>

int main() {
    std::puts("eggspin");
    return 0;
}
