// Game code that reads a stream the layer opened: must compile.
#include <cstdio>

int ReadNumber(FILE *file) {
  int number = 0;
  return std::fscanf(file, "%d", &number) == 1 ? number : -1;
}
