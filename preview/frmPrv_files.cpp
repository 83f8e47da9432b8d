#include "preview/frmPrv_unit.h"

// saving and restoring: see the saved-report helper's branch
void TfrmPrv::bSnimiClick() {}

void TfrmPrv::bUcitajClick() {}
