#include "assessment/subassessment/uOKA_EMP_TMOVAJU1921DBMGR.h"

#include <memory>

#include "assessment/subassessment/uSubApuracaoComum.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

// ---- adjustments (1921) ---------------------------------------------------------------------------

TOKA_EMP_TMOVAJU1921MGR* TOKA_EMP_TMOVAJU1921MGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                            bool prHugeFileForTpIntegracao, bool prIntegracao) {
  const bool wHuge = prIntegracao && prHugeFileForTpIntegracao;
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVAJU1921MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVAJU1921", prCad, prIntegracao, wHuge, "", "tbOKA_EMP_TMOVAJU1921", 2000));
  if (wHuge) {
    w->SetSessaoImp(w->GetSessaoHugeFile());
    w->SetCriarNodoTreeView(true);
    w->SetDescricaoTreeViewImportacao("1921 - Ajuste/benefício/incentivo do ICMS");
    w->SetFieldsContainerName("FC1921");
  }
  w->FDAO1922 = TOKA_EMP_TMOVAJU1922MGR::CreateMgr(w, prCad, prHugeFileForTpIntegracao, prIntegracao);
  w->FDAO1923 = TOKA_EMP_TMOVAJU1923MGR::CreateMgr(w, prCad, prHugeFileForTpIntegracao, prIntegracao);
  if (wHuge) w->AddAggregateDAO({w->FDAO1922, w->FDAO1923});
  return w;
}

TOKA_EMP_TMOVAJU1921MGR* TOKA_EMP_TMOVAJU1921MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela l = LigacaoTabela("OKA_EMP_TMOVAJU1921", prCad, false, false, "", "tbOKA_EMP_TMOVAJU1921");
  l.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_EMP_TMOVAJU1921MGR>(prOwner, l);
}

bool TOKA_EMP_TMOVAJU1921MGR::Inicializa() {
  TOKA_EMP_TMOVAJU1921::Inicializa();
  FDAO1922 = nullptr;
  FDAO1923 = nullptr;
  FBloqClienteInformarChave = true;
  return true;
}

int TOKA_EMP_TMOVAJU1921MGR::GetChaveServidor(int prCodEmp, int prChave, int prQtdChave) {
  TYKMetodosClient wCliente(&Conexao());
  return wCliente.GetChave_OKA_EMP_TMOVAJU1921(prCodEmp, prChave, prQtdChave);
}

void TOKA_EMP_TMOVAJU1921MGR::GetConsulta(const TTextoSQL& prWhere) {
  TTextoSQL w(
      "select a.*, aju.BDCODAJUPAD, sub.BDDESCSUBAPU, tp.BDDESCRICAO "
      "from OKA_EMP_TMOVAJU1921 a "
      "left outer join OKA_BASE_TTABAJUICMS aju on (aju.BDCODAJUICMS = a.BDCODAJUICMS) "
      "left outer join OKA_BASE_TTIPOSUBAPURACAO sub on (sub.BDCODSUBAPU = a.BDCODSUBAPU) "
      "left outer join TIPOS_LANCAMENTOS_PADRAO tp on (tp.BDCODTIPO = a.BDCODTIPO)");
  if (!prWhere.Vazio()) w << " where " << prWhere;
  w << " order by a.BDCODEMP, a.BDORDEM1921";
  CommandText(w.Texto());
}

bool TOKA_EMP_TMOVAJU1921MGR::GetCodigoAjusteValido(int prCodigoAjuste, int prReferencia) {
  TTextoSQL w("select AAAAMM(BDDATAINI), AAAAMM(BDDATAFIM) from OKA_BASE_TTABAJUICMS where BDCODAJUICMS = ");
  w << prCodigoAjuste << " and substring(BDCODAJUPAD from 3 for 1) = '0'";
  auto wLinhas = Conexao().ConsultaSQL(w.Texto());
  if (wLinhas.empty()) {
    DlgInfOk("Código de ajuste não é válido, o terceiro dígito deve ser equivalente a 0!");
    return false;
  }
  const Variant& wInicio = wLinhas[0][0];
  const Variant& wFim = wLinhas[0][1];
  const bool wDepoisDoInicio = wInicio.IsNull() || prReferencia >= wInicio.AsInt64();
  const bool wAntesDoFim = wFim.IsNull() || prReferencia <= wFim.AsInt64();
  if (wDepoisDoInicio && wAntesDoFim) return true;
  DlgInfOk("Código de ajuste não é válido para esta referência!");
  return false;
}

bool TOKA_EMP_TMOVAJU1921MGR::GravaTemporarioNaBase() {
  if (!GetHugeFileForTpIntegracao()) return TOKA_EMP_TMOVAJU1921::GravaTemporarioNaBase();
  return SubApuracao::GravaSessao(*this, "BDORDEM1921");
}

void TOKA_EMP_TMOVAJU1921MGR::GetInconsistenciaHugeFile(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TMOVAJU1921::GetInconsistenciaHugeFile(prLista);
  CommitRetanning();
  TYKMetodosClient wCliente(&Conexao());
  wCliente.SetInconsistencia1921(GetSessaoImp());
}

std::string TOKA_EMP_TMOVAJU1921MGR::GetSQLInconsistencias() {
  return SubApuracao::SQLInconsistencias(SubApuracao::tr1921, GetSessaoImp());
}

std::string TOKA_EMP_TMOVAJU1921MGR::GetDeleteHugeFileForTpIntegracao() {
  return SubApuracao::SQLExclusaoSessao(SubApuracao::tr1921, GetSessaoImp());
}

void TOKA_EMP_TMOVAJU1921MGR::SetObjListaDaoConsulta(TObjListaDAOConsulta* prLista) {
  TDAOFactory::SetObjListaDaoConsulta(prLista);
  for (TDAOFactory* f : GetAggregates()) f->SetObjListaDaoConsulta(prLista);
}

void TOKA_EMP_TMOVAJU1921MGR::AdicionarListaDAOConsulta() { SubApuracao::AdicionaNaLista(*this); }

// ---- process information (1922) -------------------------------------------------------------------

TOKA_EMP_TMOVAJU1922MGR* TOKA_EMP_TMOVAJU1922MGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                            bool prHugeFileForTpIntegracao, bool prIntegracao) {
  const bool wHuge = prIntegracao && prHugeFileForTpIntegracao;
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVAJU1922MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVAJU1922", prCad, prIntegracao, wHuge, prIntegracao ? "" : "BDORDEM1922",
                             "tbOKA_EMP_TMOVAJU1922", 2000));
  if (wHuge) {
    if (auto* wDono = dynamic_cast<TDAOFactory*>(prOwner)) w->SetSessaoImp(wDono->GetSessaoImp());
    w->SetFieldsContainerName("FC1922");
  }
  return w;
}

TOKA_EMP_TMOVAJU1922MGR* TOKA_EMP_TMOVAJU1922MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela l = LigacaoTabela("OKA_EMP_TMOVAJU1922", prCad, false, false, "", "tbOKA_EMP_TMOVAJU1922");
  l.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_EMP_TMOVAJU1922MGR>(prOwner, l);
}

bool TOKA_EMP_TMOVAJU1922MGR::Inicializa() {
  TOKA_EMP_TMOVAJU1922::Inicializa();
  LimpaEdits();
  return true;
}

int TOKA_EMP_TMOVAJU1922MGR::GetChaveServidor(int prCodEmp, int prChave, int prQtdChave, int prOrdem1921) {
  TYKMetodosClient wCliente(&Conexao());
  return wCliente.GetChave_OKA_EMP_TMOVAJU1922(prCodEmp, prChave, prQtdChave, prOrdem1921);
}

bool TOKA_EMP_TMOVAJU1922MGR::GravaTemporarioNaBase() {
  if (!GetHugeFileForTpIntegracao()) return TOKA_EMP_TMOVAJU1922::GravaTemporarioNaBase();
  return SubApuracao::GravaSessao(*this, "BDORDEM1921");
}

void TOKA_EMP_TMOVAJU1922MGR::GetInconsistenciaHugeFile(TInconsistencias_KVT*) {
  TTextoSQL w("SELECT FIRST 0 * FROM ");
  w.Identificador(GetTableNamePhysicist());
  CommandText(w.Texto());
}

void TOKA_EMP_TMOVAJU1922MGR::Show() {
  TPackagesUtil::CarregaFormParamsObj("TfrInformacoesAdicionasSubApuracaoICMS1922", Owner(), {TObjetoTela(this)});
}

// ---- documents (1923) -----------------------------------------------------------------------------

TOKA_EMP_TMOVAJU1923MGR* TOKA_EMP_TMOVAJU1923MGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                            bool prHugeFileForTpIntegracao, bool prIntegracao) {
  const bool wHuge = prIntegracao && prHugeFileForTpIntegracao;
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVAJU1923MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVAJU1923", prCad, prIntegracao, wHuge, prIntegracao ? "" : "BDORDEM1923",
                             "tbOKA_EMP_TMOVAJU1923", 2000));
  if (wHuge) {
    if (auto* wDono = dynamic_cast<TDAOFactory*>(prOwner)) w->SetSessaoImp(wDono->GetSessaoImp());
    w->SetFieldsContainerName("FC1923");
  }
  return w;
}

TOKA_EMP_TMOVAJU1923MGR* TOKA_EMP_TMOVAJU1923MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela l = LigacaoTabela("OKA_EMP_TMOVAJU1923", prCad, false, false, "", "tbOKA_EMP_TMOVAJU1923");
  l.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_EMP_TMOVAJU1923MGR>(prOwner, l);
}

bool TOKA_EMP_TMOVAJU1923MGR::Inicializa() {
  TOKA_EMP_TMOVAJU1923::Inicializa();
  LimpaEdits();
  return true;
}

int TOKA_EMP_TMOVAJU1923MGR::GetChaveServidor(int prCodEmp, int prChave, int prQtdChave, int prOrdem1921) {
  TYKMetodosClient wCliente(&Conexao());
  return wCliente.GetChave_OKA_EMP_TMOVAJU1923(prCodEmp, prChave, prQtdChave, prOrdem1921);
}

bool TOKA_EMP_TMOVAJU1923MGR::GravaTemporarioNaBase() {
  if (!GetHugeFileForTpIntegracao()) return TOKA_EMP_TMOVAJU1923::GravaTemporarioNaBase();
  return SubApuracao::GravaSessao(*this, "BDORDEM1921");
}

void TOKA_EMP_TMOVAJU1923MGR::GetInconsistenciaHugeFile(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TMOVAJU1923::GetInconsistenciaHugeFile(prLista);
  CommitRetanning();
  TYKMetodosClient wCliente(&Conexao());
  wCliente.SetInconsistencia1923(GetSessaoImp(), GetSessaoTable("TTERCEIROMGR"), GetSessaoTable("TCADPRO_VINCMGR"));
}

std::string TOKA_EMP_TMOVAJU1923MGR::GetSQLInconsistencias() {
  return SubApuracao::SQLInconsistencias(SubApuracao::tr1923, GetSessaoImp());
}

void TOKA_EMP_TMOVAJU1923MGR::Show(TComponent* /*prSender*/) {
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoDocumentosFiscasSubApuracaoICMS1923", Owner(),
                                      {TObjetoTela(this), TObjetoTela(GetParent() ? GetParent() : Owner())});
}

}  // namespace escrita
