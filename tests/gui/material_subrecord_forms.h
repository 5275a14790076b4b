#pragma once

// The editors of one sub-record of the material editor with their generated controls (the
// .ui classes are the module's, built with it).

#include "supplies/TF_SuprimentosDetalheConversaoUnidade.h"
#include "supplies/TF_SuprimentosDetalheObservacao.h"
#include "supplies/TF_SuprimentosDetalheUnidadeEquivalente.h"
#include "ui_TF_SuprimentosDetalheConversaoUnidade.h"
#include "ui_TF_SuprimentosDetalheObservacao.h"
#include "ui_TF_SuprimentosDetalheUnidadeEquivalente.h"
