/*
 * Answers true when no global settings exist, otherwise the settings' own choice.
 */
#include "ui/base/Navigation.h"

#include "model/Settings.h"

bool WebNavigationOn() {
    const TSettings* Settings = GlobalSettings();
    return !Settings || Settings->WebNavigation();
}
