// Which of the two thermal-sensor chips a plug-in serves; the few texts and
// commands that differ between them are chosen by this.
#pragma once

enum class SensorChip { Kt9120, Kt9140 };
