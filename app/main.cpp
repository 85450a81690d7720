/*
 * Hands the process arguments to the application and returns its exit code.
 */
#include "app/App.hpp"

int main(int argc, char** argv) {
  return quarn::App::Main(argc, argv);
}
