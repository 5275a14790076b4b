#pragma once

// The controls of the supplier and warehouse editors, through their generated .ui classes.
#include "supplies/TF_SuprimentosDetalheEnderecamento.h"
#include "supplies/TF_SuprimentosDetalheFornecimento.h"
#include "ui_TF_SuprimentosDetalheEnderecamento.h"
#include "ui_TF_SuprimentosDetalheFornecimento.h"
