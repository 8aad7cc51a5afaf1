/*
 * Makes file permission checks bind for a root process by clearing the two permission-override
 * capabilities from the thread's effective set through raw capget and capset calls, and setting
 * them again in the destructor only when the constructor was the one that cleared them.
 */
#include "FileModeGuard.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testsupport {
namespace {

// Both capabilities lie below 32, so they sit in the first of the two 32-bit capability words.
constexpr unsigned kOverrideBit = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

bool ReadCaps(__user_cap_header_struct &header, __user_cap_data_struct (&data)[2])
{
    header.version = _LINUX_CAPABILITY_VERSION_3;
    header.pid = 0;
    return ::syscall(SYS_capget, &header, data) == 0;
}

bool SetOverride(bool on)
{
    __user_cap_header_struct header{};
    __user_cap_data_struct data[2]{};
    if (!ReadCaps(header, data))
        return false;
    if (on)
        data[0].effective |= kOverrideBit;
    else
        data[0].effective &= ~kOverrideBit;
    return ::syscall(SYS_capset, &header, data) == 0;
}

bool HasOverride()
{
    __user_cap_header_struct header{};
    __user_cap_data_struct data[2]{};
    return ReadCaps(header, data) && (data[0].effective & kOverrideBit) != 0u;
}

} // namespace

FileModesRespected::FileModesRespected()
{
    if (!HasOverride()) {
        m_active = true;
        return;
    }
    m_dropped = SetOverride(false);
    m_active = m_dropped;
}

FileModesRespected::~FileModesRespected()
{
    if (m_dropped)
        SetOverride(true);
}

} // namespace testsupport
