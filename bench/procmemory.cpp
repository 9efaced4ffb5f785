/*
 * Reads the process's peak resident memory from Linux's /proc status and resets it through
 * clear_refs; on other systems the peak reads 0 and the reset does nothing.
 */
#include "procmemory.h"

#include <QFile>

namespace morvena::bench {

#ifdef __linux__

double peakMemoryMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (QByteArray line = f.readLine(); !line.isEmpty(); line = f.readLine())
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

void resetPeakMemory()
{
    // "5" sets the peak back to the current resident size.
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

#else

double peakMemoryMb() { return 0; }
void resetPeakMemory() {}

#endif

}  // namespace morvena::bench
