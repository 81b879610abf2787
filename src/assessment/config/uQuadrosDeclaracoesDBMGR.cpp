#include "assessment/config/uQuadrosDeclaracoesDBMGR.h"

#include <memory>
#include <string>

#include "platform/enlace/servidor/MetodosClient.h"

namespace escrita {

namespace uQuadrosDeclaracoesDBMGR_ {

// The binding of a quadro table: the editing or query module, the DFC table on the framework's own.
TLigacaoTabela Ligacao(const char* prTabela, bool prCad) {
  TLigacaoTabela w = LigacaoTabela(prTabela, prCad);
  if (std::string(prTabela) == "OKA_BASE_TCONFDFCQ") w.DataModule = prCad ? "dmKVT" : "dmKVTConsulta";
  return w;
}

}  // namespace uQuadrosDeclaracoesDBMGR_
TOKA_BASE_TCONFIPIQMGR* TOKA_BASE_TCONFIPIQMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCONFIPIQMGR>(prOwner,
                                               uQuadrosDeclaracoesDBMGR_::Ligacao("OKA_BASE_TCONFIPIQ", prCad));
}

bool TOKA_BASE_TCONFIPIQMGR::Inicializa() {
  TOKA_BASE_TCONFIPIQ::Inicializa();
  return true;
}

TOKA_BASE_TCONFIRLPQMGR* TOKA_BASE_TCONFIRLPQMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCONFIRLPQMGR>(prOwner,
                                                uQuadrosDeclaracoesDBMGR_::Ligacao("OKA_BASE_TCONFIRLPQ", prCad));
}

bool TOKA_BASE_TCONFIRLPQMGR::Inicializa() {
  TOKA_BASE_TCONFIRLPQ::Inicializa();
  return true;
}

TOKA_BASE_TCONFCIAPQMGR* TOKA_BASE_TCONFCIAPQMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCONFCIAPQMGR>(prOwner,
                                                uQuadrosDeclaracoesDBMGR_::Ligacao("OKA_BASE_TCONFCIAPQ", prCad));
}

bool TOKA_BASE_TCONFCIAPQMGR::Inicializa() {
  TOKA_BASE_TCONFCIAPQ::Inicializa();
  return true;
}

TOKA_BASE_TCONFICMSSPEDQMGR* TOKA_BASE_TCONFICMSSPEDQMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCONFICMSSPEDQMGR>(
      prOwner, uQuadrosDeclaracoesDBMGR_::Ligacao("OKA_BASE_TCONFICMSSPEDQ", prCad));
}

bool TOKA_BASE_TCONFICMSSPEDQMGR::Inicializa() {
  TOKA_BASE_TCONFICMSSPEDQ::Inicializa();
  return true;
}

TOKA_BASE_TCONFDASNQMGR* TOKA_BASE_TCONFDASNQMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCONFDASNQMGR>(prOwner,
                                                uQuadrosDeclaracoesDBMGR_::Ligacao("OKA_BASE_TCONFDASNQ", prCad));
}

bool TOKA_BASE_TCONFDASNQMGR::Inicializa() {
  TOKA_BASE_TCONFDASNQ::Inicializa();
  return true;
}

TOKA_BASE_TCONFBLOCOPQMGR* TOKA_BASE_TCONFBLOCOPQMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCONFBLOCOPQMGR>(prOwner,
                                                  uQuadrosDeclaracoesDBMGR_::Ligacao("OKA_BASE_TCONFBLOCOPQ", prCad));
}

bool TOKA_BASE_TCONFBLOCOPQMGR::Inicializa() {
  TOKA_BASE_TCONFBLOCOPQ::Inicializa();
  return true;
}

TOKA_BASE_TCONFGIASTQMGR* TOKA_BASE_TCONFGIASTQMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCONFGIASTQMGR>(prOwner,
                                                 uQuadrosDeclaracoesDBMGR_::Ligacao("OKA_BASE_TCONFGIASTQ", prCad));
}

TOKA_BASE_TCONFGIASTQMGR* TOKA_BASE_TCONFGIASTQMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela w = uQuadrosDeclaracoesDBMGR_::Ligacao("OKA_BASE_TCONFGIASTQ", prCad);
  w.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_BASE_TCONFGIASTQMGR>(prOwner, w);
}

bool TOKA_BASE_TCONFGIASTQMGR::Inicializa() {
  TOKA_BASE_TCONFGIASTQ::Inicializa();
  return true;
}

TOKA_ESTADOS_TCONFDIMEQMGR* TOKA_ESTADOS_TCONFDIMEQMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_ESTADOS_TCONFDIMEQMGR>(prOwner,
                                                   uQuadrosDeclaracoesDBMGR_::Ligacao("OKA_ESTADOS_TCONFDIMEQ", prCad));
}

bool TOKA_ESTADOS_TCONFDIMEQMGR::Inicializa() {
  TOKA_ESTADOS_TCONFDIMEQ::Inicializa();
  return true;
}

TOKA_ESTADOS_TCONFGIAQSPMGR* TOKA_ESTADOS_TCONFGIAQSPMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_ESTADOS_TCONFGIAQSPMGR>(
      prOwner, uQuadrosDeclaracoesDBMGR_::Ligacao("OKA_ESTADOS_TCONFGIASPQ", prCad));
}

bool TOKA_ESTADOS_TCONFGIAQSPMGR::Inicializa() {
  TOKA_ESTADOS_TCONFGIAQSP::Inicializa();
  return true;
}

TOKA_ESTADOS_TCONFGIAQMGMGR* TOKA_ESTADOS_TCONFGIAQMGMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_ESTADOS_TCONFGIAQMGMGR>(
      prOwner, uQuadrosDeclaracoesDBMGR_::Ligacao("OKA_ESTADOS_TCONFGIAMGQ", prCad));
}

bool TOKA_ESTADOS_TCONFGIAQMGMGR::Inicializa() {
  TOKA_ESTADOS_TCONFGIAQMG::Inicializa();
  return true;
}

TOKA_ESTADOS_TCONFGIAQESMGR* TOKA_ESTADOS_TCONFGIAQESMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_ESTADOS_TCONFGIAQESMGR>(
      prOwner, uQuadrosDeclaracoesDBMGR_::Ligacao("OKA_ESTADOS_TCONFGIAESQ", prCad));
}

bool TOKA_ESTADOS_TCONFGIAQESMGR::Inicializa() {
  TOKA_ESTADOS_TCONFGIAQES::Inicializa();
  return true;
}

TOKA_ESTADOS_TCONFGIAQRJMGR* TOKA_ESTADOS_TCONFGIAQRJMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_ESTADOS_TCONFGIAQRJMGR>(
      prOwner, uQuadrosDeclaracoesDBMGR_::Ligacao("OKA_ESTADOS_TCONFGIARJQ", prCad));
}

bool TOKA_ESTADOS_TCONFGIAQRJMGR::Inicializa() {
  TOKA_ESTADOS_TCONFGIAQRJ::Inicializa();
  return true;
}

TOKA_ESTADOS_TCONFGIAQPRMGR* TOKA_ESTADOS_TCONFGIAQPRMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_ESTADOS_TCONFGIAQPRMGR>(
      prOwner, uQuadrosDeclaracoesDBMGR_::Ligacao("OKA_ESTADOS_TCONFGIAPRQ", prCad));
}

bool TOKA_ESTADOS_TCONFGIAQPRMGR::Inicializa() {
  TOKA_ESTADOS_TCONFGIAQPR::Inicializa();
  return true;
}

TOKA_ESTADOS_TCONFGIAPRQMGR* TOKA_ESTADOS_TCONFGIAPRQMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_ESTADOS_TCONFGIAPRQMGR>(
      prOwner, uQuadrosDeclaracoesDBMGR_::Ligacao("OKA_ESTADOS_TCONFGIAPRQ", prCad));
}

TOKA_ESTADOS_TCONFGIAPRQMGR* TOKA_ESTADOS_TCONFGIAPRQMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela w = uQuadrosDeclaracoesDBMGR_::Ligacao("OKA_ESTADOS_TCONFGIAPRQ", prCad);
  w.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_ESTADOS_TCONFGIAPRQMGR>(prOwner, w);
}

bool TOKA_ESTADOS_TCONFGIAPRQMGR::Inicializa() {
  TOKA_ESTADOS_TCONFGIAPRQ::Inicializa();
  return true;
}

TOKA_ESTADOS_TCONFGIAQROMGR* TOKA_ESTADOS_TCONFGIAQROMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_ESTADOS_TCONFGIAQROMGR>(
      prOwner, uQuadrosDeclaracoesDBMGR_::Ligacao("OKA_ESTADOS_TCONFGIAROQ", prCad));
}

bool TOKA_ESTADOS_TCONFGIAQROMGR::Inicializa() {
  TOKA_ESTADOS_TCONFGIAQRO::Inicializa();
  return true;
}

TOKA_ESTADOS_TCONFGIAROQMGR* TOKA_ESTADOS_TCONFGIAROQMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_ESTADOS_TCONFGIAROQMGR>(
      prOwner, uQuadrosDeclaracoesDBMGR_::Ligacao("OKA_ESTADOS_TCONFGIAROQ", prCad));
}

TOKA_ESTADOS_TCONFGIAROQMGR* TOKA_ESTADOS_TCONFGIAROQMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela w = uQuadrosDeclaracoesDBMGR_::Ligacao("OKA_ESTADOS_TCONFGIAROQ", prCad);
  w.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_ESTADOS_TCONFGIAROQMGR>(prOwner, w);
}

bool TOKA_ESTADOS_TCONFGIAROQMGR::Inicializa() {
  TOKA_ESTADOS_TCONFGIAROQ::Inicializa();
  return true;
}

TOKA_ESTADOS_TCONFGIADFQMGR* TOKA_ESTADOS_TCONFGIADFQMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_ESTADOS_TCONFGIADFQMGR>(
      prOwner, uQuadrosDeclaracoesDBMGR_::Ligacao("OKA_ESTADOS_TCONFGIADFQ", prCad));
}

TOKA_ESTADOS_TCONFGIADFQMGR* TOKA_ESTADOS_TCONFGIADFQMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela w = uQuadrosDeclaracoesDBMGR_::Ligacao("OKA_ESTADOS_TCONFGIADFQ", prCad);
  w.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_ESTADOS_TCONFGIADFQMGR>(prOwner, w);
}

bool TOKA_ESTADOS_TCONFGIADFQMGR::Inicializa() {
  TOKA_ESTADOS_TCONFGIADFQ::Inicializa();
  return true;
}

TOKA_BASE_TCONFDAMEFQMGR* TOKA_BASE_TCONFDAMEFQMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCONFDAMEFQMGR>(prOwner,
                                                 uQuadrosDeclaracoesDBMGR_::Ligacao("OKA_BASE_TCONFDAMEFQ", prCad));
}

bool TOKA_BASE_TCONFDAMEFQMGR::Inicializa() {
  TOKA_BASE_TCONFDAMEFQ::Inicializa();
  return true;
}

TOKA_BASE_TCONFDOTQMGR* TOKA_BASE_TCONFDOTQMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCONFDOTQMGR>(prOwner,
                                               uQuadrosDeclaracoesDBMGR_::Ligacao("OKA_BASE_TCONFDOTQ", prCad));
}

bool TOKA_BASE_TCONFDOTQMGR::Inicializa() {
  TOKA_BASE_TCONFDOTQ::Inicializa();
  return true;
}

TOKA_BASE_TCONFDFCQMGR* TOKA_BASE_TCONFDFCQMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCONFDFCQMGR>(prOwner,
                                               uQuadrosDeclaracoesDBMGR_::Ligacao("OKA_BASE_TCONFDFCQ", prCad));
}

TOKA_BASE_TCONFDFCQMGR* TOKA_BASE_TCONFDFCQMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela w = uQuadrosDeclaracoesDBMGR_::Ligacao("OKA_BASE_TCONFDFCQ", prCad);
  w.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_BASE_TCONFDFCQMGR>(prOwner, w);
}

bool TOKA_BASE_TCONFDFCQMGR::Inicializa() {
  TOKA_BASE_TCONFDFCQ::Inicializa();
  return true;
}

TOKA_BASE_TCONFDECLANRJQMGR* TOKA_BASE_TCONFDECLANRJQMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCONFDECLANRJQMGR>(
      prOwner, uQuadrosDeclaracoesDBMGR_::Ligacao("OKA_BASE_TCONFDECLANRJQ", prCad));
}

TOKA_BASE_TCONFDECLANRJQMGR* TOKA_BASE_TCONFDECLANRJQMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela w = uQuadrosDeclaracoesDBMGR_::Ligacao("OKA_BASE_TCONFDECLANRJQ", prCad);
  w.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_BASE_TCONFDECLANRJQMGR>(prOwner, w);
}

bool TOKA_BASE_TCONFDECLANRJQMGR::Inicializa() {
  TOKA_BASE_TCONFDECLANRJQ::Inicializa();
  return true;
}

int TOKA_BASE_TCONFGIASTQMGR::GetChaveServidor(int prChave, int prQtdChave) {
  auto w = std::make_unique<TYKMetodosClient>(&Conexao());
  return w->GetChave_OKA_BASE_TCONFGIASTQ(prChave, prQtdChave);
}

int TOKA_BASE_TCONFDECLANRJQMGR::GetChaveServidor(int prChave, int prQtdChave) {
  auto w = std::make_unique<TYKMetodosClient>(&Conexao());
  return w->GetChave_OKA_BASE_TCONFDECLANRJQ(prChave, prQtdChave);
}

}  // namespace escrita
