#include "operation_calculator/operation_window.h"

void Feuille1::Commande4_Click()
{
}

void Feuille1::PlacerNombres()
{
}
