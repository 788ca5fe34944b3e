// SPDX-License-Identifier: MIT
// The small form library the windows are written against: forms, controls, menus and
// timers with the properties and events the windows use, standing on Qt 6 Widgets. The
// one header the windows include; each part lives in the file named for it.
#pragma once

#include "vcl/Classes.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
