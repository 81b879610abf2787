/*
 * Describes at compile time the shape of the lines of the file, as pairs of an array of fields and
 * the TRegistro that ties it to its REG code; the array has to be declared before the register
 * that names it. REG itself is field 1, so the entry at index i is field i + 2: NUM_DOC, at index
 * 6 of C100, is field 8. Some arrays serve several registers, and an edit to one of those changes
 * all its registers together. Fields marked as coming with a later layout stand at the end of
 * their array, which leaves the numbers of the earlier ones unchanged.
 */
#pragma once
// The registers of the EFD ICMS/IPI file, one table each: the fields after REG in the order of the
// line, with the kind, width and decimals of the official layout. A writer hands each line's values
// typed (an amount, a date, a column) and the line base writes them as the table says.

#include "core/uLinhaArquivoOficial.h"

namespace escrita::efd_icms_ipi {

using arquivo::C;
using arquivo::D;
using arquivo::M;
using arquivo::N;
using arquivo::TCampoRegistro;
using arquivo::TRegistro;
using arquivo::V;

// ---- block 0: opening, registries

inline constexpr TCampoRegistro cCampos0000[] = {N("COD_VER", 3), N("COD_FIN", 1),   D("DT_INI"),       D("DT_FIN"),
                                                 C("NOME", 100),  N("CNPJ", 14),     N("CPF", 11),      C("UF", 2),
                                                 C("IE", 14),     N("COD_MUN", 7),   C("IM"),           C("SUFRAMA", 9),
                                                 C("IND_PERFIL", 1), N("IND_ATIV", 1)};
// CNPJ and CPF have positions of their own, fields 7 and 8, so the one that does not apply still
// takes its place in the line and UF remains field 9.
inline constexpr TRegistro c0000{"0000", cCampos0000};
inline constexpr TCampoRegistro cCampos0002[] = {N("CLAS_ESTAB_IND", 2)};
inline constexpr TRegistro c0002{"0002", cCampos0002};
// The address fields from CEP to EMAIL come in the same order in 0100, but from field 3 here and
// from field 6 there, so the two registers cannot share an array.
inline constexpr TCampoRegistro cCampos0005[] = {C("FANTASIA", 60), N("CEP", 8),    C("END", 60),   C("NUM"),  C("COMPL", 60),
                                                 C("BAIRRO", 60),   C("FONE", 11), C("FAX", 11),   C("EMAIL")};
inline constexpr TRegistro c0005{"0005", cCampos0005};
inline constexpr TCampoRegistro cCampos0015[] = {C("UF_ST", 2), C("IE_ST", 14)};
inline constexpr TRegistro c0015{"0015", cCampos0015};
// CPF comes before CNPJ here, with CRC between them, while 0000 and 0150 put CNPJ first and CPF
// right after it. Entries copied from one of those registers would be in the wrong order.
inline constexpr TCampoRegistro cCampos0100[] = {C("NOME", 100), N("CPF", 11),  C("CRC", 15),    N("CNPJ", 14), N("CEP", 8),
                                                 C("END", 60),   C("NUM"),      C("COMPL", 60),  C("BAIRRO", 60), C("FONE", 11),
                                                 C("FAX", 11),   C("EMAIL"),    N("COD_MUN", 7)};
inline constexpr TRegistro c0100{"0100", cCampos0100};
// COD_PART is the code by which documents, stock and adjustments name the participant. Its width
// of 60 is repeated in those registers (C100, C500, E113, H010, K200 and others), so a change here
// has to be made there too, or a long code could differ between the two.
inline constexpr TCampoRegistro cCampos0150[] = {C("COD_PART", 60), C("NOME", 100), N("COD_PAIS", 5), N("CNPJ", 14),
                                                 N("CPF", 11),      C("IE", 14),    N("COD_MUN", 7),  C("SUFRAMA", 9),
                                                 C("END", 60),      C("NUM"),       C("COMPL", 60),   C("BAIRRO", 60)};
inline constexpr TRegistro c0150{"0150", cCampos0150};
// NR_CAMPO gives the field of 0150 that changed, counted with REG as 1: NOME is 3 and BAIRRO is
// 13. Reordering cCampos0150 would therefore change the meaning of the numbers written here.
// CONT_ANT has width 100 because the widest field it can repeat, NOME, has 100.
inline constexpr TCampoRegistro cCampos0175[] = {D("DT_ALT"), N("NR_CAMPO", 2), C("CONT_ANT", 100)};
inline constexpr TRegistro c0175{"0175", cCampos0175};
// UNID is the key the item lines refer to, with the same width of 6 in C170, H010 and the others,
// and in UNID_INV of 0200 and UNID_CONV of 0220.
inline constexpr TCampoRegistro cCampos0190[] = {C("UNID", 6), C("DESCR")};
inline constexpr TRegistro c0190{"0190", cCampos0190};
// CEST from 2017.
inline constexpr TCampoRegistro cCampos0200[] = {C("COD_ITEM", 60),  C("DESCR_ITEM"),   C("COD_BARRA"), C("COD_ANT_ITEM", 60),
                                                 C("UNID_INV", 6),   N("TIPO_ITEM", 2), C("COD_NCM", 8), C("EX_IPI", 3),
                                                 N("COD_GEN", 2),    C("COD_LST", 5),   V("ALIQ_ICMS", 6), N("CEST", 7)};
// CEST is field 13, the last, so ALIQ_ICMS is field 12 with it or without it.
inline constexpr TRegistro c0200{"0200", cCampos0200};
// The final date is spelled DT_FIM here and in G126, but DT_FIN in 0000, E100, G110 and K100. Code
// that refers to a field by name has to use the spelling of its own register.
inline constexpr TCampoRegistro cCampos0205[] = {C("DESCR_ANT_ITEM"), D("DT_INI"), D("DT_FIM"), C("COD_ANT_ITEM", 60)};
inline constexpr TRegistro c0205{"0205", cCampos0205};
inline constexpr TCampoRegistro cCampos0206[] = {C("COD_COMB")};
inline constexpr TRegistro c0206{"0206", cCampos0206};
// A component can enter in very small amounts: 0.000125 per unit survives with six decimals and
// would become 0.00 with two.
inline constexpr TCampoRegistro cCampos0210[] = {C("COD_ITEM_COMP", 60), V("QTD_COMP", 0, 6), V("PERDA", 0, 4)};
inline constexpr TRegistro c0210{"0210", cCampos0210};
// COD_BARRA from 2022.
inline constexpr TCampoRegistro cCampos0220[] = {C("UNID_CONV", 6), V("FAT_CONV", 0, 6), C("COD_BARRA")};
// The factor needs its six decimals because it is multiplied by quantities. One twelfth is kept as
// 0.083333, and 12 units give 0.999996; with two decimals it would be 0.08, and the same 12 units
// would give 0.96.
inline constexpr TRegistro c0220{"0220", cCampos0220};
inline constexpr TCampoRegistro cCampos0221[] = {C("COD_ITEM_ATOMICO", 60), V("QTD_CONTIDA", 0, 6)};
inline constexpr TRegistro c0221{"0221", cCampos0221};
// COD_PRNC holds the code of another good, the main one a component belongs to, and so has the
// same width as COD_IND_BEM. G125 names the good by this same code.
inline constexpr TCampoRegistro cCampos0300[] = {C("COD_IND_BEM", 60), N("IDENT_MERC", 1), C("DESCR_ITEM"),
                                                 C("COD_PRNC", 60),    C("COD_CTA"),        N("NR_PARC", 3)};
inline constexpr TRegistro c0300{"0300", cCampos0300};
// COD_CCUS refers to the cost centre declared in 0600, where it has the same width of 60.
inline constexpr TCampoRegistro cCampos0305[] = {C("COD_CCUS", 60), C("FUNC"), N("VIDA_UTIL", 3)};
inline constexpr TRegistro c0305{"0305", cCampos0305};
// C170 cites this code in its COD_NAT, also with width 10; the two widths go together.
inline constexpr TCampoRegistro cCampos0400[] = {C("COD_NAT", 10), C("DESCR_NAT")};
inline constexpr TRegistro c0400{"0400", cCampos0400};
// COD_INF is cited by C500 and D500 with this same width of 6.
inline constexpr TCampoRegistro cCampos0450[] = {C("COD_INF", 6), C("TXT")};
inline constexpr TRegistro c0450{"0450", cCampos0450};
// Has the shape of 0450 but an array of its own, because the code is another one: COD_OBS is what
// the analytic lines such as C190, C590 and D590 carry in their last field.
inline constexpr TCampoRegistro cCampos0460[] = {C("COD_OBS", 6), C("TXT")};
inline constexpr TRegistro c0460{"0460", cCampos0460};
// COD_CTA is field 6 here, after the level, and declares a width of 60. The registers that cite an
// account (C170, C500, H010 and others) declare COD_CTA without a width, so this is the place
// where the limit is stated.
inline constexpr TCampoRegistro cCampos0500[] = {D("DT_ALT"), C("COD_NAT_CC", 2), C("IND_CTA", 1), N("NIVEL", 5),
                                                 C("COD_CTA", 60), C("NOME_CTA", 60)};
inline constexpr TRegistro c0500{"0500", cCampos0500};
// The date of the change comes first and the code second, as field 3; 0305 cites that code in its
// first entry.
inline constexpr TCampoRegistro cCampos0600[] = {D("DT_ALT"), C("COD_CCUS", 60), C("CCUS", 60)};
inline constexpr TRegistro c0600{"0600", cCampos0600};

// ---- block E: ICMS of own operations

inline constexpr TCampoRegistro cCamposE100[] = {D("DT_INI"), D("DT_FIN")};
inline constexpr TRegistro cE100{"E100", cCamposE100};
// Two mirrored groups of four amounts come first, debits in fields 2 to 5 and credits in 6 to 9,
// followed by the balances. The reversal in each group belongs to the opposite side:
// VL_ESTORNOS_CRED stands with the debits and VL_ESTORNOS_DEB with the credits. The entries are
// all of one kind, so a swapped pair compiles without complaint.
inline constexpr TCampoRegistro cCamposE110[] = {
    V("VL_TOT_DEBITOS"),      V("VL_AJ_DEBITOS"),  V("VL_TOT_AJ_DEBITOS"), V("VL_ESTORNOS_CRED"),
    V("VL_TOT_CREDITOS"),     V("VL_AJ_CREDITOS"), V("VL_TOT_AJ_CREDITOS"), V("VL_ESTORNOS_DEB"),
    V("VL_SLD_CREDOR_ANT"),   V("VL_SLD_APURADO"), V("VL_TOT_DED"),        V("VL_ICMS_RECOLHER"),
    V("VL_SLD_CREDOR_TRANSPORTAR"), V("DEB_ESP")};
inline constexpr TRegistro cE110{"E110", cCamposE110};
// An adjustment of the assessment (E111, E220 and E311 share the form).
inline constexpr TCampoRegistro cCamposAjusteApuracao[] = {C("COD_AJ_APUR", 8), C("DESCR_COMPL_AJ"), V("VL_AJ_APUR")};
// COD_AJ_APUR has the width of 8 that 1200 also declares for it. An entry added to the array for
// this register would lengthen the lines of E220 and E311 as well.
inline constexpr TRegistro cE111{"E111", cCamposAjusteApuracao};
// The process or document of an adjustment (E112, E230 and E312).
inline constexpr TCampoRegistro cCamposProcessoAjuste[] = {C("NUM_DA"), C("NUM_PROC", 60), C("IND_PROC", 1),
                                                           C("PROC"), C("TXT_COMPL")};
// From NUM_PROC to TXT_COMPL the four fields repeat, in the same order and with the same widths,
// those of cCamposObrigacao; a change to the form of a process has to be made in both arrays.
inline constexpr TRegistro cE112{"E112", cCamposProcessoAjuste};
// The documents of an adjustment (E113 and E240); CHV_DOCe from 2017.
inline constexpr TCampoRegistro cCamposDocumentoAjuste[] = {C("COD_PART", 60), C("COD_MOD", 2), C("SER", 4),
                                                            N("SUB", 3),       N("NUM_DOC", 9), D("DT_DOC"),
                                                            C("COD_ITEM", 60), V("VL_AJ_ITEM"), N("CHV_DOCe", 44)};
// The date is field 7 and the key field 10, at the end. E313 carries the same nine fields with the
// key before the date, which is why it does not use this array.
inline constexpr TRegistro cE113{"E113", cCamposDocumentoAjuste};
// VL_INF_ADIC is written with the decimals of its source (a count of employees has none).
inline constexpr TCampoRegistro cCamposE115[] = {C("COD_INF_ADIC", 8), N("VL_INF_ADIC"), C("DESCR_COMPL_AJ")};
inline constexpr TRegistro cE115{"E115", cCamposE115};
// An obligation to pay (E116, E250 and E316); MES_REF from February 2011.
inline constexpr TCampoRegistro cCamposObrigacao[] = {C("COD_OR", 3), V("VL_OR"),        D("DT_VCTO"),
                                                      C("COD_REC"),   C("NUM_PROC", 60), C("IND_PROC", 1),
                                                      C("PROC"),      C("TXT_COMPL"),    M("MES_REF")};
// MES_REF is field 10, the last, so TXT_COMPL keeps number 9 in a layout that does not have it.
inline constexpr TRegistro cE116{"E116", cCamposObrigacao};

// ---- block E: ICMS-ST and DIFAL/FCP per state

inline constexpr TCampoRegistro cCamposPeriodoUF[] = {C("UF", 2), D("DT_INI"), D("DT_FIN")};
// The state comes before the period, so DT_INI is field 3 here and field 2 in E100.
inline constexpr TRegistro cE200{"E200", cCamposPeriodoUF};
// Unlike E110, the credits come before the debits, and an indicator occupies field 2, so the
// amounts start at field 3. The amount to pay, VL_ICMS_RECOL_ST, is field 13, the number
// VL_ICMS_RECOLHER also has in E110, but the fields before it do not correspond.
inline constexpr TCampoRegistro cCamposE210[] = {
    C("IND_MOV_ST", 1),  V("VL_SLD_CRED_ANT_ST"), V("VL_DEVOL_ST"),       V("VL_RESSARC_ST"),
    V("VL_OUT_CRED_ST"), V("VL_AJ_CREDITOS_ST"),  V("VL_RETENCAO_ST"),    V("VL_OUT_DEB_ST"),
    V("VL_AJ_DEBITOS_ST"), V("VL_SLD_DEV_ANT_ST"), V("VL_DEDUCOES_ST"),   V("VL_ICMS_RECOL_ST"),
    V("VL_SLD_CRED_ST_TRANSPORTAR"), V("DEB_ESP_ST")};
inline constexpr TRegistro cE210{"E210", cCamposE210};
// Adjusts the balance of one state in E210 with the fields E111 uses for the own operations; the
// meaning of the code changes, the form of the line does not.
inline constexpr TRegistro cE220{"E220", cCamposAjusteApuracao};
inline constexpr TRegistro cE230{"E230", cCamposProcessoAjuste};
inline constexpr TRegistro cE240{"E240", cCamposDocumentoAjuste};
inline constexpr TRegistro cE250{"E250", cCamposObrigacao};
// Opens a state's period for DIFAL and FCP with the same three fields as E200, so both openings
// change together.
inline constexpr TRegistro cE300{"E300", cCamposPeriodoUF};
// E310 up to December 2016 (DIFAL and FCP assessed together).
inline constexpr TCampoRegistro cCamposE310Ate2016[] = {
    C("IND_MOV_DIFAL", 1),   V("VL_SLD_CRED_ANT_DIFAL"), V("VL_TOT_DEBITOS_DIFAL"), V("VL_OUT_DEB_DIFAL"),
    V("VL_TOT_DEB_FCP"),     V("VL_TOT_CREDITOS_DIFAL"), V("VL_TOT_CRED_FCP"),      V("VL_OUT_CRED_DIFAL"),
    V("VL_SLD_DEV_ANT_DIFAL"), V("VL_DEDUCOES_DIFAL"),   V("VL_RECOL"),             V("VL_SLD_CRED_TRANSPORTAR"),
    V("DEB_ESP_DIFAL")};
// Carries the same REG code as cE310, so the text "E310" does not tell the two apart; the period
// of the file has to decide which constant describes the line. This one has 14 fields counting
// REG, the other 22. VL_TOT_DEBITOS_DIFAL is field 4 in both, but VL_TOT_CREDITOS_DIFAL is field 7
// here and field 6 there.
inline constexpr TRegistro cE310Ate2016{"E310", cCamposE310Ate2016};
// E310 from January 2017 (each with its own balance).
inline constexpr TCampoRegistro cCamposE310[] = {
    C("IND_MOV_FCP_DIFAL", 1), V("VL_SLD_CRED_ANT_DIFAL"), V("VL_TOT_DEBITOS_DIFAL"), V("VL_OUT_DEB_DIFAL"),
    V("VL_TOT_CREDITOS_DIFAL"), V("VL_OUT_CRED_DIFAL"),   V("VL_SLD_DEV_ANT_DIFAL"),  V("VL_DEDUCOES_DIFAL"),
    V("VL_RECOL_DIFAL"),       V("VL_SLD_CRED_TRANSPORTAR_DIFAL"), V("DEB_ESP_DIFAL"), V("VL_SLD_CRED_ANT_FCP"),
    V("VL_TOT_DEB_FCP"),       V("VL_OUT_DEB_FCP"),       V("VL_TOT_CRED_FCP"),       V("VL_OUT_CRED_FCP"),
    V("VL_SLD_DEV_ANT_FCP"),   V("VL_DEDUCOES_FCP"),      V("VL_RECOL_FCP"),          V("VL_SLD_CRED_TRANSPORTAR_FCP"),
    V("DEB_ESP_FCP")};
// After the indicator come ten amounts of DIFAL, in fields 3 to 12, and the same ten of FCP, in
// fields 13 to 22. The FCP counterpart of a DIFAL field is therefore ten places on: VL_RECOL_DIFAL
// is field 10 and VL_RECOL_FCP is field 20. An edit to one half has to keep this parallel.
inline constexpr TRegistro cE310{"E310", cCamposE310};
inline constexpr TRegistro cE311{"E311", cCamposAjusteApuracao};
inline constexpr TRegistro cE312{"E312", cCamposProcessoAjuste};
// CHV_DOCe is field 7 and DT_DOC field 8, whereas E113 has the date in field 7 and the key in
// field 10. Binding E313 to cCamposDocumentoAjuste would compile and put the wrong values in these
// places.
inline constexpr TCampoRegistro cCamposE313[] = {C("COD_PART", 60), C("COD_MOD", 2), C("SER", 4),
                                                 N("SUB", 3),       N("NUM_DOC", 9), N("CHV_DOCe", 44),
                                                 D("DT_DOC"),       C("COD_ITEM", 60), V("VL_AJ_ITEM")};
inline constexpr TRegistro cE313{"E313", cCamposE313};
// Shares the obligation form with E116 and E250, MES_REF included, so the three gain or lose a
// field together.
inline constexpr TRegistro cE316{"E316", cCamposObrigacao};

// ---- block B: ISS of the Federal District

// The assessment's totals, as the writer declares them (zeros).
inline constexpr TCampoRegistro cCamposB470[] = {
    V("VL_CONT"),   V("VL_MAT_TERC"), V("VL_MAT_PROP"), V("VL_SUB"),     V("VL_ISNT"),    V("VL_DED_BC"), V("VL_BC_ISS"),
    V("VL_BC_ISS_RT"), V("VL_ISS"),   V("VL_ISS_RT"),   V("VL_DED"),     V("VL_ISS_REC"), V("VL_ISS_ST"), V("VL_ISS_FIL")};
// The fourteen totals are all amounts of the same kind, so the compiler cannot notice a changed
// order; VL_ISS_REC, for instance, has to remain field 13.
inline constexpr TRegistro cB470{"B470", cCamposB470};

// ---- block C: goods documents, their items and analytic totals

inline constexpr TCampoRegistro cCamposC100[] = {
    C("IND_OPER", 1),    C("IND_EMIT", 1),   C("COD_PART", 60),      C("COD_MOD", 2),     C("COD_SIT", 2),
    C("SER", 3),         N("NUM_DOC", 9),    N("CHV_NFE", 44),       D("DT_DOC"),         D("DT_E_S"),
    V("VL_DOC"),         C("IND_PGTO", 1),   V("VL_DESC"),           V("VL_ABAT_NT"),     V("VL_MERC"),
    C("IND_FRT", 1),     V("VL_FRT"),        V("VL_SEG"),            V("VL_OUT_DA"),      V("VL_BC_ICMS"),
    V("VL_ICMS"),        V("VL_BC_ICMS_ST"), V("VL_ICMS_ST"),        V("VL_IPI"),         V("VL_PIS"),
    V("VL_COFINS"),      V("VL_PIS_ST"),     V("VL_COFINS_ST")};
// SER has width 3 here and 4 in C300, C500 and D500, so the width of a series cannot be taken from
// one document family to another. The line has 29 fields counting REG, with the key in field 9,
// between the number and the date.
inline constexpr TRegistro cC100{"C100", cCamposC100};
// The interstate shares of a sale to a final consumer outside the ICMS (EC 87/2015).
inline constexpr TCampoRegistro cCamposC101[] = {V("VL_FCP_UF_DEST"), V("VL_ICMS_UF_DEST"), V("VL_ICMS_UF_REM")};
// The share of the destination state comes before that of the origin state. The two are declared
// alike, so an exchange would go unnoticed until the amounts are compared.
inline constexpr TRegistro cC101{"C101", cCamposC101};
// CST_ICMS, CFOP and ALIQ_ICMS form the key of the line and the amounts are totals under it. Two
// items of 100.00 and 50.00 with the same three values make one line with VL_OPR 150.00; a
// different rate makes another line.
inline constexpr TCampoRegistro cCamposC190[] = {
    N("CST_ICMS", 3),  N("CFOP", 4),       V("ALIQ_ICMS", 6), V("VL_OPR"),     V("VL_BC_ICMS"), V("VL_ICMS"),
    V("VL_BC_ICMS_ST"), V("VL_ICMS_ST"),   V("VL_RED_BC"),    V("VL_IPI"),     C("COD_OBS", 6)};
inline constexpr TRegistro cC190{"C190", cCamposC190};

// VL_ABAT_NT from 2019.
inline constexpr TCampoRegistro cCamposC170[] = {
    N("NUM_ITEM", 3),     C("COD_ITEM", 60),      C("DESCR_COMPL"),     V("QTD", 0, 5),        C("UNID", 6),
    V("VL_ITEM"),         V("VL_DESC"),           C("IND_MOV", 1),      N("CST_ICMS", 3),      N("CFOP", 4),
    C("COD_NAT", 10),     V("VL_BC_ICMS"),        V("ALIQ_ICMS", 6),    V("VL_ICMS"),          V("VL_BC_ICMS_ST"),
    V("ALIQ_ST"),         V("VL_ICMS_ST"),        C("IND_APUR", 1),     C("CST_IPI", 2),       C("COD_ENQ", 3),
    V("VL_BC_IPI"),       V("ALIQ_IPI", 6),       V("VL_IPI"),          N("CST_PIS", 2),       V("VL_BC_PIS"),
    V("ALIQ_PIS", 8, 4),  V("QUANT_BC_PIS", 0, 3), V("ALIQ_PIS_QUANT", 0, 4), V("VL_PIS"),   N("CST_COFINS", 2),
    V("VL_BC_COFINS"),    V("ALIQ_COFINS", 8, 4), V("QUANT_BC_COFINS", 0, 3), V("ALIQ_COFINS_QUANT", 0, 4), V("VL_COFINS"),
    C("COD_CTA"),         V("VL_ABAT_NT")};
// PIS and COFINS each have two ways of being computed, and both have their places in the line: a
// base with a percentage (VL_BC_PIS, ALIQ_PIS) or a quantity with an amount per unit
// (QUANT_BC_PIS, ALIQ_PIS_QUANT). The percentage has four decimals, so 1.65 keeps room for 1.6500,
// and the quantity has three. VL_ABAT_NT is field 38, after COD_CTA, and the layout without it
// ends at field 37.
inline constexpr TRegistro cC170{"C170", cCamposC170};

// ---- block C: consumer notes (C300 family)

inline constexpr TCampoRegistro cCamposC300[] = {C("COD_MOD", 2), C("SER", 4),       C("SUB", 3),  N("NUM_DOC_INI", 6),
                                                 N("NUM_DOC_FIN", 6), D("DT_DOC"),   V("VL_DOC"),  V("VL_PIS"),
                                                 V("VL_COFINS"),  C("COD_CTA")};
// One line covers a range of notes, so both ends have the same width, 6, against the 9 of NUM_DOC
// in C100.
inline constexpr TRegistro cC300{"C300", cCamposC300};
// The C190 form without the ICMS-ST and IPI amounts. Their absence moves what follows: VL_RED_BC
// is field 8 here and 10 there, COD_OBS field 9 here and 12 there.
inline constexpr TCampoRegistro cCamposC320[] = {N("CST_ICMS", 3), N("CFOP", 4),      V("ALIQ_ICMS", 6), V("VL_OPR"),
                                                 V("VL_BC_ICMS"),  V("VL_ICMS"),      V("VL_RED_BC"),    C("COD_OBS", 6)};
inline constexpr TRegistro cC320{"C320", cCamposC320};
// QTD is written with two decimals (the layout allows up to three).
inline constexpr TCampoRegistro cCamposC321[] = {C("COD_ITEM", 60), V("QTD"),     C("UNID", 6), V("VL_ITEM"), V("VL_DESC"),
                                                 V("VL_BC_ICMS"),   V("VL_ICMS"), V("VL_PIS"),  V("VL_COFINS")};
// No CST, CFOP or rate is declared here: the items stand under a C320 line, which carries those
// three for them.
inline constexpr TRegistro cC321{"C321", cCamposC321};

// ---- block C: fiscal printers (C400 family); block D's D350 family shares their forms

inline constexpr TCampoRegistro cCamposEquipamentoEcf[] = {C("COD_MOD", 2), C("ECF_MOD", 20), C("ECF_FAB", 21), N("ECF_CX", 3)};
inline constexpr TRegistro cC400{"C400", cCamposEquipamentoEcf};
// Describes the same equipment as C400, in another block; the array is shared, so a width changed
// for the printers of block C also changes those of block D.
inline constexpr TRegistro cD350{"D350", cCamposEquipamentoEcf};
inline constexpr TCampoRegistro cCamposReducaoZ[] = {D("DT_DOC"),    N("CRO", 3),   N("CRZ", 6), N("NUM_COO_FIN", 9),
                                                     V("GT_FIN"),    V("VL_BRT")};
// CRO, CRZ and NUM_COO_FIN are three counters of the printer with widths 3, 6 and 9. GT_FIN
// accumulates over the life of the equipment while VL_BRT is the day's, so the first is normally
// far larger and the two should not be exchanged.
inline constexpr TRegistro cC405{"C405", cCamposReducaoZ};
inline constexpr TRegistro cD355{"D355", cCamposReducaoZ};
inline constexpr TCampoRegistro cCamposC410[] = {V("VL_PIS"), V("VL_COFINS")};
inline constexpr TRegistro cC410{"C410", cCamposC410};
inline constexpr TCampoRegistro cCamposTotalizadorParcial[] = {C("COD_TOT_PAR", 7), V("VLR_ACUM_TOT"), N("NR_TOT", 2),
                                                               C("DESCR_NR_TOT")};
// The width of 7 fits codes such as 01T1800, which join the number of the totalizer, its type and
// the rate 18.00. NR_TOT has width 2, the length of that leading number.
inline constexpr TRegistro cC420{"C420", cCamposTotalizadorParcial};
inline constexpr TRegistro cD365{"D365", cCamposTotalizadorParcial};
// QTD has three decimals here and two in C321, so 1.375 is written whole in this register and
// would be rounded in the other.
inline constexpr TCampoRegistro cCamposC425[] = {C("COD_ITEM", 60), V("QTD", 0, 3), C("UNID", 6), V("VL_ITEM"), V("VL_PIS"),
                                                 V("VL_COFINS")};
inline constexpr TRegistro cC425{"C425", cCamposC425};
// The count of tickets declares zero decimals explicitly. Left out, the amount would be written
// with two, as QTD is in C321, and 25 tickets would appear with a decimal part.
inline constexpr TCampoRegistro cCamposD370[] = {N("COD_MUN_ORIG", 7), V("VL_SERV"), V("QTD_BILH", 0, 0), V("VL_BC_ICMS"),
                                                 V("VL_ICMS")};
inline constexpr TRegistro cD370{"D370", cCamposD370};
// One field, of width 14, takes either document of the buyer: a CPF fills 11 digits and a CNPJ 14.
// C800 does the same but names it CNPJ_CPF. Neither register has a COD_PART, so the buyer does not
// go through 0150.
inline constexpr TCampoRegistro cCamposC460[] = {C("COD_MOD", 2), C("COD_SIT", 2), N("NUM_DOC", 9), D("DT_DOC"),
                                                 V("VL_DOC"),     V("VL_PIS"),     V("VL_COFINS"), N("CPF_CNPJ", 14),
                                                 C("NOM_ADQ", 60)};
inline constexpr TRegistro cC460{"C460", cCamposC460};
// The cancelled quantity has a field of its own beside QTD, with the same three decimals, and both
// are in the unit of UNID.
inline constexpr TCampoRegistro cCamposC470[] = {C("COD_ITEM", 60), V("QTD", 0, 3), V("QTD_CANC", 0, 3), C("UNID", 6),
                                                 V("VL_ITEM"),      N("CST_ICMS", 3), N("CFOP", 4),      V("ALIQ_ICMS", 6),
                                                 V("VL_PIS"),       V("VL_COFINS")};
inline constexpr TRegistro cC470{"C470", cCamposC470};
inline constexpr TCampoRegistro cCamposC480[] = {
    C("COD_MOT_REST_COMPL", 5),           V("QUANT_CONV", 0, 6),               C("UNID", 6),
    V("VL_UNIT_CONV", 0, 6),              V("VL_UNIT_ICMS_NA_OPERACAO_CONV", 0, 6), V("VL_UNIT_ICMS_OP_CONV", 0, 6),
    V("VL_UNIT_ICMS_OP_ESTOQUE_CONV", 0, 6), V("VL_UNIT_ICMS_ST_ESTOQUE_CONV", 0, 6), V("VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV", 0, 6),
    V("VL_UNIT_ICMS_ST_CONV_REST", 0, 6), V("VL_UNIT_FCP_ST_CONV_REST", 0, 6),   V("VL_UNIT_ICMS_ST_CONV_COMPL", 0, 6),
    V("VL_UNIT_FCP_ST_CONV_COMPL", 0, 6), N("CST_ICMS", 3),                     N("CFOP", 4)};
inline constexpr TRegistro cC480{"C480", cCamposC480};
// An analytic line of a reading or coupon (C490, and C850/C890 of the CF-e).
inline constexpr TCampoRegistro cCamposAnaliticoCupom[] = {N("CST_ICMS", 3), N("CFOP", 4), V("ALIQ_ICMS", 6), V("VL_OPR"),
                                                           V("VL_BC_ICMS"),  V("VL_ICMS"),  C("COD_OBS", 6)};
// The C320 form without VL_RED_BC, which brings COD_OBS to field 8. Changes made for C490 reach
// C850 and C890 too.
inline constexpr TRegistro cC490{"C490", cCamposAnaliticoCupom};
// The three ISSQN fields stand between VL_OPR and VL_BC_ICMS, which moves the ICMS base to field
// 9. This is why D390 cannot use cCamposAnaliticoCupom, although D350, D355 and D365 do share the
// arrays of the C400 family.
inline constexpr TCampoRegistro cCamposD390[] = {N("CST_ICMS", 3), N("CFOP", 4),      V("ALIQ_ICMS", 6), V("VL_OPR"),
                                                 V("VL_BC_ISSQN"), V("ALIQ_ISSQN", 6), V("VL_ISSQN"),     V("VL_BC_ICMS"),
                                                 V("VL_ICMS"),     C("COD_OBS", 6)};
inline constexpr TRegistro cD390{"D390", cCamposD390};

// ---- block C: energy, water and gas (C500 family)

// Fields 28 to 33 from 2020, 34 to 40 from January 2022.
inline constexpr TCampoRegistro cCamposC500[] = {
    C("IND_OPER", 1),    C("IND_EMIT", 1),    C("COD_PART", 60),  C("COD_MOD", 2),     N("COD_SIT", 2),
    C("SER", 4),         N("SUB", 3),         N("COD_CONS", 2),   N("NUM_DOC", 9),     D("DT_DOC"),
    D("DT_E_S"),         V("VL_DOC"),         V("VL_DESC"),       V("VL_FORN"),        V("VL_SERV_NT"),
    V("VL_TERC"),        V("VL_DA"),          V("VL_BC_ICMS"),    V("VL_ICMS"),        V("VL_BC_ICMS_ST"),
    V("VL_ICMS_ST"),     C("COD_INF", 6),     V("VL_PIS"),        V("VL_COFINS"),      N("TP_LIGACAO", 1),
    C("COD_GRUPO_TENSAO", 2), N("CHV_DOCe", 44), N("FIN_DOCe", 1), N("CHV_DOCe_REF", 44), N("IND_DEST", 1),
    N("COD_MUN_DEST", 7), C("COD_CTA"),       N("COD_MOD_DOC_REF", 2), N("HASH_DOC_REF", 32), C("SER_DOC_REF", 4),
    N("NUM_DOC_REF", 9), N("MES_DOC_REF", 6), V("ENER_INJET"),    V("OUTRAS_DED")};
// The line has 40 fields counting REG. By the ranges above, the oldest form ends at
// COD_GRUPO_TENSAO, field 27, the next at COD_CTA, field 33, and the current one at OUTRAS_DED. A
// field inserted in the middle would shift these limits.
inline constexpr TRegistro cC500{"C500", cCamposC500};
// COD_PART appears in the item as well as in the document, next to IND_REC: it names a third party
// to whom the revenue belongs, not the participant of C500.
inline constexpr TCampoRegistro cCamposC510[] = {
    N("NUM_ITEM", 3), C("COD_ITEM", 60),  N("COD_CLASS", 4),  V("QTD", 0, 3),     C("UNID", 6),
    V("VL_ITEM"),     V("VL_DESC"),       N("CST_ICMS", 3),   N("CFOP", 4),       V("VL_BC_ICMS"),
    V("ALIQ_ICMS", 6), V("VL_ICMS"),      V("VL_BC_ICMS_ST"), V("ALIQ_ST", 6),    V("VL_ICMS_ST"),
    C("IND_REC", 1),  C("COD_PART", 60),  V("VL_PIS"),        V("VL_COFINS"),     C("COD_CTA")};
inline constexpr TRegistro cC510{"C510", cCamposC510};
// The C190 form without VL_IPI: the first nine entries match, and COD_OBS is field 11 instead of
// 12.
inline constexpr TCampoRegistro cCamposC590[] = {N("CST_ICMS", 3),   N("CFOP", 4),       V("ALIQ_ICMS", 6), V("VL_OPR"),
                                                 V("VL_BC_ICMS"),    V("VL_ICMS"),       V("VL_BC_ICMS_ST"), V("VL_ICMS_ST"),
                                                 V("VL_RED_BC"),     C("COD_OBS", 6)};
inline constexpr TRegistro cC590{"C590", cCamposC590};
// Only the FCP parts of the C590 above it; the CST, CFOP and rate they belong to are read from
// that line.
inline constexpr TCampoRegistro cCamposC591[] = {V("VL_FCP_OP"), V("VL_FCP_ST")};
inline constexpr TRegistro cC591{"C591", cCamposC591};

// ---- block C: CF-e (C800 family)

inline constexpr TCampoRegistro cCamposC800[] = {
    C("COD_MOD", 2),   C("COD_SIT", 2),  N("NUM_CFE", 6),      D("DT_DOC"),        V("VL_CFE"),     V("VL_PIS"),
    V("VL_COFINS"),    N("CNPJ_CPF", 14), N("NR_SAT", 9),      N("CHV_CFE", 44),   V("VL_DESC"),    V("VL_MERC"),
    V("VL_OUT_DA"),    V("VL_ICMS"),     V("VL_PIS_ST"),       V("VL_COFINS_ST")};
// The access key is field 11, after the number of the equipment in field 10; C100 puts its key
// right after the document number. NR_SAT and the 6 digits of NUM_CFE have the widths C860 uses
// for the same data.
inline constexpr TRegistro cC800{"C800", cCamposC800};
inline constexpr TRegistro cC850{"C850", cCamposAnaliticoCupom};
// DOC_INI and DOC_FIM delimit a range of CF-e numbers of one equipment on one day, so they follow
// the width 6 of NUM_CFE in C800.
inline constexpr TCampoRegistro cCamposC860[] = {C("COD_MOD", 2), N("NR_SAT", 9), D("DT_DOC"), N("DOC_INI", 6), N("DOC_FIM", 6)};
inline constexpr TRegistro cC860{"C860", cCamposC860};
// Totals the range of C860 with the fields C850 uses for a single CF-e.
inline constexpr TRegistro cC890{"C890", cCamposAnaliticoCupom};

// ---- block D: communication and telecommunication (D500 family)

inline constexpr TCampoRegistro cCamposD500[] = {
    C("IND_OPER", 1), C("IND_EMIT", 1), C("COD_PART", 60), C("COD_MOD", 2),  N("COD_SIT", 2),   C("SER", 4),
    N("SUB", 3),      N("NUM_DOC", 9),  D("DT_DOC"),       D("DT_A_P"),      V("VL_DOC"),       V("VL_DESC"),
    V("VL_SERV"),     V("VL_SERV_NT"),  V("VL_TERC"),      V("VL_DA"),       V("VL_BC_ICMS"),   V("VL_ICMS"),
    C("COD_INF", 6),  V("VL_PIS"),      V("VL_COFINS"),    C("COD_CTA"),     N("TP_ASSINANTE", 1)};
// Begins like C500, but the two part after SUB, in field 8: C500 has COD_CONS next, and so its
// NUM_DOC is field 10, while here it is field 9. The second date is also another one, DT_A_P
// instead of DT_E_S.
inline constexpr TRegistro cD500{"D500", cCamposD500};
// Matches C510 up to VL_ICMS, field 13. After it C510 has three ICMS-ST fields and this register
// two for the other state, so IND_REC is field 16 here and 17 there.
inline constexpr TCampoRegistro cCamposD510[] = {
    N("NUM_ITEM", 3),  C("COD_ITEM", 60), N("COD_CLASS", 4), V("QTD", 0, 3),  C("UNID", 6),      V("VL_ITEM"),
    V("VL_DESC"),      N("CST_ICMS", 3),  N("CFOP", 4),      V("VL_BC_ICMS"), V("ALIQ_ICMS", 6), V("VL_ICMS"),
    V("VL_BC_ICMS_UF"), V("VL_ICMS_UF"),  C("IND_REC", 1),   C("COD_PART", 60), V("VL_PIS"),     V("VL_COFINS"),
    C("COD_CTA")};
inline constexpr TRegistro cD510{"D510", cCamposD510};
// PER_FISCAL is a month with its year, six digits without a day, and so is not declared like the
// two dates before it.
inline constexpr TCampoRegistro cCamposD530[] = {C("IND_SERV", 1), D("DT_INI_SERV"), D("DT_FIN_SERV"), N("PER_FISCAL", 6),
                                                 C("COD_AREA"),    C("TERMINAL")};
inline constexpr TRegistro cD530{"D530", cCamposD530};
// An analytic line of a communication document or of its consolidation (D590, D690 and D696).
inline constexpr TCampoRegistro cCamposAnaliticoComunicacao[] = {
    N("CST_ICMS", 3), N("CFOP", 4),       V("ALIQ_ICMS", 6), V("VL_OPR"),    V("VL_BC_ICMS"),
    V("VL_ICMS"),     V("VL_BC_ICMS_UF"), V("VL_ICMS_UF"),   V("VL_RED_BC"), C("COD_OBS", 6)};
// Has the layout of C590 with the amounts of the other state in the two places where that one has
// ICMS-ST. The positions agree while the meaning of fields 8 and 9 does not.
inline constexpr TRegistro cD590{"D590", cCamposAnaliticoComunicacao};
inline constexpr TCampoRegistro cCamposD600[] = {
    C("COD_MOD", 2),  N("COD_MUN", 7),  C("SER", 4),     N("SUB", 3),        N("COD_CONS", 2), N("QTD_CONS"),
    D("DT_DOC"),      V("VL_DOC"),      V("VL_DESC"),    V("VL_SERV"),       V("VL_SERV_NT"),  V("VL_TERC"),
    V("VL_DA"),       V("VL_BC_ICMS"),  V("VL_ICMS"),    V("VL_PIS"),        V("VL_COFINS")};
// A consolidation covers many consumers, so it names a city and a count, QTD_CONS, instead of a
// participant. The count declares neither width nor decimals.
inline constexpr TRegistro cD600{"D600", cCamposD600};
// QTD is written with the decimals the quantity has.
inline constexpr TCampoRegistro cCamposD610[] = {
    N("COD_CLASS", 4), C("COD_ITEM", 60), N("QTD"),          C("UNID", 6),     V("VL_ITEM"),       V("VL_DESC"),
    N("CST_ICMS", 3),  N("CFOP", 4),      V("ALIQ_ICMS", 6), V("VL_BC_ICMS"),  V("VL_ICMS"),       V("VL_BC_ICMS_UF"),
    V("VL_ICMS_UF"),   V("VL_RED_BC"),    V("VL_PIS"),       V("VL_COFINS"),   C("COD_CTA")};
// The rate comes before the base here, ALIQ_ICMS in field 10 and VL_BC_ICMS in 11, while D510 has
// the base in field 11 and the rate in 12. The item is also preceded by its class and has no
// NUM_ITEM.
inline constexpr TRegistro cD610{"D610", cCamposD610};
inline constexpr TRegistro cD690{"D690", cCamposAnaliticoComunicacao};
// Holds two ranges, one of order numbers and one of dates, each as a beginning followed by its
// end, with equal widths for the two numbers.
inline constexpr TCampoRegistro cCamposD695[] = {C("COD_MOD", 2),   C("SER", 4),      N("NRO_ORD_INI", 9), N("NRO_ORD_FIN", 9),
                                                 D("DT_DOC_INI"),   D("DT_DOC_FIN"),  C("NOM_MEST", 33),   C("CHV_COD_DIG", 32)};
inline constexpr TRegistro cD695{"D695", cCamposD695};
inline constexpr TRegistro cD696{"D696", cCamposAnaliticoComunicacao};

// ---- block G: CIAP

// The worksheet's values (fields 4 to 10) are numbered 1 to 7 in the worksheet: value n is field n + 3.
inline constexpr TCampoRegistro cCamposG110[] = {D("DT_INI"),      D("DT_FIN"),     V("SALDO_IN_ICMS"),   V("SOM_PARC"),
                                                 V("VL_TRIB_EXP"), V("VL_TOTAL"),   V("IND_PER_SAI", 0, 8), V("ICMS_APROP"),
                                                 V("SOM_ICMS_OC")};
// IND_PER_SAI is VL_TRIB_EXP divided by VL_TOTAL, and it multiplies SOM_PARC; its eight decimals
// keep the product right. With 750 over 900 it is 0.83333333, and 1000000.00 of instalments give
// 833333.33; with 0.83 they would give 830000.00. It is value 5 of the worksheet, field 8 of the
// line.
inline constexpr TRegistro cG110{"G110", cCamposG110};

// The four VL_IMOB amounts come in the order OP, ST, FRT, DIF, which G140 repeats for its item.
// NUM_PARC has the width 3 of NR_PARC in 0300, the number of instalments it counts towards.
inline constexpr TCampoRegistro cCamposG125[] = {C("COD_IND_BEM", 60), D("DT_MOV"),            C("TIPO_MOV", 2),
                                                 V("VL_IMOB_ICMS_OP"),  V("VL_IMOB_ICMS_ST"),   V("VL_IMOB_ICMS_FRT"),
                                                 V("VL_IMOB_ICMS_DIF"), N("NUM_PARC", 3),      V("VL_PARC_PASS")};
inline constexpr TRegistro cG125{"G125", cCamposG125};
// Brings in credit of an earlier period, so it carries its own dates and its own sales, VL_TRIB_OC
// and VL_TOTAL, and the ratio in IND_PER_SAI is theirs and not that of G110. It keeps the same
// eight decimals, since it too multiplies an instalment.
inline constexpr TCampoRegistro cCamposG126[] = {D("DT_INI"),       D("DT_FIM"),   N("NUM_PARC", 3),        V("VL_PARC_PASS"),
                                                 V("VL_TRIB_OC"),   V("VL_TOTAL"), V("IND_PER_SAI", 0, 8), V("VL_PARC_APROP")};
inline constexpr TRegistro cG126{"G126", cCamposG126};
// NUM_DA from 2020.
inline constexpr TCampoRegistro cCamposG130[] = {C("IND_EMIT", 1), C("COD_PART", 60),   C("COD_MOD", 2), C("SERIE", 3),
                                                 N("NUM_DOC", 9), N("CHV_NFE_CTE", 44), D("DT_DOC"),     C("NUM_DA")};
// NUM_DA is field 9, after the date. The series is named SERIE and has width 3, as in 1105, while
// most document registers call it SER.
inline constexpr TRegistro cG130{"G130", cCamposG130};
// From 2020 the quantity, unit and amounts of the item; they are written with the decimals they have.
inline constexpr TCampoRegistro cCamposG140[] = {N("NUM_ITEM", 3),          C("COD_ITEM", 60),         N("QTDE"),
                                                 C("UNID", 6),              N("VL_ICMS_OP_APLICADO"),  N("VL_ICMS_ST_APLICADO"),
                                                 N("VL_ICMS_FRT_APLICADO"), N("VL_ICMS_DIF_APLICADO")};
// The older form ends at COD_ITEM, field 3; QTDE to VL_ICMS_DIF_APLICADO are fields 4 to 9.
inline constexpr TRegistro cG140{"G140", cCamposG140};

// ---- block H: inventory

inline constexpr TCampoRegistro cCamposH005[] = {D("DT_INV"), V("VL_INV"), C("MOT_INV", 2)};
// VL_INV totals the VL_ITEM of the H010 lines below it, so both have the same decimals.
inline constexpr TRegistro cH005{"H005", cCamposH005};
// VL_ITEM_IR from 2015.
inline constexpr TCampoRegistro cCamposH010[] = {C("COD_ITEM", 60), C("UNID", 6),     V("QTD", 0, 3),
                                                 V("VL_UNIT", 0, 6), V("VL_ITEM"),    C("IND_PROP", 1),
                                                 C("COD_PART", 60), C("TXT_COMPL"),   C("COD_CTA"),
                                                 V("VL_ITEM_IR")};
// VL_UNIT has six decimals because it multiplies QTD: 1000 units at 0.004567 make a VL_ITEM of
// 4.57, where a unit value of two decimals would be 0.00. The unit value cannot be recovered
// exactly from the rounded total.
inline constexpr TRegistro cH010{"H010", cCamposH010};
inline constexpr TCampoRegistro cCamposH020[] = {N("CST_ICMS", 3), V("BC_ICMS"), V("VL_ICMS")};
inline constexpr TRegistro cH020{"H020", cCamposH020};
// These are values per unit of the item, with six decimals like VL_UNIT in H010; the amounts of
// H020 have two.
inline constexpr TCampoRegistro cCamposH030[] = {V("VL_ICMS_OP", 0, 6), V("VL_BC_ICMS_ST", 0, 6), V("VL_ICMS_ST", 0, 6),
                                                 V("VL_FCP", 0, 6)};
inline constexpr TRegistro cH030{"H030", cCamposH030};

// ---- block K: production and stock

inline constexpr TCampoRegistro cCamposK010[] = {N("IND_TP_LEIAUTE", 1)};
inline constexpr TRegistro cK010{"K010", cCamposK010};
inline constexpr TCampoRegistro cCamposK100[] = {D("DT_INI"), D("DT_FIN")};
inline constexpr TRegistro cK100{"K100", cCamposK100};
// IND_EST says whose stock it is and who holds it, and COD_PART names the other party when there
// is one; K280 ends with the same two fields.
inline constexpr TCampoRegistro cCamposK200[] = {D("DT_EST"), C("COD_ITEM", 60), V("QTD", 0, 3), C("IND_EST", 1),
                                                 C("COD_PART", 60)};
inline constexpr TRegistro cK200{"K200", cCamposK200};
// One origin item is taken apart here, and the items it yields follow in K215, each with its own
// quantity. The order's code has width 30, as in K230, K260 and K270.
inline constexpr TCampoRegistro cCamposK210[] = {D("DT_INI_OS"), D("DT_FIN_OS"), C("COD_DOC_OS", 30), C("COD_ITEM_ORI", 60),
                                                 V("QTD_ORI", 0, 3)};
inline constexpr TRegistro cK210{"K210", cCamposK210};
inline constexpr TCampoRegistro cCamposK215[] = {C("COD_ITEM_DES", 60), V("QTD_DES", 0, 3)};
inline constexpr TRegistro cK215{"K215", cCamposK215};
// QTD_DEST from 2018.
inline constexpr TCampoRegistro cCamposK220[] = {D("DT_MOV"), C("COD_ITEM_ORI", 60), C("COD_ITEM_DEST", 60),
                                                 V("QTD_ORI", 0, 3), V("QTD_DEST", 0, 3)};
// QTD_DEST is field 6, the last; the older form has one quantity, QTD_ORI, for both items.
inline constexpr TRegistro cK220{"K220", cCamposK220};
// The company's own production, K230 and K235, has quantities with six decimals, while production
// by others, K250 and K255, has three. The quantity is the same kind of datum in both pairs, but
// its decimals cannot be copied across.
inline constexpr TCampoRegistro cCamposK230[] = {D("DT_INI_OP"), D("DT_FIN_OP"), C("COD_DOC_OP", 30), C("COD_ITEM", 60),
                                                 V("QTD_ENC", 0, 6)};
inline constexpr TRegistro cK230{"K230", cCamposK230};
// COD_INS_SUBST is an item code too, with the same width 60 as COD_ITEM: it names the input this
// one replaced, and the last field stays empty when nothing was replaced.
inline constexpr TCampoRegistro cCamposK235[] = {D("DT_SAIDA"), C("COD_ITEM", 60), V("QTD", 0, 6), C("COD_INS_SUBST", 60)};
inline constexpr TRegistro cK235{"K235", cCamposK235};
inline constexpr TCampoRegistro cCamposK250[] = {D("DT_PROD"), C("COD_ITEM", 60), V("QTD", 0, 3)};
inline constexpr TRegistro cK250{"K250", cCamposK250};
// Differs from K235 in the name of the date and in the decimals of QTD, three against six, so it
// has an array of its own.
inline constexpr TCampoRegistro cCamposK255[] = {D("DT_CONS"), C("COD_ITEM", 60), V("QTD", 0, 3), C("COD_INS_SUBST", 60)};
inline constexpr TRegistro cK255{"K255", cCamposK255};
// Leaving and returning have a date and a quantity each, in the pairs of fields 4 and 5, then 6
// and 7; a product that has not come back leaves the second pair unfilled.
inline constexpr TCampoRegistro cCamposK260[] = {C("COD_OP_OS", 30), C("COD_ITEM", 60), D("DT_SAIDA"), V("QTD_SAIDA", 0, 3),
                                                 D("DT_RET"),         V("QTD_RET", 0, 3)};
inline constexpr TRegistro cK260{"K260", cCamposK260};
inline constexpr TCampoRegistro cCamposK265[] = {C("COD_ITEM", 60), V("QTD_CONS", 0, 3), V("QTD_RET", 0, 3)};
inline constexpr TRegistro cK265{"K265", cCamposK265};
// The corrections are written only when not zero (QtdPositivaK).
inline constexpr TCampoRegistro cCamposK270[] = {D("DT_INI_AP"),     D("DT_FIN_AP"),       C("COD_OP_OS", 30),
                                                 C("COD_ITEM", 60),  V("QTD_COR_POS", 0, 3), V("QTD_COR_NEG", 0, 3),
                                                 C("ORIGEM", 1)};
// An increase and a decrease have separate fields, 6 and 7, so the sign of a correction lies in
// its position: 5 units less go in QTD_COR_NEG as 5, not as a negative number in QTD_COR_POS.
inline constexpr TRegistro cK270{"K270", cCamposK270};
inline constexpr TCampoRegistro cCamposK275[] = {C("COD_ITEM", 60), V("QTD_COR_POS", 0, 3), V("QTD_COR_NEG", 0, 3),
                                                 C("COD_INS_SUBST", 60)};
inline constexpr TRegistro cK275{"K275", cCamposK275};
// Corrects a stock line of K200, so it identifies it by the same date, item, IND_EST and COD_PART,
// with the two correction fields in the place of QTD.
inline constexpr TCampoRegistro cCamposK280[] = {D("DT_EST"), C("COD_ITEM", 60), V("QTD_COR_POS", 0, 3), V("QTD_COR_NEG", 0, 3),
                                                 C("IND_EST", 1), C("COD_PART", 60)};
inline constexpr TRegistro cK280{"K280", cCamposK280};

// ---- block 1

// The indicators of the block's registers; the GIAF ones from 2019, IND_REST_RESSARC_COMPL_ICMS from 2020.
inline constexpr TCampoRegistro cCampos1010[] = {
    C("IND_EXP", 1),  C("IND_CCRF", 1),  C("IND_COMB", 1),  C("IND_USINA", 1), C("IND_VA", 1),
    C("IND_EE", 1),   C("IND_CART", 1),  C("IND_FORM", 1),  C("IND_AER", 1),   C("IND_GIAF1", 1),
    C("IND_GIAF3", 1), C("IND_GIAF4", 1), C("IND_REST_RESSARC_COMPL_ICMS", 1)};
// The base indicators end at field 10, the GIAF ones are fields 11 to 13 and the last is field 14.
// Their numbers skip 2: 1, 3 and 4 match the prefixes G1, G3 and G4 of the amounts in 1960, 1970
// and 1980.
inline constexpr TRegistro c1010{"1010", cCampos1010};

// PAIS has width 3, whereas COD_PAIS of 0150 has 5: the two use different country tables, and a
// code from one does not fit the other.
inline constexpr TCampoRegistro cCampos1100[] = {C("IND_DOC", 1), C("NRO_DE", 14), D("DT_DE"),      C("NAT_EXP", 1),
                                                 N("NRO_RE", 12), D("DT_RE"),       C("CHC_EMB", 18), D("DT_CHC"),
                                                 D("DT_AVB"),     N("TP_CHC", 2),   N("PAIS", 3)};
inline constexpr TRegistro c1100{"1100", cCampos1100};
// The key is field 5 and the date field 6. In 1110 the date is field 6 and the key field 7, so
// entries cannot be copied between the two registers as a block.
inline constexpr TCampoRegistro cCampos1105[] = {C("COD_MOD", 2), C("SERIE", 3), N("NUM_DOC", 9),
                                                 N("CHV_NFE", 44), D("DT_DOC"),  C("COD_ITEM", 60)};
inline constexpr TRegistro c1105{"1105", cCampos1105};
// QTD is written with the decimals the quantity has.
inline constexpr TCampoRegistro cCampos1110[] = {C("COD_PART", 60), C("COD_MOD", 2), C("SER", 4),
                                                 N("NUM_DOC", 9),   D("DT_DOC"),    N("CHV_NFE", 44),
                                                 N("NR_MEMO"),      N("QTD"),       C("UNID", 6)};
inline constexpr TRegistro c1110{"1110", cCampos1110};

// Credit transfers and uses (1200, 1210), the restitution and complement of ICMS-ST (1250, 1255).
inline constexpr TCampoRegistro cCampos1200[] = {C("COD_AJ_APUR", 8), V("SLD_CRED"),  V("CRED_APR"), V("CRED_RECEB"),
                                                 V("CRED_UTIL"),      V("SLD_CRED_FIM")};
// The closing balance follows from the four amounts before it: 100.00 of SLD_CRED, plus 50.00 of
// CRED_APR and 20.00 of CRED_RECEB, less 30.00 of CRED_UTIL, gives 140.00 in SLD_CRED_FIM.
inline constexpr TRegistro c1200{"1200", cCampos1200};
// Details the uses behind CRED_UTIL of 1200, one line for each, so their VL_CRED_UTIL should add
// up to it.
inline constexpr TCampoRegistro cCampos1210[] = {C("TIPO_UTIL", 4), C("NR_DOC"), V("VL_CRED_UTIL"), N("CHV_DOCe", 44)};
inline constexpr TRegistro c1210{"1210", cCampos1210};
inline constexpr TCampoRegistro cCampos1250[] = {V("VL_CREDITO_ICMS_OP"), V("VL_ICMS_ST_REST"), V("VL_FCP_ST_REST"),
                                                 V("VL_ICMS_ST_COMPL"),   V("VL_FCP_ST_COMPL")};
inline constexpr TRegistro c1250{"1250", cCampos1250};
// Splits the five totals of 1250 by reason, in the same order and with _MOT added to the names.
// The code in front moves them by one: VL_ICMS_ST_REST is field 3 there and its part is field 4
// here. The code has the width 5 it also has in C480.
inline constexpr TCampoRegistro cCampos1255[] = {C("COD_MOT_REST_COMPL", 5), V("VL_CREDITO_ICMS_OP_MOT"), V("VL_ICMS_ST_REST_MOT"),
                                                 V("VL_FCP_ST_REST_MOT"),    V("VL_ICMS_ST_COMPL_MOT"),   V("VL_FCP_ST_COMPL_MOT")};
inline constexpr TRegistro c1255{"1255", cCampos1255};

// Fuel: the day's closing by product (1300) and by tank (1310, CAP_TANQUE from 2026), the nozzle
// readings (1320), the pumps (1350), their seals (1360) and nozzles (1370).
inline constexpr TCampoRegistro cCampos1300[] = {C("COD_ITEM", 60),     D("DT_FECH"),          V("ESTQ_ABERT", 0, 3),
                                                 V("VOL_ENTR", 0, 3),   V("VOL_DISP", 0, 3),   V("VOL_SAIDAS", 0, 3),
                                                 V("ESTQ_ESCR", 0, 3),  V("VAL_AJ_PERDA", 0, 3), V("VAL_AJ_GANHO", 0, 3),
                                                 V("FECH_FISICO", 0, 3)};
// The volumes follow one from another: 1000 at the opening plus 500 received make 1500 available,
// and 300 sold leave 1200 in ESTQ_ESCR. A measured FECH_FISICO of 1190 then puts 10 in
// VAL_AJ_PERDA; with 1210 the 10 would go in VAL_AJ_GANHO.
inline constexpr TRegistro c1300{"1300", cCampos1300};
inline constexpr TCampoRegistro cCampos1310[] = {C("NUM_TANQUE", 3),    V("ESTQ_ABERT", 0, 3), V("VOL_ENTR", 0, 3),
                                                 V("VOL_DISP", 0, 3),   V("VOL_SAIDAS", 0, 3), V("ESTQ_ESCR", 0, 3),
                                                 V("VAL_AJ_PERDA", 0, 3), V("VAL_AJ_GANHO", 0, 3), V("FECH_FISICO", 0, 3),
                                                 N("CAP_TANQUE")};
// Repeats the eight volumes of 1300 for one tank, one field earlier since there is no date:
// FECH_FISICO is field 10 here and 11 there. CAP_TANQUE comes after them as field 11.
inline constexpr TRegistro c1310{"1310", cCampos1310};
inline constexpr TCampoRegistro cCampos1320[] = {N("NUM_BICO"),        C("NR_INTERV"),        C("MOT_INTERV", 50),
                                                 C("NOM_INTERV", 30),  N("CNPJ_INTERV", 14),  N("CPF_INTERV", 11),
                                                 V("VAL_FECHA", 0, 3), V("VAL_ABERT", 0, 3),  V("VOL_AFERI", 0, 3),
                                                 V("VOL_VENDAS", 0, 3)};
// The closing reading comes before the opening one, fields 8 and 9. Sales are the closing less the
// opening and less the test volume: 5200.500 less 5000.000 less 20.000 gives 180.500.
inline constexpr TRegistro c1320{"1320", cCampos1320};
inline constexpr TCampoRegistro cCampos1350[] = {C("SERIE"), C("FABRICANTE", 60), C("MODELO"), C("TIPO_MEDICAO", 1)};
inline constexpr TRegistro c1350{"1350", cCampos1350};
inline constexpr TCampoRegistro cCampos1360[] = {C("NUM_LACRE", 20), D("DT_APLICACAO")};
inline constexpr TRegistro c1360{"1360", cCampos1360};
// Ties a nozzle to its product and tank, so NUM_TANQUE has the width 3 declared in 1310 and
// COD_ITEM the 60 of 0200.
inline constexpr TCampoRegistro cCampos1370[] = {N("NUM_BICO", 3), C("COD_ITEM", 60), C("NUM_TANQUE", 3)};
inline constexpr TRegistro c1370{"1370", cCampos1370};

// The value added by city (1400).
inline constexpr TCampoRegistro cCampos1400[] = {C("COD_ITEM_IPM", 60), N("MUN", 7), V("VALOR")};
// MUN has width 7, the same as COD_MUN in 0000 and 0150.
inline constexpr TRegistro c1400{"1400", cCampos1400};

// Card and payment-institution totals: up to 2021 by institution (1600), from 2022 with the
// intermediary (1601).
inline constexpr TCampoRegistro cCampos1600[] = {C("COD_PART", 60), V("TOT_CREDITO"), V("TOT_DEBITO")};
inline constexpr TRegistro c1600{"1600", cCampos1600};
// Names two participants, the institution and the intermediary, each with the width 60 of COD_PART
// in 0150. The totals are divided by kind of operation, not into credit and debit as in 1600, so
// the older lines cannot be mapped field by field.
inline constexpr TCampoRegistro cCampos1601[] = {C("COD_PART_IP", 60), C("COD_PART_IT", 60), V("TOT_VS"), V("TOT_ISS"),
                                                 V("TOT_OUTROS")};
inline constexpr TRegistro c1601{"1601", cCampos1601};

// The fiscal documents used (1700) and their cancelled ranges (1710).
inline constexpr TCampoRegistro cCampos1700[] = {N("COD_DISP", 2), C("COD_MOD", 2), C("SER", 4), C("SUB", 3),
                                                 N("NUM_DOC_INI", 12), N("NUM_DOC_FIN", 12), N("NUM_AUT", 60)};
inline constexpr TRegistro c1700{"1700", cCampos1700};
// A cancelled range lies within the one of the 1700 above it, so both ends have the same width of
// 12.
inline constexpr TCampoRegistro cCampos1710[] = {N("NUM_DOC_INI", 12), N("NUM_DOC_FIN", 12)};
inline constexpr TRegistro c1710{"1710", cCampos1710};

// The GIAF of the incentive assessments (1960, 1970 with its import rates 1975, 1980).
inline constexpr TCampoRegistro cCampos1960[] = {C("IND_AP", 2), V("G1_01"), V("G1_02"), V("G1_03"), V("G1_04"), V("G1_05"),
                                                 V("G1_06"),     V("G1_07"), V("G1_08"), V("G1_09"), V("G1_10"), V("G1_11")};
// After IND_AP the amounts run without a gap, so G1_nn is field nn + 2: G1_01 is field 3 and G1_11
// is field 13.
inline constexpr TRegistro c1960{"1960", cCampos1960};
inline constexpr TCampoRegistro cCampos1970[] = {C("IND_AP", 2), V("G3_01"), V("G3_02"), V("G3_03"), V("G3_04"), V("G3_05"),
                                                 V("G3_06"),     V("G3_07"), V("G3_T"),  V("G3_08"), V("G3_09")};
// G3_T stands between G3_07 and G3_08, so the rule of 1960 holds up to G3_07, field 9, and is off
// by one afterwards: G3_08 is field 11 and G3_09 field 12.
inline constexpr TRegistro c1970{"1970", cCampos1970};
// Continues the numbering of 1970 with G3_10 to G3_12, but on lines of its own, because these
// amounts are repeated for each rate in ALIQ_IMP_BASE.
inline constexpr TCampoRegistro cCampos1975[] = {V("ALIQ_IMP_BASE", 5), V("G3_10"), V("G3_11"), V("G3_12")};
inline constexpr TRegistro c1975{"1975", cCampos1975};
inline constexpr TCampoRegistro cCampos1980[] = {C("IND_AP", 2), V("G4_01"), V("G4_02"), V("G4_03"), V("G4_04"),
                                                 V("G4_05"),     V("G4_06"), V("G4_07"), V("G4_08"), V("G4_09"),
                                                 V("G4_10"),     V("G4_11"), V("G4_12")};
// Follows the numbering of 1960 without a break, from G4_01 in field 3 to G4_12 in field 14.
inline constexpr TRegistro c1980{"1980", cCampos1980};

// ---- block 9

inline constexpr TCampoRegistro cCampos9900[] = {C("REG_BLC", 4), N("QTD_REG_BLC")};
// REG_BLC has width 4 because it holds a REG code such as C100, and QTD_REG_BLC counts the lines
// of that register. The two E310 tables have one code, so their lines count under the same entry.
inline constexpr TRegistro c9900{"9900", cCampos9900};

}  // namespace escrita::efd_icms_ipi
