// Bindings of the installment managers of incoming, outgoing and service entries.

#include "entries/installments/uMovParEntDBMGR.h"
#include "entries/installments/uMovParSaiDBMGR.h"
#include "entries/installments/uMovParSerDBMGR.h"
#include "platform/kvt/dao/Plano_PagamentoMGR.h"
#include "platform/kvt/dao/TPARGERMGR.h"

namespace escrita {

namespace movpar_kinds {

// The entry kinds below share this path and differ in table, lock process and two flags. The
// binding must be complete before the manager is created from it, and the import query needs the
// created manager, so the three steps cannot change places.
template <class T>
T* CriaParcelas(TComponent* prOwner, const std::string& prTabela, const std::string& prProcesso, bool prCad,
                bool prMemory, bool prIntegracao, bool prHuge, bool prNrDocTexto) {
  // The in-memory numbering wins over the import mode.
  const bool wIntegracao = prIntegracao && !prMemory;
  // The order field is filled for memory mode alone; an empty name is passed otherwise. The
  // dataset name is derived from the table, so OKA_EMP_TMOVSAIPAR is opened as
  // tbOKA_EMP_TMOVSAIPAR.
  TLigacaoTabela wLigacao = LigacaoTabela(prTabela, prCad, wIntegracao, wIntegracao && prHuge,
                                          prMemory ? "bdORDEMPAR" : "", "tb" + prTabela, 2000);
  auto* w = CriaMgrTabela<T>(prOwner, wLigacao);
  w->SetTipoAgregacaoTreeView(2);
  w->SetProcessoBloqueioLanc(prProcesso);
  w->SetFieldsContainerName("FCMovPar");
  // A huge import gets its binding from the flag passed above and opens no structure here. With
  // prMemory set, wIntegracao is already false and this step is skipped too.
  if (wIntegracao && !prHuge) w->CommandText(EstruturaImportacaoParcelas(prTabela, prNrDocTexto));
  return w;
}

}  // namespace movpar_kinds

TMovParEntMGR* TMovParEntMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prMemory, bool prIntegracao) {
  return movpar_kinds::CriaParcelas<TMovParEntMGR>(prOwner, "OKA_EMP_TMOVENTPAR", "frLancamentoEntrada", prCad,
                                                   prMemory, prIntegracao, false, false);
}
bool TMovParEntMGR::Inicializa() { return TMovParMGR::Inicializa(); }
std::string TMovParEntMGR::GetTablePgto() { return "OKA_EMP_TMOVENTPARPGTO"; }
std::string TMovParEntMGR::GetNomeProcesso() { return "Duplicata de entrada"; }

TMovParSaiMGR* TMovParSaiMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prMemory, bool prIntegracao,
                                        bool prHugeFileForTpIntegracao) {
  // Outgoing entries are the one kind here that lets the caller ask for the huge import; the other
  // two pass false.
  return movpar_kinds::CriaParcelas<TMovParSaiMGR>(prOwner, "OKA_EMP_TMOVSAIPAR", "frLancamentoSaida", prCad, prMemory,
                                                   prIntegracao, prHugeFileForTpIntegracao, false);
}
bool TMovParSaiMGR::Inicializa() { return TMovParMGR::Inicializa(); }
std::string TMovParSaiMGR::GetTablePgto() { return "OKA_EMP_TMOVSAIPARPGTO"; }
std::string TMovParSaiMGR::GetNomeProcesso() { return "Duplicata de saída"; }
bool TMovParSaiMGR::GravaTemporarioNaBase() { return true; }

TMovParSerMGR* TMovParSerMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prMemory, bool prIntegracao) {
  // The last argument is true for services alone and reaches EstruturaImportacaoParcelas as
  // prNrDocTexto.
  return movpar_kinds::CriaParcelas<TMovParSerMGR>(prOwner, "OKA_EMP_TMOVSERPAR", "frLancamentoServico", prCad,
                                                   prMemory, prIntegracao, false, true);
}
bool TMovParSerMGR::Inicializa() { return TMovParMGR::Inicializa(); }
std::string TMovParSerMGR::GetTablePgto() { return "OKA_EMP_TMOVSERPARPGTO"; }
std::string TMovParSerMGR::GetNomeProcesso() { return "Duplicata de serviço"; }

}  // namespace escrita
