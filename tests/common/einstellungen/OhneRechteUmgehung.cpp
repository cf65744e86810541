// Drops CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH from the effective set of the
// calling thread; without them root is refused a write to a 0400 file.
#include "tests/common/einstellungen/OhneRechteUmgehung.h"

#include <sys/syscall.h>
#include <unistd.h>

namespace tarimon::test {

OhneRechteUmgehung::OhneRechteUmgehung()
{
    __user_cap_header_struct kopf{_LINUX_CAPABILITY_VERSION_3, 0};
    if (syscall(SYS_capget, &kopf, m_vorher) != 0)
        return;
    __user_cap_data_struct neu[2] = {m_vorher[0], m_vorher[1]};
    neu[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    m_geaendert = syscall(SYS_capset, &kopf, neu) == 0;
}

OhneRechteUmgehung::~OhneRechteUmgehung()
{
    if (!m_geaendert)
        return;
    __user_cap_header_struct kopf{_LINUX_CAPABILITY_VERSION_3, 0};
    syscall(SYS_capset, &kopf, m_vorher);
}

} // namespace tarimon::test
