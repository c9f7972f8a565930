#pragma once

// Which native dialog is open, so its "yes" / "no" answer means the right thing.
enum class NativeDialogType { EXITPAGE = 0, PROMOPAGE, SHAREPOPUP, RATEPOPUP, UPDATEPOPUP, NONE };
