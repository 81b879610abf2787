#include "entries/sped/OKA_EMP_TMOVENTSAIINFCOM.h"

#include "platform/kvt/Inconsistencias_KVT.h"

namespace escrita {

void TOKA_EMP_TMOVENTSAIINFCOM::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TDAOFactoryInfComMGR::GetInconsistenciaRegistroDAO(prLista);
  if (!prLista || GetTypePost() != tpIntegracao || GetCHAVE() != 0) return;
  std::string wTipo;
  if (ClassName() == "TOKA_EMP_TMOVENTINFCOMMGR")
    wTipo = "entrada";
  else if (ClassName() == "TOKA_EMP_TMOVSAIINFCOMMGR")
    wTipo = "saída";
  const TListaPK wChave = GetObjListaPK();
  prLista->Add_Atencao("C110 - lançamento de " + wTipo + ", chave " + Aspas(GetCHAVE()) + ", ordem " +
                           Aspas(GetORDEMIC()) + " : inf. complementar sem chave de lançamento informada!",
                       false, &wChave, ciNenhum, nullptr, GetCHAVESPED());
}

TOKA_EMP_TMOVENTSAIINFCOMDBMGR::~TOKA_EMP_TMOVENTSAIINFCOMDBMGR() { FDAOCadInfComplementares = nullptr; }

bool TOKA_EMP_TMOVENTSAIINFCOMDBMGR::Inicializa() {
  TOKA_EMP_TMOVENTSAIINFCOM::Inicializa();
  FDAOProcessoReferenciado = nullptr;
  FDAODocumentoArrecadacao = nullptr;
  FDAODocumentoFiscal = nullptr;
  FDAOCupomFiscal = nullptr;
  FDAOCupomRef = nullptr;
  FDAOCadInfComplementares = nullptr;
  return true;
}

void TOKA_EMP_TMOVENTSAIINFCOMDBMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TMOVENTSAIINFCOM::GetInconsistenciaRegistroDAO(prLista);
  if (!prLista || GetORDEMINFCOM() > 0) return;
  const TListaPK wChave = GetObjListaPK();
  prLista->Add_Atencao("C110 de Entrada - Chave " + Aspas(GetCHAVE()) + ", ordem " + Aspas(GetORDEMIC()) +
                           ": Informação complementar não informada.",
                       false, &wChave, ciNenhum, nullptr, GetCHAVESPED());
}

void TOKA_EMP_TMOVENTSAIINFCOMDBMGR::Show(TComponent* prSender) {
  AbreTelaRegistro("TfrLancamentoInformacaoComplementar", prSender);
}

}  // namespace escrita
