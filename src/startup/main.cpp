#include "startup/ayarlar.h"

int main(int, char**) {
    return 0;
}
