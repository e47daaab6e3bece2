#pragma once
// A bare pseudo-terminal for tests of the port layer itself: the master
// side stays with the test, the slave path is what the program opens.
#include <string>

class Pty {
public:
    Pty();
    ~Pty();
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    const std::string& SlavePath() const { return slavePath_; }
    int Master() const { return master_; }
    void Send(const std::string& bytes) const;
    // What the program wrote, waiting up to timeoutMs for at least `count` bytes.
    std::string Receive(size_t count, int timeoutMs = 1000) const;

private:
    int master_ = -1;
    int slaveKeeper_ = -1;  // keeps the line up between the program's opens
    std::string slavePath_;
};
