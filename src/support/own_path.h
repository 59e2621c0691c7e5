// Where the running program and the loaded code sit: programs and libraries
// find their data files beside themselves, wherever they are installed.
#pragma once

#include <string>

namespace ortwal {

// The directory of the running executable, with its final '/'; "./" when it
// cannot be told.
std::string ExecutableDirectory();

// The directory of the file (executable or shared library) whose code holds
// `address`, with its final '/'; "./" when it cannot be told.
std::string DirectoryOfCode(const void* address);

}  // namespace ortwal
