// The buttons, icons and answers of a message box, as numbers the logic can
// return without knowing how a box is shown (platform/dialogs.h shows them).
#pragma once

struct MsgBoxStyle {
    enum Style {
        OKOnly = 0, OKCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5,
        Critical = 16, Question = 32, Exclamation = 48, Information = 64,
        DefaultButton2 = 256, DefaultButton3 = 512,
    };
    enum Answer { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };
};
