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
inline constexpr TRegistro c0000{"0000", cCampos0000};
inline constexpr TCampoRegistro cCampos0002[] = {N("CLAS_ESTAB_IND", 2)};
inline constexpr TRegistro c0002{"0002", cCampos0002};
inline constexpr TCampoRegistro cCampos0005[] = {C("FANTASIA", 60), N("CEP", 8),    C("END", 60),   C("NUM"),  C("COMPL", 60),
                                                 C("BAIRRO", 60),   C("FONE", 11), C("FAX", 11),   C("EMAIL")};
inline constexpr TRegistro c0005{"0005", cCampos0005};
inline constexpr TCampoRegistro cCampos0015[] = {C("UF_ST", 2), C("IE_ST", 14)};
inline constexpr TRegistro c0015{"0015", cCampos0015};
inline constexpr TCampoRegistro cCampos0100[] = {C("NOME", 100), N("CPF", 11),  C("CRC", 15),    N("CNPJ", 14), N("CEP", 8),
                                                 C("END", 60),   C("NUM"),      C("COMPL", 60),  C("BAIRRO", 60), C("FONE", 11),
                                                 C("FAX", 11),   C("EMAIL"),    N("COD_MUN", 7)};
inline constexpr TRegistro c0100{"0100", cCampos0100};
inline constexpr TCampoRegistro cCampos0150[] = {C("COD_PART", 60), C("NOME", 100), N("COD_PAIS", 5), N("CNPJ", 14),
                                                 N("CPF", 11),      C("IE", 14),    N("COD_MUN", 7),  C("SUFRAMA", 9),
                                                 C("END", 60),      C("NUM"),       C("COMPL", 60),   C("BAIRRO", 60)};
inline constexpr TRegistro c0150{"0150", cCampos0150};
inline constexpr TCampoRegistro cCampos0175[] = {D("DT_ALT"), N("NR_CAMPO", 2), C("CONT_ANT", 100)};
inline constexpr TRegistro c0175{"0175", cCampos0175};
inline constexpr TCampoRegistro cCampos0190[] = {C("UNID", 6), C("DESCR")};
inline constexpr TRegistro c0190{"0190", cCampos0190};
inline constexpr TCampoRegistro cCampos0300[] = {C("COD_IND_BEM", 60), N("IDENT_MERC", 1), C("DESCR_ITEM"),
                                                 C("COD_PRNC", 60),    C("COD_CTA"),        N("NR_PARC", 3)};
inline constexpr TRegistro c0300{"0300", cCampos0300};
inline constexpr TCampoRegistro cCampos0305[] = {C("COD_CCUS", 60), C("FUNC"), N("VIDA_UTIL", 3)};
inline constexpr TRegistro c0305{"0305", cCampos0305};
inline constexpr TCampoRegistro cCampos0400[] = {C("COD_NAT", 10), C("DESCR_NAT")};
inline constexpr TRegistro c0400{"0400", cCampos0400};
inline constexpr TCampoRegistro cCampos0450[] = {C("COD_INF", 6), C("TXT")};
inline constexpr TRegistro c0450{"0450", cCampos0450};
inline constexpr TCampoRegistro cCampos0460[] = {C("COD_OBS", 6), C("TXT")};
inline constexpr TRegistro c0460{"0460", cCampos0460};
inline constexpr TCampoRegistro cCampos0500[] = {D("DT_ALT"), C("COD_NAT_CC", 2), C("IND_CTA", 1), N("NIVEL", 5),
                                                 C("COD_CTA", 60), C("NOME_CTA", 60)};
inline constexpr TRegistro c0500{"0500", cCampos0500};
inline constexpr TCampoRegistro cCampos0600[] = {D("DT_ALT"), C("COD_CCUS", 60), C("CCUS", 60)};
inline constexpr TRegistro c0600{"0600", cCampos0600};

// ---- block E: ICMS of own operations

inline constexpr TCampoRegistro cCamposE100[] = {D("DT_INI"), D("DT_FIN")};
inline constexpr TRegistro cE100{"E100", cCamposE100};
inline constexpr TCampoRegistro cCamposE110[] = {
    V("VL_TOT_DEBITOS"),      V("VL_AJ_DEBITOS"),  V("VL_TOT_AJ_DEBITOS"), V("VL_ESTORNOS_CRED"),
    V("VL_TOT_CREDITOS"),     V("VL_AJ_CREDITOS"), V("VL_TOT_AJ_CREDITOS"), V("VL_ESTORNOS_DEB"),
    V("VL_SLD_CREDOR_ANT"),   V("VL_SLD_APURADO"), V("VL_TOT_DED"),        V("VL_ICMS_RECOLHER"),
    V("VL_SLD_CREDOR_TRANSPORTAR"), V("DEB_ESP")};
inline constexpr TRegistro cE110{"E110", cCamposE110};
// An adjustment of the assessment (E111, E220 and E311 share the form).
inline constexpr TCampoRegistro cCamposAjusteApuracao[] = {C("COD_AJ_APUR", 8), C("DESCR_COMPL_AJ"), V("VL_AJ_APUR")};
inline constexpr TRegistro cE111{"E111", cCamposAjusteApuracao};
// The process or document of an adjustment (E112, E230 and E312).
inline constexpr TCampoRegistro cCamposProcessoAjuste[] = {C("NUM_DA"), C("NUM_PROC", 60), C("IND_PROC", 1),
                                                           C("PROC"), C("TXT_COMPL")};
inline constexpr TRegistro cE112{"E112", cCamposProcessoAjuste};
// The documents of an adjustment (E113 and E240); CHV_DOCe from 2017.
inline constexpr TCampoRegistro cCamposDocumentoAjuste[] = {C("COD_PART", 60), C("COD_MOD", 2), C("SER", 4),
                                                            N("SUB", 3),       N("NUM_DOC", 9), D("DT_DOC"),
                                                            C("COD_ITEM", 60), V("VL_AJ_ITEM"), N("CHV_DOCe", 44)};
inline constexpr TRegistro cE113{"E113", cCamposDocumentoAjuste};
// VL_INF_ADIC is written with the decimals of its source (a count of employees has none).
inline constexpr TCampoRegistro cCamposE115[] = {C("COD_INF_ADIC", 8), N("VL_INF_ADIC"), C("DESCR_COMPL_AJ")};
inline constexpr TRegistro cE115{"E115", cCamposE115};
// An obligation to pay (E116, E250 and E316); MES_REF from February 2011.
inline constexpr TCampoRegistro cCamposObrigacao[] = {C("COD_OR", 3), V("VL_OR"),        D("DT_VCTO"),
                                                      C("COD_REC"),   C("NUM_PROC", 60), C("IND_PROC", 1),
                                                      C("PROC"),      C("TXT_COMPL"),    M("MES_REF")};
inline constexpr TRegistro cE116{"E116", cCamposObrigacao};

// ---- block E: ICMS-ST and DIFAL/FCP per state

inline constexpr TCampoRegistro cCamposPeriodoUF[] = {C("UF", 2), D("DT_INI"), D("DT_FIN")};
inline constexpr TRegistro cE200{"E200", cCamposPeriodoUF};
inline constexpr TCampoRegistro cCamposE210[] = {
    C("IND_MOV_ST", 1),  V("VL_SLD_CRED_ANT_ST"), V("VL_DEVOL_ST"),       V("VL_RESSARC_ST"),
    V("VL_OUT_CRED_ST"), V("VL_AJ_CREDITOS_ST"),  V("VL_RETENCAO_ST"),    V("VL_OUT_DEB_ST"),
    V("VL_AJ_DEBITOS_ST"), V("VL_SLD_DEV_ANT_ST"), V("VL_DEDUCOES_ST"),   V("VL_ICMS_RECOL_ST"),
    V("VL_SLD_CRED_ST_TRANSPORTAR"), V("DEB_ESP_ST")};
inline constexpr TRegistro cE210{"E210", cCamposE210};
inline constexpr TRegistro cE220{"E220", cCamposAjusteApuracao};
inline constexpr TRegistro cE230{"E230", cCamposProcessoAjuste};
inline constexpr TRegistro cE240{"E240", cCamposDocumentoAjuste};
inline constexpr TRegistro cE250{"E250", cCamposObrigacao};
inline constexpr TRegistro cE300{"E300", cCamposPeriodoUF};
// E310 up to December 2016 (DIFAL and FCP assessed together).
inline constexpr TCampoRegistro cCamposE310Ate2016[] = {
    C("IND_MOV_DIFAL", 1),   V("VL_SLD_CRED_ANT_DIFAL"), V("VL_TOT_DEBITOS_DIFAL"), V("VL_OUT_DEB_DIFAL"),
    V("VL_TOT_DEB_FCP"),     V("VL_TOT_CREDITOS_DIFAL"), V("VL_TOT_CRED_FCP"),      V("VL_OUT_CRED_DIFAL"),
    V("VL_SLD_DEV_ANT_DIFAL"), V("VL_DEDUCOES_DIFAL"),   V("VL_RECOL"),             V("VL_SLD_CRED_TRANSPORTAR"),
    V("DEB_ESP_DIFAL")};
inline constexpr TRegistro cE310Ate2016{"E310", cCamposE310Ate2016};
// E310 from January 2017 (each with its own balance).
inline constexpr TCampoRegistro cCamposE310[] = {
    C("IND_MOV_FCP_DIFAL", 1), V("VL_SLD_CRED_ANT_DIFAL"), V("VL_TOT_DEBITOS_DIFAL"), V("VL_OUT_DEB_DIFAL"),
    V("VL_TOT_CREDITOS_DIFAL"), V("VL_OUT_CRED_DIFAL"),   V("VL_SLD_DEV_ANT_DIFAL"),  V("VL_DEDUCOES_DIFAL"),
    V("VL_RECOL_DIFAL"),       V("VL_SLD_CRED_TRANSPORTAR_DIFAL"), V("DEB_ESP_DIFAL"), V("VL_SLD_CRED_ANT_FCP"),
    V("VL_TOT_DEB_FCP"),       V("VL_OUT_DEB_FCP"),       V("VL_TOT_CRED_FCP"),       V("VL_OUT_CRED_FCP"),
    V("VL_SLD_DEV_ANT_FCP"),   V("VL_DEDUCOES_FCP"),      V("VL_RECOL_FCP"),          V("VL_SLD_CRED_TRANSPORTAR_FCP"),
    V("DEB_ESP_FCP")};
inline constexpr TRegistro cE310{"E310", cCamposE310};
inline constexpr TRegistro cE311{"E311", cCamposAjusteApuracao};
inline constexpr TRegistro cE312{"E312", cCamposProcessoAjuste};
inline constexpr TCampoRegistro cCamposE313[] = {C("COD_PART", 60), C("COD_MOD", 2), C("SER", 4),
                                                 N("SUB", 3),       N("NUM_DOC", 9), N("CHV_DOCe", 44),
                                                 D("DT_DOC"),       C("COD_ITEM", 60), V("VL_AJ_ITEM")};
inline constexpr TRegistro cE313{"E313", cCamposE313};
inline constexpr TRegistro cE316{"E316", cCamposObrigacao};

// ---- block G: CIAP

inline constexpr TCampoRegistro cCamposG125[] = {C("COD_IND_BEM", 60), D("DT_MOV"),            C("TIPO_MOV", 2),
                                                 V("VL_IMOB_ICMS_OP"),  V("VL_IMOB_ICMS_ST"),   V("VL_IMOB_ICMS_FRT"),
                                                 V("VL_IMOB_ICMS_DIF"), N("NUM_PARC", 3),      V("VL_PARC_PASS")};
inline constexpr TRegistro cG125{"G125", cCamposG125};
inline constexpr TCampoRegistro cCamposG126[] = {D("DT_INI"),       D("DT_FIM"),   N("NUM_PARC", 3),        V("VL_PARC_PASS"),
                                                 V("VL_TRIB_OC"),   V("VL_TOTAL"), V("IND_PER_SAI", 0, 8), V("VL_PARC_APROP")};
inline constexpr TRegistro cG126{"G126", cCamposG126};
// NUM_DA from 2020.
inline constexpr TCampoRegistro cCamposG130[] = {C("IND_EMIT", 1), C("COD_PART", 60),   C("COD_MOD", 2), C("SERIE", 3),
                                                 N("NUM_DOC", 9), N("CHV_NFE_CTE", 44), D("DT_DOC"),     C("NUM_DA")};
inline constexpr TRegistro cG130{"G130", cCamposG130};
// From 2020 the quantity, unit and amounts of the item; they are written with the decimals they have.
inline constexpr TCampoRegistro cCamposG140[] = {N("NUM_ITEM", 3),          C("COD_ITEM", 60),         N("QTDE"),
                                                 C("UNID", 6),              N("VL_ICMS_OP_APLICADO"),  N("VL_ICMS_ST_APLICADO"),
                                                 N("VL_ICMS_FRT_APLICADO"), N("VL_ICMS_DIF_APLICADO")};
inline constexpr TRegistro cG140{"G140", cCamposG140};

// ---- block H: inventory

inline constexpr TCampoRegistro cCamposH005[] = {D("DT_INV"), V("VL_INV"), C("MOT_INV", 2)};
inline constexpr TRegistro cH005{"H005", cCamposH005};
// VL_ITEM_IR from 2015.
inline constexpr TCampoRegistro cCamposH010[] = {C("COD_ITEM", 60), C("UNID", 6),     V("QTD", 0, 3),
                                                 V("VL_UNIT", 0, 6), V("VL_ITEM"),    C("IND_PROP", 1),
                                                 C("COD_PART", 60), C("TXT_COMPL"),   C("COD_CTA"),
                                                 V("VL_ITEM_IR")};
inline constexpr TRegistro cH010{"H010", cCamposH010};
inline constexpr TCampoRegistro cCamposH020[] = {N("CST_ICMS", 3), V("BC_ICMS"), V("VL_ICMS")};
inline constexpr TRegistro cH020{"H020", cCamposH020};
inline constexpr TCampoRegistro cCamposH030[] = {V("VL_ICMS_OP", 0, 6), V("VL_BC_ICMS_ST", 0, 6), V("VL_ICMS_ST", 0, 6),
                                                 V("VL_FCP", 0, 6)};
inline constexpr TRegistro cH030{"H030", cCamposH030};

// ---- block K: production and stock

inline constexpr TCampoRegistro cCamposK010[] = {N("IND_TP_LEIAUTE", 1)};
inline constexpr TRegistro cK010{"K010", cCamposK010};
inline constexpr TCampoRegistro cCamposK100[] = {D("DT_INI"), D("DT_FIN")};
inline constexpr TRegistro cK100{"K100", cCamposK100};
inline constexpr TCampoRegistro cCamposK200[] = {D("DT_EST"), C("COD_ITEM", 60), V("QTD", 0, 3), C("IND_EST", 1),
                                                 C("COD_PART", 60)};
inline constexpr TRegistro cK200{"K200", cCamposK200};
inline constexpr TCampoRegistro cCamposK210[] = {D("DT_INI_OS"), D("DT_FIN_OS"), C("COD_DOC_OS", 30), C("COD_ITEM_ORI", 60),
                                                 V("QTD_ORI", 0, 3)};
inline constexpr TRegistro cK210{"K210", cCamposK210};
inline constexpr TCampoRegistro cCamposK215[] = {C("COD_ITEM_DES", 60), V("QTD_DES", 0, 3)};
inline constexpr TRegistro cK215{"K215", cCamposK215};
// QTD_DEST from 2018.
inline constexpr TCampoRegistro cCamposK220[] = {D("DT_MOV"), C("COD_ITEM_ORI", 60), C("COD_ITEM_DEST", 60),
                                                 V("QTD_ORI", 0, 3), V("QTD_DEST", 0, 3)};
inline constexpr TRegistro cK220{"K220", cCamposK220};
inline constexpr TCampoRegistro cCamposK230[] = {D("DT_INI_OP"), D("DT_FIN_OP"), C("COD_DOC_OP", 30), C("COD_ITEM", 60),
                                                 V("QTD_ENC", 0, 6)};
inline constexpr TRegistro cK230{"K230", cCamposK230};
inline constexpr TCampoRegistro cCamposK235[] = {D("DT_SAIDA"), C("COD_ITEM", 60), V("QTD", 0, 6), C("COD_INS_SUBST", 60)};
inline constexpr TRegistro cK235{"K235", cCamposK235};
inline constexpr TCampoRegistro cCamposK250[] = {D("DT_PROD"), C("COD_ITEM", 60), V("QTD", 0, 3)};
inline constexpr TRegistro cK250{"K250", cCamposK250};
inline constexpr TCampoRegistro cCamposK255[] = {D("DT_CONS"), C("COD_ITEM", 60), V("QTD", 0, 3), C("COD_INS_SUBST", 60)};
inline constexpr TRegistro cK255{"K255", cCamposK255};
inline constexpr TCampoRegistro cCamposK260[] = {C("COD_OP_OS", 30), C("COD_ITEM", 60), D("DT_SAIDA"), V("QTD_SAIDA", 0, 3),
                                                 D("DT_RET"),         V("QTD_RET", 0, 3)};
inline constexpr TRegistro cK260{"K260", cCamposK260};
inline constexpr TCampoRegistro cCamposK265[] = {C("COD_ITEM", 60), V("QTD_CONS", 0, 3), V("QTD_RET", 0, 3)};
inline constexpr TRegistro cK265{"K265", cCamposK265};
// The corrections are written only when not zero (QtdPositivaK).
inline constexpr TCampoRegistro cCamposK270[] = {D("DT_INI_AP"),     D("DT_FIN_AP"),       C("COD_OP_OS", 30),
                                                 C("COD_ITEM", 60),  V("QTD_COR_POS", 0, 3), V("QTD_COR_NEG", 0, 3),
                                                 C("ORIGEM", 1)};
inline constexpr TRegistro cK270{"K270", cCamposK270};
inline constexpr TCampoRegistro cCamposK275[] = {C("COD_ITEM", 60), V("QTD_COR_POS", 0, 3), V("QTD_COR_NEG", 0, 3),
                                                 C("COD_INS_SUBST", 60)};
inline constexpr TRegistro cK275{"K275", cCamposK275};
inline constexpr TCampoRegistro cCamposK280[] = {D("DT_EST"), C("COD_ITEM", 60), V("QTD_COR_POS", 0, 3), V("QTD_COR_NEG", 0, 3),
                                                 C("IND_EST", 1), C("COD_PART", 60)};
inline constexpr TRegistro cK280{"K280", cCamposK280};

// ---- block 1

// The indicators of the block's registers; the GIAF ones from 2019, IND_REST_RESSARC_COMPL_ICMS from 2020.
inline constexpr TCampoRegistro cCampos1010[] = {
    C("IND_EXP", 1),  C("IND_CCRF", 1),  C("IND_COMB", 1),  C("IND_USINA", 1), C("IND_VA", 1),
    C("IND_EE", 1),   C("IND_CART", 1),  C("IND_FORM", 1),  C("IND_AER", 1),   C("IND_GIAF1", 1),
    C("IND_GIAF3", 1), C("IND_GIAF4", 1), C("IND_REST_RESSARC_COMPL_ICMS", 1)};
inline constexpr TRegistro c1010{"1010", cCampos1010};

inline constexpr TCampoRegistro cCampos1100[] = {C("IND_DOC", 1), C("NRO_DE", 14), D("DT_DE"),      C("NAT_EXP", 1),
                                                 N("NRO_RE", 12), D("DT_RE"),       C("CHC_EMB", 18), D("DT_CHC"),
                                                 D("DT_AVB"),     N("TP_CHC", 2),   N("PAIS", 3)};
inline constexpr TRegistro c1100{"1100", cCampos1100};
inline constexpr TCampoRegistro cCampos1105[] = {C("COD_MOD", 2), C("SERIE", 3), N("NUM_DOC", 9),
                                                 N("CHV_NFE", 44), D("DT_DOC"),  C("COD_ITEM", 60)};
inline constexpr TRegistro c1105{"1105", cCampos1105};
// QTD is written with the decimals the quantity has.
inline constexpr TCampoRegistro cCampos1110[] = {C("COD_PART", 60), C("COD_MOD", 2), C("SER", 4),
                                                 N("NUM_DOC", 9),   D("DT_DOC"),    N("CHV_NFE", 44),
                                                 N("NR_MEMO"),      N("QTD"),       C("UNID", 6)};
inline constexpr TRegistro c1110{"1110", cCampos1110};

// ---- block 9

inline constexpr TCampoRegistro cCampos9900[] = {C("REG_BLC", 4), N("QTD_REG_BLC")};
inline constexpr TRegistro c9900{"9900", cCampos9900};

}  // namespace escrita::efd_icms_ipi
