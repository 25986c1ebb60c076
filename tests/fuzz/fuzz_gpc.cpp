// Bank statements come from the bank's export as they are: every accessor must cope with any line.
#include "business/bank/bu_gpc.h"
#include "fuzzinput.h"

// Loads the input as one statement and calls every summary and record accessor on it, dropping
// their results, since only a crash or memory fault matters here.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    TBU_GPC gpc;
    gpc.LoadBytes(fuzzBytes(data, size));
    gpc.SpravnaData();
    gpc.VratKodBanky();
    gpc.Souhrn_CisloUctu();
    gpc.Souhrn_NazevUctu();
    gpc.Souhrn_DatumStarehoZustatku();
    gpc.Souhrn_StaryZustatek();
    gpc.Souhrn_NovyZustatek();
    gpc.Souhrn_ObratyDebet();
    gpc.Souhrn_ObratyKredit();
    gpc.Souhrn_PoradoveCVypisu();
    gpc.Souhrn_DatumZuctovani();
    gpc.Souhrn_IBAN();
    gpc.Souhrn_KANAL();
    // Records are taken from 1 up to PocetVet inclusive; a count of zero or less skips the loop.
    for (int i = 1; i <= gpc.PocetVet(); ++i) {
        // Each record's raw account fields go straight into the format converter, so it too meets
        // arbitrary text.
        gpc.PrevedVnitrniFormatUctuNaEditicni(gpc.Veta_CisloUctuKlienta(i));
        gpc.PrevedVnitrniFormatUctuNaEditicni(gpc.Veta_CisloProtiuctu(i));
        gpc.Veta_CastkaSeZnamenkem(i);
        gpc.Veta_CastkaDebet(i);
        gpc.Veta_CastkaKredit(i);
        gpc.Veta_KodUctovaniSlovy(i);
        gpc.Veta_VariabilniSymbolAsInteger(i);
        gpc.Veta_KonstantniSymbol(i);
        gpc.Veta_KodBanky(i);
        gpc.Veta_Specificky(i);
        gpc.Veta_DoplnujiciUdaj(i);
        gpc.Veta_DatumSplatnosti(i);
    }
    // The HTML overview runs last, over the same loaded data.
    gpc.PrehledDoHTML();
    return 0;
}
