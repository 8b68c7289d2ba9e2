#pragma once
// Installs what the lower layers ask of the charts: the settings manager's check for localised
// texts, the localised texts and URL addresses of the shared utilities, and the texts and
// settings of the date helpers. Called before the first scene and again by the chart manager.
void InstallChartEnvironment();
