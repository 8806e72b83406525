#pragma once

#include "ui/shell/model/ViewTable.h"

ViewTable OfflineViews();
