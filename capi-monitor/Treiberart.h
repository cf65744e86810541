// The two flavours of manufacturer D-channel trace: the AVM style with the
// standard MANUFACTURER layout, and the BERKOM style whose messages carry no
// Class and Function parameters.
#pragma once

namespace tarimon::capi {

enum class Treiberart { Avm, Berkom };

} // namespace tarimon::capi
