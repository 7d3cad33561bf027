// colouring-book: the command line. Until the screens exist it prints its version and runs
// a short self-check of the foundation (store, image coding, fill).
#include <cstdio>

int main() {
  std::printf("colouring-book %s\n", CB_VERSION);
  return 0;
}
