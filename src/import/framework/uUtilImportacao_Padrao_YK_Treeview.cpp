#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <nlohmann/json.hpp>

#include "assessment/adjustments/uOKA_EMP_TAJUICMSE111DBMGR.h"
#include "assessment/adjustments/uOKA_EMP_TAJUICMSE116DBMGR.h"
#include "assessment/adjustments/uOKA_EMP_TAJUICMSSTE220DBMGR.h"
#include "core/uOKA_BASE_TACOESINCONSDBMGR.h"
#include "entries/accounting/uLancamentoOnlineEmpImobF200DBMGR.h"
#include "entries/accounting/uOKA_EMP_TMOVOPIMOBILIARIA_F200DBMGR.h"
#include "entries/headers/OKA_BASE_TCADINFCOM.h"
#include "entries/headers/Observacao.h"
#include "entries/headers/SessaoImportacaoDocumentos.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/headers/uLancamentoSaidaSessaoFilhos.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/headers/uLancamentoServicoTercDB.h"
#include "entries/headers/uOKA_EMP_TMOVDEMAISDOC_F100.h"
#include "entries/headers/uTOL_OKA_EMP_TMOVSAI_SER.h"
#include "entries/headers/uUtil_YKCancelamento.h"
#include "entries/installments/uMovParPgtoDBMGR.h"
#include "entries/items/uLancamentoItemPadraoDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "import/stock/uCadastrosCombustivelDBMGR.h"
#include "import/stock/uMovimentosBloco1DBMGR.h"
#include "platform/enlace/servidor/BloqueioLancamento_KVT.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/TPARGERMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "redz/uOKA_BASE_TCADMAQMRCDBMGR.h"
#include "redz/uOKA_BASE_TEQUIPASATDBMGR.h"
#include "redz/uOKA_EMP_TREDZDBMGR.h"
#include "redz/uOKA_EMP_TREDZVARCFOPDBMGR.h"

namespace escrita {

namespace uUtilImportacao_Padrao_YK_Treeview_ {

using TPedido = std::function<int(TComponent* prDono, TDAOFactory* prDAO, int prEmp, int prQtd)>;

// How a caption's keys are obtained: key column, whether only new rows (without BDEDITCHAVE) take
// one, and the request, which answers the FIRST key of a block of prQtd.
struct TRegraChave {
  const char* Descricao;
  const char* Campo;
  bool SoNovos;
  TPedido Pedido;
};

// A manager of class T to ask with: the node itself when it is one, else one made for the call.
template <class T, class F>
int Pergunta(TComponent* prDono, TDAOFactory* prDAO, F prCria, const std::function<int(T*)>& prPedido) {
  if (auto* w = dynamic_cast<T*>(prDAO)) return prPedido(w);
  std::unique_ptr<T> wTemp(prCria(prDono));
  return prPedido(wTemp.get());
}

bool Nulo(TDAOFactory* prDAO, const char* prCampo) {
  TField* f = prDAO->FindField(prCampo);
  return !f || f->IsNull();
}

int Inteiro(TDAOFactory* prDAO, const char* prCampo) { return TDAOFactory::CampoInteiro(prDAO, prCampo); }

// The server answers the highest key of the block for these families: first = answer - n + 1.
int Primeira(int prMaior, int prQtd) { return prMaior - prQtd + 1; }

const std::vector<TRegraChave>& Regras() {
  static const std::vector<TRegraChave> r = {
      {nodo::cObservacoes, "BDCODOBS", true,
       [](TComponent* d, TDAOFactory* n, int, int q) {
         return Pergunta<TObservacaoMGR>(d, n, [](TComponent* o) { return TObservacaoMGR::CreateMgr(o, false, false, false); },
                                         [q](TObservacaoMGR* m) { return m->GetCodigoObservacao_Integracao(q); });
       }},
      {nodo::cInfComplementares, "BDORDEMINFCOM", true,
       [](TComponent* d, TDAOFactory* n, int, int q) {
         return Pergunta<TOKA_BASE_TCADINFCOMMGR>(
             d, n, [](TComponent* o) { return TOKA_BASE_TCADINFCOMMGR::CreateMgr(o, false, false, false); },
             [q](TOKA_BASE_TCADINFCOMMGR* m) { return m->GetOrdemCadInfComplementares_Integracao(q); });
       }},
      {nodo::cEntradas, "BDCHAVE", false,
       [](TComponent*, TDAOFactory*, int e, int q) { return Primeira(TLancamentoEntradaMGR::GetChaveLancamento(e, 0, q), q); }},
      {nodo::cSaidas, "BDCHAVE", false,
       [](TComponent*, TDAOFactory*, int e, int q) { return Primeira(TLancamentoSaidaMGR::GetChaveLancamento(e, 0, q), q); }},
      {nodo::cServicos, "BDCHAVE", false,
       [](TComponent* d, TDAOFactory* n, int e, int q) {
         return Primeira(Pergunta<TLancamentoServicoMGR>(
                             d, n, [](TComponent* o) { return TLancamentoServicoMGR::CreateMgr(o, false, false); },
                             [e, q](TLancamentoServicoMGR* m) { return m->GetChaveLancamento(e, 0, q); }),
                         q);
       }},
      {nodo::cDemaisDocumentos, "BDCHAVE", false,
       [](TComponent*, TDAOFactory*, int e, int q) {
         return Primeira(TOKA_EMP_TMOVDEMAISDOC_F100MGR::GetChaveDemaisDocumentos_Integracao(e, 0, q), q);
       }},
      {nodo::cInventario, "BDCHAVE", false,
       [](TComponent*, TDAOFactory*, int e, int q) { return TOKA_EMP_TMOVINVMGR::GetChaveInventario_Integracao(e, q); }},
      {nodo::cMovComb, "BDCHAVE", false,
       [](TComponent*, TDAOFactory*, int e, int q) { return TOKA_EMP_TMOVCOMBMGR::GetChaveMovComb_Integracao(e, q); }},
      {nodo::cCartao1601, "BDCHAVE", false,
       [](TComponent*, TDAOFactory*, int e, int q) { return TOKA_EMP_TMOVOPECARTAO1601MGR::GetChaveServidor(e, 0, q); }},
      {nodo::cCartao1600, "BDCHAVE", false,
       [](TComponent*, TDAOFactory*, int e, int q) { return TOKA_EMP_TMOVOPECARTAOMGR::GetChaveServidor(e, 0, q); }},
      {nodo::cE116, "BDORDEME116250", false,
       [](TComponent* d, TDAOFactory* n, int e, int q) {
         return Primeira(Pergunta<TOKA_EMP_TAJUICMSE116MGR>(
                             d, n, [](TComponent* o) { return TOKA_EMP_TAJUICMSE116MGR::CreateMGR(o, false); },
                             [e, q](TOKA_EMP_TAJUICMSE116MGR* m) { return m->GetOrdemAjusteICMSE116_Integracao(e, 0, q); }),
                         q);
       }},
      {nodo::cE250, "BDORDEME116250", false,
       [](TComponent* d, TDAOFactory* n, int e, int q) {
         return Primeira(Pergunta<TOKA_EMP_TAJUICMSSTE250MGR>(
                             d, n, [](TComponent* o) { return TOKA_EMP_TAJUICMSSTE250MGR::CreateMGR(o, false); },
                             [e, q](TOKA_EMP_TAJUICMSSTE250MGR* m) { return m->GetOrdemAjusteICMSSTE250_Integracao(e, q); }),
                         q);
       }},
      {nodo::cE220, "BDORDEME111220", false,
       [](TComponent* d, TDAOFactory* n, int e, int q) {
         return Primeira(Pergunta<TOKA_EMP_TAJUICMSSTE220MGR>(
                             d, n, [](TComponent* o) { return TOKA_EMP_TAJUICMSSTE220MGR::CreateMGR(o, false); },
                             [e, q](TOKA_EMP_TAJUICMSSTE220MGR* m) { return m->GetOrdemAjusteICMSSTE220_Integracao(e, q); }),
                         q);
       }},
      {nodo::cE111, "BDORDEME111220", false,
       [](TComponent* d, TDAOFactory* n, int e, int q) {
         return Primeira(Pergunta<TOKA_EMP_TAJUICMSE111MGR>(
                             d, n, [](TComponent* o) { return TOKA_EMP_TAJUICMSE111MGR::CreateMGR(o, false); },
                             [e, q](TOKA_EMP_TAJUICMSE111MGR* m) { return m->GetChave_Servidor(e, 0, q); }),
                         q);
       }},
      {nodo::cTanques, "BDCODTANQUE", true,
       [](TComponent*, TDAOFactory*, int e, int q) { return TOKA_EMP_TCADTANQUEMGR::GetCodigoTanque_Integracao(e, q); }},
      {nodo::cBombas, "BDCODBOMBA", true,
       [](TComponent*, TDAOFactory*, int e, int q) { return TOKA_EMP_TCADBOMBAMGR::GetCodigoBomba_Integracao(e, q); }},
      {nodo::cMaquinaMRC, "BDORDEMMAQ", true,
       [](TComponent* d, TDAOFactory* n, int e, int q) {
         return Pergunta<TOKA_BASE_TCADMAQMRCMGR>(
             d, n, [](TComponent* o) { return TOKA_BASE_TCADMAQMRCMGR::CreateMGR(o, false, false, false); },
             [e, q](TOKA_BASE_TCADMAQMRCMGR* m) { return m->GetOrdem_MaquinaMRC_Integracao(e, q); });
       }},
      {nodo::cMRC, "BDCHAVE", false,
       [](TComponent* d, TDAOFactory* n, int e, int q) {
         return Pergunta<TOKA_EMP_TREDZMGR>(
             d, n, [](TComponent* o) { return TOKA_EMP_TREDZMGR::CreateMGR(o, false, false, false); },
             [e, q](TOKA_EMP_TREDZMGR* m) { return m->GetChaveRedZ_Integracao(e, q); });
       }},
      {nodo::cOperacoesImob, "BDCHAVE", true,
       [](TComponent*, TDAOFactory* n, int, int q) {
         return TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR::GetChaveLancamento(Inteiro(n, "BDCODEMP"), 0, q);
       }},
      {nodo::cCustoIncorrido, "BDORDEMCUSTO", true,
       [](TComponent*, TDAOFactory* n, int, int q) {
         return TOKA_EMP_TMOVOPIMOBCUSINCORMGR::GetOrdemCustoLancamento(Inteiro(n, "BDCODEMP"), Inteiro(n, "BDCHAVE"),
                                                                      Inteiro(n, "BDORDEMPGTO"), 0, q);
       }},
      {nodo::cCustoOrcado, "BDORDEMCUSTO", true,
       [](TComponent*, TDAOFactory* n, int, int q) {
         return TOKA_EMP_TMOVOPIMOBCUSORCAMGR::GetOrdemCustoLancamento(Inteiro(n, "BDCODEMP"), Inteiro(n, "BDCHAVE"),
                                                                     Inteiro(n, "BDORDEMPGTO"), 0, q);
       }},
      // As many equipment codes as rows (one per request would leave the second row unreserved).
      {nodo::cEquipamentoSat, "BDCODEQUIPSAT", false,
       [](TComponent*, TDAOFactory*, int e, int q) { return TOKA_BASE_TEQUIPASATMGR::GetCODEQUIPSAT_Servidor(e, 0, q); }},
      // Developments of a file import: the line numbers were session keys only.
      {"Empreendimentos imobiliários", "BDCODEMPREENDIMENTO", false,
       [](TComponent*, TDAOFactory*, int e, int q) { return PrimeiraChaveReservada("Empreendimento", e, q); }},
      {"Contratos imobiliários", "BDCHAVE", false,
       [](TComponent*, TDAOFactory*, int e, int q) { return PrimeiraChaveReservada("ContratoImob", e, q); }},
      // DIFAL/FCP obligations of a SPED file.
      {"E316 - Obrigações ICMS Difal a recolher/FCP", "BDORDEME116250", false,
       [](TComponent* d, TDAOFactory* n, int e, int q) {
         return Primeira(Pergunta<TOKA_EMP_TAJUICMSSTE316MGR>(
                             d, n, [](TComponent* o) { return TOKA_EMP_TAJUICMSSTE316MGR::CreateMgr(o, false); },
                             [e, q](TOKA_EMP_TAJUICMSSTE316MGR* m) { return m->GetOrdemLancamentoE316(e, 0, q); }),
                         q);
       }},
  };
  return r;
}

const TRegraChave* RegraDe(const std::string& prDescricao) {
  for (const auto& r : Regras())
    if (TUtilImportacao_Padrao_Treeview::MesmaDescricao(r.Descricao, prDescricao)) return &r;
  return nullptr;
}


// The staged (physical) table of a node's session table: "TMP_X_TEMP" -> "X".
std::string TabelaArmazenada(const std::string& prTabela) {
  std::string w = prTabela;
  if (w.rfind("TMP_", 0) == 0) w = w.substr(4);
  if (w.size() > 5 && w.compare(w.size() - 5, 5, "_TEMP") == 0) w = w.substr(0, w.size() - 5);
  return w;
}

// Date column of a stored entry of that table, the one its period lock is checked by.
const char* ColunaDataLancamento(const std::string& prTabela) {
  if (SameText(prTabela, "OKA_EMP_TMOVENT")) return "BDDATAENTRADAENT";
  if (SameText(prTabela, "OKA_EMP_TMOVSAI")) return "BDDATASAIDA";
  return "BDDATAEMISSAO";
}

// Property units of a file import: their session numbers restart at 1 in every run, so each new
// unit takes the next code of its development after the stored ones, in the order staged.
void ChaveUnidadesImob(TDAOFactory* prDAO) {
  struct TUnidade {
    std::vector<Variant> PK;
    int Emp, Empre, Codigo;
  };
  std::vector<TUnidade> wUnidades;
  for (prDAO->First(); !prDAO->Eof(); prDAO->Next()) {
    const TField* wMarca = prDAO->FindField("BDINCONSISTENTE");
    const std::string wMarcado = wMarca && !wMarca->IsNull() ? Trim(wMarca->AsString()) : std::string();
    if (!wMarcado.empty() && wMarcado != "0") continue;
    wUnidades.push_back({{prDAO->FN("BDCODEMP").AsVariant(), prDAO->FN("BDCODEMPREENDIMENTO").AsVariant(),
                          prDAO->FN("BDCODIGOUNIIMOB").AsVariant()},
                         Inteiro(prDAO, "BDCODEMP"), Inteiro(prDAO, "BDCODEMPREENDIMENTO"),
                         Inteiro(prDAO, "BDCODIGOUNIIMOB")});
  }
  std::map<std::pair<int, int>, int> wProximo;
  // Every new code is first moved out of the way of the session numbers still to be renumbered.
  std::vector<std::pair<std::vector<Variant>, int>> wNovos;
  for (const TUnidade& u : wUnidades) {
    auto p = wProximo.find({u.Emp, u.Empre});
    if (p == wProximo.end()) {
      TTextoSQL w("select coalesce(max(BDCODIGOUNIIMOB), 0) from OKA_BASE_TCADUNIDIMOBILIARIA where BDCODEMP = ");
      w << u.Emp << " and BDCODEMPREENDIMENTO = " << u.Empre;
      p = wProximo.emplace(std::make_pair(u.Emp, u.Empre),
                           static_cast<int>(TConexaoBanco::Atual().ValorSQL(w.Texto()).AsInt64Def()) + 1)
              .first;
    }
    wNovos.emplace_back(u.PK, p->second++);
  }
  const std::string wIndice = prDAO->GetIndexFieldNamesProperty();
  const char* const cPK = "BDCODEMP;BDCODEMPREENDIMENTO;BDCODIGOUNIIMOB";
  prDAO->SetIndexFieldNamesProperty(cPK);
  for (auto& [wPK, wCodigo] : wNovos)
    if (prDAO->SearchKey(cPK, wPK)) {
      prDAO->Edit();
      prDAO->FN("BDCODIGOUNIIMOB").SetAsInteger(-wCodigo);
      prDAO->Post();
      wPK[2] = Variant(-wCodigo);
    }
  for (auto& [wPK, wCodigo] : wNovos)
    if (prDAO->SearchKey(cPK, wPK)) {
      prDAO->Edit();
      prDAO->FN("BDCODIGOUNIIMOB").SetAsInteger(wCodigo);
      prDAO->Post();
    }
  prDAO->SetIndexFieldNamesProperty(wIndice);
}

// Whether the confirmation is an NFS-e import's: its review screen or the import's manager (any
// layout's, a subclass of the base manager) owns the utility, or owns the objects it confirms (the
// host's review without a screen is owned by the manager's owner).
bool ConfirmacaoNFSe(const TComponent* prOwner, const std::vector<TDAOFactory*>& prListaDAO) {
  auto wDaNFSe = [](const TComponent* c) {
    for (; c; c = c->Owner())
      if (c->ClassNameIs("TfrImportacaoNFSeTreeView") || c->InheritsFrom("TImportacaoNFSeMGR")) return true;
    return false;
  };
  if (wDaNFSe(prOwner)) return true;
  for (const TDAOFactory* d : prListaDAO)
    if (d && wDaNFSe(d->Owner())) return true;
  return false;
}

const char* ProcessoBloqueio(const std::string& prTabela) {
  if (SameText(prTabela, "OKA_EMP_TMOVENT")) return "frLancamentoEntrada";
  if (SameText(prTabela, "OKA_EMP_TMOVSAI")) return "frLancamentoSaida";
  return "frLancamentoServico";
}

}  // namespace uUtilImportacao_Padrao_YK_Treeview_

using namespace uUtilImportacao_Padrao_YK_Treeview_;

TUtilImportacao_Padrao_YK_Treeview::TUtilImportacao_Padrao_YK_Treeview(TComponent* prOwner)
    : TUtilImportacao_Padrao_Treeview(prOwner) {
  FParGer = TTPARGERMGR::CreateMgr(this);
  FOKA_BASE_TACOESINCONSMGR = TOKA_BASE_TACOESINCONSMGR::CreateMgr(this, false);
}

TUtilImportacao_Padrao_YK_Treeview::~TUtilImportacao_Padrao_YK_Treeview() = default;

// ---- run --------------------------------------------------------------------------------------

bool TUtilImportacao_Padrao_YK_Treeview::ExecutaImportacao() {
  TConexaoBanco& wCon = TConexaoBanco::Atual();
  FNodosInutilizados.clear();
  FCopiaMarcadaPendente = false;
  wCon.StartTransaction();
  try {
    AtualizaLancamentosInutilizados();
    if (ConfirmacaoNFSe(Owner(), FListaDAO))
      TProcessosAuxiliaresImportacaoNFSE::AtualizaLancamentosCancelamentos(Owner(), FListaDAO, FParGer->GetZERANFCANCELADA(),
                                                                           GetInconsistencias());
    const bool r = TUtilImportacao_Padrao_Treeview::ExecutaImportacao();
    if (wCon.InTransaction()) wCon.Commit();
    // The voided rows leave their node only once the stored entries carry their situation.
    for (TDAOFactory* d : FNodosInutilizados) d->EmptyDataSetDao();
    FNodosInutilizados.clear();
    // The partner reads the notes marked in the copy as processed: only stored notes are marked.
    if (FCopiaMarcadaPendente) {
      FCopiaMarcadaPendente = false;
      try {
        pSetaInconsistenciasNibo();
      } catch (const std::exception& e) {
        const std::string m = std::string("Cópia marcada do arquivo do cliente não gravada: ") + e.what();
        AdicionaLogAdicional(m);
        FLinhasRetidas.push_back(m);
      }
    }
    return r;
  } catch (...) {
    if (wCon.InTransaction()) wCon.Rollback();
    FNodosInutilizados.clear();
    FCopiaMarcadaPendente = false;
    throw;
  }
}

bool TUtilImportacao_Padrao_YK_Treeview::DeveImportarRegistroAtual(TDAOFactory* prDAO) {
  if (!TUtilImportacao_Padrao_Treeview::DeveImportarRegistroAtual(prDAO)) return false;
  // Voided numbers are a situation of stored entries, never new rows.
  return prDAO->GetDescricaoTreeViewImportacao() != nodo::cInutilizados;
}

void TUtilImportacao_Padrao_YK_Treeview::ClearListaDAO() {
  for (TDAOFactory* d : FListaDAO)
    if (d && !SoMemoria(d) && DeveImportarRegistroAtual(d)) d->DescartaGravados();
}

// ---- voided numbers ---------------------------------------------------------------------------

void TUtilImportacao_Padrao_YK_Treeview::AtualizaLancamentosInutilizados() {
  for (TDAOFactory* d : FListaDAO) {
    // The caption is compared as it stands: "LANÇAMENTOS INUTILIZADOS" is another node.
    if (!d || d->GetDescricaoTreeViewImportacao() != nodo::cInutilizados || d->IsEmpty()) continue;
    DefineEmpresa();
    const std::string wTabela = TabelaArmazenada(d->GetTableNamePhysicist());
    TBloqueioLancamento_KVT wBloqueio(nullptr);
    for (d->First(); !d->Eof(); d->Next()) {
      const int wEmp = Inteiro(d, "BDCODEMP");
      const int wChave = Inteiro(d, "BDCHAVE");
      // Only the run's company.
      if (FCodEmp > 0 && wEmp != FCodEmp) continue;
      TTextoSQL wData("select coalesce(");
      wData.Identificador(ColunaDataLancamento(wTabela)) << ", BDDATAEMISSAO) from ";
      wData.Identificador(wTabela) << " where BDCODEMP = " << wEmp << " and BDCHAVE = " << wChave;
      const auto wLinhas = TConexaoBanco::Atual().ConsultaSQL(wData.Texto());
      if (wLinhas.empty()) continue;  // no stored entry of that key: nothing to void
      const Variant& v = wLinhas[0][0];
      if (!v.IsNull() && wBloqueio.Execute(wEmp, ProcessoBloqueio(wTabela), v.AsDateTime(), v.AsDateTime()))
        throw Exception(d->GetDescricaoTreeViewImportacao() + " - chave " + QuotedStr(std::to_string(wChave)) + ": " +
                        WP_NOMEUSUARIO() +
                        ", você não tem permissão para gerar ou excluir nesse período, verifique os bloqueios de "
                        "lançamentos e encerramentos de exercício.");
      TTextoSQL w(" update ");
      w.Identificador(wTabela) << " set BDCODSITNF = 5 " << " where BDCODEMP = " << wEmp << "   and BDCHAVE = " << wChave;
      TConexaoBanco::Atual().ExecSQL(w.Texto());
    }
    FNodosInutilizados.push_back(d);
  }
}

// ---- keys -------------------------------------------------------------------------------------

void TUtilImportacao_Padrao_YK_Treeview::DefineEmpresa() {
  for (TDAOFactory* d : FListaDAO) {
    if (FCodEmp != 0) return;
    if (!d || d->IsEmpty()) continue;
    d->First();
    if (Inteiro(d, "BDCODEMP") > 0) SetCodEmp(Inteiro(d, "BDCODEMP"));
  }
}

bool TUtilImportacao_Padrao_YK_Treeview::ChaveNodo(TDAOFactory* prDAO) {
  const std::string& wDesc = prDAO->GetDescricaoTreeViewImportacao();
  if (MesmaDescricao(wDesc, nodo::cBicos)) {
    GetChaveServidorBico(prDAO);
    return true;
  }
  if (MesmaDescricao(wDesc, nodo::cProdutosEntrada) || MesmaDescricao(wDesc, nodo::cProdutosSaida)) {
    GetChaveServidorLancamentoProduto(prDAO);
    return true;
  }
  if (MesmaDescricao(wDesc, nodo::cPagamentosImob)) {
    GetChaveServidorPagamentoImob(prDAO);
    return true;
  }
  if (MesmaDescricao(wDesc, "Unidades imobiliárias")) {
    ChaveUnidadesImob(prDAO);
    return true;
  }
  const TRegraChave* r = RegraDe(wDesc);
  if (!r) return false;
  const int wTotal = prDAO->RecordCount();
  const int wEditados = r->SoNovos ? GetTotalEditChave(prDAO) : 0;
  const int wQtd = wTotal - wEditados;
  if (wQtd <= 0) {
    // Every row already carries its key: the list only records them.
    SetChaveServidor(prDAO, r->Campo, 0, true, 0, wEditados, {}, "");
    return true;
  }
  prDAO->First();  // the row's company, key and payment order of the families that ask by row
  const int wPrimeira = r->Pedido(this, prDAO, FCodEmp, wQtd);
  if (wPrimeira <= 0)
    throw Exception("O servidor não reservou chaves para " + wDesc + " da empresa " + std::to_string(FCodEmp) + ".");
  if (r->SoNovos)
    SetChaveServidor(prDAO, r->Campo, wPrimeira, true, wQtd, wEditados, {}, "");
  else
    SetChaveServidor(prDAO, r->Campo, wPrimeira, true, 0, 0, {}, "");
  return true;
}

void TUtilImportacao_Padrao_YK_Treeview::ChaveiaSessaoSaidas() {
  TDAOFactory* S = PesquisaDAONodo(nodo::cSaidas);
  if (!S || !S->GetHugeFileForTpIntegracao() || S->GetSessaoImp() <= 0) return;
  TConexaoBanco& c = S->Conexao();
  // The new exits (no BDEDITCHAVE) of each company of the session, with the lowest and highest of
  // their staged keys and the edits staged under another key than their stored exit's: what the
  // keying routine opens with, handed to it so that it does not read the headers again. A session of
  // one company (the usual run; two looks along the key tell it) is read along the key, with no
  // grouping to sort.
  const auto wEmpresas = sessao_documentos::EmpresasSessao(c, "TMP_OKA_EMP_TMOVSAI_TEMP", S->GetSessaoImp());
  if (!wEmpresas.Primeira) return;
  TTextoSQL w("SELECT ");
  if (!wEmpresas.Outra) w << *wEmpresas.Primeira;
  else w << "BDCODEMP";
  w << ", SUM(IIF(BDEDITCHAVE IS NULL, 1, 0)), MIN(IIF(BDEDITCHAVE IS NULL, BDCHAVE, NULL)), "
       "MAX(IIF(BDEDITCHAVE IS NULL, BDCHAVE, NULL)), "
       "SUM(IIF(BDEDITCHAVE IS NOT NULL AND BDEDITCHAVE <> BDCHAVE, 1, 0)) FROM TMP_OKA_EMP_TMOVSAI_TEMP WHERE BDSESSAO = "
    << S->GetSessaoImp();
  if (!wEmpresas.Outra) w << " AND BDCODEMP = " << *wEmpresas.Primeira;
  else w << " GROUP BY BDCODEMP";
  auto wValor = [](TTextoSQL& prTexto, const Variant& prValor) -> TTextoSQL& {
    if (prValor.IsNull()) return prTexto << "NULL";
    return prTexto << prValor.AsInt64Def();
  };
  for (const auto& l : c.ConsultaSQL(w.Texto())) {
    const int wEmp = l[0].AsInteger();
    const int wQtd = static_cast<int>(l[1].AsInt64Def());
    if (wQtd <= 0) continue;
    // The server answers the highest key of the block.
    const int wPrimeira = TLancamentoSaidaMGR::GetChaveLancamento(wEmp, 0, wQtd) - wQtd + 1;
    if (wPrimeira <= 0)
      throw Exception("O servidor não reservou chaves para " + std::string(nodo::cSaidas) + " da empresa " +
                      std::to_string(wEmp) + ".");
    ChaveiaVinculosServicoSaidas(S, wEmp, wPrimeira);
    TTextoSQL e("EXECUTE PROCEDURE SP_CHAVEIA_SESSAO_DOCUMENTOS('SAI', 'TMP_OKA_EMP_TMOVSAI_TEMP', ");
    e << S->GetSessaoImp() << ", " << wEmp << ", " << wPrimeira << ", " << wQtd << ", ";
    wValor(e, l[2]) << ", ";
    wValor(e, l[3]) << ", " << l[4].AsInt64Def() << ")";
    c.ExecSQL(e.Texto());
  }
}

void TUtilImportacao_Padrao_YK_Treeview::ChaveiaVinculosServicoSaidas(TDAOFactory* prSaidas, int prEmp, int prPrimeira) {
  // The links of the run's service entries to its exits are held in memory with the exits'
  // provisional keys: they take the keys the exits are about to get (the routine gives the server's
  // keys in the order of the provisional ones), else they would name another run's exit or none.
  auto* wSer = dynamic_cast<TLancamentoServicoMGR*>(PesquisaDAONodo(nodo::cServicos));
  TDAOFactory* V = wSer ? wSer->GetTOL_OKA_EMP_TMOVSAI_SERMGR() : nullptr;
  if (!V || !V->Active() || V->IsEmpty()) return;
  const std::vector<std::pair<int, int>> wNovas =
      sessao_documentos::ChavesFinaisSessao(prSaidas, "TMP_OKA_EMP_TMOVSAI_TEMP", prSaidas->GetSessaoImp(), prEmp,
                                            prPrimeira);
  // Through negative keys, so that a new key equal to another link's old one is not taken twice.
  auto wTroca = [&](int prDe, int prPara) {
    while (V->SearchKey("BDCODEMP;BDCHAVESAI", {Variant(prEmp), Variant(prDe)})) {
      V->Edit();
      V->FN("BDCHAVESAI").SetAsInteger(prPara);
      V->Post();
    }
  };
  for (const auto& [wAntiga, wNova] : wNovas)
    if (wAntiga != wNova) wTroca(wAntiga, -wNova);
  for (const auto& [wAntiga, wNova] : wNovas)
    if (wAntiga != wNova) wTroca(-wNova, wNova);
}

void TUtilImportacao_Padrao_YK_Treeview::GetChaveServidor() {
  TUtilImportacao_Padrao_Treeview::GetChaveServidor();
  DefineEmpresa();
  // The staged exits' provisional keys become the server's, with their trees.
  ChaveiaSessaoSaidas();
  std::vector<TDAOFactory*> wNodos;
  for (TDAOFactory* d : FListaDAO) {
    if (!d || d->GetHugeFileForTpIntegracao() || SoMemoria(d) || d->IsEmpty()) continue;
    if (!DeveImportarRegistroAtual(d)) continue;
    wNodos.push_back(d);
  }
  // In a development build, a node that gives no company while the run has none is told to the
  // developer (the run is refused below all the same).
  if (FCodEmp <= 0 && IsProjectDebug())
    for (TDAOFactory* d : wNodos) {
      static const char* const cSemEmpresa[] = {nodo::cObservacoes, nodo::cInfComplementares, nodo::cBicos,
                                                nodo::cProdutosEntrada, nodo::cProdutosSaida, nodo::cFatoresConversao,
                                                "Empreendimentos imobiliários", "Unidades imobiliárias",
                                                "Contratos imobiliários", nodo::cOperacoesImob, nodo::cPagamentosImob,
                                                nodo::cCustoIncorrido, nodo::cBens};
      bool wIsento = false;
      for (const char* c : cSemEmpresa) wIsento = wIsento || MesmaDescricao(d->GetDescricaoTreeViewImportacao(), c);
      if (!wIsento)
        DlgInfOk("Atenção desenvolvedor: o código da empresa não foi informado na importação; as chaves seriam "
                 "geradas sem empresa.\nTabela: " + d->GetTableNamePhysicist());
    }
  bool wTemRegra = false;
  for (TDAOFactory* d : wNodos)
    if (RegraDe(d->GetDescricaoTreeViewImportacao()) || MesmaDescricao(d->GetDescricaoTreeViewImportacao(), nodo::cBicos) ||
        MesmaDescricao(d->GetDescricaoTreeViewImportacao(), nodo::cProdutosEntrada) ||
        MesmaDescricao(d->GetDescricaoTreeViewImportacao(), nodo::cProdutosSaida) ||
        MesmaDescricao(d->GetDescricaoTreeViewImportacao(), nodo::cPagamentosImob))
      wTemRegra = true;
  // Keys are per company: without one the server would hand out company 0's.
  if (wTemRegra && FCodEmp <= 0)
    throw Exception("Importação sem empresa: nenhum registro informa a empresa, a confirmação foi cancelada.");
  for (TDAOFactory* d : wNodos) ChaveNodo(d);
  // The posting links of operations new to the session follow their operations' keys.
  if (TDAOFactory* wOperacoes = PesquisaDAONodo(nodo::cOperacoesImob))
    for (TDAOFactory* o : wOperacoes->FListaDAOOnLine)
      if (o && o->InheritsFrom("TTOL_OKA_EMP_TMOVOPIMOB_F200MGR")) ReChaveiaOperacaoImob(o, "BDCHAVELAN", *wOperacoes);
}

void TUtilImportacao_Padrao_YK_Treeview::ReChaveiaOperacaoImob(TDAOFactory* prAlvo, const char* prCampo,
                                                              TDAOFactory& prOperacoes) {
  if (!prAlvo || prAlvo->IsEmpty() || prOperacoes.GetQtdChavesImportacao() == 0) return;
  // Each row once, by the key it was staged with (a new key may be another row's staged one).
  std::vector<std::pair<int, int>> wNovas;
  int n = 0;
  for (prAlvo->First(); !prAlvo->Eof(); prAlvo->Next(), ++n) {
    TField* f = prAlvo->FindField(prCampo);
    int wNova = 0;
    if (f && !f->IsNull() && prOperacoes.GetChaveImportacao(f->AsString(), wNova) && wNova > 0 && wNova != f->AsInteger())
      wNovas.emplace_back(n, wNova);
  }
  for (const auto& [wLinha, wNova] : wNovas) {
    prAlvo->SetRecNo(wLinha + 1);
    prAlvo->Edit();
    prAlvo->FN(prCampo).SetAsInteger(wNova);
    prAlvo->Post();
  }
}

void TUtilImportacao_Padrao_YK_Treeview::GetChaveServidorBico(TDAOFactory* prDAO) {
  if (!prDAO || prDAO->IsEmpty()) return;
  const std::map<std::string, std::string> wLista = TOKA_EMP_TCADBICOMGR::GetListaBico(FCodEmp);
  prDAO->LimpaChavesImportacao();
  const std::string wIndice = prDAO->GetIndexFieldNamesProperty();
  prDAO->SetIndexFieldNamesProperty("BDCODEMP;BDCODTANQUE;BDCODBOMBA;BDCODBICO");
  // The rows first: renumbering a nozzle moves it in the sorted view.
  struct TBico {
    std::vector<Variant> PK;
    int Tanque, Bomba, Bico;
    bool Marcado;
    bool ForaDaImportacao;
    Variant Editada;
  };
  std::vector<TBico> wBicos;
  for (prDAO->First(); !prDAO->Eof(); prDAO->Next()) {
    const TField* wMarca = prDAO->FindField("BDINCONSISTENTE");
    const std::string wMarcado = wMarca && !wMarca->IsNull() ? Trim(wMarca->AsString()) : std::string();
    wBicos.push_back({{prDAO->FN("BDCODEMP").AsVariant(), prDAO->FN("BDCODTANQUE").AsVariant(),
                       prDAO->FN("BDCODBOMBA").AsVariant(), prDAO->FN("BDCODBICO").AsVariant()},
                      Inteiro(prDAO, "BDCODTANQUE"), Inteiro(prDAO, "BDCODBOMBA"), Inteiro(prDAO, "BDCODBICO"),
                      !Nulo(prDAO, "BDALTERCHAVE"), !wMarcado.empty() && wMarcado != "0",
                      Nulo(prDAO, "BDEDITCHAVE") ? Variant() : prDAO->FN("BDEDITCHAVE").AsVariant()});
  }
  // The next number of each tank and pump: the server's (1 without an entry), then one up per new
  // nozzle. A nozzle that keeps its stored number, or is not imported, takes none.
  std::map<std::string, int> wProximo;
  for (const TBico& b : wBicos) {
    if (b.Marcado || b.ForaDaImportacao) continue;
    const std::string wPar = std::to_string(b.Tanque) + "-" + std::to_string(b.Bomba);
    int wAtribuido;
    if (!b.Editada.IsNull()) {
      wAtribuido = static_cast<int>(b.Editada.AsInt64());
    } else {
      auto p = wProximo.find(wPar);
      if (p == wProximo.end()) {
        auto i = wLista.find(wPar);
        p = wProximo.emplace(wPar, i == wLista.end() ? 1 : StrToIntDef(i->second, 1)).first;
      }
      wAtribuido = p->second++;
    }
    prDAO->AddChaveImportacao(wPar + "-" + std::to_string(b.Bico), wAtribuido);
    if (wAtribuido != b.Bico && prDAO->SearchKey("BDCODEMP;BDCODTANQUE;BDCODBOMBA;BDCODBICO", b.PK)) {
      prDAO->Edit();
      prDAO->FN("BDCODBICO").SetAsInteger(wAtribuido);
      prDAO->FN("BDALTERCHAVE").SetAsInteger(1);
      prDAO->Post();
    }
  }
  prDAO->SetIndexFieldNamesProperty(wIndice);
}

void TUtilImportacao_Padrao_YK_Treeview::GetChaveServidorLancamentoProduto(TDAOFactory* prDAO) {
  if (!prDAO || prDAO->IsEmpty()) return;
  const bool wEntrada = MesmaDescricao(prDAO->GetDescricaoTreeViewImportacao(), nodo::cProdutosEntrada);
  auto wLe = [&] {
    return wEntrada ? TOKA_EMP_TMOVPROENTMGR::GetListaOrdemProduto(FCodEmp)
                    : TOKA_EMP_TMOVPROSAIMGR::GetListaOrdemProduto(FCodEmp);
  };
  std::map<std::string, int> wPropria;
  std::unique_ptr<std::map<std::string, int>>& wGuardada = FOrdensProduto[wEntrada ? 0 : 1];
  if (FOrdensProdutoDaExecucao && !wGuardada) wGuardada = std::make_unique<std::map<std::string, int>>(wLe());
  if (!FOrdensProdutoDaExecucao) wPropria = wLe();
  std::map<std::string, int>& wLista = FOrdensProdutoDaExecucao ? *wGuardada : wPropria;
  const std::string wIndice = prDAO->GetIndexFieldNamesProperty();
  prDAO->SetIndexFieldNamesProperty("BDCODEMP;BDCHAVE;BDORDEM");
  // The rows first: a renumbered line moves in the sorted view.
  struct TLinha {
    std::vector<Variant> PK;
    std::string Item;
    int Emp, Chave, OrdemNF, Ordem;
    bool Marcada;
  };
  std::vector<TLinha> wLinhas;
  for (prDAO->First(); !prDAO->Eof(); prDAO->Next())
    wLinhas.push_back({{prDAO->FN("BDCODEMP").AsVariant(), prDAO->FN("BDCHAVE").AsVariant(), prDAO->FN("BDORDEM").AsVariant(),
                        prDAO->FN("BDORDEMPRO").AsVariant()},
                       prDAO->FN("BDCODEMP").AsString() + "-" + prDAO->FN("BDCHAVE").AsString() + "-" +
                           prDAO->FN("BDORDEM").AsString(),
                       Inteiro(prDAO, "BDCODEMP"), Inteiro(prDAO, "BDCHAVE"), Inteiro(prDAO, "BDORDEM"),
                       Inteiro(prDAO, "BDORDEMPRO"), !Nulo(prDAO, "BDALTERCHAVE")});
  // An item's lines are numbered in their staged order.
  std::stable_sort(wLinhas.begin(), wLinhas.end(), [](const TLinha& a, const TLinha& b) {
    return std::tie(a.Emp, a.Chave, a.OrdemNF, a.Ordem) < std::tie(b.Emp, b.Chave, b.OrdemNF, b.Ordem);
  });
  // First every line to renumber takes a mark of its own (negative, unlike any order), then its
  // order: an order given equal to the staged order of a line not yet renumbered would make the
  // search find that line instead (and the item's lines end in another order).
  std::vector<std::pair<int, int>> wNovas;  // mark, order
  std::string wAnterior;
  int wNumero = 0;
  for (const TLinha& l : wLinhas) {
    if (!l.Marcada) {
      if (l.Item == wAnterior) {
        ++wNumero;
      } else {
        auto i = wLista.find(l.Item);
        wNumero = i == wLista.end() ? 1 : i->second;
      }
      // The next review of the run goes on after this line.
      if (FOrdensProdutoDaExecucao) wLista[l.Item] = wNumero + 1;
      if (wNumero != l.Ordem && prDAO->SearchKey("BDCODEMP;BDCHAVE;BDORDEM;BDORDEMPRO", l.PK)) {
        const int wMarca = -static_cast<int>(wNovas.size()) - 1;
        prDAO->Edit();
        prDAO->FN("BDORDEMPRO").SetAsInteger(wMarca);
        prDAO->Post();
        wNovas.emplace_back(wMarca, wNumero);
      }
    }
    wAnterior = l.Item;
  }
  for (const auto& [wMarca, wOrdem] : wNovas) {
    if (!prDAO->SearchKey("BDORDEMPRO", {Variant(wMarca)})) continue;
    prDAO->Edit();
    prDAO->FN("BDORDEMPRO").SetAsInteger(wOrdem);
    prDAO->FN("BDALTERCHAVE").SetAsInteger(1);
    prDAO->Post();
  }
  prDAO->SetIndexFieldNamesProperty(wIndice);
}

void TUtilImportacao_Padrao_YK_Treeview::GetChaveServidorPagamentoImob(TDAOFactory* prDAO) {
  TDAOFactory* wLink = nullptr;
  for (TDAOFactory* o : prDAO->FListaDAOOnLine)
    if (o && o->InheritsFrom("TTOL_OKA_EMP_TMOVOPIMOBI_F200_PGMGR")) wLink = o;
  // A payment of an operation new to the session, and its posting links, carry the operation's
  // provisional key: they take the key the operation got in this review.
  if (TDAOFactory* wOperacoes = PesquisaDAONodo(nodo::cOperacoesImob)) {
    ReChaveiaOperacaoImob(prDAO, "BDCHAVE", *wOperacoes);
    if (wLink) ReChaveiaOperacaoImob(wLink, "BDCHAVELAN", *wOperacoes);
  }
  // Runs of equal operation key, in the rows' order; each run's unnumbered rows ask for orders.
  struct TCorrida {
    int Emp, Chave, Qtd;
  };
  std::vector<TCorrida> wCorridas;
  for (prDAO->First(); !prDAO->Eof(); prDAO->Next()) {
    const int wChave = Inteiro(prDAO, "BDCHAVE");
    if (wCorridas.empty() || wCorridas.back().Chave != wChave) wCorridas.push_back({Inteiro(prDAO, "BDCODEMP"), wChave, 0});
    if (Nulo(prDAO, "BDALTERCHAVE")) ++wCorridas.back().Qtd;
  }
  for (const TCorrida& c : wCorridas) {
    if (c.Chave <= 0 || c.Qtd <= 0) continue;
    const int wPrimeira = TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR::GetOrdemLancamento(c.Emp, c.Chave, 0, c.Qtd);
    SetChaveServidor(prDAO, "BDORDEMPGTO", wPrimeira, true, c.Qtd, 0, {}, "BDCHAVE = " + std::to_string(c.Chave));
    if (wLink)
      SetChaveServidor(wLink, "BDORDEMPGTO", wPrimeira, false, c.Qtd, 0, {}, "BDCHAVELAN = " + std::to_string(c.Chave));
  }
}

// ---- re-keying --------------------------------------------------------------------------------

void TUtilImportacao_Padrao_YK_Treeview::ReChaveia(TDAOFactory* prAlvo, TDAOFactory* prFonte,
                                                   const std::vector<TReferencia>& prRefs, bool prZeraFlag) {
  if (!prAlvo || !prFonte || prAlvo->IsEmpty()) return;
  for (prAlvo->First(); !prAlvo->Eof(); prAlvo->Next()) {
    std::vector<std::pair<const TReferencia*, int>> wNovos;
    for (const auto& r : prRefs) {
      TField* wFlag = prAlvo->FindField(r.Flag);
      TField* wCampo = prAlvo->FindField(r.Campo);
      if (!wFlag || !wCampo || wFlag->IsNull() || wFlag->AsInteger() != 1 || wCampo->IsNull()) continue;
      int wNova = 0;
      if (prFonte->GetChaveImportacao(wCampo->AsString(), wNova) && wNova > 0) wNovos.emplace_back(&r, wNova);
    }
    if (wNovos.empty()) continue;
    prAlvo->Edit();
    for (const auto& [r, k] : wNovos) {
      prAlvo->FN(r->Campo).SetAsInteger(k);
      if (prZeraFlag) prAlvo->FN(r->Flag).SetAsInteger(0);
    }
    prAlvo->Post();
  }
}

void TUtilImportacao_Padrao_YK_Treeview::SetAposChaveServidorLancamento(TDAOFactory* prDAO) {
  if (MesmaDescricao(prDAO->GetDescricaoTreeViewImportacao(), nodo::cDemaisDocumentos)) return;
  const bool wEnt = MesmaDescricao(prDAO->GetDescricaoTreeViewImportacao(), nodo::cEntradas);
  auto wTab = [wEnt](const char* prEnt, const char* prSai) { return std::string(wEnt ? prEnt : prSai); };
  TDAOFactory* wObs = PesquisaDAONodo(nodo::cObservacoes);
  TDAOFactory* wInf = PesquisaDAONodo(nodo::cInfComplementares);
  TDAOFactory* wPart = PesquisaDAONodo(nodo::cParticipantes);
  const std::vector<TReferencia> cObs = {{"BDCODOBS", "BDALTCODOBS"}};
  const std::vector<TReferencia> cInf = {{"BDORDEMINFCOM", "BDALTORDEMINFCOM"}};
  TDAOFactory* wItens = PesquisarDAOAgregado(prDAO, wTab("tbMovimentoEntradaItens", "tbMovimentoSaidaItens"));
  ReChaveia(wItens, wObs, cObs, false);
  if (wItens) {
    const bool wItensEnt = MesmaDescricao(wItens->GetDescricaoTreeViewImportacao(), nodo::cEntradas);
    ReChaveia(PesquisarDAOAgregado(wItens, wItensEnt ? "tbOKA_EMP_TC190ENT" : "tbOKA_EMP_TC190SAI"), wObs, cObs, false);
  }
  TDAOFactory* wC110 = PesquisarDAOAgregado(prDAO, wTab("tbOKA_EMP_TMOVENTINFCOM", "tbOKA_EMP_TMOVSAIINFCOM"));
  if (wInf) {
    ReChaveia(wC110, wInf, cInf, false);
    ReChaveia(PesquisarDAOAgregado(wC110, wTab("tbOKA_EMP_TMOVENTDOCFREF", "tbOKA_EMP_TMOVSAIDOCFREF")), wPart,
              {{"BDCODTER", "BDALTCODTER"}}, true);
    if (!wEnt)
      ReChaveia(PesquisarDAOAgregado(wC110, "tbOKA_EMP_TMOVSAILOCCOL"), wPart,
                {{"BDCODTERCOLETA", "BDALTCODTERCOLETA"}, {"BDCODTERENTREGA", "BDALTCODTERENTREGA"}}, false);
  }
  ReChaveia(PesquisarDAOAgregado(prDAO, wTab("tbOKA_EMP_TC195ENT", "tbOKA_EMP_TC195SAI")), wObs, cObs, false);
  ReChaveia(PesquisarDAOAgregado(prDAO, wTab("tbOKA_EMP_TD195ENT", "tbOKA_EMP_TD195SAI")), wObs, cObs, false);
  ReChaveia(PesquisarDAOAgregado(prDAO, wTab("tbOKA_EMP_TC500ENT", "tbOKA_EMP_TC500SAI")), wInf, cInf, false);
  TDAOFactory* wD100 = PesquisarDAOAgregado(prDAO, wTab("tbOKA_EMP_TD100ENT", "tbOKA_EMP_TD100SAI"));
  ReChaveia(wD100, wInf, cInf, false);
  if (!wEnt && wInf)
    ReChaveia(PesquisarDAOAgregado(wD100, "tbOKA_EMP_TD130COMPCON"), wPart,
              {{"BDCODTERCONSIGNATARIO", "BDALTCODTERCONSIGNATARIO"}, {"BDCODTERREDESPACHANTE", "BDALTCODTERREDESPACHANTE"}},
              false);
  if (!wEnt)
    ReChaveia(PesquisarDAOAgregado(prDAO, "tbOKA_EMP_TD160CARGATRANS"), wPart,
              {{"BDCODTERREMETENTE", "BDALTCODTERREMETENTE"},
               {"BDCODTERDESTINATARIO", "BDALTCODTERDESTINATARIO"},
               {"BDCODTERCOLETA", "BDALTCODTERCOLETA"},
               {"BDCODTERENTREGA", "BDALTCODTERENTREGA"}},
              false);
  ReChaveia(PesquisarDAOAgregado(prDAO, wTab("tbOKA_EMP_TD500ENT", "tbOKA_EMP_TD500SAI")), wInf, cInf, false);
  if (!wEnt) {
    ReChaveia(PesquisarDAOAgregado(prDAO, "OKA_EMP_TMOVSAIVLTRAN"), wPart, {{"BDCODTER", "BDALTCODTER"}}, true);
    SetAposChaveServidorEquipamentoSatCFe(prDAO);
  }
}

void TUtilImportacao_Padrao_YK_Treeview::SetAposChaveServidorEquipamentoSatCFe(TDAOFactory* prDAO) {
  TDAOFactory* wSat = PesquisaDAONodo(nodo::cEquipamentoSat);
  if (!wSat || !prDAO->FindField("BDCODEQUIPSAT")) return;
  for (prDAO->First(); !prDAO->Eof(); prDAO->Next()) {
    if (Nulo(prDAO, "BDCODEQUIPSAT")) continue;
    int wNova = 0;
    if (!wSat->GetChaveImportacao(prDAO->FN("BDCODEQUIPSAT").AsString(), wNova)) continue;
    if (wNova < 0 || wNova == Inteiro(prDAO, "BDCODEQUIPSAT")) continue;
    prDAO->Edit();
    prDAO->FN("BDCODEQUIPSAT").SetAsInteger(wNova);
    prDAO->Post();
  }
}

void TUtilImportacao_Padrao_YK_Treeview::SetAposChaveServidorReducaoZ(TDAOFactory* prDAO) {
  if (TDAOFactory* wMaq = PesquisaDAONodo(nodo::cMaquinaMRC)) {
    const std::string wIndice = prDAO->GetIndexFieldNamesProperty();
    const int wRecNo = prDAO->GetRecNo();
    prDAO->SetIndexFieldNamesProperty("");
    ReChaveia(prDAO, wMaq, {{"BDORDEMMAQ", "BDALTORDEMMAQ"}}, false);
    prDAO->SetIndexFieldNamesProperty(wIndice);
    if (wRecNo > 0 && wRecNo <= prDAO->RecordCount()) prDAO->SetRecNo(wRecNo);
  }
  ReChaveia(GetDAOAgregado(prDAO, "TOKA_EMP_TDOCECFMGR"), PesquisaDAONodo(nodo::cParticipantes),
            {{"BDCODTER", "BDALTCODTER"}}, true);
  ReChaveia(GetDAOAgregado(prDAO, "TOKA_EMP_TREDZC490MGR"), PesquisaDAONodo(nodo::cObservacoes),
            {{"BDCODOBS", "BDALTCODOBS"}}, false);
}

void TUtilImportacao_Padrao_YK_Treeview::SetAposChaveServidorLancamentoServico(TDAOFactory* prDAO) {
  // The participant is re-keyed only where the row says it refers to a staged one (flag 1): a
  // stored participant whose code equals a staged provisional code keeps its code; so does a row
  // whose participant was exchanged (BDTROCOUPART).
  TDAOFactory* wPart = PesquisaDAONodo(nodo::cParticipantes);
  if (wPart && !prDAO->IsEmpty())
    for (prDAO->First(); !prDAO->Eof(); prDAO->Next()) {
      TField* t = prDAO->FindField("BDTROCOUPART");
      if ((t && !t->IsNull() && t->AsBoolean()) || Inteiro(prDAO, "BDALTCODTER") != 1) continue;
      int k = 0;
      if (!wPart->GetChaveImportacao(prDAO->FN("BDCODTER").AsString(), k) || k <= 0) continue;
      prDAO->Edit();
      prDAO->FN("BDCODTER").SetAsInteger(k);
      prDAO->FN("BDALTCODTER").SetAsInteger(0);
      prDAO->Post();
    }
  ReChaveia(PesquisarDAOAgregado(prDAO, "tbMovimentoServicoItens"), PesquisaDAONodo(nodo::cObservacoes),
            {{"BDCODOBS", "BDALTCODOBS"}}, false);
}

void TUtilImportacao_Padrao_YK_Treeview::SetAposChaveServidorPlanilhaSNDebito(TDAOFactory* prDAO) {
  TDAOFactory* wSai = PesquisaDAONodo(nodo::cSaidas);
  if (!wSai) return;
  for (prDAO->First(); !prDAO->Eof(); prDAO->Next()) {
    int wNova = 0;
    if (!wSai->GetChaveImportacao(prDAO->FN("BDCHAVE").AsString(), wNova) || wNova <= 0) continue;
    prDAO->Edit();
    prDAO->FN("BDCHAVE").SetAsInteger(wNova);
    prDAO->Post();
  }
}

void TUtilImportacao_Padrao_YK_Treeview::SetAposChaveServidorMovComb(TDAOFactory* prDAO) {
  TDAOFactory* wTanques = PesquisaDAONodo(nodo::cTanques);
  ReChaveia(prDAO, wTanques, {{"BDCODTANQUE", "BDALTCODTANQUE"}}, false);
  TDAOFactory* wVendas = PesquisarDAOAgregado(prDAO, "TBOKA_EMP_TMOVCOMBVENDAS");
  if (!wVendas || wVendas->IsEmpty()) return;
  TDAOFactory* wBombas = PesquisaDAONodo(nodo::cBombas);
  TDAOFactory* wBicos = PesquisaDAONodo(nodo::cBicos);
  // Every movement's sales, not only those of the movement the cursor is on.
  struct TTodasVendas {
    TDAOFactory* D;
    bool FSuspensa;
    explicit TTodasVendas(TDAOFactory* prD) : D(prD), FSuspensa(prD->GetLigacaoMestreSuspensa()) {
      D->SetLigacaoMestreSuspensa(true);
    }
    ~TTodasVendas() { D->SetLigacaoMestreSuspensa(FSuspensa); }
  } wTodas(wVendas);
  for (wVendas->First(); !wVendas->Eof(); wVendas->Next()) {
    // The nozzle's text key is read before the row changes.
    const std::string wChaveBico = wVendas->FN("BDCODTANQUE").AsString() + "-" + wVendas->FN("BDCODBOMBA").AsString() +
                                   "-" + wVendas->FN("BDCODBICO").AsString();
    std::vector<std::pair<const char*, int>> wNovos;
    auto wBusca = [&](TDAOFactory* prFonte, const char* prCampo, const char* prFlag, const std::string& prChave) {
      if (!prFonte || Inteiro(wVendas, prFlag) != 1) return;
      int k = 0;
      if (prFonte->GetChaveImportacao(prChave, k) && k > 0) wNovos.emplace_back(prCampo, k);
    };
    wBusca(wTanques, "BDCODTANQUE", "BDALTCODTANQUE", wVendas->FN("BDCODTANQUE").AsString());
    wBusca(wBombas, "BDCODBOMBA", "BDALTCODBOMBA", wVendas->FN("BDCODBOMBA").AsString());
    wBusca(wBicos, "BDCODBICO", "BDALTCODBICO", wChaveBico);
    if (wNovos.empty()) continue;
    wVendas->Edit();
    for (const auto& [c, k] : wNovos) wVendas->FN(c).SetAsInteger(k);
    wVendas->Post();
  }
}

void TUtilImportacao_Padrao_YK_Treeview::SetAposChaveServidorBico(TDAOFactory* prDAO) {
  ReChaveia(prDAO, PesquisaDAONodo(nodo::cTanques), {{"BDCODTANQUE", "BDALTCODTANQUE"}}, false);
  ReChaveia(prDAO, PesquisaDAONodo(nodo::cBombas), {{"BDCODBOMBA", "BDALTCODBOMBA"}}, false);
}

void TUtilImportacao_Padrao_YK_Treeview::SetAposChaveServidorLacre(TDAOFactory* prDAO) {
  TDAOFactory* wLacres = PesquisarDAOAgregado(prDAO, "TBOKA_EMP_TCADLACRE");
  if (!wLacres || wLacres->IsEmpty()) return;
  TOKA_EMP_TCADLACREMGR::ReapontaBombas(wLacres, prDAO);
  const std::string wIndice = wLacres->GetIndexFieldNamesProperty();
  wLacres->SetIndexFieldNamesProperty("");
  std::map<int, int> wPorBomba;
  int wEmp = 0;
  for (wLacres->First(); !wLacres->Eof(); wLacres->Next()) {
    if (Nulo(wLacres, "BDEDITCHAVE")) ++wPorBomba[Inteiro(wLacres, "BDCODBOMBA")];
    wEmp = Inteiro(wLacres, "BDCODEMP");
  }
  for (const auto& [wBomba, wQtd] : wPorBomba) {
    int wCodigo = TOKA_EMP_TCADLACREMGR::GetChaveServidor(wEmp, wBomba, 0, wQtd);
    for (wLacres->First(); !wLacres->Eof(); wLacres->Next()) {
      if (Inteiro(wLacres, "BDCODBOMBA") != wBomba || !Nulo(wLacres, "BDEDITCHAVE")) continue;
      // The server's code is the seal's: a local one would repeat in the next import of the pump.
      wLacres->Edit();
      if (TField* f = wLacres->FindField("BDCODLACRE")) f->SetAsInteger(wCodigo);
      wLacres->FN("BDEDITCHAVE").SetAsInteger(wCodigo--);
      wLacres->Post();
    }
  }
  wLacres->SetIndexFieldNamesProperty(wIndice);
}

void TUtilImportacao_Padrao_YK_Treeview::SetAposChaveServidorF100(TDAOFactory* prDAO) {
  auto* wF100 = dynamic_cast<TOKA_EMP_TMOVDEMAISDOC_F100MGR*>(prDAO);
  TDAOFactory* wLink = wF100 ? static_cast<TDAOFactory*>(wF100->GetTOL_OKA_EMP_TF100AUTOFOLHA()) : nullptr;
  if (!wLink || wLink->IsEmpty() || !prDAO->FindField("BDCHAVESEQ")) return;
  for (prDAO->First(); !prDAO->Eof(); prDAO->Next()) {
    if (Nulo(prDAO, "BDCHAVESEQ")) continue;
    if (!wLink->SearchKey("BDCODEMP;BDCHAVEYK", {prDAO->FN("BDCODEMP").AsVariant(), prDAO->FN("BDCHAVESEQ").AsVariant()}))
      continue;
    wLink->Edit();
    wLink->FN("BDCHAVEYK").SetAsInteger(Inteiro(prDAO, "BDCHAVE"));
    wLink->Post();
  }
}

void TUtilImportacao_Padrao_YK_Treeview::GetAposChaveServidor() {
  TUtilImportacao_Padrao_Treeview::GetAposChaveServidor();
  const std::vector<TReferencia> cPart = {{"BDCODTER", "BDALTCODTER"}};
  for (TDAOFactory* d : FListaDAO) {
    if (!d || SoMemoria(d)) continue;
    const std::string& c = d->GetDescricaoTreeViewImportacao();
    auto e = [&](const char* prNodo) { return MesmaDescricao(c, prNodo); };
    if (e(nodo::cEntradas) || e(nodo::cSaidas)) {
      if (!d->GetHugeFileForTpIntegracao()) SetAposChaveServidorLancamento(d);
    } else if (e(nodo::cInventario) || e(nodo::cCartao1600)) {
      ReChaveia(d, PesquisaDAONodo(nodo::cParticipantes), cPart, true);
    } else if (e(nodo::cCartao1601)) {
      ReChaveia(d, PesquisaDAONodo(nodo::cParticipantes),
                {{"BDCODPARIP", "BDALTCODTERIP"}, {"BDCODPARIT", "BDALTCODTERIT"}}, true);
    } else if (e(nodo::cMovComb)) {
      SetAposChaveServidorMovComb(d);
    } else if (e(nodo::cBombas)) {
      SetAposChaveServidorLacre(d);
    } else if (e(nodo::cBicos)) {
      SetAposChaveServidorBico(d);
    } else if (e(nodo::cMRC)) {
      SetAposChaveServidorReducaoZ(d);
    } else if (e(nodo::cProdutos)) {
      ReChaveia(d, PesquisaDAONodo(nodo::cUnidadesMedida), {{"BDCODUNIMED", "BDALTCODUNIMED"}}, false);
    } else if (e(nodo::cAnulacaoSN)) {
      SetAposChaveServidorPlanilhaSNDebito(d);
    } else if (e(nodo::cParticipantes)) {
      ReChaveia(GetDAOAgregado(PesquisaDAONodo(nodo::cSaidas), "TOKA_EMP_TMOVTELCONVPADRAOMGR"), d, cPart, true);
    } else if (e(nodo::cServicos)) {
      SetAposChaveServidorLancamentoServico(d);
    } else if (e(nodo::cDemaisDocumentos)) {
      SetAposChaveServidorF100(d);
    } else if (e(nodo::cServicosProdutos)) {
      ReChaveia(GetDAOAgregado(d, "TCadPro_PartMGR"), PesquisaDAONodo(nodo::cParticipantes), cPart, true);
    } else if (e(nodo::cBens)) {
      ReChaveia(d, PesquisaDAONodo(nodo::cParticipantes), cPart, true);
    }
  }
}

// ---- after keys -------------------------------------------------------------------------------

void TUtilImportacao_Padrao_YK_Treeview::SetOnLineAposChaveServidor() {
  TUtilImportacao_Padrao_Treeview::SetOnLineAposChaveServidor();
  // The screen's owner; a review without a screen (owned by the run's owner alone) re-keys its
  // on-line rows all the same (else they would be written under the entries' staged keys).
  TComponent* wDono = Owner() && Owner()->Owner() ? Owner()->Owner() : Owner();
  if (wDono) {
    TLancamentoEntradaMGR::SetChaveLancamentoOnLineImportacao(wDono, FListaDAO);
    TLancamentoItemPadraoMGR::SetChaveLancamentoOnLineImportacao(wDono, FListaDAO);
    TOKA_EMP_TREDZVARCFOPMGR::SetChaveVarCFOPOnLineImportacao(wDono, FListaDAO);
    TMovParPgtoMGR::SetChaveLancamentoOnLineImportacao(wDono, FListaDAO);
    TLancamentoEmpreendimentosImobDBMGR::SetChaveLancamentoOnLineImportacao(wDono, FListaDAO);
  }
  // The postings of the other documents (F100) in memory follow their entries' new keys, whichever
  // import confirms them (an EFD Contribuições file or the standard layout's other documents).
  TOKA_EMP_TMOVDEMAISDOC_F100MGR::SetChaveLancamentoOnLineImportacao(Owner(), FListaDAO);
}

void TUtilImportacao_Padrao_YK_Treeview::SetOnLineAposChaveServidorCP(std::vector<TDAOFactory*>& prLista,
                                                                      TComponent* prOwner) {
  TLancamentoItemPadraoMGR::SetChaveLancamentoOnLineImportacao(prOwner, prLista);
  TLancamentoEntradaMGR::SetChaveLancamentoOnLineImportacao(prOwner, prLista);
}

void TUtilImportacao_Padrao_YK_Treeview::ProcessosClassesFilhasAposImportacao() {
  TUtilImportacao_Padrao_Treeview::ProcessosClassesFilhasAposImportacao();
  for (TDAOFactory* d : FListaDAO)
    if (d) d->RTTI_AposImportacao();
}

void TUtilImportacao_Padrao_YK_Treeview::AposComitDao() {
  TUtilImportacao_Padrao_Treeview::AposComitDao();
  std::vector<TDAOFactory*> wGravados, wNaoGravados;
  for (TDAOFactory* d : FListaDAO)
    if (d && !d->GetParent() && !SoMemoria(d)) (DeveImportarRegistroAtual(d) ? wGravados : wNaoGravados).push_back(d);
  const std::string wErro = ApagaFilhosCopiadosSessaoSaida(wGravados);
  if (!wErro.empty()) throw Exception("Falha ao gravar " + std::string(nodo::cSaidas) + ": " + wErro);
  DescartaCopiasSessaoSaida(wNaoGravados);
}

// ---- inconsistency hooks ----------------------------------------------------------------------

void TUtilImportacao_Padrao_YK_Treeview::GetAposInconsistencia() {
  TUtilImportacao_Padrao_Treeview::GetAposInconsistencia();
  // The on-line accounting of the entries held in memory, which the review's screen asks of their
  // item managers once the check is done: a review without a screen asks it itself, before the
  // keys (the postings then follow the entries' keys and are written with them). Staged entries
  // post through their session's accounting.
  if (!FSemTela) return;
  for (TDAOFactory* d : FListaDAO) {
    if (!d || d->GetParent() || SoMemoria(d) || d->GetHugeFileForTpIntegracao() || !DeveImportarRegistroAtual(d))
      continue;
    for (TDAOFactory* a : d->GetAggregates())
      if (a && a->InheritsFrom("TLancamentoItemPadraoMGR") && !a->GetHugeFileForTpIntegracao())
        static_cast<TLancamentoItemPadraoMGR*>(a)->PostaEntradasImportadas();
  }
}

void TUtilImportacao_Padrao_YK_Treeview::SetDaoInconsistencia() {
  TUtilImportacao_Padrao_Treeview::SetDaoInconsistencia();
  // The company's plan of inconsistency actions: the company of the edit, else (an unattended
  // review has no edit) the review's company; plan 0 without company or plan.
  int wPlano = 0;
  int wEmpresa = FCodEmp;
  if (auto* e = dynamic_cast<TEdit_Codigo_Search_KVT*>(FEditCodEmp); e && e->GetCodigo() > 0) wEmpresa = e->GetCodigo();
  if (wEmpresa > 0) {
    TTextoSQL w("select BDCODPLANOINCONS from TEMPRESAS where BDCODEMP = ");
    w << wEmpresa;
    wPlano = static_cast<int>(TConexaoBanco::Atual().ValorSQL(w.Texto()).AsInt64Def());
  }
  FOKA_BASE_TACOESINCONSMGR->SetDAOAcoesInconsistenciaExistentes(wPlano);
  std::vector<TObject*> wNodos(FListaDAO.begin(), FListaDAO.end());
  FOKA_BASE_TACOESINCONSMGR->SetConfiguracaoAcoesInconsistenciasCad(wNodos, true);
}

void TUtilImportacao_Padrao_YK_Treeview::SetDAOBDInconsistente(TDAOFactory* prDAO, int prValor) {
  if (!prDAO || prDAO->GetRecNo() == 0) return;
  if (prDAO->FindField("BDINCONSISTENTE")) {
    prDAO->Edit();
    prDAO->FN("BDINCONSISTENTE").SetAsInteger(prValor);
    prDAO->Post();
  }
  for (TDAOFactory* f : prDAO->GetAggregates()) SetDAOBDInconsistente(f, prValor);
  for (TDAOFactory* f : prDAO->FListaDAOOnLine) SetDAOBDInconsistente(f, prValor);
}

void TUtilImportacao_Padrao_YK_Treeview::AtualizaLancamentosSimplesNacional() {
  TDAOFactory* wItens = nullptr;
  TDAOFactory* wDebitos = nullptr;
  for (TDAOFactory* d : FListaDAO) {
    if (!d) continue;
    if (d->InheritsFrom("TLancamentoSaidaMGR"))
      if (TDAOFactory* i = GetDAOAgregado(d, "TLancamentoItemSaidaMGR")) wItens = i;
    if (d->InheritsFrom("TOKA_EMP_TPLANILHASNDEBMGR")) wDebitos = d;
    if (wItens && wDebitos) break;
  }
  if (!wDebitos || !wDebitos->FindField("BDINCONSISTENTE")) return;
  wDebitos->First();
  while (!wDebitos->Eof()) {
    const int wRecNo = wDebitos->GetRecNo();
    Variant wValor(2);
    if (wItens && wItens->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", {wDebitos->FN("BDCODEMP").AsVariant(),
                                                                  wDebitos->FN("BDCHAVE").AsVariant(),
                                                                  wDebitos->FN("BDORDEM").AsVariant()})) {
      TField* f = wItens->FindField("BDINCONSISTENTE");
      wValor = f ? f->AsVariant() : Variant();
    }
    wDebitos->Edit();
    wDebitos->FN("BDINCONSISTENTE").SetAsVariant(wValor);
    wDebitos->Post();
    if (wDebitos->GetRecNo() == wRecNo) wDebitos->Next();
  }
  if (!FArrayImportados.empty() && FArrayImportados.front().wDescricao == nodo::cAnulacaoSN)
    FArrayImportados.front().wAntes = wDebitos->RecordCount();
}

// ---- marked copy of the client file -----------------------------------------------------------

std::string TUtilImportacao_Padrao_YK_Treeview::AlterarCaminhoParaInconsistencias(const std::string& prCaminho) {
  namespace fs = std::filesystem;
  const fs::path p(prCaminho);
  const fs::path wPasta = p.parent_path() / "Inconsistencias";
  fs::create_directories(wPasta);
  return (wPasta / p.filename()).string();
}

void TUtilImportacao_Padrao_YK_Treeview::pSetaInconsistenciasNibo() {
  if (FListaInconsistentesParceiros.empty()) return;
  std::ifstream wEntrada(wArquivoArqClientes);
  if (!wEntrada) throw Exception("Arquivo do cliente não encontrado: " + wArquivoArqClientes);
  std::vector<std::string> wLinhas;
  std::string wLinha;
  auto wInconsistente = [&](const std::string& prNumero) {
    for (const auto& n : FListaInconsistentesParceiros)
      if (n == prNumero) return true;
    return false;
  };
  while (std::getline(wEntrada, wLinha)) {
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(wLinha, nullptr, false);
    if (j.is_discarded()) continue;  // not JSON: left out of the copy
    if (!j.is_object()) throw Exception("Arquivo do cliente: linha que não é um objeto JSON.");
    if (j.contains("items") && j["items"].is_array())
      for (auto& item : j["items"]) {
        auto& wStatus = item.at("status");
        const int wCodigo = wStatus.at("code").get<int>();
        if (wCodigo == -1 || !item.contains("number")) continue;
        const auto& n = item["number"];
        const std::string wNumero = n.is_string() ? n.get<std::string>() : n.dump();
        if (!wInconsistente(wNumero)) wStatus["codrepro"] = "799";
      }
    wLinhas.push_back(j.dump());
  }
  // Written beside and then renamed: an interrupted write leaves no half copy under the name.
  const std::string wDestino = AlterarCaminhoParaInconsistencias(wArquivoArqClientes);
  const std::string wTemporario = wDestino + ".gravando";
  {
    std::ofstream wSaida(wTemporario, std::ios::trunc);
    for (const auto& l : wLinhas) wSaida << l << "\n";
    wSaida.flush();
    if (!wSaida) throw Exception("não foi possível gravar " + wDestino);
  }
  std::filesystem::rename(wTemporario, wDestino);
}

int64_t DocumentosGravados(const TUtilImportacao_Padrao_Treeview* prRevisao) {
  return prRevisao ? prRevisao->GetGravados({nodo::cEntradas, nodo::cSaidas, nodo::cServicos, nodo::cDemaisDocumentos}) : 0;
}

TManipuladorTela ManipuladorConfirmacaoSemTela(const std::string& prClasseUtil, std::vector<std::string>* prLinhas,
                                               int64_t* prDocumentos) {
  return [prClasseUtil, prLinhas, prDocumentos](const TPedidoTela& prPedido) {
    std::unique_ptr<TComponent> wUtil(TClassRegistry::CreateByName(prClasseUtil, prPedido.FSender));
    auto* u = dynamic_cast<TUtilImportacao_Padrao_Treeview*>(wUtil.get());
    if (!u) throw Exception("Confirmação da importação: " + prClasseUtil + " não é um utilitário de importação.");
    std::vector<TDAOFactory*> wNodos;
    for (TComponent* c : prPedido.FListaDAO)
      if (auto* d = dynamic_cast<TDAOFactory*>(c)) wNodos.push_back(d);
    u->SetListaDAO(wNodos);
    // The company is the first whole number the import hands its review (flags may follow it).
    bool wTemEmpresa = false;
    for (const TObjetoTela& o : prPedido.FObjetos) {
      if (o.FEhInteiro && !wTemEmpresa) {
        u->SetCodEmp(static_cast<int>(o.FInteiro));
        wTemEmpresa = true;
      }
      if (auto* l = dynamic_cast<TInconsistencias_KVT*>(o.FComponente)) u->SetInconsistencias(l);
      if (auto* e = dynamic_cast<TEdit_Codigo_Search_KVT*>(o.FComponente)) u->SetEditCodEmp(e);
    }
    u->SetSemTela(true);
    try {
      u->ExecutaImportacao();
    } catch (const std::exception& e) {
      if (prLinhas) prLinhas->push_back(std::string("Importação não confirmada: ") + e.what());
      throw;
    }
    if (prLinhas)
      for (const auto& l : u->GetLinhasRetidas()) prLinhas->push_back(l);
    if (prDocumentos) *prDocumentos += DocumentosGravados(u);
    if (prPedido.FCallback) prPedido.FCallback();
  };
}

}  // namespace escrita
