#include "entries/sped/uOKA_INT_TSPEDICMSCONF1960DBMGR.h"

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/Escopos.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

namespace uOKA_INT_TSPEDICMSCONF1960DBMGR_ {

std::string ChaveIncentivo(int prCodigo, int prCodSubApu) {
  return std::to_string(prCodigo) + "|" + std::to_string(prCodSubApu);
}

template <class T>
T* CriaConfIncentivo(TComponent* prOwner, bool prCad, const std::string& prTabela, const std::string& prOrdem) {
  return CriaMgrTabela<T>(prOwner, LigacaoTabela(prTabela, prCad, false, false, prOrdem, "tb" + prTabela));
}

// Whether a stored range (ini, fim; 0 open-ended) collides with the candidate (prIni, prFim).
bool ColideFaixa(int prIniGravado, int prFimGravado, int prIni, int prFim) {
  if (prFimGravado == 0) return true;
  if (prFimGravado < 0 || prFim < 0) return false;
  if (prFim == 0) return prFimGravado >= prIni;
  return prFim >= prIniGravado && prFimGravado >= prIni;
}

}  // namespace uOKA_INT_TSPEDICMSCONF1960DBMGR_

using namespace uOKA_INT_TSPEDICMSCONF1960DBMGR_;

// ---- shared ---------------------------------------------------------------------------------------

void TConfIncentivoPadraoMGR::AtualizaExistentes(const std::string& prIgnore) {
  FListaConsulta.clear();
  TGuardaPosicao wPosicao(*this);
  for (First(); !Eof(); Next()) {
    const std::string wChave = ChaveIncentivo(GetCODIGO(), GetCODSUBAPU());
    if (!prIgnore.empty() && prIgnore == wChave) continue;
    FListaConsulta.emplace(wChave, FieldByName(ColunaOrdem()).AsInteger());
  }
}

int TConfIncentivoPadraoMGR::GetOrdemExistente(const std::string& prChave) const {
  auto i = FListaConsulta.find(prChave);
  return i == FListaConsulta.end() ? -1 : i->second;
}

bool TConfIncentivoPadraoMGR::ExisteColisao(const std::string& prChave, int prCodEmp, int prCodigo, int prCodSubApu,
                                            bool prPorSubApu, int prRefInicial, int prRefFinal) {
  auto i = FListaConsulta.find(prChave);
  if (i == FListaConsulta.end()) return false;
  const bool wTemAtual = RecordCount() > 0 && !FieldByName(ColunaOrdem()).IsNull();
  const int wOrdemAtual = wTemAtual ? FieldByName(ColunaOrdem()).AsInteger() : 0;
  if (wTemAtual && i->second == wOrdemAtual) return false;
  TTextoSQL w("select coalesce(BDVIGINICIAL, 0), coalesce(BDVIGFINAL, 0) from ");
  w.Identificador(Tabela());
  w << " where BDCODEMP = " << prCodEmp << " and BDCODIGO = " << prCodigo;
  if (prPorSubApu) w << " and BDCODSUBAPU = " << prCodSubApu;
  if (wTemAtual) {
    w << " and BDCHAVE <> " << wOrdemAtual;
  }
  for (const auto& l : Conexao().ConsultaSQL(w.Texto()))
    if (ColideFaixa(static_cast<int>(l[0].AsInt64Def()), static_cast<int>(l[1].AsInt64Def()), prRefInicial,
                    prRefFinal))
      return true;
  return false;
}

// ---- 1960 -----------------------------------------------------------------------------------------

TOKA_INT_TSPEDICMSCONF1960MGR* TOKA_INT_TSPEDICMSCONF1960MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaConfIncentivo<TOKA_INT_TSPEDICMSCONF1960MGR>(prOwner, prCad, "OKA_INT_TSPEDICMSCONF1960",
                                                          "BDORDEMCONF1960");
}

void TOKA_INT_TSPEDICMSCONF1960MGR::Show(TComponent* prSender) {
  TPackagesUtil::CarregaFormParamsObj("TfrCadSpedIncentivosFiscais1960", prSender, {TObjetoTela(this)});
}

int TOKA_INT_TSPEDICMSCONF1960MGR::GetChaveServidor(int a, int b, int c, int d) {
  TYKMetodosClient wCliente(&Conexao());
  return wCliente.GetChave_OKA_INT_TSPEDICMSCONF1960(a, c, b, d);
}

bool TOKA_INT_TSPEDICMSCONF1960MGR::Get1960Existente(int prCodEmp, int prCodigo, int prCodSubApu, int prRefInicial,
                                                     int prRefFinal) {
  return ExisteColisao(ChaveIncentivo(prCodigo, prCodSubApu), prCodEmp, prCodigo, prCodSubApu, true, prRefInicial,
                       prRefFinal);
}

// ---- 1970 -----------------------------------------------------------------------------------------

TOKA_INT_TSPEDICMSCONF1970MGR* TOKA_INT_TSPEDICMSCONF1970MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaConfIncentivo<TOKA_INT_TSPEDICMSCONF1970MGR>(prOwner, prCad, "OKA_INT_TSPEDICMSCONF1970",
                                                          "BDORDEMCONF1970");
}

void TOKA_INT_TSPEDICMSCONF1970MGR::Show(TComponent* prSender) {
  TPackagesUtil::CarregaFormParamsObj("TfrCadSpedIncentivosFiscais1970", prSender, {TObjetoTela(this)});
}

int TOKA_INT_TSPEDICMSCONF1970MGR::GetChaveServidor(int a, int b, int c, int d) {
  TYKMetodosClient wCliente(&Conexao());
  return wCliente.GetChave_OKA_INT_TSPEDICMSCONF1970(a, c, b, d);
}

bool TOKA_INT_TSPEDICMSCONF1970MGR::Get1970Existente(int prCodEmp, int prCodigo, int prCodSubApu, int prRefInicial,
                                                     int prRefFinal) {
  return ExisteColisao(ChaveIncentivo(prCodigo, prCodSubApu), prCodEmp, prCodigo, prCodSubApu, true, prRefInicial,
                       prRefFinal);
}

// ---- 1980 -----------------------------------------------------------------------------------------

TOKA_INT_TSPEDICMSCONF1980MGR* TOKA_INT_TSPEDICMSCONF1980MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaConfIncentivo<TOKA_INT_TSPEDICMSCONF1980MGR>(prOwner, prCad, "OKA_INT_TSPEDICMSCONF1980",
                                                          "BDORDEMCONF1980");
}

void TOKA_INT_TSPEDICMSCONF1980MGR::Show(TComponent* prSender) {
  TPackagesUtil::CarregaFormParamsObj("TfrCadSpedIncentivosFiscais1980", prSender, {TObjetoTela(this)});
}

int TOKA_INT_TSPEDICMSCONF1980MGR::GetChaveServidor(int a, int b, int c, int d) {
  TYKMetodosClient wCliente(&Conexao());
  return wCliente.GetChave_OKA_INT_TSPEDICMSCONF1980(a, c, b, d);
}

bool TOKA_INT_TSPEDICMSCONF1980MGR::Get1980Existente(int prCodEmp, int prCodigo, int prRefInicial, int prRefFinal) {
  return ExisteColisao(ChaveIncentivo(prCodigo, 2), prCodEmp, prCodigo, 0, false, prRefInicial, prRefFinal);
}

}  // namespace escrita
