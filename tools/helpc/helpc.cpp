// Turns the help sources (UTF-8, in the repository) into the files the
// program reads (code page 850, lines ended by CR LF):
//   helpc <source> <target>
// A character that code page 850 lacks stops the build with its line.

#include <fstream>
#include <iostream>
#include <string>

#include "base/CodePage.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: helpc <source> <target>\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << argv[1] << ": cannot be read\n";
    return 1;
  }
  std::string out;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string converted = zod9::Utf8ToCp850(line);
    if (zod9::Cp850ToUtf8(converted) != line) {
      std::cerr << argv[1] << ":" << number << ": a character outside code page 850\n";
      return 1;
    }
    out += converted + "\r\n";
  }
  std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
  file << out;
  file.close();
  if (!file) {
    std::cerr << argv[2] << ": cannot be written\n";
    return 1;
  }
  return 0;
}
