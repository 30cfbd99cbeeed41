#include <cstdio>

int main() {
    std::puts("blockbrawl");
    return 0;
}
