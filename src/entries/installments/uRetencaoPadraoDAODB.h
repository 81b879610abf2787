#pragma once
// Columns of the withholdings of an entry (one row per entry, keyed by company and entry key):
// withheld PIS, COFINS, CSLL, income tax and ISS, their bases and natures of income. Shared by the
// withholding tables of every entry kind.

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
