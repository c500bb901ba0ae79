/*
 * Writes and reads the frame's layout under kKeyPath in the current user's hive. Save writes the
 * placement record, the band count, and three values per band inside one registry transaction.
 * LoadPlacement reads back only the placement record.
 */
#include "viewer/frame/FrameLayoutStore.h"

#include <string>

#include "platform/base/SystemReason.h"
#include "platform/registry/RegKey.h"
#include "platform/registry/RegTransaction.h"

DWORD FrameLayoutStore::Save(const FramePlacement& placement, const ToolbarBands& bands) {
    ForgetSystemError();
    // The transaction is opened before the key is created, so the key and the values are committed
    // together.
    RegTransaction transaction({HKEY_CURRENT_USER});
    RegKey key;
    if (const DWORD created = RegKey::Create(HKEY_CURRENT_USER, kKeyPath, &key);
        created != ERROR_SUCCESS) {
        // Returning here leaves the transaction uncommitted.
        return created;
    }
    // Single values that fail are left out; the rest still reach the registry.
    key.SetBinary("MainFrameWindowPlacement", placement.Encode());
    key.SetDWord("ReBarBandCount", static_cast<DWORD>(bands.Bands().size()));
    int index = 0;
    for (const ToolbarBand& band : bands.Bands()) {
        // Bands are numbered in list order, so the second band's values are "ReBar1_ID",
        // "ReBar1_CX" and "ReBar1_BreakLine".
        const std::string prefix = "ReBar" + std::to_string(index++) + "_";
        key.SetDWord(prefix + "ID", band.id);
        key.SetDWord(prefix + "CX", static_cast<DWORD>(band.width));
        key.SetDWord(prefix + "BreakLine", band.breakLine ? 1 : 0);
    }
    // Without the transaction each value went to the file on its own.
    return transaction.Status() != ERROR_SUCCESS ? ERROR_SUCCESS : transaction.Commit();
}

std::optional<FramePlacement> FrameLayoutStore::LoadPlacement() {
    RegKey key;
    std::vector<BYTE> bytes;
    if (RegKey::Open(HKEY_CURRENT_USER, kKeyPath, &key) != ERROR_SUCCESS ||
        key.QueryBinary("MainFrameWindowPlacement", &bytes) != ERROR_SUCCESS) {
        // A missing key or a missing value both mean no placement. The frame then falls back to
        // its default place.
        return std::nullopt;
    }
    return FramePlacement::Decode(bytes);
}
