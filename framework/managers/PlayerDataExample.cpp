/*
 * Adds one member to both halves of the base record, base first, so coin is read only once the
 * base read has succeeded.
 */
#include "framework/managers/PlayerDataExample.h"

namespace Frameworks::Managers {

void PlayerDataExample::WriteFields(nlohmann::ordered_json& out) const {
    PlayerDataBase::WriteFields(out);
    out["coin"] = coin;
}

engine::Result<void> PlayerDataExample::ReadFields(const nlohmann::json& in) {
    engine::Result<void> r = PlayerDataBase::ReadFields(in);
    if (!r) return r;
    return ReadInt(in, "coin", coin);
}

} // namespace Frameworks::Managers
