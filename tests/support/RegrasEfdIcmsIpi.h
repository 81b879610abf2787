#pragma once
// The cross-register rules the official validator applies to an EFD ICMS/IPI file, written from the
// layout's field rules, for the tests that export documents and their assessment:
// - C100 of a regular document (COD_SIT 00, 01, 06, 07, 08): VL_DOC, VL_ICMS, VL_ICMS_ST and
//   VL_IPI are the sums of VL_OPR, VL_ICMS, VL_ICMS_ST and VL_IPI of its C190;
// - C100 with C170: each C190 is the sum of the C170 of its CST and CFOP (VL_ICMS, VL_IPI);
// - C500 and D500 of a regular document: VL_DOC, VL_BC_ICMS and VL_ICMS are the sums of VL_OPR,
//   VL_BC_ICMS and VL_ICMS of its C590 / D590, and it has at least one of them;
// - E510: VL_CONT_IPI of each CFOP and CST_IPI is the sum of the VL_OPR of the C190 whose C170 carry
//   that CST_IPI (checked when every regular document of the file has C170: a document without
//   them does not tell its lines' CST_IPI);
// - E520: VL_DEB_IPI is the sum of the E510 VL_IPI of the exits (CFOP 5, 6, 7), VL_CRED_IPI of the
//   entries (1, 2, 3); VL_SC_IPI and VL_SD_IPI follow from the fields before them;
// - E116: the sum of VL_OR equals VL_ICMS_RECOLHER + DEB_ESP of the E110 (none when that is 0);
// - E250 of each E200 state: the sum of VL_OR equals VL_ICMS_RECOL_ST + DEB_ESP_ST of its E210;
// - E316 of each E300 state: the sum of VL_OR equals VL_RECOL_DIFAL + DEB_ESP_DIFAL +
//   VL_RECOL_FCP + DEB_ESP_FCP of its E310;
// - no two lines of one parent with the same key: D610 (COD_CLASS, COD_ITEM, UNID, CST_ICMS, CFOP,
//   ALIQ_ICMS) and D690 (CST_ICMS, CFOP, ALIQ_ICMS) of a D600, C321 (COD_ITEM, UNID) of a C320,
//   C320 (CST_ICMS, CFOP, ALIQ_ICMS) of a C300.
//
//   EXPECT_EQ(teste::ProblemasRegrasEfdIcmsIpi(wBytes), std::vector<std::string>{});

#include <string>
#include <vector>

namespace escrita::teste {

// The rules broken, one line each ("C100 nº 12: VL_DOC 1.000,00, soma dos C190 VL_OPR 980,00");
// empty when the file keeps them all.
std::vector<std::string> ProblemasRegrasEfdIcmsIpi(const std::string& prBytes);

}  // namespace escrita::teste
