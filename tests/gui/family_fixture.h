#pragma once

// The family register's forms for the GUI tests, with the controls of the family editor.

#include "families/TF_Familia.h"
#include "families/TF_Familia_Detalhe.h"
#include "material_fixture.h"
#include "ui_TF_Familia_Detalhe.h"
