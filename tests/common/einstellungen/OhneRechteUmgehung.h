// For the life of the object the calling thread loses the capability to
// override file permissions, so that a test run as root sees a file of mode
// 0400 as read-only, as any other user does. Restored on destruction.
#pragma once

#include <linux/capability.h>

namespace tarimon::test {

class OhneRechteUmgehung {
public:
    OhneRechteUmgehung();
    ~OhneRechteUmgehung();
    OhneRechteUmgehung(const OhneRechteUmgehung&) = delete;
    OhneRechteUmgehung& operator=(const OhneRechteUmgehung&) = delete;

private:
    bool m_geaendert = false;
    __user_cap_data_struct m_vorher[2]{};
};

} // namespace tarimon::test
