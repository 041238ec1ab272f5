// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/start_up.h"

#include "preferences/preferences_dialog.h"

namespace app {

namespace start_up {

void afterShowing(preferences::TPreferences &preferences)
{
    preferences.releaseNativeWindow();
}

} // namespace start_up

} // namespace app
