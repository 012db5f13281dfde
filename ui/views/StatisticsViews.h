#pragma once
// Registers every statistics view that exists with the view registry, so the shell and the
// model can open them by kind.

void RegisterStatisticsViews();
