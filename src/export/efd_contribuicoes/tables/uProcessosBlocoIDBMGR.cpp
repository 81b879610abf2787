// The block I citations of processes, their process data, code tables and status history.

#include "export/efd_contribuicoes/tables/uProcessosBlocoIDBMGR.h"

#include "platform/kvt/PackagesUtil.h"

namespace escrita::contribuicoes {

namespace uProcessosBlocoIDBMGR_ {

template <class T>
T* Estrutura(TComponent* prOwner, const char* prTabela, bool prCad) {
  auto l = LigacaoTabela(prTabela, prCad, false, false, "", std::string("tb") + prTabela);
  l.TypePost = tpFirst0;
  return CriaMgrTabela<T>(prOwner, l);
}

template <class T>
T* Tabela(TComponent* prOwner, const char* prTabela, bool prCad) {
  return CriaMgrTabela<T>(prOwner, LigacaoTabela(prTabela, prCad, false, false, "", std::string("tb") + prTabela));
}

void AbreTela(const std::string& prTela, TComponent* prSender, TDAOFactory* prDAO) {
  if (prTela.empty()) throw Exception("Tela de lançamento não informado no dao " + std::string(prDAO->ClassName()));
  TPackagesUtil::CarregaFormParamsObj(prTela, prSender, {TObjetoTela(prDAO)});
}

}  // namespace uProcessosBlocoIDBMGR_

TLigacaoTabela LigacaoFilhoBlocoI(const std::string& prTabela, bool prCad, bool prIntegracao, TTypePost prTypePost,
                                  const std::string& prOrdem) {
  if (prTypePost == tpMemory && !prIntegracao) return LigacaoTabela(prTabela, prCad, false, false, prOrdem);
  if (prTypePost == tpMemory) return LigacaoTabela(prTabela, prCad, true, false, "");
  return LigacaoTabela(prTabela, prCad, false, false, "");
}

// ---- process data -------------------------------------------------------------------------------

bool TOKA_EMP_TMOVFINIPADRAO1010_20MGR::Inicializa() {
  TOKA_EMP_TMOVFINIPADRAO1010_20::Inicializa();
  FTela.clear();
  FEditCODEMP = FEditCHAVE = FEditORDEMPROC = FEditORDEMINDORIG = nullptr;
  return true;
}

void TOKA_EMP_TMOVFINIPADRAO1010_20MGR::Show(TComponent* prSender) {
  uProcessosBlocoIDBMGR_::AbreTela(FTela, prSender, this);
}

TOKA_EMP_TMOVFINI1991010_20MGR* TOKA_EMP_TMOVFINI1991010_20MGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                          bool prIntegracao, TTypePost prTypePost) {
  return CriaMgrTabela<TOKA_EMP_TMOVFINI1991010_20MGR>(
      prOwner, LigacaoFilhoBlocoI("OKA_EMP_TMOVFINI1991010_20", prCad, prIntegracao, prTypePost, "BDORDEM1020"));
}

TOKA_EMP_TMOVFINI1991010_20MGR* TOKA_EMP_TMOVFINI1991010_20MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return uProcessosBlocoIDBMGR_::Estrutura<TOKA_EMP_TMOVFINI1991010_20MGR>(prOwner, "OKA_EMP_TMOVFINI1991010_20", prCad);
}

bool TOKA_EMP_TMOVFINI1991010_20MGR::Inicializa() {
  TOKA_EMP_TMOVFINI1991010_20::Inicializa();
  FTela = "TfrLancamentoProcRefI1991010_1020";
  return true;
}

TOKA_EMP_TMOVFINI2991010_20MGR* TOKA_EMP_TMOVFINI2991010_20MGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                          bool prIntegracao, TTypePost prTypePost) {
  return CriaMgrTabela<TOKA_EMP_TMOVFINI2991010_20MGR>(
      prOwner, LigacaoFilhoBlocoI("OKA_EMP_TMOVFINI2991010_20", prCad, prIntegracao, prTypePost, "BDORDEM1020"));
}

TOKA_EMP_TMOVFINI2991010_20MGR* TOKA_EMP_TMOVFINI2991010_20MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return uProcessosBlocoIDBMGR_::Estrutura<TOKA_EMP_TMOVFINI2991010_20MGR>(prOwner, "OKA_EMP_TMOVFINI2991010_20", prCad);
}

bool TOKA_EMP_TMOVFINI2991010_20MGR::Inicializa() {
  TOKA_EMP_TMOVFINI2991010_20::Inicializa();
  FEditOrdemI200 = nullptr;
  FTela = "TfrLancamentoProcRefI2991010_1020";
  return true;
}

TOKA_EMP_TMOVFINI3991010_20MGR* TOKA_EMP_TMOVFINI3991010_20MGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                          bool prIntegracao, TTypePost prTypePost) {
  return CriaMgrTabela<TOKA_EMP_TMOVFINI3991010_20MGR>(
      prOwner, LigacaoFilhoBlocoI("OKA_EMP_TMOVFINI3991010_20", prCad, prIntegracao, prTypePost, "BDORDEM1020"));
}

TOKA_EMP_TMOVFINI3991010_20MGR* TOKA_EMP_TMOVFINI3991010_20MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return uProcessosBlocoIDBMGR_::Estrutura<TOKA_EMP_TMOVFINI3991010_20MGR>(prOwner, "OKA_EMP_TMOVFINI3991010_20", prCad);
}

bool TOKA_EMP_TMOVFINI3991010_20MGR::Inicializa() {
  TOKA_EMP_TMOVFINI3991010_20::Inicializa();
  FEditOrdemI200 = FEditOrdemI300 = nullptr;
  FTela = "TfrLancamentoProcRefI3991010_1020";
  return true;
}

// ---- citations ----------------------------------------------------------------------------------

TOKA_EMP_TPROCREFERENCIADOMGR::~TOKA_EMP_TPROCREFERENCIADOMGR() { FDao1010_1020 = nullptr; }

bool TOKA_EMP_TPROCREFERENCIADOMGR::Inicializa() {
  TOKA_EMP_TPROCREFERENCIADO::Inicializa();
  FTela.clear();
  FDao1010_1020 = nullptr;
  FEditCODEMP = FEditCHAVE = nullptr;
  return true;
}

void TOKA_EMP_TPROCREFERENCIADOMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TOKA_EMP_TPROCREFERENCIADO::Notification(prComponent, prOperation);
  if (prOperation == opRemove && prComponent == FDao1010_1020) FDao1010_1020 = nullptr;
}

void TOKA_EMP_TPROCREFERENCIADOMGR::Show(TComponent* prSender) { uProcessosBlocoIDBMGR_::AbreTela(FTela, prSender, this); }

namespace uProcessosBlocoIDBMGR_ {

// A citation manager with its process data (same prCad and prTypePost, never in import mode).
template <class T, class TDados>
T* Citacao(TComponent* prOwner, const char* prTabela, bool prCad, bool prIntegracao, TTypePost prTypePost,
           TOKA_EMP_TMOVFINIPADRAO1010_20MGR*& prDados) {
  T* w = CriaMgrTabela<T>(prOwner, LigacaoFilhoBlocoI(prTabela, prCad, prIntegracao, prTypePost, "BDORDEMPROC"));
  prDados = TDados::CreateMgr(w, prCad, false, prTypePost);
  w->FreeNotification(prDados);
  return w;
}

}  // namespace uProcessosBlocoIDBMGR_

TOKA_EMP_TMOVFINI199MGR* TOKA_EMP_TMOVFINI199MGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                            TTypePost prTypePost) {
  TOKA_EMP_TMOVFINIPADRAO1010_20MGR* wDados = nullptr;
  auto* w = uProcessosBlocoIDBMGR_::Citacao<TOKA_EMP_TMOVFINI199MGR, TOKA_EMP_TMOVFINI1991010_20MGR>(
      prOwner, "OKA_EMP_TMOVFINI199", prCad, prIntegracao, prTypePost, wDados);
  w->FDao1010_1020 = wDados;
  return w;
}

TOKA_EMP_TMOVFINI199MGR* TOKA_EMP_TMOVFINI199MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return uProcessosBlocoIDBMGR_::Estrutura<TOKA_EMP_TMOVFINI199MGR>(prOwner, "OKA_EMP_TMOVFINI199", prCad);
}

bool TOKA_EMP_TMOVFINI199MGR::Inicializa() {
  TOKA_EMP_TMOVFINI199::Inicializa();
  FTela = "TfrLancamentoProcRefI199";
  return true;
}

TOKA_EMP_TMOVFINI299MGR* TOKA_EMP_TMOVFINI299MGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                            TTypePost prTypePost) {
  TOKA_EMP_TMOVFINIPADRAO1010_20MGR* wDados = nullptr;
  auto* w = uProcessosBlocoIDBMGR_::Citacao<TOKA_EMP_TMOVFINI299MGR, TOKA_EMP_TMOVFINI2991010_20MGR>(
      prOwner, "OKA_EMP_TMOVFINI299", prCad, prIntegracao, prTypePost, wDados);
  w->FDao1010_1020 = wDados;
  return w;
}

TOKA_EMP_TMOVFINI299MGR* TOKA_EMP_TMOVFINI299MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return uProcessosBlocoIDBMGR_::Estrutura<TOKA_EMP_TMOVFINI299MGR>(prOwner, "OKA_EMP_TMOVFINI299", prCad);
}

bool TOKA_EMP_TMOVFINI299MGR::Inicializa() {
  TOKA_EMP_TMOVFINI299::Inicializa();
  FEditOrdemI200 = nullptr;
  FTela = "TfrLancamentoProcRefI299";
  return true;
}

TOKA_EMP_TMOVFINI399MGR* TOKA_EMP_TMOVFINI399MGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                            TTypePost prTypePost) {
  TOKA_EMP_TMOVFINIPADRAO1010_20MGR* wDados = nullptr;
  auto* w = uProcessosBlocoIDBMGR_::Citacao<TOKA_EMP_TMOVFINI399MGR, TOKA_EMP_TMOVFINI3991010_20MGR>(
      prOwner, "OKA_EMP_TMOVFINI399", prCad, prIntegracao, prTypePost, wDados);
  w->FDao1010_1020 = wDados;
  return w;
}

TOKA_EMP_TMOVFINI399MGR* TOKA_EMP_TMOVFINI399MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return uProcessosBlocoIDBMGR_::Estrutura<TOKA_EMP_TMOVFINI399MGR>(prOwner, "OKA_EMP_TMOVFINI399", prCad);
}

bool TOKA_EMP_TMOVFINI399MGR::Inicializa() {
  TOKA_EMP_TMOVFINI399::Inicializa();
  FEditOrdemI200 = FEditOrdemI300 = nullptr;
  FTela = "TfrLancamentoProcRefI399";
  return true;
}

// ---- code tables --------------------------------------------------------------------------------

TOKA_BASE_TTABINDORIGMGR* TOKA_BASE_TTABINDORIGMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return uProcessosBlocoIDBMGR_::Tabela<TOKA_BASE_TTABINDORIGMGR>(prOwner, "OKA_BASE_TTABINDORIG", prCad);
}
TOKA_BASE_TTABINDORIGMGR* TOKA_BASE_TTABINDORIGMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return uProcessosBlocoIDBMGR_::Estrutura<TOKA_BASE_TTABINDORIGMGR>(prOwner, "OKA_BASE_TTABINDORIG", prCad);
}
TOKA_BASE_TNATACAO_1010_1020MGR* TOKA_BASE_TNATACAO_1010_1020MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return uProcessosBlocoIDBMGR_::Tabela<TOKA_BASE_TNATACAO_1010_1020MGR>(prOwner, "OKA_BASE_TNATACAO_1010_1020", prCad);
}
TOKA_BASE_TNATACAO_1010_1020MGR* TOKA_BASE_TNATACAO_1010_1020MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return uProcessosBlocoIDBMGR_::Estrutura<TOKA_BASE_TNATACAO_1010_1020MGR>(prOwner, "OKA_BASE_TNATACAO_1010_1020",
                                                                            prCad);
}
TOKA_BASE_TTABNRCAMPOI100MGR* TOKA_BASE_TTABNRCAMPOI100MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return uProcessosBlocoIDBMGR_::Tabela<TOKA_BASE_TTABNRCAMPOI100MGR>(prOwner, "OKA_BASE_TTABNRCAMPOI100", prCad);
}
TOKA_BASE_TTABNRCAMPOI100MGR* TOKA_BASE_TTABNRCAMPOI100MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return uProcessosBlocoIDBMGR_::Estrutura<TOKA_BASE_TTABNRCAMPOI100MGR>(prOwner, "OKA_BASE_TTABNRCAMPOI100", prCad);
}

// ---- status history -----------------------------------------------------------------------------

TOKA_EMP_TMOVFINISTATUSMGR* TOKA_EMP_TMOVFINISTATUSMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                                  bool prMemory) {
  const TTypePost wModo = !prMemory ? tpTable : prIntegracao ? tpIntegracao : tpMemory;
  return CriaMgrTabela<TOKA_EMP_TMOVFINISTATUSMGR>(prOwner, LigacaoStatus("OKA_EMP_TMOVFINISTATUS", prCad, wModo));
}

TOKA_EMP_TMOVFINISTATUSMGR* TOKA_EMP_TMOVFINISTATUSMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return uProcessosBlocoIDBMGR_::Estrutura<TOKA_EMP_TMOVFINISTATUSMGR>(prOwner, "OKA_EMP_TMOVFINISTATUS", prCad);
}

}  // namespace escrita::contribuicoes
