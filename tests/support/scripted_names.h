// A name service the test scripts, in place of the system's: for a name it
// was given, every lookup of the process (Qt's included) answers with the
// addresses given, in that order, after the delay given; any other name goes
// to the system's. Linked into a test program, whose getaddrinfo stands in
// for the C library's.
#pragma once

#include <chrono>
#include <string>
#include <vector>

struct ScriptedName {
    std::vector<std::string> addresses; // numeric, IPv4 or IPv6; none: the name is unknown
    std::chrono::milliseconds delay{0};
};

// Answers for the name from now on. Safe from any thread.
void ScriptName(const std::string &name, ScriptedName answer);
// Forgets every scripted name.
void ForgetScriptedNames();
