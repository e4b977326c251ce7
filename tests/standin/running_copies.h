#pragma once

// Whether any process whose image is named kelmo.exe (in any letter case) exists.
bool application_is_running();
