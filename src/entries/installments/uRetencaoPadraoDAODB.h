#pragma once
// Columns of the withholdings of an entry (one row per entry, keyed by company and entry key):
// withheld PIS, COFINS, CSLL, income tax and ISS, what a suspending process leaves of them, their
// judicial deposits, processes, suspensions and natures of income. Shared by the withholding tables
// of every entry kind. Amounts are four-decimal currency (a column holding more decimals reads
// rounded to four).

#include "entries/headers/DadosComplementaresPadrao.h"

namespace escrita {

class TRetencaoPadraoDAO : public TDadosComplementaresPadraoMGR {
  KVT_CLASS(TRetencaoPadraoDAO, TDadosComplementaresPadraoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDadosComplementaresPadraoMGR)

  KVT_COLUNA_NOMES(INTEGER, getCODEMP, SetCODEMP, "BDCODEMP")
  KVT_COLUNA_NOMES(INTEGER, getCHAVE, SetCHAVE, "BDCHAVE")
  KVT_COLUNA_NOMES(CURRENCY, getVLRPIS, SetVLRPIS, "BDVLRPIS")
  KVT_COLUNA_NOMES(CURRENCY, getVLRCOFINS, SetVLRCOFINS, "BDVLRCOFINS")
  KVT_COLUNA_NOMES(CURRENCY, getVLRCSOCIAL, SetVLRCSOCIAL, "BDVLRCSOCIAL")
  KVT_COLUNA_NOMES(CURRENCY, getVLRIR, SetVLRIR, "BDVLRIR")
  KVT_COLUNA_NOMES(CURRENCY, getISSRET, SetISSRET, "BDISSRET")
  KVT_COLUNA_NOMES(CURRENCY, GetVlrBaseIRPF, SetVlrBaseIRPF, "BDVLR_BASEIRPF")
  // Base and value of each tax under a process that suspends its withholding, and its judicial
  // deposit.
  KVT_COLUNA_NOMES(CURRENCY, getVlrBasePIS, SetVlrBasePIS, "BDBASEPIS")
  KVT_COLUNA_NOMES(CURRENCY, getVlrBaseCofins, SetVlrBaseCofins, "BDBASECOFINS")
  KVT_COLUNA_NOMES(CURRENCY, getVlrBaseCSLL, SetVlrBaseCSLL, "BDBASECSLL")
  KVT_COLUNA_NOMES(CURRENCY, getVlrPISRet, SetVlrPISRet, "BDVLRPISRET")
  KVT_COLUNA_NOMES(CURRENCY, getVlrCofinsRet, SetVlrCofinsRet, "BDVLRCOFINSRET")
  KVT_COLUNA_NOMES(CURRENCY, getVlrCSLLRet, SetVlrCSLLRet, "BDVLRCSLLRET")
  KVT_COLUNA_NOMES(CURRENCY, getVlrDepoJudPIS, SetVlrDepoJudPIS, "BDVLRJUDPIS")
  KVT_COLUNA_NOMES(CURRENCY, getVlrDepoJudCofins, SetVlrDepoJudCofins, "BDVLRJUDCOFINS")
  KVT_COLUNA_NOMES(CURRENCY, getVlrDepoJudCSLL, SetVlrDepoJudCSLL, "BDVLRJUDCSLL")
  KVT_COLUNA_NOMES(CURRENCY, GetVlrBaseIRRF, SetVlrBaseIRRF, "BDBASEIRRF")
  KVT_COLUNA_NOMES(CURRENCY, GetVlrIRRFRet, SetVlrIRRFRet, "BDVLRIRRFRET")
  KVT_COLUNA_NOMES(CURRENCY, GetVlrDepoJudIRRF, SetVlrDepoJudIRRF, "BDVLRJUDIRRF")
  // Codes (process, suspension, relation with the paying source, form of taxation): the getters
  // answer the integer (0 for Null); the setters take a variant so that Null can be written.
  KVT_GET_INTEGER(getProcPIS, "BDPROCPIS")
  KVT_SET_VARIANT(SetProcPIS, "BDPROCPIS")
  KVT_GET_INTEGER(getProcCofins, "BDPROCCOFINS")
  KVT_SET_VARIANT(SetProcCofins, "BDPROCCOFINS")
  KVT_GET_INTEGER(getProcCSLL, "BDPROCCSLL")
  KVT_SET_VARIANT(SetProcCSLL, "BDPROCCSLL")
  KVT_GET_INTEGER(getSUSPPIS, "BDSUSPPIS")
  KVT_SET_VARIANT(SetSUSPPIS, "BDSUSPPIS")
  KVT_GET_INTEGER(getSUSPCofins, "BDSUSPCOFINS")
  KVT_SET_VARIANT(SetSUSPCofins, "BDSUSPCOFINS")
  KVT_GET_INTEGER(getSUSPCSLL, "BDSUSPCSLL")
  KVT_SET_VARIANT(SetSUSPCSLL, "BDSUSPCSLL")
  KVT_GET_INTEGER(getRelFontepagadora, "BDRELFONTEPAGADORA")
  KVT_SET_VARIANT(SetRelFontepagadora, "BDRELFONTEPAGADORA")
  KVT_GET_INTEGER(getFormaTrib, "BDFORMATRIBU")
  KVT_SET_VARIANT(SetFormaTrib, "BDFORMATRIBU")
  KVT_GET_INTEGER(GetProcIRRF, "BDPROCIRRF")
  KVT_SET_VARIANT(SetProcIRRF, "BDPROCIRRF")
  KVT_GET_INTEGER(GetSUSPIRRF, "BDSUSPIRRF")
  KVT_SET_VARIANT(SetSUSPIRRF, "BDSUSPIRRF")
  // Natures of income: the getters answer the integer (0 for Null); the setters take a variant so
  // that Null can be written.
  KVT_GET_INTEGER(getNatRendPIS, "BDNATRENDPIS")
  KVT_SET_VARIANT(SetNatRendPIS, "BDNATRENDPIS")
  KVT_GET_INTEGER(getNatRendCofins, "BDNATRENDCOFINS")
  KVT_SET_VARIANT(SetNatRendCofins, "BDNATRENDCOFINS")
  KVT_GET_INTEGER(getNatRendContSocial, "BDNATRENDCSLL")
  KVT_SET_VARIANT(SetNatRendContSocial, "BDNATRENDCSLL")
  KVT_GET_INTEGER(getNatRendIRRF, "BDNATRENDIRRF")
  KVT_SET_VARIANT(SetNatRendIRRF, "BDNATRENDIRRF")
};

}  // namespace escrita
