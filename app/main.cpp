#include <cstdio>

int main(int argc, char** argv) {
  std::printf("quarn\n");
  return 0;
}
