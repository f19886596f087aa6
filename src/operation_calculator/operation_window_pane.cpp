#include "operation_calculator/operation_window.h"

void Feuille1::AniPushButton1_Click()
{
}
