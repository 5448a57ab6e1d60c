#pragma once

#include <iosfwd>
#include <string>
#include <vector>

class CConsoleUser;

/// calvex-cli read|write|verify|pintest DEV.dev ...: opens the device with a
/// box, moves data between a pattern file and the DUT buffer, runs the
/// device functions, closes. Exit status 0 on success; 1 after an "ERROR"
/// line, a message box, or verify differences; 2 for a bad command line.
int ChipCommand(const std::string& verb, const std::vector<std::string>& args, const std::string& boxOption,
                CConsoleUser& console, std::ostream& err);

/// The lines of --help about these commands.
const char* ChipUsage();
