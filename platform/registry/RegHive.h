#pragma once
// The three hives and where their files live.
#include <string>

#include "platform/base/Export.h"

enum class RegHive { ClassesRoot, LocalMachine, CurrentUser };

inline constexpr RegHive HKEY_CLASSES_ROOT = RegHive::ClassesRoot;
inline constexpr RegHive HKEY_LOCAL_MACHINE = RegHive::LocalMachine;
inline constexpr RegHive HKEY_CURRENT_USER = RegHive::CurrentUser;

// Where the hive files live: VORA_REGISTRY_DIR when set; else HKCR and HKLM in
// <program dir>/../etc/vora/registry and HKCU in $XDG_CONFIG_HOME/vora (~/.config/vora).
VORA_EXPORT std::string RegHiveFilePath(RegHive hive);
