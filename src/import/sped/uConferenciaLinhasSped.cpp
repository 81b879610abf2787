// The reading of every line of a SPED file before it is imported: see the header.

#include "import/sped/uConferenciaLinhasSped.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <unordered_map>

#include "core/uDigitoVerificador.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uConferenciaLinhasSped_ {

// A CNPJ, CPF or key field: digits, or digits and upper-case letters in a CNPJ (14 characters) or a
// key (44) of the registry's letters-and-digits CNPJ.
bool DocumentoLegivel(std::string_view v) {
  if (ApenasDigitos(v)) return true;
  if (v.size() != 14 && v.size() != 44) return false;
  for (char c : v)
    if ((c < '0' || c > '9') && (c < 'A' || c > 'Z')) return false;
  return true;
}


// A register of the EFD ICMS/IPI layout: its level, its parent, its field count (REG included) by
// the year (or YYYYMM) from which it holds, and its fields from field 2, each "NAME:kind" where the
// kind is empty (text), "N" (digits), "K" (digits of a CNPJ, CPF or access key, whose check digits must agree), "F" (a CFOP: digits, dots allowed), "V<d>" (an amount with up to d decimals), "D" (a date) or "P"
// (a document's date, not after the file's period).
enum class TTipoCampo : char { Texto, Numero, Documento, CFOP, Valor, Data, DataDocumento };

struct TCampoLeiaute {
  std::string_view Nome;
  TTipoCampo Tipo;
  // The layout lists its fields as texts: each is read into its name and kind once, when the
  // layout is built, not again for every field of every line.
  TCampoLeiaute(const char* prDef) {
    const std::string_view w(prDef);
    const size_t p = w.find(':');
    Nome = w.substr(0, p);
    const std::string_view t = w.substr(p + 1);
    Tipo = t.empty() ? TTipoCampo::Texto
           : t == "N" ? TTipoCampo::Numero
           : t == "K" ? TTipoCampo::Documento
           : t == "F" ? TTipoCampo::CFOP
           : t[0] == 'V' ? TTipoCampo::Valor
           : t == "P" ? TTipoCampo::DataDocumento
                      : TTipoCampo::Data;
  }
};

struct TRegistroLeiaute {
  int Nivel;
  const char* Pai;
  std::vector<std::pair<int, int>> CamposDesde;
  std::vector<TCampoLeiaute> Campos;
};

// Looked up by the register's text as the line holds it (no copy per line).
using TLeiaute = std::map<std::string, TRegistroLeiaute, std::less<>>;

const TLeiaute& Layout() {
  static const TLeiaute w{
      {"0000", {0, "", {{2009, 15}}, {"COD_VER:N", "COD_FIN:", "DT_INI:D", "DT_FIN:D", "NOME:", "CNPJ:N", "CPF:N",
                                      "UF:", "IE:", "COD_MUN:N", "IM:", "SUFRAMA:", "IND_PERFIL:", "IND_ATIV:N"}}},
      {"0001", {1, "0000", {{2009, 2}}, {"IND_MOV:N"}}},
      {"0002", {2, "0001", {{2020, 2}}, {}}},
      {"0005", {2, "0001", {{2009, 10}}, {}}},
      {"0015", {2, "0001", {{2009, 3}}, {}}},
      {"0100", {2, "0001", {{2009, 14}}, {}}},
      {"0150", {2, "0001", {{2009, 13}}, {"COD_PART:", "NOME:", "COD_PAIS:N", "CNPJ:K", "CPF:K", "IE:", "COD_MUN:N"}}},
      {"0175", {3, "0150", {{2009, 4}}, {"DT_ALT:D"}}},
      {"0190", {2, "0001", {{2009, 3}}, {}}},
      {"0200", {2, "0001", {{2009, 12}, {2017, 13}},
                {"COD_ITEM:", "DESCR_ITEM:", "COD_BARRA:", "COD_ANT_ITEM:", "UNID_INV:", "TIPO_ITEM:N", "COD_NCM:",
                 "EX_IPI:", "COD_GEN:N", "COD_LST:", "ALIQ_ICMS:V2", "CEST:N"}}},
      {"0205", {3, "0200", {{2009, 5}}, {"DESCR_ANT_ITEM:", "DT_INI:D", "DT_FIM:D"}}},
      {"0206", {3, "0200", {{2009, 2}}, {}}},
      {"0210", {3, "0200", {{2009, 4}}, {"COD_ITEM_COMP:", "QTD_COMP:V6", "PERDA:V4"}}},
      {"0220", {3, "0200", {{2009, 3}, {2022, 4}}, {"UNID_CONV:", "FAT_CONV:V6"}}},
      {"0221", {3, "0200", {{2023, 3}}, {}}},
      {"0300", {2, "0001", {{2009, 7}}, {}}},
      {"0305", {3, "0300", {{2009, 4}}, {}}},
      {"0400", {2, "0001", {{2009, 3}}, {}}},
      {"0450", {2, "0001", {{2009, 3}}, {}}},
      {"0460", {2, "0001", {{2009, 3}}, {}}},
      {"0500", {2, "0001", {{2009, 7}}, {"DT_ALT:D"}}},
      {"0600", {2, "0001", {{2009, 4}}, {"DT_ALT:D"}}},
      {"0990", {1, "", {{2009, 2}}, {"QTD_LIN_0:N"}}},
      {"B001", {1, "", {{2019, 2}}, {}}},
      {"B470", {2, "B001", {{2019, 15}}, {}}},
      {"B990", {1, "", {{2019, 2}}, {}}},
      {"C001", {1, "", {{2009, 2}}, {"IND_MOV:N"}}},
      {"C100", {2, "C001", {{2009, 29}},
                {"IND_OPER:N", "IND_EMIT:N", "COD_PART:", "COD_MOD:", "COD_SIT:N", "SER:", "NUM_DOC:N", "CHV_NFE:K",
                 "DT_DOC:P", "DT_E_S:P", "VL_DOC:V2", "IND_PGTO:N", "VL_DESC:V2", "VL_ABAT_NT:V2", "VL_MERC:V2",
                 "IND_FRT:N", "VL_FRT:V2", "VL_SEG:V2", "VL_OUT_DA:V2", "VL_BC_ICMS:V2", "VL_ICMS:V2",
                 "VL_BC_ICMS_ST:V2", "VL_ICMS_ST:V2", "VL_IPI:V2", "VL_PIS:V2", "VL_COFINS:V2", "VL_PIS_ST:V2",
                 "VL_COFINS_ST:V2"}}},
      {"C101", {3, "C100", {{2016, 4}}, {"VL_FCP_UF_DEST:V2", "VL_ICMS_UF_DEST:V2", "VL_ICMS_UF_REM:V2"}}},
      {"C110", {3, "C100", {{2009, 3}}, {}}},
      {"C113", {4, "C110", {{2009, 9}, {2017, 10}},
                {"IND_OPER:N", "IND_EMIT:N", "COD_PART:", "COD_MOD:", "SER:", "SUB:", "NUM_DOC:N", "DT_DOC:D"}}},
      {"C170", {3, "C100", {{2009, 37}, {2019, 38}},
                {"NUM_ITEM:N", "COD_ITEM:", "DESCR_COMPL:", "QTD:V5", "UNID:", "VL_ITEM:V2", "VL_DESC:V2", "IND_MOV:N",
                 "CST_ICMS:N", "CFOP:F", "COD_NAT:", "VL_BC_ICMS:V2", "ALIQ_ICMS:V2", "VL_ICMS:V2", "VL_BC_ICMS_ST:V2",
                 "ALIQ_ST:V2", "VL_ICMS_ST:V2", "IND_APUR:N", "CST_IPI:", "COD_ENQ:", "VL_BC_IPI:V2", "ALIQ_IPI:V2",
                 "VL_IPI:V2", "CST_PIS:N", "VL_BC_PIS:V2", "ALIQ_PIS:V4", "QUANT_BC_PIS:V3", "ALIQ_PIS_QUANT:V4",
                 "VL_PIS:V2", "CST_COFINS:N", "VL_BC_COFINS:V2", "ALIQ_COFINS:V4", "QUANT_BC_COFINS:V3",
                 "ALIQ_COFINS_QUANT:V4", "VL_COFINS:V2", "COD_CTA:", "VL_ABAT_NT:V2"}}},
      {"C190", {3, "C100", {{2009, 12}},
                {"CST_ICMS:N", "CFOP:F", "ALIQ_ICMS:V2", "VL_OPR:V2", "VL_BC_ICMS:V2", "VL_ICMS:V2", "VL_BC_ICMS_ST:V2",
                 "VL_ICMS_ST:V2", "VL_RED_BC:V2", "VL_IPI:V2"}}},
      {"C191", {4, "C190", {{2017, 4}}, {"VL_FCP_OP:V2", "VL_FCP_ST:V2", "VL_FCP_RET:V2"}}},
      {"C195", {3, "C100", {{2009, 3}}, {}}},
      {"C197", {4, "C195", {{2009, 8}},
                {"COD_AJ:", "DESCR_COMPL_AJ:", "COD_ITEM:", "VL_BC_ICMS:V2", "ALIQ_ICMS:V2", "VL_ICMS:V2",
                 "VL_OUTROS:V2"}}},
      {"C300", {2, "C001", {{2009, 11}}, {"COD_MOD:", "SER:", "SUB:", "NUM_DOC_INI:", "NUM_DOC_FIN:", "DT_DOC:D"}}},
      {"C320", {3, "C300", {{2009, 9}}, {}}},
      {"C321", {4, "C320", {{2009, 10}}, {}}},
      {"C350", {2, "C001", {{2009, 12}}, {"SER:", "SUB_SER:", "NUM_DOC:", "DT_DOC:D"}}},
      {"C370", {3, "C350", {{2009, 7}}, {}}},
      {"C390", {3, "C350", {{2009, 9}}, {}}},
      {"C400", {2, "C001", {{2009, 5}}, {}}},
      {"C405", {3, "C400", {{2009, 7}}, {"DT_DOC:D", "CRO:N", "CRZ:N", "NUM_COO_FIN:N", "GT_FIN:V2", "VL_BRT:V2"}}},
      {"C410", {4, "C405", {{2009, 3}}, {}}},
      {"C420", {4, "C405", {{2009, 5}}, {"COD_TOT_PAR:", "VLR_ACUM_TOT:V2"}}},
      {"C425", {5, "C420", {{2009, 7}}, {}}},
      {"C460", {4, "C405", {{2009, 10}}, {"COD_MOD:", "COD_SIT:", "NUM_DOC:", "DT_DOC:D"}}},
      {"C470", {5, "C460", {{2009, 11}}, {}}},
      {"C480", {6, "C470", {{2023, 16}}, {}}},
      {"C490", {4, "C405", {{2009, 8}}, {}}},
      {"C500", {2, "C001", {{2009, 27}, {2020, 33}, {202201, 40}},
                {"IND_OPER:N", "IND_EMIT:N", "COD_PART:", "COD_MOD:", "COD_SIT:N", "SER:", "SUB:", "COD_CONS:",
                 "NUM_DOC:N", "DT_DOC:P", "DT_E_S:P", "VL_DOC:V2", "VL_DESC:V2", "VL_FORN:V2", "VL_SERV_NT:V2",
                 "VL_TERC:V2", "VL_DA:V2", "VL_BC_ICMS:V2", "VL_ICMS:V2", "VL_BC_ICMS_ST:V2", "VL_ICMS_ST:V2",
                 "COD_INF:", "VL_PIS:V2", "VL_COFINS:V2"}}},
      {"C510", {3, "C500", {{2009, 21}}, {}}},
      {"C590", {3, "C500", {{2009, 11}},
                {"CST_ICMS:N", "CFOP:F", "ALIQ_ICMS:V2", "VL_OPR:V2", "VL_BC_ICMS:V2", "VL_ICMS:V2", "VL_BC_ICMS_ST:V2",
                 "VL_ICMS_ST:V2", "VL_RED_BC:V2"}}},
      {"C591", {4, "C590", {{2020, 3}}, {}}},
      {"C595", {3, "C500", {{2009, 3}}, {}}},
      {"C597", {4, "C595", {{2009, 8}}, {}}},
      {"C800", {2, "C001", {{2012, 17}},
                {"COD_MOD:", "COD_SIT:N", "NUM_CFE:N", "DT_DOC:P", "VL_CFE:V2", "VL_PIS:V2", "VL_COFINS:V2",
                 "CNPJ_CPF:K", "NR_SAT:N", "CHV_CFE:K", "VL_DESC:V2", "VL_MERC:V2", "VL_OUT_DA:V2", "VL_ICMS:V2",
                 "VL_PIS_ST:V2", "VL_COFINS_ST:V2"}}},
      {"C850", {3, "C800", {{2012, 8}},
                {"CST_ICMS:N", "CFOP:F", "ALIQ_ICMS:V2", "VL_OPR:V2", "VL_BC_ICMS:V2", "VL_ICMS:V2"}}},
      {"C860", {2, "C001", {{2012, 6}}, {}}},
      {"C890", {3, "C860", {{2012, 8}}, {}}},
      {"C990", {1, "", {{2009, 2}}, {"QTD_LIN_C:N"}}},
      {"D001", {1, "", {{2009, 2}}, {"IND_MOV:N"}}},
      {"D100", {2, "D001", {{2009, 23}, {2018, 25}},
                {"IND_OPER:N", "IND_EMIT:N", "COD_PART:", "COD_MOD:", "COD_SIT:N", "SER:", "SUB:", "NUM_DOC:N",
                 "CHV_CTE:K", "DT_DOC:P", "DT_A_P:P", "TP_CT-e:N", "CHV_CTE_REF:K", "VL_DOC:V2", "VL_DESC:V2",
                 "IND_FRT:N", "VL_SERV:V2", "VL_BC_ICMS:V2", "VL_ICMS:V2", "VL_NT:V2"}}},
      {"D101", {3, "D100", {{2016, 4}}, {"VL_FCP_UF_DEST:V2", "VL_ICMS_UF_DEST:V2", "VL_ICMS_UF_REM:V2"}}},
      {"D110", {3, "D100", {{2009, 5}}, {}}},
      {"D120", {4, "D110", {{2009, 5}}, {}}},
      {"D130", {3, "D100", {{2009, 14}}, {}}},
      {"D160", {3, "D100", {{2009, 8}}, {}}},
      {"D161", {4, "D160", {{2009, 8}}, {}}},
      {"D162", {4, "D160", {{2009, 10}}, {}}},
      {"D190", {3, "D100", {{2009, 9}},
                {"CST_ICMS:N", "CFOP:F", "ALIQ_ICMS:V2", "VL_OPR:V2", "VL_BC_ICMS:V2", "VL_ICMS:V2", "VL_RED_BC:V2"}}},
      {"D300", {2, "D001", {{2009, 20}}, {"COD_MOD:", "SER:", "SUB:", "NUM_DOC_INI:", "NUM_DOC_FIN:", "CST_ICMS:", "CFOP:", "ALIQ_ICMS:", "DT_DOC:D"}}},
      {"D301", {3, "D300", {{2009, 2}}, {}}},
      {"D310", {3, "D300", {{2009, 5}}, {}}},
      {"D350", {2, "D001", {{2009, 5}}, {}}},
      {"D355", {3, "D350", {{2009, 7}}, {"DT_DOC:D"}}},
      {"D365", {4, "D355", {{2009, 5}}, {}}},
      {"D370", {5, "D365", {{2009, 6}}, {}}},
      {"D390", {4, "D355", {{2009, 11}}, {}}},
      {"D400", {2, "D001", {{2009, 16}}, {"COD_PART:", "COD_MOD:", "COD_SIT:", "SER:", "SUB:", "NUM_DOC:", "DT_DOC:D"}}},
      {"D410", {3, "D400", {{2009, 15}}, {}}},
      {"D411", {4, "D410", {{2009, 2}}, {}}},
      {"D420", {3, "D400", {{2009, 5}}, {}}},
      {"D500", {2, "D001", {{2009, 24}},
                {"IND_OPER:N", "IND_EMIT:N", "COD_PART:", "COD_MOD:", "COD_SIT:N", "SER:", "SUB:", "NUM_DOC:N",
                 "DT_DOC:P", "DT_A_P:P", "VL_DOC:V2", "VL_DESC:V2", "VL_SERV:V2", "VL_SERV_NT:V2", "VL_TERC:V2",
                 "VL_DA:V2", "VL_BC_ICMS:V2", "VL_ICMS:V2", "COD_INF:", "VL_PIS:V2", "VL_COFINS:V2"}}},
      {"D510", {3, "D500", {{2009, 20}}, {}}},
      {"D530", {3, "D500", {{2009, 7}}, {}}},
      {"D590", {3, "D500", {{2009, 11}},
                {"CST_ICMS:N", "CFOP:F", "ALIQ_ICMS:V2", "VL_OPR:V2", "VL_BC_ICMS:V2", "VL_ICMS:V2", "VL_BC_ICMS_UF:V2",
                 "VL_ICMS_UF:V2", "VL_RED_BC:V2"}}},
      {"D600", {2, "D001", {{2009, 18}}, {"COD_MOD:", "COD_MUN:", "SER:", "SUB:", "COD_CONS:", "QTD_CONS:", "DT_DOC:D"}}},
      {"D610", {3, "D600", {{2009, 18}}, {}}},
      {"D690", {3, "D600", {{2009, 11}}, {}}},
      {"D695", {2, "D001", {{2009, 9}}, {}}},
      {"D696", {3, "D695", {{2009, 11}}, {}}},
      {"D990", {1, "", {{2009, 2}}, {"QTD_LIN_D:N"}}},
      {"E001", {1, "", {{2009, 2}}, {"IND_MOV:N"}}},
      {"E100", {2, "E001", {{2009, 3}}, {"DT_INI:D", "DT_FIN:D"}}},
      {"E110", {3, "E100", {{2009, 15}},
                {"VL_TOT_DEBITOS:V2", "VL_AJ_DEBITOS:V2", "VL_TOT_AJ_DEBITOS:V2", "VL_ESTORNOS_CRED:V2",
                 "VL_TOT_CREDITOS:V2", "VL_AJ_CREDITOS:V2", "VL_TOT_AJ_CREDITOS:V2", "VL_ESTORNOS_DEB:V2",
                 "VL_SLD_CREDOR_ANT:V2", "VL_SLD_APURADO:V2", "VL_TOT_DED:V2", "VL_ICMS_RECOLHER:V2",
                 "VL_SLD_CREDOR_TRANSPORTAR:V2", "DEB_ESP:V2"}}},
      {"E111", {4, "E110", {{2009, 4}}, {"COD_AJ_APUR:", "DESCR_COMPL_AJ:", "VL_AJ_APUR:V2"}}},
      {"E112", {5, "E111", {{2009, 6}}, {}}},
      {"E113", {5, "E111", {{2009, 9}, {2017, 10}}, {}}},
      {"E115", {4, "E110", {{2009, 4}}, {"COD_INF_ADIC:", "VL_INF_ADIC:V2"}}},
      {"E116", {4, "E110", {{2009, 9}, {201102, 10}},
                {"COD_OR:", "VL_OR:V2", "DT_VCTO:D", "COD_REC:", "NUM_PROC:", "IND_PROC:", "PROC:", "TXT_COMPL:",
                 "MES_REF:N"}}},
      {"E200", {2, "E001", {{2009, 4}}, {"UF:", "DT_INI:D", "DT_FIN:D"}}},
      {"E210", {3, "E200", {{2009, 15}}, {}}},
      {"E220", {4, "E210", {{2009, 4}}, {}}},
      {"E230", {5, "E220", {{2009, 6}}, {}}},
      {"E240", {5, "E220", {{2009, 9}, {2017, 10}}, {}}},
      {"E250", {4, "E210", {{2009, 9}, {2011, 10}}, {}}},
      {"E300", {2, "E001", {{2016, 4}}, {"UF:", "DT_INI:D", "DT_FIN:D"}}},
      {"E310", {3, "E300", {{2016, 22}}, {}}},
      {"E311", {4, "E310", {{2016, 4}}, {}}},
      {"E312", {5, "E311", {{2016, 6}}, {}}},
      {"E313", {5, "E311", {{2016, 10}}, {}}},
      {"E316", {4, "E310", {{2016, 10}}, {"COD_OR:", "VL_OR:", "DT_VCTO:D"}}},
      {"E500", {2, "E001", {{2009, 4}}, {}}},
      {"E510", {3, "E500", {{2009, 6}}, {}}},
      {"E520", {3, "E500", {{2009, 8}}, {}}},
      {"E530", {4, "E520", {{2009, 7}}, {}}},
      {"E531", {5, "E530", {{2009, 9}, {2017, 10}}, {}}},
      {"E990", {1, "", {{2009, 2}}, {"QTD_LIN_E:N"}}},
      {"G001", {1, "", {{2009, 2}}, {}}},
      {"G110", {2, "G001", {{2009, 10}}, {}}},
      {"G125", {3, "G110", {{2009, 10}}, {"COD_IND_BEM:", "DT_MOV:D"}}},
      {"G126", {4, "G125", {{2009, 9}}, {}}},
      {"G130", {4, "G125", {{2009, 8}, {2020, 9}}, {}}},
      {"G140", {5, "G130", {{2009, 3}, {2020, 9}}, {}}},
      {"G990", {1, "", {{2009, 2}}, {}}},
      {"H001", {1, "", {{2009, 2}}, {"IND_MOV:N"}}},
      {"H005", {2, "H001", {{2009, 4}}, {"DT_INV:D", "VL_INV:V2", "MOT_INV:N"}}},
      {"H010", {3, "H005", {{2009, 10}, {2015, 11}},
                {"COD_ITEM:", "UNID:", "QTD:V3", "VL_UNIT:V6", "VL_ITEM:V2", "IND_PROP:N", "COD_PART:", "TXT_COMPL:",
                 "COD_CTA:", "VL_ITEM_IR:V2"}}},
      {"H020", {4, "H010", {{2009, 4}}, {"CST_ICMS:N", "BC_ICMS:V2", "VL_ICMS:V2"}}},
      {"H030", {4, "H010", {{2009, 5}}, {}}},
      {"H990", {1, "", {{2009, 2}}, {"QTD_LIN_H:N"}}},
      {"K001", {1, "", {{2016, 2}}, {"IND_MOV:N"}}},
      {"K010", {2, "K001", {{2023, 2}}, {"IND_TP_LEIAUTE:N"}}},
      {"K100", {2, "K001", {{2016, 3}}, {"DT_INI:D", "DT_FIN:D"}}},
      {"K200", {3, "K100", {{2016, 6}}, {"DT_EST:D", "COD_ITEM:", "QTD:V3", "IND_EST:N"}}},
      {"K210", {3, "K100", {{2017, 6}}, {"DT_INI_OS:D", "DT_FIN_OS:D"}}},
      {"K215", {4, "K210", {{2017, 3}}, {}}},
      {"K220", {3, "K100", {{2016, 5}, {2018, 6}}, {}}},
      {"K230", {3, "K100", {{2016, 6}}, {"DT_INI_OP:D", "DT_FIN_OP:D", "COD_DOC_OP:", "COD_ITEM:", "QTD_ENC:V6"}}},
      {"K235", {4, "K230", {{2016, 5}}, {"DT_SAIDA:D", "COD_ITEM:", "QTD:V6"}}},
      {"K250", {3, "K100", {{2016, 4}}, {"DT_PROD:D"}}},
      {"K255", {4, "K250", {{2016, 5}}, {}}},
      {"K260", {3, "K100", {{2017, 7}},
                {"COD_OP_OS:", "COD_ITEM:", "DT_SAIDA:D", "QTD_SAIDA:V6", "DT_RET:D", "QTD_RET:V6"}}},
      {"K265", {4, "K260", {{2017, 4}}, {"COD_ITEM:", "QTD_CONS:V6", "QTD_RET:V6"}}},
      {"K270", {3, "K100", {{2017, 8}}, {"DT_INI_AP:D", "DT_FIN_AP:D"}}},
      {"K275", {4, "K270", {{2017, 5}}, {}}},
      {"K280", {3, "K100", {{2017, 7}}, {"DT_EST:D"}}},
      {"K290", {3, "K100", {{2017, 4}}, {"DT_INI_OP:D", "DT_FIN_OP:D"}}},
      {"K291", {4, "K290", {{2017, 3}}, {}}},
      {"K292", {4, "K290", {{2017, 3}}, {}}},
      {"K300", {3, "K100", {{2017, 2}}, {"DT_PROD:D"}}},
      {"K301", {4, "K300", {{2017, 3}}, {}}},
      {"K302", {4, "K300", {{2017, 3}}, {}}},
      {"K990", {1, "", {{2016, 2}}, {"QTD_LIN_K:N"}}},
      {"1001", {1, "", {{2009, 2}}, {"IND_MOV:N"}}},
      {"1010", {2, "1001", {{2012, 10}, {2019, 13}, {2020, 14}}, {}}},
      {"1100", {2, "1001", {{2009, 12}}, {"IND_DOC:", "NRO_DE:", "DT_DE:D", "NAT_EXP:", "NRO_RE:", "DT_RE:D", "CHC_EMB:", "DT_CHC:D", "DT_AVB:D"}}},
      {"1105", {3, "1100", {{2009, 7}}, {"COD_MOD:", "SERIE:", "NUM_DOC:", "CHV_NFE:", "DT_DOC:D"}}},
      {"1110", {4, "1105", {{2009, 10}}, {"COD_PART:", "COD_MOD:", "SER:", "NUM_DOC:", "DT_DOC:D"}}},
      {"1200", {2, "1001", {{2009, 7}}, {}}},
      {"1210", {3, "1200", {{2009, 5}}, {}}},
      {"1250", {2, "1001", {{2020, 6}}, {}}},
      {"1255", {3, "1250", {{2020, 7}}, {}}},
      {"1300", {2, "1001", {{2009, 11}}, {"COD_ITEM:", "DT_FECH:D"}}},
      {"1310", {3, "1300", {{2009, 10}, {202601, 11}}, {}}},
      {"1320", {4, "1310", {{2009, 11}}, {}}},
      {"1350", {2, "1001", {{2009, 5}}, {}}},
      {"1360", {3, "1350", {{2009, 3}}, {}}},
      {"1370", {3, "1350", {{2009, 4}}, {}}},
      {"1400", {2, "1001", {{2009, 4}}, {}}},
      {"1600", {2, "1001", {{2009, 4}}, {}}},
      {"1601", {2, "1001", {{2022, 6}}, {}}},
      {"1700", {2, "1001", {{2009, 8}}, {}}},
      {"1710", {3, "1700", {{2009, 3}}, {}}},
      {"1960", {2, "1001", {{2019, 13}}, {}}},
      {"1970", {2, "1001", {{2019, 12}}, {}}},
      {"1975", {3, "1970", {{2019, 5}}, {}}},
      {"1980", {2, "1001", {{2019, 14}}, {}}},
      {"1900", {2, "1001", {{2009, 3}}, {}}},
      {"1910", {3, "1900", {{2009, 3}}, {}}},
      {"1920", {4, "1910", {{2009, 13}}, {}}},
      {"1921", {5, "1920", {{2009, 4}}, {}}},
      {"1922", {6, "1921", {{2009, 6}}, {}}},
      {"1923", {6, "1921", {{2009, 10}}, {}}},
      {"1926", {5, "1920", {{2009, 10}}, {}}},
      {"1990", {1, "", {{2009, 2}}, {"QTD_LIN_1:N"}}},
      {"9001", {1, "", {{2009, 2}}, {"IND_MOV:N"}}},
      {"9900", {2, "9001", {{2009, 3}}, {"REG_BLC:", "QTD_REG_BLC:N"}}},
      {"9990", {1, "", {{2009, 2}}, {"QTD_LIN_9:N"}}},
      {"9999", {0, "", {{2009, 2}}, {"QTD_LIN:N"}}},
  };
  return w;
}

// A register of the layout found from a line: its entry and the register of level 2 it belongs to
// (see RegistroDocumento), both worked out once for every register of the layout.
struct TRegistroAchado {
  TLeiaute::const_iterator Entrada;
  std::string_view Documento;
};

std::string_view RegistroDocumento(TLeiaute::const_iterator prRegistro);

// Every register code has four characters: they are looked up as one number, not by comparing
// texts down the ordered layout; a text of another length is no register of the layout.
const TRegistroAchado* AchaRegistro(std::string_view prRegistro) {
  static const std::unordered_map<uint32_t, TRegistroAchado> cIndice = [] {
    std::unordered_map<uint32_t, TRegistroAchado> w;
    for (auto it = Layout().begin(); it != Layout().end(); ++it)
      w.emplace(CodigoRegistroSped(it->first), TRegistroAchado{it, RegistroDocumento(it)});
    return w;
  }();
  if (prRegistro.size() != 4) return nullptr;
  const auto it = cIndice.find(CodigoRegistroSped(prRegistro));
  return it == cIndice.end() ? nullptr : &it->second;
}

// The fields of a line between its bars (field 0 is the register), as views of the line; false
// when it does not begin and end with a bar.
bool CamposLinha(std::string_view prTexto, std::vector<std::string_view>& prCampos) {
  prCampos.clear();
  if (prTexto.size() < 2 || prTexto.front() != '|' || prTexto.back() != '|') return false;
  // Fields are short: the bars are found by one walk over the line, not by a search per field.
  const char* wInicio = prTexto.data() + 1;
  const char* const wFim = prTexto.data() + prTexto.size();
  for (const char* p = wInicio; p < wFim; ++p)
    if (*p == '|') {
      prCampos.emplace_back(wInicio, static_cast<size_t>(p - wInicio));
      wInicio = p + 1;
    }
  return true;
}

// The number of the digits (all digits, checked before).
int Digitos(std::string_view t) {
  int w = 0;
  for (char c : t) w = w * 10 + (c - '0');
  return w;
}

// yyyymmdd of a ddmmyyyy date that exists; 0 otherwise.
int DataValida(std::string_view t) {
  if (t.size() != 8 || !ApenasDigitos(t)) return 0;
  const int d = Digitos(t.substr(0, 2)), m = Digitos(t.substr(2, 2)), a = Digitos(t.substr(4, 4));
  static const int cDias[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (a < 1900 || m < 1 || m > 12 || d < 1 || d > cDias[m - 1]) return 0;
  if (m == 2 && d == 29 && !((a % 4 == 0 && a % 100 != 0) || a % 400 == 0)) return 0;
  return a * 10000 + m * 100 + d;
}

// The reason an amount field cannot be read (empty when it can): digits with an optional decimal
// comma, no sign, at most 15 digits before the comma (what an amount of the database holds). The
// decimals beyond the layout's are the handlers' to round.
const char* MotivoValor(std::string_view t) {
  // The usual amount, digits with one decimal comma between them, in one look at its characters.
  size_t wVirgula = std::string_view::npos, i = 0;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (c >= '0' && c <= '9') continue;
    if (c != ',' || wVirgula != std::string_view::npos || i == 0) break;
    wVirgula = i;
  }
  if (i == t.size() && wVirgula + 1 != t.size()) {
    const size_t wInteira = wVirgula == std::string_view::npos ? t.size() : wVirgula;
    return wInteira > 15 ? "Valor acima do limite" : "";
  }
  if (!t.empty() && t[0] == '-') {
    const std::string_view r = t.substr(1);
    if (ApenasDigitos(r.substr(0, r.find(',')))) return "Valor negativo, que o leiaute não admite,";
  }
  const size_t v = t.find(',');
  const std::string_view wInteira = t.substr(0, v),
                         wDecimais = v == std::string_view::npos ? std::string_view() : t.substr(v + 1);
  if (!ApenasDigitos(wInteira) || (v != std::string_view::npos && !ApenasDigitos(wDecimais)))
    return "Número ilegível";
  if (wInteira.size() > 15) return "Valor acima do limite";
  return "";
}

// Digits, with the dots a CFOP may be written with ("1.102"), at least one digit.
bool CFOPLegivel(std::string_view t) {
  bool wDigito = false;
  for (char c : t) {
    if (c == '.') continue;
    if (c < '0' || c > '9') return false;
    wDigito = true;
  }
  return wDigito;
}

int CamposDoPeriodo(const TRegistroLeiaute& prReg, int prPeriodo) {
  int w = -1;
  for (const auto& [wDesde, wCampos] : prReg.CamposDesde)
    if ((wDesde < 10000 ? prPeriodo / 100 >= wDesde : prPeriodo >= wDesde)) w = wCampos;
  return w;
}

// The register of level 2 a register belongs to (itself for level 2); empty for levels 0 and 1 and
// for registers outside the layout.
std::string_view RegistroDocumento(TLeiaute::const_iterator prRegistro) {
  auto it = prRegistro;
  for (int i = 0; i < 8; ++i) {
    if (it == Layout().end() || it->second.Nivel < 2) return std::string_view();
    if (it->second.Nivel == 2) return it->first;
    it = Layout().find(std::string_view(it->second.Pai));
  }
  return std::string_view();
}

std::string_view RegistroDocumento(std::string_view prRegistro) { return RegistroDocumento(Layout().find(prRegistro)); }

}  // namespace uConferenciaLinhasSped_

using namespace uConferenciaLinhasSped_;

bool TConferenciaLinhasSped::LinhaEmBranco(const std::string& prTexto) {
  return prTexto.find_first_not_of(" \t\r\n") == std::string::npos;
}

void TConferenciaLinhasSped::Recusa(int prLinha, const std::string& prRegistro, const std::string& prCampo,
                                    const std::string& prMotivo, bool prArquivo) {
  std::string w = prMotivo + " na linha " + std::to_string(prLinha);
  if (!prRegistro.empty()) w += ", registro " + prRegistro;
  if (!prCampo.empty()) w += ", campo " + prCampo;
  // Block 0, block 9, the opening and closing lines and the frame belong to the whole file.
  const std::string wDoc = prRegistro.empty() || prRegistro[0] == '0' || prRegistro[0] == '9'
                               ? std::string()
                               : std::string(RegistroDocumento(prRegistro));
  if (wDoc.empty() || !FLayoutIcms || prArquivo) {
    if (!FArquivoRecusado) FMensagemArquivo = w + ": o arquivo não foi importado.";
    FArquivoRecusado = true;
    return;
  }
  if (wDoc == FRegistroDoc && FInicioDoc > 0) {
    if (!FDocRecusado)
      FMensagemDoc = w + ": o documento do registro " + FRegistroDoc + " da linha " + std::to_string(FInicioDoc) +
                     " não foi importado.";
    FDocRecusado = true;
    return;
  }
  // A child with no document of its own above it: only its line is kept out.
  FRecusas.push_back({prLinha, prLinha, w + ": a linha não foi importada."});
}

void TConferenciaLinhasSped::FechaDocumento(int prUltima) {
  if (FInicioDoc > 0 && FDocRecusado) FRecusas.push_back({FInicioDoc, prUltima, FMensagemDoc});
  FInicioDoc = 0;
  FRegistroDoc.clear();
  FDocRecusado = false;
  FMensagemDoc.clear();
}

void TConferenciaLinhasSped::Linha(int prNumero, const std::string& prTexto) {
  if (LinhaEmBranco(prTexto)) return;
  // Every line of the file passes here: its fields are views of it, held in a list kept from line
  // to line, and the texts of a finding are written only when there is one.
  std::string_view t = prTexto;
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  std::vector<std::string_view>& c = FCampos;
  const bool wMoldura = CamposLinha(t, c);
  // The register of a line cut short still places it in its document.
  const std::string_view wRegVista =
      !c.empty() ? c[0]
      : t.size() > 1 && t[0] == '|'
          ? t.substr(1, t.find('|', 1) == std::string_view::npos ? 4 : t.find('|', 1) - 1)
          : std::string_view();
  FRegistro.assign(wRegVista);
  const std::string& wReg = FRegistro;
  // The document a line belongs to: a register of level 2 opens one and a register of another block
  // or of a lower level closes it.
  const TRegistroAchado* wAchado = AchaRegistro(wRegVista);
  const auto wLeiaute = wAchado ? wAchado->Entrada : Layout().end();
  const std::string_view wDoc = wAchado ? wAchado->Documento : std::string_view();
  if (!wReg.empty() && (wLeiaute != Layout().end() || wReg.size() == 4)) {
    const auto it = wLeiaute;
    const bool wAbre = it != Layout().end() && it->second.Nivel == 2;
    if (wAbre || (it != Layout().end() && it->second.Nivel < 2) || (!wDoc.empty() && wDoc != FRegistroDoc) ||
        (!FRegistroDoc.empty() && wReg[0] != FRegistroDoc[0]))
      FechaDocumento(FUltimaLinha);
    if (wAbre && wReg[0] != '0' && wReg[0] != '9') {
      FInicioDoc = prNumero;
      FRegistroDoc = wReg;
    }
  }
  FUltimaLinha = prNumero;
  // The changes (0175) of a participant kept out go with it.
  if (FParticipanteAberto && wReg == "0175" && !FRecusas.empty())
    FRecusas.back().FUltima = prNumero;
  else
    FParticipanteAberto = false;
  if (FViu9999) {
    Recusa(prNumero, wReg, "", "Linha depois do registro 9999");
    return;
  }
  if (t.find('\0') != std::string_view::npos) {
    Recusa(prNumero, wReg, "", "Caractere nulo");
    return;
  }
  if (!wMoldura) {
    Recusa(prNumero, wReg, "",
           t.empty() || t[0] != '|' ? "Linha fora do formato (não começa por |)" : "Linha incompleta (sem a barra final)",
           true);
    return;
  }
  if (!FViu0000) {
    FViu0000 = true;
    if (wReg != "0000") {
      Recusa(prNumero, wReg, "", "Arquivo sem registro 0000 na primeira linha");
      return;
    }
    // The period of the file: one month at most, its start not after its end.
    const size_t wIni = FLayoutIcms ? 3 : 5, wFim = FLayoutIcms ? 4 : 6;
    const int a = c.size() > wIni ? DataValida(c[wIni]) : 0, b = c.size() > wFim ? DataValida(c[wFim]) : 0;
    if (a == 0 || b == 0 || b < a || a / 100 != b / 100) {
      Recusa(prNumero, wReg, FLayoutIcms ? "DT_INI/DT_FIN (4 e 5)" : "DT_INI/DT_FIN (6 e 7)",
             "Período do arquivo inválido '" + std::string(c.size() > wIni ? c[wIni] : std::string_view()) +
                 "' a '" + std::string(c.size() > wFim ? c[wFim] : std::string_view()) + "'");
      return;
    }
    FPeriodo = a / 100;
    FDataFim = b;
  }
  if (wReg == "9999") FViu9999 = true;
  if (!FLayoutIcms) return;
  if (wLeiaute == Layout().end()) return;
  const TRegistroLeiaute& r = wLeiaute->second;
  const int wEsperados = CamposDoPeriodo(r, FPeriodo);
  if (wEsperados < 0 && (wReg[0] == 'C' || wReg[0] == 'D')) {
    Recusa(prNumero, wReg, "", "Registro que o leiaute do período não tem");
    return;
  }
  // A document line with more fields than the period's layout is of another layout version: its
  // values would be read in the wrong fields. A line short of its last fields reads them as not
  // given; the registers of the other blocks read the fields of later versions as their handlers do.
  if (wEsperados < 0) return;
  if ((wReg[0] == 'C' || wReg[0] == 'D') && static_cast<int>(c.size()) > wEsperados) {
    Recusa(prNumero, wReg, "",
           "Registro com " + std::to_string(c.size()) + " campos, o leiaute do período pede " + std::to_string(wEsperados) + ",");
    return;
  }
  for (size_t i = 0; i < r.Campos.size() && i + 1 < c.size(); ++i) {
    const TTipoCampo wTipo = r.Campos[i].Tipo;
    const std::string_view v = c[i + 1];
    if (v.empty() || wTipo == TTipoCampo::Texto) continue;
    const char* wMotivo = "";
    switch (wTipo) {
      case TTipoCampo::Numero:
        if (!ApenasDigitos(v)) wMotivo = "Número ilegível";
        break;
      case TTipoCampo::Documento:
        if (!DocumentoLegivel(v))
          wMotivo = "Número ilegível";
        else if (!DigitoVerificadorErrado(r.Campos[i].Nome, v).empty())
          wMotivo = "Dígito verificador errado";
        break;
      case TTipoCampo::CFOP:
        // A CFOP written with its dot ("1.102") is read by its digits.
        if (!CFOPLegivel(v)) wMotivo = "Número ilegível";
        break;
      case TTipoCampo::Valor:
        wMotivo = MotivoValor(v);
        break;
      default: {
        const int d = DataValida(v);
        if (d == 0)
          wMotivo = "Data inválida";
        else if (wTipo == TTipoCampo::DataDocumento && d > FDataFim)
          wMotivo = "Data posterior ao fim do período do arquivo";
      }
    }
    if (*wMotivo != '\0' && wTipo == TTipoCampo::Documento && wReg == "0150" && c.size() > 1 &&
        *wMotivo == 'D') {
      RecusaParticipante(prNumero, std::string(c[1]), std::string(r.Campos[i].Nome) + " (" + std::to_string(i + 2) + ")",
                         std::string(wMotivo) + " '" + std::string(v) + "'");
      return;
    }
    if (*wMotivo != '\0') {
      Recusa(prNumero, wReg, std::string(r.Campos[i].Nome) + " (" + std::to_string(i + 2) + ")",
             std::string(wMotivo) + " '" + std::string(v) + "'");
      return;
    }
  }
  // A line of another block naming a participant kept out keeps its document out with it.
  if (!FParticipantesRecusados.empty() && wReg[0] != '0')
    for (size_t i = 0; i < r.Campos.size() && i + 1 < c.size(); ++i)
      if (r.Campos[i].Nome == "COD_PART" && FParticipantesRecusados.count(std::string(c[i + 1]))) {
        RecusaDoParticipante(prNumero, wReg);
        return;
      }
}

void TConferenciaLinhasSped::RecusaParticipante(int prLinha, const std::string& prCodigo, const std::string& prCampo,
                                                const std::string& prMotivo) {
  FParticipantesRecusados.insert(prCodigo);
  FParticipanteAberto = true;
  FRecusas.push_back({prLinha, prLinha,
                      prMotivo + " na linha " + std::to_string(prLinha) + ", registro 0150, campo " + prCampo +
                          ", participante '" + prCodigo + "': o participante e os seus documentos não foram importados."});
}

void TConferenciaLinhasSped::RecusaDoParticipante(int prLinha, const std::string& prRegistro) {
  const std::string_view wDoc = RegistroDocumento(prRegistro);
  if (!wDoc.empty() && wDoc == FRegistroDoc && FInicioDoc > 0) {
    // Told once, by the participant's line: the document goes out with no line of its own.
    FDocRecusado = true;
    return;
  }
  FRecusas.push_back({prLinha, prLinha, std::string()});
}

void TConferenciaLinhasSped::Fim() {
  FechaDocumento(FUltimaLinha);
  if (!FArquivoRecusado && !FViu0000) {
    FArquivoRecusado = true;
    FMensagemArquivo = "Arquivo vazio: o arquivo não foi importado.";
  }
  if (!FArquivoRecusado && !FViu9999) {
    FArquivoRecusado = true;
    FMensagemArquivo = "Arquivo sem o registro 9999 de encerramento (cortado depois da linha " +
                       std::to_string(FUltimaLinha) + "): o arquivo não foi importado.";
  }
  if (FArquivoRecusado) {
    FRecusas.clear();
    FRecusas.push_back({1, FUltimaLinha, FMensagemArquivo});
  }
}

bool TConferenciaLinhasSped::LinhaRecusada(int prNumero) const {
  auto it = std::upper_bound(FRecusas.begin(), FRecusas.end(), prNumero,
                             [](int n, const TRecusaLinhaSped& r) { return n < r.FPrimeira; });
  return it != FRecusas.begin() && prNumero <= std::prev(it)->FUltima;
}

}  // namespace escrita
