// The note print exports as the host finds them: by name, in the module it loads.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <trevalto/print_exports.h>

namespace {

// Loads the module the host loads and looks up each listed export by its exact symbol name, so the
// mixed naming styles below must match the module's exported names character for character.
TEST(PrintExports, TheHostFindsEveryExportByItsName) {
    // RTLD_NOW resolves all of the module's symbols at load, so a module with an unresolved
    // dependency fails here rather than on a later call.
    void* module = dlopen(TREVALTO_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    for (const char* name : {
             "ex_imprime_nota_entrada_quenvar",
             "ex_imprime_nota_entrada_quenvar_continuo",
             "ex_imprime_nota_entrada_quenvar_tamberu",
             "ex_imprime_nota_entrada_quenvar_corvide",
             "ex_imprime_nota_entrada_quenvar_sorelo",
             "ex_imprime_nota_entrada_quenvar_valonde",
             "ex_imprime_nota_entrada_nerivol",
             "ex_ImprimeNotaEntradaFendral",
             "ex_ImpressaoNotaEntradaHarvento",
             "ex_ImpressaoNotaEntradaIrvesca",
             "ex_imprime_nota_entrada_lumbaro",
             "ex_imprime_nota_entrada_belvino",
             "ex_imprime_nota_entrada_pashtel",
             "ex_imprime_nota_entrada_durmeno",
             "ex_imprime_nota_entrada_jolvena",
             "ex_imprime_nota_entrada_ostrelin",
             "ex_ImprimeNotaEntradaOstrelinNovo",
             "ex_imprime_nota_entrada_kestrano",
         }) {
        // dlsym returns null for a name the module does not export; EXPECT keeps checking the
        // remaining names, so every missing export is reported by name.
        EXPECT_NE(reinterpret_cast<trevalto_print_export>(dlsym(module, name)), nullptr) << name;
    }
    dlclose(module);
}

}  // namespace
