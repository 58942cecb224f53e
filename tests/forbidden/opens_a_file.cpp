// Game code that opens a file by itself: must not compile.
#include <cstdio>

int ReadFirstByte() {
  FILE *file = std::fopen("txt\\scn01.txt", "r");
  return file ? std::fgetc(file) : -1;
}
