#pragma once
#include "viewer/commands/CommandTable.h"
