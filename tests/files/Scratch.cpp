// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/files/Scratch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

// open's mode is reduced by the umask and ignored for a file that already exists, so chmod sets
// the exact one afterwards. A short write counts as a failure, and the descriptor is closed before
// the throw.
void PutFile(const QString& path, const std::string& bytes, int mode) {
    const QByteArray name = Enc(path);
    const int fd = open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, mode);
    const bool written =
        fd >= 0 && write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    if (fd >= 0) close(fd);
    if (!written || chmod(name.constData(), static_cast<mode_t>(mode)) != 0)
        throw std::runtime_error("cannot put " + name.toStdString());
}

std::string FileBytes(const QString& path) {
    std::ifstream in(Enc(path).toStdString(), std::ios::binary);
    if (!in) return "<missing>";
    std::ostringstream bytes;
    // For an empty file this sets the output stream's fail bit, but the string is still empty, as
    // it should be.
    bytes << in.rdbuf();
    return bytes.str();
}

// The System flag adds FIFOs, sockets and broken links, which Qt otherwise leaves out.
QStringList NamesIn(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// QTemporaryDir makes its folder private to its owner, so the mode is widened here. Throwing stops
// a test before it runs without a usable folder.
Scratch::Scratch() {
    if (!folder_.isValid() || chmod(Enc(folder_.path()).constData(), 0777) != 0)
        throw std::runtime_error("no scratch folder");
}
