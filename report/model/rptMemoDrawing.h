#pragma once
// How a memo reaches its drawer: the text rectangle inside the frame and gaps, the layout at a scale,
// the ruled lines under the text, and the heights and widths the engine asks for. The operations are
// TrptCustomMemoView's (rptMemoView.h); this unit holds their drawing side.

#include "report/model/rptMemoView.h"
