#pragma once
// The registers of the EFD Contribuições file, one table each: the fields after REG in the order of
// the line, with the kind, width and decimals of the official layout. A writer hands each line's
// values typed (an amount, a rate, a date, a code) and the line base writes them as the table says.
// Registers that share a form share one field list.

#include "core/uLinhaArquivoOficial.h"
#include "export/sped_fiscal/uRegistrosEfdIcmsIpi.h"

namespace escrita::contribuicoes::registros {

using arquivo::C;
using arquivo::D;
using arquivo::M;
using arquivo::N;
using arquivo::TCampoRegistro;
using arquivo::TRegistro;
using arquivo::V;

// A rate of PIS/PASEP or COFINS in percent, of four decimals.
constexpr TCampoRegistro Aliquota(const char* prNome) { return V(prNome, 8, 4); }
// An amount written with only the decimals it has (the assets and real estate registers of block F
// keep the figures their worksheets give).
constexpr TCampoRegistro Curto(const char* prNome) { return V(prNome, 0, 2, arquivo::arMeioAfastado, arquivo::fvCurto); }
// An amount of two decimals rounded half to the even digit (the worksheets of stock, real estate
// costs and deductions round so).
constexpr TCampoRegistro Par(const char* prNome) { return V(prNome, 0, 2, arquivo::arMeioPar); }

// A process cited by a document or a record (A111, C111, D111, F111, I199, I299, I399, P199, 1809...).
inline constexpr TCampoRegistro cCamposProcesso[] = {C("NUM_PROC", 20), C("IND_PROC", 1)};

// ---- block 0: opening, identification and registries

inline constexpr TCampoRegistro cCampos0000[] = {
    N("COD_VER", 3), N("TIPO_ESCRIT", 1), N("IND_SIT_ESP", 1), C("NUM_REC_ANTERIOR", 41), D("DT_INI"),
    D("DT_FIN"),     C("NOME", 100),      N("CNPJ", 14),       C("UF", 2),                N("COD_MUN", 7),
    C("SUFRAMA", 9), N("IND_NAT_PJ", 2),  N("IND_ATIV", 1)};
inline constexpr TRegistro c0000{"0000", cCampos0000};
inline constexpr TCampoRegistro cCampos0035[] = {C("COD_SCP", 14), C("DESC_SCP"), C("INF_COMP")};
inline constexpr TRegistro c0035{"0035", cCampos0035};
inline constexpr TCampoRegistro cCampos0100[] = {C("NOME", 100), N("CPF", 11),     C("CRC", 15),     N("CNPJ", 14),
                                                 N("CEP", 8),    C("END", 60),     C("NUM"),         C("COMPL", 60),
                                                 C("BAIRRO", 60), C("FONE", 11),   C("FAX", 11),     C("EMAIL"),
                                                 N("COD_MUN", 7)};
inline constexpr TRegistro c0100{"0100", cCampos0100};
// IND_REG_CUM from version 003 of the layout.
inline constexpr TCampoRegistro cCampos0110[] = {N("COD_INC_TRIB", 1), N("IND_APRO_CRED", 1), N("COD_TIPO_CONT", 1),
                                                 N("IND_REG_CUM", 1)};
inline constexpr TRegistro c0110{"0110", cCampos0110};
inline constexpr TCampoRegistro cCampos0111[] = {V("REC_BRU_NCUM_TRIB_MI"), V("REC_BRU_NCUM_NT_MI"),
                                                 V("REC_BRU_NCUM_EXP"), V("REC_BRU_CUM"), V("REC_BRU_TOTAL")};
inline constexpr TRegistro c0111{"0111", cCampos0111};
inline constexpr TCampoRegistro cCampos0120[] = {M("MES_REFER"), N("INF_COMP", 1)};
inline constexpr TRegistro c0120{"0120", cCampos0120};
inline constexpr TCampoRegistro cCampos0140[] = {C("COD_EST", 60), C("NOME", 100), N("CNPJ", 14), C("UF", 2),
                                                 C("IE", 14),      N("COD_MUN", 7), C("IM"),       C("SUFRAMA", 9)};
inline constexpr TRegistro c0140{"0140", cCampos0140};
inline constexpr TCampoRegistro cCampos0145[] = {N("COD_INC_TRIB", 1), V("VL_REC_TOT"), V("VL_REC_ATIV"),
                                                 V("VL_REC_DEMAIS_ATIV"), C("INFO_COMPL")};
inline constexpr TRegistro c0145{"0145", cCampos0145};
inline constexpr TCampoRegistro cCampos0150[] = {C("COD_PART", 60), C("NOME", 100), N("COD_PAIS", 5), N("CNPJ", 14),
                                                 N("CPF", 11),      C("IE", 14),    N("COD_MUN", 7),  C("SUFRAMA", 9),
                                                 C("END", 60),      C("NUM"),       C("COMPL", 60),   C("BAIRRO", 60)};
inline constexpr TRegistro c0150{"0150", cCampos0150};
inline constexpr TCampoRegistro cCampos0190[] = {C("UNID", 6), C("DESCR")};
inline constexpr TRegistro c0190{"0190", cCampos0190};
inline constexpr TCampoRegistro cCampos0200[] = {C("COD_ITEM", 60), C("DESCR_ITEM"), C("COD_BARRA"), C("COD_ANT_ITEM", 60),
                                                 C("UNID_INV", 6),  N("TIPO_ITEM", 2), C("COD_NCM", 8), C("EX_IPI", 3),
                                                 N("COD_GEN", 2),   C("COD_LST", 5),  V("ALIQ_ICMS", 6)};
inline constexpr TRegistro c0200{"0200", cCampos0200};
inline constexpr TCampoRegistro cCampos0205[] = {C("DESCR_ANT_ITEM"), D("DT_INI"), D("DT_FIM"), C("COD_ANT_ITEM", 60)};
inline constexpr TRegistro c0205{"0205", cCampos0205};
inline constexpr TCampoRegistro cCampos0206[] = {C("COD_COMB")};
inline constexpr TRegistro c0206{"0206", cCampos0206};
inline constexpr TCampoRegistro cCampos0208[] = {N("COD_TAB", 2), C("COD_GRU", 2), C("MARCA_COM", 60)};
inline constexpr TRegistro c0208{"0208", cCampos0208};
inline constexpr TCampoRegistro cCampos0400[] = {C("COD_NAT", 10), C("DESCR_NAT")};
inline constexpr TRegistro c0400{"0400", cCampos0400};
inline constexpr TCampoRegistro cCampos0450[] = {C("COD_INF", 6), C("TXT")};
inline constexpr TRegistro c0450{"0450", cCampos0450};
inline constexpr TCampoRegistro cCampos0500[] = {D("DT_ALT"),    C("COD_NAT_CC", 2), C("IND_CTA", 1),     N("NIVEL", 5),
                                                 C("COD_CTA", 255), C("NOME_CTA", 60), C("COD_CTA_REF", 60), N("CNPJ_EST", 14)};
inline constexpr TRegistro c0500{"0500", cCampos0500};
inline constexpr TCampoRegistro cCampos0600[] = {D("DT_ALT"), C("COD_CCUS", 255), C("CCUS", 60)};
inline constexpr TRegistro c0600{"0600", cCampos0600};
inline constexpr TCampoRegistro cCampos0900[] = {
    V("REC_TOTAL_BLOCO_A"), V("REC_NRB_BLOCO_A"), V("REC_TOTAL_BLOCO_C"), V("REC_NRB_BLOCO_C"),
    V("REC_TOTAL_BLOCO_D"), V("REC_NRB_BLOCO_D"), V("REC_TOTAL_BLOCO_F"), V("REC_NRB_BLOCO_F"),
    V("REC_TOTAL_BLOCO_I"), V("REC_NRB_BLOCO_I"), V("REC_TOTAL_BLOCO_1"), V("REC_NRB_BLOCO_1"),
    V("REC_TOTAL_PERIODO"), V("REC_TOTAL_NRB_PERIODO")};
inline constexpr TRegistro c0900{"0900", cCampos0900};

// ---- block A: services

inline constexpr TCampoRegistro cCamposEstabelecimento[] = {N("CNPJ", 14)};
inline constexpr TRegistro cA010{"A010", cCamposEstabelecimento};
inline constexpr TCampoRegistro cCamposA100[] = {
    C("IND_OPER", 1), C("IND_EMIT", 1),  C("COD_PART", 60),  C("COD_SIT", 2),     C("SER", 20),
    C("SUB", 20),     C("NUM_DOC", 128), C("CHV_NFSE", 255), D("DT_DOC"),         D("DT_EXE_SERV"),
    V("VL_DOC"),      C("IND_PGTO", 1),  V("VL_DESC"),       V("VL_BC_PIS"),      V("VL_PIS"),
    V("VL_BC_COFINS"), V("VL_COFINS"),   V("VL_PIS_RET"),    V("VL_COFINS_RET"),  V("VL_ISS")};
inline constexpr TRegistro cA100{"A100", cCamposA100};
inline constexpr TCampoRegistro cCamposInformacaoComplementar[] = {C("COD_INF", 6), C("TXT_COMPL")};
inline constexpr TRegistro cA110{"A110", cCamposInformacaoComplementar};
inline constexpr TRegistro cA111{"A111", cCamposProcesso};
inline constexpr TCampoRegistro cCamposA120[] = {V("VL_TOT_SERV"),  V("VL_BC_PIS"),      V("VL_PIS_IMP"),
                                                 D("DT_PAG_PIS"),   V("VL_BC_COFINS"),   V("VL_COFINS_IMP"),
                                                 D("DT_PAG_COFINS"), C("LOC_EXE_SERV", 1)};
inline constexpr TRegistro cA120{"A120", cCamposA120};
inline constexpr TCampoRegistro cCamposA170[] = {
    N("NUM_ITEM", 3),    C("COD_ITEM", 60), C("DESCR_COMPL"),       V("VL_ITEM"),        V("VL_DESC"),
    C("NAT_BC_CRED", 2), C("IND_ORIG_CRED", 1), N("CST_PIS", 2),    V("VL_BC_PIS"),      Aliquota("ALIQ_PIS"),
    V("VL_PIS"),         N("CST_COFINS", 2), V("VL_BC_COFINS"),     Aliquota("ALIQ_COFINS"), V("VL_COFINS"),
    C("COD_CTA", 255),   C("COD_CCUS", 255)};
inline constexpr TRegistro cA170{"A170", cCamposA170};

// ---- block D: transport and communication services

inline constexpr TRegistro cD010{"D010", cCamposEstabelecimento};
inline constexpr TCampoRegistro cCamposD100[] = {
    C("IND_OPER", 1),  C("IND_EMIT", 1),    C("COD_PART", 60), C("COD_MOD", 2),    C("COD_SIT", 2),
    C("SER", 4),       C("SUB", 3),         N("NUM_DOC", 9),   N("CHV_CTE", 44),   D("DT_DOC"),
    D("DT_A_P"),       N("TP_CT-e", 1),     N("CHV_CTE_REF", 44), V("VL_DOC"),     V("VL_DESC"),
    C("IND_FRT", 1),   V("VL_SERV"),        V("VL_BC_ICMS"),   V("VL_ICMS"),       V("VL_NT"),
    C("COD_INF", 6),   C("COD_CTA", 255)};
inline constexpr TRegistro cD100{"D100", cCamposD100};
// The PIS/PASEP and the COFINS of a freight document (D101, D105).
inline constexpr TCampoRegistro cCamposTributoFrete[] = {C("IND_NAT_FRT", 1), V("VL_ITEM"), N("CST", 2),
                                                         C("NAT_BC_CRED", 2), V("VL_BC"),   Aliquota("ALIQ"),
                                                         V("VL"),             C("COD_CTA", 255)};
inline constexpr TRegistro cD101{"D101", cCamposTributoFrete};
inline constexpr TRegistro cD105{"D105", cCamposTributoFrete};
inline constexpr TRegistro cD111{"D111", cCamposProcesso};
inline constexpr TCampoRegistro cCamposD200[] = {C("COD_MOD", 2),     C("COD_SIT", 2),     C("SER", 4), C("SUB", 3),
                                                 N("NUM_DOC_INI", 9), N("NUM_DOC_FIN", 9), N("CFOP", 4), D("DT_REF"),
                                                 V("VL_DOC"),         V("VL_DESC")};
inline constexpr TRegistro cD200{"D200", cCamposD200};
// The PIS/PASEP or the COFINS of a consolidation of documents (C601, C605, D201, D205).
inline constexpr TCampoRegistro cCamposTributoConsolidado[] = {N("CST", 2),       V("VL_ITEM"), V("VL_BC"),
                                                               Aliquota("ALIQ"), V("VL"),      C("COD_CTA", 255)};
inline constexpr TRegistro cD201{"D201", cCamposTributoConsolidado};
inline constexpr TRegistro cD205{"D205", cCamposTributoConsolidado};
inline constexpr TRegistro cD209{"D209", cCamposProcesso};
inline constexpr TCampoRegistro cCamposD350[] = {
    C("COD_MOD", 2),      C("ECF_MOD", 20),  C("ECF_FAB", 21),      D("DT_DOC"),          N("CRO", 3),
    N("CRZ", 6),          N("NUM_COO_FIN", 6), V("GT_FIN"),         V("VL_BRT"),          N("CST_PIS", 2),
    V("VL_BC_PIS"),       Aliquota("ALIQ_PIS"), V("QUANT_BC_PIS", 0, 3), Aliquota("ALIQ_PIS_QUANT"), V("VL_PIS"),
    N("CST_COFINS", 2),   V("VL_BC_COFINS"), Aliquota("ALIQ_COFINS"), V("QUANT_BC_COFINS", 0, 3),
    Aliquota("ALIQ_COFINS_QUANT"), V("VL_COFINS"), C("COD_CTA", 255)};
inline constexpr TRegistro cD350{"D350", cCamposD350};
// The passenger tickets of a day summed by model, series, CFOP, situations and rates.
inline constexpr TCampoRegistro cCamposD300[] = {
    C("COD_MOD", 2),      C("SER", 4),           N("SUB", 3),          N("NUM_DOC_INI", 6), N("NUM_DOC_FIN", 6),
    N("CFOP", 4),         D("DT_REF"),           V("VL_DOC"),          V("VL_DESC"),        N("CST_PIS", 2),
    V("VL_BC_PIS"),       Aliquota("ALIQ_PIS"),  V("VL_PIS"),          N("CST_COFINS", 2),  V("VL_BC_COFINS"),
    Aliquota("ALIQ_COFINS"), V("VL_COFINS"),     C("COD_CTA", 255)};
inline constexpr TRegistro cD300{"D300", cCamposD300};
// CHV_DOCe from April 2025.
inline constexpr TCampoRegistro cCamposD500[] = {
    C("IND_OPER", 1), C("IND_EMIT", 1),   C("COD_PART", 60), C("COD_MOD", 2),   C("COD_SIT", 2),
    C("SER", 4),      C("SUB", 3),        N("NUM_DOC", 9),   D("DT_DOC"),       D("DT_A_P"),
    V("VL_DOC"),      V("VL_DESC"),       V("VL_SERV"),      V("VL_SERV_NT"),   V("VL_TERC"),
    V("VL_DA"),       V("VL_BC_ICMS"),    V("VL_ICMS"),      C("COD_INF", 6),   V("VL_PIS"),
    V("VL_COFINS"),   N("CHV_DOCe", 44)};
inline constexpr TRegistro cD500{"D500", cCamposD500};
// The PIS/PASEP or the COFINS of an item with the nature of its credit base (C501, C505, D501, D505).
inline constexpr TCampoRegistro cCamposTributoComNatureza[] = {N("CST", 2),       V("VL_ITEM"), C("NAT_BC_CRED", 2),
                                                               V("VL_BC"),        Aliquota("ALIQ"), V("VL"),
                                                               C("COD_CTA", 255)};
inline constexpr TRegistro cD501{"D501", cCamposTributoComNatureza};
inline constexpr TRegistro cD505{"D505", cCamposTributoComNatureza};
inline constexpr TRegistro cD509{"D509", cCamposProcesso};
inline constexpr TCampoRegistro cCamposD600[] = {
    C("COD_MOD", 2),    N("COD_MUN", 7),  C("SER", 4),        N("SUB", 3),       N("IND_REC", 1),  N("QTD_CONS"),
    D("DT_DOC_INI"),    D("DT_DOC_FIN"),  V("VL_DOC"),        V("VL_DESC"),      V("VL_SERV"),     V("VL_SERV_NT"),
    V("VL_TERC"),       V("VL_DA"),       V("VL_BC_ICMS"),    V("VL_ICMS"),      V("VL_PIS"),      V("VL_COFINS")};
inline constexpr TRegistro cD600{"D600", cCamposD600};
// The PIS/PASEP and the COFINS of a consolidation of communication documents (D601, D605).
inline constexpr TCampoRegistro cCamposTributoConsolidacaoComunicacao[] = {
    C("COD_CLASS", 4), V("VL_ITEM"), V("VL_DESC"), N("CST", 2), V("VL_BC"), Aliquota("ALIQ"), V("VL"), C("COD_CTA", 255)};
inline constexpr TRegistro cD601{"D601", cCamposTributoConsolidacaoComunicacao};
inline constexpr TRegistro cD605{"D605", cCamposTributoConsolidacaoComunicacao};
inline constexpr TRegistro cD609{"D609", cCamposProcesso};

// ---- block C: goods and utility documents (the notes, their items and the CF-e SAT sums are
// written here from the values the database's block C procedure hands over)

// The note is the same register in both EFD files: its fields are the EFD ICMS/IPI's.
inline constexpr TRegistro cC100{"C100", efd_icms_ipi::cCamposC100};
inline constexpr TCampoRegistro cCamposC110[] = {C("COD_INF", 6), C("TXT_COMPL")};
inline constexpr TRegistro cC110{"C110", cCamposC110};
inline constexpr TRegistro cC111{"C111", cCamposProcesso};
inline constexpr TCampoRegistro cCamposC120[] = {C("COD_DOC_IMP", 1), C("NUM_DOC_IMP", 10), V("VL_PIS_IMP"),
                                                 V("VL_COFINS_IMP"), C("NUM_ACDRAW", 20)};
inline constexpr TRegistro cC120{"C120", cCamposC120};
// An NFC-e's product lines summed by CFOP, situations and rates.
inline constexpr TCampoRegistro cCamposC175[] = {
    N("CFOP", 4),          V("VL_OPR"),           V("VL_DESC"),            N("CST_PIS", 2),
    V("VL_BC_PIS"),        Aliquota("ALIQ_PIS"),  V("QUANT_BC_PIS", 0, 3), Aliquota("ALIQ_PIS_QUANT"),
    V("VL_PIS"),           N("CST_COFINS", 2),    V("VL_BC_COFINS"),       Aliquota("ALIQ_COFINS"),
    V("QUANT_BC_COFINS", 0, 3), Aliquota("ALIQ_COFINS_QUANT"), V("VL_COFINS"), C("COD_CTA", 255),
    C("INFO_COMPL")};
inline constexpr TRegistro cC175{"C175", cCamposC175};
// The CF-e SAT of an equipment and day (C860) and their items summed (C870).
inline constexpr TCampoRegistro cCamposC860[] = {C("COD_MOD", 2), C("NR_SAT", 9), D("DT_DOC"), N("DOC_INI", 6),
                                                 N("DOC_FIM", 6)};
inline constexpr TRegistro cC860{"C860", cCamposC860};
inline constexpr TCampoRegistro cCamposC870[] = {
    C("COD_ITEM", 60), N("CFOP", 4),      V("VL_ITEM"),     V("VL_DESC"),      N("CST_PIS", 2),
    V("VL_BC_PIS"),    Aliquota("ALIQ_PIS"), V("VL_PIS"),   N("CST_COFINS", 2), V("VL_BC_COFINS"),
    Aliquota("ALIQ_COFINS"), V("VL_COFINS"), C("COD_CTA", 255)};
inline constexpr TRegistro cC870{"C870", cCamposC870};
// The item of a goods document.
inline constexpr TCampoRegistro cCamposC170[] = {
    N("NUM_ITEM", 3),      C("COD_ITEM", 60),     C("DESCR_COMPL"),      V("QTD", 0, 5),
    C("UNID", 6),          V("VL_ITEM"),          V("VL_DESC"),          N("IND_MOV", 1),
    N("CST_ICMS", 3),      N("CFOP", 4),          C("COD_NAT", 10),      V("VL_BC_ICMS"),
    V("ALIQ_ICMS", 6),     V("VL_ICMS"),          V("VL_BC_ICMS_ST"),    V("ALIQ_ST", 6),
    V("VL_ICMS_ST"),       N("IND_APUR", 1),      N("CST_IPI", 2),       C("COD_ENQ", 3),
    V("VL_BC_IPI"),        V("ALIQ_IPI", 6),      V("VL_IPI"),           N("CST_PIS", 2),
    V("VL_BC_PIS"),        Aliquota("ALIQ_PIS"),  V("QUANT_BC_PIS", 0, 3), Aliquota("ALIQ_PIS_QUANT"),
    V("VL_PIS"),           N("CST_COFINS", 2),    V("VL_BC_COFINS"),     Aliquota("ALIQ_COFINS"),
    V("QUANT_BC_COFINS", 0, 3), Aliquota("ALIQ_COFINS_QUANT"), V("VL_COFINS"), C("COD_CTA", 255)};
inline constexpr TRegistro cC170{"C170", cCamposC170};
inline constexpr TCampoRegistro cCamposC010[] = {N("CNPJ", 14), N("IND_ESCRI", 1)};
inline constexpr TRegistro cC010{"C010", cCamposC010};
inline constexpr TCampoRegistro cCamposC380[] = {C("COD_MOD", 2),     D("DT_DOC_INI"),     D("DT_DOC_FIN"),
                                                 N("NUM_DOC_INI", 6), N("NUM_DOC_FIN", 6), V("VL_DOC"),
                                                 V("VL_DOC_CANC")};
inline constexpr TRegistro cC380{"C380", cCamposC380};
// The PIS/PASEP or the COFINS of an item of a consolidation by rate or by quantity (C381, C385,
// C481, C485 with the item after the value).
inline constexpr TCampoRegistro cCamposTributoItem[] = {N("CST", 2),      C("COD_ITEM", 60), V("VL_ITEM"),
                                                        V("VL_BC"),       Aliquota("ALIQ"),  V("QUANT_BC", 0, 3),
                                                        Aliquota("ALIQ_QUANT"), V("VL"),     C("COD_CTA", 255)};
inline constexpr TRegistro cC381{"C381", cCamposTributoItem};
inline constexpr TRegistro cC385{"C385", cCamposTributoItem};
inline constexpr TCampoRegistro cCamposC395[] = {C("COD_MOD", 2), C("COD_PART", 60), C("SER", 3), C("SUB_SER", 3),
                                                 C("NUM_DOC", 6), D("DT_DOC"),       V("VL_DOC")};
inline constexpr TRegistro cC395{"C395", cCamposC395};
inline constexpr TCampoRegistro cCamposC396[] = {
    C("COD_ITEM", 60), V("VL_ITEM"),   V("VL_DESC"),       C("NAT_BC_CRED", 2), N("CST_PIS", 2),
    V("VL_BC_PIS"),    Aliquota("ALIQ_PIS"), V("VL_PIS"),  N("CST_COFINS", 2),  V("VL_BC_COFINS"),
    Aliquota("ALIQ_COFINS"), V("VL_COFINS"), C("COD_CTA", 255)};
inline constexpr TRegistro cC396{"C396", cCamposC396};
inline constexpr TCampoRegistro cCamposC400[] = {C("COD_MOD", 2), C("ECF_MOD", 20), C("ECF_FAB", 21), N("ECF_CX", 3)};
inline constexpr TRegistro cC400{"C400", cCamposC400};
inline constexpr TCampoRegistro cCamposC405[] = {D("DT_DOC"),         N("CRO", 3),  N("CRZ", 6),
                                                 N("NUM_COO_FIN", 6), V("GT_FIN"),  V("VL_BRT")};
inline constexpr TRegistro cC405{"C405", cCamposC405};
inline constexpr TCampoRegistro cCamposTributoReducaoZ[] = {N("CST", 2),       V("VL_ITEM"),          V("VL_BC"),
                                                            Aliquota("ALIQ"),  V("QUANT_BC", 0, 3),   Aliquota("ALIQ_QUANT"),
                                                            V("VL"),           C("COD_ITEM", 60),     C("COD_CTA", 255)};
inline constexpr TRegistro cC481{"C481", cCamposTributoReducaoZ};
inline constexpr TRegistro cC485{"C485", cCamposTributoReducaoZ};
inline constexpr TRegistro cC489{"C489", cCamposProcesso};
// CHV_DOCe from 2020.
inline constexpr TCampoRegistro cCamposC500[] = {
    C("COD_PART", 60), C("COD_MOD", 2), C("COD_SIT", 2), C("SER", 4),     N("SUB", 3),   N("NUM_DOC", 9),
    D("DT_DOC"),       D("DT_ENT"),     V("VL_DOC"),     V("VL_ICMS"),    C("COD_INF", 6), V("VL_PIS"),
    V("VL_COFINS"),    N("CHV_DOCe", 44)};
inline constexpr TRegistro cC500{"C500", cCamposC500};
inline constexpr TRegistro cC501{"C501", cCamposTributoComNatureza};
inline constexpr TRegistro cC505{"C505", cCamposTributoComNatureza};
inline constexpr TRegistro cC509{"C509", cCamposProcesso};
inline constexpr TCampoRegistro cCamposC600[] = {
    C("COD_MOD", 2),    N("COD_MUN", 7),  C("SER", 4),       N("SUB", 3),       N("COD_CONS", 2),  N("QTD_CONS"),
    N("QTD_CANC"),      D("DT_DOC"),      V("VL_DOC"),       V("VL_DESC"),      V("CONS"),         V("VL_FORN"),
    V("VL_SERV_NT"),    V("VL_TERC"),     V("VL_DA"),        V("VL_BC_ICMS"),   V("VL_ICMS"),      V("VL_BC_ICMS_ST"),
    V("VL_ICMS_ST"),    V("VL_PIS"),      V("VL_COFINS")};
inline constexpr TRegistro cC600{"C600", cCamposC600};
inline constexpr TRegistro cC601{"C601", cCamposTributoConsolidado};
inline constexpr TRegistro cC605{"C605", cCamposTributoConsolidado};
inline constexpr TRegistro cC609{"C609", cCamposProcesso};

// ---- block F: other documents and operations

inline constexpr TRegistro cF010{"F010", cCamposEstabelecimento};
inline constexpr TCampoRegistro cCamposF100[] = {
    N("IND_OPER", 1),    C("COD_PART", 60),      C("COD_ITEM", 60),  D("DT_OPER"),         V("VL_OPER"),
    N("CST_PIS", 2),     V("VL_BC_PIS"),         Aliquota("ALIQ_PIS"), V("VL_PIS"),        N("CST_COFINS", 2),
    V("VL_BC_COFINS"),   Aliquota("ALIQ_COFINS"), V("VL_COFINS"),    C("NAT_BC_CRED", 2),  C("IND_ORIG_CRED", 1),
    C("COD_CTA", 255),   C("COD_CCUS", 255),     C("DESC_DOC_OPER")};
inline constexpr TRegistro cF100{"F100", cCamposF100};
inline constexpr TRegistro cF111{"F111", cCamposProcesso};
inline constexpr TCampoRegistro cCamposF120[] = {
    C("NAT_BC_CRED", 2),   N("IDENT_BEM_IMOB", 2), C("IND_ORIG_CRED", 1),    N("IND_UTIL_BEM_IMOB", 1),
    Curto("VL_OPER_DEP"),  Curto("PARC_OPER_NAO_BC_CRED"), N("CST_PIS", 2),  Curto("VL_BC_PIS"),
    Curto("ALIQ_PIS"),     Curto("VL_PIS"),        N("CST_COFINS", 2),       Curto("VL_BC_COFINS"),
    Curto("ALIQ_COFINS"),  Curto("VL_COFINS"),     C("COD_CTA", 255),        C("COD_CCUS", 255),
    C("DESC_BEM_IMOB")};
inline constexpr TRegistro cF120{"F120", cCamposF120};
inline constexpr TCampoRegistro cCamposF130[] = {
    C("NAT_BC_CRED", 2),    N("IDENT_BEM_IMOB", 2), C("IND_ORIG_CRED", 1), N("IND_UTIL_BEM_IMOB", 1),
    M("MES_OPER_AQUIS"),    Curto("VL_OPER_AQUIS"), Curto("PARC_OPER_NAO_BC_CRED"), Curto("VL_BC_CRED"),
    N("IND_NR_PARC", 1),    N("CST_PIS", 2),        Curto("VL_BC_PIS"),    Curto("ALIQ_PIS"),
    Curto("VL_PIS"),        N("CST_COFINS", 2),     Curto("VL_BC_COFINS"), Curto("ALIQ_COFINS"),
    Curto("VL_COFINS"),     C("COD_CTA", 255),      C("COD_CCUS", 255),    C("DESC_BEM_IMOB")};
inline constexpr TRegistro cF130{"F130", cCamposF130};
inline constexpr TCampoRegistro cCamposF150[] = {
    C("NAT_BC_CRED", 2), Par("VL_TOT_EST"),   Par("EST_IMP"),       Par("VL_BC_EST"),   Par("VL_BC_MEN_EST"),
    N("CST_PIS", 2),     Aliquota("ALIQ_PIS"), Par("VL_CRED_PIS"),  N("CST_COFINS", 2), Aliquota("ALIQ_COFINS"),
    Par("VL_CRED_COFINS"), C("DESC_EST", 100), C("COD_CTA", 255)};
inline constexpr TRegistro cF150{"F150", cCamposF150};
inline constexpr TCampoRegistro cCamposF200[] = {
    N("IND_OPER", 2),       N("UNID_IMOB", 2),    C("IDENT_EMP"),       C("DESC_UNID_IMOB", 90), C("NUM_CONT", 90),
    C("CPF_CNPJ_ADQU", 14), D("DT_OPER"),         Curto("VL_TOT_VEND"), Curto("VL_REC_ACUM"),   Curto("VL_TOT_REC"),
    N("CST_PIS", 2),        Curto("VL_BC_PIS"),   Curto("ALIQ_PIS"),    Curto("VL_PIS"),        N("CST_COFINS", 2),
    Curto("VL_BC_COFINS"),  Curto("ALIQ_COFINS"), Curto("VL_COFINS"),   Par("PERC_REC_RECEB"),  N("IND_NAT_EMP", 1),
    C("INF_COMP", 90)};
inline constexpr TRegistro cF200{"F200", cCamposF200};
inline constexpr TCampoRegistro cCamposF205[] = {
    Par("VL_CUS_INC_ACUM_ANT"),   Par("VL_CUS_INC_PER_ESC"),  Par("VL_CUS_INC_ACUM"),    Par("VL_EXC_BC_CUS_INC_ACUM"),
    Par("VL_BC_CUS_INC"),         N("CST_PIS", 2),            Aliquota("ALIQ_PIS"),      Par("VL_CRED_PIS_ACUM"),
    Par("VL_CRED_PIS_DESC_ANT"),  Par("VL_CRED_PIS_DESC"),    Par("VL_CRED_PIS_DESC_FUT"), N("CST_COFINS", 2),
    Aliquota("ALIQ_COFINS"),      Par("VL_CRED_COFINS_ACUM"), Par("VL_CRED_COFINS_DESC_ANT"), Par("VL_CRED_COFINS_DESC"),
    Par("VL_CRED_COFINS_DESC_FUT")};
inline constexpr TRegistro cF205{"F205", cCamposF205};
inline constexpr TCampoRegistro cCamposF210[] = {Par("VL_CUS_ORC"), Par("VL_EXC"), Par("VL_CUS_ORC_AJU"),
                                                 Par("VL_BC_CRED"), N("CST_PIS", 2), Aliquota("ALIQ_PIS"),
                                                 Par("VL_CRED_PIS_UTIL"), N("CST_COFINS", 2), Aliquota("ALIQ_COFINS"),
                                                 Par("VL_CRED_COFINS_UTIL")};
inline constexpr TRegistro cF210{"F210", cCamposF210};
inline constexpr TRegistro cF211{"F211", cCamposProcesso};
inline constexpr TCampoRegistro cCamposF500[] = {
    V("VL_REC_CAIXA"),   N("CST_PIS", 2),     V("VL_DESC_PIS"), V("VL_BC_PIS"),     Aliquota("ALIQ_PIS"),
    V("VL_PIS"),         N("CST_COFINS", 2),  V("VL_DESC_COFINS"), V("VL_BC_COFINS"), Aliquota("ALIQ_COFINS"),
    V("VL_COFINS"),      C("COD_MOD", 2),     N("CFOP", 4),     C("COD_CTA", 255),  C("INFO_COMPL")};
inline constexpr TRegistro cF500{"F500", cCamposF500};
inline constexpr TCampoRegistro cCamposF525[] = {V("VL_REC"),      C("IND_REC", 2),  C("CNPJ_CPF", 14), C("NUM_DOC", 60),
                                                 C("COD_ITEM", 60), V("VL_REC_DET"), N("CST_PIS", 2),   N("CST_COFINS", 2),
                                                 C("INFO_COMPL"),  C("COD_CTA", 255)};
inline constexpr TRegistro cF525{"F525", cCamposF525};
inline constexpr TCampoRegistro cCamposF550[] = {
    V("VL_REC_COMP"),    N("CST_PIS", 2),     V("VL_DESC_PIS"), V("VL_BC_PIS"),     Aliquota("ALIQ_PIS"),
    V("VL_PIS"),         N("CST_COFINS", 2),  V("VL_DESC_COFINS"), V("VL_BC_COFINS"), Aliquota("ALIQ_COFINS"),
    V("VL_COFINS"),      C("COD_MOD", 2),     N("CFOP", 4),     C("COD_CTA", 255),  C("INFO_COMPL")};
inline constexpr TRegistro cF550{"F550", cCamposF550};
inline constexpr TCampoRegistro cCamposF600[] = {N("IND_NAT_RET", 2), D("DT_RET"),         V("VL_BC_RET"), V("VL_RET"),
                                                 C("COD_REC", 4),     N("IND_NAT_REC", 1), N("CNPJ", 14),  V("VL_RET_PIS"),
                                                 V("VL_RET_COFINS"),  N("IND_DEC", 1)};
inline constexpr TRegistro cF600{"F600", cCamposF600};
inline constexpr TCampoRegistro cCamposF700[] = {N("IND_ORI_DED", 2), N("IND_NAT_DED", 1), Par("VL_DED_PIS"),
                                                 Par("VL_DED_COFINS"), Par("VL_BC_OPER"),  N("CNPJ", 14),
                                                 C("INF_COMP", 90)};
inline constexpr TRegistro cF700{"F700", cCamposF700};

// ---- block I: financial institutions

inline constexpr TCampoRegistro cCamposI010[] = {N("CNPJ", 14), N("IND_ATIV", 2), C("INFO_COMPL")};
inline constexpr TRegistro cI010{"I010", cCamposI010};
// The rates of block I are in percent of two decimals.
inline constexpr TCampoRegistro cCamposI100[] = {
    V("VL_REC"),     N("CST_PIS_COFINS", 2), V("VL_TOT_DED_GER"), V("VL_TOT_DED_ESP"), V("VL_BC_PIS"),
    V("ALIQ_PIS", 8), V("VL_PIS"),           V("VL_BC_COFINS"),   V("ALIQ_COFINS", 8), V("VL_COFINS"),
    C("INFO_COMPL")};
inline constexpr TRegistro cI100{"I100", cCamposI100};
inline constexpr TRegistro cI199{"I199", cCamposProcesso};
inline constexpr TCampoRegistro cCamposI200[] = {N("NUM_CAMPO", 2), N("COD_DET", 5), V("VL_DET"), C("COD_CTA", 255),
                                                 C("INFO_COMPL")};
inline constexpr TRegistro cI200{"I200", cCamposI200};
inline constexpr TRegistro cI299{"I299", cCamposProcesso};
inline constexpr TCampoRegistro cCamposI300[] = {C("COD_COMP", 60), V("VL_COMP"), C("COD_CTA", 255), C("INFO_COMPL")};
inline constexpr TRegistro cI300{"I300", cCamposI300};
inline constexpr TRegistro cI399{"I399", cCamposProcesso};

// ---- block M: assessment of the contributions and credits (PIS/PASEP in M1xx to M4xx, COFINS
// in M5xx to M8xx, of the same forms)

// A credit of the period (M100, M500).
inline constexpr TCampoRegistro cCamposCredito[] = {
    C("COD_CRED", 3),   N("IND_CRED_ORI", 1), V("VL_BC_CRED"),    Aliquota("ALIQ"),   V("QUANT_BC", 0, 3),
    Aliquota("ALIQ_QUANT"), V("VL_CRED"),     V("VL_AJUS_ACRES"), V("VL_AJUS_REDUC"), V("VL_CRED_DIF"),
    V("VL_CRED_DISP"),  N("IND_DESC_CRED", 1), V("VL_CRED_DESC"), V("SLD_CRED")};
inline constexpr TRegistro cM100{"M100", cCamposCredito};
inline constexpr TRegistro cM500{"M500", cCamposCredito};
// The detail of a credit's base (M105, M505); the quantities with the layout's three decimals.
inline constexpr TCampoRegistro cCamposBaseCredito[] = {
    C("NAT_BC_CRED", 2), N("CST", 2),      V("VL_BC_TOT"),    V("VL_BC_CUM"),    V("VL_BC_NC"),
    V("VL_BC"),          V("QUANT_BC_TOT", 0, 3), V("QUANT_BC", 0, 3), C("DESC_CRED", 60)};
inline constexpr TRegistro cM105{"M105", cCamposBaseCredito};
inline constexpr TRegistro cM505{"M505", cCamposBaseCredito};
// An adjustment of a credit or of a contribution (M110, M510, M220, M620).
inline constexpr TCampoRegistro cCamposAjuste[] = {N("IND_AJ", 1), V("VL_AJ"),     C("COD_AJ", 2),
                                                   C("NUM_DOC"),   C("DESCR_AJ"), D("DT_REF")};
inline constexpr TRegistro cM110{"M110", cCamposAjuste};
inline constexpr TRegistro cM510{"M510", cCamposAjuste};
inline constexpr TRegistro cM220{"M220", cCamposAjuste};
inline constexpr TRegistro cM620{"M620", cCamposAjuste};
// The detail of an adjustment (M115, M515, M225, M625).
inline constexpr TCampoRegistro cCamposDetalheAjuste[] = {V("DET_VALOR_AJ"), N("CST", 2),      V("DET_BC_CRED"),
                                                          Aliquota("DET_ALIQ"), D("DT_OPER_AJ"), C("DESC_AJ"),
                                                          C("COD_CTA", 255), C("INFO_COMPL")};
inline constexpr TRegistro cM115{"M115", cCamposDetalheAjuste};
inline constexpr TRegistro cM515{"M515", cCamposDetalheAjuste};
inline constexpr TRegistro cM225{"M225", cCamposDetalheAjuste};
inline constexpr TRegistro cM625{"M625", cCamposDetalheAjuste};
// The contribution of the period (M200, M600).
inline constexpr TCampoRegistro cCamposContribuicao[] = {
    V("VL_TOT_CONT_NC_PER"), V("VL_TOT_CRED_DESC"), V("VL_TOT_CRED_DESC_ANT"), V("VL_TOT_CONT_NC_DEV"),
    V("VL_RET_NC"),          V("VL_OUT_DED_NC"),    V("VL_CONT_NC_REC"),       V("VL_TOT_CONT_CUM_PER"),
    V("VL_RET_CUM"),         V("VL_OUT_DED_CUM"),   V("VL_CONT_CUM_REC"),      V("VL_TOT_CONT_REC")};
inline constexpr TRegistro cM200{"M200", cCamposContribuicao};
inline constexpr TRegistro cM600{"M600", cCamposContribuicao};
// The contribution payable by revenue code (M205, M605).
inline constexpr TCampoRegistro cCamposContribuicaoRecolher[] = {N("NUM_CAMPO", 2), C("COD_REC", 6), V("VL_DEBITO")};
inline constexpr TRegistro cM205{"M205", cCamposContribuicaoRecolher};
inline constexpr TRegistro cM605{"M605", cCamposContribuicaoRecolher};
// The contribution by kind (M210, M610): from 2019 with the adjustments of the base after VL_BC_CONT.
inline constexpr TCampoRegistro cCamposDetalheContribuicao[] = {
    C("COD_CONT", 2),         V("VL_REC_BRT"),      V("VL_BC_CONT"),      V("VL_AJUS_ACRES_BC"),
    V("VL_AJUS_REDUC_BC"),    V("VL_BC_CONT_AJUS"), Aliquota("ALIQ"),     V("QUANT_BC", 0, 3),
    Aliquota("ALIQ_QUANT"),   V("VL_CONT_APUR"),    V("VL_AJUS_ACRES"),   V("VL_AJUS_REDUC"),
    V("VL_CONT_DIFER"),       V("VL_CONT_DIFER_ANT"), V("VL_CONT_PER")};
inline constexpr TRegistro cM210{"M210", cCamposDetalheContribuicao};
inline constexpr TRegistro cM610{"M610", cCamposDetalheContribuicao};
inline constexpr TCampoRegistro cCamposDetalheContribuicaoAte2018[] = {
    C("COD_CONT", 2),       V("VL_REC_BRT"),    V("VL_BC_CONT"),    Aliquota("ALIQ"),
    V("QUANT_BC", 0, 3),    Aliquota("ALIQ_QUANT"), V("VL_CONT_APUR"), V("VL_AJUS_ACRES"),
    V("VL_AJUS_REDUC"),     V("VL_CONT_DIFER"), V("VL_CONT_DIFER_ANT"), V("VL_CONT_PER")};
inline constexpr TRegistro cM210Ate2018{"M210", cCamposDetalheContribuicaoAte2018};
inline constexpr TRegistro cM610Ate2018{"M610", cCamposDetalheContribuicaoAte2018};
// The cooperatives' exclusions (M211, M611).
inline constexpr TCampoRegistro cCamposCooperativa[] = {N("IND_TIP_COOP", 2), V("VL_BC_CONT_ANT_EXC_COOP"),
                                                        V("VL_EXC_COOP_GER"), V("VL_EXC_ESP_COOP"), V("VL_BC_CONT")};
inline constexpr TRegistro cM211{"M211", cCamposCooperativa};
inline constexpr TRegistro cM611{"M611", cCamposCooperativa};
// An adjustment of the contribution's base (M215, M615).
inline constexpr TCampoRegistro cCamposAjusteBase[] = {N("IND_AJ_BC", 1), V("VL_AJ_BC"),    C("COD_AJ_BC", 2),
                                                       C("NUM_DOC"),      C("DESCR_AJ_BC"), D("DT_REF"),
                                                       C("COD_CTA", 255), N("CNPJ", 14),    C("INFO_COMPL")};
inline constexpr TRegistro cM215{"M215", cCamposAjusteBase};
inline constexpr TRegistro cM615{"M615", cCamposAjusteBase};
// The deferral of sales to public bodies (M230, M630).
inline constexpr TCampoRegistro cCamposDiferimento[] = {N("CNPJ", 14),     V("VL_VEND"),    V("VL_NAO_RECEB"),
                                                        V("VL_CONT_DIF"), V("VL_CRED_DIF"), C("COD_CRED", 3)};
inline constexpr TRegistro cM230{"M230", cCamposDiferimento};
inline constexpr TRegistro cM630{"M630", cCamposDiferimento};
// The deferred contribution of earlier periods (M300, M700).
inline constexpr TCampoRegistro cCamposDiferidoAnterior[] = {C("COD_CONT", 2), V("VL_CONT_APUR_DIFER"),
                                                             C("NAT_CRED_DESC", 2), V("VL_CRED_DESC_DIFER"),
                                                             V("VL_CONT_DIFER_ANT"), M("PER_APUR"), D("DT_RECEB")};
inline constexpr TRegistro cM300{"M300", cCamposDiferidoAnterior};
inline constexpr TRegistro cM700{"M700", cCamposDiferidoAnterior};
// The PIS/PASEP on the payroll; its rate is written with two decimals.
inline constexpr TCampoRegistro cCamposM350[] = {V("VL_TOT_FOL"), V("VL_EXC_BC"), V("VL_TOT_BC"), V("ALIQ_PIS_FOL", 5),
                                                 V("VL_TOT_CONT_FOL")};
inline constexpr TRegistro cM350{"M350", cCamposM350};
// The revenue without contribution (M400, M800) and its natures (M410, M810).
inline constexpr TCampoRegistro cCamposReceitaIsenta[] = {N("CST", 2), V("VL_TOT_REC"), C("COD_CTA", 255),
                                                          C("DESC_COMPL")};
inline constexpr TRegistro cM400{"M400", cCamposReceitaIsenta};
inline constexpr TRegistro cM800{"M800", cCamposReceitaIsenta};
inline constexpr TCampoRegistro cCamposNaturezaReceita[] = {C("NAT_REC", 3), V("VL_REC"), C("COD_CTA", 255),
                                                            C("DESC_COMPL")};
inline constexpr TRegistro cM410{"M410", cCamposNaturezaReceita};
inline constexpr TRegistro cM810{"M810", cCamposNaturezaReceita};

// ---- block P: the social security contribution on gross revenue

inline constexpr TRegistro cP010{"P010", cCamposEstabelecimento};
inline constexpr TCampoRegistro cCamposP100[] = {D("DT_INI"),        D("DT_FIN"), V("VL_REC_TOT_EST"), C("COD_ATIV_ECON", 8),
                                                 V("VL_REC_ATIV_ESTAB"), V("VL_EXC"), V("VL_BC_CONT"),  Aliquota("ALIQ_CONT"),
                                                 V("VL_CONT_APU"),   C("COD_CTA", 255), C("INFO_COMPL")};
inline constexpr TRegistro cP100{"P100", cCamposP100};
inline constexpr TCampoRegistro cCamposP200[] = {M("PER_REF"),         V("VL_TOT_CONT_APU"), V("VL_TOT_AJ_REDUC"),
                                                 V("VL_TOT_AJ_ACRES"), V("VL_TOT_CONT_DEV"), C("COD_REC", 6)};
inline constexpr TRegistro cP200{"P200", cCamposP200};
inline constexpr TCampoRegistro cCamposP210[] = {C("IND_AJ", 1), V("VL_AJ"), C("COD_AJ", 2), C("NUM_DOC"),
                                                 C("DESCR_AJ"), D("DT_REF")};
inline constexpr TRegistro cP210{"P210", cCamposP210};

// ---- block 1: complements

inline constexpr TCampoRegistro cCampos1010[] = {C("NUM_PROC", 20), C("ID_SEC_JUD"), C("ID_VARA", 2),
                                                 C("IND_NAT_ACAO", 2), C("DESC_DEC_JUD", 100), D("DT_SENT_JUD")};
inline constexpr TRegistro c1010{"1010", cCampos1010};
inline constexpr TCampoRegistro cCampos1020[] = {C("NUM_PROC", 20), C("IND_NAT_ACAO", 2), D("DT_DEC_ADM")};
inline constexpr TRegistro c1020{"1020", cCampos1020};
// The control of credits of earlier periods (1100 for PIS/PASEP, 1500 for COFINS).
inline constexpr TCampoRegistro cCamposControleCreditos[] = {
    M("PER_APU_CRED"),         N("ORIG_CRED", 2),         N("CNPJ_SUC", 14),       N("COD_CRED", 3),
    V("VL_CRED_APU"),          V("VL_CRED_EXT_APU"),      V("VL_TOT_CRED_APU"),    V("VL_CRED_DESC_PA_ANT"),
    V("VL_CRED_PER_PA_ANT"),   V("VL_CRED_DCOMP_PA_ANT"), V("SD_CRED_DISP_EFD"),   V("VL_CRED_DESC_EFD"),
    V("VL_CRED_PER_EFD"),      V("VL_CRED_DCOMP_EFD"),    V("VL_CRED_TRANS"),      V("VL_CRED_OUT"),
    V("SLD_CRED_FIM")};
inline constexpr TRegistro c1100{"1100", cCamposControleCreditos};
inline constexpr TRegistro c1500{"1500", cCamposControleCreditos};
// The control of amounts withheld at source (1300 for PIS/PASEP, 1700 for COFINS).
inline constexpr TCampoRegistro cCamposControleRetencoes[] = {N("IND_NAT_RET", 2), M("PR_REC_RET"), V("VL_RET_APU"),
                                                              V("VL_RET_DED"),     V("VL_RET_PER"), V("VL_RET_DCOMP"),
                                                              V("SLD_RET")};
inline constexpr TRegistro c1300{"1300", cCamposControleRetencoes};
inline constexpr TRegistro c1700{"1700", cCamposControleRetencoes};
// The amounts of 1800 are rounded half to the even digit, as the special regime's worksheet does.
inline constexpr TCampoRegistro cCampos1800[] = {
    N("INC_IMOB", 90),
    V("REC_RECEB_RET", 0, 2, arquivo::arMeioPar),
    V("REC_FIN_RET", 0, 2, arquivo::arMeioPar),
    V("BC_FIN_RET", 0, 2, arquivo::arMeioPar),
    V("ALIQ_RET_PAG", 6, 2, arquivo::arMeioPar),
    V("VL_REC_UNI", 0, 2, arquivo::arMeioPar),
    D("DT_REC_UNI"),
    N("COD_REC", 4)};
inline constexpr TRegistro c1800{"1800", cCampos1800};
inline constexpr TRegistro c1809{"1809", cCamposProcesso};
inline constexpr TCampoRegistro cCampos1900[] = {
    N("CNPJ", 14),     C("COD_MOD", 2),  C("SER", 4),         C("SUB_SER", 20), N("COD_SIT", 2),
    V("VL_TOT_REC"),   V("QUANT_DOC", 0, 0, arquivo::arMeioAfastado, arquivo::fvCurto), C("CST_PIS", 2),
    C("CST_COFINS", 2), N("CFOP", 4),    C("INF_COMPL"),      C("COD_CTA", 255)};
inline constexpr TRegistro c1900{"1900", cCampos1900};

// ---- block 9: control and closing

inline constexpr TCampoRegistro cCampos9900[] = {C("REG_BLC", 4), N("QTD_REG_BLC")};
inline constexpr TRegistro c9900{"9900", cCampos9900};

}  // namespace escrita::contribuicoes::registros
