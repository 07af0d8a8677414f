// The quillmarsh program: starts the game headless and drives it from a script.
#include <cstdio>

int main() {
  std::puts("Quill Marsh");
  return 0;
}
